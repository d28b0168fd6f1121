// The program's start-up wiring.
#include "program/ProgramSetup.h"

#include "app/FrameClient.h"
#include "app/InputReceiver.h"
#include "app/ProgramLifetime.h"
#include "controls/ControlLibraryRegistration.h"
#include "game/GameControlRegistration.h"
#include "game/GameStoredValueRules.h"
#include "gui/TemplateReaderRegistration.h"
#include "program/EngineLifetime.h"
#include "program/RootFrameClient.h"
#include "program/RootInputReceiver.h"
#include "program/ScriptBindings.h"

void InstallProgram() {
  static RootInputReceiver inputReceiver;
  static RootFrameClient frameClient;
  static EngineLifetime lifetime;
  // The control factory knows the framework's classes; the libraries above it enter theirs.
  RegisterControlLibrary();
  RegisterGameControls();
  // What the game reads with a rule is held to it as it is stored, by scripts and the engine alike.
  RegisterGameStoredValueRules();
  RegisterTemplateReader();
  AddScriptBindings();
  SetInputReceiver(&inputReceiver);
  SetFrameClient(&frameClient);
  SetProgramLifetime(&lifetime);
}
