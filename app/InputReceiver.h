// InputReceiver: where the window procedure hands the player's input; the program installs the control tree's.
#pragma once

#include <string>

#include "core/Installed.h"

// Positions are in the game's screen units: origin at the lower left, y up. Without a receiver the
// window's input goes nowhere.
class InputReceiver {
 public:
  virtual ~InputReceiver() = default;

  virtual void MouseMove(int x, int y) = 0;
  virtual void MouseDown(int x, int y) = 0;
  virtual void MouseUp(int x, int y) = 0;
  virtual void MouseDoubleClick(int x, int y) = 0;
  virtual void RightButtonDown(int x, int y) = 0;
  virtual void RightButtonUp(int x, int y) = 0;
  virtual void RightButtonDouble(int x, int y) = 0;
  // A negated virtual-key code (-255..-1) or a character code (0..255).
  virtual void KeyPress(int code) = 0;
  // One whole wheel step, up or down.
  virtual void MouseWheel(bool up) = 0;
  // A text for a named message receiver (the screensaver's end goes to the game's script function).
  virtual void SendMessage(const std::string& receiver, const std::string& text) = 0;
};

// The receiver is not owned; null removes it.
inline void SetInputReceiver(InputReceiver* receiver) { Installed<InputReceiver>::Set(receiver); }
// Null while none is installed.
inline InputReceiver* GetInputReceiver() { return Installed<InputReceiver>::Get(); }
