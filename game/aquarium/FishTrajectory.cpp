// FishTrajectory: the start place of a fish, its destination choice and the shared table of taken depth levels.
#include "game/aquarium/FishTrajectory.h"

#include "core/AssertionFailed.h"
#include "core/Math.h"
#include "core/Random.h"
#include "game/aquarium/ZOrderControl.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"

// Places a new fish in its tank and picks where a leg from a given place ends. The constructor
// settles the place and a free depth level, then asks ChooseDestination for the first leg, which
// relies on the tank, climb limit and tutorial variable set before it. One static table keeps fish
// on different depth levels: choosing a destination only reads it, and a level counts as taken
// once MarkDepth is called.
bool FishTrajectory::_usedDepths[FishTrajectory::DEPTH_LEVELS] = {};

namespace {

// The generator's raw draw as a float, for the draws that scale it by a fixed factor.
float RawDraw() { return static_cast<float>(math::RandomNumber()); }

}  // namespace

FishTrajectory::FishTrajectory(WeakObjectSmartPointer<ZOrderControl> tank)
    : _maxAngle(0.0f),
      _tank(tank),
      _wantTutorial(new PermanentVariable<Local, bool>("Want tutorial")) {
  Assert(_tank != NULL);
  float minY = _tank->GetMinY(true);
  float maxY = _tank->GetMaxY();
  float mid = (minY + maxY) * 0.5f;
  float x = RawDraw() * 0.012207373f + 200.0f;
  float y;
  if (IsShopTutorial()) {
    y = minY + (maxY - minY) * 0.25f;
  } else {
    // A sum, not maxY - mid: the band's top may be passed.
    y = math::random((minY + mid) * 0.5f, mid + 0.3f * (maxY + mid));
  }
  // Halfway between the tank's lowest level and 200, so fish start in the nearer half: a GetMinZ
  // of 0.2 gives 120 and a draw from 120 to 200. The walk down then looks for a free level and
  // accepts 0 even if taken.
  int n = static_cast<int>((_tank->GetMinZ() + 1.0f) * 100.0f);
  int z = n + math::random(0, DEPTH_LEVELS - n);
  while (z > 0 && IsDepthUsed(z)) {
    --z;
  }
  _pos = FishPoint(x, y, z);
  _oldDest = _pos;
  _currentDest = ChooseDestination(_pos, false);
  // ChooseDestination may shift the depth by up to 20 levels; the first leg must stay on the level
  // marked below.
  _currentDest.z = _pos.z;
  MarkDepth(z);
}

bool FishTrajectory::IsShopTutorial() {
  return _tank->IsInShop() && _wantTutorial->GetValue() &&
         PermanentStorage::GetLocalBoolOrDef("temp:First shop tutorial started", false) &&
         !PermanentStorage::GetLocalBoolOrDef("temp:First shop tutorial complete", false);
}

FishPoint FishTrajectory::ChooseDestination(const FishPoint& from, bool useAttraction, bool* isObject) {
  if (useAttraction && !_tank->GetAttractionPoints().empty()) {
    int count = static_cast<int>(_tank->GetAttractionPoints().size());
    const auto& entry = _tank->GetAttractionPoints()[math::random(0, count)];
    FishPoint point(entry.x, entry.y + RawDraw() * 0.0018310801f, Math::round(entry.depth * 200.0f));
    if (IsSteepLeg(from, point)) {
      if (isObject != nullptr) {
        *isObject = true;
      }
      return point;
    }
  }
  float minX = _tank->GetMinX();
  float maxX = _tank->GetMaxX();
  float x = IsShopTutorial() ? RawDraw() * 0.018311076f + 100.0f : math::random(minX, maxX);
  // A draw too close is pushed out to 200 pixels, and what passes one edge re-enters from the
  // other. With a range of 0 to 800, from 700 a draw of 750 becomes 900 and then 100. The distance
  // survives the wrap while the range is at least 400 wide.
  if (math::abs(x - from.x) < 200.0f) {
    x = x < from.x ? from.x - 200.0f : from.x + 200.0f;
  }
  if (x < minX) {
    x = maxX - (minX - x);
  } else if (x > maxX) {
    x = minX + (x - maxX);
  }
  float f = math::abs(x - from.x) * math::tan(_maxAngle);
  float y = math::random(from.y - f, from.y + f);
  if (y < _tank->GetMinY(false)) {
    y = _tank->GetMinY(false);
  }
  if (y > _tank->GetMaxY()) {
    y = _tank->GetMaxY();
  }
  int nearest = Math::round(_tank->GetMinZ() * 200.0f);
  int z = from.z + math::random(-20, 20);
  if (z < nearest) {
    z = nearest;
  } else if (z > DEPTH_LEVELS - 1) {
    z = DEPTH_LEVELS - 1;
  }
  // Halves the way back towards from's level until a level is free or within 2: from 100, a taken
  // 116 leads to 108, 104 and 102. If that last one is taken too, the fish keeps its level.
  while (Math::abs(z - from.z) > 2 && IsDepthUsed(z)) {
    z = (z + from.z) / 2;
  }
  if (Math::abs(z - from.z) <= 2 && IsDepthUsed(z)) {
    z = from.z;
  }
  if (isObject != nullptr) {
    *isObject = false;
  }
  return FishPoint(x, y, z);
}

bool FishTrajectory::IsSteepLeg(const FishPoint& a, const FishPoint& b) const {
  float dx = math::abs(b.x - a.x);
  return dx >= 200.0f && math::abs(b.y - a.y) > math::tan(_maxAngle) * dx && Math::abs(b.z - a.z) < 25;
}

bool FishTrajectory::IsDepthUsed(int z) {
  Assert(0 <= z && z < DEPTH_LEVELS);
  return _usedDepths[z];
}

// A level holds a flag, not a count, so marking it twice is the same as marking it once.
void FishTrajectory::MarkDepth(int z) {
  Assert(0 <= z && z < DEPTH_LEVELS);
  _usedDepths[z] = true;
}

void FishTrajectory::UnmarkDepth(int z) {
  Assert(0 <= z && z < DEPTH_LEVELS);
  _usedDepths[z] = false;
}

void FishTrajectory::ClearUsedDepths() {
  for (bool& used : _usedDepths) {
    used = false;
  }
}
