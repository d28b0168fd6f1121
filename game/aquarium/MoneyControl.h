// MoneyControl: the player's money as framed text that counts up to a grown value with a glow.
#pragma once

#include <string>

#include "graphics/FlarePosition.h"
#include "gui/Control.h"
#include "storage/Variable.h"

// Reads the child "options" ("variableName", "oldValueStoreTo", "font", optional
// "prefixResourceName", which may only be "MoneyPrefix") and, when a count starts at construction,
// the child "CountingFlare" (FlarePosition attributes). A value above the one stored under
// "oldValueStoreTo" is counted up to with the flare and its "counter" sample; a later change while
// shown is counted silently over half a second. The shown value is stored at destruction, so the
// next display of the same value does not count again.
class MoneyControl : public MouseTransparentControl {
 public:
  MoneyControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Stores the variable's current value under the old-value name.
  ~MoneyControl() noexcept(false) override;

  void Draw() override;
  void Update(float dt) override;

  bool IsCounting() const { return _countingFlare != NULL; }
  // The number the text shows now.
  int GetDisplayedNumber();
  // "MoneyPrefix" text + number + "MoneySuffix" text.
  static std::string MoneyText(int number);

 private:
  static constexpr float RECOUNT_TIME = 0.5f;  // seconds of a count that a change while shown starts

  ObjectSmartPointer<Variable<int>> _variable;  // the active player's value; it must exist
  std::string _oldValueName;                    // per-player int: the value last shown
  std::string _fontName;
  int _shownValue;  // the number drawn while counting
  int _oldValue;    // where the count starts from
  ObjectSmartPointer<FlarePosition> _countingFlare;  // only while counting
};
