// The engine's shutdown and the closing report, as WinMain calls them.
#include "program/EngineLifetime.h"

#include "graphics/NativeTextureLoader.h"
#include "program/ShutdownCore.h"

void EngineLifetime::Shutdown() { ShutdownCore(); }

void EngineLifetime::AfterStorageUnloaded() { NativeTextureLoader::ReportMaxMemoryUsage(); }
