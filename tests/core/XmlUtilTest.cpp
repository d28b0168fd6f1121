// The name check when a failure cannot be reported: each bad name stops the check where it fails.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/XmlUtil.h"

namespace {

// Checks the name in a destructor that unwinding runs, where a failed check returns to its caller.
struct CheckingWhileUnwinding {
  const std::string* name;
  bool* completed;
  ~CheckingWhileUnwinding() noexcept(false) {
    XmlUtil::CheckName(*name);
    *completed = true;
  }
};

bool CheckWhileUnwinding(const std::string& name) {
  bool completed = false;
  try {
    CheckingWhileUnwinding check{&name, &completed};
    throw std::runtime_error("unwinding");
  } catch (const std::runtime_error&) {
  }
  return completed;
}

TEST(XmlUtilTest, EveryBadNameCheckedWhileUnwindingLeavesTheCheckAtOnce) {
  // The empty name once walked on past its end; run apart, so that such a walk ends only that run.
  for (const char* name : {"", "1", "1a", "a b", "a\x80", "-"}) {
    EXPECT_EXIT(
        {
          const bool completed = CheckWhileUnwinding(name);
          std::fprintf(stderr, "completed %d\n", completed ? 1 : 0);
          std::exit(completed ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "^completed 1\n$")
        << "\"" << name << "\"";
  }
}

}  // namespace
