// Entry point of every test program: message boxes go to stderr, death tests re-run the binary.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"

int main(int argc, char** argv) {
  platform::SetHeadlessMessageBoxes(true);
  ::testing::InitGoogleTest(&argc, argv);
  // Re-executing the binary for each death test keeps pools and globals of the parent untouched.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return RUN_ALL_TESTS();
}
