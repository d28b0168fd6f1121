// FpsControl: the number of frames of the last whole second, shown while a stored switch allows it.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "gui/Control.h"
#include "storage/Variable.h"

// Reads "variable" ("name", "defaultValue": the global bool that shows the count) and "font"
// ("name"). Prints the count right-aligned at its position; before the first second closes it
// prints nothing. The update that closes a second counts for the next one.
class FpsControl : public MouseTransparentControl {
 public:
  FpsControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  const std::string& GetText() const { return _text; }
  float GetThisSecondTime() const { return _thisSecondTime; }

 private:
  ObjectSmartPointer<ReadVariable<bool>> _visibility;
  std::string _fontName;
  std::string _text;      // the last whole second's count, in decimal
  int _frameCount;        // updates in the running second
  float _thisSecondTime;  // seconds of the running second, in [0, 1)
};
