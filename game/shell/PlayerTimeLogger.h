// PlayerTimeLogger: writes the active player's four play times to the log before every player change.
#pragma once

#include "gui/Definition.h"
#include "storage/PlayerChangeListener.h"

// Only while the global "betaLog" is true; once more at destruction, for the player active then.
// The four times come from the data's counters ("Total time", "Shop time", "Game field time",
// "Cup time"), and each is created with 0 when the player has none.
class PlayerTimeLogger : public Definition, public PlayerChangeListener {
 public:
  explicit PlayerTimeLogger(WeakObjectSmartPointer<XmlElement> xe);
  ~PlayerTimeLogger() noexcept(false) override;

  void BeforePlayerChange() override;
  void AfterPlayerChange() override {}
};
