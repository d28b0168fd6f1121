// OneTabControl: the press, release and hover rules of each state, and drawing the state's look.
#include "controls/OneTabControl.h"

#include "core/AssertionFailed.h"
#include "graphics/ResourceManager.h"
#include "gui/TextBoundsCheck.h"

// Gives one page its look, its hit area and its share of the mouse input, all chosen by _state.
// Events go to the children first and then to the capture rule, which is handed a callback telling
// whether the mouse is over the page. MouseMove stores the position those tests use and switches
// between rear and active, so a move has to precede a press. Nothing here enters or leaves the
// front state; that is done through the public field.
OneTabControl::OneTabControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe), _state(REAR_STATE) {
  WeakObjectSmartPointer<XmlElement> textures = xe->GetRequiredChild("textures");
  _frontTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("frontId"));
  _rearTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("rearId"));
  _activeTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("activeId"));
}

bool OneTabControl::IsMouseInTexture(const UsingPointer<Texture>& texture) {
  // The texture is asked in the page's own coordinates: mouse (210, 45) on a page at (200, 40)
  // tests the point (10, 5).
  return texture->IsPointOpaque(GetLastMousePos() - GetAbsolutePosition());
}

bool OneTabControl::IsMouseInFrontTexture() { return IsMouseInTexture(_frontTexture); }
bool OneTabControl::IsMouseInRearTexture() { return IsMouseInTexture(_rearTexture); }
bool OneTabControl::IsMouseInActiveTexture() { return IsMouseInTexture(_activeTexture); }

bool OneTabControl::IsMouseOverPressArea() {
  switch (_state) {
    case FRONT_STATE:
      return IsMouseInFrontTexture();
    case REAR_STATE:
      // The move before every press makes a hovered page active.
      Assert(!IsMouseInRearTexture());
      return false;
    case ACTIVE_STATE:
      // MouseMove enters this state by testing the rear look, so the active look has to be opaque
      // wherever the rear one is, or a press right after the switch fails here.
      Assert(IsMouseInActiveTexture());
      return true;
    default:
      Assert(false);
      return false;
  }
}

bool OneTabControl::IsMouseOverHoverArea() {
  switch (_state) {
    case FRONT_STATE:
      return IsMouseInFrontTexture();
    case REAR_STATE:
      return IsMouseInRearTexture();
    case ACTIVE_STATE:
      return IsMouseInActiveTexture();
    default:
      Assert(false);
      return false;
  }
}

void OneTabControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  FixedChildrenListControl::MouseDown(event);
  _captureRule.MouseDown(event, [this] { return IsMouseOverPressArea(); });
}

void OneTabControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  FixedChildrenListControl::MouseUp(event);
  _captureRule.MouseUp(event);
}

void OneTabControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  FixedChildrenListControl::MouseMove(event);
  bool isCapturedByAnother = event->IsMouseCaptured() && !IsMouseCapturedByThis();
  if (isCapturedByAnother && !event->IsMouseHandled()) {
    // Every move leaves a page active only while it hovers it, and the press that follows is its own.
    Assert(_state == FRONT_STATE || _state == REAR_STATE);
  }
  CaptureRule::MoveResult result = _captureRule.MouseMove(event, [this] { return IsMouseOverHoverArea(); });
  // While a press is held, by this page or by another control, the state stays as it was; hovering
  // changes it only on free moves.
  if (result == CaptureRule::MOVE_CONFIRMED || isCapturedByAnother) {
    return;
  }
  if (_state == REAR_STATE && result == CaptureRule::MOVE_HANDLED) {
    event->SetActiveCursor();
    _state = ACTIVE_STATE;
  } else if (_state == ACTIVE_STATE) {
    if (result == CaptureRule::MOVE_HANDLED) {
      event->SetActiveCursor();
    } else {
      // Any other result means the mouse has left the active look or something else took the move,
      // so the page falls back.
      _state = REAR_STATE;
    }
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
  // The pointer is only borrowed; the three members keep the textures.
  Assert(currentTexture != NULL);
  Point at = GetAbsolutePosition();
  currentTexture->Draw(at.x, at.y);
  // The page's picture stands under its texts, and a page drawn later over the texts of the pages
  // behind it.
  const Rect page = currentTexture->GetRectangle();
  // The texture's rectangle is relative to the page, so it is shifted to the place where the
  // picture was just drawn.
  TextBoundsCheck::BackingDrawn(*this, Rect(at.x + page.x, at.y + page.y, page.width, page.height));
  FixedChildrenListControl::Draw();
}
