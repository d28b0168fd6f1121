// ActivePlayerNameString: the active player's name as a read-only string variable.
#pragma once

#include <string>

#include "storage/PlayerChangeListener.h"
#include "storage/Variable.h"

// Reads the name lazily; a player change makes it stale, and HasChanged reports a change only
// when the name really differs (a Commit or a backup keeps it).
class ActivePlayerNameString : public ReadVariable<std::string>, public PlayerChangeListener {
 public:
  ActivePlayerNameString();
  ~ActivePlayerNameString() noexcept(false) override;

  std::string GetValue() override;
  bool HasChanged() override;
  void BeforePlayerChange() override;
  void AfterPlayerChange() override;

  std::string _name;
  bool _isNameValid;
  bool _isInPlayerChange;
  bool _isNameRead;
};
