// The pop-up picture's phases and early dismissal, and the show/hide picture that sends on a press.
#include <gtest/gtest.h>

#include <vector>

#include "ProgressBarFixture.h"
#include "controls/ExpandingTextureControl.h"
#include "controls/McStaticTextureControl.h"
#include "support/FailureCapture.h"

namespace {

using settingtest::JournalElement;
using settingtest::JournalReceiverControl;
using texturetest::Probe;

const int POPUP_X = 300;
const int POPUP_Y = 200;
const int CENTRE_X = POPUP_X + samples::POPUP_SIZE / 2;
const int CENTRE_Y = POPUP_Y + samples::POPUP_SIZE / 2;
// The show/hide picture's centre, in its opaque diamond.
const int MIDDLE_X = POPUP_X + samples::SHOW_HIDE_SIZE / 2;
const int MIDDLE_Y = POPUP_Y + samples::SHOW_HIDE_SIZE / 2;

std::string PopupElement() {
  return "<ExpandingTextureControl><position x=\"" + std::to_string(POPUP_X) + "\" y=\"" + std::to_string(POPUP_Y) +
         "\"/><texture textureId=\"popup\"/><messageReceiver name=\"popup\"/></ExpandingTextureControl>";
}

std::string ShowHideElement(const std::string& extra = "", const std::string& message =
                                                                  "<message value=\"taken\" receiver=\"journal\"/>") {
  return "<McStaticTextureControl><position x=\"" + std::to_string(POPUP_X) + "\" y=\"" + std::to_string(POPUP_Y) +
         "\"/>" + extra + "<texture textureId=\"show_hide\"/><messageReceiver name=\"picture\"/>" + message +
         "</McStaticTextureControl>";
}

class ExpandingTextureControlTest : public progresstest::ProgressFixture {
 protected:
  ExpandingTextureControl& Popup() { return ChildOf<ExpandingTextureControl>("floor"); }
  // The show/hide picture comes before the journal in the element, so it is the second of the list.
  McStaticTextureControl& Picture() { return ChildOf<McStaticTextureControl>("floor", 1); }
  // A new tree each time; the old one goes first, so that the new one can take the receiver names.
  void LoadPopup() {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    LoadOnFloor(PopupElement());
  }
  void LoadPicture() {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    LoadOnFloor(ShowHideElement() + JournalElement("journal"));
  }
  // Frames of a quarter second (the root takes at most one second per step).
  static void Run(float seconds) {
    for (; seconds > 0.0f; seconds -= 0.25f) {
      Root().Update(0.25f);
    }
  }
  void DrawAndRead() {
    Root().Draw();
    ReadBack();
  }
};

TEST_F(ExpandingTextureControlTest, APopupNeverShownDrawsNothingAndIgnoresPresses) {
  LoadPopup();
  Run(2.0f);
  Click(CENTRE_X, CENTRE_Y);
  EXPECT_FLOAT_EQ(Popup().GetTime(), 7.0f);
  EXPECT_EQ(Probe("floor")._presses, 1);
  DrawAndRead();
  EXPECT_EQ(At(CENTRE_X, CENTRE_Y), GREY);
}

TEST_F(ExpandingTextureControlTest, ShowStartsRestartsOrReversesByPhase) {
  struct Row {
    float before;  // seconds since the first "show"
    float after;   // the clock after the second "show"
  };
  for (const Row& row : {Row{0.5f, 0.5f}, Row{1.0f, 1.0f}, Row{2.5f, 1.0f}, Row{4.0f, 1.0f}, Row{4.25f, 0.75f},
                         Row{5.0f, 0.0f}, Row{9.0f, 0.0f}}) {
    LoadPopup();
    Send("popup", "show");
    EXPECT_FLOAT_EQ(Popup().GetTime(), 0.0f);
    Run(row.before);
    Send("popup", "show");
    EXPECT_FLOAT_EQ(Popup().GetTime(), row.after) << row.before;
  }
}

TEST_F(ExpandingTextureControlTest, ASecondShowKeepsThePopupFullyShownForThreeSecondsMore) {
  LoadPopup();
  Send("popup", "show");
  Run(2.5f);
  Send("popup", "show");
  Run(2.75f);
  DrawAndRead();
  EXPECT_EQ(At(POPUP_X, POPUP_Y), samples::POPUP_RIM_COLOR);
  EXPECT_EQ(At(CENTRE_X, CENTRE_Y), samples::POPUP_COLOR);
  Run(0.5f);
  EXPECT_GT(Popup().GetTime(), 4.0f);
}

TEST_F(ExpandingTextureControlTest, TheGrowingPopupFadesInFromItsCentre) {
  LoadPopup();
  Send("popup", "show");
  Root().Update(0.25f);
  DrawAndRead();
  // A quarter of the way: smaller than the picture, so its corner stays empty, and faded.
  EXPECT_EQ(At(POPUP_X, POPUP_Y), GREY);
  EXPECT_NE(At(CENTRE_X, CENTRE_Y), GREY);
  EXPECT_NE(At(CENTRE_X, CENTRE_Y), samples::POPUP_COLOR);
}

TEST_F(ExpandingTextureControlTest, APressWhileFullyShownStartsTheShrinkingAndStillReachesLaterControls) {
  struct Row {
    float shownFor;
    float after;
  };
  for (const Row& row : {Row{0.5f, 0.5f}, Row{1.0f, 1.0f}, Row{2.0f, 4.0f}, Row{4.5f, 4.5f}}) {
    LoadPopup();
    Send("popup", "show");
    Run(row.shownFor);
    // Far from the picture: the place does not matter.
    Click(20, 20);
    EXPECT_FLOAT_EQ(Popup().GetTime(), row.after) << row.shownFor;
    EXPECT_EQ(Probe("floor")._presses, 1) << row.shownFor;
  }
}

TEST_F(ExpandingTextureControlTest, APressOnTheShownPictureSendsTakesThatPressAloneAndPlaysTheSound) {
  LoadPicture();
  DrawAndRead();
  EXPECT_EQ(At(MIDDLE_X, MIDDLE_Y), samples::SHOW_HIDE_COLOR);
  Root().MouseMove(MIDDLE_X, MIDDLE_Y);
  EXPECT_TRUE(Probe("floor")._sawHandled);
  Root().MouseDown(MIDDLE_X, MIDDLE_Y);
  EXPECT_EQ(JournalReceiverControl::Journal(), std::vector<std::string>{"taken"});
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(Probe("floor")._presses, 0);
  // The capture is never confirmed: the move after the press already finds the mouse free.
  Root().MouseMove(MIDDLE_X + 1, MIDDLE_Y);
  EXPECT_FALSE(Probe("floor")._sawCaptured);
  Root().MouseUp(MIDDLE_X + 1, MIDDLE_Y);
  // A press on a transparent corner passes on.
  Click(POPUP_X + 1, POPUP_Y + 1);
  EXPECT_EQ(JournalReceiverControl::Journal().size(), 1u);
  EXPECT_EQ(Probe("floor")._presses, 1);
}

TEST_F(ExpandingTextureControlTest, AHiddenPictureNeitherDrawsNorReactsUntilShownAgain) {
  LoadPicture();
  Send("picture", "hide");
  EXPECT_FALSE(Picture().IsShown());
  DrawAndRead();
  EXPECT_EQ(At(MIDDLE_X, MIDDLE_Y), GREY);
  Root().MouseMove(MIDDLE_X, MIDDLE_Y);
  EXPECT_FALSE(Probe("floor")._sawHandled);
  Click(MIDDLE_X, MIDDLE_Y);
  EXPECT_TRUE(JournalReceiverControl::Journal().empty());
  EXPECT_EQ(Probe("floor")._presses, 1);
  Send("picture", "show");
  Click(MIDDLE_X, MIDDLE_Y);
  EXPECT_EQ(JournalReceiverControl::Journal().size(), 1u);
  EXPECT_EQ(Probe("floor")._presses, 1);

  struct Row {
    std::vector<const char*> messages;
    const char* failure;
  };
  for (const Row& row : {Row{{"show"}, "Assertion failed: !_doShow"}, Row{{"hide", "hide"}, "Assertion failed: _doShow"}}) {
    LoadPicture();
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&row] {
      for (const char* message : row.messages) {
        Send("picture", message);
      }
    });
    EXPECT_EQ(failure.Head(), row.failure);
  }
}

TEST_F(ExpandingTextureControlTest, AShowHidePictureWithChildrenOrWithoutItsMessageDies) {
  EXPECT_EXIT(LoadOnFloor(ShowHideElement("<children/>")), ::testing::ExitedWithCode(1),
              "Error: <children> may not stand in <McStaticTextureControl>, which holds no children");
  EXPECT_EXIT(LoadOnFloor(ShowHideElement("", "")), ::testing::ExitedWithCode(1),
              "Error: <McStaticTextureControl> holds no <message>");
  // A missing attribute is the getter's data error.
  EXPECT_EXIT(LoadOnFloor(ShowHideElement("", "<message value=\"taken\"/>")), ::testing::ExitedWithCode(1),
              "Error: Required attribute \"receiver\" of <message> not found");
}

}  // namespace
