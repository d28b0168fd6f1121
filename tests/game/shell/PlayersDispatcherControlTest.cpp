// The players dialog's logic against recording receivers: its checks, the developer's delete-all and the delete choice.

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "game/shell/PlayersDispatcherControl.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

namespace {

using ::testing::ElementsAre;
using testsupport::CaptureFailure;
using Lines = std::vector<std::string>;

class PlayersDispatcherTest : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    PermanentStorage::CreatePlayer("Boris");
    PermanentStorage::CreatePlayer("Anna");
    _listbox->answer = [this](const std::string& query) { return query == "get active" ? _highlighted : "?"; };
    Build("<PlayersDispatcherControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"Players dispatcher\"/>"
          "</PlayersDispatcherControl>");
  }
  void TearDown() override {
    _listbox.reset();
    _listMover.reset();
    _modal.reset();
    ShellFixture::TearDown();
  }

  static void Send(const std::string& message) { MessageServer::SendMessage("Players dispatcher", message); }

  std::string _highlighted = "Anna";
  std::unique_ptr<shelltest::RecordingReceiver> _listbox{new shelltest::RecordingReceiver("Players listbox")};
  std::unique_ptr<shelltest::RecordingReceiver> _listMover{new shelltest::RecordingReceiver("Players list mover")};
  std::unique_ptr<shelltest::RecordingReceiver> _modal{new shelltest::RecordingReceiver("Players modal dialog")};
};

TEST_F(PlayersDispatcherTest, ShowingFillsTheListWithEveryPlayerAndHighlightsTheActiveOne) {
  Send("report finish to menu");
  Send("set finish message players closed");
  Send("Show dialog");
  EXPECT_THAT(_listbox->messages, ElementsAre("clear", "add normal Anna", "add normal Boris", "add normal Tester",
                                              "set active Anna"));
  EXPECT_THAT(_listMover->messages, ElementsAre("report arrival to null", "set arrival message null", "move to in"));
}

TEST_F(PlayersDispatcherTest, DeleteAsksForTheRightDialogAndOkDeletesTheHighlightedPlayer) {
  Send("Players dialog delete pressed");
  _highlighted = "Boris";
  Send("Players dialog delete pressed");
  EXPECT_THAT(_modal->messages, ElementsAre("instantiate CannotDeleteActivePlayerTemplate",
                                            "instantiate DeletePlayerDialogTemplate"));
  _modal->messages.clear();
  Send("Delete player ok");
  EXPECT_FALSE(PermanentStorage::DoesPlayerExist("Boris"));
  EXPECT_THAT(_listbox->messages, ElementsAre("remove active"));
  EXPECT_THAT(_modal->messages, ElementsAre("hide"));
}

TEST_F(PlayersDispatcherTest, DeleteAllPlayersWorksOnlyInDeveloperMode) {
  Send("Delete all players");
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames().size(), 3u);
  EXPECT_TRUE(_listbox->messages.empty());
  PermanentStorage::SetGlobalBool("dev", true);
  Send("Delete all players");
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames(), std::set<std::string>{"Anna"});
  EXPECT_THAT(_listbox->messages, ElementsAre("clear", "add normal Anna", "set active Anna"));
}

TEST_F(PlayersDispatcherTest, TheDialogsProtocolIsChecked) {
  struct Row {
    const char* highlighted;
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
    _controls.clear();
    Build("<PlayersDispatcherControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"Players dispatcher\"/>"
          "</PlayersDispatcherControl>");
    _highlighted = row.highlighted;
    testsupport::ReportedFailure failure = CaptureFailure([&] {
      for (const std::string& message : row.messages) {
        Send(message);
      }
    });
    EXPECT_EQ(failure.Head(), row.failure) << row.messages.back();
    EXPECT_EQ(failure.File(), "game/shell/PlayersDispatcherControl.cpp");
  }
  EXPECT_TRUE(PermanentStorage::DoesPlayerExist("Anna"));
}

TEST_F(PlayersDispatcherTest, AnUnknownMessageIsReportedAsNotProcessed) {
  testsupport::ReportedFailure failure = CaptureFailure([] { Send("Players dialog dance"); });
  EXPECT_TRUE(failure.failed);
  EXPECT_NE(failure.message.find("Players dialog dance"), std::string::npos);
}

}  // namespace
