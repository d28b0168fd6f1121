// A one-control tree for the window tests: the control writes every event that reaches it into a list.
#pragma once

#include <string>
#include <vector>

#include "core/XmlDocumentRead.h"
#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "gui/FixedChildrenListControl.h"

namespace programtest {

// Lines such as "move 10,20", "down", "up", "double", "rdown 1,2", "key 65", "char 198", "wheel up".
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class RecordingControl : public FixedChildrenListControl {
 public:
  RecordingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe) {}

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override {
    Events().push_back(event.InstanceOf<MouseDoubleClickEvent>() ? "double" : "down");
  }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent>) override { Events().push_back("up"); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    Point p = event->GetMousePos();
    std::string at = " " + std::to_string(p.x) + "," + std::to_string(p.y);
    if (event.InstanceOf<KeyDownEvent>()) {
      Events().push_back("key " + std::to_string(event.DynamicCast<KeyDownEvent>()->GetKey()));
    } else if (event.InstanceOf<CharEvent>()) {
      Events().push_back("char " + std::to_string(event.DynamicCast<CharEvent>()->GetChar()));
    } else if (event.InstanceOf<MouseWheelEvent>()) {
      Events().push_back(event.DynamicCast<MouseWheelEvent>()->IsUp() ? "wheel up" : "wheel down");
    } else if (event.InstanceOf<RightButtonDoubleEvent>()) {
      Events().push_back("rdouble" + at);
    } else if (event.InstanceOf<RightButtonDownEvent>()) {
      Events().push_back("rdown" + at);
    } else if (event.InstanceOf<RightButtonUpEvent>()) {
      Events().push_back("rup" + at);
    } else {
      Events().push_back("move" + at);
    }
  }
  void Draw() override {}
  void Update(float) override {}
};

// Makes a container over one recording control the root of the control tree for its life, with the
// list emptied; the tree is dropped afterwards.
class RecordingRoot {
 public:
  RecordingRoot() {
    ControlFactory::RegisterControl("RecordingControl", &ControlFactory::Construct<RecordingControl>);
    const std::string text =
        "<ControlContainer><RecordingControl><position x=\"0\" y=\"0\"/></RecordingControl></ControlContainer>";
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
    Core::rootContainer = ObjectSmartPointer<ControlContainer>(new ControlContainer(document->GetRoot()));
    Events().clear();
  }
  ~RecordingRoot() {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    ControlFactory::UnregisterControl("RecordingControl");
  }

  // The events since the last call.
  static std::vector<std::string> Take() {
    std::vector<std::string> events = Events();
    Events().clear();
    return events;
  }
};

}  // namespace programtest
