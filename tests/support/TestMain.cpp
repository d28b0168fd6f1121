// Entry point of every test program: message boxes go to stderr, death tests re-run the binary.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/MessageBox.h"

int main(int argc, char** argv) {
  // Headless by default, also when a test program is started by hand; a caller's choice wins.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  platform::SetHeadlessMessageBoxes(true);
  ::testing::InitGoogleTest(&argc, argv);
  // Re-executing the binary for each death test keeps pools and globals of the parent untouched.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return RUN_ALL_TESTS();
}
