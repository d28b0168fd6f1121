// Context help: waiting, showing, quick re-showing and hiding a help panel for the control under a resting mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestControls.h"
#include "gui/ContextHelp.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

namespace {

using guitest::Journal;
using guitest::ParsedText;
using testsupport::CaptureFailure;

// Takes free moves left of x 100; with capture="true" confirms every captured move.
class HoverControl : public MouseTransparentControl {
 public:
  HoverControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : MouseTransparentControl(parent, xe), _captures(xe->GetBoolAttributeOrDef("capture", false)) {}
  // Captured and free moves are kept apart: a captured one is at most confirmed, whatever its x,
  // and a free one is marked only if nobody took it before.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    if (event->IsMouseCaptured()) {
      if (_captures) {
        event->ConfirmCapture();
      }
    } else if (!event->IsMouseHandled() && event->GetMousePos().x < 100) {
      event->SetMouseHandled();
    }
  }
  void Draw() override {}
  void Update(float) override {}

  bool _captures;
};

// The %s stands for the monitored control. The panel needs 1.0 s of rest at first, but comes back
// at once within 0.5 s of being hidden.
const char* const CLIENT =
    "<MRContextHelpClientControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"helped\"/>"
    "<controlToMonitor>%s</controlToMonitor><controlToShow templateName=\"panel\"/>"
    "<times initial=\"1.0\" reshow=\"0.5\"/></MRContextHelpClientControl>";

std::string Client(const std::string& monitored) {
  // Replaces the placeholder by position, so the inserted text may itself be a whole client, as
  // the nested case below needs.
  std::string text = CLIENT;
  return text.replace(text.find("%s"), 2, monitored);
}

const std::string HOVER = "<HoverControl capture=\"true\"><position x=\"0\" y=\"0\"/></HoverControl>";

class ContextHelpTest : public testsupport::LogInTempFolder {
 protected:
  // The base is set up first and torn down last, so the template and the control name exist only
  // inside its lifetime.
  void SetUp() override {
    LogInTempFolder::SetUp();
    ControlFactory::RegisterControl("HoverControl", &ControlFactory::Construct<HoverControl>);
    // The position (5, 6) lets a test recognise a panel built from this template.
    TemplateLib::AddTemplate("panel", testsupport::ParseElement(
                                          "<JournalControl id=\"panel\"><position x=\"5\" y=\"6\"/></JournalControl>"));
  }
  void TearDown() override {
    TemplateLib::RemoveTemplate("panel");
    ControlFactory::UnregisterControl("HoverControl");
    LogInTempFolder::TearDown();
  }

  ObjectSmartPointer<ContextHelpServerControl> Server(const std::string& children) {
    ParsedText text("<ContextHelpServerControl><position x=\"0\" y=\"0\"/><children>" + children +
                    "</children></ContextHelpServerControl>");
    // The server is created by its element name, then cast so that tests can read its timers and
    // pointers.
    ObjectSmartPointer<ContextHelpServerControl> server =
        ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), text.Root())
            .DynamicCast<ContextHelpServerControl>();
    text.Root()->CheckAllVisited();
    return server;
  }
  static void Move(const ObjectSmartPointer<ContextHelpServerControl>& server, int x, int y, bool captured = false) {
    ObjectSmartPointer<MouseMoveEvent> event(new MouseMoveEvent(x, y, captured));
    server->MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(event));
  }
  // The panel object exists from the first hovering move on, while it is still waiting. Only a
  // _time above 0 tells a visible panel from a waiting one.
  static bool Showing(const ObjectSmartPointer<ContextHelpServerControl>& server) {
    return server->_helpControl != NULL && server->_time > 0.0f;
  }

  guitest::TestControlsScope _controls;
};

TEST_F(ContextHelpTest, APanelWaitsForTheRestShowsAndIsReshownAtOnceAfterAShortAbsence) {
  ObjectSmartPointer<ContextHelpServerControl> server = Server(Client(HOVER));
  EXPECT_EQ(6.0f, server->_speed);
  // The start value lies far beyond the 0.5 s re-show time, so the very first panel has to wait
  // its full time.
  EXPECT_EQ(1000.0f, server->_sinceHideTime);
  Move(server, 10, 10);
  ASSERT_TRUE(server->_helpControl != NULL);
  EXPECT_EQ(Point(5, 6), server->_helpControl->GetAbsolutePosition());
  server->Update(0.5f);
  // A move that stays on the spot must not restart the wait: 0.5 + 0.4 = 0.9 s is still too short,
  // and 0.2 s more passes the 1.0 s.
  Move(server, 10, 10);
  server->Update(0.4f);
  EXPECT_FALSE(Showing(server)) << "0.9 s of rest";
  server->Update(0.2f);
  EXPECT_TRUE(Showing(server));

  // At x 200 the hover control no longer takes the move, which counts as leaving the client.
  Move(server, 200, 10);
  EXPECT_TRUE(server->_helpControl == NULL) << "the mouse left the client";
  EXPECT_EQ(0.0f, server->_sinceHideTime);
  // 0.3 s after hiding is below the limit of 0.5, so the new panel skips the wait and shows after
  // a single 0.1 s update.
  server->Update(0.3f);
  Move(server, 20, 10);
  server->Update(0.1f);
  EXPECT_TRUE(Showing(server)) << "within the re-show time";

  Move(server, 200, 10);
  // 0.7 s exceeds the limit, so 0.1 s of rest is again too little.
  server->Update(0.7f);
  Move(server, 20, 10);
  server->Update(0.1f);
  EXPECT_FALSE(Showing(server)) << "past the re-show time the panel waits again";
}

TEST_F(ContextHelpTest, HiddenHelpStaysHiddenUntilTheMouseLeavesAndACapturedMoveRemovesThePanel) {
  ObjectSmartPointer<ContextHelpServerControl> server = Server(Client(HOVER));
  Move(server, 10, 10);
  server->Update(1.5f);
  ASSERT_TRUE(Showing(server));
  // The message goes to the receiver name given in the client's element; the panel's absence is
  // checked after the next move.
  MessageServer::SendMessage("helped", "hide help");
  Move(server, 10, 10);
  EXPECT_TRUE(server->_helpControl == NULL);
  // Moving within the client does not bring the help back; a move outside it has to come first.
  Move(server, 30, 10);
  EXPECT_TRUE(server->_helpControl == NULL) << "still on the hidden client";
  Move(server, 200, 10);
  Move(server, 30, 10);
  EXPECT_TRUE(server->_helpControl != NULL) << "back after leaving";

  // The hover control confirms the captured move, so the mouse is still on the client, yet the
  // panel goes because a capture is under way.
  Move(server, 30, 10, true);
  EXPECT_TRUE(server->_helpControl == NULL);
  EXPECT_TRUE(server->_inactiveParent != NULL);
}

TEST_F(ContextHelpTest, BadTimesAndTwoClientsInOneMoveFail) {
  // The last row breaks both rules, as 0.0 is also above -1.0; its message shows that the initial
  // time is checked first.
  const std::vector<std::pair<std::string, std::string>> times = {
      {"<times initial=\"1.0\" reshow=\"2.0\"/>",
       "Error: The attribute \"reshow\" of <times> is \"2.0\": it must be between 0 and the \"initial\" time"},
      {"<times initial=\"1.0\" reshow=\"-0.5\"/>",
       "Error: The attribute \"reshow\" of <times> is \"-0.5\": it must be between 0 and the \"initial\" time"},
      {"<times initial=\"3.402823e+038/0x7F7FFFFF\" reshow=\"1.0\"/>",
       "Error: The attribute \"initial\" of <times> is \"3.402823e+038/0x7F7FFFFF\": it must be between 0 and 86400"},
      {"<times initial=\"-1.0\" reshow=\"0.0\"/>",
       "Error: The attribute \"initial\" of <times> is \"-1.0\": it must be between 0 and 86400"},
  };
  for (const auto& c : times) {
    ObjectSmartPointer<XmlElement> element = testsupport::ParseElement(c.first);
    EXPECT_EQ(c.second, CaptureFailure([&] { HelpTimes{WeakObjectSmartPointer<XmlElement>(element)}; }).Head());
    // A constructor that failed may leave attributes unread, so the whole element is marked as
    // visited.
    element->MarkAllVisited();
  }
  // The nested client gets a receiver name of its own, so that the two clients do not both
  // register as "helped".
  std::string inner = Client(HOVER);
  inner.replace(inner.find("helped"), 6, "inner");
  ObjectSmartPointer<ContextHelpServerControl> server = Server(Client(inner));
  // Both clients answer the same move, and the server accepts at most one template name per move.
  EXPECT_EQ("Assertion failed: _newTemplateName == \"\"", CaptureFailure([&] { Move(server, 10, 10); }).Head());
}

}  // namespace
