// McStaticTextureControl: reading the message, the press that sends it, hovering and showing by message.
#include "controls/McStaticTextureControl.h"

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"

McStaticTextureControl::McStaticTextureControl(WeakObjectSmartPointer<Control> parent,
                                               WeakObjectSmartPointer<XmlElement> xe)
    : SingleTextureControl(parent, xe), MessageReceiver(xe), _doShow(true) {
  if (xe->GetFirstChildElement("children") != NULL) {
    ReportMisplacedChild(xe, xe->GetFirstChildElement("children"), "no children");
  }
  _message = ReadMessageAndReceiver(xe->GetRequiredChild("message"));
}

void McStaticTextureControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (!_doShow || event->IsMouseCaptured() || !IsMouseOverTexture()) {
    return;
  }
  event->CaptureMouse();
  // The receiver may destroy this control: the server sends copies, and nothing of it is used after.
  _message.Send();
  Sound::soundSystem.PlaySample("beauty_take");
}

void McStaticTextureControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  if (!_doShow || event->IsMouseHandled() || !IsMouseOverTexture()) {
    return;
  }
  event->SetMouseHandled();
  if (!event->IsMouseCaptured()) {
    event->SetActiveCursor();
  }
}

void McStaticTextureControl::Draw() {
  if (_doShow) {
    DrawTexture();
  }
}

void McStaticTextureControl::AcceptMessage(const std::string& message) {
  if (message == "show") {
    Assert(!_doShow);
    _doShow = true;
  } else if (message == "hide") {
    Assert(_doShow);
    _doShow = false;
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}
