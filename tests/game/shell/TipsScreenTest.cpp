// The tips of the sample game, headless: the aquarium screen with the sample tips file and bubble template.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SoundAndWindow.h"
#include "app/LuaInterface.h"
#include "app/ScriptMap.h"
#include "controls/ExpandingControl.h"
#include "core/CurrentDirectory.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlContainer.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "support/RenderDeviceFixture.h"

namespace {

class TipsScreenTest : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    std::filesystem::copy(std::string(QUENBOR_SOURCE_DIR) + "/data", _folder.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    _previousDirectory = CurrentDirectory();
    ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", false);
    _sound.Open();
    ASSERT_NO_FATAL_FAILURE(_window.Open());
    if (ScriptMap::luaState == nullptr) {
      ScriptMap::Open();
      RegisterLuaBindings();
    }
    ScriptMap::RunFile("start.lua");
    MessageServer::ProcessPostedMessages();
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

  // From another screen, as the player comes to it (not the menu, whose scripted animation the
  // test's script state would keep alive past the test).
  static void ShowAquarium() {
    MessageServer::SendMessage("post:lua:ShowScreen", "players");
    MessageServer::ProcessPostedMessages();
    MessageServer::SendMessage("post:lua:ShowAquarium", "aquarium");
    MessageServer::ProcessPostedMessages();
  }

  // Frames of 50 ms with the posted messages of each.
  static void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) {
      Core::rootContainer->Update(0.05f);
      MessageServer::ProcessPostedMessages();
    }
  }

  static ExpandingControl* Bubble() {
    if (!MessageServer::IsReceiver("ShopTips")) {
      return nullptr;
    }
    return dynamic_cast<ExpandingControl*>(MessageServer::GetReceiver("ShopTips")._object);
  }

  int TipChimes() const {
    int chimes = 0;
    for (const std::string& call : _sound.recorder.Calls()) {
      chimes += call.rfind("BASS_SamplePlayEx", 0) == 0 ? 1 : 0;
    }
    return chimes;
  }

  std::string _previousDirectory;
  shelltest::RecordedSound _sound;
  shelltest::ApplicationWindow _window;
};

TEST_F(TipsScreenTest, AWonLevelPastTheSecondBringsTheNextTipOnceAsABubbleThatGoesAgain) {
  // The player is past the tutorial and has just won his third level.
  PermanentStorage::SetLocalBool("Want tutorial", false);
  PermanentStorage::SetLocalInt("LevelNumber", 3);
  PermanentStorage::SetLocalBool("Show next shop tip", true);
  _sound.recorder.ClearCalls();
  ShowAquarium();
  EXPECT_FALSE(PermanentStorage::GetLocalBool("Show next shop tip"));
  Run(1.0f);
  EXPECT_EQ(Bubble(), nullptr);
  Run(1.5f);
  ASSERT_NE(Bubble(), nullptr);
  EXPECT_EQ(Bubble()->GetState(), ExpandingControl::VISIBLE_STATE);
  EXPECT_EQ(TipChimes(), 1);
  EXPECT_EQ(PermanentStorage::GetLocalString("Current Tip"), "buyFish");
  Run(10.0f);
  EXPECT_EQ(Bubble(), nullptr);

  // Without a new won level the screen shows no tip.
  ShowAquarium();
  Run(3.0f);
  EXPECT_EQ(Bubble(), nullptr);
  PermanentStorage::SetLocalBool("Show next shop tip", true);
  ShowAquarium();
  Run(2.5f);
  ASSERT_NE(Bubble(), nullptr);
  EXPECT_EQ(PermanentStorage::GetLocalString("Current Tip"), "plants");
}

}  // namespace
