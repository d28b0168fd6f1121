// The players dialog of the sample game, headless: the sample screen on the sample resources and script, driven by clicks and typing.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/LuaInterface.h"
#include "app/Message.h"
#include "app/ScriptMap.h"
#include "core/CurrentDirectory.h"
#include "game/shell/PlayersDispatcherControl.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlContainer.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "support/FailureCapture.h"
#include "support/RenderDeviceFixture.h"
#include "support/SoundAndWindow.h"

namespace {

using testsupport::CaptureFailure;

// Places on the sample screen, in game coordinates (the dialog's panels in their "in" places).
struct Place {
  int x;
  int y;
};
const Place PLAYERS_BUTTON = {100, 460};
const Place SELECT = {660, 460};
const Place NEW = {660, 400};
const Place RENAME = {660, 340};
const Place DELETE = {660, 280};
const Place CANCEL = {660, 220};
const Place NAME_OK = {330, 340};
const Place DIALOG_OK = {400, 260};     // the one button of a modal dialog
const Place DIALOG_DELETE = {330, 260};  // the first of two
// The list's k-th line from the top.
Place ListLine(int k) { return {330, 470 - 30 * k + 14}; }

class PlayersDialogTest : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    std::filesystem::copy(std::string(QUENBOR_SOURCE_DIR) + "/data", _folder.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    _previousDirectory = CurrentDirectory();
    ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", false);
    for (const char* name : {"isFullScreen", "isCursorCustom"}) {
      PermanentStorage::SetGlobalBool(name, name == std::string("isCursorCustom"));
    }
    for (const char* name : {"Sound Volume", "Music Volume"}) {
      PermanentStorage::SetGlobalFloat(name, 0.8f);
    }
    // The first player's menu music is the second tank's, so that a switch of player is heard.
    PermanentStorage::SetLocalString("Current Tank", "2");
    _sound.Open();
    ASSERT_NO_FATAL_FAILURE(_window.Open());
    if (ScriptMap::luaState == nullptr) {
      ScriptMap::Open();
      RegisterLuaBindings();
    }
    ScriptMap::RunFile("start.lua");
    MessageServer::ProcessPostedMessages();
    ShowScreen("players");
  }

  void TearDown() override {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    Core::resourceManager.Clear();
    Core::resourceManager._frameAnimations.Clear();
    Core::resourceManager._oldAnimations.Clear();
    Core::resourceManager._strings.clear();
    _sound.Close();
    _window.Close();
    ASSERT_EQ(::chdir(_previousDirectory.c_str()), 0);
    RenderDeviceFixture::TearDown();
  }

  static void ShowScreen(const std::string& name) {
    MessageServer::SendMessage("post:lua:ShowScreen", name);
    MessageServer::ProcessPostedMessages();
  }

  // Frames of 50 ms, enough for every panel and dialog to arrive.
  static void Run(float seconds = 1.0f) {
    for (float t = 0; t < seconds; t += 0.05f) {
      Core::rootContainer->Update(0.05f);
      Sound::soundSystem.Update(0.05f);
    }
  }

  static void Click(Place place) {
    Core::rootContainer->MouseMove(place.x, place.y);
    Core::rootContainer->MouseDown(place.x, place.y);
    Core::rootContainer->MouseUp(place.x, place.y);
    Run();
  }

  // A backspace goes as its key (VK_BACK), every other character as itself.
  static void Type(const std::string& text) {
    for (char c : text) {
      int code = c == '\b' ? -VK_BACK : static_cast<int>(static_cast<unsigned char>(c));
      Core::rootContainer->AcceptMessage(Message("KeyPress", std::to_string(code)));
    }
  }

  static std::string Highlighted() { return MessageServer::SendMessageReply("Players listbox", "get active"); }
  static std::string NameTyped() { return MessageServer::SendMessageReply("Player name edit", "get value"); }
  static std::string ModalState() { return MessageServer::SendMessageReply("Players modal dialog", "get state"); }

  // The recorder's handle of a track's stream: handles are given out in order to every loaded
  // sample, stream and playback.
  DWORD Stream(const std::string& file) const {
    DWORD handle = 0;
    for (const std::string& call : _sound.recorder.Calls()) {
      if (call.rfind("BASS_SampleLoad", 0) == 0 || call.rfind("BASS_StreamCreateFile", 0) == 0 ||
          call.rfind("BASS_SamplePlayEx", 0) == 0) {
        ++handle;
        if (call.find("\"sound\\" + file + "\"") != std::string::npos) {
          return handle;
        }
      }
    }
    return 0;
  }
  bool IsPlaying(const std::string& file) const {
    const platform::BassRecorder::ChannelState* channel = _sound.recorder.Channel(Stream(file));
    return channel != nullptr && channel->playing;
  }

  PlayersDispatcherControl* Dispatcher() const {
    return dynamic_cast<PlayersDispatcherControl*>(MessageServer::GetReceiver("Players dispatcher")._object);
  }

  // From the list's "New" (the only player "Tester"): an empty name, or one of blanks, does nothing; a
  // taken one, with blanks after it or not, is refused until its dialog's ok. The name box stays open.
  void RefuseEmptyBlankAndTakenNames() {
    Click(NEW);
    EXPECT_EQ(NameTyped(), "");
    Click(NAME_OK);
    EXPECT_EQ(PermanentStorage::GetAllPlayerNames().size(), 1u);
    EXPECT_EQ(ModalState(), "invisible");
    Type("   ");
    Click(NAME_OK);
    EXPECT_EQ(PermanentStorage::GetAllPlayerNames().size(), 1u);
    EXPECT_EQ(ModalState(), "invisible");
    Type("\b\b\bTester  ");
    Click(NAME_OK);
    EXPECT_EQ(ModalState(), "showing");
    EXPECT_TRUE(CaptureFailure([] { MessageServer::SendMessage("Player name edit", "disable cursor"); }).failed)
        << "the cursor is off while the dialog shows";
    Click(DIALOG_OK);
    EXPECT_EQ(ModalState(), "invisible");
    EXPECT_EQ(PermanentStorage::GetAllPlayerNames().size(), 1u);
  }

  // The stored state that a player starts with.
  static void ExpectNewPlayersStart() {
    EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 0);
    EXPECT_EQ(PermanentStorage::GetLocalInt("LevelNumber"), 1);
    EXPECT_EQ(PermanentStorage::GetLocalInt("Lap Number"), 0);
    EXPECT_TRUE(PermanentStorage::GetLocalBool("Want tutorial"));
    EXPECT_FALSE(PermanentStorage::GetLocalBool("inLove"));
    for (const char* cup : {"1 Cup", "2 Cup", "3 Cup"}) {
      EXPECT_EQ(PermanentStorage::GetLocalString(cup), "None") << cup;
    }
    EXPECT_EQ(PermanentStorage::GetLocalString("Current Tank"), "1");
  }

  std::string _previousDirectory;
  shelltest::RecordedSound _sound;
  shelltest::ApplicationWindow _window;
};

TEST_F(PlayersDialogTest, ThePlayersAreCreatedChosenRenamedAndDeletedThroughTheSampleDialog) {
  Run();
  EXPECT_TRUE(IsPlaying("Menu2.wav")) << "the screen plays the active player's menu music";
  Click(PLAYERS_BUTTON);
  EXPECT_EQ(Highlighted(), "Tester");

  // A new player, after the names the name box refuses.
  RefuseEmptyBlankAndTakenNames();
  Type("\b\b\b\b\b\b\b\b Anna ");
  EXPECT_EQ(NameTyped(), " Anna ");
  // The ok outside an input entry, so that the intro waits among the posted messages: meanwhile
  // the dialog can be opened again.
  MessageServer::SendMessage("Players dispatcher", "Enter your name ok pressed");
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Anna");
  EXPECT_EQ(Dispatcher()->GetReportFinishTo(), "");
  EXPECT_EQ(Dispatcher()->GetFinishMessage(), "");
  EXPECT_FALSE(CaptureFailure([] {
                 MessageServer::SendMessage("Players dispatcher", "report finish to lua:DialogClosed");
                 MessageServer::SendMessage("Players dispatcher", "set finish message again");
                 MessageServer::SendMessage("Players dispatcher", "Show dialog");
               }).failed);
  EXPECT_EQ(Highlighted(), "Anna");
  // A pass a link: the dispatcher's "Start intro", then the intro's screen that the script posts.
  MessageServer::ProcessPostedMessages();
  MessageServer::ProcessPostedMessages();
  EXPECT_FALSE(MessageServer::IsReceiver("Players dispatcher")) << "the intro shows";
  ExpectNewPlayersStart();
  Run(1.5f);
  EXPECT_FALSE(IsPlaying("Menu2.wav")) << "the old player's music has faded out";

  // Back to the first player: his music comes back.
  ShowScreen("players");
  Click(PLAYERS_BUTTON);
  EXPECT_EQ(Highlighted(), "Anna");
  Click(ListLine(1));
  EXPECT_EQ(Highlighted(), "Tester");
  Click(SELECT);
  Run(1.0f);
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Tester");
  EXPECT_TRUE(IsPlaying("Menu2.wav"));
  EXPECT_FALSE(IsPlaying("Menu1.wav"));
  EXPECT_NE(LogText().find("Players dispatcher closed for Tester"), std::string::npos);

  // A rename to the same name changes nothing; a new name renames and refills the list.
  Click(PLAYERS_BUTTON);
  Click(ListLine(0));
  Click(RENAME);
  EXPECT_EQ(NameTyped(), "Anna");
  Click(NAME_OK);
  EXPECT_FALSE(MessageServer::IsReceiver("Player name edit")) << "the name box is closed";
  EXPECT_TRUE(PermanentStorage::DoesPlayerExist("Anna"));
  Click(ListLine(0));
  Click(RENAME);
  Type(" Maria");
  Click(NAME_OK);
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames(), (std::set<std::string>{"Anna Maria", "Tester"}));
  EXPECT_EQ(Highlighted(), "Tester") << "the refilled list highlights the active player";
  MessageServer::SendMessage("Players listbox", "set active Anna Maria");
  EXPECT_EQ(Highlighted(), "Anna Maria");

  // The active player cannot be deleted; another one can.
  Click(ListLine(1));
  Click(DELETE);
  EXPECT_EQ(ModalState(), "showing");
  Click(DIALOG_OK);
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames().size(), 2u);
  Click(ListLine(0));
  Click(DELETE);
  Click(DIALOG_DELETE);
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames(), (std::set<std::string>{"Tester"}));
  EXPECT_EQ(MessageServer::SendMessageReply("Players listbox", "is empty"), "false");
  Click(CANCEL);
  EXPECT_EQ(Dispatcher()->GetReportFinishTo(), "");
}

}  // namespace
