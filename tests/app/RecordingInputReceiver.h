// A recording input receiver for the window tests: every call that reaches it is written into a list.
#pragma once

#include <string>
#include <vector>

#include "app/InputReceiver.h"

namespace apptest {

// Lines such as "move 10,20", "down", "up", "double", "rdown 1,2", "key 65", "char 198", "wheel up",
// "send post:lua:GameFunc Screen saver done".
class RecordingInputReceiver : public InputReceiver {
 public:
  // Installed for its life, with the list emptied; none is installed afterwards.
  RecordingInputReceiver() {
    Events().clear();
    SetInputReceiver(this);
  }
  ~RecordingInputReceiver() override { SetInputReceiver(nullptr); }

  void MouseMove(int x, int y) override { Events().push_back("move" + At(x, y)); }
  void MouseDown(int, int) override { Events().push_back("down"); }
  void MouseUp(int, int) override { Events().push_back("up"); }
  void MouseDoubleClick(int, int) override { Events().push_back("double"); }
  void RightButtonDown(int x, int y) override { Events().push_back("rdown" + At(x, y)); }
  void RightButtonUp(int x, int y) override { Events().push_back("rup" + At(x, y)); }
  void RightButtonDouble(int x, int y) override { Events().push_back("rdouble" + At(x, y)); }
  void KeyPress(int code) override {
    Events().push_back(code < 0 ? "key " + std::to_string(-code) : "char " + std::to_string(code));
  }
  void MouseWheel(bool up) override { Events().push_back(up ? "wheel up" : "wheel down"); }
  void SendMessage(const std::string& receiver, const std::string& text) override {
    Events().push_back("send " + receiver + " " + text);
  }

  // The events since the last call.
  static std::vector<std::string> Take() {
    std::vector<std::string> events = Events();
    Events().clear();
    return events;
  }

 private:
  static std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
  }
  static std::string At(int x, int y) { return " " + std::to_string(x) + "," + std::to_string(y); }
};

}  // namespace apptest
