// Moving controls: the three messages, the timed path of the in-out mover, the constant speed of the other, and the report left at destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/SoundSystem.h"
#include "controls/InOutMovingControl.h"
#include "controls/MovingControl.h"
#include "core/XmlDocumentRead.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "platform/BassRecorder.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"
#include "support/SharedApplication.h"

namespace {

using Lines = std::vector<std::string>;

using Recorder = testsupport::RecordingReceiver;

// An element without any <sound> is not silent: the sound test below gets the sample
// "panel_moving" from it. A mover that must play nothing has to carry this element with the id
// "null".
const char* const NO_SOUND = "<sound soundId=\"null\"/>";

// "in" (0, 0) and "out" (100, -40), a path template of the given keys, no sound.
std::string InOutElement(float time, int x, int y, const std::string& pathTemplate = "plain",
                         const std::string& positions = "<position name=\"in\" x=\"0\" y=\"0\"/>"
                                                        "<position name=\"out\" x=\"100\" y=\"-40\"/>",
                         const std::string& sound = NO_SOUND) {
  // std::to_string writes a float with six decimals, so 0.5f becomes "0.500000" and 0.0005f
  // becomes "0.000500". The expected errors about "time" further down quote exactly that form. The
  // position has to match one of the two named positions, or construction fails.
  return "<InOutMovingControl time=\"" + std::to_string(time) + "\"><position x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\"/><messageReceiver name=\"panel\"/>" + sound + "<namedPositions>" + positions +
         "</namedPositions><path templateName=\"" + pathTemplate + "\"/></InOutMovingControl>";
}

// Standing at (x, y) with "left" (-10, 0), "right" (20, 0) and "far" (250, 0).
std::string MovingElement(int speed, int x, int y,
                          const std::string& positions = "<position name=\"left\" x=\"-10\" y=\"0\"/>"
                                                         "<position name=\"right\" x=\"20\" y=\"0\"/>"
                                                         "<position name=\"far\" x=\"250\" y=\"0\"/>") {
  return "<MovingControl speed=\"" + std::to_string(speed) + "\"><position x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\"/><messageReceiver name=\"panel\"/><namedPositions>" + positions +
         "</namedPositions></MovingControl>";
}

// Holds one mover named "panel" at a time and the receiver "owner" that records its reports.
// Core::appInstance stays null unless a test sets it, which the destruction tests do just before
// they release the control, because the mover's behaviour at its end depends on it.
class MovingControlTest : public testsupport::LogInTempFolder {
 protected:
  ~MovingControlTest() noexcept override {}
  void SetUp() override {
    LogInTempFolder::SetUp();
    TemplateLib::AddTemplate("plain", testsupport::ParseElement("<keys/>"));
    TemplateLib::AddTemplate("overshoot", testsupport::ParseElement("<keys><key time=\"0.5\" value=\"1.5\"/></keys>"));
  }
  // The control goes first, while the templates, the owner and whatever application the test set
  // are still there. Templates and appInstance are static, so what is left in them would reach the
  // next test.
  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    Core::appInstance = nullptr;
    TemplateLib::_allTemplates.clear();
    LogInTempFolder::TearDown();
  }

  // Parses the element, replaces the current control and returns it as T. The reference lives as
  // long as _control holds that object, so the next Build ends it. CheckAllVisited comes after
  // construction because reading the attributes is the constructor's work. With T = Control it
  // takes either kind of mover.
  template <class T>
  T& Build(const std::string& text) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(text);
    _control = ObjectSmartPointer<Control>();  // the receiver name "panel" is free again
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    return *_control.DynamicCast<T>().operator->();
  }

  // The three messages of a move that reports to "owner".
  static void MoveTo(const std::string& position, const std::string& message = "arrived") {
    // "move to" has to come last, since it asserts that both the receiver and the message are set.
    // The first two may change places; the test of a new report while moving sends them both ways
    // round.
    MessageServer::SendMessage("panel", "report arrival to owner");
    MessageServer::SendMessage("panel", "set arrival message " + message);
    MessageServer::SendMessage("panel", "move to " + position);
  }

  // Declared before _control, so it is destroyed after it and a dying mover can still reach its
  // receiver. _owner is bound to the first Recorder and does not follow the holder: once a test
  // resets _ownerHolder, it must not use _owner again.
  std::unique_ptr<Recorder> _ownerHolder = std::make_unique<Recorder>("owner");
  Recorder& _owner = *_ownerHolder;
  ObjectSmartPointer<Control> _control;
};

TEST_F(MovingControlTest, AHalfSecondMoveOutInTenthsArrivesInTheFifthUpdateExactlyOnTheOutPoint) {
  auto& panel = Build<InOutMovingControl>(InOutElement(0.5f, 0, 0));
  MoveTo("out");
  EXPECT_TRUE(panel.IsMoving());
  // The plain path covers -s^3 + 1.5 s^2 + 0.5 s of the way after the share s of the time.
  const Point expected[] = {{15, -6}, {38, -15}, {62, -25}, {85, -34}, {100, -40}};
  // Each update adds 0.1 / 0.5 = 0.2 to the share. At s = 0.4 the path gives -0.064 + 0.24 + 0.2 =
  // 0.376, so the point is (37.6, -15.04) and shows as (38, -15): this mover rounds to the nearest
  // pixel, unlike MovingControl. The check before each update proves that no report came early.
  for (int update = 0; update < 5; ++update) {
    EXPECT_TRUE(_owner.messages.empty()) << update;
    panel.Update(0.1f);
    EXPECT_EQ(panel.GetInParentPos(), expected[update]) << update;
  }
  EXPECT_EQ(_owner.messages, Lines{"arrived"});
  EXPECT_FALSE(panel.IsMoving());
  // Compared without tolerance, so a parameter that rounding left slightly beside 1 would fail.
  // The receiver and the message must be empty again as well, because the next "report arrival to"
  // and "set arrival message" assert that they are.
  EXPECT_EQ(panel.GetTravelParameter(), 1.0f);
  EXPECT_EQ(panel.GetReportArrivalTo(), "");
  EXPECT_EQ(panel.GetArrivalMessage(), "");
  panel.Update(1.0f);
  EXPECT_EQ(panel.GetInParentPos(), Point(100, -40));
  EXPECT_EQ(_owner.messages.size(), 1u);
  // The way back runs the same path backwards.
  MoveTo("in");
  // The parameter falls from 1 to 0.8, where the path gives -0.512 + 0.96 + 0.4 = 0.848, hence
  // (84.8, -33.92), rounded to (85, -34). That is the same point the way out passed in its fourth
  // update.
  panel.Update(0.1f);
  EXPECT_EQ(panel.GetInParentPos(), Point(85, -34));
}

// The report is not sent from inside the "move to" message, even with no way to go. A sender can
// therefore finish its own work before the answer arrives, and the sequence is the same as for a
// real move.
TEST_F(MovingControlTest, AMoveToTheEndWhereTheControlStandsReportsAtTheNextUpdate) {
  auto& panel = Build<InOutMovingControl>(InOutElement(0.5f, 0, 0));
  MoveTo("in");
  EXPECT_TRUE(_owner.messages.empty());
  panel.Update(0.1f);
  EXPECT_EQ(_owner.messages, Lines{"arrived"});
  EXPECT_EQ(panel.GetInParentPos(), Point(0, 0));
  EXPECT_FALSE(panel.IsMoving());
}

TEST_F(MovingControlTest, ANewReportWhileMovingReportsTheFirstMoveAtOnceAndStopsWhereTheControlStands) {
  for (const char* head : {"report arrival to owner", "set arrival message second"}) {
    auto& panel = Build<InOutMovingControl>(InOutElement(0.5f, 0, 0));
    // Cleared after Build and not before, because Build destroys the mover of the previous round,
    // whose second move is still under way. The "first" recorded in that round has to go too, or
    // the exact comparison below would fail.
    _owner.messages.clear();
    MoveTo("out", "first");
    panel.Update(0.1f);
    panel.Update(0.1f);
    MessageServer::SendMessage("panel", head);
    EXPECT_EQ(_owner.messages, Lines{"first"}) << head;
    EXPECT_FALSE(panel.IsMoving()) << head;
    panel.Update(0.1f);
    EXPECT_EQ(panel.GetInParentPos(), Point(38, -15)) << head;
    // The next move goes on from there.
    if (panel.GetReportArrivalTo() == "") {
      MessageServer::SendMessage("panel", "report arrival to owner");
    } else {
      MessageServer::SendMessage("panel", "set arrival message second");
    }
    MessageServer::SendMessage("panel", "move to out");
    panel.Update(0.1f);
    EXPECT_EQ(panel.GetInParentPos(), Point(62, -25)) << head;
  }
}

// The key puts 1.5 of the way at half the time: 100 * 1.5 = 150 and -40 * 1.5 = -60. Although the
// control has passed "out" by then, no report is sent, because arrival depends on the time used up
// and not on the place reached.
TEST_F(MovingControlTest, KeysBeyondTheEndsMakeTheMoveOvershootAndComeBack) {
  auto& panel = Build<InOutMovingControl>(InOutElement(1.0f, 0, 0, "overshoot"));
  MoveTo("out");
  panel.Update(0.5f);
  EXPECT_EQ(panel.GetInParentPos(), Point(150, -60));
  EXPECT_TRUE(_owner.messages.empty());
  panel.Update(0.5f);
  EXPECT_EQ(panel.GetInParentPos(), Point(100, -40));
  EXPECT_EQ(_owner.messages, Lines{"arrived"});
}

// The samples "panel_moving" (handle 1) and "whoosh" (handle 2) on the recording sound layer.
class MovingControlSoundTest : public MovingControlTest {
 protected:
  // The recorder has to be in place before Init, so that the sound system's calls go to it from
  // the start. The order of the two loads gives the handles 1 and 2 that the expected calls name,
  // and ClearCalls drops the calls of the set-up itself.
  void SetUp() override {
    MovingControlTest::SetUp();
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Sound::soundSystem.LoadSample("panel_moving", "panel_moving.wav", 1);
    Sound::soundSystem.LoadSample("whoosh", "whoosh.wav", 1);
    _bass.ClearCalls();
  }
  // The mover is destroyed while the sound system still works. The system is a global object, so
  // it is destroyed and constructed again in place to give the next test a fresh one. The old
  // backend returns last, because Free and the destructor may still call the current one, and
  // _bass dies with the fixture.
  void TearDown() override {
    MovingControlTest::TearDown();
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
  }

  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

TEST_F(MovingControlSoundTest, EachStartOfAnInOutMovePlaysItsSoundAndNullPlaysNothing) {
  const std::string positions = "<position name=\"in\" x=\"0\" y=\"0\"/><position name=\"out\" x=\"9\" y=\"0\"/>";
  struct Row {
    std::string sound;
    Lines calls;
  };
  const Row rows[] = {
      {"", {"BASS_SamplePlayEx(1, 0, -1, 75, -101, 0)"}},
      {"<sound soundId=\"whoosh\"/>", {"BASS_SamplePlayEx(2, 0, -1, 75, -101, 0)"}},
      {NO_SOUND, {}},
  };
  // Building must not play anything; the sound belongs to the start of the move. One update of 0.5
  // seconds then covers the whole move, so the unchanged call list shows that arriving adds no
  // second sound.
  for (const Row& row : rows) {
    auto& panel = Build<InOutMovingControl>(InOutElement(0.5f, 0, 0, "plain", positions, row.sound));
    EXPECT_TRUE(_bass.Calls().empty()) << row.sound;
    MessageServer::SendMessage("panel", "noreply move to out");
    EXPECT_EQ(_bass.Calls(), row.calls) << row.sound;
    panel.Update(0.5f);
    EXPECT_EQ(_bass.Calls(), row.calls) << "nothing on arrival, " << row.sound;
    _bass.ClearCalls();
  }
}

// Where "move to " came from is where the arrival message was armed: the message names it when it fails,
// whether the move ends or a new report cuts it short.
TEST_F(MovingControlTest, AnArrivalIsNamedAsArmedFromWhereItsMoveCameFrom) {
  _folder.Write("move.xml", "<pairs>\n  <pair receiver=\"panel\" message=\"move to out\"/>\n</pairs>\n");
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(_folder.File("move.xml")));
  WeakObjectSmartPointer<XmlElement> pair = document->GetRoot()->GetFirstChildElement();
  pair->MarkAllVisited();
  const std::string arrival = "While delivering \"arrived\" to \"nobody\"";
  const std::string armed = ", armed from \"" + _folder.File("move.xml") + "\", line 2";
  const auto update = [](InOutMovingControl& panel) { panel.Update(1.0f); };
  const auto cut = [](InOutMovingControl&) { MessageServer::SendMessage("panel", "report arrival to owner"); };
  // One second is more than the half-second move, so a single update brings the arrival. When a
  // new report cuts the move short, the arrival is delivered inside the delivery of that report,
  // so the outer message follows as a further line. An empty origin leaves out the "armed from"
  // part.
  const struct {
    const char* name;
    MessageOrigin origin;
    std::function<void(InOutMovingControl&)> arrive;
    std::string delivery;  // the report's last lines
  } cases[] = {
      {"at the end", MessageOrigin::Of(pair), update, arrival + armed},
      {"cut short", MessageOrigin::Of(pair), cut,
       arrival + armed + "\nWhile delivering \"report arrival to owner\" to \"panel\""},
      {"by the engine", MessageOrigin(), update, arrival},
  };
  for (const auto& c : cases) {
    auto& panel = Build<InOutMovingControl>(InOutElement(0.5f, 0, 0));
    MessageServer::SendMessage("panel", "report arrival to nobody");
    MessageServer::SendMessage("panel", "set arrival message arrived");
    MessageServer::SendMessage("panel", "move to out", c.origin);
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { c.arrive(panel); });
    EXPECT_EQ(failure.Head(), "Error: Message receiver 'nobody' not found") << c.name;
    const std::string tail = "\n" + c.delivery;
    // Compares just the end of the message. The min keeps the start index from wrapping below zero
    // when the message is shorter than the expected tail; the whole message is then compared and
    // shown. The line break at the head of the tail makes sure that the delivery text begins a
    // line of its own.
    EXPECT_EQ(failure.message.substr(failure.message.size() - std::min(failure.message.size(), tail.size())), tail)
        << c.name;
  }
}

TEST_F(MovingControlTest, AMoveWithoutAReplyNeedsNoReportAndSendsToNobody) {
  auto& panel = Build<InOutMovingControl>(InOutElement(0.5f, 100, -40));
  MessageServer::SendMessage("panel", "noreply move to in");
  panel.Update(0.25f);
  panel.Update(0.25f);
  EXPECT_EQ(panel.GetInParentPos(), Point(0, 0));
  EXPECT_FALSE(panel.IsMoving());
  EXPECT_EQ(panel.GetReportArrivalTo(), "");
}

TEST_F(MovingControlTest, AMovingControlAtAHundredPixelsASecondCoversTwoHundredAndFiftyInThreeSeconds) {
  auto& panel = Build<MovingControl>(MovingElement(100, 0, 0));
  MoveTo("far");
  panel.Update(1.0f);
  EXPECT_EQ(panel.GetInParentPos(), Point(100, 0));
  panel.Update(1.0f);
  EXPECT_EQ(panel.GetInParentPos(), Point(200, 0));
  EXPECT_TRUE(_owner.messages.empty());
  // A full step would lead from 200 to 300, but the control stops on the target at 250 and reports
  // in this same update. The time left over is not carried into anything.
  panel.Update(1.0f);
  EXPECT_EQ(panel.GetInParentPos(), Point(250, 0));
  EXPECT_EQ(_owner.messages, Lines{"arrived"});
  EXPECT_FALSE(panel.IsMoving());
  // A move to where it stands reports at the next update.
  MoveTo("far", "again");
  panel.Update(1.0f);
  EXPECT_EQ(_owner.messages, (Lines{"arrived", "again"}));
}

TEST_F(MovingControlTest, TheIntegerPositionIsTheFloatPositionTruncatedTowardZero) {
  struct Row {
    int startX;
    const char* target;
    float dt;
    float floatX;
    int x;
  };
  // The two rows tell truncation from the other ways to round. At speed 1, half a second to the
  // left gives -0.5, which shows as 0 where rounding down would give -1; 0.9 seconds to the right
  // gives 10.9, which shows as 10 where rounding to the nearest would give 11.
  const Row rows[] = {{0, "left", 0.5f, -0.5f, 0}, {10, "right", 0.9f, 10.9f, 10}};
  for (const Row& row : rows) {
    auto& panel = Build<MovingControl>(MovingElement(1, row.startX, 0));
    MessageServer::SendMessage("panel", std::string("noreply move to ") + row.target);
    panel.Update(row.dt);
    EXPECT_FLOAT_EQ(panel.GetFloatPosition().GetX(), row.floatX) << row.target;
    EXPECT_EQ(panel.GetInParentPos(), Point(row.x, 0)) << row.target;
    // Something else moving it is undone at the next update.
    panel.SetAbsolutePosition(Point(300, 300));
    // The float position drives the control, so the shove to (300, 300) is overwritten. Both moves
    // run along y = 0, which makes y enough to see it.
    panel.Update(0.05f);
    EXPECT_EQ(panel.GetInParentPos().y, 0) << row.target;
  }
}

// Stopped between two pixels, the control stays on the pixel it shows instead of creeping on.
TEST_F(MovingControlTest, AMovingControlStoppedBetweenPixelsStaysOnThePixelItShows) {
  auto& panel = Build<MovingControl>(MovingElement(1, 10, 0));
  MoveTo("right", "first");
  panel.Update(0.9f);
  MessageServer::SendMessage("panel", "report arrival to owner");
  EXPECT_EQ(_owner.messages, Lines{"first"});
  for (int update = 0; update < 3; ++update) {
    panel.Update(0.5f);
    EXPECT_EQ(panel.GetInParentPos(), Point(10, 0)) << update;
  }
  EXPECT_EQ(_owner.messages.size(), 1u);
}

// The arrival is the moment to ask for the next move, so the handler may send the three messages.
TEST_F(MovingControlTest, TheReceiverMayStartTheNextMoveFromItsArrivalHandler) {
  for (bool inOut : {true, false}) {
    Control& panel = inOut ? static_cast<Control&>(Build<InOutMovingControl>(InOutElement(0.5f, 0, 0)))
                           : static_cast<Control&>(Build<MovingControl>(MovingElement(1000, 0, 0)));
    const std::string there = inOut ? "out" : "far";
    const std::string back = inOut ? "in" : "left";
    _owner.messages.clear();
    // The recorder stores a message before it calls the handler, so the size is 1 during the first
    // arrival. Without that condition the arrival of "back" would start yet another move and the
    // list would grow past two entries.
    _owner.onMessage = [&](const std::string&) {
      if (_owner.messages.size() == 1) {
        MoveTo(back, "back");
      }
    };
    MoveTo(there, "there");
    // Twelve tenths leave room for both ways. The in-out mover needs about five updates each way.
    // The other covers 100 pixels per update: three for the 250 pixels to "far" and three for the
    // 260 back to "left".
    for (int update = 0; update < 12; ++update) {
      panel.Update(0.1f);
    }
    EXPECT_EQ(_owner.messages, (Lines{"there", "back"})) << inOut;
    EXPECT_EQ(panel.GetInParentPos(), inOut ? Point(0, 0) : Point(-10, 0)) << inOut;
    // The handler refers to locals of this round, while _owner lives on, so it has to be taken off
    // before they go out of scope.
    _owner.onMessage = nullptr;
  }
}

TEST_F(MovingControlTest, WhileTheGameRunsADestroyedMoverSendsItsPendingArrival) {
  Build<MovingControl>(MovingElement(100, 0, 0));
  MoveTo("far");
  Core::appInstance = &testsupport::SharedApplication();
  ASSERT_TRUE(Core::appInstance->_running);
  _control = ObjectSmartPointer<Control>();
  EXPECT_EQ(_owner.messages, Lines{"arrived"});
}

// Only half a report is set up here. In a running game a half-finished report ends the process at
// destruction, as a later test shows; with _running false the mover neither sends nor asserts. The
// flag is set back at once, because the application object is shared with other tests.
TEST_F(MovingControlTest, AtShutdownADestroyedMoverSendsNothingAndChecksNothing) {
  Build<MovingControl>(MovingElement(100, 0, 0));
  MessageServer::SendMessage("panel", "report arrival to owner");
  Core::appInstance = &testsupport::SharedApplication();
  Core::appInstance->_running = false;
  _control = ObjectSmartPointer<Control>();
  Core::appInstance->_running = true;
  EXPECT_TRUE(_owner.messages.empty());
}

// A receiver that answers every arrival with the next move answers the arrival sent at destruction
// too; the dying mover drops those messages instead of moving again.
TEST_F(MovingControlTest, ANextMoveAskedForByThePendingArrivalAtDestructionIsDroppedWithALogLine) {
  for (bool inOut : {true, false}) {
    if (inOut) {
      Build<InOutMovingControl>(InOutElement(0.5f, 0, 0));
    } else {
      Build<MovingControl>(MovingElement(100, 0, 0));
    }
    _owner.messages.clear();
    // This handler has no condition, so it answers the pending arrival as well. "panel" can still
    // be reached while the mover is being destroyed, and all three messages get there. Each is
    // logged and dropped, so "again" is never armed and the owner sees one message.
    _owner.onMessage = [&](const std::string&) { MoveTo(inOut ? "in" : "left", "again"); };
    MoveTo(inOut ? "out" : "far");
    Core::appInstance = &testsupport::SharedApplication();
    EXPECT_FALSE(testsupport::CaptureFailure([&] { _control = ObjectSmartPointer<Control>(); }).failed) << inOut;
    Core::appInstance = nullptr;
    EXPECT_EQ(_owner.messages, Lines{"arrived"}) << inOut;
    for (const char* message : {"report arrival to owner", "set arrival message again", "move to "}) {
      EXPECT_NE(_folder.Read("log.htm").find(std::string("Message '") + message), std::string::npos) << message;
    }
    EXPECT_NE(_folder.Read("log.htm").find("' dropped: the moving control is being destroyed"), std::string::npos);
    _owner.onMessage = nullptr;
  }
}

// A replaced screen may take the receiver away before the mover; the game goes on without the message.
TEST_F(MovingControlTest, APendingArrivalForAReceiverThatIsGoneIsDroppedWithALogLine) {
  // Covers a receiver addressed directly and one addressed through the message queue with "post:".
  // The owner is taken away before the mover, and a new one is made at the end of the round so
  // that the next round has one to take away.
  for (const char* receiver : {"owner", "post:owner"}) {
    Build<InOutMovingControl>(InOutElement(0.5f, 0, 0));
    MessageServer::SendMessage("panel", std::string("report arrival to ") + receiver);
    MessageServer::SendMessage("panel", "set arrival message arrived");
    MessageServer::SendMessage("panel", "move to out");
    _ownerHolder.reset();
    Core::appInstance = &testsupport::SharedApplication();
    EXPECT_FALSE(testsupport::CaptureFailure([&] { _control = ObjectSmartPointer<Control>(); }).failed) << receiver;
    EXPECT_NE(_folder.Read("log.htm").find(std::string("Arrival message 'arrived' to '") + receiver +
                                           "' dropped: the receiver is gone"),
              std::string::npos)
        << receiver;
    Core::appInstance = nullptr;
    _ownerHolder = std::make_unique<Recorder>("owner");
  }
  // Empties the queue before the test ends, so that nothing posted here is delivered during a
  // later test.
  MessageServer::ProcessPostedMessages();
}

// The block runs in a child process, so the application pointer and the released control there
// leave this process untouched. The message is set without a receiver, the reverse of the half set
// up in the shutdown test.
TEST_F(MovingControlTest, AReportHalfSetUpAtDestructionEndsTheProcess) {
  Build<MovingControl>(MovingElement(100, 0, 0));
  EXPECT_EXIT(
      {
        MessageServer::SendMessage("panel", "set arrival message arrived");
        Core::appInstance = &testsupport::SharedApplication();
        _control = ObjectSmartPointer<Control>();
      },
      ::testing::ExitedWithCode(1), "_arrivalMessage == \"\"");
}

TEST_F(MovingControlTest, MessagesOutOfOrderEndTheProcess) {
  struct Case {
    Lines messages;
    const char* failure;
  };
  const Case cases[] = {
      {{"move to out"}, "_reportArrivalTo != \"\""},
      {{"report arrival to owner", "move to out"}, "_arrivalMessage != \"\""},
      {{"report arrival to owner", "report arrival to owner"}, "_reportArrivalTo == \"\""},
      {{"report arrival to "}, "_reportArrivalTo != \"\""},
      {{"set arrival message "}, "_arrivalMessage != \"\""},
      {{"report arrival to owner", "set arrival message a", "move to "}, "rest != \"\""},
      {{"report arrival to owner", "set arrival message a", "move to aside"}, "Assertion failed: false"},
      {{"noreply move to out", "move to in"}, "!IsMoving\\(\\)"},
      {{"stop"}, "не обработано получателем panel"},
  };
  // One control serves all cases, because each case runs in its own child process and starts from
  // this unmoved state. The expected texts are regular expressions, which is why the parentheses
  // of IsMoving are escaped.
  Build<InOutMovingControl>(InOutElement(0.5f, 0, 0));
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          for (const std::string& message : c.messages) {
            MessageServer::SendMessage("panel", message);
          }
        },
        ::testing::ExitedWithCode(1), c.failure)
        << c.messages.back();
  }
}

TEST_F(MovingControlTest, BadDescriptionsFailConstruction) {
  const std::string in = "<position name=\"in\" x=\"0\" y=\"0\"/>";
  const std::string out = "<position name=\"out\" x=\"100\" y=\"-40\"/>";
  // Each of these templates breaks one rule: a key at the very end of the time, a child that is
  // not <key>, and a value above 10. Adding them succeeds; they are rejected when a control that
  // names them is built.
  TemplateLib::AddTemplate("edge", testsupport::ParseElement("<keys><key time=\"1.0\" value=\"0.5\"/></keys>"));
  TemplateLib::AddTemplate("other", testsupport::ParseElement("<keys><value time=\"0.5\" value=\"0.5\"/></keys>"));
  TemplateLib::AddTemplate("far", testsupport::ParseElement("<keys><key time=\"0.5\" value=\"10.5\"/></keys>"));
  struct Case {
    std::string element;
    const char* failure;
  };
  const Case cases[] = {
      {InOutElement(0.5f, 50, 0),
       "Error: The position of <InOutMovingControl> is (50, 0): it must be its \"in\" (0, 0) or its "
       "\"out\" (100, -40)"},
      {InOutElement(0.0f, 0, 0),
       "Error: The attribute \"time\" of <InOutMovingControl> is \"0.000000\": it must be between 0.001 and 86400"},
      {InOutElement(0.0005f, 0, 0),
       "Error: The attribute \"time\" of <InOutMovingControl> is \"0.000500\": it must be between 0.001 and 86400"},
      {InOutElement(0.5f, 0, 0, "far"),
       "Error: The attribute \"value\" of <key> is \"10.5\": it must be between -10 and 10"},
      {InOutElement(0.5f, 0, 0, "plain", in + "<position name=\"out\" x=\"100001\" y=\"-40\"/>"),
       "Error: The attribute \"x\" of <position> is \"100001\": it must be between -100000 and 100000"},
      {InOutElement(0.5f, 0, 0, "plain", in + out + "<position name=\"aside\" x=\"1\" y=\"1\"/>"),
       "Error: The attribute \"name\" of <position> is \"aside\": it must be \"in\" or \"out\""},
      {InOutElement(0.5f, 0, 0, "plain", in + in),
       "Error: The attribute \"name\" of <position> is \"in\": it must be a name that no <position> before it has"},
      {InOutElement(0.5f, 0, 0, "plain", in + "<position name=\"up\" x=\"1\" y=\"1\"/>"),
       "Error: The attribute \"name\" of <position> is \"up\": it must be \"in\" or \"out\""},
      {InOutElement(0.5f, 0, 0, "plain", in), "Error: <namedPositions> holds no <position> named \"out\""},
      {InOutElement(0.5f, 0, 0, "plain", out), "Error: <namedPositions> holds no <position> named \"in\""},
      {InOutElement(0.5f, 0, 0, "plain", in + "<place name=\"out\" x=\"1\" y=\"1\"/>"),
       "Error: <place> may not stand in <namedPositions>, which holds <position>"},
      {InOutElement(0.5f, 0, 0, "plain", in + "<position name=\"out\" x=\"0\" y=\"0\"/>"),
       "Error: The \"out\" position of <namedPositions> is (0, 0): it must be other than its \"in\" position"},
      {InOutElement(0.5f, 0, 0, "edge"),
       "Error: The attribute \"time\" of <key> is \"1.0\": it must be above 0 and below 1"},
      {InOutElement(0.5f, 0, 0, "other"), "Error: <value> may not stand in <keys>, which holds <key>"},
      {InOutElement(0.5f, 0, 0, "missing"), "Template missing not found"},
      {MovingElement(0, 0, 0),
       "Error: The attribute \"speed\" of <MovingControl> is \"0\": it must be between 1 and 100000"},
      {MovingElement(1, 0, 0, ""), "Error: <namedPositions> holds no element"},
      {MovingElement(1, 0, 0, "<position name=\"a\" x=\"0\" y=\"0\"/><position name=\"a\" x=\"1\" y=\"0\"/>"),
       "Error: The attribute \"name\" of <position> is \"a\": it must be a name that no <position> before it has"},
  };
  for (const Case& c : cases) {
    // Build<Control> fits because the cases mix both kinds of mover. The expected texts are
    // written as they appear, with plain parentheses and quotes, and go through Pattern, unlike
    // the texts escaped by hand in the test before.
    EXPECT_EXIT(Build<Control>(c.element), ::testing::ExitedWithCode(1), testsupport::Pattern(c.failure)) << c.element;
  }
  // A MovingControl takes freely chosen position names, so a wrong target cannot be found at
  // construction. It shows up when the message looks the name up and the search comes back with
  // nothing.
  Build<MovingControl>(MovingElement(1, 0, 0));
  EXPECT_EXIT(MessageServer::SendMessage("panel", "noreply move to nowhere"), ::testing::ExitedWithCode(1),
              "i != _positions\\.end\\(\\)");
}

}  // namespace
