// HelmetControl: a diver's helmet that opens, from whose window a pair of eyes peeps out, and that lets out bubbles.
#pragma once

#include "core/FPoint.h"
#include "core/UsingPointer.h"
#include "game/aquarium/OpeningDecorControl.h"
#include "graphics/Texture.h"

// XML: "animation" ("openAnimationId", "eyesAnimationId", "helmetRingId": a texture id), "eyesPosition",
// "eyesMoving", "bubblesPos", "eyeDistance", "helmetRingPos" (relative to the control), "frames".
// The eyes' frames are spread over "eyes_show", "eyes" and "eyes_hide" in the shares of their minTimes.
class HelmetControl : public OpeningDecorControl {
 public:
  enum State {
    IDLE_STATE = 0,
    OPEN_STATE = 1,
    KEEP_OPEN_STATE = 2,
    EYES_SHOW_STATE = 3,
    EYES_STATE = 4,
    EYES_HIDE_STATE = 5,
    CLOSE_STATE = 6
  };
  // The words of the states in the data's "frame" elements.
  static constexpr DataWord<int> STATE_WORDS[] = {
      {"idle", IDLE_STATE},
      {"open", OPEN_STATE},
      {"keep_open", KEEP_OPEN_STATE},
      {"eyes_show", EYES_SHOW_STATE},
      {"eyes", EYES_STATE},
      {"eyes_hide", EYES_HIDE_STATE},
      {"close", CLOSE_STATE}};

  HelmetControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // The body frame; in the eye states the open helmet, the two eyes moved by the share of eyesMoving
  // and, while they come and go, the ring over them; then the bubbles.
  void Draw() override;

  int GetEyesShowLastFrame() const { return _eyesShowLastFrame; }
  int GetEyesHideFirstFrame() const { return _eyesHideFirstFrame; }

 protected:
  std::string GetBubblesEffectName() const override { return "HelmetBubbles"; }

 private:
  // The last eye frame of "eyes_show" and the first of "eyes_hide", from the minTimes of the last entries
  // of the three eye states among frames; neither of the outer two may be longer than "eyes".
  void DeriveEyeFrames(WeakObjectSmartPointer<XmlElement> frames);
  // The last "frame" of frames whose "state" is state; null when none is.
  static WeakObjectSmartPointer<XmlElement> LastFrameOf(WeakObjectSmartPointer<XmlElement> frames, const char* state);
  void DrawEyes(int frame, const FPoint& offset);

  FrameAnimation* _eyesAnimation;  // owned by the resource manager
  int _eyesShowLastFrame = 0;
  int _eyesHideFirstFrame = 0;
  Point _eyesPosition;  // the first eye, relative to the control
  Point _eyeDistance;   // from the first eye to the second
  FPoint _eyesMoving;   // how far the eyes move out of the window, pixels
  UsingPointer<Texture> _helmetRing;
  Point _helmetRingPos;  // relative to the control
};
