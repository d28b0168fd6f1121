// Runs of the real game in developer mode: the sample data, started through settings that turn the global
// "dev" on, for the tests that press a developer's aid such as "Earn 100".
#pragma once

#include <string>

#include "GameRunFixture.h"

namespace gamerun {

class DeveloperModeRun : public GameRunTest {
 protected:
  // The game starts in the home folder, whose "settings.ini" is the sample's own with "dev" true and the
  // sample data as its "path": the game reads it there and moves on to the data.
  void SetUp() override {
    std::string settings = testsupport::ReadWholeFile(DATA_FOLDER + "/settings.ini");
    for (const auto& change : {std::make_pair(std::string("path = ."), "path = " + DATA_FOLDER),
                               std::make_pair(std::string("dev = false"), std::string("dev = true"))}) {
      const size_t at = settings.find(change.first);
      ASSERT_NE(at, std::string::npos) << change.first;
      settings.replace(at, change.first.size(), change.second);
    }
    _home.Write("settings.ini", settings);
    _dataFolder = Home();
  }
};

}  // namespace gamerun
