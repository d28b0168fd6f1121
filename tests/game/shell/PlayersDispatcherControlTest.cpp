// The players dialog's logic against recording receivers: its checks, the developer's delete-all, the delete choice and the names typed into it.

#include <gmock/gmock.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "game/shell/PlayersDispatcherControl.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "support/RecordingReceiver.h"

namespace {

using ::testing::ElementsAre;
using testsupport::CaptureFailure;
using Lines = std::vector<std::string>;

// Sends the players dispatcher text messages and checks its answers in two places: the messages
// recorded for the listbox, the list mover and the modal dialog, and the players left in
// PermanentStorage. The listbox recorder also answers queries, so a test chooses the highlighted
// player by assigning _highlighted. The control is built last in SetUp, after the players and the
// listbox's answer are in place. The typed-name tests extend this fixture with receivers for the
// name box and run one table entry per test.
class PlayersDispatcherTest : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // Anna is created after Boris, and the tests count on her being the active player.
    PermanentStorage::CreatePlayer("Boris");
    PermanentStorage::CreatePlayer("Anna");
    // The lambda reads _highlighted when the query arrives, so a test can change the highlighted
    // player after SetUp. A query other than "get active" gets "?".
    _listbox->answer = [this](const std::string& query) { return query == "get active" ? _highlighted : "?"; };
    Build("<PlayersDispatcherControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"Players dispatcher\"/>"
          "</PlayersDispatcherControl>");
  }
  void TearDown() override {
    // The receivers are released by hand because members otherwise live until the fixture object
    // is destroyed, which is after the base TearDown has released the controls.
    _listbox.reset();
    _listMover.reset();
    _modal.reset();
    ShellFixture::TearDown();
  }

  static void Send(const std::string& message) { MessageServer::SendMessage("Players dispatcher", message); }

  // What the listbox gives as highlighted; empty means that no player is.
  std::string _highlighted = "Anna";
  std::unique_ptr<testsupport::RecordingReceiver> _listbox{new testsupport::RecordingReceiver("Players listbox")};
  std::unique_ptr<testsupport::RecordingReceiver> _listMover{new testsupport::RecordingReceiver("Players list mover")};
  std::unique_ptr<testsupport::RecordingReceiver> _modal{new testsupport::RecordingReceiver("Players modal dialog")};
};

TEST_F(PlayersDispatcherTest, ShowingFillsTheListWithEveryPlayerAndHighlightsTheActiveOne) {
  // Both the receiver and the finish message must be set before "Show dialog", which asserts that
  // neither is empty.
  Send("report finish to menu");
  Send("set finish message players closed");
  Send("Show dialog");
  // The names come in alphabetical order and not in order of creation: Boris was stored before
  // Anna.
  EXPECT_THAT(_listbox->messages, ElementsAre("clear", "add normal Anna", "add normal Boris", "add normal Tester",
                                              "set active Anna"));
  EXPECT_THAT(_listMover->messages, ElementsAre("report arrival to null", "set arrival message null", "move to in"));
}

TEST_F(PlayersDispatcherTest, DeleteAsksForTheRightDialogAndOkDeletesTheHighlightedPlayer) {
  // Anna is highlighted and active here, so the first press brings the refusal; with Boris
  // highlighted the second one brings the real question.
  Send("Players dialog delete pressed");
  _highlighted = "Boris";
  Send("Players dialog delete pressed");
  EXPECT_THAT(_modal->messages, ElementsAre("instantiate CannotDeleteActivePlayerTemplate",
                                            "instantiate DeletePlayerDialogTemplate"));
  _modal->messages.clear();
  // The OK message checks the highlighted player against the active one again, as the last row of
  // the protocol test shows, so Boris must still be highlighted here.
  Send("Delete player ok");
  EXPECT_FALSE(PermanentStorage::DoesPlayerExist("Boris"));
  EXPECT_THAT(_listbox->messages, ElementsAre("remove active"));
  EXPECT_THAT(_modal->messages, ElementsAre("hide"));
}

TEST_F(PlayersDispatcherTest, DeleteAllPlayersWorksOnlyInDeveloperMode) {
  // Without the "dev" bool the message is accepted without a failure but changes neither the
  // storage nor the list.
  Send("Delete all players");
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames().size(), 3u);
  EXPECT_TRUE(_listbox->messages.empty());
  PermanentStorage::SetGlobalBool("dev", true);
  Send("Delete all players");
  // The active player survives the delete-all, and the list is then filled again from what is
  // left.
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames(), std::set<std::string>{"Anna"});
  EXPECT_THAT(_listbox->messages, ElementsAre("clear", "add normal Anna", "set active Anna"));
}

TEST_F(PlayersDispatcherTest, TheDialogsProtocolIsChecked) {
  struct Row {
    const char* highlighted;
    // Only the last message of a row is meant to fail; the ones before it bring the control into
    // the needed state.
    Lines messages;
    const char* failure;
  };
  const Row rows[] = {
      {"Anna", {"report finish to a", "report finish to b"}, "Assertion failed: _reportFinishTo == \"\""},
      {"Anna", {"report finish to "}, "Assertion failed: parameter != \"\""},
      {"Anna", {"set finish message a", "set finish message b"}, "Assertion failed: _finishMessage == \"\""},
      {"Anna", {"set finish message "}, "Assertion failed: parameter != \"\""},
      {"Anna", {"set finish message a", "Show dialog"}, "Assertion failed: _reportFinishTo != \"\""},
      {"Anna", {"report finish to a", "Show dialog"}, "Assertion failed: _finishMessage != \"\""},
      {"Anna", {"Players dialog cancel pressed"}, "Assertion failed: _reportFinishTo != \"\""},
      {"", {"Players dialog rename pressed"}, "Assertion failed: highlighted != \"\""},
      {"Anna", {"Delete player ok"}, "Assertion failed: activeValue != PermanentStorage::GetActivePlayerName()"},
  };
  for (const Row& row : rows) {
    // A fresh control for each row keeps one row's state out of the next: the first row leaves
    // _reportFinishTo as "a", and the fifth needs it empty. The old control is released before the
    // new one takes the same receiver name.
    _controls.clear();
    Build("<PlayersDispatcherControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"Players dispatcher\"/>"
          "</PlayersDispatcherControl>");
    _highlighted = row.highlighted;
    testsupport::ReportedFailure failure = CaptureFailure([&] {
      for (const std::string& message : row.messages) {
        Send(message);
      }
    });
    // The expected text contains the asserted expression itself, so renaming a variable in one of
    // the control's checks means changing the row as well.
    EXPECT_EQ(failure.Head(), row.failure) << row.messages.back();
    EXPECT_EQ(failure.File(), "game/shell/PlayersDispatcherControl.cpp");
  }
  // The last row asked to delete the active player, and the assertion came before anything was
  // removed.
  EXPECT_TRUE(PermanentStorage::DoesPlayerExist("Anna"));
}

TEST(PlayerNameTest, BlanksAtEitherEndAreDroppedAndBlanksInsideKept) {
  struct Row {
    const char* typed;
    const char* kept;
  };
  // Space, tab and the byte A0 count as blanks. The escape \xA0 ends before "Zo" because Z is no
  // hex digit; a name starting with a letter from A to F would be read as part of it.
  const Row rows[] = {
      {"Zo", "Zo"},
      {"Zo  ", "Zo"},
      {"  Zo", "Zo"},
      {" \t\xA0Zo Ann\xA0\t ", "Zo Ann"},
      {"Zo  Ann", "Zo  Ann"},
      {"", ""},
      {" ", ""},
      {" \t\xA0 ", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PlayersDispatcherControl::TrimBlanks(row.typed), row.kept) << "'" << row.typed << "'";
  }
}

// One name typed into the name box and its "OK": for a new player (renamed empty) or a rename of the
// highlighted player, among the fixture's players and one more stored as it is; what the players are
// afterwards, and what the name box and the modal dialog were told.
struct NameEntry {
  const char* name;
  const char* renamed;
  const char* stored;
  const char* typed;
  // The whole set of names is compared, so a player left over after a rename shows up as well as a
  // missing one.
  std::set<std::string> players;
  Lines nameBox;
  Lines modal;
};

// GoogleTest finds this by its name and parameter type and prints the entry's name instead of the
// bytes of the struct.
void PrintTo(const NameEntry& entry, std::ostream* out) { *out << entry.name; }

// An accepted name moves the box out, with its arrival reported to the dispatcher. A refusal
// reaches only the modal dialog, so the box stays where it is. Both lists must stay above
// NAME_ENTRIES, which copies them during initialization in order of definition.
const Lines CLOSED = {"report arrival to Players dispatcher", "set arrival message Player name out", "move to out"};
const Lines REFUSED = {"instantiate PlayerAlreadyExistsTemplate"};

// Blanks are dropped on both sides of the comparison: typed "Boris  " meets the stored "Boris",
// and typed "Zo" meets the stored "Zo  ". A player's own name does not count as taken, so Anna
// renamed to " Anna\t" closes the box without a refusal.
const NameEntry NAME_ENTRIES[] = {
    {"ANewNameOfBlanksIsIgnored", "", "", " \t ", {"Anna", "Boris", "Tester"}, {}, {}},
    {"ARenameToBlanksIsIgnored", "Boris", "", "   ", {"Anna", "Boris", "Tester"}, {}, {}},
    {"ANewNameWithTrailingBlanksIsTakenWhenTheNameIs", "", "", "Boris  ", {"Anna", "Boris", "Tester"}, {}, REFUSED},
    {"ANewNameIsTakenByAStoredNameWithTrailingBlanks", "", "Zo  ", "Zo", {"Anna", "Boris", "Tester", "Zo  "}, {},
     REFUSED},
    {"ARenameToAnotherPlayersNameWithBlanksIsRefused", "Anna", "", " Boris", {"Anna", "Boris", "Tester"}, {},
     REFUSED},
    {"ARenameToTheSameNameWithBlanksChangesNothing", "Anna", "", " Anna\t", {"Anna", "Boris", "Tester"}, CLOSED, {}},
    {"AStoredNameWithBlanksRenamedToItselfStaysAsStored", "Zo  ", "Zo  ", "Zo", {"Anna", "Boris", "Tester", "Zo  "},
     CLOSED, {}},
    {"ARenameStoresTheNameWithoutItsBlanks", "Boris", "", "  Maria Ann  ", {"Anna", "Maria Ann", "Tester"}, CLOSED,
     {}},
};

class PlayerNameEntryTest : public PlayersDispatcherTest, public ::testing::WithParamInterface<NameEntry> {
 protected:
  void TearDown() override {
    _nameEdit.reset();
    _nameMover.reset();
    _nameHolder.reset();
    _screen.reset();
    PlayersDispatcherTest::TearDown();
  }

  std::unique_ptr<testsupport::RecordingReceiver> _nameEdit{new testsupport::RecordingReceiver("Player name edit")};
  std::unique_ptr<testsupport::RecordingReceiver> _nameMover{new testsupport::RecordingReceiver("Player name mover")};
  std::unique_ptr<testsupport::RecordingReceiver> _nameHolder{
      new testsupport::RecordingReceiver("Player name edit holder")};
  std::unique_ptr<testsupport::RecordingReceiver> _screen{new testsupport::RecordingReceiver("Screen")};
};

TEST_P(PlayerNameEntryTest, TheNameIsStoredAndComparedWithoutTheBlanksAtItsEnds) {
  const NameEntry& entry = GetParam();
  if (*entry.stored != '\0') {
    PermanentStorage::CreatePlayer(entry.stored);
    // Anna is made active again after the extra player is created, since the test ends by
    // expecting her.
    PermanentStorage::SetActivePlayer("Anna");
  }
  _highlighted = entry.renamed;
  _nameEdit->answer = [&entry](const std::string& query) { return query == "get value" ? entry.typed : "?"; };
  // An empty renamed field selects the path for a new player.
  Send(*entry.renamed == '\0' ? "Players dialog new pressed" : "Players dialog rename pressed");
  // The recorders move nothing, so the test sends the list's message itself. What the name mover
  // was told up to then is cleared, which leaves only its answer to OK for the comparison.
  Send("Players list out");
  _nameMover->messages.clear();
  Send("Enter your name ok pressed");
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames(), entry.players);
  // No entry adds a player successfully or gives Anna another name, so the active player must be
  // the same in all of them.
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Anna");
  EXPECT_EQ(_nameMover->messages, entry.nameBox);
  EXPECT_EQ(_modal->messages, entry.modal);
}

// The generated names become part of the test names, so an entry's name must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Names, PlayerNameEntryTest, ::testing::ValuesIn(NAME_ENTRIES),
                         [](const ::testing::TestParamInfo<NameEntry>& info) { return std::string(info.param.name); });

TEST_F(PlayersDispatcherTest, AnUnknownMessageIsReportedAsNotProcessed) {
  testsupport::ReportedFailure failure = CaptureFailure([] { Send("Players dialog dance"); });
  EXPECT_TRUE(failure.failed);
  EXPECT_NE(failure.message.find("Players dialog dance"), std::string::npos);
}

}  // namespace
