// LayerSetScripts: how a layered animation's sets reach the scripts; the program installs the script interface's.
#pragma once

#include "core/Installed.h"

class LayerSet;

// Without one installed, a set stays unseen by the scripts.
class LayerSetScripts {
 public:
  virtual ~LayerSetScripts() = default;

  // Sets the global named after the set to a table of its layers and objects.
  virtual void Export(LayerSet& set) = 0;
  // Clears that global while it still holds this set's table; the set is about to be freed.
  virtual void Forget(const LayerSet& set) = 0;
};

// The scripts' side is not owned; null removes it.
inline void SetLayerSetScripts(LayerSetScripts* scripts) { Installed<LayerSetScripts>::Set(scripts); }
// Null while none is installed.
inline LayerSetScripts* GetLayerSetScripts() { return Installed<LayerSetScripts>::Get(); }
