// Every test of the program runs with the layers wired together as the game's start wires them.
#include "program/ProgramSetup.h"

namespace {

const bool installed = (InstallProgram(), true);

}  // namespace
