// TankLayoutKeeper: each player's tank layout written into storage and rebuilt from it around player changes.
#pragma once

#include "storage/PlayerChangeListener.h"

class ZOrderControl;

// Owned by its tank, which outlives it. The layout is the local XML variable named like the tank's
// receiver: an element "ZOrderControlState" with one child per saved item, in the tank's list order,
// each named by the class that builds it. A tank with "useStorage" false writes nothing and rebuilds
// from its "defaultLayout". Player changes, Commit and the tank's destruction save; player changes and
// the end of the tank's construction rebuild.
class TankLayoutKeeper : public PlayerChangeListener {
 public:
  // The element of a tank's layout in the player's variables.
  static constexpr const char* LAYOUT_ELEMENT = "ZOrderControlState";

  explicit TankLayoutKeeper(ZOrderControl* tank) : _tank(tank) {}

  // Saves the items that give an element (a sold fish or a dragged plant gives none).
  void BeforePlayerChange() override;
  // Rebuilds the items strictly: every part of the layout must be read by the item it builds.
  void AfterPlayerChange() override;
  // The stored layout is the tank as it is: its diving, leaving and wishing fish go on.
  CommitNotice NoticeOfCommit() const override { return CommitNotice::BEFORE_ONLY; }

 private:
  ZOrderControl* _tank;
};
