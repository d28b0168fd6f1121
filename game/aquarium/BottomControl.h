// BottomControl: a floor item of a tank: depth, scale and fog from its floor height, the glide home and the drag protocol.
#pragma once

#include <map>
#include <string>

#include "core/FPoint.h"
#include "game/aquarium/DragDispatcher.h"
#include "game/aquarium/ZOrderClientControl.h"
#include "gui/MousePosRememberer.h"

class ZOrderControl;

// The Control position is the item's place relative to the tank; y is its foot on the floor band
// 20 (front) to 200 (back). An item let go where the screen keeps clear (DragDispatcher::IsKeptClear)
// stays off the band as one let go above or below it. A purchase still being placed has a non-empty
// _replyTo, the shop icon that reports "placed", "misplaced" or "cancelled". Every reported drag start
// (DragDispatcher::BeginDrag) is matched by exactly one EndDrag with the same buy flag. Reads the
// children "shopItem" ("tankItemId"), "ground" ("groundLine"), "fog" ("enabled") and "icon" ("textureId").
class BottomControl : public ZOrderClientControl, public MousePosRememberer {
 public:
  // The sand band, in the tank's y: the front edge and the back edge where items may stand.
  static constexpr int BAND_FRONT = 20;
  static constexpr int BAND_BACK = 200;

  BottomControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  // Glides back to the rest position at _glideSpeed unless dragged or waiting on a basket.
  void Update(float dt) override;
  void OnSellCancelled() override;
  void OnSold() override;
  // Odd half-steps between the fish depths: 0.9975 at the front of the band, 0.0025 at its back.
  float GetDepth() override;

  // Whether the point, in the item's local unscaled coordinates, is on its picture.
  virtual bool HitTest(int x, int y) = 0;

  // The perspective scale: 1 at the front of the band, MIN_SCALE at its back; 1 without fog.
  float GetScale();
  // The fog amount from the _fogRate table; 0 without fog.
  float GetFogRate();
  // A screen point in the item's local unscaled coordinates.
  FPoint ScreenToLocal(const Point& screen);
  // Places the item so that the grabbed point stays under the remembered mouse position.
  void FollowMouse();

  WeakObjectSmartPointer<ZOrderControl> GetZOrder();
  WeakObjectSmartPointer<DragDispatcher> GetAquariumDispatcher();
  // The aquarium dispatcher while the item follows the mouse.
  WeakObjectSmartPointer<DragDispatcher> GetCarrier() override;

  bool IsInDragging() const { return _isInDragging; }
  bool IsSelling() const { return _isSelling; }
  bool IsCancellingPurchase() const { return _isCancellingPurchase; }
  Point GetRestPosition() const { return _restPosition; }

  static const float MIN_SCALE;

 protected:
  // The screen position of the item's parent, whose coordinates the item's position is in.
  Point GetParentAbsolutePosition();
  // The drop target's answer to "Is active?"; false when no such receiver is registered.
  bool IsTargetActive(const std::string& target);
  void ReportDragStart(bool buy);
  // Ends a reported drag; the item's next drag reports its own start.
  void ReportDragEnd(bool buy);
  bool HitTestAtMouse();
  // An item let go now, its foot at place, would stay there: on the floor band, and with the pointer
  // not where the screen keeps clear (behind a control drawn over the tank).
  bool CanStandAt(const Point& place);
  void DragMove(WeakObjectSmartPointer<MouseMoveEvent> event);
  // A release of a purchase (placed, misplaced or dropped on the buy-cancel target) and of an owned item.
  void DropPurchase(const Point& place);
  void DropOwned(const Point& place);
  // Thaws the drop target that shows this item.
  void Unfreeze(bool buy);

  Point _restPosition;
  FPoint _glidePosition;
  std::map<int, float> _fogRate;  // floor height -> fog amount
  FPoint _grabOffset;             // local unscaled coordinates
  std::string _tankItemId;
  float _glideSpeed;  // pixels per second
  int _groundLine;    // the picture row that stands on the floor
  std::string _iconTextureId;
  bool _isFogEnabled;  // also switches the perspective scale
  bool _isDragStartReported;
  float _dragThreshold;  // pixels an owned item moves before its drag counts
  std::string _replyTo;  // non-empty exactly while a purchase is being placed
  bool _isFirstMove;
  bool _isOverBasket;
  bool _isInDragging;
  bool _isSelling;
  bool _isCancellingPurchase;
  bool _isIconShowing;
};
