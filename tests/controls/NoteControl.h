// Test control for the controls that build other controls: journals what reaches it, and keeps a
// register of the live ones so a test can see which object a tree holds and when it dies.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "gui/Control.h"

namespace notetest {

class NoteControl : public Control {
 public:
  NoteControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : Control(parent, xe), _id(xe->GetStringAttribute("id")) {
    Live().push_back(this);
  }
  ~NoteControl() noexcept(false) override { Live().erase(std::find(Live().begin(), Live().end(), this)); }

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override { IgnoreMouse(event); }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { IgnoreMouse(event); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    IgnoreMouse(event);
    ++_moves;
  }
  void Draw() override { ++_draws; }
  void Update(float) override { ++_updates; }

  // Built and not yet destroyed, in the order of building.
  static std::vector<NoteControl*>& Live() {
    static std::vector<NoteControl*> live;
    return live;
  }

  std::string _id;
  int _moves = 0;
  int _draws = 0;
  int _updates = 0;
};

}  // namespace notetest
