// BottomControl: floor depth, perspective scale and fog, following the mouse, the glide back and the drag protocol.
#include "game/aquarium/BottomControl.h"

#include <cmath>

#include "core/AssertionFailed.h"
#include "core/Bool.h"
#include "core/DataChecks.h"
#include "core/Math.h"
#include "game/aquarium/ZOrderControl.h"
#include "gui/MessageServer.h"

// Places an item on the tank floor, where its y between BAND_FRONT and BAND_BACK gives depth,
// scale and fog, and carries it with the mouse. MouseDown takes the item, DragMove follows the
// pointer, and MouseUp ends in DropPurchase or DropOwned; a non-empty _replyTo marks an item still
// being purchased. _position is where the item is now and _restPosition where it belongs, and
// Update glides it from one to the other. Each reported drag start needs one reported end, which a
// drop on an active target leaves to OnSold or OnSellCancelled.
const float BottomControl::MIN_SCALE = 0.5f;

namespace {

bool IsInBand(int y) { return BottomControl::BAND_FRONT <= y && y <= BottomControl::BAND_BACK; }

}  // namespace

BottomControl::BottomControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : ZOrderClientControl(parent, xe),
      _restPosition(_position),
      _glidePosition(_position.x, _position.y),
      _fogRate({{60, 0.0f}, {107, 0.1f}, {132, 0.2f}, {140, 0.3f}, {152, 0.4f}, {172, 0.5f}, {187, 0.6f}, {198, 0.7f}}),
      _grabOffset(0.0f, 0.0f),
      _tankItemId(xe->GetRequiredChild("shopItem")->GetStringAttribute("tankItemId")),
      _glideSpeed(1000.0f),
      _groundLine(ReadAttribute(xe->GetRequiredChild("ground"), "groundLine", TANK_COORDINATE)),
      _iconTextureId(xe->GetRequiredChild("icon")->GetStringAttribute("textureId")),
      _isFogEnabled(xe->GetRequiredChild("fog")->GetBoolAttribute("enabled")),
      _isDragStartReported(false),
      _dragThreshold(3.0f),
      _isFirstMove(true),
      _isOverBasket(false),
      _isInDragging(false),
      _isSelling(false),
      _isCancellingPurchase(false),
      _isIconShowing(false) {
  // Depth, scale and fog are reckoned from the place, a few screens from the tank's corner at most.
  WeakObjectSmartPointer<XmlElement> position = xe->GetRequiredChild("position");
  _position.x = CheckAttribute(position, "x", _position.x, TANK_COORDINATE);
  _position.y = CheckAttribute(position, "y", _position.y, TANK_COORDINATE);
  // Rest and glide points start on the item's own place, so Update finds nothing to glide.
  _restPosition = _position;
  _glidePosition = FPoint(static_cast<float>(_position.x), static_cast<float>(_position.y));
}

float BottomControl::GetDepth() {
  const Point p = _position;
  Assert(-2048 <= p.x && p.x < 2048);
  Assert(-2048 <= p.y && p.y < 2048);
  if (p.y <= BAND_FRONT) {
    return 0.9975f;
  }
  if (p.y >= BAND_BACK) {
    return 0.0025f;
  }
  // The product in single precision, truncated: the step a fish depth level takes, shifted by half a step.
  const float level = static_cast<float>(BAND_BACK - p.y) * 1.1055555f;
  // Each level is 0.005 deep. A place 90 rows before BAND_BACK gives 99.49, cut to 99, and so
  // 0.4975.
  return static_cast<float>(static_cast<int>(level)) * 0.005f + 0.0025f;
}

float BottomControl::GetScale() {
  // The fog switch governs the perspective as well: without fog the item keeps its full size
  // everywhere.
  if (!_isFogEnabled) {
    return 1.0f;
  }
  Assert(0.0 < MIN_SCALE && MIN_SCALE <= 1);
  // The factor is 1/180, so the scale falls from 1 to MIN_SCALE over 180 rows: 90 rows behind
  // BAND_FRONT it is 0.75. A drag can leave the band, hence the bounds on the result.
  const float s = static_cast<float>(_position.y - BAND_FRONT) * 0.0055555557f * (MIN_SCALE - 1.0f) + 1.0f;
  return std::min(1.0f, std::max(MIN_SCALE, s));
}

float BottomControl::GetFogRate() {
  if (!_isFogEnabled) {
    return 0.0f;
  }
  Assert(_fogRate.size() > 0);
  const int y = _position.y;
  // Finds the first entry beyond y, so the one before it is at or below y. Places before the first
  // entry take its rate, and those from the last entry on take the last rate.
  const auto high = _fogRate.upper_bound(y);
  if (high == _fogRate.begin()) {
    return high->second;
  }
  if (high == _fogRate.end()) {
    return _fogRate.rbegin()->second;
  }
  const auto i = high;
  Assert(i != _fogRate.begin());
  const auto low = std::prev(i);
  if (low->first == y) {
    return low->second;
  }
  Assert(low->first < y && y < high->first);
  const float t = static_cast<float>(y - low->first) / static_cast<float>(high->first - low->first);
  // A linear blend of the two neighbours: y 120 lies between 107 and 132, t is 13 / 25 = 0.52, and
  // the rate is 0.48 * 0.1 + 0.52 * 0.2 = 0.152.
  return (1.0f - t) * low->second + t * high->second;
}

FPoint BottomControl::ScreenToLocal(const Point& screen) {
  const Point absolute = GetAbsolutePosition();
  const float s = GetScale();
  // Local points are in the unscaled picture: at scale 0.5, a pointer 20 pixels right of the item
  // is at local x 40.
  return FPoint(static_cast<float>(screen.x - absolute.x) / s, static_cast<float>(screen.y - absolute.y) / s);
}

Point BottomControl::GetParentAbsolutePosition() {
  Assert(_parent != NULL);
  return _parent->GetAbsolutePosition();
}

void BottomControl::FollowMouse() {
  const Point p = GetParentAbsolutePosition();
  const Point m = GetLastMousePos();
  // The scale depends on the item's y, which in turn depends on the scaled grab offset. These are
  // the pointer rows at which the item stands on the front edge at full size and on the back edge
  // at MIN_SCALE; between them the scale can be blended directly.
  const float ymin = static_cast<float>(p.y + BAND_FRONT) + _grabOffset._y;
  const float ymax = static_cast<float>(p.y + BAND_BACK) + _grabOffset._y * MIN_SCALE;
  const float y = static_cast<float>(m.y);
  float s = 1.0f;
  if (!_isFogEnabled) {
    s = 1.0f;
  } else if (y > ymax) {
    s = MIN_SCALE;
  } else if (y < ymin) {
    s = 1.0f;
  } else if (ymax > ymin) {
    Assert(ymin <= y && y <= ymax);
    // With a grab offset of 60, the rows are 60 and 210 past the front edge. A pointer at 135
    // gives 0.75 and an offset of 45, which puts the item at 90, where GetScale gives 0.75 too.
    s = (y - ymin) * (MIN_SCALE - 1.0f) / (ymax - ymin) + 1.0f;
  }
  // A grab point 360 pixels up shrinks the band to one row, where the blend would divide by zero; the
  // front scale stands there.
  const int gx = Math::round(s * _grabOffset._x);
  const int gy = Math::round(s * _grabOffset._y);
  _position = Point(m.x - gx - p.x, m.y - gy - p.y);
}

WeakObjectSmartPointer<ZOrderControl> BottomControl::GetZOrder() {
  WeakObjectSmartPointer<Control> parent = _parent;
  for (;;) {
    // The item must stand somewhere below a ZOrderControl; running out of parents fails here.
    Assert(parent != NULL);
    if (parent.InstanceOf<ZOrderControl>()) {
      return parent.DynamicCast<ZOrderControl>();
    }
    parent = parent->GetParent();
  }
}

WeakObjectSmartPointer<DragDispatcher> BottomControl::GetAquariumDispatcher() {
  WeakObjectSmartPointer<Control> parent = _parent;
  for (;;) {
    Assert(parent != NULL);
    if (parent.InstanceOf<DragDispatcher>()) {
      return parent.DynamicCast<DragDispatcher>();
    }
    parent = parent->GetParent();
  }
}

WeakObjectSmartPointer<DragDispatcher> BottomControl::GetCarrier() {
  // Set only during the drag itself: MouseUp clears _isInDragging before the drop is handled.
  return _isInDragging ? GetAquariumDispatcher() : WeakObjectSmartPointer<DragDispatcher>();
}

bool BottomControl::IsTargetActive(const std::string& target) {
  // A target that does not exist counts as inactive and is not asked.
  if (!MessageServer::IsReceiver(target)) {
    return false;
  }
  return Bool::Parse(MessageServer::SendMessageReply(target, "Is active?"));
}

void BottomControl::ReportDragStart(bool buy) {
  GetAquariumDispatcher()->BeginDrag(buy);
  _isDragStartReported = true;
}

void BottomControl::ReportDragEnd(bool buy) {
  // An end without a start fails, so a path that may not have reported the start must do so first,
  // as DropOwned does.
  Assert(_isDragStartReported);
  GetAquariumDispatcher()->EndDrag(buy);
  // The next drag of the same item reports its own start again.
  _isDragStartReported = false;
}

bool BottomControl::CanStandAt(const Point& place) {
  // Two different points are tested: the item's place against the band, and the pointer against
  // the areas kept clear.
  return IsInBand(place.y) && !GetAquariumDispatcher()->IsKeptClear(GetLastMousePos());
}

bool BottomControl::HitTestAtMouse() {
  const FPoint local = ScreenToLocal(GetLastMousePos());
  return HitTest(static_cast<int>(local._x), static_cast<int>(local._y));
}

void BottomControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (event->IsMouseCaptured()) {
    return;
  }
  Assert(!_isInDragging);
  const FPoint local = ScreenToLocal(GetLastMousePos());
  // A purchase is taken wherever the press falls.
  if (!HitTest(static_cast<int>(local._x), static_cast<int>(local._y)) && _replyTo.empty()) {
    return;
  }
  // Kept unscaled, since FollowMouse scales it afresh for each row the item passes.
  _grabOffset = local;
  event->CaptureMouse();
  _isInDragging = true;
  FollowMouse();
  // A purchase is a drag from the press on, while an owned item reports its start only after
  // moving past the threshold in DragMove.
  if (!_replyTo.empty()) {
    ReportDragStart(true);
  }
}

void BottomControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  const bool wasHandled = event->IsMouseHandled();
  // Cleared with each event; DragMove sets it again while the target is active.
  _isOverBasket = false;
  if (!event->IsMouseCaptured()) {
    Assert(!_isInDragging);
    if (!wasHandled && HitTestAtMouse()) {
      event->SetMouseHandled();
      event->SetActiveCursor();
    }
  } else if (!_isInDragging) {
    // Another control holds the mouse: the item still takes the event as handled, but leaves the
    // cursor alone.
    if (!wasHandled && HitTestAtMouse()) {
      event->SetMouseHandled();
    }
  } else {
    DragMove(event);
  }
  const bool tookIt = !event->IsMouseCaptured() && !wasHandled && event->IsMouseHandled();
  // A right click mirrors the item while it is dragged, or when this item was the one to take the
  // event. With the mouse captured by another control it does nothing here.
  if (event.InstanceOf<RightButtonDownEvent>() && (_isInDragging || tookIt)) {
    AcceptTankMessage("mirror");
  }
}

void BottomControl::DragMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  const bool buy = !_replyTo.empty();
  // The place before this move is kept as the point from which Update starts to glide after the
  // drop.
  _glidePosition = FPoint(_position.x, _position.y);
  FollowMouse();
  if (_isFirstMove && !buy) {
    _isFirstMove = false;
  }
  const float moved = FPoint(static_cast<float>(_position.x - _restPosition.x),
                             static_cast<float>(_position.y - _restPosition.y)).Length();
  // The distance is taken from the rest position and must exceed the threshold: 3 pixels straight
  // are not enough, (3, 1) with about 3.16 is.
  if (!_isDragStartReported && moved > _dragThreshold) {
    Assert(_replyTo.empty());
    ReportDragStart(false);
  }
  // Only a purchase can still have the flag set here, so its first move passes without the pressed
  // cursor and the confirmed capture.
  if (_isFirstMove) {
    _isFirstMove = false;
  } else {
    event->SetPressedCursor();
    event->ConfirmCapture();
  }
  const std::string target = GetAquariumDispatcher()->GetDropTargetName(buy);
  if (!MessageServer::IsReceiver(target)) {
    // A purchase without a drop target cannot go on, and the item is marked for removal.
    if (buy) {
      GetZOrder()->SetDeleteAfterMouseMove();
    }
  } else if (IsTargetActive(target)) {
    _isOverBasket = true;
    MessageServer::SendMessage(target, "texture " + _iconTextureId);
  }
}

void BottomControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  if (!event->IsMouseCaptured()) {
    Assert(!_isInDragging);
    return;
  }
  if (!_isInDragging) {
    return;
  }
  event->ReleaseMouse();
  const Point place = _position;
  _isInDragging = false;
  if (!_replyTo.empty()) {
    DropPurchase(place);
  } else {
    DropOwned(place);
  }
}

void BottomControl::DropPurchase(const Point& place) {
  const std::string target = GetAquariumDispatcher()->GetDropTargetName(true);
  if (IsTargetActive(target)) {
    // This stops the glide. The end of the drag is not reported here; OnSold does it.
    _isCancellingPurchase = true;
    GetZOrder()->MakeThisSelling();
    // Must precede "freeze", for which the basket needs an icon.
    MessageServer::SendMessage(target, "texture " + _iconTextureId);
    MessageServer::SendMessage(target, "freeze");
    MessageServer::SendMessage(_replyTo, "cancelled");
    _isIconShowing = true;
  } else if (CanStandAt(place)) {
    _restPosition = place;
    MessageServer::SendMessage(_replyTo, "placed");
    ReportDragEnd(true);
    // From here on the item is an owned one, and its next drag ends in DropOwned. The name is
    // cleared last because "placed" is still sent to it.
    _replyTo.clear();
  } else {
    GetZOrder()->SetDeleteAfterMouseUp();
    MessageServer::SendMessage(_replyTo, "misplaced");
    ReportDragEnd(true);
  }
}

void BottomControl::DropOwned(const Point& place) {
  const std::string target = GetAquariumDispatcher()->GetDropTargetName(false);
  if (IsTargetActive(target)) {
    // Holds the item where it was dropped until OnSellCancelled or OnSold; the rest position stays
    // the old one.
    _isSelling = true;
    GetZOrder()->MakeThisSelling();
    MessageServer::SendMessage(target, "freeze");
    MessageServer::SendMessage(_tankItemId + " dispatcher", "show sell dialog on basket");
    Assert(!_isIconShowing);
    _isIconShowing = true;
    return;
  }
  // Outside the band, or behind a control over the tank, the rest position stays, and the update
  // glides the item back.
  if (CanStandAt(place)) {
    _restPosition = place;
  }
  // A press and release with hardly any movement has reported no start, so one is sent to pair
  // with the end.
  if (!_isDragStartReported) {
    ReportDragStart(false);
  }
  ReportDragEnd(false);
}

void BottomControl::Update(float dt) {
  if (_isInDragging || _isSelling || _isCancellingPurchase) {
    return;
  }
  const FPoint rest(_restPosition.x, _restPosition.y);
  if (_glidePosition == rest) {
    return;
  }
  Assert(dt > 0);
  const float step = dt * _glideSpeed;
  const FPoint way = rest - _glidePosition;
  const float actualDistance = way.Length();
  Assert(actualDistance > 0);
  // The last step lands exactly on the rest position, without overshooting, so the comparison
  // above ends the glide.
  if (actualDistance <= step) {
    _glidePosition = rest;
    _position = _restPosition;
    return;
  }
  // A step of 0.016 seconds covers 16 pixels; on a way of (30, 40), 50 long, that is 0.32 of it,
  // or (9.6, 12.8). The fractions stay in _glidePosition, while _position gets whole pixels.
  _glidePosition = _glidePosition + (step / actualDistance) * way;
  _position = Point(static_cast<int>(_glidePosition._x), static_cast<int>(_glidePosition._y));
}

void BottomControl::OnSellCancelled() {
  Assert(_isSelling);
  // Frees Update, which glides the item back to the place it had before the drag.
  _isSelling = false;
  ReportDragEnd(false);
  Unfreeze(false);
}

void BottomControl::OnSold() {
  // Also ends a cancelled purchase, where _isSelling was never set and _replyTo still names the
  // buyer's side. Neither flag is cleared, so Update does not move the item again.
  if (!_isCancellingPurchase) {
    Assert(_isSelling);
  }
  const bool buy = !_replyTo.empty();
  ReportDragEnd(buy);
  Unfreeze(buy);
}

void BottomControl::Unfreeze(bool buy) {
  // The basket fails its check on "unfreeze" without a frozen icon, so the message is sent only
  // after a "freeze", and once.
  if (_isIconShowing) {
    MessageServer::SendMessage(GetAquariumDispatcher()->GetDropTargetName(buy), "unfreeze");
    _isIconShowing = false;
  }
}
