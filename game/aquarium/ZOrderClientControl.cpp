// ZOrderClientControl: the answers an item gives when it has nothing of its own to say.
#include "game/aquarium/ZOrderClientControl.h"

// Gives a tank item neutral answers to the tank's requests, so that a concrete item overrides just
// those that concern it. Among these defaults CollectVolumes alone does real work, measuring the
// item through getters that the concrete class supplies.
ZOrderClientControl::ZOrderClientControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe) {}

std::string ZOrderClientControl::GetKindName() { return std::string(); }

void ZOrderClientControl::TryStartSchool() {}

bool ZOrderClientControl::ShowWish() { return false; }

void ZOrderClientControl::CollectVolumes(std::vector<ObjectSmartPointer<VolumeObject>>& volumes) {
  // The box is a snapshot of the place and picture size at this call, so it does not follow an
  // item that moves or changes its picture later.
  volumes.push_back(ObjectSmartPointer<VolumeObject>(new VolumeObject(GetX(), GetY(), GetWidth(), GetHeight())));
}

bool ZOrderClientControl::JoinSchool(int order, const std::vector<float>& legTimes,
                                     const std::vector<FishPoint>& wayPoints) {
  static_cast<void>(order);
  static_cast<void>(legTimes);
  static_cast<void>(wayPoints);
  return false;
}

void ZOrderClientControl::LeaveSchool() {}

bool ZOrderClientControl::IsUnderMouse() { return false; }

void ZOrderClientControl::StopLove() {}

void ZOrderClientControl::MarkSold() {}

void ZOrderClientControl::AcceptTankMessage(const std::string& message) { static_cast<void>(message); }

WeakObjectSmartPointer<DragDispatcher> ZOrderClientControl::GetCarrier() {
  return WeakObjectSmartPointer<DragDispatcher>();
}
