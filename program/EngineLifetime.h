// EngineLifetime: the program's part at the end of WinMain.
#pragma once

#include "app/ProgramLifetime.h"

// Shutdown runs ShutdownCore; after the storage is unloaded the textures' peak memory is reported.
class EngineLifetime : public ProgramLifetime {
 public:
  void Shutdown() override;
  void AfterStorageUnloaded() override;
};
