// TimeScaleControl: developer keys that slow the game down or speed it up through a list of factors.
#pragma once

#include <string>
#include <vector>

#include "core/ObjectSmartPointer.h"
#include "gui/Control.h"
#include "storage/Variable.h"

// Reads "font" ("name") and "scales", whose attributes of any names give the factors in document
// order; each is above 0 and the first is exactly 1. While the global bool "dev" (default true)
// holds, Pause steps to the next factor that is not faster than 1 and Scroll Lock to the next that
// is not slower, and the factor goes to the global float "temp:Time scale". Away from the first
// factor it prints "time scale " and the factor as written, right-aligned at its position.
class TimeScaleControl : public Control {
 public:
  static constexpr int PAUSE_KEY = 19;
  static constexpr int SCROLL_LOCK_KEY = 145;

  TimeScaleControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override { IgnoreMouse(event); }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { IgnoreMouse(event); }
  // Key-down events arrive here; every other event passes untouched.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float) override {}

  int GetIndex() const { return _index; }

 private:
  // Steps the index forward, wrapping, until the factor passes the test; the first factor always does.
  template <class Accept>
  void StepTo(Accept accept);

  ObjectSmartPointer<Variable<float>> _timeScale;
  std::vector<std::string> _scales;  // as written, in document order; the first reads 1
  int _index;                        // the current factor
  std::string _fontName;
};
