// Controls for the GUI tests: they write what reaches them into one journal and capture on request.
#pragma once

#include <string>
#include <vector>

#include "core/XmlDocumentRead.h"
#include "gui/ControlFactory.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/MessageReceiver.h"

namespace guitest {

// Lines such as "build A", "move A 10,20", "down A", "draw A", "update A 1", "destroy A".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A list control named by its "id"; with capture="true" it captures an uncaptured press and then
// confirms every move until it is told to stop confirming.
class JournalControl : public FixedChildrenListControl {
 public:
  JournalControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe),
        _id(xe->GetStringAttribute("id")),
        _captures(xe->GetBoolAttributeOrDef("capture", false)) {
    Journal().push_back("build " + _id);
    LastBuilt() = this;
  }
  ~JournalControl() noexcept(false) override { Journal().push_back("destroy " + _id); }

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override {
    FixedChildrenListControl::MouseDown(event);
    Journal().push_back((event.InstanceOf<MouseDoubleClickEvent>() ? "double " : "down ") + _id);
    if (_captures && !event->IsMouseCaptured()) {
      event->CaptureMouse();
      _holdsCapture = true;
      LastCapturing() = this;
    }
  }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override {
    FixedChildrenListControl::MouseUp(event);
    Journal().push_back("up " + _id);
    if (_holdsCapture && _releases) {
      event->ReleaseMouse();
      _holdsCapture = false;
    }
  }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    FixedChildrenListControl::MouseMove(event);
    Journal().push_back(Describe(event) + " " + _id + (event->IsMouseCaptured() ? " captured" : ""));
    if (_holdsCapture && event->IsMouseCaptured()) {
      if (!StopConfirming()) {
        event->ConfirmCapture();
      } else {
        _holdsCapture = false;
      }
    }
  }
  void Draw() override {
    Journal().push_back("draw " + _id);
    if (OnDraw() != nullptr) {
      OnDraw()();
    }
    FixedChildrenListControl::Draw();
  }
  void Update(float dt) override {
    Journal().push_back("update " + _id + " " + std::to_string(dt).substr(0, 3));
    FixedChildrenListControl::Update(dt);
  }

  static std::string Describe(WeakObjectSmartPointer<MouseMoveEvent> event) {
    Point p = event->GetMousePos();
    std::string at = " " + std::to_string(p.x) + "," + std::to_string(p.y);
    if (event.InstanceOf<KeyDownEvent>()) {
      return "key " + std::to_string(event.DynamicCast<KeyDownEvent>()->GetKey());
    }
    if (event.InstanceOf<CharEvent>()) {
      return "char " + std::to_string(event.DynamicCast<CharEvent>()->GetChar());
    }
    if (event.InstanceOf<MouseWheelEvent>()) {
      return event.DynamicCast<MouseWheelEvent>()->IsUp() ? "wheel up" : "wheel down";
    }
    if (event.InstanceOf<RightButtonDoubleEvent>()) {
      return "rdouble" + at;
    }
    if (event.InstanceOf<RightButtonDownEvent>()) {
      return "rdown" + at;
    }
    if (event.InstanceOf<RightButtonUpEvent>()) {
      return "rup" + at;
    }
    return "move" + at;
  }

  // While set, a capturing control no longer confirms, as one that left the tree would not.
  static bool& StopConfirming() {
    static bool stop = false;
    return stop;
  }
  static JournalControl*& LastBuilt() {
    static JournalControl* last = nullptr;
    return last;
  }
  static JournalControl*& LastCapturing() {
    static JournalControl* last = nullptr;
    return last;
  }
  static void (*&OnDraw())() {
    static void (*onDraw)() = nullptr;
    return onDraw;
  }

  std::string _id;
  bool _captures;
  bool _holdsCapture = false;
  bool _releases = true;
};

// A journal control that is also a receiver: it records messages, answers queries with "reply:"
// and the message, and runs the test's action on "act".
class JournalReceiverControl : public JournalControl, public MessageReceiver {
 public:
  JournalReceiverControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : JournalControl(parent, xe), MessageReceiver(xe) {}
  void AcceptMessage(const std::string& message) override {
    if (message == "act" && Action() != nullptr) {
      Action()();
      return;
    }
    if (message.compare(0, 4, "got ") != 0) {
      MessageReceiver::AcceptMessage(message);
      return;
    }
    Journal().push_back(_receiverName + " " + message);
  }
  std::string AcceptMessageWithReply(const std::string& message) override { return "reply:" + message; }
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override {
    JournalControl::MouseDown(event);
    if (OnPress() != nullptr) {
      OnPress()();
    }
  }

  static void (*&Action())() {
    static void (*action)() = nullptr;
    return action;
  }
  static void (*&OnPress())() {
    static void (*onPress)() = nullptr;
    return onPress;
  }
};

// Registers the test classes for one test and clears the journal; undoes both afterwards.
class TestControlsScope {
 public:
  TestControlsScope() {
    ControlFactory::RegisterControl("JournalControl", &ControlFactory::Construct<JournalControl>);
    ControlFactory::RegisterControl("JournalReceiverControl", &ControlFactory::Construct<JournalReceiverControl>);
    Journal().clear();
    JournalReceiverControl::Action() = nullptr;
    JournalReceiverControl::OnPress() = nullptr;
    JournalControl::StopConfirming() = false;
    JournalControl::LastBuilt() = nullptr;
    JournalControl::LastCapturing() = nullptr;
    JournalControl::OnDraw() = nullptr;
  }
  ~TestControlsScope() {
    ControlFactory::UnregisterControl("JournalControl");
    ControlFactory::UnregisterControl("JournalReceiverControl");
  }
};

// A document parsed from text; its root element is Root().
class ParsedText {
 public:
  explicit ParsedText(const std::string& text)
      : _document(new XmlDocumentRead(text.data(), text.data() + text.size())) {}
  WeakObjectSmartPointer<XmlElement> Root() const { return _document->GetRoot(); }
  ObjectSmartPointer<XmlDocument> _document;
};

// A journal control element with the given id, position and children.
inline std::string JournalElement(const std::string& id, int x, int y, const std::string& children = "",
                                  const std::string& extra = "") {
  return "<JournalControl id=\"" + id + "\"" + extra + "><position x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\"/>" + (children.empty() ? "" : "<children>" + children + "</children>") +
         "</JournalControl>";
}

}  // namespace guitest
