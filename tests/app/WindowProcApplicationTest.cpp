// The window procedure's calls into the application: close, paint and activation. Only one application
// (with its one timer) may exist in a process, so each case runs in a child process of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "app/Application.h"
#include "app/Window.h"
#include "support/DeviceTestSupport.h"

namespace {

class SingleCoreSetting : public Variable<bool> {
 public:
  bool GetValue() override { return false; }
  bool HasChanged() override { return false; }
  void SetValue(bool) override {}
};

// Makes the application, sends it the messages and writes its flags to stderr; the child's end.
[[noreturn]] void RunAndReport(std::initializer_list<std::pair<UINT, WPARAM>> messages, bool splashes) {
  Application application((ObjectSmartPointer<Variable<bool>>(new SingleCoreSetting)));
  Core::appInstance = &application;
  application._splashes = splashes;
  for (const auto& message : messages) {
    WindowProc(nullptr, message.first, message.second, 0);
  }
  std::fprintf(stderr, "running=%d redraw=%d paused=%d\n", application._running, application._needsRedraw,
               application._paused);
  std::fflush(stderr);
  _exit(0);
}

using WindowProcApplicationDeathTest = testsupport::StorageFolderTest;

TEST_F(WindowProcApplicationDeathTest, ACloseRequestClearsTheRunningFlagAndAPaintAsksForAFrame) {
  EXPECT_EXIT(RunAndReport({{WM_CLOSE, 0}}, false), testing::ExitedWithCode(0), "running=0 redraw=0 paused=0");
  EXPECT_EXIT(RunAndReport({{WM_PAINT, 0}}, false), testing::ExitedWithCode(0), "running=1 redraw=1 paused=0");
}

TEST_F(WindowProcApplicationDeathTest, LosingActivationPausesAndRegainingItResumesUnlessMinimized) {
  const WPARAM inactive = MAKELONG(WA_INACTIVE, 0);
  EXPECT_EXIT(RunAndReport({{WM_ACTIVATE, inactive}}, false), testing::ExitedWithCode(0), "paused=1");
  EXPECT_EXIT(RunAndReport({{WM_ACTIVATE, inactive}, {WM_ACTIVATE, MAKELONG(WA_CLICKACTIVE, 0)}}, false),
              testing::ExitedWithCode(0), "paused=0");
  EXPECT_EXIT(RunAndReport({{WM_ACTIVATE, inactive}, {WM_ACTIVATE, MAKELONG(WA_ACTIVE, 1)}}, false),
              testing::ExitedWithCode(0), "paused=1");
  EXPECT_EXIT(RunAndReport({{WM_ACTIVATE, inactive}}, true), testing::ExitedWithCode(0), "paused=0")
      << "the splash screens go on";
}

}  // namespace
