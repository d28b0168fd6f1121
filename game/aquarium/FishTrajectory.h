// FishTrajectory: where a fish is and is heading in its tank, its start place and the choice of its next destination.
#pragma once

#include "core/ObjectSmartPointer.h"
#include "game/aquarium/FishPoint.h"
#include "storage/Variable.h"

class ZOrderControl;

class FishTrajectory {
 public:
  // Depth levels 0..200.
  static constexpr int DEPTH_LEVELS = 201;

  // Chooses the start place in the tank (which must outlive the fish) and marks its depth level.
  // The climb limit is still 0 here, so the first leg is level.
  explicit FishTrajectory(WeakObjectSmartPointer<ZOrderControl> tank);
  virtual ~FishTrajectory() = default;

  // The next destination from a place: an attraction point of the tank when useAttraction allows one
  // and it makes a steep leg (isObject becomes true), else an ordinary one at least 200 pixels away
  // inside the swim range, within the climb limit, on a free depth level near from's.
  FishPoint ChooseDestination(const FishPoint& from, bool useAttraction, bool* isObject = nullptr);
  // At least 200 pixels apart, steeper than the climb limit allows and within 24 depth levels.
  bool IsSteepLeg(const FishPoint& a, const FishPoint& b) const;

  // The depth levels taken by fish, shared by every fish of the program; nothing but ClearUsedDepths
  // (a fresh start) clears a level once taken, not even the fish's destruction.
  static bool IsDepthUsed(int z);
  static void MarkDepth(int z);
  static void UnmarkDepth(int z);
  static void ClearUsedDepths();

 protected:
  // The shop's first-purchase lesson is running: the fish keep to the middle of the screen.
  bool IsShopTutorial();

  FishPoint _oldDest;      // where the current leg began
  FishPoint _pos;          // where the fish is
  FishPoint _currentDest;  // where the current leg ends; its z is the fish's depth
  float _maxAngle;         // steepest climb of an ordinary leg, radians
  WeakObjectSmartPointer<ZOrderControl> _tank;
  ObjectSmartPointer<Variable<bool>> _wantTutorial;  // the player's "Want tutorial", which must exist

 private:
  static bool _usedDepths[DEPTH_LEVELS];
};
