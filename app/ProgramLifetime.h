// ProgramLifetime: the program's work at the two ends of WinMain that belongs to the layers above the shell.
#pragma once

#include "core/Installed.h"

// Installed by the program before WinMain runs; without one, WinMain does only its own part.
class ProgramLifetime {
 public:
  virtual ~ProgramLifetime() = default;

  // After the Application's run and before it is destroyed: the engine's shutdown.
  virtual void Shutdown() = 0;
  // After the stored variables were unloaded, before "Application shutdown!" is logged.
  virtual void AfterStorageUnloaded() = 0;
};

// The lifetime is not owned; null removes it.
inline void SetProgramLifetime(ProgramLifetime* lifetime) { Installed<ProgramLifetime>::Set(lifetime); }
inline ProgramLifetime* GetProgramLifetime() { return Installed<ProgramLifetime>::Get(); }
