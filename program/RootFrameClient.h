// RootFrameClient: the frame loop's work on the control tree and the resources.
#pragma once

#include <string>

#include "app/FrameClient.h"

// Updates and draws the root of the control tree; the running particle effects join the controllers
// when the loop starts; the paused overlay prints the resource string "Paused".
class RootFrameClient : public FrameClient {
 public:
  void BeginRun() override;
  void Update(float step) override;
  void Draw() override;
  std::string PausedText() override;
  bool HasTree() override;
};
