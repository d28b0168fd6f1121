// StartupProgressControl: the start-up loading bar, measured against the load-screen updates of the last start-up.
#pragma once

#include "controls/SingleTextureControl.h"
#include "core/ObjectSmartPointer.h"
#include "storage/Variable.h"

// Reads the texture of SingleTextureControl. Each update counts one load-screen update, up to the
// total in the global int "Number of UpdateLoadScreen calls" (default 1); the texture is shown from
// the left over the share of its width that the count makes of the total. Its children are neither
// drawn nor updated.
class StartupProgressControl : public SingleTextureControl {
 public:
  StartupProgressControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  int GetUpdateCount() const { return _updateCount; }

 private:
  // The stored total, taken as 1 when it is below 1: a total of 0 or less has no share to show.
  int GetTotal();

  int _updateCount;  // updates seen, at most the total
  ObjectSmartPointer<ReadVariable<int>> _total;
};
