// BreakingUpEffect: a cleared lock breaking into pieces that fly off, sink as in water, spin and fade; WaterTransporter moves one piece.
#pragma once

#include <string>
#include <vector>

#include "core/FPoint.h"
#include "core/Point.h"
#include "core/UsingPointer.h"
#include "graphics/EffectCollection.h"
#include "graphics/Texture.h"

// One flying piece of a broken lock. Screen pixels, y up; speeds in pixels per second.
class WaterTransporter {
 public:
  static constexpr float DRAG = 0.05f;      // per pixel: a speed v loses DRAG × v² per second
  static constexpr float SPIN_TIME = 0.6f;  // seconds of spin and sway after the launch
  static constexpr float SWAY = 3.0f;       // pixels of the sideways sway at its widest

  WaterTransporter(const FPoint& start, const FPoint& velocity, float floorY, int spinDirection, float alphaStart,
                   float alphaEnd, float fadeTime);

  // Moves the piece while it neither lies on its floor nor has faded out.
  void Update(float dt);
  bool IsLanded() const { return _landed; }
  bool IsFaded() const { return _alpha < 0.001f; }
  // The drawn position: the sway added to the moved one.
  FPoint GetDrawPosition() const;

  FPoint _position;
  FPoint _velocity;
  float _floorY;        // the piece stops when it comes down to it
  int _spinDirection;   // +1 or -1
  float _angle;         // degrees
  float _elapsed;       // seconds since the launch
  float _alpha;
  float _alphaStart;
  float _alphaEnd;
  float _fadeTime;      // seconds from the start alpha to the end alpha; 0 afterwards
  bool _landed;
};

// The lock's picture cut into squares at the given places: each square flies away from the lock's
// centre with a random push and sinks. "lock_pieces" holds the single lock's look in its left half
// and the double lock's in its right half, one cell size wide each; a double lock breaks into squares
// of the right half.
class BreakingUpEffect : public EffectBase {
 public:
  // (x, y): the lock's centre. places: lower-left corners of the squares inside the lock picture,
  // pixels from its lower-left corner. spreadAngle: radians by which a launch may turn either way.
  BreakingUpEffect(float x, float y, const std::string& textureId, int pieceSize, const std::vector<Point>& places,
                   float spreadAngle, bool isDouble);

  void Draw() override;
  void Update(float dt) override;
  // Every piece lies on its floor or has faded out.
  bool IsFinished() override;

  const std::vector<WaterTransporter>& GetPieces() const { return _pieces; }

  static constexpr float FALL_DEPTH = 44.0f;  // pixels from the lock's centre down to the floor
  static constexpr float FADE_TIME = 1.0f;    // seconds

 private:
  UsingPointer<Texture> _texture;
  int _pieceSize;
  float _lockSize;  // the width of one look in the texture, pixels
  std::vector<Point> _places;
  bool _isDouble;
  std::vector<WaterTransporter> _pieces;
};
