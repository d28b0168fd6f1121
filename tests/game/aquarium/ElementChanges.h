// Tables of broken elements: one place of a sound element changed, and the words its building must report.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "support/FailureCapture.h"

namespace changetest {

// One change of an element and the report it must give, without its "Error: ".
struct Change {
  std::string what;  // its first place in the sound element
  std::string by;
  std::string told;
};

// The element with the first place of what replaced by by.
inline std::string Changed(std::string element, const std::string& what, const std::string& by) {
  const std::size_t at = element.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  return at == std::string::npos ? element : element.replace(at, what.size(), by);
}

// Builds the element with each change and expects the change's report.
inline void ExpectEachToldInWords(const std::string& element, const std::vector<Change>& changes,
                                  const std::function<void(const std::string&)>& build) {
  for (const Change& change : changes) {
    const std::string changed = Changed(element, change.what, change.by);
    EXPECT_EQ(testsupport::CaptureFailure([&] { build(changed); }).Head(), "Error: " + change.told) << change.by;
  }
}

}  // namespace changetest
