// Test fixture for start-up: a temporary folder as the current directory, data folder and home, with the XDG variables cleared.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "app/DataFolders.h"
#include "core/DataFolder.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace testsupport {

class StartupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "PATH"}) {
      const char* value = std::getenv(name);
      _saved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    SetVariable("HOME", _folder.File("home"));
    SetVariable("XDG_DATA_HOME", nullptr);
    SetVariable("XDG_CONFIG_HOME", nullptr);
    ASSERT_EQ(chdir(_folder.Path().c_str()), 0);
    Core::dataFolder = _folder.Path();
  }

  void TearDown() override {
    for (const auto& [name, value] : _saved) {
      SetVariable(name.c_str(), value ? value->c_str() : nullptr);
    }
    EXPECT_EQ(chdir(RunFolder().c_str()), 0);
    Core::dataFolder = RunFolder();
  }

  // Sets the variable, or removes it for null.
  static void SetVariable(const char* name, const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  static void SetVariable(const char* name, const std::string& value) { SetVariable(name, value.c_str()); }

  // Start-up's steps for the data folder, in the game's order: chosen, locked, readied.
  static void SetUpDataFolder(bool useAppData = true) {
    ChooseDataFolder(useAppData);
    InstanceLock lock(DataFolderLockFile());
    PrepareDataFolder(useAppData, lock);
  }

  // The current directory, ending in '/' as the temporary folder's path does.
  static std::string CurrentFolder() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) + "/" : std::string();
  }

  TempFolder _folder;

 private:
  std::map<std::string, std::optional<std::string>> _saved;
};

}  // namespace testsupport
