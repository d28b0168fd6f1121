// FishControl schools: occasional schools along a laid-out way, and followers trailing a permanent school fish.
#include <algorithm>

#include "core/AssertionFailed.h"
#include "core/Int.h"
#include "core/Math.h"
#include "core/Random.h"
#include "game/aquarium/FishControl.h"
#include "game/aquarium/ZOrderControl.h"

namespace {

// A draw of the generator scaled into [0, 0.999], compared with a chance.
bool Chance(float weight) { return static_cast<float>(math::RandomNumber()) * 0.000030487990f < weight; }

// Offsets of school members by their order, in units of the spacing: a diamond round the way.
const float ORDER_OFFSETS[4][2] = {{1.0f, 1.0f}, {0.0f, 2.0f}, {-1.0f, 1.0f}, {0.0f, 0.0f}};

}  // namespace

bool FishControl::IsFollower() { return GetParent().InstanceOf<FishControl>(); }

void FishControl::TryStartSchool() {
  if (!Chance(_schoolWeight)) {
    return;
  }
  WeakObjectSmartPointer<ZOrderControl> tank = GetZOrder();
  const std::vector<ObjectSmartPointer<ZOrderClientControl>> kind = tank->GetFishOfKind(GetKindName());
  if (static_cast<int>(kind.size()) < _schoolMinFish) {
    return;
  }
  float minX = tank->GetMinX();
  float maxX = tank->GetMaxX();
  FishPoint start;
  // The way starts in the left half of the tank.
  start.x = math::random(minX, (minX + maxX) / 2.0f);
  start.y = math::random(tank->GetMinY(false), tank->GetMaxY());
  int nearest = Math::round(tank->GetMinZ() * 200.0f);
  start.z = nearest + math::random(0, 200 - nearest);

  std::vector<FishPoint> way;
  std::vector<float> time;
  way.push_back(ChooseDestination(start, false));
  time.push_back(2.0f);
  for (int i = 1; i < _schoolWayLength; ++i) {
    way.push_back(ChooseDestination(way[i - 1], false));
    // The cruising speed is read with its floor: a leg's time stays within seconds.
    time.push_back(math::abs(way[i].x - way[i - 1].x) / _minSpeed);
    if (i == 1 && Chance(_raceWeight)) {
      // A raced second leg.
      time[1] *= 0.5f;
    }
  }

  std::vector<ObjectSmartPointer<ZOrderClientControl>> members;
  for (const ObjectSmartPointer<ZOrderClientControl>& item : kind) {
    if (item->JoinSchool(static_cast<int>(members.size()), time, way)) {
      members.push_back(item);
    }
  }
  if (static_cast<int>(members.size()) < _schoolMinFish) {
    for (const ObjectSmartPointer<ZOrderClientControl>& member : members) {
      member->LeaveSchool();
    }
  }
}

bool FishControl::JoinSchool(int order, const std::vector<float>& time, const std::vector<FishPoint>& way) {
  Assert(!way.empty() && way.size() == time.size());
  float spacing = GetWidth() * 0.25f;
  if (!_schoolWay.empty() || HasState(TURNING) || HasState(STUDYING) || !IsSteepLeg(_currentDest, way[0]) ||
      (_currentDest.x - _oldDest.x) * (way[0].x - _currentDest.x) < 0.0f) {
    return false;
  }
  // Every time is checked before the fish changes, so that a corrupt way leaves it as it was.
  Assert(0 <= time[0] && time[0] < static_cast<float>(Int::MAX_VALUE));
  for (size_t i = 1; i < time.size(); ++i) {
    Assert(0 <= time[i] && time[i] < static_cast<float>(Int::MAX_VALUE));
  }
  AddState(SCHOOLING);
  const float* offset = ORDER_OFFSETS[order % 4];
  for (size_t i = 0; i < way.size(); ++i) {
    FishPoint point(way[i].x + offset[0] * spacing, way[i].y + offset[1] * spacing, way[i].z);
    _schoolWay.push_back(std::make_pair(point, time[i]));
  }
  StopLove();
  // The fish finishes its current leg and takes the way from its next leg on.
  _legTime = _schoolWay.front().second;
  _legDistance = math::abs(_currentDest.x - _pos.x) + math::abs(_currentDest.x - _schoolWay.front().first.x);
  return true;
}

void FishControl::LeaveSchool() {
  RemoveState(SCHOOLING);
  _schoolWay.clear();
  _legDistance = 0.0f;
}

bool FishControl::TakeSchoolPoint(FishPoint& next) {
  if (IsFollower()) {
    if (_followerPoints.empty()) {
      // It waits where it is for its leader's next destination.
      _speed = 0.0f;
      return false;
    }
    // The leader's destination, scattered by up to half this follower's size.
    next = _followerPoints.front();
    _followerPoints.pop_front();
    next.x += static_cast<float>(Math::sign(_pos.x - _currentDest.x)) * math::random(0.0f, GetWidth() / 2.0f);
    next.y += math::random(0.0f, GetHeight() / 2.0f);
    return true;
  }
  Assert(_schoolWay.begin() != _schoolWay.end());
  next = _schoolWay.begin()->first;
  // The first leg keeps the time and distance that joining set.
  if (static_cast<int>(_schoolWay.size()) != _schoolWayLength) {
    Assert(0 <= _schoolWay.begin()->second && _schoolWay.begin()->second < static_cast<float>(Int::MAX_VALUE));
    _legTime = _schoolWay.begin()->second;
    _legDistance = math::abs(_pos.x - next.x);
  }
  _schoolWay.pop_front();
  if (_schoolWay.empty()) {
    // The last leg is swum as an ordinary fish.
    RemoveState(SCHOOLING);
  }
  return true;
}

void FishControl::ApplySchoolSpeed(float dt) {
  if (IsFollower()) {
    if (_followerPoints.empty()) {
      // It slows to a stop within one body length of its destination.
      float width = GetWidth();
      float share = 0.0f;
      if (width > 0.0f) {
        share = std::min(std::max((math::abs(_pos.x - _currentDest.x) - width) / width, 0.0f), 1.0f);
      }
      _speed = share * GetParent().DynamicCast<FishControl>()->_speed;
    } else {
      _speed = std::min(_speed + dt * _acceleration, _maxSpeed);
    }
    return;
  }
  if (_legTime * _speed < _legDistance) {
    // Late: it hurries.
    _speed = std::min(_speed + dt * _acceleration, _maxSpeed);
  } else if (_speed > _minSpeed) {
    _speed = std::max(_speed - (_speed - _minSpeed) * dt, 0.0f);
  } else {
    // Early: it may slow below its cruising speed, down to a stop.
    _speed = std::max(_speed - dt * _acceleration * 0.25f, 0.0f);
  }
}
