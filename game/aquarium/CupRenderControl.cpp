// CupRenderControl: reading the pictures, the delayed glowing change, and keeping the mouse from behind the cup.
#include "game/aquarium/CupRenderControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "graphics/ResourceManager.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"

// Shows one of two pictures by a stored flag, with a timed change between them. AcceptMessage
// creates the flare only while the flag is still true, so the message has to come before the flag
// is cleared; Update runs the flare, and Draw combines the two to choose the picture. The mouse
// methods share the last remembered position and test it against the second picture for the
// capture rule.
CupRenderControl::CupRenderControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe), MessageReceiver(xe), MousePosRememberer() {
  _flagName = PermanentStorage::GetLocalString("Current Tank") + " " + xe->GetStringAttribute("variable");
  _flag = ObjectSmartPointer<Variable<bool>>(new PermanentVariableOrDef<Local, bool>(_flagName, false));
  _pictures.push_back(ReadPicture(xe, "first"));
  _pictures.push_back(ReadPicture(xe, "second"));
}

CupRenderControl::Picture CupRenderControl::ReadPicture(WeakObjectSmartPointer<XmlElement> xe, const std::string& name) {
  WeakObjectSmartPointer<XmlElement> element = xe->GetRequiredChild(name);
  Picture picture;
  const Point offset = element->GetPoint();
  picture.x = offset.x;
  picture.y = offset.y;
  picture.texture = Core::resourceManager.GetTexture(element->GetStringAttribute("textureId")).GetPointer();
  return picture;
}

void CupRenderControl::AcceptMessage(const std::string& message) {
  if (message != "EffectShow") {
    MessageReceiver::AcceptMessage(message);
    return;
  }
  if (_flag->GetValue()) {
    // A repeated message replaces the flare and so restarts the wait.
    _flare = ObjectSmartPointer<FlarePosition>(new FlarePosition(CHANGE_TIME, true, 0.0f, 0.0f, CHANGE_TIME));
  }
}

void CupRenderControl::Update(float dt) {
  if (_flare != NULL) {
    _flare->Update(dt);
  }
}

void CupRenderControl::Draw() {
  const Point at = GetAbsolutePosition();
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
  const Picture& first = _pictures[0];
  const Picture& second = _pictures[1];
  // The flag outranks the flare, whose time runs on unseen: if the flag clears 1 s after the
  // message, the first picture waits only 0.5 s more.
  if (_flag->GetValue()) {
    DrawPicture(first, 1.0f);
  } else if (_flare == NULL || _flare->_flareEnded) {
    DrawPicture(second, 1.0f);
  } else if (!_flare->IsFlaring()) {
    DrawPicture(first, 1.0f);  // still waiting
  } else {
    // At s = 0.25 the first picture has alpha 0.5 and the second 0.25 plus an additive 0.25; at s
    // = 0.75 the second is opaque with a glow of 0.5, which falls to 0 at the end.
    const float s = _flare->GetFlareProgress();
    float glow = 1.0f - 2.0f * (s - 0.5f);
    if (s < 0.5f) {
      DrawPicture(first, 1.0f - 2.0f * s);
      DrawPicture(second, s);
      glow = s;
    } else {
      DrawPicture(second, 1.0f);
    }
    Render::device.SetBlendMode(RenderDevice::BLEND_ADDITIVE);
    DrawPicture(second, glow);
    // The blend mode is device state, so it is put back for whatever is drawn next.
    Render::device.SetBlendMode(RenderDevice::BLEND_NORMAL);
  }
  Render::device.PopMatrix();
}

void CupRenderControl::DrawPicture(const Picture& picture, float alpha) {
  Render::device.PushAlpha(alpha);
  picture.texture->Draw(picture.x, picture.y);
  Render::device.PopAlpha();
}

// A press before any move has no position to test and passes on.
bool CupRenderControl::IsMouseOverSecond() {
  const Picture& second = _pictures[1];
  // The test needs texture coordinates: mouse (130, 90), control (100, 50) and offset (10, 20)
  // give (20, 20).
  return _isSet && second.texture->IsPointOpaque(GetLastMousePos() - GetAbsolutePosition() - Point(second.x, second.y));
}

void CupRenderControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  _captureRule.MouseDown(event, [this] { return IsMouseOverSecond(); });
}

void CupRenderControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) { _captureRule.MouseUp(event); }

void CupRenderControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Stored before the rule runs, because its test reads the remembered position and not the event.
  RememberMousePos(event->GetMousePos());
  _captureRule.MouseMove(event, [this] { return IsMouseOverSecond(); });
}
