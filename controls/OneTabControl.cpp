// OneTabControl: the press, release and hover rules of each state, and drawing the state's look.
#include "controls/OneTabControl.h"

#include "core/AssertionFailed.h"
#include "graphics/ResourceManager.h"

OneTabControl::OneTabControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe), _state(REAR_STATE), _isMouseCapturedByThis(false) {
  WeakObjectSmartPointer<XmlElement> textures = xe->GetFirstChildElement("textures");
  _frontTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("frontId"));
  _rearTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("rearId"));
  _activeTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("activeId"));
}

bool OneTabControl::IsMouseInTexture(const UsingPointer<Texture>& texture) {
  return texture->IsPointOpaque(GetLastMousePos() - GetAbsolutePosition());
}

bool OneTabControl::IsMouseInFrontTexture() { return IsMouseInTexture(_frontTexture); }
bool OneTabControl::IsMouseInRearTexture() { return IsMouseInTexture(_rearTexture); }
bool OneTabControl::IsMouseInActiveTexture() { return IsMouseInTexture(_activeTexture); }

void OneTabControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  FixedChildrenListControl::MouseDown(event);
  if (event->IsMouseCaptured()) {
    return;
  }
  Assert(!_isMouseCapturedByThis);
  switch (_state) {
    case FRONT_STATE:
      if (IsMouseInFrontTexture()) {
        event->CaptureMouse();
        _isMouseCapturedByThis = true;
      }
      break;
    case REAR_STATE:
      // The move before every press makes a hovered page active.
      Assert(!IsMouseInRearTexture());
      break;
    case ACTIVE_STATE:
      Assert(IsMouseInActiveTexture());
      event->CaptureMouse();
      _isMouseCapturedByThis = true;
      break;
    default:
      Assert(false);
  }
}

void OneTabControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  FixedChildrenListControl::MouseUp(event);
  if (!event->IsMouseCaptured()) {
    Assert(!_isMouseCapturedByThis);
    return;
  }
  if (_isMouseCapturedByThis) {
    event->ReleaseMouse();
    _isMouseCapturedByThis = false;
  }
}

void OneTabControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  FixedChildrenListControl::MouseMove(event);
  if (event->IsMouseCaptured()) {
    if (_isMouseCapturedByThis) {
      event->ConfirmCapture();
      return;
    }
    if (event->IsMouseHandled()) {
      return;
    }
    switch (_state) {
      case FRONT_STATE:
        if (IsMouseInFrontTexture()) {
          event->SetMouseHandled();
        }
        break;
      case REAR_STATE:
        if (IsMouseInRearTexture()) {
          event->SetMouseHandled();
        }
        break;
      default:
        Assert(false);
    }
    return;
  }
  Assert(!_isMouseCapturedByThis);
  switch (_state) {
    case FRONT_STATE:
      if (!event->IsMouseHandled() && IsMouseInFrontTexture()) {
        event->SetMouseHandled();
      }
      break;
    case REAR_STATE:
      if (!event->IsMouseHandled() && IsMouseInRearTexture()) {
        event->SetMouseHandled();
        event->SetActiveCursor();
        _state = ACTIVE_STATE;
      }
      break;
    case ACTIVE_STATE:
      if (!event->IsMouseHandled() && IsMouseInActiveTexture()) {
        event->SetMouseHandled();
        event->SetActiveCursor();
      } else {
        _state = REAR_STATE;
      }
      break;
    default:
      Assert(false);
  }
}

void OneTabControl::Draw() {
  Texture* currentTexture = nullptr;
  switch (_state) {
    case FRONT_STATE:
      currentTexture = _frontTexture.operator->();
      break;
    case REAR_STATE:
      currentTexture = _rearTexture.operator->();
      break;
    case ACTIVE_STATE:
      currentTexture = _activeTexture.operator->();
      break;
    default:
      Assert(false);
  }
  Assert(currentTexture != NULL);
  Point at = GetAbsolutePosition();
  currentTexture->Draw(at.x, at.y);
  FixedChildrenListControl::Draw();
}
