// Scroll buttons and their dispatcher: press reports, blocking at the ends, a panel driven to its end, template switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "ScrollPanelFixture.h"
#include "controls/ScrollButtonControl.h"
#include "controls/ScrollDispatcherControl.h"
#include "support/FailureCapture.h"
#include "support/RecordingReceiver.h"

namespace {

using buttontest::ButtonElement;
using Lines = std::vector<std::string>;
using Played = std::vector<std::string>;

// The min button's plate at (200, 200), the max button's at (400, 200): a pixel of each, and a place
// off both.
constexpr int MIN_X = 220, MIN_Y = 210;
constexpr int MAX_X = 420, MAX_Y = 210;
constexpr int AWAY_X = 600, AWAY_Y = 500;

// At 1000 units a second a frame of 1/60 s covers 16 or 17 units, so a few frames are enough to
// cross checkpoints that lie 100 apart. The "object" mode keeps the position out of the player's
// stored values, so a panel starts where its element puts it.
const char* const PANEL_ATTRIBUTES = "speed=\"1000\" storageMode=\"object\"";

std::string Named(const std::string& name) { return "<messageReceiver name=\"" + name + "\"/>"; }
// Another class name, such as "ForcedMinButton", gives a derived button the same plate and
// receiver. The part of the name before " min button" is taken as the name of the panel the button
// reports to.
std::string MinButton(const std::string& name = "P min button", const std::string& className = "MinScrollButtonControl") {
  return ButtonElement(className, 200, 200, Named(name));
}
std::string MaxButton(const std::string& name = "P max button") {
  return ButtonElement("MaxScrollButtonControl", 400, 200, Named(name));
}
// Both template names are registered in SetUp. "buttons" is shown while the panel has somewhere to
// go, "nothing" when it stands at both ends at once.
std::string Dispatcher(const std::string& name = "P button dispatcher") {
  return "<ScrollDispatcherControl><position x=\"0\" y=\"0\"/>" + Named(name) +
         "<templates normal=\"buttons\" hidden=\"nothing\"/></ScrollDispatcherControl>";
}

// A probe that counts how often it was built.
class CountedProbe : public texturetest::ProbeControl {
 public:
  CountedProbe(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : ProbeControl(parent, xe) {
    ++Builds();
  }
  // The function-local static outlives a single test, so SetUp writes 0 through the returned
  // reference; otherwise the counts would depend on which tests ran before in the same process.
  static int& Builds() {
    static int builds = 0;
    return builds;
  }
};

// A min button that the test can disable without blocking it.
class ForcedMinButton : public MinScrollButtonControl {
 public:
  ForcedMinButton(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : MinScrollButtonControl(parent, xe) {}
  // Writes the state and the texture directly instead of going through an end message, so
  // IsBlocked stays false. An end message that blocks changes the flag and the state together and
  // could not set up this case.
  void Disable() {
    _state = DISABLED_STATE;
    _textureChanger->ChangeTexture(_disabledTexture.GetPointer());
  }
};

class ScrollButtonTest : public buttontest::ButtonTest {
 protected:
  ~ScrollButtonTest() noexcept override {}
  void SetUp() override {
    buttontest::ButtonTest::SetUp();
    // These classes are registered after the base SetUp and removed before the base TearDown, so
    // elements that name them can be built during the whole test body.
    ControlFactory::RegisterControl("CountedProbe", &ControlFactory::Construct<CountedProbe>);
    ControlFactory::RegisterControl("ForcedMinButton", &ControlFactory::Construct<ForcedMinButton>);
    // The probe is the root of the template, so one build of the template adds exactly one to the
    // count, however many buttons stand inside.
    TemplateLib::AddTemplate("buttons",
                             testsupport::ParseElement("<CountedProbe id=\"buttons\" width=\"1\" height=\"1\">"
                                                       "<position x=\"0\" y=\"0\"/><children>" +
                                                       MinButton() + MaxButton() + "</children></CountedProbe>"));
    TemplateLib::AddTemplate("nothing", testsupport::ParseElement(texturetest::ProbeElement("nothing", 0, 0, 1, 1)));
    CountedProbe::Builds() = 0;
  }
  void TearDown() override {
    // The control tree is released first, while the templates and classes it was built from are
    // still registered. The base class goes last because its SetUp ran first.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    TemplateLib::RemoveTemplate("buttons");
    TemplateLib::RemoveTemplate("nothing");
    ControlFactory::UnregisterControl("CountedProbe");
    ControlFactory::UnregisterControl("ForcedMinButton");
    buttontest::ButtonTest::TearDown();
  }

  // The name must belong to a living receiver of type T, since the cast is dereferenced unchecked.
  // Tests in which the buttons may be gone ask MessageServer::IsReceiver instead. The reference
  // must not be used after the control is replaced, for example by a template switch.
  template <class T>
  static T& Receiver(const std::string& name) {
    return *MessageServer::GetReceiver(name).DynamicCast<T>().operator->();
  }
  static ScrollButtonControl& Button(const std::string& name) { return Receiver<ScrollButtonControl>(name); }
  static CommonScrollPanelControl& Panel() { return Receiver<CommonScrollPanelControl>("P"); }
  static ScrollDispatcherControl& TheDispatcher() { return Receiver<ScrollDispatcherControl>("P button dispatcher"); }
  static void Send(const std::string& receiver, const std::string& message) {
    MessageServer::SendMessage(receiver, message);
  }
  // One frame of the game: the update, then the drawing with its mouse move.
  static void Frame() {
    Root().Update(1.0f / 60);
    Root().Draw();
  }
};

// The buttons alone, their panel "P" a recording receiver.
class LoneScrollButtonTest : public ScrollButtonTest {
 protected:
  ~LoneScrollButtonTest() noexcept override {}
  // Swapping with an empty list also empties the record, so each expectation sees just the
  // messages sent since the call before it.
  Lines Reports() {
    Lines taken;
    taken.swap(_panel.messages);
    return taken;
  }
  // As a member of the fixture the receiver exists before SetUp and is destroyed after TearDown,
  // so buttons can reach "P" for as long as they live.
  testsupport::RecordingReceiver _panel{"P"};
};

TEST_F(LoneScrollButtonTest, EachButtonReportsItsPressAndReleaseOnlyWhenTheyChange) {
  struct Row {
    std::string element;
    int x, y;
    std::string word;
  };
  for (const Row& row : {Row{MinButton(), MIN_X, MIN_Y, "min"}, Row{MaxButton(), MAX_X, MAX_Y, "max"}}) {
    LoadOnFloor(row.element);
    // There is no earlier report to compare with yet, so this move sends one although nothing was
    // pressed. Taking it here keeps it out of the next expectation.
    Root().MouseMove(AWAY_X, AWAY_Y);
    EXPECT_EQ(Reports(), Lines{row.word + " not pressed"}) << "the first move always reports";
    Root().MouseMove(row.x, row.y);
    Root().Draw();
    EXPECT_EQ(Reports(), Lines{}) << "hovering is not a press";
    Root().MouseDown(row.x, row.y);
    Root().Draw();
    EXPECT_EQ(Reports(), Lines{row.word + " pressed"});
    Root().MouseMove(row.x + 1, row.y);
    EXPECT_EQ(Reports(), Lines{});
    // The mouse button is still down here. Leaving the plate ends the press for the panel, and
    // coming back restores it without a second MouseDown.
    Root().MouseMove(AWAY_X, AWAY_Y);
    EXPECT_EQ(Reports(), Lines{row.word + " not pressed"}) << "a press that left the button is not held";
    Root().MouseMove(row.x, row.y);
    EXPECT_EQ(Reports(), Lines{row.word + " pressed"});
    Root().MouseUp(row.x, row.y);
    EXPECT_EQ(Reports(), Lines{row.word + " not pressed"});
    // The four sounds belong to the hover, the press, the return with the mouse button held, and
    // the release over the plate. Moving off the plate adds none.
    EXPECT_EQ(Sounds(), (Played{"button_active", "button_pressed", "button_pressed", "button_active"}));
  }
}

TEST_F(LoneScrollButtonTest, TheNameGivesThePanelAndTheEndMessagesBlockAndUnblock) {
  // A second recorder beside the fixture's "P", with spaces in its name, shows that the whole text
  // before the ending is the panel's name and not just its first word.
  testsupport::RecordingReceiver panel("Long panel name");
  struct Row {
    std::string element;
    std::string name;
    std::string block;
    std::string unblock;
    std::string other;  // the other button's end message, not this button's
    int x;
  };
  // The min button drives toward the last checkpoint, so "position maximal" blocks it; the max
  // button drives back to the first one and is blocked by "position minimal".
  for (const Row& row : {Row{MinButton("Long panel name min button"), "Long panel name min button",
                             "position maximal", "position not maximal", "position minimal", MIN_X},
                         Row{MaxButton("Long panel name max button"), "Long panel name max button",
                             "position minimal", "position not minimal", "position maximal", MAX_X}}) {
    LoadOnFloor(row.element);
    ScrollButtonControl& button = Button(row.name);
    EXPECT_EQ(button.GetScrollName(), "Long panel name");
    Send(row.name, row.block);
    EXPECT_TRUE(button.IsBlocked());
    EXPECT_EQ(button.GetState(), ButtonControl::DISABLED_STATE);
    EXPECT_EQ(LookAt(row.x, MIN_Y), samples::BUTTON_DISABLED_COLOR);
    EXPECT_EQ(panel.messages.size(), 1u) << "the button tells its panel that it is not held";
    Send(row.name, row.block);
    EXPECT_EQ(button.GetState(), ButtonControl::DISABLED_STATE) << "a repeated block changes nothing";
    Send(row.name, row.unblock);
    EXPECT_FALSE(button.IsBlocked());
    EXPECT_EQ(button.GetState(), ButtonControl::NORMAL_STATE);
    Send(row.name, row.unblock);
    EXPECT_EQ(button.GetState(), ButtonControl::NORMAL_STATE);
    // CaptureFailure hands the failure back as a value, so the test can go on with the same
    // button. A message meant for the opposite button is rejected, not ignored.
    EXPECT_TRUE(testsupport::CaptureFailure([&] { Send(row.name, row.other); }).failed)
        << "the other end is no message for this button";
    // A scroll panel answers "get Y"; a button does not, and the failure text names both the
    // message and the receiver.
    EXPECT_EQ(testsupport::CaptureFailure([&] { MessageServer::SendMessageReply(row.name, "get Y"); }).Head(),
              "Error: Сообщение get Y не обработано получателем " + row.name);
    // The recorder outlives the row. Without this the second row would find the first row's
    // message too, and its expected count of 1 would be wrong.
    panel.messages.clear();
  }
}

TEST_F(LoneScrollButtonTest, AButtonDisabledBeforeTheBlockStaysDisabledAndIsEnabledOnlyByTheUnblock) {
  LoadOnFloor(MinButton("P min button", "ForcedMinButton"));
  ForcedMinButton& button = Receiver<ForcedMinButton>("P min button");
  button.Disable();
  // The button is disabled but not blocked, so there is no block to lift and the message leaves
  // the state alone.
  Send("P min button", "position not maximal");
  EXPECT_EQ(button.GetState(), ButtonControl::DISABLED_STATE) << "an unblocked button is not enabled";
  // The flag is set although the state is already disabled. That flag is what lets the next
  // unblock enable the button.
  Send("P min button", "position maximal");
  EXPECT_TRUE(button.IsBlocked());
  EXPECT_EQ(button.GetState(), ButtonControl::DISABLED_STATE);
  Send("P min button", "position not maximal");
  EXPECT_FALSE(button.IsBlocked());
  EXPECT_EQ(button.GetState(), ButtonControl::NORMAL_STATE);
}

TEST_F(LoneScrollButtonTest, AHeldButtonThatIsBlockedIsDisabledAtOnceAndReportsNotPressed) {
  LoadOnFloor(MinButton());
  Root().MouseMove(MIN_X, MIN_Y);
  Root().MouseDown(MIN_X, MIN_Y);
  Root().Draw();
  // Two messages are expected: the first report of the first mouse move, then the press.
  EXPECT_EQ(Reports(), (Lines{"min not pressed", "min pressed"}));
  Send("P min button", "position maximal");
  EXPECT_EQ(Button("P min button").GetState(), ButtonControl::DISABLED_STATE);
  // Drawing repeats the mouse move at the same place. The button is disabled by now, so it counts
  // as not held even though the mouse is still down on it.
  Root().Draw();
  EXPECT_EQ(Reports(), Lines{"min not pressed"});
  EXPECT_TRUE(Root().IsMouseCaptured()) << "the press stays held to its release";
  // The release ends the capture but sends nothing, because "min not pressed" was already reported
  // when the button was blocked.
  Root().MouseUp(MIN_X, MIN_Y);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(Reports(), Lines{});
  // Unblocked under the mouse, the button is normal and the next move makes it active.
  Send("P min button", "position not maximal");
  Root().Draw();
  EXPECT_EQ(Button("P min button").GetState(), ButtonControl::ACTIVE_STATE);
  EXPECT_EQ(Reports(), Lines{});
}

TEST_F(LoneScrollButtonTest, BlockingAButtonWithoutADisabledLookFails) {
  // The attributes give no disabled texture. The button still loads; the lack shows when the block
  // needs that texture.
  LoadOnFloor(ButtonElement("MaxScrollButtonControl", 400, 200, Named("P max button"),
                            "normalId=\"normal\" activeId=\"active\" pressedId=\"pressed\""));
  EXPECT_EQ(testsupport::CaptureFailure([] { Send("P max button", "position minimal"); }).Head(),
            "Assertion failed: _disabledTexture != NULL");
}

using ScrollButtonDeathTest = LoneScrollButtonTest;

// EXPECT_EXIT runs its statement in a child process, so the exit does not end the test run, and
// the expected text is matched as a regular expression against the child's error output.
// GoogleTest runs suites whose names end in DeathTest before the others.
TEST_F(ScrollButtonDeathTest, ANameWithoutRoomForAPanelOrWithTheWrongEndingDies) {
  // The ending is right, but nothing stands before it, so there would be no panel to report to.
  EXPECT_EXIT(Build<ScrollButtonControl>(MinButton(" min button")), ::testing::ExitedWithCode(1),
              "Error: The attribute \"name\" of <messageReceiver> is \" min button\": it must be the scroll panel's "
              "name followed by \" min button\"");
  EXPECT_EXIT(Build<ScrollButtonControl>(MinButton("P max button")), ::testing::ExitedWithCode(1),
              "Error: The attribute \"name\" of <messageReceiver> is \"P max button\": it must be the scroll panel's "
              "name followed by \" min button\"");
  EXPECT_EXIT(Build<ScrollButtonControl>(MaxButton("P min button")), ::testing::ExitedWithCode(1),
              "Error: The attribute \"name\" of <messageReceiver> is \"P min button\": it must be the scroll panel's "
              "name followed by \" max button\"");
  EXPECT_EXIT(Build<Control>(Dispatcher(" button dispatcher")), ::testing::ExitedWithCode(1),
              "Error: The attribute \"name\" of <messageReceiver> is \" button dispatcher\": it must be the scroll "
              "panel's name followed by \" button dispatcher\"");
  // The longer word contains the right ending but does not finish with it, so a mere search for
  // the text would not do.
  EXPECT_EXIT(Build<Control>(Dispatcher("P button dispatchers")), ::testing::ExitedWithCode(1),
              "Error: The attribute \"name\" of <messageReceiver> is \"P button dispatchers\": it must be the scroll "
              "panel's name followed by \" button dispatcher\"");
}

TEST_F(ScrollButtonTest, TheMinButtonDrivesThePanelToItsLastCheckpointWhereItIsDisabledAndThePanelStops) {
  // Base 0, difference 100 and amount 3 give the checkpoints 0, 100 and 200.
  LoadOnFloor(scrolltest::PanelElement("VScrollPanelControl", PANEL_ATTRIBUTES, 0, 100, 3) + MinButton() +
              MaxButton());
  // The panel's first update tells both buttons where it stands: "position minimal" blocks the max
  // button, "position not maximal" leaves the min button free.
  Frame();
  EXPECT_EQ(Button("P max button").GetState(), ButtonControl::DISABLED_STATE) << "the panel starts at its first end";
  EXPECT_EQ(Button("P min button").GetState(), ButtonControl::NORMAL_STATE);
  Root().MouseMove(MIN_X, MIN_Y);
  Root().MouseDown(MIN_X, MIN_Y);
  int frames = 0;
  // The way of 200 units takes 0.2 s, which is 12 updates of 1/60 s. The limit of 60 frames turns
  // a panel that never arrives into a failed expectation instead of an endless loop.
  while (Panel().GetPos() < 200 && frames < 60) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(Panel().GetPos(), 200);
  EXPECT_EQ(frames, 12) << "200 units at 1000 a second, pressed since the first frame's move";
  EXPECT_FALSE(Button("P max button").IsBlocked());
  EXPECT_EQ(Button("P max button").GetState(), ButtonControl::NORMAL_STATE);
  EXPECT_TRUE(Button("P min button").IsBlocked());
  EXPECT_EQ(Button("P min button").GetState(), ButtonControl::DISABLED_STATE);
  EXPECT_EQ(Panel().GetDirection(), 0) << "the disabled button reported its release";
  // These 30 frames make half a second, enough for 500 units, so a panel that still wanted to move
  // would show it.
  for (int i = 0; i < 30; ++i) {
    Frame();
  }
  EXPECT_EQ(Panel().GetPos(), 200) << "the release at the end leaves the panel there";
  EXPECT_EQ(Panel().GetDirection(), 0);
  Root().MouseUp(MIN_X, MIN_Y);
  EXPECT_FALSE(Root().IsMouseCaptured());
  // The max button goes back one checkpoint per click.
  Root().MouseMove(MAX_X, MAX_Y);
  // The panel rests exactly on 200, so the click leads to the next checkpoint below, 100, and not
  // to the one it stands on. The frames that follow leave far more than the 0.1 s this takes.
  Click(MAX_X, MAX_Y);
  Frame();
  for (int i = 0; i < 30; ++i) {
    Frame();
  }
  EXPECT_EQ(Panel().GetPos(), 100);
  EXPECT_EQ(Button("P min button").GetState(), ButtonControl::NORMAL_STATE);
}

TEST_F(ScrollButtonTest, APanelWithOneCheckpointKeepsTheDispatcherHidden) {
  // With a single checkpoint the panel is at its first and its last end together and reports "pos
  // min, max", for which the dispatcher shows the hidden template.
  LoadOnFloor(scrolltest::PanelElement("VScrollPanelControl", std::string(PANEL_ATTRIBUTES) +
                                                                  " isButtonDispatcher=\"true\"",
                                       0, 100, 1) +
              Dispatcher());
  EXPECT_FALSE(TheDispatcher().IsNormalShown());
  Frame();
  EXPECT_FALSE(TheDispatcher().IsNormalShown());
  EXPECT_EQ(CountedProbe::Builds(), 0);
  // The buttons are receivers only while their template is built, so their absence here confirms
  // the count of 0.
  EXPECT_FALSE(MessageServer::IsReceiver("P min button"));
  EXPECT_FALSE(MessageServer::IsReceiver("P max button"));
}

TEST_F(ScrollButtonTest, TheDispatcherBuildsTheButtonsOnceAndPassesEveryReportOn) {
  // The test plays the panel itself, and nothing is registered as "P". It therefore sends messages
  // only and moves no mouse, since a button's first move would send a report to "P".
  LoadOnFloor(Dispatcher());
  Send("P button dispatcher", "pos min, not max");
  EXPECT_TRUE(TheDispatcher().IsNormalShown());
  EXPECT_EQ(CountedProbe::Builds(), 1);
  EXPECT_EQ(Button("P max button").GetState(), ButtonControl::DISABLED_STATE);
  EXPECT_EQ(Button("P min button").GetState(), ButtonControl::NORMAL_STATE);
  Send("P button dispatcher", "pos not min, not max");
  EXPECT_EQ(CountedProbe::Builds(), 1) << "the shown buttons are only told the new state";
  EXPECT_EQ(Button("P max button").GetState(), ButtonControl::NORMAL_STATE);
  EXPECT_EQ(Button("P min button").GetState(), ButtonControl::NORMAL_STATE);
  Send("P button dispatcher", "pos not min, max");
  EXPECT_EQ(CountedProbe::Builds(), 1);
  EXPECT_EQ(Button("P max button").GetState(), ButtonControl::NORMAL_STATE);
  EXPECT_EQ(Button("P min button").GetState(), ButtonControl::DISABLED_STATE);
  // Both ends at once switch to the hidden template, and the two buttons disappear with the one
  // they stood in.
  Send("P button dispatcher", "pos min, max");
  EXPECT_FALSE(TheDispatcher().IsNormalShown());
  EXPECT_FALSE(MessageServer::IsReceiver("P min button"));
  EXPECT_FALSE(MessageServer::IsReceiver("P max button"));
  // Going back builds a second pair. These buttons know nothing of earlier reports, so the
  // dispatcher has to pass the state on right after building them.
  Send("P button dispatcher", "pos min, not max");
  EXPECT_EQ(CountedProbe::Builds(), 2);
  EXPECT_EQ(Button("P max button").GetState(), ButtonControl::DISABLED_STATE) << "fresh buttons are told at once";
  EXPECT_TRUE(Button("P max button").IsBlocked());
  EXPECT_EQ(Button("P min button").GetState(), ButtonControl::NORMAL_STATE);
  // The dispatcher takes complete reports that name both ends; half of one is a failure.
  EXPECT_TRUE(testsupport::CaptureFailure([] { Send("P button dispatcher", "pos min"); }).failed);
}

TEST_F(ScrollButtonTest, ADispatchedPanelShowsItsButtonsAtItsFirstUpdateAndTheyDriveIt) {
  LoadOnFloor(scrolltest::PanelElement("VScrollPanelControl", std::string(PANEL_ATTRIBUTES) +
                                                                  " isButtonDispatcher=\"true\"",
                                       0, 100, 2) +
              Dispatcher());
  // The report goes out during the update, and the dispatcher has already switched templates when
  // the frame ends.
  Frame();
  EXPECT_TRUE(TheDispatcher().IsNormalShown());
  EXPECT_EQ(Button("P max button").GetState(), ButtonControl::DISABLED_STATE);
  Root().MouseMove(MIN_X, MIN_Y);
  // From 0 the click leads to 100, the last of the two checkpoints: 0.1 s or 6 frames, well within
  // the 30 below.
  Click(MIN_X, MIN_Y);
  for (int i = 0; i < 30; ++i) {
    Frame();
  }
  EXPECT_EQ(Panel().GetPos(), 100);
  EXPECT_EQ(CountedProbe::Builds(), 1);
  EXPECT_EQ(Button("P min button").GetState(), ButtonControl::DISABLED_STATE);
  EXPECT_EQ(Button("P max button").GetState(), ButtonControl::NORMAL_STATE);
}

TEST_F(ScrollButtonTest, APanelInsideTheDispatcherCannotBeSwitchedUnderItself) {
  // The name is freed and used again, so the dispatcher starts out showing a panel, and TearDown
  // still finds a template "nothing" to remove.
  TemplateLib::RemoveTemplate("nothing");
  TemplateLib::AddTemplate("nothing", testsupport::ParseElement(scrolltest::PanelElement(
                                          "VScrollPanelControl",
                                          std::string(PANEL_ATTRIBUTES) + " isButtonDispatcher=\"true\"", 0, 100, 2)));
  LoadOnFloor(Dispatcher());
  // The panel's first report would make the dispatcher replace the template that holds this panel
  // while its own Update is still running. The assertion stops that before the panel is destroyed
  // under itself.
  EXPECT_EQ(testsupport::CaptureFailure([] { Root().Update(1.0f / 60); }).Head(),
            "Assertion failed: !_isControlFlowInside");
}

}  // namespace
