// The stop signals of a session's end (SIGTERM, SIGINT, SIGHUP): each becomes a close of the game's
// windows, as a click on the close box, so that the game saves and ends normally.
#pragma once

namespace platform {

// Installs the handlers once; SDL's own, which turn only two of the signals into a quit event, stay off.
void InstallStopSignalHandlers();

// True once after a stop signal came; the next call is false again until another one comes.
bool TakeStopRequest();

}  // namespace platform
