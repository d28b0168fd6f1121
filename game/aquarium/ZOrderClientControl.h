// ZOrderClientControl: the interface of everything inside a tank, which sorts, saves, sells and talks to its items.
#pragma once

#include <string>
#include <vector>

#include "core/DataRule.h"
#include "core/VolumeObject.h"
#include "core/XmlElement.h"
#include "game/aquarium/DragDispatcher.h"
#include "game/aquarium/FishPoint.h"
#include "gui/Control.h"

// The kind name of the tank's plants, which the tank sorts, saves and sells apart from its fish.
inline const char* const PLANT_KIND = "WaterPlant";

// A coordinate of a tank's box or of a floor item in it, or an offset within an item's picture, in
// pixels from the tank's corner: a few screens either way, so that the sums and products the tank and
// its items form of them stay small and exact.
inline constexpr int TANK_REACH = 2048;
inline constexpr DataRule<int> TANK_COORDINATE = Between(-TANK_REACH, TANK_REACH - 1);

// Built from its element with the tank (or, for a follower, a fish) as parent. Positions and sizes
// are in the tank's coordinates.
class ZOrderClientControl : public Control {
 public:
  ZOrderClientControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // The item's element in the saved tank layout; null leaves the item out of it.
  virtual ObjectSmartPointer<XmlElement> SaveToXml() = 0;
  // The sale, or the cancellation of the purchase, of this item was called off.
  virtual void OnSellCancelled() = 0;
  // The item was sold or its purchase cancelled; the tank drops it right after.
  virtual void OnSold() = 0;
  // A fish's template name, "WaterPlant" for plants; empty here.
  virtual std::string GetKindName();
  // The draw-order key in [0, 1]; larger is nearer the viewer and drawn later.
  virtual float GetDepth() = 0;
  virtual float GetX() = 0;
  virtual float GetY() = 0;
  // The size of the item's current picture.
  virtual float GetWidth() = 0;
  virtual float GetHeight() = 0;
  // A chance to start a school of fish; nothing here.
  virtual void TryStartSchool();
  // Shows a wish cloud; whether one is shown. False here.
  virtual bool ShowWish();
  // Appends the space the item occupies: the box at (GetX, GetY) of its picture's size.
  virtual void CollectVolumes(std::vector<ObjectSmartPointer<VolumeObject>>& volumes);
  // Joins a school being formed at the given place in its order; whether it joined. False here.
  virtual bool JoinSchool(int order, const std::vector<float>& legTimes, const std::vector<FishPoint>& wayPoints);
  virtual void LeaveSchool();
  // Whether the last remembered mouse position lies on the item; false here.
  virtual bool IsUnderMouse();
  // Ends a fish's love state; nothing here.
  virtual void StopLove();
  // A fish was sold and leaves the tank; nothing here.
  virtual void MarkSold();
  // A text the tank or the item itself passes to the item ("show harts", "mirror"); ignored here.
  virtual void AcceptTankMessage(const std::string& message);
  // While the item is carried about the screen, the screen's drag dispatcher, which draws it above
  // every control; otherwise null (always, here), and the tank draws it in its depth order.
  virtual WeakObjectSmartPointer<DragDispatcher> GetCarrier();
};
