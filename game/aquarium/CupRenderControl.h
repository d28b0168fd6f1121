// CupRenderControl: a tank's cup shown as one of two pictures, the first turning into the second with a glow.
#pragma once

#include <string>
#include <vector>

#include "controls/CaptureRule.h"
#include "core/UsingPointer.h"
#include "graphics/FlarePosition.h"
#include "graphics/Texture.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "gui/MousePosRememberer.h"
#include "storage/Variable.h"

// Reads the attribute "variable" and the children "first" and "second" ("x", "y": the picture's
// offset from the control; "textureId"). The flag is the current player's bool named by his
// "Current Tank", a space and "variable" (default false), bound to the tank current at construction:
// while it is true the first picture shows; while it is false the second, except that after
// "EffectShow" (sent while the flag was true) the first stays 1.5 s and then turns into the second
// over 1.5 s. The second picture's opaque pixels follow the capture rule of the texture controls, so
// the mouse does not reach what lies behind it; a click sends nothing.
class CupRenderControl : public Control, public MessageReceiver, public MousePosRememberer {
 public:
  CupRenderControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;
  // "EffectShow" only.
  void AcceptMessage(const std::string& message) override;

  // The wait before the change and the change itself, in seconds.
  static constexpr float CHANGE_TIME = 1.5f;

  bool IsMouseCapturedByThis() const { return _captureRule.IsMouseCapturedByThis(); }
  const std::string& GetFlagName() const { return _flagName; }
  // Null until "EffectShow" found the flag set.
  WeakObjectSmartPointer<FlarePosition> GetFlare() const { return _flare; }

 private:
  struct Picture {
    int x;  // offset from the control
    int y;
    UsingPointer<Texture> texture;
  };

  static Picture ReadPicture(WeakObjectSmartPointer<XmlElement> xe, const std::string& name);
  void DrawPicture(const Picture& picture, float alpha);
  bool IsMouseOverSecond();

  CaptureRule _captureRule;
  std::vector<Picture> _pictures;                 // "first", then "second"
  ObjectSmartPointer<FlarePosition> _flare;       // the latest change, waiting, running or ended
  std::string _flagName;
  ObjectSmartPointer<Variable<bool>> _flag;  // default false
};
