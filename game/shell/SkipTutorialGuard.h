// SkipTutorialGuard: switches the active player's tutorial off when its control tree goes.
#pragma once

#include "gui/Definition.h"

// A player without "Want tutorial" is left without it.
class SkipTutorialGuard : public Definition {
 public:
  explicit SkipTutorialGuard(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe) {}
  ~SkipTutorialGuard() noexcept(false) override;
};
