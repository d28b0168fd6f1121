// Sample game tests: the game's own script on a copy of the data folder, headless, with recorded sound.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/LuaInterface.h"
#include "app/ScriptMap.h"
#include "core/CurrentDirectory.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlContainer.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "support/RenderDeviceFixture.h"
#include "support/SoundAndWindow.h"

namespace shelltest {

// Runs "start.lua" in a copy of the data folder, which becomes the current folder for the test.
class SampleScriptTest : public RenderDeviceFixture {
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

  std::string _previousDirectory;
  RecordedSound _sound;
  ApplicationWindow _window;
};

}  // namespace shelltest
