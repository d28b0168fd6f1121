// Scroll panel tests: receivers that record what they are sent, a child that claims moves, panels built from text.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/CommonScrollPanelControl.h"
#include "gui/ControlFactory.h"
#include "gui/MessageReceiver.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "support/DeviceTestSupport.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace scrolltest {

using Lines = std::vector<std::string>;

using testsupport::RecordingReceiver;

// Claims every move that nothing claimed before it, as a child under the pointer does.
class HoverControl : public MouseTransparentControl {
 public:
  HoverControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : MouseTransparentControl(parent, xe) {}
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    if (!event->IsMouseHandled()) {
      event->SetMouseHandled();
    }
  }
  void Draw() override {}
  void Update(float) override {}
};

// A vertical panel that journals the messages that reach its own handler.
class JournalVScrollPanel : public VScrollPanelControl {
 public:
  JournalVScrollPanel(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : VScrollPanelControl(parent, xe) {}
  void AcceptMessage(const std::string& message) override {
    _journal.push_back(message);
    VScrollPanelControl::AcceptMessage(message);
  }
  Lines _journal;
};

// The element of a panel "P" of the class: attributes besides those of the element name, the
// checkpoints, the position on the axis and the children.
inline std::string PanelElement(const std::string& className, const std::string& attributes, int base, int difference,
                                int amount, int axisPos = 0, const std::string& children = "") {
  const bool isVertical = className != "HScrollPanelControl";
  return "<" + className + " " + attributes + "><position x=\"" + std::to_string(isVertical ? 0 : axisPos) + "\" y=\"" +
         std::to_string(isVertical ? axisPos : 0) + "\"/><messageReceiver name=\"P\"/>" + "<checkpoints base=\"" +
         std::to_string(base) + "\" difference=\"" + std::to_string(difference) + "\" amount=\"" +
         std::to_string(amount) + "\"/>" + (children.empty() ? "" : "<children>" + children + "</children>") + "</" +
         className + ">";
}

// A loaded storage with the player "Tester", the recording receivers of panel "P", and panels
// built from text, destroyed before the storage goes.
class ScrollPanelTest : public testsupport::StorageFolderTest {
 protected:
  // The pointers are all null by then (TearDown), so nothing is left that could fail.
  ~ScrollPanelTest() noexcept override {}

  void SetUp() override {
    StorageFolderTest::SetUp();
    ControlFactory::RegisterControl("HoverControl", &ControlFactory::Construct<HoverControl>);
    ControlFactory::RegisterControl("JournalVScrollPanel", &ControlFactory::Construct<JournalVScrollPanel>);
    _minButton = ObjectSmartPointer<RecordingReceiver>(new RecordingReceiver("P min button"));
    _maxButton = ObjectSmartPointer<RecordingReceiver>(new RecordingReceiver("P max button"));
    _dispatcher = ObjectSmartPointer<RecordingReceiver>(new RecordingReceiver("P button dispatcher"));
  }
  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    _minButton = ObjectSmartPointer<RecordingReceiver>();
    _maxButton = ObjectSmartPointer<RecordingReceiver>();
    _dispatcher = ObjectSmartPointer<RecordingReceiver>();
    ControlFactory::UnregisterControl("HoverControl");
    ControlFactory::UnregisterControl("JournalVScrollPanel");
    StorageFolderTest::TearDown();
  }

  // Replaces the panel under test by one built from the element.
  CommonScrollPanelControl& Build(const std::string& element) {
    _control = ObjectSmartPointer<Control>();
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    return Panel();
  }
  CommonScrollPanelControl& Build(const std::string& attributes, int base, int difference, int amount,
                                  int axisPos = 0) {
    return Build(PanelElement("VScrollPanelControl", attributes, base, difference, amount, axisPos));
  }
  CommonScrollPanelControl& Panel() { return *_control.DynamicCast<CommonScrollPanelControl>()._object; }

  static void Send(const std::string& message) { MessageServer::SendMessage("P", message); }
  // Updates until the panel rests (at most a minute of 60 updates a second); the updates it took.
  int Settle() {
    int updates = 0;
    do {
      Panel().Update(1.0f / 60);
      ++updates;
    } while ((Panel().GetCheckpointsToGo() != 0 || Panel().GetDirection() != 0) && updates < 3600);
    return updates;
  }

  ObjectSmartPointer<Control> _control;
  ObjectSmartPointer<RecordingReceiver> _minButton;
  ObjectSmartPointer<RecordingReceiver> _maxButton;
  ObjectSmartPointer<RecordingReceiver> _dispatcher;
};

}  // namespace scrolltest
