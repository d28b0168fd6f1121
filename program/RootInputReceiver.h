// RootInputReceiver: the window's input handed to the root of the control tree.
#pragma once

#include <string>

#include "app/InputReceiver.h"

// Input that comes while no control tree exists has nowhere to go. Keys reach the root as the
// message "KeyPress" with the code, the wheel as "MouseWheel" with "true" (up) or "false".
class RootInputReceiver : public InputReceiver {
 public:
  void MouseMove(int x, int y) override;
  void MouseDown(int x, int y) override;
  void MouseUp(int x, int y) override;
  void MouseDoubleClick(int x, int y) override;
  void RightButtonDown(int x, int y) override;
  void RightButtonUp(int x, int y) override;
  void RightButtonDouble(int x, int y) override;
  void KeyPress(int code) override;
  void MouseWheel(bool up) override;
  // Through the message server, as scripts send.
  void SendMessage(const std::string& receiver, const std::string& text) override;
};
