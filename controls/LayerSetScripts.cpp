// The installed scripts' side of the layered animation.
#include "controls/LayerSetScripts.h"

namespace {

LayerSetScripts* installedScripts = nullptr;

}  // namespace

void SetLayerSetScripts(LayerSetScripts* scripts) { installedScripts = scripts; }

LayerSetScripts* GetLayerSetScripts() { return installedScripts; }
