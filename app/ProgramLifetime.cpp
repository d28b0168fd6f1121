// The installed program lifetime.
#include "app/ProgramLifetime.h"

namespace {

// Shares one unowned pointer between setter and getter; it is null until something is installed.
ProgramLifetime* installedLifetime = nullptr;

}  // namespace

void SetProgramLifetime(ProgramLifetime* lifetime) { installedLifetime = lifetime; }

ProgramLifetime* GetProgramLifetime() { return installedLifetime; }
