// MouseHelpControl: slides a one-time mouse help panel in on "show help" and out again after its least time.
#pragma once

#include <string>

#include "gui/Control.h"
#include "gui/MessageReceiver.h"

// Draws nothing; the panel is carried by the mover named by "mover"/"name" (positions "in" and
// "out"). A help shows at most once per player ("<receiver name> shown") and never while the player
// wants the tutorial; it stays in at least "time" seconds before a "hide help" takes it out.
class MouseHelpControl : public MouseTransparentControl, public MessageReceiver {
 public:
  MouseHelpControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override {}
  void Update(float dt) override;
  // "show help" and "hide help".
  void AcceptMessage(const std::string& message) override;

  float GetTimeLeft() const { return _timeLeft; }
  bool IsHideRequested() const { return _isHideRequested; }

 private:
  void MoveTo(const std::string& position);

  std::string _shownVariable;
  std::string _moverName;
  float _time;
  float _timeLeft;
  bool _isHideRequested;
};
