// ButtonControl: reading the looks, the state tables of press, release and move, and drawing through the changer.
#include "controls/ButtonControl.h"

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "graphics/ResourceManager.h"
#include "gui/TextBoundsCheck.h"

namespace {

// Runs a push button as a state machine fed by mouse events. MouseMove stores the position and
// then chooses a handler by who holds the press: nobody, this button or another control. MouseDown
// and MouseUp take and give back the capture, and the button's own flag must agree with the
// event's. The handlers change state through the Set...State methods, which also give the texture
// changer its new target. Hit tests use the position of the last move, so a move has to come
// before the press it belongs to.
void PlaySound(const std::string& name) {
  Sound::soundSystem.PlaySampleEx(name, Sound::SoundSystemImpl::DEFAULT_PAN, false);
}

}  // namespace

ButtonControl::ButtonControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe), _state(NORMAL_STATE), _isMouseCapturedByThis(false) {
  WeakObjectSmartPointer<XmlElement> textures = xe->GetRequiredChild("textures");
  _normalTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("normalId"));
  _activeTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("activeId"));
  _pressedTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("pressedId"));
  // The disabled look is optional, but IsMouseInDisabledTexture asserts that it is there, so a
  // button without one must not receive mouse events in the disabled state.
  if (textures->HasAttribute("disabledId")) {
    _disabledTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("disabledId"));
  }
  // The changer starts on the normal texture to match the initial NORMAL_STATE.
  _textureChanger = ObjectSmartPointer<SmoothTextureChanger>(
      new SmoothTextureChanger(_normalTexture.GetPointer(), CHANGE_PERIOD));
  WeakObjectSmartPointer<XmlElement> flashing = xe->GetFirstChildElement("flashing");
  if (flashing != NULL) {
    // The pulse's phase steps by the period, and its alpha lies over an opaque picture.
    float period = ReadAttribute(flashing, "period", bounds::PERIOD);
    float maxAlpha = ReadAttribute(flashing, "maxAlpha", Inside(0.0f, 1.0f));
    _textureChanger->SetFlashing(_normalTexture.GetPointer(), _activeTexture.GetPointer(), period, maxAlpha);
  }
  WeakObjectSmartPointer<XmlElement> sounds = xe->GetFirstChildElement("sounds");
  if (sounds != NULL) {
    _activeSound = sounds->GetStringAttribute("activeId");
    _pressedSound = sounds->GetStringAttribute("pressedId");
  } else {
    // Without a "sounds" child both names fall back to these defaults together.
    _activeSound = "button_active";
    _pressedSound = "button_pressed";
  }
}

// Plays no sound, unlike the other two setters, so leaving or releasing the button is silent.
void ButtonControl::SetNormalState() {
  _state = NORMAL_STATE;
  _textureChanger->ChangeTexture(_normalTexture.GetPointer());
}

void ButtonControl::SetActiveState() {
  _state = ACTIVE_STATE;
  _textureChanger->ChangeTexture(_activeTexture.GetPointer());
  PlaySound(_activeSound);
}

void ButtonControl::SetPressedState() {
  _state = PRESSED_STATE;
  _textureChanger->ChangeTexture(_pressedTexture.GetPointer());
  PlaySound(_pressedSound);
}

bool ButtonControl::IsMouseIn(const UsingPointer<Texture>& texture) {
  // The subtraction turns a screen position into one relative to the button: a mouse at (110, 55)
  // over a button at (100, 50) tests the point (10, 5). Transparent pixels do not count as the
  // button.
  return texture.GetPointer()->IsPointOpaque(GetLastMousePos() - GetAbsolutePosition());
}

bool ButtonControl::IsMouseInNormalTexture() { return IsMouseIn(_normalTexture); }
bool ButtonControl::IsMouseInActiveTexture() { return IsMouseIn(_activeTexture); }
bool ButtonControl::IsMouseInPressedTexture() { return IsMouseIn(_pressedTexture); }

bool ButtonControl::IsMouseInDisabledTexture() {
  Assert(_disabledTexture != NULL);
  return IsMouseIn(_disabledTexture);
}

void ButtonControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (event->IsMouseCaptured()) {
    // A new press cannot arrive while this button holds one.
    Assert(!_isMouseCapturedByThis);
    return;
  }
  Assert(!_isMouseCapturedByThis);
  switch (_state) {
    case NORMAL_STATE:
      // The move before every press makes a button under the mouse active, unless a control above
      // claimed that move, and such a control also captures the press.
      Assert(!IsMouseInNormalTexture());
      break;
    case ACTIVE_STATE:
      Assert(IsMouseInActiveTexture());
      event->CaptureMouse();
      _isMouseCapturedByThis = true;
      SetPressedState();
      break;
    case DISABLED_STATE:
      // A disabled button swallows presses on its opaque pixels, silently.
      if (IsMouseInDisabledTexture()) {
        event->CaptureMouse();
        _isMouseCapturedByThis = true;
      }
      break;
    default:
      // PRESSED_STATE goes with a press this button holds, so an uncaptured press should not meet
      // it.
      Assert(false);
  }
}

void ButtonControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  if (!event->IsMouseCaptured()) {
    Assert(!_isMouseCapturedByThis);
    return;
  }
  // The press belongs to another control, which has to release it itself.
  if (!_isMouseCapturedByThis) {
    return;
  }
  event->ReleaseMouse();
  _isMouseCapturedByThis = false;
  switch (_state) {
    // A held press is in NORMAL_STATE after being dragged off the button and in PRESSED_STATE
    // while over it.
    case NORMAL_STATE:
    case PRESSED_STATE:
      // Normal even with the mouse still over it: the move after every release makes it active again.
      SetNormalState();
      break;
    // Only the capture is given back; the button stays disabled.
    case DISABLED_STATE:
      break;
    default:
      Assert(false);
  }
}

void ButtonControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Stored before the handlers run, since their hit tests read it, as does the next MouseDown.
  RememberMousePos(event->GetMousePos());
  if (!event->IsMouseCaptured()) {
    Assert(!_isMouseCapturedByThis);
    MoveWithoutPress(event);
  } else if (_isMouseCapturedByThis) {
    event->ConfirmCapture();
    MoveWhileHoldingPress(event);
  } else {
    MoveWhileOtherHoldsPress(event);
  }
}

void ButtonControl::MoveWhileHoldingPress(WeakObjectSmartPointer<MouseMoveEvent> event) {
  switch (_state) {
    case NORMAL_STATE:
      // The held press came back over the button.
      if (!event->IsMouseHandled() && IsMouseInNormalTexture()) {
        // Each return to the button plays the pressed sound again, because SetPressedState does so
        // on every call.
        SetPressedState();
        event->SetPressedCursor();
      }
      break;
    case PRESSED_STATE:
      if (!event->IsMouseHandled() && IsMouseInPressedTexture()) {
        event->SetPressedCursor();
      } else {
        // The press left the button; it stays captured.
        SetNormalState();
      }
      break;
    case DISABLED_STATE:
      break;
    default:
      Assert(false);
  }
}

// While another control holds the press, the button still claims a move over its opaque pixels,
// but takes on neither the active look nor the cursor. The active and pressed states are not
// expected here.
void ButtonControl::MoveWhileOtherHoldsPress(WeakObjectSmartPointer<MouseMoveEvent> event) {
  switch (_state) {
    case NORMAL_STATE:
      TakeMoveOver(event, &ButtonControl::IsMouseInNormalTexture);
      break;
    case DISABLED_STATE:
      TakeMoveOver(event, &ButtonControl::IsMouseInDisabledTexture);
      break;
    default:
      Assert(false);
  }
}

// Each state tests the texture it shows, so the sensitive outline can change with the look.
void ButtonControl::MoveWithoutPress(WeakObjectSmartPointer<MouseMoveEvent> event) {
  switch (_state) {
    case NORMAL_STATE:
      if (TakeMoveOver(event, &ButtonControl::IsMouseInNormalTexture)) {
        event->SetActiveCursor();
        SetActiveState();
      }
      break;
    case ACTIVE_STATE:
      if (TakeMoveOver(event, &ButtonControl::IsMouseInActiveTexture)) {
        event->SetActiveCursor();
      } else {
        // Reached also with the mouse still over the button, when another control has already
        // handled the move.
        SetNormalState();
      }
      break;
    case DISABLED_STATE:
      // A disabled button claims the move too, so that a control asked later does not react
      // through it.
      TakeMoveOver(event, &ButtonControl::IsMouseInDisabledTexture);
      break;
    default:
      Assert(false);
  }
}

// Claims the move for this button if nobody has yet and the given test finds the mouse on it. The
// handled flag is checked first, which spares the pixel test and lets just one control win the
// move. The result tells the caller whether to show the active look.
bool ButtonControl::TakeMoveOver(WeakObjectSmartPointer<MouseMoveEvent> event, bool (ButtonControl::*isMouseIn)()) {
  if (event->IsMouseHandled() || !(this->*isMouseIn)()) {
    return false;
  }
  event->SetMouseHandled();
  return true;
}

void ButtonControl::Draw() {
  Point at = GetAbsolutePosition();
  _textureChanger->Draw(at.x, at.y);
  // The plate comes from the normal texture in every state, so the reported area does not shift
  // with the look. Its own offset is added to the position: a button at (100, 50) with a plate
  // starting at (4, 2) reports (104, 52).
  const Rect plate = _normalTexture.GetPointer()->GetRectangle();
  TextBoundsCheck::PlateDrawn(*this, Rect(at.x + plate.x, at.y + plate.y, plate.width, plate.height));
}

void ButtonControl::Update(float dt) { _textureChanger->Update(dt); }
