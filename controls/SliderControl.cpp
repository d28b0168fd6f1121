// SliderControl: reading the looks and limits, the whole-pixel button place, dragging and the three-layer drawing.
#include "controls/SliderControl.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "controls/ButtonControl.h"
#include "controls/ControlDataChecks.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Math.h"
#include "graphics/ResourceManager.h"
#include "storage/PermanentGlobalLocalVariable.h"

namespace {

ObjectSmartPointer<SmoothTextureChanger> Changer(const UsingPointer<Texture>& start) {
  return ObjectSmartPointer<SmoothTextureChanger>(
      new SmoothTextureChanger(start.GetPointer(), ButtonControl::CHANGE_PERIOD));
}

}  // namespace

void SliderControl::CheckCover(WeakObjectSmartPointer<XmlElement> textures, const Rect& rect) {
  // Whatever the front shows lies on the back, and the active back covers the normal one: the lower
  // texture of each row is opaque wherever the upper one is, and the row's id names the one at fault.
  struct Cover {
    const UsingPointer<Texture>& upper;
    const UsingPointer<Texture>& lower;
    const char* id;
    const char* rule;
  };
  const Cover covers[] = {
      {_frontNormalTexture, _backNormalTexture, "frontNormalId", "opaque only where \"backNormalId\" is"},
      {_frontActiveTexture, _backActiveTexture, "frontActiveId", "opaque only where \"backActiveId\" is"},
      {_backNormalTexture, _backActiveTexture, "backActiveId", "opaque wherever \"backNormalId\" is"},
  };
  for (int x = 0; x < rect.width; ++x) {
    for (int y = 0; y < rect.height; ++y) {
      const Point point(x, y);
      for (const Cover& cover : covers) {
        if (cover.upper->IsPointOpaque(point) && !cover.lower->IsPointOpaque(point)) {
          ReportBadAttribute(textures, cover.id, cover.rule);
          return;
        }
      }
    }
  }
}

SliderControl::SliderControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe),
      _buttonMinX(0),
      _buttonMaxX(0),
      _buttonRange(0),
      _buttonDefaultDragX(0),
      _buttonDragX(0),
      _isActive(false),
      _buttonY(0) {
  WeakObjectSmartPointer<XmlElement> textures = xe->GetRequiredChild("textures");
  _backNormalTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("backNormalId"));
  _backActiveTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("backActiveId"));
  _frontNormalTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("frontNormalId"));
  _frontActiveTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("frontActiveId"));
  _buttonNormalTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("buttonNormalId"));
  _buttonActiveTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("buttonActiveId"));
  _backChanger = Changer(_backNormalTexture);
  _frontChanger = Changer(_frontNormalTexture);
  _buttonChanger = Changer(_buttonNormalTexture);

  WeakObjectSmartPointer<XmlElement> button = xe->GetRequiredChild("button");
  _buttonMinX = ReadAttribute(button, "minX", bounds::COORDINATE);
  _buttonMaxX = CheckAttribute(button, "maxX", ReadAttribute(button, "maxX", bounds::COORDINATE),
                               Above(_buttonMinX, "minX"));
  // At "minX" the front still shows: "minX" plus "range" is above 0.
  const int buttonWidth = _buttonActiveTexture->GetRectangle().width;
  _buttonRange = ReadAttribute(button, "range", Between(std::max(0, 1 - _buttonMinX), buttonWidth - 1));
  _buttonDefaultDragX = ReadAttribute(button, "defaultDragX", Between(0, buttonWidth - 1));

  WeakObjectSmartPointer<XmlElement> variable = xe->GetRequiredChild("variable");
  std::string name = variable->GetStringAttribute("name");
  float defaultValue = ReadAttribute(variable, "defaultValue", bounds::SHARE);
  _variable = ObjectSmartPointer<Variable<float>>(new PermanentGlobalLocalVariable<float>(name, defaultValue));

  Rect rect = _backNormalTexture->GetRectangle();
  for (const char* id : {"backActiveId", "frontNormalId", "frontActiveId"}) {
    const Rect idRect = Core::resourceManager.GetTexture(textures->GetStringAttribute(id))->GetRectangle();
    CheckTextureFits(textures, id, idRect, "backNormalId", rect);
  }
  CheckTextureFits(textures, "buttonActiveId", _buttonActiveTexture->GetRectangle(), "buttonNormalId",
                   _buttonNormalTexture->GetRectangle(), TextureFit::SAME_HEIGHT);
  _buttonY = (rect.height - _buttonNormalTexture->GetRectangle().height) / 2;

  CheckCover(textures, rect);
}

int SliderControl::GetButtonX() {
  float rate = _variable->GetValue();
  // A stored rate comes from a file anyone can edit; one outside 0..1 would otherwise fail at every
  // press, move and draw, so it is taken as the nearest end and written back as such.
  if (!(rate >= 0.0f)) {
    rate = 0.0f;
  } else if (rate > 1.0f) {
    rate = 1.0f;
  }
  Assert(0.0f <= rate && rate <= 1.0f);
  int buttonX = _buttonMinX + Math::round(static_cast<float>(_buttonMaxX - _buttonMinX) * rate);
  Assert(_buttonMinX <= buttonX && buttonX <= _buttonMaxX);
  return buttonX;
}

void SliderControl::SetButtonX(int buttonX) {
  Assert(_buttonMinX <= buttonX && buttonX <= _buttonMaxX);
  Assert(_buttonMinX < _buttonMaxX);
  float rate = static_cast<float>(buttonX - _buttonMinX) / static_cast<float>(_buttonMaxX - _buttonMinX);
  Assert(0.0f <= rate && rate <= 1.0f);
  // A slider that only shows its value leaves it as stored: a rate between two pixel places is written
  // as the place's own rate only once the button stands elsewhere. A rate outside 0..1 is written as the
  // end it is taken for.
  const float stored = _variable->GetValue();
  if (stored >= 0.0f && stored <= 1.0f && GetButtonX() == buttonX) {
    return;
  }
  _variable->SetValue(rate);
}

int SliderControl::ClampButtonX(int buttonX) const { return std::min(std::max(buttonX, _buttonMinX), _buttonMaxX); }

Point SliderControl::MouseInSlider() { return GetLastMousePos() - GetAbsolutePosition(); }

bool SliderControl::IsMouseInActive(int buttonX) {
  Point m = MouseInSlider();
  return _backActiveTexture->IsPointOpaque(m) || IsMouseInActiveButton(buttonX);
}

bool SliderControl::IsMouseInNormal(int buttonX) {
  Point m = MouseInSlider();
  return _backNormalTexture->IsPointOpaque(m) || _buttonNormalTexture->IsPointOpaque(m - Point(buttonX, _buttonY));
}

bool SliderControl::IsMouseInActiveButton(int buttonX) {
  return _buttonActiveTexture->IsPointOpaque(MouseInSlider() - Point(buttonX, _buttonY));
}

void SliderControl::SetActive() {
  Assert(!_isActive);
  _isActive = true;
  _backChanger->ChangeTexture(_backActiveTexture.GetPointer());
  _frontChanger->ChangeTexture(_frontActiveTexture.GetPointer());
  _buttonChanger->ChangeTexture(_buttonActiveTexture.GetPointer());
}

void SliderControl::SetNormal() {
  Assert(_isActive);
  _isActive = false;
  _backChanger->ChangeTexture(_backNormalTexture.GetPointer());
  _frontChanger->ChangeTexture(_frontNormalTexture.GetPointer());
  _buttonChanger->ChangeTexture(_buttonNormalTexture.GetPointer());
}

void SliderControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  int buttonX = GetButtonX();
  if (event->IsMouseCaptured() && IsMouseCapturedByThis()) {
    event->ConfirmCapture();
    buttonX = ClampButtonX(event->GetMousePos().x - _buttonDragX - GetAbsolutePosition().x);
    Assert(_isActive);
    event->SetPressedCursor();
  } else if (event->IsMouseCaptured()) {
    Assert(!_isActive);
    if (!event->IsMouseHandled() && IsMouseInNormal(buttonX)) {
      event->SetMouseHandled();
    }
  } else {
    Assert(!IsMouseCapturedByThis());
    if (_isActive) {
      if (!event->IsMouseHandled() && IsMouseInActive(buttonX)) {
        event->SetMouseHandled();
        event->SetActiveCursor();
      } else {
        SetNormal();
      }
    } else if (!event->IsMouseHandled() && IsMouseInNormal(buttonX)) {
      event->SetMouseHandled();
      event->SetActiveCursor();
      SetActive();
    }
  }
  SetButtonX(buttonX);
}

bool SliderControl::IsPressOnSlider(int buttonX) {
  // The move before every press has made a slider under the mouse active, unless a control above
  // claimed that move, and then that control takes the press.
  if (_isActive) {
    Assert(IsMouseInActive(buttonX));
    return true;
  }
  Assert(!IsMouseInNormal(buttonX));
  return false;
}

void SliderControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  int buttonX = GetButtonX();
  Assert(!IsMouseCapturedByThis());
  if (_captureRule.MouseDown(event, [this, buttonX] { return IsPressOnSlider(buttonX); })) {
    int mouseX = GetLastMousePos().x - GetAbsolutePosition().x;
    if (!IsMouseInActiveButton(buttonX)) {
      // On the bar: the button's default grab point jumps under the mouse, as far as the limits allow.
      buttonX = ClampButtonX(mouseX - _buttonDefaultDragX);
    }
    _buttonDragX = mouseX - buttonX;
  }
  SetButtonX(buttonX);
}

void SliderControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) { _captureRule.MouseUp(event); }

void SliderControl::Draw() {
  int buttonX = GetButtonX();
  Point p = GetAbsolutePosition();
  _backChanger->Draw(p.x, p.y);
  Rect frontRect(p.x, p.y, buttonX + _buttonRange, _frontNormalTexture->GetRectangle().height);
  Assert(frontRect.width > 0);
  Render::device.PushClipRect(frontRect, CLIP_ALL);
  _frontChanger->Draw(p.x, p.y);
  Render::device.PopClipRect();
  _buttonChanger->Draw(p.x + buttonX, p.y + _buttonY);
  SetButtonX(buttonX);
}

void SliderControl::Update(float dt) {
  _backChanger->Update(dt);
  _frontChanger->Update(dt);
  _buttonChanger->Update(dt);
}
