// McStaticTextureControl: a picture, shown and hidden by messages, that sends a message when pressed.
#pragma once

#include <string>

#include "controls/SingleTextureControl.h"
#include "gui/MessageReceiver.h"
#include "gui/ReceiverAndMessage.h"

// Reads the texture part, the receiver part, then "message" (value, receiver); it may have no
// children. A press on an opaque pixel of the shown picture sends the message and plays
// "beauty_take" at once. The press is captured only so that the controls after this one never see
// it: the capture is not confirmed, so the root drops it with the next move. A hidden picture
// neither draws nor takes input.
class McStaticTextureControl : public SingleTextureControl, public MessageReceiver {
 public:
  McStaticTextureControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { IgnoreMouse(event); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float) override {}

  // "show" and "hide", which must alternate.
  void AcceptMessage(const std::string& message) override;

  bool IsShown() const { return _doShow; }

 private:
  AddressedMessage _message;  // to a registered receiver, "null", or a "post:" or "lua:" name
  bool _doShow;               // the picture shows and takes input
};
