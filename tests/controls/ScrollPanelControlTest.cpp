// Scroll panels: stepping at any frame rate, clamping, settling, the speed curve, end reports, the wheel, kept state.
#include <gtest/gtest.h>

#include "ScrollPanelFixture.h"
#include "storage/PermanentStorage.h"

namespace {

using scrolltest::Lines;
using scrolltest::PanelElement;
using scrolltest::ScrollPanelTest;

// At 100 units a second 0.01 s make one unit, so 0.1 s are 10 units and a step of 50 between
// checkpoints takes half a second.
const char* const OBJECT = "speed=\"100\" storageMode=\"object\"";

TEST_F(ScrollPanelTest, AHeldDirectionMovesAtExactlyItsSpeedOnAverageWhateverTheFrameRate) {
  struct Row {
    int speed;
    int updatesPerSecond;
    int seconds;
  };
  // The rates mostly do not divide the speeds, so a remainder is left over: 100 at 60 updates
  // makes 1.67 units each time, 37 at 60 makes 0.62, 100 at 7 makes 14.29. The runs of 100 seconds
  // would show a small loss per update as a large one.
  const Row rows[] = {{100, 60, 1}, {100, 7, 1}, {100, 60, 100}, {100, 7, 100}, {37, 60, 3}, {37, 7, 3}, {1000, 7, 2}};
  for (const Row& row : rows) {
    // The second checkpoint lies at 100000, while the longest row covers 10000 units, so the end
    // never cuts a step short.
    auto& panel = Build("speed=\"" + std::to_string(row.speed) + "\" storageMode=\"object\"", 0, 100000, 2);
    Send("min pressed");
    int last = 0;
    for (int i = 0; i < row.updatesPerSecond * row.seconds; ++i) {
      panel.Update(1.0f / row.updatesPerSecond);
      const int step = panel.GetPos() - last;
      last = panel.GetPos();
      // Each update moves by the whole units its time and the kept remainder make.
      EXPECT_GE(step, row.speed / row.updatesPerSecond) << row.speed << " at " << row.updatesPerSecond;
      // The integer division rounds down: for 100 at 60 it gives 1, so a step may be 1 or 2. The
      // kept remainder accounts for the extra unit.
      EXPECT_LE(step, row.speed / row.updatesPerSecond + 1) << row.speed << " at " << row.updatesPerSecond;
      EXPECT_GE(panel.GetTime(), 0.0f);
      // A remainder of one unit's time or more, 0.01 s at speed 100, should already have become a
      // step.
      EXPECT_LT(panel.GetTime(), 1.0f / row.speed);
    }
    // The kept remainder is a float: the sum may end a hair short of the last whole unit, never more.
    EXPECT_NEAR(panel.GetPos(), row.speed * row.seconds, 1) << row.speed << " at " << row.updatesPerSecond;
    EXPECT_EQ(panel.GetInParentPos().y, panel.GetPos());
  }
}

TEST_F(ScrollPanelTest, ShortStepsBelowOneUnitKeepTheirTimeUntilTheyMakeOne) {
  // Speed 10 makes one unit last 0.1 s, longer than either update below.
  auto& panel = Build("speed=\"10\" storageMode=\"object\"", 0, 100, 3);
  Send("min pressed");
  panel.Update(0.05f);
  EXPECT_EQ(panel.GetPos(), 0);
  EXPECT_FLOAT_EQ(panel.GetTime(), 0.05f);
  // The kept 0.05 s and the new 0.06 s make 0.11 s: one unit is taken and 0.01 s stays. Were the
  // first update's time dropped, the panel would not move at all.
  panel.Update(0.06f);
  EXPECT_EQ(panel.GetPos(), 1);
  EXPECT_NEAR(panel.GetTime(), 0.01f, 1e-6f);
}

TEST_F(ScrollPanelTest, ThePositionStaysBetweenTheFirstAndTheLastCheckpoint) {
  struct Row {
    const char* press;
    const char* release;
    int start;
    int end;
    int checkpointsToGo;
  };
  // Checkpoints 0, 50 .. 200.
  const Row rows[] = {
      {"min pressed", "min not pressed", 0, 200, 1},
      {"max pressed", "max not pressed", 200, 0, -1},
      {"max pressed", "max not pressed", 0, 0, -1},
      {"min pressed", "min not pressed", 200, 200, 1},
  };
  for (const Row& row : rows) {
    auto& panel = Build("speed=\"1000\" storageMode=\"object\"", 0, 50, 5, row.start);
    Send(row.press);
    // Three seconds at 1000 units a second would cover 3000 units, far beyond the range of 200, so
    // the clamp is met in many updates and not just once.
    for (int i = 0; i < 30; ++i) {
      panel.Update(0.1f);
    }
    EXPECT_EQ(panel.GetPos(), row.end) << row.press << " from " << row.start;
    Send(row.release);
    for (int i = 0; i < 30; ++i) {
      panel.Update(0.1f);
    }
    EXPECT_EQ(panel.GetPos(), row.end) << row.press << " from " << row.start;
    // A release at an end still counts one checkpoint in its direction. The panel cannot reach it,
    // so the count stays at 1 or -1 while the position holds.
    EXPECT_EQ(panel.GetCheckpointsToGo(), row.checkpointsToGo) << row.press << " from " << row.start;
  }
}

// A script step: a message to the panel, or an update by dt seconds when message is null.
struct Step {
  const char* message;
  float dt;
};

TEST_F(ScrollPanelTest, AReleaseSettlesOnTheNextCheckpointBeyondAndFurtherReleasesAddUp) {
  // The settled position follows from where the release happens. After 0.1 s the panel is at 10
  // and goes on to 50; after 1.3 s it is at 130 and goes on to 150. A click on checkpoint 50 goes
  // to 100, because the checkpoint it stands on does not count.
  struct Row {
    const char* what;
    int start;
    std::vector<Step> steps;
    int settled;
  };
  // Checkpoints 0, 50 .. 400; speed 100 units a second.
  const Row rows[] = {
      {"a short press", 0, {{"min pressed", 0}, {nullptr, 0.1f}, {"min not pressed", 0}}, 50},
      {"a click on a checkpoint", 50, {{"min pressed", 0}, {"min not pressed", 0}}, 100},
      {"two clicks", 50, {{"min pressed", 0}, {"min not pressed", 0}, {"min pressed", 0}, {"min not pressed", 0}}, 150},
      {"a second click while settling",
       0,
       {{"min pressed", 0},
        {nullptr, 0.3f},
        {"min not pressed", 0},
        {nullptr, 0.1f},
        {"min pressed", 0},
        {"min not pressed", 0}},
       100},
      {"a long press passing checkpoints", 0, {{"min pressed", 0}, {nullptr, 1.3f}, {"min not pressed", 0}}, 150},
      {"a click downward", 200, {{"max pressed", 0}, {"max not pressed", 0}}, 150},
      {"a press downward", 200, {{"max pressed", 0}, {nullptr, 0.6f}, {"max not pressed", 0}}, 100},
      {"the opposite press drops the checkpoints to go",
       100,
       {{"min pressed", 0},
        {"min not pressed", 0},
        {"min pressed", 0},
        {"min not pressed", 0},
        {"max pressed", 0},
        {nullptr, 0.1f},
        {"max not pressed", 0}},
       50},
      {"a default position between checkpoints", 120, {{"min pressed", 0}, {"min not pressed", 0}}, 150},
      {"settling stops at the last checkpoint",
       350,
       {{"min pressed", 0}, {"min not pressed", 0}, {"min pressed", 0}, {"min not pressed", 0}},
       400},
  };
  // In the row with a second click the panel is at 40 on its way to 50, and the new release adds
  // one more checkpoint, giving 100. In the row with the opposite press the two pending
  // checkpoints are dropped, 0.1 s takes the panel from 100 to 90, and the release settles it on
  // 50.
  for (const Row& row : rows) {
    auto& panel = Build(OBJECT, 0, 50, 9, row.start);
    for (const Step& step : row.steps) {
      // A step is either a message or an update, so the dt of a message step is not used.
      if (step.message != nullptr) {
        Send(step.message);
      } else {
        panel.Update(step.dt);
      }
    }
    Settle();
    EXPECT_EQ(panel.GetPos(), row.settled) << row.what;
    // Settling runs at the base speed and stops exactly on the checkpoint.
    for (int i = 0; i < 10; ++i) {
      // These updates add 2.5 s, or 250 units, so a panel that had merely been passing the
      // checkpoint would be seen to leave it.
      panel.Update(0.25f);
    }
    EXPECT_EQ(panel.GetPos(), row.settled) << row.what;
  }
}

TEST_F(ScrollPanelTest, ADefaultPositionBetweenCheckpointsIsKeptUntilTheFirstRelease) {
  // The position 120 lies between the checkpoints 100 and 150. Without a direction or a release
  // there is no target, so five seconds of updates leave it alone.
  auto& panel = Build(OBJECT, 0, 50, 9, 120);
  for (int i = 0; i < 10; ++i) {
    panel.Update(0.5f);
  }
  EXPECT_EQ(panel.GetPos(), 120);
  EXPECT_EQ(panel.GetInParentPos().y, 120);
}

TEST_F(ScrollPanelTest, SettlingMovesAtTheBaseSpeed) {
  // One pair raises the speed from 100 to 1000 once the direction has been held for 0.5 s.
  TemplateLib::AddTemplate("speeds", testsupport::ParseElement("<speeds><pair time=\"0.5\" speed=\"1000\"/></speeds>"));
  auto& panel = Build("speed=\"100\" speedsTemplate=\"speeds\" storageMode=\"object\"", 0, 500, 3);
  Send("min pressed");
  panel.Update(0.25f);
  EXPECT_EQ(panel.GetPos(), 25);
  // The time held reaches 0.5 s in this update, and the whole update runs at the new speed: 25 +
  // 0.25 * 1000 = 275.
  panel.Update(0.25f);
  EXPECT_EQ(panel.GetSpeed(), 1000);
  EXPECT_EQ(panel.GetPos(), 275);
  Send("min not pressed");
  // After the release the same panel runs at 100 again: 275 + 0.5 * 100 = 325, still short of the
  // checkpoint at 500. At the raised speed it would already have arrived there.
  panel.Update(0.5f);
  EXPECT_EQ(panel.GetSpeed(), 100);
  EXPECT_EQ(panel.GetPos(), 325);
  // The panel is released before the template it was built with is removed.
  _control = ObjectSmartPointer<Control>();
  TemplateLib::RemoveTemplate("speeds");
}

TEST_F(ScrollPanelTest, TheSpeedCurveIsAStepFunctionOfTheTimeHeld) {
  TemplateLib::AddTemplate("speeds", testsupport::ParseElement("<speeds><pair time=\"1.0\" speed=\"200\"/>"
                                                               "<pair time=\"2.0\" speed=\"300\"/></speeds>"));
  struct Row {
    std::vector<float> updates;  // since the last direction message
    int speed;
  };
  // A pair counts from its time on, inclusive: 0.99 s is still 100, two updates of 0.5 s are
  // already 200. The speed depends on the total time held and not on the number of updates, so a
  // single update of 3 s passes both pairs and gives 300. Halves add up exactly in a float, which
  // keeps the limits 1.0 and 2.0 sharp.
  const Row rows[] = {
      {{0.5f}, 100}, {{0.99f}, 100}, {{0.5f, 0.5f}, 200}, {{1.5f}, 200}, {{0.5f, 0.5f, 0.5f, 0.5f}, 300}, {{3.0f}, 300},
  };
  for (const Row& row : rows) {
    auto& panel = Build("speed=\"100\" speedsTemplate=\"speeds\" storageMode=\"object\"", 0, 100000, 2);
    Send("min pressed");
    float held = 0.0f;
    for (float dt : row.updates) {
      panel.Update(dt);
      held += dt;
    }
    EXPECT_EQ(panel.GetSpeed(), row.speed) << "held " << held;
    // Any direction message starts the time held again, also one that changes nothing.
    Send("min pressed");
    panel.Update(0.25f);
    EXPECT_EQ(panel.GetSpeed(), 100) << "held " << held;
  }
  _control = ObjectSmartPointer<Control>();
  TemplateLib::RemoveTemplate("speeds");
}

TEST_F(ScrollPanelTest, TheButtonsHearOnlyChangesOfTheEndStates) {
  auto& panel = Build(OBJECT, 0, 50, 3);
  // The first update reports both states even though the panel has not moved; the buttons cannot
  // know them otherwise.
  panel.Update(0.1f);
  EXPECT_EQ(_maxButton->Take(), Lines{"position minimal"});
  EXPECT_EQ(_minButton->Take(), Lines{"position not maximal"});
  panel.Update(0.1f);
  EXPECT_EQ(_maxButton->Take(), Lines{});
  EXPECT_EQ(_minButton->Take(), Lines{});
  Send("min pressed");
  // Two updates bring the panel to 10 and then 20. Leaving the first end is one change, so the
  // second update adds no message, and the other button hears nothing because its own state is the
  // same.
  panel.Update(0.1f);
  panel.Update(0.1f);
  EXPECT_EQ(_maxButton->Take(), Lines{"position not minimal"});
  EXPECT_EQ(_minButton->Take(), Lines{});
  // A full second would lead to 120; the panel stops at 100, the last checkpoint, and only the
  // button that is now useless is told.
  panel.Update(1.0f);
  EXPECT_EQ(_maxButton->Take(), Lines{});
  EXPECT_EQ(_minButton->Take(), Lines{"position maximal"});
  // Without isButtonDispatcher the messages go straight to the buttons.
  EXPECT_EQ(_dispatcher->Take(), Lines{});
}

TEST_F(ScrollPanelTest, TheDispatcherHearsOneOfFourMessagesOnlyWhenItChanges) {
  auto& panel = Build("speed=\"100\" storageMode=\"object\" isButtonDispatcher=\"true\"", 0, 50, 3);
  panel.Update(0.1f);
  Send("min pressed");
  // The updates lead to 10, 20 and then the end at 100. The one at 20 brings no new combination
  // and so no message.
  panel.Update(0.1f);
  panel.Update(0.1f);
  panel.Update(1.0f);
  Send("max pressed");
  // Two seconds are enough to go from 100 back to 0 in one update, so the report jumps from one
  // end to the other without "pos not min, not max" between them.
  panel.Update(2.0f);
  EXPECT_EQ(_dispatcher->Take(),
            (Lines{"pos min, not max", "pos not min, not max", "pos not min, max", "pos min, not max"}));
  // With a dispatcher the panel no longer speaks to the buttons directly.
  EXPECT_EQ(_minButton->Take(), Lines{});
  EXPECT_EQ(_maxButton->Take(), Lines{});
}

TEST_F(ScrollPanelTest, ASingleCheckpointIsBothEndsAndThePanelNeverMoves) {
  // Base 30 and amount 1 make 30 the first and the last checkpoint, so the clamp leaves no room in
  // either direction.
  auto& panel = Build("speed=\"100\" storageMode=\"object\" isButtonDispatcher=\"true\"", 30, 50, 1, 30);
  Send("min pressed");
  panel.Update(1.0f);
  Send("min not pressed");
  panel.Update(1.0f);
  Send("max pressed");
  panel.Update(1.0f);
  EXPECT_EQ(panel.GetPos(), 30);
  // Three updates, two presses and a release lead to a single message, because the combination
  // never changes.
  EXPECT_EQ(_dispatcher->Take(), Lines{"pos min, max"});
}

TEST_F(ScrollPanelTest, ANegativeDifferenceRunsTheCheckpointsDownFromTheBase) {
  // The fourth checkpoint after base 200 lies at 200 - 4 * 50 = 0. The base is thus the last end
  // here, and a panel that starts on it is at its maximum.
  auto& panel = Build(PanelElement("HScrollPanelControl", OBJECT, 200, -50, 5, 200));
  // The set orders the values, so which end is the first depends on size and not on the order in
  // which the element counts them.
  EXPECT_EQ(panel.GetCheckpoints(), (std::set<int>{0, 50, 100, 150, 200}));
  panel.Update(0.1f);
  EXPECT_EQ(_maxButton->Take(), Lines{"position not minimal"});
  EXPECT_EQ(_minButton->Take(), Lines{"position maximal"});
  Send("max pressed");
  Send("max not pressed");
  Settle();
  EXPECT_EQ(panel.GetPos(), 150);
  // A horizontal panel puts its position into x and leaves y at 0.
  EXPECT_EQ(panel.GetInParentPos(), Point(150, 0));
}

TEST_F(ScrollPanelTest, AWheelStepOverAClaimingChildIsAClickOfOneDirection) {
  const std::string hover = "<HoverControl><position x=\"0\" y=\"0\"/></HoverControl>";
  struct Row {
    const char* what;
    bool withChild;
    bool handledBefore;
    bool captured;
    bool wheelHandled;
    bool isUp;
    Lines journal;
    int settled;
  };
  // A step counts if a child claims the pointer, the move was not claimed before, it is not
  // captured and the wheel step is still free; the last four rows each break one of these. A step
  // down acts as a click of the min button, from 100 to 150, and a step up as one of the max
  // button, to 50.
  const Row rows[] = {
      {"a step down", true, false, false, false, false, {"min pressed", "min not pressed"}, 150},
      {"a step up", true, false, false, false, true, {"max pressed", "max not pressed"}, 50},
      {"no child under the pointer", false, false, false, false, false, {}, 100},
      {"a move claimed above", true, true, false, false, false, {}, 100},
      {"a captured move", true, false, true, false, false, {}, 100},
      {"a step already taken", true, false, false, true, false, {}, 100},
  };
  for (const Row& row : rows) {
    auto& panel = Build(PanelElement("JournalVScrollPanel", OBJECT, 0, 50, 5, 100, row.withChild ? hover : ""));
    // The pointer keeps the event alive past the call, so its handled flag can be read afterwards.
    ObjectSmartPointer<MouseWheelEvent> wheel(new MouseWheelEvent(10, 10, row.captured, row.isUp));
    if (row.handledBefore) {
      // The claim on the mouse move and the one on the wheel step are separate flags, and either
      // one is enough to keep the panel still.
      wheel->SetMouseHandled();
    }
    if (row.wheelHandled) {
      wheel->SetHandled();
    }
    // The event goes in as a plain mouse move; the panel finds out by itself that it carries a
    // wheel step.
    panel.MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(wheel));
    // The cast relies on the class name given to PanelElement above and has to change with it.
    EXPECT_EQ(static_cast<scrolltest::JournalVScrollPanel&>(panel)._journal, row.journal) << row.what;
    // A step the panel ignores must stay unhandled so that another control can still take it.
    EXPECT_EQ(wheel->IsHandled(), !row.journal.empty() || row.wheelHandled) << row.what;
    Settle();
    EXPECT_EQ(panel.GetPos(), row.settled) << row.what;
  }
}

TEST_F(ScrollPanelTest, WheelStepsBeforeThePanelSettlesAddUp) {
  auto& panel = Build(PanelElement("VScrollPanelControl", OBJECT, 0, 50, 5, 0,
                                   "<HoverControl><position x=\"0\" y=\"0\"/></HoverControl>"));
  for (int i = 0; i < 3; ++i) {
    // No update comes between the steps, so the panel stays at 0 while three clicks in one
    // direction pile up to three checkpoints: 3 * 50 = 150.
    panel.MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseWheelEvent(10, 10, false, false)));
  }
  EXPECT_EQ(panel.GetCheckpointsToGo(), 3);
  Settle();
  EXPECT_EQ(panel.GetPos(), 150);
}

TEST_F(ScrollPanelTest, SetYMovesOnlyTheDrawnPanelUntilTheNextUpdate) {
  auto& panel = Build(OBJECT, 0, 50, 5, 100);
  // The message changes where the panel is drawn and what "get Y" answers, but not the position it
  // scrolls from.
  Send("set Y 7");
  EXPECT_EQ(panel.GetInParentPos().y, 7);
  EXPECT_EQ(MessageServer::SendMessageReply("P", "get Y"), "7");
  EXPECT_EQ(panel.GetPos(), 100);
  // The panel is at rest, so the update moves nothing; it just writes the position 100 back over
  // the drawn 7.
  panel.Update(0.01f);
  EXPECT_EQ(MessageServer::SendMessageReply("P", "get Y"), "100");
  // The value lies below the first checkpoint and is taken as it is, since the clamp applies to
  // the scroll position.
  Send("set Y -3");
  EXPECT_EQ(panel.GetInParentPos().y, -3);
  // A direction message restores the drawn position as well, without waiting for an update.
  Send("max pressed");
  EXPECT_EQ(panel.GetInParentPos().y, 100);
}

TEST_F(ScrollPanelTest, EachPlayerHasTheirOwnPositionAndMotionState) {
  auto& panel = Build("speed=\"100\" storageMode=\"local\"", 0, 50, 5, 50);
  Send("min pressed");
  Send("min not pressed");
  Settle();
  EXPECT_EQ(panel.GetPos(), 100);
  Send("min pressed");
  // The first player is left in the middle of a press, at 100 + 10 = 110.
  panel.Update(0.1f);
  // The new player becomes the active one, and the same panel object now shows that player's
  // state: at rest and at the default position, untouched by the press still held for the other.
  PermanentStorage::CreatePlayer("Second");
  EXPECT_EQ(panel.GetDirection(), 0);
  panel.Update(0.1f);
  EXPECT_EQ(panel.GetPos(), 50) << "the default position";
  Send("max pressed");
  Send("max not pressed");
  Settle();
  EXPECT_EQ(panel.GetPos(), 0);
  // Switching back brings the held direction and the position 110 with it, so the next 0.1 s lead
  // on to 120 without a new press.
  PermanentStorage::SetActivePlayer("Tester");
  EXPECT_EQ(panel.GetDirection(), 1);
  EXPECT_EQ(PermanentStorage::GetLocalInt("P current direction"), 1);
  EXPECT_EQ(PermanentStorage::GetLocalInt("P previous direction"), 1);
  EXPECT_EQ(PermanentStorage::GetLocalInt("P checkpoints to go"), 0);
  EXPECT_EQ(PermanentStorage::GetLocalInt("P pos"), 110);
  EXPECT_GE(PermanentStorage::GetLocalFloat("P time"), 0.0f);
  panel.Update(0.1f);
  EXPECT_EQ(panel.GetPos(), 120);
  PermanentStorage::SetActivePlayer("Second");
  EXPECT_EQ(PermanentStorage::GetLocalInt("P pos"), 0);
  EXPECT_EQ(PermanentStorage::GetLocalInt("P previous direction"), -1);
  // No update follows this press, so the stored -1 can only come from the saving when the panel is
  // destroyed.
  Send("max pressed");
  _control = ObjectSmartPointer<Control>();
  EXPECT_EQ(PermanentStorage::GetLocalInt("P current direction"), -1) << "saved at destruction";
}

// Stored values that today's data or code would not have written: the panel starts sound.
TEST_F(ScrollPanelTest, StoredValuesOutsideTheirRangesStartThePanelAtAnEndOrAtRest) {
  struct Row {
    const char* name;
    int value;
    int pos;  // after the first update
    int direction;
  };
  // Checkpoints 0, 50 .. 200; default position 100.
  const Row rows[] = {
      {"P pos", -100, 0, 0},
      {"P pos", 1000, 200, 0},
      {"P pos", 120, 120, 0},
      {"P current direction", 5, 100, 0},
      {"P current direction", -2, 100, 0},
      {"P previous direction", 2, 100, 0},
      {"P checkpoints to go", -3, 100, 0},
      {"P current direction", -1, 99, -1},
  };
  for (const Row& row : rows) {
    // The panel of the row before stored all its values, so they are removed to leave the row's
    // value as the only one set.
    for (const char* name : {"P pos", "P current direction", "P previous direction", "P checkpoints to go", "P time"}) {
      if (PermanentStorage::IsLocalNameDefined(name)) {
        PermanentStorage::UndefLocalName(name);
      }
    }
    // The value has to be in place before Build, because the panel takes up its stored state when
    // it is built.
    PermanentStorage::SetLocalInt(row.name, row.value);
    auto& panel = Build("speed=\"100\" storageMode=\"local\"", 0, 50, 5, 100);
    EXPECT_EQ(panel.GetDirection(), row.direction) << row.name << " " << row.value;
    EXPECT_EQ(panel.GetCheckpointsToGo(), 0) << row.name << " " << row.value;
    // At speed 100 this is exactly one unit, which is why the row with direction -1 expects 99 and
    // the resting rows do not move.
    panel.Update(0.01f);
    EXPECT_EQ(panel.GetPos(), row.pos) << row.name << " " << row.value;
    // The corrected position is written back, so the bad value does not survive the update.
    EXPECT_EQ(PermanentStorage::GetLocalInt("P pos"), row.pos) << row.name << " " << row.value;
    // Destroying the panel saves its state. If that happened during the next row, the old values
    // would come back over those just prepared.
    _control = ObjectSmartPointer<Control>();
  }
  // At speed 100 the kept time must lie from 0 to below 0.01 s. The stored direction is fine by
  // itself, but with a time outside that range it is dropped too and the panel rests.
  for (float time : {-0.5f, 100.0f}) {
    PermanentStorage::SetLocalFloat("P time", time);
    PermanentStorage::SetLocalInt("P current direction", 1);
    auto& panel = Build("speed=\"100\" storageMode=\"local\"", 0, 50, 5, 100);
    EXPECT_EQ(panel.GetDirection(), 0) << time;
    EXPECT_EQ(panel.GetTime(), 0.0f) << time;
    _control = ObjectSmartPointer<Control>();
  }
}

// A panel at rest after a release whose stored position lies between today's checkpoints rests there
// like a default position, and the next release settles it on a checkpoint.
TEST_F(ScrollPanelTest, AStoredRestingPositionBetweenCheckpointsRestsUntilTheNextRelease) {
  // A previous direction of 1 would point to 150 and one of -1 to 100. With no checkpoints to go
  // neither may pull the panel off 120.
  for (int prevDirection : {1, -1}) {
    PermanentStorage::SetLocalInt("P pos", 120);
    PermanentStorage::SetLocalInt("P previous direction", prevDirection);
    PermanentStorage::SetLocalInt("P checkpoints to go", 0);
    auto& panel = Build("speed=\"100\" storageMode=\"local\"", 0, 50, 5, 100);
    for (int i = 0; i < 10; ++i) {
      panel.Update(0.1f);
    }
    EXPECT_EQ(panel.GetPos(), 120) << prevDirection;
    Send("max pressed");
    // The release settles on the next checkpoint in the direction just pressed, 100, whatever the
    // stored previous direction was.
    Send("max not pressed");
    Settle();
    EXPECT_EQ(panel.GetPos(), 100) << prevDirection;
    // The panel saves itself when destroyed, so it has to go before the next round writes its own
    // values.
    _control = ObjectSmartPointer<Control>();
  }
}

TEST_F(ScrollPanelTest, BadElementsAndMessagesEndTheProcess) {
  TemplateLib::AddTemplate("empty", testsupport::ParseElement("<speeds/>"));
  TemplateLib::AddTemplate("named", testsupport::ParseElement("<speeds><step time=\"1.0\" speed=\"200\"/></speeds>"));
  TemplateLib::AddTemplate("zero", testsupport::ParseElement("<speeds><pair time=\"0.0\" speed=\"200\"/></speeds>"));
  // The second speed equals the first: speeds have to rise strictly, and the same holds for the
  // times in "early".
  TemplateLib::AddTemplate("slower", testsupport::ParseElement("<speeds><pair time=\"1.0\" speed=\"200\"/>"
                                                               "<pair time=\"2.0\" speed=\"200\"/></speeds>"));
  TemplateLib::AddTemplate("early", testsupport::ParseElement("<speeds><pair time=\"1.0\" speed=\"200\"/>"
                                                              "<pair time=\"1.0\" speed=\"300\"/></speeds>"));
  // The first pair is compared with the panel's own speed, so this template is wrong just for a
  // panel whose speed is 100 or more.
  TemplateLib::AddTemplate("base", testsupport::ParseElement("<speeds><pair time=\"1.0\" speed=\"100\"/></speeds>"));
  TemplateLib::AddTemplate("fast", testsupport::ParseElement("<speeds><pair time=\"1.0\" speed=\"100001\"/></speeds>"));
  // The attribute x is one the panel does not read, and an attribute left unread ends the process.
  TemplateLib::AddTemplate("extra",
                           testsupport::ParseElement("<speeds><pair time=\"1.0\" speed=\"200\" x=\"1\"/></speeds>"));
  struct Row {
    const char* attributes;
    int difference;
    int amount;
    int pos;
    const char* failure;
  };
  // The limits are met one step outside, such as 0 and 100001 for the speed or 10001 for the
  // amount. With difference 100000 and amount 3 each value is allowed by itself, but the last
  // checkpoint would lie at 200000. Positions 101 and -1 lie just outside the checkpoints 0 to
  // 100.
  const Row rows[] = {
      {"speed=\"0\" storageMode=\"object\"", 50, 3, 0,
       "Error: The attribute \"speed\" of <VScrollPanelControl> is \"0\": it must be between 1 and 100000"},
      {"speed=\"100001\" storageMode=\"object\"", 50, 3, 0,
       "Error: The attribute \"speed\" of <VScrollPanelControl> is \"100001\": it must be between 1 and 100000"},
      {"speed=\"100\" storageMode=\"object\"", 2147483647, 3, 0,
       "Error: The attribute \"difference\" of <checkpoints> is \"2147483647\": it must be between -100000 and "
       "100000"},
      {"speed=\"100\" storageMode=\"object\"", 100000, 3, 0,
       "Error: The attribute \"amount\" of <checkpoints> is \"3\": it must be such that the last checkpoint lies "
       "within 100000 pixels"},
      {"speed=\"100\" storageMode=\"global\"", 50, 3, 0,
       "Error: The attribute \"storageMode\" of <VScrollPanelControl> is \"global\": it must be \"object\" or "
       "\"local\""},
      {"speed=\"100\" storageMode=\"object\"", 0, 3, 0,
       "Error: The attribute \"difference\" of <checkpoints> is \"0\": it must be other than 0"},
      {"speed=\"100\" storageMode=\"object\"", 50, 0, 0,
       "Error: The attribute \"amount\" of <checkpoints> is \"0\": it must be between 1 and 10000"},
      {"speed=\"100\" storageMode=\"object\"", 50, 10001, 0,
       "Error: The attribute \"amount\" of <checkpoints> is \"10001\": it must be between 1 and 10000"},
      {"speed=\"100\" storageMode=\"object\"", 50, 3, 101,
       "Error: The attribute \"base\" of <checkpoints> is \"0\": it must be such that the checkpoints \\(0 to 100\\) "
       "hold the panel's position 101"},
      {"speed=\"100\" storageMode=\"object\"", 50, 3, -1,
       "Error: The attribute \"base\" of <checkpoints> is \"0\": it must be such that the checkpoints \\(0 to 100\\) "
       "hold the panel's position -1"},
      {"speed=\"100\" speedsTemplate=\"empty\" storageMode=\"object\"", 50, 3, 0, "Error: <speeds> holds no element"},
      {"speed=\"100\" speedsTemplate=\"named\" storageMode=\"object\"", 50, 3, 0,
       "Error: <step> may not stand in <speeds>, which holds <pair>"},
      {"speed=\"100\" speedsTemplate=\"zero\" storageMode=\"object\"", 50, 3, 0,
       "Error: The attribute \"time\" of <pair> is \"0.0\": it must be above the time of the <pair> before it \\(0 for "
       "the first\\)"},
      {"speed=\"100\" speedsTemplate=\"early\" storageMode=\"object\"", 50, 3, 0,
       "Error: The attribute \"time\" of <pair> is \"1.0\": it must be above the time of the <pair> before it \\(0 for "
       "the first\\)"},
      {"speed=\"100\" speedsTemplate=\"base\" storageMode=\"object\"", 50, 3, 0,
       "Error: The attribute \"speed\" of <pair> is \"100\": it must be above the speed before it \\(100\\)"},
      {"speed=\"100\" speedsTemplate=\"slower\" storageMode=\"object\"", 50, 3, 0,
       "Error: The attribute \"speed\" of <pair> is \"200\": it must be above the speed before it \\(200\\)"},
      {"speed=\"100\" speedsTemplate=\"fast\" storageMode=\"object\"", 50, 3, 0,
       "Error: The attribute \"speed\" of <pair> is \"100001\": it must be between 1 and 100000"},
      {"speed=\"100\" speedsTemplate=\"extra\" storageMode=\"object\"", 50, 3, 0, "not-visited-marked.xml"},
      {"speed=\"100\" speedsTemplate=\"missing\" storageMode=\"object\"", 50, 3, 0, "missing"},
  };
  for (const Row& row : rows) {
    // The failure text is a regular expression, hence the escaped parentheses in the rows. The
    // build runs in a child process, so the fixture's own panel and storage are the same for the
    // next row.
    EXPECT_EXIT(Build(row.attributes, 0, row.difference, row.amount, row.pos), ::testing::ExitedWithCode(1),
                row.failure)
        << row.attributes;
  }
  // This panel is built in the test process itself; each child process below starts with a copy of
  // it, so the messages do not affect one another.
  auto& panel = Build(OBJECT, 0, 50, 3);
  EXPECT_EXIT(Send("scroll"), ::testing::ExitedWithCode(1), "scroll");
  EXPECT_EXIT(MessageServer::SendMessageReply("P", "get X"), ::testing::ExitedWithCode(1), "get X");
  EXPECT_EXIT(Send("set Y 1.5"), ::testing::ExitedWithCode(1), "Error: \"1.5\" is not an int");
  // Dropping the recorder takes "P min button" out of the receivers. The panel's first update has
  // to report its end states and ends the process because nobody has that name.
  _minButton = ObjectSmartPointer<testsupport::RecordingReceiver>();
  EXPECT_EXIT(panel.Update(0.1f), ::testing::ExitedWithCode(1), "P min button");
  _control = ObjectSmartPointer<Control>();
  // The name "missing" does not stand here because no template was ever added under it.
  for (const char* name : {"empty", "named", "zero", "slower", "early", "base", "fast", "extra"}) {
    TemplateLib::RemoveTemplate(name);
  }
}

}  // namespace
