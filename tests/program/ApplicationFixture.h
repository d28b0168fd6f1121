// The whole application in a child process: a folder with the start scripts, cursor pictures, a font and
// a "Paused" string, a probe control that counts the frames and steps reaching the tree, and a counter
// stepped by hand. Only one application (with its one timer) may exist in a process.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "SamplePictures.h"
#include "app/Application.h"
#include "app/Controllers.h"
#include "app/Window.h"
#include "core/CurrentDirectory.h"
#include "gui/ControlFactory.h"
#include "gui/FixedChildrenListControl.h"
#include "platform/Counter.h"
#include "storage/PermanentStorage.h"
#include "support/DeviceTestSupport.h"

namespace apptest {

// What reached the probe controls, and what the loading probe is told to do.
struct Probe {
  int updates = 0;
  int draws = 0;
  float lastStep = 0;
  std::function<void(int update)> onUpdate;  // called with the count after each update

  int loadTurns = 0;             // load-screen turns the loading probe asks for while it is built
  bool closeBeforeLoading = false;  // it posts a close request first
  int drawsWhenLoading = -1;     // the frames drawn before the loading probe was built
  // What each of those turns did: updated the tree (by step seconds) and drew it, or neither.
  struct LoadTurn {
    bool updated;
    float step;
    bool drawn;
  };
  std::vector<LoadTurn> loadTurnsSeen;
};

inline Probe& TheProbe() {
  static Probe probe;
  return probe;
}

// Counts the frames and steps of the tree; draws nothing, so the frame is the clear colour.
class ProbeControl : public FixedChildrenListControl {
 public:
  ProbeControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe) {}
  void Draw() override { ++TheProbe().draws; }
  void Update(float dt) override {
    Probe& probe = TheProbe();
    probe.lastStep = dt;
    ++probe.updates;
    if (probe.onUpdate) {
      probe.onUpdate(probe.updates);
    }
  }
};

// Built by "start.lua": stands for loading code that keeps the screen alive while it works.
class LoadingProbeControl : public ProbeControl {
 public:
  LoadingProbeControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : ProbeControl(parent, xe) {
    Probe& probe = TheProbe();
    probe.drawsWhenLoading = probe.draws;
    if (probe.closeBeforeLoading) {
      PostMessageA(Core::appInstance->_window->GetHandle(), WM_CLOSE, 0, 0);
    }
    for (int turn = 0; turn < probe.loadTurns; ++turn) {
      const int updates = probe.updates, draws = probe.draws;
      Core::appInstance->UpdateLoadScreen();
      probe.loadTurnsSeen.push_back({probe.updates > updates, probe.lastStep, probe.draws > draws});
    }
  }
};

// Notes the step of every controller update.
class StepController : public IController {
 public:
  StepController() : IController("step") {}
  void Update(float dt) override { steps().push_back(dt); }
  bool IsFinished() override { return false; }
  static std::vector<float>& steps() {
    static std::vector<float> list;
    return list;
  }
};

// A counter of a million ticks a second that moves one tick a read (a frame step is never 0), or more
// when a stride is set, and by hand, also from another thread.
class HandCounter : public platform::CounterSource {
 public:
  static constexpr int64_t FREQUENCY = 1000000;

  BOOL Count(int64_t* count) override {
    *count = _now += _stride;
    return TRUE;
  }
  BOOL Frequency(int64_t* frequency) override {
    *frequency = FREQUENCY;
    return TRUE;
  }
  void Advance(double seconds) { _now += static_cast<int64_t>(seconds * FREQUENCY); }
  void SetStride(double seconds) { _stride = static_cast<int64_t>(seconds * FREQUENCY); }

 private:
  std::atomic<int64_t> _now{FREQUENCY};
  std::atomic<int64_t> _stride{1};
};

inline HandCounter& TheCounter() {
  static HandCounter counter;
  return counter;
}

class ApplicationTest : public testsupport::StorageFolderTest {
 protected:
  void SetUp() override {
    StorageFolderTest::SetUp();
    _previousDirectory = CurrentDirectory();
    ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
    for (const char* folder : {"textures", "fonts"}) {
      ASSERT_EQ(::mkdir(_folder.File(folder).c_str(), 0755), 0);
    }
    std::string error;
    ASSERT_TRUE(samples::WriteSamplePictures(_folder.File("textures/"), error)) << error;
    for (const char* font : {"boom.png", "boom.txt"}) {
      std::ifstream in(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/" + font, std::ios::binary);
      ASSERT_TRUE(in) << font;
      std::ostringstream bytes;
      bytes << in.rdbuf();
      _folder.Write(std::string("fonts/") + font, bytes.str());
    }
    _folder.Write("paused.xml",
                  "<Resources><Fonts><font name=\"boom\" track=\"1\"/></Fonts>"
                  "<Strings><string name=\"Paused\" value=\"Paused\"/></Strings></Resources>");
    _folder.Write("probe.xml", Tree("ProbeControl"));
    _folder.Write("loading.xml", Tree("LoadingProbeControl"));
    // The resource list's own load-screen turn would count in "start.lua"; the first script loads it.
    _folder.Write("start0.lua", "LoadResource(\"paused.xml\")\nLoadControlTree(\"probe.xml\")\n");
    _folder.Write("start.lua", "LoadControlTree(\"loading.xml\")\n");
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", false);
    PermanentStorage::SetGlobalBool("isCursorCustom", false);
    ControlFactory::RegisterControl("ProbeControl", &ControlFactory::Construct<ProbeControl>);
    ControlFactory::RegisterControl("LoadingProbeControl", &ControlFactory::Construct<LoadingProbeControl>);
  }

  void TearDown() override {
    ControlFactory::UnregisterControl("LoadingProbeControl");
    ControlFactory::UnregisterControl("ProbeControl");
    EXPECT_EQ(::chdir(_previousDirectory.c_str()), 0);
    StorageFolderTest::TearDown();
  }

  static std::string Tree(const std::string& control) {
    return "<ControlContainer><" + control + "><position x=\"0\" y=\"0\"/></" + control + "></ControlContainer>";
  }

  // Runs body in a child process; its failed checks are written to the child's standard error, which
  // the parent shows, and fail its exit code.
  static void InChild(const std::function<void()>& body) {
    EXPECT_EXIT(ReportChild(body), testing::ExitedWithCode(0), "");
  }

  [[noreturn]] static void ReportChild(const std::function<void()>& body) {
    testing::TestPartResultArray failures;
    {
      using Reporter = testing::ScopedFakeTestPartResultReporter;
      Reporter reporter(Reporter::INTERCEPT_ALL_THREADS, &failures);
      body();
    }
    for (int i = 0; i < failures.size(); ++i) {
      const testing::TestPartResult& failure = failures.GetTestPartResult(i);
      std::fprintf(stderr, "%s:%d: %s\n", failure.file_name() != nullptr ? failure.file_name() : "?",
                   failure.line_number(), failure.message());
    }
    std::fflush(stderr);
    _exit(failures.size() == 0 ? 0 : 1);
  }

  // Starts the application on the hand counter; the splash phase ends at the probe's first update
  // unless the test's own update hook is set.
  static Application& Start(bool fullScreen = false) {
    platform::SetCounterSource(&TheCounter());
    Probe& probe = TheProbe();
    if (!probe.onUpdate) {
      probe.onUpdate = [](int) { Core::appInstance->_splashes = false; };
    }
    Application* application = new Application(nullptr, SW_SHOW, fullScreen);
    probe.onUpdate = nullptr;
    return *application;
  }

  // Turns until one draws a frame (the window's own start-up messages are handled on the way).
  static void TurnUntilFrame(Application& application) {
    int draws = TheProbe().draws;
    for (int turn = 0; turn < 100 && TheProbe().draws == draws; ++turn) {
      application.ProcessFrame(false, false);
    }
    ASSERT_EQ(TheProbe().draws, draws + 1) << "no frame within 100 turns";
  }

  std::string _previousDirectory;
};

}  // namespace apptest
