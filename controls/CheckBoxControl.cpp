// CheckBoxControl: reading the looks and the variable, the hit box, and the toggle on a click inside it.
#include "controls/CheckBoxControl.h"

#include <algorithm>

#include "app/SoundSystem.h"
#include "controls/ButtonControl.h"
#include "controls/ControlDataChecks.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "graphics/ResourceManager.h"
#include "storage/PermanentGlobalLocalVariable.h"
#include "storage/PermanentVariable.h"

namespace {

// Builds a toggle from four textures and a stored bool, and turns mouse events into changes of
// that bool. The constructor loads the looks and derives one hit box from them; every later hit
// test uses that box and the mouse position remembered by the last move. Capture rule decides who
// owns a press, and a release inside the box writes the inverted value. The picture is not changed
// there: MouseMove reads the variable again and picks the matching look.
enum class VariableMode { LOCAL, GLOBAL, GLOBAL_LOCAL };

// The mode word picks the storage class behind the common Variable<bool> interface, so the rest of
// the control never needs to know which one it holds. The two early returns leave GLOBAL_LOCAL as
// the remaining case.
ObjectSmartPointer<Variable<bool>> CreateVariable(WeakObjectSmartPointer<XmlElement> variableXml) {
  static constexpr DataWord<VariableMode> MODE_WORDS[] = {
      {"local", VariableMode::LOCAL}, {"global", VariableMode::GLOBAL}, {"global-local", VariableMode::GLOBAL_LOCAL}};
  std::string name = variableXml->GetStringAttribute("name");
  const VariableMode mode = ReadChoice(variableXml, "mode", MODE_WORDS);
  bool defaultValue = variableXml->GetBoolAttribute("defaultValue");
  if (mode == VariableMode::LOCAL) {
    return ObjectSmartPointer<Variable<bool>>(new PermanentVariableOrDef<Local, bool>(name, defaultValue));
  }
  if (mode == VariableMode::GLOBAL) {
    return ObjectSmartPointer<Variable<bool>>(new PermanentVariableOrDef<Global, bool>(name, defaultValue));
  }
  return ObjectSmartPointer<Variable<bool>>(new PermanentGlobalLocalVariable<bool>(name, defaultValue));
}

}  // namespace

CheckBoxControl::CheckBoxControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe) {
  WeakObjectSmartPointer<XmlElement> textures = xe->GetRequiredChild("textures");
  _uncheckedNormalTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("uncheckedNormalId"));
  _uncheckedActiveTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("uncheckedActiveId"));
  _checkedNormalTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("checkedNormalId"));
  _checkedActiveTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("checkedActiveId"));
  // The start look does not consult the variable; the first move brings the look in line with it.
  // Whether the box starts checked.
  static constexpr DataWord<bool> START_WORDS[] = {{"unchecked", false}, {"checked", true}};
  const bool isCheckedAtStart = ReadChoiceOrDef(textures, "start", false, START_WORDS);
  _textureChanger = ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(
      (isCheckedAtStart ? _checkedNormalTexture : _uncheckedNormalTexture).GetPointer(), ButtonControl::CHANGE_PERIOD));
  _variable = CreateVariable(xe->GetRequiredChild("variable"));
  Rect rect = _uncheckedNormalTexture->GetRectangle();
  // The other three looks are checked against the first one's rectangle before ComputeHitRect
  // runs, because that scan walks all four textures over this single width and height.
  for (const char* id : {"uncheckedActiveId", "checkedNormalId", "checkedActiveId"}) {
    const Rect idRect = Core::resourceManager.GetTexture(textures->GetStringAttribute(id))->GetRectangle();
    CheckTextureFits(textures, id, idRect, "uncheckedNormalId", rect);
  }
  ComputeHitRect();
}

void CheckBoxControl::ComputeHitRect() {
  Rect rect = _uncheckedNormalTexture->GetRectangle();
  // The bounds start inverted, minimum past the far edge and maximum before the near one, so the
  // first opaque pixel sets all four. In a 32 by 32 picture they begin at 32, 32, -1, -1, and a
  // first hit at (5, 9) makes them 5, 9, 5, 9.
  int minx = rect.width, miny = rect.height, maxx = -1, maxy = -1;
  for (int x = 0; x < rect.width; ++x) {
    for (int y = 0; y < rect.height; ++y) {
      Point p(x, y);
      if (_uncheckedNormalTexture->IsPointOpaque(p) || _uncheckedActiveTexture->IsPointOpaque(p) ||
          _checkedNormalTexture->IsPointOpaque(p) || _checkedActiveTexture->IsPointOpaque(p)) {
        minx = std::min(minx, x);
        miny = std::min(miny, y);
        maxx = std::max(maxx, x);
        maxy = std::max(maxy, y);
      }
    }
  }
  // If no look has an opaque pixel, the bounds keep their start values and these checks fail,
  // since no hit box can be formed.
  Assert(minx < rect.width);
  Assert(miny < rect.height);
  Assert(maxx > -1);
  Assert(maxy > -1);
  Assert(minx <= maxx);
  Assert(miny <= maxy);
  // Both ends are pixels inside the box, hence the added 1: opaque columns 3 to 10 give x 3 and
  // width 8.
  _hitRect = Rect(minx, miny, maxx - minx + 1, maxy - miny + 1);
}

bool CheckBoxControl::IsMouseInside() {
  Point at = GetAbsolutePosition();
  // The box is shifted to the absolute position on each call, so it stays right when the control
  // moves.
  Rect box(_hitRect.x + at.x, _hitRect.y + at.y, _hitRect.width, _hitRect.height);
  return box.Contains(GetLastMousePos());
}

void CheckBoxControl::SetValue(bool value) {
  _variable->SetValue(value);
  Sound::soundSystem.PlaySampleEx("checkbox_change", Sound::SoundSystemImpl::DEFAULT_PAN, false);
}

WeakObjectSmartPointer<Texture> CheckBoxControl::GetShownTexture() const {
  const SmoothTextureChanger& changer = *_textureChanger.operator->();
  // Pending textures are queued, so the last in the queue is where the fades end; with an empty
  // queue the current one is already final.
  return changer._nextTextures.empty() ? changer._currentTexture.GetPointer()
                                       : changer._nextTextures.back().GetPointer();
}

void CheckBoxControl::ShowLook(bool value, bool hovered) {
  const UsingPointer<Texture>& look = value ? (hovered ? _checkedActiveTexture : _checkedNormalTexture)
                                            : (hovered ? _uncheckedActiveTexture : _uncheckedNormalTexture);
  _textureChanger->ChangeTexture(look.GetPointer());
}

void CheckBoxControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  bool value = _variable->GetValue();
  bool isCaptured = event->IsMouseCaptured();
  // A held press is confirmed wherever the mouse is, even off the box, so that dragging out and
  // back keeps the click alive.
  if (isCaptured && IsMouseCapturedByThis()) {
    event->ConfirmCapture();
  } else if (isCaptured) {
    // Someone else holds the press: the box only hides the move from what lies beneath.
    if (!event->IsMouseHandled() && IsMouseInside()) {
      event->SetMouseHandled();
    }
    return;
  } else {
    Assert(!IsMouseCapturedByThis());
  }
  // This must be worked out before SetMouseHandled below, since the move's own handled mark would
  // otherwise make it false.
  bool hovered = !event->IsMouseHandled() && IsMouseInside();
  // Runs for unhovered moves too, which is what takes the box out of its active look when the
  // mouse leaves or something above claims the move.
  ShowLook(value, hovered);
  if (hovered) {
    event->SetMouseHandled();
    if (isCaptured) {
      event->SetPressedCursor();
    } else {
      event->SetActiveCursor();
    }
  }
}

void CheckBoxControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  Assert(!IsMouseCapturedByThis());
  // The event's own position is not read here: the hit test relies on the position stored by the
  // last MouseMove.
  _captureRule.MouseDown(event, [this] { return IsMouseInside(); });
}

// The capture rule runs first in the condition, so a release outside the box still gives up the
// capture and merely skips the toggle.
void CheckBoxControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  // The look is left to the move that follows every release.
  if (_captureRule.MouseUp(event) && IsMouseInside()) {
    SetValue(!_variable->GetValue());
  }
}

void CheckBoxControl::Draw() {
  Point at = GetAbsolutePosition();
  _textureChanger->Draw(at.x, at.y);
}

void CheckBoxControl::Update(float dt) { _textureChanger->Update(dt); }
