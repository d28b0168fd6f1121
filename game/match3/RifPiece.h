// RifPiece: the chip shown in one cell of the match-three field, with its move, its bounce and its frame animation.
#pragma once

#include "core/FPoint.h"
#include "core/Object.h"
#include "core/ObjectSmartPointer.h"
#include "graphics/AnimationService.h"
#include "graphics/Transporter.h"

// The frame groups of every chip look: 0 at rest, 1..35 the selection pulse, 36..71 the idle
// animation; frame animations play at 40 frames a second. Positions are field pixels of the piece's
// lower-left corner, y up. The piece is moving exactly while it has a mover, bouncing while it has
// a jumper; either may run beside a frame animation.
class RifPiece : public virtual Interface {
 public:
  // Pixels of a piece's picture in both directions; the picture stands HALF_SIZE from its centre.
  static constexpr int SIZE = 42;
  static constexpr float HALF_SIZE = SIZE / 2.0f;
  // Frames per second of every frame animation.
  static constexpr float FPS = 40.0f;
  // The play mode that repeats the frames for as long as the animation runs.
  static constexpr int LOOP_PLAY_MODE = 4;
  // The lightning bonus's look loops its frames 0..LIGHTNING_LAST_FRAME.
  static constexpr int LIGHTNING_LAST_FRAME = 31;

  // No look until CopyLook gives one.
  RifPiece();
  // The look is a private copy of the prototype service.
  RifPiece(ObjectSmartPointer<AnimationService> prototype, int offsetX, int offsetY);

  // Takes a new copy of the other piece's look and its offsets, and stops everything: how a cell's piece changes colour.
  void CopyLook(ObjectSmartPointer<RifPiece> other);
  // Replaces any running move by a transporter with exactly these parameters (graphics/Transporter.h).
  void StartMove(float fromX, float fromY, float toX, float toY, float valueFrom, float valueTo, float duration,
                 int mode, float speedX, float speedY, float turnRate);
  bool IsMoving() const { return _mover != NULL; }
  bool IsBusy() const { return _isAnimating || _jumper != NULL; }
  // Play mode 2 starts a bounce of height jumpSpeed² / (2 × gravity) and leaves the frames alone;
  // the other modes (0 once, 4 loop, 6 back and forth) play the frames first..last of the look.
  void StartAnimation(int firstFrame, int lastFrame, int playMode, float jumpSpeed, float fps);
  // Rests the look on frame 0 and ends every move and bounce where the piece stands.
  void StopAnimation();
  // The mover's point, else the jumper's, else (0, 0); plus the offsets.
  FPoint GetPosition() const;
  // At (x, y) plus the move or bounce and the offsets; a moving piece with the mover's value as alpha.
  void Draw(int x, int y);
  // Advances frames, bounce and move; false only in the call that drops a mover that has ended,
  // which is the call after the step that ended it.
  bool Update(float dt);
  // The mover's fall speed, or the program-wide starting fall speed of a piece at rest.
  float GetSpeed() const;
  ObjectSmartPointer<AnimationService> GetLook() const { return _animation; }

 private:
  ObjectSmartPointer<Transporter> _mover;
  ObjectSmartPointer<Transporter> _jumper;
  ObjectSmartPointer<AnimationService> _animation;  // the look; null only before a look is given
  int _offsetX;
  int _offsetY;
  bool _isAnimating;  // frames started by StartAnimation are running
};
