// ExpandingControl: showing and hiding with their times, the close and pause messages, and dragging by the mouse.
#include "controls/ExpandingControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TextureControlFixture.h"
#include "gui/MessageServer.h"
#include "support/FailureCapture.h"
#include "support/RecordingReceiver.h"

namespace {

using testsupport::RecordingReceiver;
using texturetest::Probe;
using texturetest::ProbeElement;

// A panel at (100, 100) of the opaque 64 x 64 "atlas" as cap and body, 200 high: it covers x 100..163
// and y 100..299. Its arrow points from (500, 400).
std::string PanelElement(const std::string& attributes, const std::string& extra = "", const std::string& children = "") {
  // The attributes go into the opening tag, extra elements stand between <resizeable> and
  // <directArrow>, and <children> is written only when there are some. Both curves run over the
  // progress 0 to 1 and pass their natural value of 1.0 halfway: alpha runs from 0.0 to 2.0 and
  // scale from 0.5 to 1.5. The tests refer to the names "panel" and "closer" given here, and two
  // of them edit this text in place, so its spelling matters to them.
  return "<ExpandingControl " + attributes + "><position x=\"100\" y=\"100\"/>" +
         (children.empty() ? "" : "<children>" + children + "</children>") +
         "<messageReceiver name=\"panel\"/>"
         "<PathMover><p x=\"0\" y=\"0\"/><p x=\"0\" y=\"-40\"/></PathMover>"
         "<AlphaChanger><k value=\"0.0\"/><k value=\"2.0\"/></AlphaChanger>"
         "<ScaleChanger><k value=\"0.5\"/><k value=\"1.5\"/></ScaleChanger>"
         "<resizeable textureTopId=\"atlas\" textureBottomId=\"atlas\" height=\"200\"/>" +
         extra + "<directArrow y=\"400\" x=\"500\" angle=\"90.0\"/><onClose receiver=\"closer\" message=\"closed\"/>" +
         "</ExpandingControl>";
}

// Loads one panel at a time onto the "floor" probe and drives it through the root and through
// messages to "panel". What the floor sees tells whether the panel let an event through; the two
// recording receivers tell what the panel sent.
class ExpandingControlTest : public texturetest::TextureControlTest {
 protected:
  void SetUp() override {
    TextureControlTest::SetUp();
    // Both arrow textures use the same picture file, as no test here compares the arrow's pixels.
    // They have to be loaded before a test builds a panel.
    _folder.Write("arrows.xml",
                  "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">"
                  "<texture id=\"direct_arrow\" path=\"textures\\test_picture.png\"/>"
                  "<texture id=\"direct_arrow_shadow\" path=\"textures\\test_picture.png\"/>"
                  "</Textures></Resources>");
    Core::resourceManager.LoadFromFile("arrows.xml");
    // The names must match the XML: "closer" is the onClose receiver in every PanelElement, "hint"
    // the name in the <pause> element of the one test that has it.
    _closer.reset(new RecordingReceiver("closer"));
    _hint.reset(new RecordingReceiver("hint"));
  }
  void TearDown() override {
    // The base tears down first, so the receivers still exist while it runs and are released after
    // it.
    TextureControlTest::TearDown();
    _closer.reset();
    _hint.reset();
  }

  // Looked up afresh on each call, so no test holds a reference to a panel from an earlier load.
  ExpandingControl& Panel() { return ChildOf<ExpandingControl>("floor"); }
  void Send(const std::string& message) { MessageServer::SendMessage("panel", message); }
  // Shows the panel and lets the showing run out.
  void ShowFully() {
    Send("show");
    // One step of exactly the show time ends the showing. It also uses up part of the wait time,
    // which runs from the show: with the defaults 1.333 - 0.5 leaves 0.833 s. The assertion ends
    // only this helper, so a test goes on after a failure here.
    Root().Update(Panel().GetShowTime());
    ASSERT_EQ(Panel().GetState(), ExpandingControl::VISIBLE_STATE);
  }

  std::unique_ptr<RecordingReceiver> _closer;  // "closer", told the close message
  std::unique_ptr<RecordingReceiver> _hint;    // "hint", the pause receiver
};

// Showing and hiding are flares, whose progress divides by their length; the other times are waits,
// the arrow's place a coordinate and the height a size.
TEST_F(ExpandingControlTest, TimesPlacesAndSizesOutsideTheirRulesAreRefused) {
  // Each row breaks one rule and keeps the other values valid, so the expected text can name a
  // single attribute. A show time of 0 is refused because its lower limit is 0.001, while a wait
  // may be 0 and fails only below that.
  const struct {
    std::string element;
    const char* failure;
  } rows[] = {
      {PanelElement("", "<actionsTime showTime=\"0.0\" hideTime=\"0.5\" waitTime=\"1.0\"/>"),
       "Error: The attribute \"showTime\" of <actionsTime> is \"0.0\": it must be between 0.001 and 86400"},
      {PanelElement("", "<actionsTime showTime=\"0.5\" hideTime=\"0.5\" waitTime=\"-1.0\"/>"),
       "Error: The attribute \"waitTime\" of <actionsTime> is \"-1.0\": it must be between 0 and 86400"},
      {PanelElement("visibleTime=\"3.402823e+038/0x7F7FFFFF\""),
       "Error: The attribute \"visibleTime\" of <ExpandingControl> is \"3.402823e+038/0x7F7FFFFF\": it must be "
       "between 0 and 86400"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(testsupport::CaptureFailure([&] { LoadOnFloor(row.element); }).Head(), row.failure) << row.element;
  }
  // Height and arrow are fixed in PanelElement, so these two cases patch the finished text. The
  // lengths 12 and 7 cover the whole attribute, quotes included. If PanelElement's values change,
  // find returns npos and replace throws std::out_of_range.
  std::string lowPanel = PanelElement("");
  lowPanel.replace(lowPanel.find("height=\"200\""), 12, "height=\"-1\"");
  EXPECT_EQ(testsupport::CaptureFailure([&] { LoadOnFloor(lowPanel); }).Head(),
            "Error: The attribute \"height\" of <resizeable> is \"-1\": it must be between 0 and 100000");
  std::string farArrow = PanelElement("");
  // One past the limit of 100000, where the coordinate, unlike the height, may also be negative.
  farArrow.replace(farArrow.find("x=\"500\""), 7, "x=\"100001\"");
  EXPECT_EQ(testsupport::CaptureFailure([&] { LoadOnFloor(farArrow); }).Head(),
            "Error: The attribute \"x\" of <directArrow> is \"100001\": it must be between -100000 and 100000");
}

TEST_F(ExpandingControlTest, WithoutActionTimesItShowsAndHidesInHalfASecondAndSendsTheCloseMessageAfterTheHide) {
  LoadOnFloor(PanelElement(""));
  EXPECT_FLOAT_EQ(Panel().GetShowTime(), 0.5f);
  EXPECT_FLOAT_EQ(Panel().GetHideTime(), 0.5f);
  EXPECT_FLOAT_EQ(Panel().GetWaitTime(), 1.333f);
  EXPECT_EQ(Panel().GetState(), ExpandingControl::INVISIBLE_STATE);
  Send("show");
  EXPECT_EQ(Panel().GetState(), ExpandingControl::SHOWING_STATE);
  EXPECT_FLOAT_EQ(Panel().GetProgress(), 0.0f);
  // 0.125 of 0.5 s gives a progress of 0.25; the next 0.375 s completes the half second exactly,
  // since these steps have exact binary values.
  Root().Update(0.125f);
  EXPECT_FLOAT_EQ(Panel().GetProgress(), 0.25f);
  // No pixels are compared here or in the hiding below: the draws only have to get through both
  // half-finished states.
  Root().Draw();
  Root().Update(0.375f);
  EXPECT_EQ(Panel().GetState(), ExpandingControl::VISIBLE_STATE);
  Send("hide");
  EXPECT_EQ(Panel().GetState(), ExpandingControl::HIDING_STATE);
  Root().Update(0.125f);
  // Hiding runs the progress backwards from 1: 1 - 0.125 / 0.5 = 0.75.
  EXPECT_FLOAT_EQ(Panel().GetProgress(), 0.75f);
  Root().Draw();
  // This brings the hiding to 0.375 s, still short of 0.5, so the close message must not have
  // arrived. The following step passes the half second and delivers it.
  Root().Update(0.25f);
  EXPECT_TRUE(_closer->messages.empty());
  Root().Update(0.25f);
  EXPECT_EQ(Panel().GetState(), ExpandingControl::INVISIBLE_STATE);
  EXPECT_EQ(_closer->messages, std::vector<std::string>{"closed"});
  Send("show");
  EXPECT_EQ(Panel().GetState(), ExpandingControl::SHOWING_STATE) << "shown again once invisible";
}

// Three quarters into the showing the scale curve gives 1.25: about the cap's centre (132, 132) the
// panel reaches from x 92 to 172, past its own right edge at 164.
TEST_F(ExpandingControlTest, WhileShowingTheScaleCurveMayEnlargeThePanelBeyondItsSize) {
  LoadOnFloor(PanelElement(""));
  Send("show");
  Root().Update(0.375f);
  Root().Draw();
  ReadBack();
  // Column 168 lies between the unscaled edge at 164 and the enlarged one at 172, so it is covered
  // only if the scale is applied; 176 lies beyond both. Row 200 is far from the panel's top and
  // bottom.
  EXPECT_NE(At(168, 200), GREY);
  EXPECT_EQ(At(176, 200), GREY);
}

TEST_F(ExpandingControlTest, EveryHideQueuesTheCloseMessageButOnlyOneFromTheVisibleStateHides) {
  // Hiding takes 0.25 s and showing 1.0 s, so a message queued by a hide can fall due while the
  // showing is still running.
  LoadOnFloor(PanelElement("", "<actionsTime showTime=\"1.0\" hideTime=\"0.25\" waitTime=\"0.0\"/>"));
  Send("hide");
  EXPECT_EQ(Panel().GetState(), ExpandingControl::INVISIBLE_STATE);
  Send("show");
  Root().Update(0.5f);
  EXPECT_EQ(_closer->messages.size(), 1u) << "the hide while invisible";
  // Sent 0.5 s into the showing, this hide leaves the state alone but queues a second message.
  // After 0.2 s it is still waiting; after 0.3 s, past the 0.25 s hide time, it has arrived.
  Send("hide");
  EXPECT_EQ(Panel().GetState(), ExpandingControl::SHOWING_STATE);
  Root().Update(0.2f);
  EXPECT_EQ(_closer->messages.size(), 1u);
  Root().Update(0.1f);
  EXPECT_EQ(_closer->messages.size(), 2u) << "the hide while showing";
  // The showing has now run 0.5 + 0.2 + 0.1 + 0.25 = 1.05 s, so it reached its end undisturbed by
  // the hide in the middle.
  Root().Update(0.25f);
  EXPECT_EQ(Panel().GetState(), ExpandingControl::VISIBLE_STATE);
  // A show is accepted only in the invisible state; from the visible one it fails the control's
  // assertion instead of being ignored.
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Send("show"); });
  EXPECT_NE(failure.message.find("_state == INVISIBLE_STATE"), std::string::npos) << failure.message;
}

TEST_F(ExpandingControlTest, TheVisibleTimeCountsFromConstructionEvenForAPanelNeverShown) {
  LoadOnFloor(PanelElement("visibleTime=\"3.0\""));
  // The steps add up to 2.9 s, just under the visible time of 3.0 s, with no show sent. The 0.2 s
  // after them crosses it and queues the close message.
  Root().Update(1.0f);
  Root().Update(1.0f);
  Root().Update(0.9f);
  EXPECT_TRUE(_closer->messages.empty());
  Root().Update(0.2f);
  EXPECT_TRUE(_closer->messages.empty()) << "queued after the hide time";
  // The default hide time of 0.5 s counts from the step that crossed the visible time: 0.25 s is
  // too early, 0.55 s is enough.
  Root().Update(0.25f);
  EXPECT_TRUE(_closer->messages.empty());
  Root().Update(0.3f);
  EXPECT_EQ(_closer->messages, std::vector<std::string>{"closed"});
  EXPECT_EQ(Panel().GetState(), ExpandingControl::INVISIBLE_STATE);
  Root().Update(5.0f);
  EXPECT_EQ(_closer->messages.size(), 1u) << "only once";
}

TEST_F(ExpandingControlTest, APauseReceiverIsToldWhenThePanelShowsAndWhenItLeavesTheVisibleState) {
  LoadOnFloor(PanelElement("", "<pause name=\"hint\"/>"));
  Send("show");
  // The pause message is there without an update in between, while the close message has to wait
  // for the hide time.
  EXPECT_EQ(_hint->messages, std::vector<std::string>{"Pause hint"});
  Send("hide");
  EXPECT_EQ(_hint->messages.size(), 1u) << "a hide while showing changes nothing";
  // Completes the showing, because "Continue hint" is sent only by a hide that leaves the visible
  // state.
  Root().Update(0.5f);
  Send("hide");
  EXPECT_EQ(_hint->messages, (std::vector<std::string>{"Pause hint", "Continue hint"}));
}

TEST_F(ExpandingControlTest, OutsideClicksHideThePanelOnlyAfterTheWaitTime) {
  LoadOnFloor(PanelElement(""));
  ShowFully();
  // The point is outside the panel's x 100..163 and y 100..299. During the wait the press does not
  // hide the panel and goes on to the floor.
  Click(400, 500);
  EXPECT_EQ(Panel().GetState(), ExpandingControl::VISIBLE_STATE) << "0.833 s of waiting left";
  EXPECT_EQ(Probe("floor")._presses, 1);
  // 0.9 s is more than the 0.833 s left, so the same click now hides.
  Root().Update(0.9f);
  Click(400, 500);
  EXPECT_EQ(Panel().GetState(), ExpandingControl::HIDING_STATE);
}

TEST_F(ExpandingControlTest, AClickPicksThePanelUpAndAReleaseAfterAMoveDropsItWhileTheArrowStaysPut) {
  LoadOnFloor(PanelElement(""));
  Root().MouseMove(110, 110);
  Click(110, 110);
  EXPECT_EQ(Probe("floor")._presses, 1) << "the hidden panel takes no press";
  ShowFully();
  // The press grabs the panel 10 pixels right of and below its corner. The release of this click
  // comes without a move and so does not drop it: the panel stays on the mouse after the button is
  // up.
  Click(110, 110);
  EXPECT_TRUE(Panel().IsInDragging());
  EXPECT_TRUE(Root().IsMouseCaptured());
  Root().MouseMove(150, 160);
  // The mouse went from (110, 110) to (150, 160), so the panel moves by (40, 50) from (100, 100).
  // The arrow keeps its absolute place.
  EXPECT_EQ(Panel().GetInParentPos(), Point(140, 150));
  EXPECT_EQ(Point(Panel().GetArrow().x, Panel().GetArrow().y), Point(500, 400));
  Root().Draw();
  // The next click's press finds the mouse captured; its release drops the panel.
  Click(150, 160);
  EXPECT_FALSE(Panel().IsInDragging());
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(Panel().GetInParentPos(), Point(140, 150));
  // A press, a move and a release drag it in one go.
  Root().MouseDown(150, 160);
  // A further (10, 10) takes the panel from (140, 150) to (150, 160). As a move lies between press
  // and release, this release drops it at once.
  Root().MouseMove(160, 170);
  Root().MouseUp(160, 170);
  EXPECT_EQ(Panel().GetInParentPos(), Point(150, 160));
  EXPECT_FALSE(Root().IsMouseCaptured());
  // The count still stems from the click on the hidden panel; the presses on the shown one did not
  // reach the floor.
  EXPECT_EQ(Probe("floor")._presses, 1);
}

TEST_F(ExpandingControlTest, AHideDuringADragEndsTheDragSoThePanelCanBeShownAndPickedUpAgain) {
  LoadOnFloor(PanelElement(""));
  ShowFully();
  Click(110, 110);
  ASSERT_TRUE(Panel().IsInDragging());
  // The panel is visible, so this hide really starts the hiding, and it ends the drag immediately,
  // without waiting for the hide time.
  Send("hide");
  EXPECT_FALSE(Panel().IsInDragging());
  // The hiding must run out before ShowFully below, since a show is accepted only in the invisible
  // state.
  Root().Update(0.5f);
  // A capture lasts only while a control confirms it on moves. This move finds no one dragging, so
  // the root lets the mouse go.
  Root().MouseMove(120, 120);
  EXPECT_FALSE(Root().IsMouseCaptured()) << "nobody confirms the capture any more";
  ShowFully();
  Click(120, 120);
  EXPECT_TRUE(Panel().IsInDragging());
}

TEST_F(ExpandingControlTest, AnImmovablePanelIgnoresTheMouseButItsChildrenDoNotWhileItIsVisible) {
  // With a wait time of 0 an outside click would hide a movable panel at once, so the panel
  // staying visible below is due to movable="false". The child's place is relative to the panel:
  // it covers x 110..129 and y 250..269.
  LoadOnFloor(PanelElement("movable=\"false\"", "<actionsTime showTime=\"0.5\" hideTime=\"0.5\" waitTime=\"0.0\"/>",
                    ProbeElement("inside", 10, 150, 20, 20)));
  Click(120, 260);
  EXPECT_EQ(Probe("inside")._presses, 0);
  ShowFully();
  Root().MouseMove(110, 110);
  EXPECT_FALSE(Probe("floor")._sawHandled);
  Click(110, 110);
  EXPECT_FALSE(Panel().IsInDragging());
  EXPECT_EQ(Probe("floor")._presses, 2) << "the press before the showing and this one";
  // The click falls outside the panel, and an immovable one does not react to that either.
  Click(400, 500);
  EXPECT_EQ(Panel().GetState(), ExpandingControl::VISIBLE_STATE) << "no outside click";
  // The same point as in the first click, which the child missed while the panel was hidden.
  Click(120, 260);
  EXPECT_EQ(Probe("inside")._presses, 1);
}

TEST_F(ExpandingControlTest, AMovablePanelClaimsTheMovesOverItAndTheRestPassThrough) {
  LoadOnFloor(PanelElement(""));
  ShowFully();
  struct Row {
    int x, y;
    bool claimed;
  };
  // The corners (100, 100) and (163, 299) belong to the panel; x 164, y 300 and x 99 are the first
  // pixels outside. No button is pressed, so the panel stays in place from row to row.
  const Row rows[] = {{100, 100, true}, {163, 299, true}, {164, 200, false}, {130, 300, false}, {99, 150, false}};
  for (const Row& row : rows) {
    Root().MouseMove(row.x, row.y);
    EXPECT_EQ(Probe("floor")._sawHandled, row.claimed) << row.x << "," << row.y;
  }
}

}  // namespace
