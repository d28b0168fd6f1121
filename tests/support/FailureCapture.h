// Test helper: runs code inside a catch scope and gives the failure it reported, with the log in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace testsupport {

struct ReportedFailure {
  bool failed = false;
  std::string message;  // the whole message: "caption: text\n\nfile, line N", maybe a line of the data's place

  // "caption: text" alone.
  std::string Head() const { return message.substr(0, message.find("\n\n")); }
  // The data file's place the engine was reading ("While reading ..."); empty when none.
  std::string Place() const {
    std::size_t start = message.find("\nWhile reading ");
    std::size_t end = start == std::string::npos ? start : message.find('\n', start + 1);
    return start == std::string::npos ? std::string()
                                      : message.substr(start + 1, end == std::string::npos ? end : end - start - 1);
  }
  // The reporting source file, without the line.
  std::string File() const {
    std::size_t start = message.rfind("\n\n");
    std::size_t end = start == std::string::npos ? start : message.find(", line ", start);
    return start == std::string::npos || end == std::string::npos ? std::string()
                                                                   : message.substr(start + 2, end - start - 2);
  }
};

// The text as a regular expression that matches exactly it, for the death tests' expected messages.
inline std::string Pattern(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
      pattern += '\\';
    }
    pattern += c;
  }
  return pattern;
}

inline ReportedFailure CaptureFailure(const std::function<void()>& code) {
  ReportedFailure answer;
  try {
    AssertionCatchScope scope;
    code();
  } catch (const AssertionFailedException& e) {
    answer.failed = true;
    answer.message = e.Message();
  }
  return answer;
}

// Keeps the failure log of a test in a folder of its own.
class LogInTempFolder : public ::testing::Test {
 protected:
  void SetUp() override { Core::dataFolder = _folder.Path(); }
  void TearDown() override { Core::dataFolder = testsupport::RunFolder(); }
  TempFolder _folder;
};

}  // namespace testsupport
