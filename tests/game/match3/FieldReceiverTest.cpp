// The field's messages: pause and continue, the timer bar, the lightning's strikes, the reshuffle, the dialogs' answers, the editor's commands and the first-time hints.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FieldInputFixture.h"
#include "FieldLevelFixture.h"
#include "gui/MessageServer.h"
#include "support/FailureCapture.h"

namespace {

using inputtest::FieldInputTest;
using inputtest::InputField;

using inputtest::GRID;

// Each test sends the field a text message through the message server and then checks either the
// field's own state or what the named spies were told. The set-up lays the same GRID every time,
// so cell coordinates in the tests refer to that grid unless a test lays its own.
class FieldReceiverTest : public FieldInputTest {
 protected:
  ~FieldReceiverTest() noexcept override {}
  void SetUp() override {
    FieldInputTest::SetUp();
    Field().SetGrid(GRID);
    // The seen flag lives in PermanentStorage rather than in the field, so a value left there
    // would decide whether the three hint still comes. It is removed only when defined.
    if (PermanentStorage::IsLocalNameDefined("three_hint")) {
      PermanentStorage::UndefLocalName("three_hint");
    }
  }
  // Static, so that the lambdas without captures handed to CaptureFailure can call it.
  static void Send(const std::string& message) { MessageServer::SendMessage("GameField", message); }
};

// Each row sends its messages in order to a field that is running and has no bubble open, then
// compares the end state. A plain pause stops both groups of effects and opens no bubble; a hint
// pause opens the bubble and stops the fall effects alone. Either continue undoes all of it.
TEST_F(FieldReceiverTest, PauseAndContinueStopTheFieldAndItsEffectsButAHintPausesOnlyTheFalls) {
  struct Row {
    std::vector<std::string> messages;
    bool paused, bubble, fieldEffectsPaused, fallEffectsPaused, hintHeld;
  };
  const Row rows[] = {
      {{"Pause"}, true, false, true, true, true},
      {{"Pause menu"}, true, false, true, true, true},
      {{"Pause hint"}, true, true, false, true, true},
      {{"Pause", "Continue"}, false, false, false, false, false},
      {{"Pause hint", "Continue hint"}, false, false, false, false, false},
      {{"Continue"}, false, false, false, false, false},
  };
  for (const Row& row : rows) {
    Field()._isGamePaused = false;
    Field().SetBubbleOpen(false);
    // Starts as true so that both outcomes can be seen: a pause must leave it alone, and a
    // continue must clear it. Starting from false, the continue rows would pass even if nothing
    // were cleared.
    Field()._isHintPaused = true;
    // New effects for each row, because those of an earlier row may have been left paused.
    ParticleEffect* fieldEffect = Field()._fieldEffects.StartEffect("TestEffect");
    ParticleEffect* fallEffect = Field()._fallEffects.StartEffect("TestEffect");
    std::string what;
    bool fieldEffectsEverPaused = false;
    for (const std::string& message : row.messages) {
      Send(message);
      what += message + "; ";
      // Gathered after every message, since the row "Pause hint", "Continue hint" ends with the
      // effects running either way. The check after the loop would miss a pause in between.
      fieldEffectsEverPaused = fieldEffectsEverPaused || fieldEffect->paused;
    }
    EXPECT_EQ(Field()._isGamePaused, row.paused) << what;
    EXPECT_EQ(Field().BubbleOpen(), row.bubble) << what;
    EXPECT_EQ(fieldEffect->paused, row.fieldEffectsPaused) << what;
    EXPECT_EQ(fallEffect->paused, row.fallEffectsPaused) << what;
    EXPECT_EQ(Field()._isHintPaused, row.hintHeld) << what;
    if (row.messages.front() == "Pause hint") {
      EXPECT_FALSE(fieldEffectsEverPaused) << what << ": the field's effects run all the time";
    }
  }
}

TEST_F(FieldReceiverTest, ScriptsSetTheTimerBarAndItsShine) {
  Send("Set timer 0.25");
  EXPECT_FLOAT_EQ(Field().Timer().GetProgress(), 0.25f);
  Send("Set timer shine on");
  EXPECT_TRUE(Field().Timer().IsShining());
  Send("Set timer shine off");
  EXPECT_FALSE(Field().Timer().IsShining());
  // Switching the shine off leaves its phase at three quarters of the period, not at zero.
  EXPECT_FLOAT_EQ(Field().Timer().GetShinePhase(), 0.75f * Field().Timer().GetShinePeriod());
  EXPECT_EQ(testsupport::CaptureFailure([] { Send("Set timer 1.5"); }).Head(),
            "Error: The value \"the timer's progress\" is 1.5: it must be between 0 and 1");
  EXPECT_EQ(testsupport::CaptureFailure([] { Send("Set timer shine x"); }).Head(),
            "Error: The value \"timer shine\" is \"x\": it must be \"on\" or \"off\"");
}

// An unknown message is ignored without a failure, so the texts sent here must match the field's
// letter for letter; a changed one would show up only as unchanged flags and an empty spy.
TEST_F(FieldReceiverTest, TheTimerRunsAgainAndTheSecondReshuffleStepArmsTheReminderAndUnblocksInput) {
  Field()._isTimerStopped = true;
  Send("ContinueTimer");
  EXPECT_FALSE(Field()._isTimerStopped);
  Field()._isReshuffling = true;
  Field()._chips = {0, 1, 2, 3};  // the reshuffle colours the grid anew from the level's colours
  // The spy has to exist before the message goes out, or the reminder's three messages would not
  // be recorded. Asking for the same name again below gives the same spy.
  Spy("fieldReminder");
  Send("Reshufle");
  EXPECT_EQ(Spy("fieldReminder").messages,
            (std::vector<std::string>{"set delay 1.0", "set message ContinueTimer", "report to GameField"}));
  EXPECT_FALSE(Field()._isReshuffling);
}

TEST_F(FieldReceiverTest, ALightningStrikeClearsItsCellWithTheLightningSound) {
  // A value far from 0.3, so that the check below proves the strike sets the hide time itself.
  Field().Cell(1, 2)._hideTime = 5.0f;
  // Empties the list of sounds played so far, leaving only the strike's own sound to be compared.
  TakePlayed();
  Send("Clear cell 1,2");
  EXPECT_EQ(Field().Cell(1, 2)._color, EMPTY_CELL);
  EXPECT_FLOAT_EQ(Field().Cell(1, 2)._hideTime, 0.3f);
  EXPECT_EQ(Field()._levelScore.GetRealScore(), 10) << "the lightning's points";
  EXPECT_EQ(TakePlayedNames(), std::vector<std::string>{"item_lighting"});
  EXPECT_TRUE(testsupport::CaptureFailure([] { Send("Clear cell 1;2"); }).failed);
  // One cell left of the field, one with the largest 32-bit row number, to which nothing can be
  // added without overflow, and one beyond the last column. The expected text takes the sizes from
  // the field, but 15 must stay past its last column if GRID grows.
  for (const char* cell : {"-1,0", "0,2147483647", "15,0"}) {
    EXPECT_EQ(testsupport::CaptureFailure([&] { Send(std::string("Clear cell ") + cell); }).Head(),
              "Error: The value \"message\" is \"Clear cell " + std::string(cell) +
                  "\": it must be \"Clear cell x,y\" of a cell among the field's " + std::to_string(Field()._sizeX) +
                  " columns and " + std::to_string(Field()._sizeY) + " rows")
        << cell;
  }
}

// Each message and what the screen's receivers are told; queries are answered from the table.
TEST_F(FieldReceiverTest, DialogAnswersAndEditorCommandsTellTheScreenTheirParts) {
  using Told = std::map<std::string, std::vector<std::string>>;
  struct Row {
    std::string message;
    // Receiver, then query, then the reply it gives. Queries do not count as messages, which is
    // why the list box is absent from the expected map of the delete row.
    std::map<std::string, std::map<std::string, std::string>> answers;
    Told told;
  };
  const std::string modal = "Game field modal dialog";
  const Row rows[] = {
      {"StatButtonOk", {}, {{"Statistics modal dialog", {"hide"}}, {"exit spy", {"leave"}}}},
      {"Lose money ok", {}, {{modal, {"hide"}}, {"exit spy", {"leave"}}}},
      {"Overwrite level no pressed", {}, {{"Overwrite confirmation modal dialog", {"hide"}}}},
      {"Enter level name cancel pressed", {}, {{modal, {"hide"}}}},
      {"Delete level no pressed", {}, {{modal, {"hide"}}}},
      {"Set level time cancel pressed", {}, {{modal, {"hide"}}}},
      {"Editor save level", {}, {{modal, {"instantiate LevelNameEditTemplate"}}, {"Level name edit", {"set value lv"}}}},
      {"Editor delete level",
       {{"File listbox", {{"is empty", "false"}, {"get active", "L7"}}}},
       {{modal, {"template DeleteLevelDialogTemplate", "defineText [filename] L7", "create instance"}}}},
      {"Editor delete level", {{"File listbox", {{"is empty", "true"}}}}, {}},
      {"Editor set time", {}, {{modal, {"instantiate SetLevelTimeTemplate"}}, {"Level time edit", {"set value 75"}}}},
      {"Set level time ok pressed", {{"Level time edit", {{"get value", "90"}}}}, {{modal, {"hide"}}}},
      {"Editor select level chips", {}, {{modal, {"instantiate ChipsDialogSelectTemplate"}}}},
      {"Select level chips ok", {}, {{modal, {"hide"}}}},
  };
  for (const Row& row : rows) {
    // Spies are made anew for each row, while the exit spy lives through all of them and has to be
    // emptied by hand; otherwise messages of earlier rows would count again.
    _spies.clear();
    _exit->messages.clear();
    // All these receivers are spied on in every row, not just the ones a row expects, so a message
    // to the wrong one of them fails the comparison.
    for (const std::string& name : {modal, std::string("Statistics modal dialog"), std::string("Level name edit"),
                                    std::string("Overwrite confirmation modal dialog"), std::string("File listbox"),
                                    std::string("Level time edit")}) {
      Spy(name);
    }
    for (const auto& answers : row.answers) {
      Spy(answers.first).answers = answers.second;
    }
    // The name and time that the save and set-time rows expect to find in the edit boxes, as "set
    // value lv" and "set value 75".
    Field().Editor().SetLevelName("lv");
    Field().Editor().SetLevelTime(75);
    Send(row.message);
    Told told;
    for (const auto& spy : _spies) {
      // Receivers that were told nothing are left out, so an empty expected map means silence:
      // with an empty list box, "Editor delete level" must not open a dialog.
      if (!spy.second->messages.empty()) {
        told[spy.first] = spy.second->messages;
      }
    }
    if (!_exit->messages.empty()) {
      told["exit spy"] = _exit->messages;
    }
    EXPECT_EQ(told, row.told) << row.message;
  }
  // The table sees only what others are told. This checks the editor itself: the text "90" from
  // the edit box must replace the 75 set in the loop.
  Spy("Level time edit").answers["get value"] = "90";
  Send("Set level time ok pressed");
  EXPECT_EQ(Field().Editor().GetLevelTime(), 90);
}

// The chips travel as a string of digits on the editor's side and as one flag per digit,
// editor_chip0 to editor_chip8, on the dialog's side. From "037", unticking 3 and ticking 8 gives
// "078", with the digits in rising order.
TEST_F(FieldReceiverTest, TheChipDialogShowsTheLevelsChipsAsTickedBoxesAndReadsThemBack) {
  Field().Editor().SetLevelChips("037");
  Spy("Game field modal dialog");
  Send("Editor select level chips");
  for (int digit = 0; digit < 9; ++digit) {
    EXPECT_EQ(PermanentStorage::GetLocalBool("editor_chip" + std::to_string(digit)),
              digit == 0 || digit == 3 || digit == 7)
        << digit;
  }
  PermanentStorage::SetLocalBool("editor_chip3", false);
  PermanentStorage::SetLocalBool("editor_chip8", true);
  Send("Select level chips ok");
  EXPECT_EQ(Field().Editor().GetLevelChips(), "078");
}

TEST_F(FieldReceiverTest, TheEditorStartsANewLevelAtTheStartingPositionAndResetsBornCells) {
  // With no columns and no rows, the new field's position is this point itself.
  Field()._center = Point(300, 200);
  Send("Editor new level");
  EXPECT_EQ(Field().Editor().GetLevelName(), "noname");
  EXPECT_EQ(Field()._sizeX, 0);
  EXPECT_EQ(Field()._sizeY, 0);
  EXPECT_EQ(Field().Position(), Point(300, 200));

  Field().SetGrid({"01", "23"});
  // Makes sure the cell is not a born cell beforehand, so that the reset is what marks it. The
  // checks after it expect row 0 marked and the row 1 cell left alone.
  ASSERT_FALSE(Field().Cell(0, 0)._born);
  Send("Editor reset born point");
  EXPECT_TRUE(Field().Cell(0, 0)._born);
  EXPECT_TRUE(Field().Cell(1, 0)._born);
  EXPECT_FALSE(Field().Cell(0, 1)._born);
}

TEST_F(FieldReceiverTest, OpeningTheLevelListFillsItWithTheFilesLevelsAndMarksTheFirst) {
  _folder.Write("VmLevels.xml", "<Levels><Level id=\"first\"/><Level id=\"second\"/></Levels>");
  Spy("File listbox");
  Send("Editor open level");
  // The order matters: the list is cleared before the names are added in file order, and the first
  // can be made active only once it is there.
  EXPECT_EQ(Spy("File listbox").messages,
            (std::vector<std::string>{"clear", "add normal first", "add normal second", "set active first"}));
}

TEST_F(FieldReceiverTest, UnknownMessagesAreIgnoredAndQueriesAreNotServed) {
  EXPECT_FALSE(testsupport::CaptureFailure([] { Send("Nonsense"); }).failed);
  // "Pause" is a message the field knows, so the failure comes from asking for a reply and not
  // from the text.
  EXPECT_TRUE(testsupport::CaptureFailure([] { MessageServer::SendMessageReply("GameField", "Pause"); }).failed);
}

// A hint waits while the hint pause runs and comes back after HINT_PAUSE until it can show; once
// shown, the pause starts anew.
TEST_F(FieldReceiverTest, AHintDuringTheHintPauseComesBackUntilItShows) {
  Field()._hintPause = 0.5f;
  Send("timer_hint");
  EXPECT_FALSE(Field()._hintQueue.IsEmpty());
  // In frame-sized steps: a message sent back by its own delivery is counted down by the same step.
  const float step = Field().HINT_PAUSE * 0.6f;
  // With steps of 0.6 of the pause, the first leaves the hint waiting. The second reaches 1.2,
  // delivers it, and it is sent back because _hintPause is still 0.5; counted down by that same
  // step, it has 0.4 left, so the third step delivers it again.
  Field()._hintQueue.Update(step);
  Field()._hintQueue.Update(step);
  EXPECT_FALSE(Field()._hintQueue.IsEmpty()) << "back, and waiting again";
  EXPECT_FLOAT_EQ(Field()._hintPause, 0.5f);
  // Cleared by hand, because updating the queue alone does not run the hint pause down.
  Field()._hintPause = 0.0f;
  Field()._hintQueue.Update(step);
  EXPECT_TRUE(Field()._hintQueue.IsEmpty());
  EXPECT_FLOAT_EQ(Field()._hintPause, Field().HINT_PAUSE) << "shown";
}

// The cell hints point at a random qualifying cell, and their bubble holds the help clocks; without
// one, or after the last paint, nothing happens and nothing comes back.
TEST_F(FieldReceiverTest, CellHintsPointAtAQualifyingCellOrAreDropped) {
  struct Row {
    const char* message;
    std::function<void(InputField&)> prepare;
    int allPaints;
    bool shown;
    // Worked out from (100, 50) with 44 per cell plus 23. Columns count rightwards, but row 0 has
    // the largest y: cell (2, 1) gives 100 + 88 + 23 = 211 and 50 + 44 + 23 = 117. An empty point
    // means the hint points at no cell.
    Point target;
  };
  const auto none = [](InputField&) {};
  const Row rows[] = {
      {"lock_hint", none, 5, false, Point()},
      {"lock_hint", [](InputField& f) { f.Cell(2, 1)._locks = 1; }, 5, true, Point(100 + 88 + 23, 50 + 44 + 23)},
      {"lock_hint", [](InputField& f) { f.Cell(2, 1)._locks = 1; }, 0, false, Point()},
      {"double_lock_hint", [](InputField& f) { f.Cell(3, 2)._locks = 2; }, 5, true, Point(100 + 132 + 23, 50 + 23)},
      {"double_hint", [](InputField& f) { f.Cell(0, 0)._paint = 2; }, 5, true, Point(100 + 23, 50 + 88 + 23)},
      {"double_hint", [](InputField& f) { f.Cell(0, 0)._paint = 1; }, 5, false, Point()},
      {"bomb_hint fire_cracker", [](InputField& f) { f.SetBonus(3, 0, 1); }, 5, true, Point(100 + 132 + 23, 50 + 88 + 23)},
      {"timer_hint", none, 0, false, Point()},
      {"eye_hint", none, 5, true, Point()},
  };
  for (const Row& row : rows) {
    Field().SetGrid(GRID);
    Field()._hintQueue = DelayedMessageQueue();
    // A hint that was shown sets this to HINT_PAUSE, and the next row's hint would then wait in
    // the queue instead of being shown or dropped.
    Field()._hintPause = 0.0f;
    Field()._hintPoint = Point();
    Field()._isHintPaused = false;
    Field()._allPaints = row.allPaints;
    row.prepare(Field());
    Send(row.message);
    EXPECT_EQ(Field()._hintPause, row.shown ? Field().HINT_PAUSE : 0.0f) << row.message;
    EXPECT_EQ(Field()._isHintPaused, row.shown) << row.message << ": a bubble shown holds the help clocks";
    // Holds for both outcomes: a shown hint is done with, and one without a qualifying cell is
    // dropped.
    EXPECT_TRUE(Field()._hintQueue.IsEmpty()) << row.message;
    EXPECT_EQ(Field()._hintPoint, row.target) << row.message;
  }
  Field()._allPaints = 5;
  Field()._hintQueue = DelayedMessageQueue();
  Send("bomb_hint nuke");
  EXPECT_FALSE(Field()._hintQueue.IsEmpty()) << "a bonus not on the field yet is looked for again";
}

TEST_F(FieldReceiverTest, TheThreeHintWaitsForStillnessAndIsNeverShownOnceSeen) {
  struct Row {
    bool seen;
    float hintPause;
    float stillTime;
    bool comesBack;
  };
  // An unseen hint comes back while the hint pause runs, or when the field has been still for only
  // 0.2; after 2.0 it does not. The last row has both a running pause and no stillness, yet
  // nothing returns, so having been seen outweighs both.
  for (const Row& row : {Row{false, 0.5f, 2.0f, true}, Row{false, 0.0f, 0.2f, true}, Row{false, 0.0f, 2.0f, false},
                         Row{true, 0.5f, 0.0f, false}}) {
    // Written for every row, so that no row depends on what the one before it left in storage.
    PermanentStorage::SetLocalBool("three_hint", row.seen);
    Field()._hintQueue = DelayedMessageQueue();
    Field()._hintPause = row.hintPause;
    Field()._stillTime = row.stillTime;
    Send("three_hint");
    EXPECT_EQ(!Field()._hintQueue.IsEmpty(), row.comesBack) << row.seen << " " << row.hintPause << " " << row.stillTime;
  }
}

// The messages that load levels, on a field built from the sample screen over a level file of six.
class FieldLevelReceiverTest : public fieldleveltest::FieldLevelTest {
 protected:
  ~FieldLevelReceiverTest() noexcept override {}
  void SetUp() override {
    FieldLevelTest::SetUp();
    std::vector<Level> levels;
    // The ids follow the places in the file, L1 first and L6 last, so the expected orders can be
    // read off the names.
    for (int k = 1; k <= 6; ++k) {
      levels.push_back({"L" + std::to_string(k), 60, {"AAA", "ada"}});
    }
    WriteLevels(levels);
    WriteChipSets({"0123"});
  }
  void TearDown() override {
    // Released before the base class tears down. As a member it would otherwise live on until the
    // fixture itself is destroyed, after TearDown.
    _listbox = ObjectSmartPointer<testsupport::RecordingReceiver>();
    FieldLevelTest::TearDown();
  }
  ObjectSmartPointer<testsupport::RecordingReceiver> _listbox;
};

TEST_F(FieldLevelReceiverTest, OpeningAListedLevelMovesTheLevelNumberByItsPlaceInTheFile) {
  fieldleveltest::LevelField& field = Build();
  _listbox = ObjectSmartPointer<testsupport::RecordingReceiver>(new testsupport::RecordingReceiver("File listbox"));
  _listbox->answers["get active"] = "L5";
  // The level number moves by the difference of the places: from place 3 to L5 at place 5 is +2,
  // so 12 becomes 14. It is not set to the place itself, as it can run past the six levels of the
  // file.
  PermanentStorage::SetLocalInt("LevelNumber", 12);
  PermanentStorage::SetLocalInt("LevelFileOrder", 3);
  // The qualified name calls this class's own handler directly, passing by the message server and
  // any override in a derived class.
  field.RifGameFieldControl::AcceptMessage("File listbox double click");
  EXPECT_EQ(PermanentStorage::GetLocalInt("LevelFileOrder"), 5);
  EXPECT_EQ(PermanentStorage::GetLocalInt("LevelNumber"), 14);
  EXPECT_EQ(field._levelName, "L5");
  EXPECT_EQ(field.Editor().GetLevelName(), "L5");
  EXPECT_EQ(_listbox->messages, std::vector<std::string>{"clear"});

}

TEST_F(FieldLevelReceiverTest, RestartLoadsTheSameLevelAgainWithItsFullTime) {
  fieldleveltest::LevelField& field = Build();
  // A copy, because a reference would compare the name with itself after the reload.
  const std::string level = field._levelName;
  // The counter and the ready flag are set as in a level well under way, so that only a real
  // reload can restore the full time and clear the flag.
  field._levelTimeCounter = 3.0f;
  field._isFieldReady = true;
  field.RifGameFieldControl::AcceptMessage("Restart");
  EXPECT_EQ(field._levelName, level);
  EXPECT_FLOAT_EQ(field._levelTimeCounter, static_cast<float>(field._levelTime));
  EXPECT_FALSE(field._isFieldReady) << "the opening plays again";
}

}  // namespace
