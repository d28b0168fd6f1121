// The stop signals of a session's end (SIGTERM, SIGINT, SIGHUP): each becomes a close of the game's
// windows, as a click on the close box, so that the game saves and ends normally; and a game that does
// not close within STOP_DEADLINE_SECONDS (a script that loops, a frame's work that runs long) is ended
// there, leaving the last save as it was.
#pragma once

namespace platform {

// The seconds from the first stop signal to the end of the frames. A turn of the frame loop reads the
// request and the next one closes, a few frames at most even under the sanitizers, so a responsive game
// ends its frames well within them; a session's end waits no longer than this for a game that does not.
constexpr unsigned STOP_DEADLINE_SECONDS = 2;
// The exit code of a game ended at the deadline: 128 + the signal, as a shell tells a process that the
// signal ended. It is neither 0 (closed and saved) nor 1 (a fault told in words).
constexpr int STOP_DEADLINE_EXIT_BASE = 128;

// Installs the handlers once; SDL's own, which turn only two of the signals into a quit event, stay off.
// The first stop signal also starts the deadline; later ones do not move it.
void InstallStopSignalHandlers();

// True once after a stop signal came; the next call is false again until another one comes.
bool TakeStopRequest();

// The frames have ended and the program closes by itself from here: a stop signal, before or after,
// no longer ends it at the deadline.
void DisarmStopDeadline();

}  // namespace platform
