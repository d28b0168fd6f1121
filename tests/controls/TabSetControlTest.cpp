// Tab sets: which page is in front, how a press on a page behind brings it forward, the stored order and the change report.
#include <gtest/gtest.h>

#include "SettingControlFixture.h"
#include "controls/TabSetControl.h"
#include "gui/MessageServer.h"
#include "support/FailureCapture.h"

namespace {

using settingtest::JournalElement;
using settingtest::JournalReceiverControl;
using texturetest::Probe;
using texturetest::ProbeElement;
using Order = std::vector<int>;

const char* const ORDER_VARIABLE = "Options tabs tab order";
const int SET_X = 100;
const int SET_Y = 100;
const int HEADER_Y = SET_Y + samples::TAB_BODY_HEIGHT + 20;

// The middle of page i's header on the screen.
int HeaderX(int i) { return SET_X + samples::TabHeaderX(i) + samples::TAB_HEADER_WIDTH / 2; }

// Page i with the picture looks of number i + 1 and a probe "page<i>" on its body.
std::string PageElement(int i) {
  std::string n = std::to_string(i + 1);
  return "<OneTabControl><position x=\"0\" y=\"0\"/><children>" +
         ProbeElement("page" + std::to_string(i), 20 + 40 * i, 20, 30, 30) + "</children><textures frontId=\"tab" + n +
         "_front\" rearId=\"tab" + n + "_rear\" activeId=\"tab" + n + "_active\"/></OneTabControl>";
}

std::string TabSetElement(int pages = samples::TAB_PAGES) {
  std::string tabs;
  for (int i = 0; i < pages; ++i) {
    tabs += PageElement(i);
  }
  return "<TabSetControl><position x=\"" + std::to_string(SET_X) + "\" y=\"" + std::to_string(SET_Y) +
         "\"/><messageReceiver name=\"Options tabs\"/><tabs>" + tabs + "</tabs></TabSetControl>";
}

class TabSetControlTest : public settingtest::SettingControlTest {
 protected:
  // The tab set on the floor, with a journal receiver above it.
  void LoadTabs() { LoadOnFloor(TabSetElement() + JournalElement("journal")); }
  TabSetControl& Tabs() { return ChildOf<TabSetControl>("floor", 1); }
  // The player change that stores the order and reads it back.
  static void ChangePlayerAndBack() {
    PermanentStorage::SetActivePlayer("Other");
    PermanentStorage::SetActivePlayer("Tester");
  }
  // Each header's colour on the screen after a frame.
  std::vector<D3DCOLOR> HeaderColors() {
    Root().Draw();
    ReadBack();
    std::vector<D3DCOLOR> colors;
    for (int i = 0; i < samples::TAB_PAGES; ++i) {
      colors.push_back(At(HeaderX(i), HEADER_Y));
    }
    return colors;
  }
};

TEST_F(TabSetControlTest, AFirstUseShowsTheXmlOrderAndStoresNothing) {
  LoadTabs();
  EXPECT_EQ(Tabs().GetOrder(), (Order{0, 1, 2}));
  EXPECT_EQ(HeaderColors(), (std::vector<D3DCOLOR>{samples::TAB_FRONT_COLOR, samples::TAB_REAR_COLOR,
                                                   samples::TAB_REAR_COLOR}));
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined(ORDER_VARIABLE));
  // The front page is in its front state only while the set is at work.
  for (int i = 0; i < samples::TAB_PAGES; ++i) {
    EXPECT_EQ(Tabs().GetTab(i)->_state, OneTabControl::REAR_STATE) << i;
  }
  Core::rootContainer = ObjectSmartPointer<ControlContainer>();
  EXPECT_EQ(PermanentStorage::GetLocalString(ORDER_VARIABLE), "0 1 2") << "stored as the set goes";
}

TEST_F(TabSetControlTest, APressOnTheUncoveredRearOfTheSecondPageBringsItForwardAndTheOrderIsStoredAtAPlayerChange) {
  LoadTabs();
  Root().MouseMove(HeaderX(1), HEADER_Y);
  EXPECT_EQ(Tabs().GetTab(1)->_state, OneTabControl::ACTIVE_STATE);
  EXPECT_EQ(HeaderColors()[1], samples::TAB_ACTIVE_COLOR);
  Root().MouseDown(HeaderX(1), HEADER_Y);
  // The change happens on the press; the new front page holds the press until the release.
  EXPECT_EQ(Tabs().GetOrder(), (Order{1, 0, 2}));
  EXPECT_TRUE(Tabs().GetTab(1)->IsMouseCapturedByThis());
  EXPECT_EQ(Plays(), 1);
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined(ORDER_VARIABLE)) << "not stored at a change";
  Root().MouseUp(HeaderX(1), HEADER_Y);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(HeaderColors(), (std::vector<D3DCOLOR>{samples::TAB_REAR_COLOR, samples::TAB_FRONT_COLOR,
                                                   samples::TAB_REAR_COLOR}));
  // The second page's body lies on top now: its probe takes the clicks, the first page's does not.
  Click(SET_X + 20 + 40 + 5, SET_Y + 25);
  EXPECT_EQ(Probe("page1")._presses, 1);
  Click(SET_X + 20 + 5, SET_Y + 25);
  EXPECT_EQ(Probe("page0")._presses, 0);

  ChangePlayerAndBack();
  EXPECT_EQ(PermanentStorage::GetLocalString(ORDER_VARIABLE), "1 0 2");
  EXPECT_EQ(Tabs().GetOrder(), (Order{1, 0, 2}));
}

TEST_F(TabSetControlTest, EachPlayerHasAnOrderOfHisOwn) {
  PermanentStorage::SetLocalString(ORDER_VARIABLE, "2 0 1");
  LoadTabs();
  EXPECT_EQ(Tabs().GetOrder(), (Order{2, 0, 1}));
  PermanentStorage::SetActivePlayer("Other");
  EXPECT_EQ(Tabs().GetOrder(), (Order{0, 1, 2}));
  PermanentStorage::SetActivePlayer("Tester");
  EXPECT_EQ(Tabs().GetOrder(), (Order{2, 0, 1}));
}

TEST_F(TabSetControlTest, AStoredOrderThatDoesNotFitThePagesGivesTheXmlOrder) {
  // Too short, a number twice, a number past the pages, an empty piece, no number, nothing.
  for (const char* stored : {"0 1", "0 0 1", "0 1 3", "0  1", "x", "1 0 2 ", "01 0 2", ""}) {
    PermanentStorage::SetLocalString(ORDER_VARIABLE, stored);
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { LoadTabs(); });
    EXPECT_FALSE(failure.failed) << '"' << stored << "\": " << failure.Head();
    EXPECT_EQ(Tabs().GetOrder(), (Order{0, 1, 2})) << '"' << stored << '"';
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    EXPECT_EQ(PermanentStorage::GetLocalString(ORDER_VARIABLE), "0 1 2") << '"' << stored << '"';
  }
}

TEST_F(TabSetControlTest, TheReportIsArmedByTwoMessagesAndSentOnceAtTheNextChange) {
  LoadTabs();
  MessageServer::SendMessage("Options tabs", "report tab change to journal");
  MessageServer::SendMessage("Options tabs", "set change message tabs changed");
  Click(HeaderX(1), HEADER_Y);
  Click(HeaderX(2), HEADER_Y);
  EXPECT_EQ(Tabs().GetOrder(), (Order{2, 1, 0}));
  EXPECT_EQ(JournalReceiverControl::Journal(), (std::vector<std::string>{"tabs changed"}));
  EXPECT_EQ(Plays(), 2);
  // Armed again, it reports the next change.
  MessageServer::SendMessage("Options tabs", "report tab change to journal");
  MessageServer::SendMessage("Options tabs", "set change message again");
  Click(HeaderX(0), HEADER_Y);
  EXPECT_EQ(JournalReceiverControl::Journal(), (std::vector<std::string>{"tabs changed", "again"}));
}

TEST_F(TabSetControlTest, AClickOnTheFrontPageChangesNothing) {
  LoadTabs();
  MessageServer::SendMessage("Options tabs", "report tab change to journal");
  MessageServer::SendMessage("Options tabs", "set change message tabs changed");
  for (Point at : {Point(HeaderX(0), HEADER_Y), Point(SET_X + 300, SET_Y + 100)}) {
    Root().MouseDown(at.x, at.y);
    EXPECT_TRUE(Tabs().GetTab(0)->IsMouseCapturedByThis()) << "the front page swallows the press";
    Root().MouseUp(at.x, at.y);
  }
  EXPECT_EQ(Tabs().GetOrder(), (Order{0, 1, 2}));
  EXPECT_EQ(Plays(), 0);
  EXPECT_TRUE(JournalReceiverControl::Journal().empty());
  EXPECT_EQ(Probe("floor")._presses, 0);
}

TEST_F(TabSetControlTest, ABarePageHoversAndSwallowsPressesOnItsActiveLookButNeverComesToTheFront) {
  LoadOnFloor(PageElement(1));
  auto& page = ChildOf<OneTabControl>("floor");
  const Point header(samples::TabHeaderX(1) + 10, samples::TAB_BODY_HEIGHT + 20);
  Root().MouseMove(header.x, header.y);
  EXPECT_EQ(page._state, OneTabControl::ACTIVE_STATE);
  Root().MouseDown(header.x, header.y);
  EXPECT_TRUE(page.IsMouseCapturedByThis());
  Root().MouseUp(header.x, header.y);
  EXPECT_EQ(page._state, OneTabControl::ACTIVE_STATE);
  EXPECT_EQ(Probe("floor")._presses, 0);
  // Off the header (the rear look is transparent there) the page is behind again and lets presses through.
  Click(samples::TabHeaderX(0) + 10, header.y);
  EXPECT_EQ(page._state, OneTabControl::REAR_STATE);
  EXPECT_EQ(Probe("floor")._presses, 1);
}

TEST_F(TabSetControlTest, ArmingTheReportOutOfOrderFails) {
  struct Row {
    std::vector<std::string> messages;
    const char* failure;
  };
  const Row rows[] = {
      {{"set change message x"}, "!_reportTo.empty()"},
      {{"report tab change to journal", "report tab change to journal"}, "_reportTo.empty()"},
      {{"report tab change to journal", "set change message x", "set change message y"}, "_changeMessage.empty()"},
      {{"report tab change to "}, "!_reportTo.empty()"},
      {{"unknown"}, "unknown"},
  };
  for (const Row& row : rows) {
    LoadTabs();
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
      for (const std::string& message : row.messages) {
        MessageServer::SendMessage("Options tabs", message);
      }
    });
    EXPECT_TRUE(failure.failed) << row.failure;
    EXPECT_NE(failure.message.find(row.failure), std::string::npos) << failure.message;
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
  }
}

TEST_F(TabSetControlTest, ATabSetWithoutPagesOrWithAnotherControlAmongThemDies) {
  const std::pair<std::string, const char*> rows[] = {
      {TabSetElement(0), "Error: <tabs> holds no element"},
      {"<TabSetControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"t\"/><tabs>" + ProbeElement("p", 0, 0, 1, 1) +
           "</tabs></TabSetControl>",
       "Error: <ProbeControl> may not stand in <tabs>, which holds <OneTabControl>"},
  };
  for (const auto& row : rows) {
    EXPECT_EXIT(LoadOnFloor(row.first), ::testing::ExitedWithCode(1), row.second);
  }
}

}  // namespace
