// SimpleTimeCounter: adds the time its control tree runs to a per-player float variable, with optional log lines.
#pragma once

#include <string>

#include "gui/Control.h"
#include "storage/Variable.h"

// Reads "variable" ("name", "defaultValue" in seconds) and "logMessages" ("onCreate", "onDestroy";
// "" for none). The log lines are written only while the global "betaLog" is true.
class SimpleTimeCounter : public MouseTransparentControl {
 public:
  SimpleTimeCounter(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~SimpleTimeCounter() noexcept(false) override;

  void Draw() override {}
  // dt in seconds; a step of 0 (the developer's time scale at 0) adds nothing, a negative one fails.
  void Update(float dt) override;

 private:
  ObjectSmartPointer<Variable<float>> _variable;  // the active player's counter
  std::string _onDestroy;                         // "" for no line
};
