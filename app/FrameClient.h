// FrameClient: what the frame loop updates and draws each frame; the program installs the control tree's.
#pragma once

#include <string>

#include "core/Installed.h"

// The application's loop drives the client in a fixed order: the controllers, the sound, then
// Update; the scene's blend set-up, then Draw, then the cursor and the paused overlay.
class FrameClient {
 public:
  virtual ~FrameClient() = default;

  // Once, when the loop is about to start its frames, after the pending controllers were accepted.
  virtual void BeginRun() = 0;
  // step: the frame's time in seconds, already scaled.
  virtual void Update(float step) = 0;
  virtual void Draw() = 0;
  // The text the paused overlay prints.
  virtual std::string PausedText() = 0;
  // Whether there is a tree to update and draw: the start script loads the first.
  virtual bool HasTree() = 0;
};

// The client is not owned; null removes it. The loop checks that one is installed.
inline void SetFrameClient(FrameClient* client) { Installed<FrameClient>::Set(client); }
inline FrameClient& GetFrameClient() { return Installed<FrameClient>::Required(); }
