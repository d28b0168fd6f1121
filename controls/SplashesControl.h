// SplashesControl: the start-up branding pictures, each faded in from black, shown and faded out, then the end of the splash phase.
#pragma once

#include <memory>
#include <vector>

#include "app/RectangleTexture.h"
#include "gui/Control.h"

// The pictures are every JPEG file in "..\screenbranding" (relative to the current directory), in the
// order the folder listing gives them, loaded and uploaded when the control is built. After the last
// picture has faded out the control clears the application's splash flag and stays black. A press
// skips the current picture. Pictures and veil are drawn at the screen's origin, whatever the position.
class SplashesControl : public Control {
 public:
  enum State { FADING_IN = 0, SHOWING = 1, FADING_OUT = 2 };
  static constexpr float FADE_IN_TIME = 0.5f;   // seconds
  static constexpr float SHOWING_TIME = 3.5f;   // seconds
  static constexpr float FADE_OUT_TIME = 0.5f;  // seconds

  SplashesControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Releases each picture's device texture.
  ~SplashesControl() noexcept(false) override;

  // Showing: fade out now; fading in: fade out from the darkness reached. Neither captures nor marks.
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { IgnoreMouse(event); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override { IgnoreMouse(event); }
  void Draw() override;
  void Update(float dt) override;

  State GetState() const { return _state; }
  float GetTime() const { return _time; }
  int GetIndex() const { return _index; }
  int GetPictureCount() const { return static_cast<int>(_pictures.size()); }

 private:
  // Black over the whole screen at the given opacity (0..1).
  static void DrawVeil(float alpha);

  std::vector<std::unique_ptr<RectangleTexture>> _pictures;  // owned, in listing order
  State _state;
  float _time;  // seconds in the current state; what lies beyond a limit is dropped
  int _index;   // the picture shown
};
