// McMovableTextureControl: the carry messages, the drop rules and drawing centred on the mouse.
#include "controls/McMovableTextureControl.h"

#include "core/AssertionFailed.h"
#include "core/String.h"
#include "graphics/ResourceManager.h"
#include "gui/MessageServer.h"

namespace {

// Carries a picture on the mouse from a "show" message until a drop or a "hide". The texture
// pointer doubles as the state: each mouse handler and Draw check it to tell carrying from idle.
// MouseMove keeps the position, the capture and the moved flag up to date, MouseUp reads that
// flag, and Drop reports the end to the receiver. The sender must name that receiver after "show"
// and before the drop, since "show" clears it and Drop asserts it.
const std::string SHOW = "show ";
const std::string REPLY_TO = "reply to ";

}  // namespace

McMovableTextureControl::McMovableTextureControl(WeakObjectSmartPointer<Control> parent,
                                                 WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe), MessageReceiver(xe), _startPos(0, 0), _hasMoved(false) {}

void McMovableTextureControl::AcceptMessage(const std::string& message) {
  if (String::StartsWith(message, SHOW)) {
    const std::string textureId = message.substr(SHOW.size());
    Assert(textureId != "");
    _texture = Core::resourceManager.GetTexture(textureId);
    _startPos = GetLastMousePos();
    _hasMoved = false;
    _replyTo.clear();
  } else if (String::StartsWith(message, REPLY_TO)) {
    Assert(_texture != NULL);
    // A second receiver for the same carry is refused; only "show", "hide" or a drop clears the
    // first.
    Assert(_replyTo == "");
    _replyTo = message.substr(REPLY_TO.size());
    Assert(_replyTo != "");
  } else if (message == "hide") {
    Assert(_texture != NULL);
    _texture = WeakObjectSmartPointer<Texture>();
    _replyTo.clear();
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void McMovableTextureControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> mouseEvent) {
  if (_texture != NULL) {
    Assert(mouseEvent->IsMouseCaptured());
  }
}

void McMovableTextureControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> mouseEvent) {
  if (_texture == NULL) {
    return;
  }
  Assert(mouseEvent->IsMouseCaptured());
  // A release near the start leaves the texture on the mouse and the capture held, so a plain
  // click picks up and a later release, after a move, drops.
  if (_hasMoved) {
    mouseEvent->ReleaseMouse();
    Drop();
  }
}

void McMovableTextureControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  if (_texture == NULL) {
    return;
  }
  event->ConfirmCapture();
  event->SetPressedCursor();
  // Once set, the flag stays set for this carry, even if the mouse returns to the start. Squares
  // are compared to avoid a root: an offset of (3, 0) gives 9 and does not count, (3, 1) gives 10
  // and does.
  if (!_hasMoved) {
    const Point delta = event->GetMousePos() - _startPos;
    _hasMoved = static_cast<float>(delta.x * delta.x + delta.y * delta.y) > MOVE_THRESHOLD * MOVE_THRESHOLD;
  }
  if (event.InstanceOf<RightButtonDownEvent>()) {
    // The press stays captured: the control that holds it sees its own release later.
    Drop();
  }
}

void McMovableTextureControl::Drop() {
  Assert(_replyTo != "");
  // The name is copied and the control made idle before sending, so a receiver that answers with a
  // new "show" does not have its texture cleared afterwards.
  const std::string replyTo = _replyTo;
  _texture = WeakObjectSmartPointer<Texture>();
  _replyTo.clear();
  MessageServer::SendMessage(replyTo, "mouse up");
}

void McMovableTextureControl::Draw() {
  if (_texture == NULL) {
    return;
  }
  const Point mouse = GetLastMousePos();
  const Rect rectangle = _texture->GetRectangle();
  _texture->Draw(mouse.x - rectangle.width / 2, mouse.y - rectangle.height / 2);
}
