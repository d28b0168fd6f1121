// Entry point of every test program: headless drivers, message boxes to stderr, and a temporary folder for the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/DataFolder.h"
#include "platform/MessageBox.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace {

// Names the run's folder to the death-test children, which are new processes of the same program.
constexpr char RUN_FOLDER_VARIABLE[] = "QUENBOR_TEST_RUN_FOLDER";

std::string runFolder;

// Makes the run's folder the data folder and the current directory before the first test, so that the log,
// the unread-parts report and saves of a test without a fixture of its own never land in the checkout.
class RunFolderEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (const char* inherited = std::getenv(RUN_FOLDER_VARIABLE)) {
      // A death-test child: the parent owns the folder and removes it.
      runFolder = inherited;
    } else {
      _folder = std::make_unique<testsupport::TempFolder>();
      runFolder = _folder->Path();
      setenv(RUN_FOLDER_VARIABLE, runFolder.c_str(), 1);
    }
    ASSERT_EQ(chdir(runFolder.c_str()), 0) << runFolder;
    Core::dataFolder = runFolder;
  }

  void TearDown() override {
    if (_folder != nullptr) {
      // The data folder keeps naming the removed folder: a log line written while the program ends is dropped
      // instead of landing in the checkout.
      EXPECT_EQ(chdir(testing::UnitTest::GetInstance()->original_working_dir()), 0);
      unsetenv(RUN_FOLDER_VARIABLE);
      _folder.reset();
    }
  }

 private:
  std::unique_ptr<testsupport::TempFolder> _folder;
};

}  // namespace

namespace testsupport {

const std::string& RunFolder() { return runFolder; }

}  // namespace testsupport

int main(int argc, char** argv) {
  // Headless by default, also when a test program is started by hand; a caller's choice wins.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  platform::SetHeadlessMessageBoxes(true);
  ::testing::InitGoogleTest(&argc, argv);
  // A death test's statement runs in a forked copy of the test, which leaves the parent's pools and
  // globals untouched. A test whose child must start from a fresh program (a driver that reads its
  // variables once, a file the parent reads too) asks for "threadsafe", which executes the program again.
  GTEST_FLAG_SET(death_test_style, "fast");
  ::testing::AddGlobalTestEnvironment(new RunFolderEnvironment);
  return RUN_ALL_TESTS();
}
