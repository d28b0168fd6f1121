// The engine's shutdown: what it takes down, and that a receiver left behind fails only at the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "program/ShutdownCore.h"
#include "core/XmlDocumentRead.h"
#include "graphics/ResourceManager.h"
#include "gui/MessageServer.h"
#include "support/FailureCapture.h"
#include "support/SoundSystemFixture.h"

namespace {

// An object whose end can be seen from outside.
class EndMarker : public virtual Interface {
 public:
  explicit EndMarker(bool& ended) : _ended(ended) {}
  ~EndMarker() noexcept(false) override { _ended = true; }

 private:
  bool& _ended;
};

class ShutdownCoreTest : public testsupport::SoundSystemFixture {
 protected:
  void SetUp() override {
    SoundSystemFixture::SetUp();
    Sound::soundSystem.Init(WINDOW);
    // Shows that the sound was running beforehand, so that finding it uninitialised after the
    // shutdown means something; if this fails, the test body does not run.
    ASSERT_TRUE(_recorder.IsInitialised());
    // The resource manager gets the only pointer to the marker, so the flag turns true as soon as
    // the manager lets it go.
    Core::resourceManager._keptObjects.push_back(ObjectSmartPointer<Object>(new EndMarker(_keptObjectEnded)));
  }
  bool HasFreedTheSound() {
    std::vector<std::string> calls = TakeCalls();
    return std::find(calls.begin(), calls.end(), "BASS_Free()") != calls.end();
  }
  bool _keptObjectEnded = false;
};

TEST_F(ShutdownCoreTest, TheResourcesAndTheSoundAreReleased) {
  ShutdownCore();
  EXPECT_TRUE(_keptObjectEnded);
  EXPECT_TRUE(HasFreedTheSound());
  EXPECT_FALSE(_recorder.IsInitialised());
}

TEST_F(ShutdownCoreTest, AReceiverLeftBehindFailsTheLastCheckAfterEverythingElseWasReleased) {
  const std::string text = "<Control><messageReceiver name=\"left\"/></Control>";
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
  ObjectSmartPointer<MessageReceiver> receiver(new MessageReceiver(document->GetRoot()));
  // The receiver is still held here, so ShutdownCore ends in the failed assertion. The marker and
  // the sound are released all the same, which shows that the check comes after them.
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([] { ShutdownCore(); });
  EXPECT_EQ(failure.Head(), "Assertion failed: _receivers.empty()");
  EXPECT_EQ(failure.File(), "gui/MessageServer.cpp");
  EXPECT_TRUE(_keptObjectEnded);
  EXPECT_TRUE(HasFreedTheSound());
  // Dropping the last pointer takes the receiver out of the server, so the check that failed above
  // must now pass, and no receiver is left for later tests.
  receiver = ObjectSmartPointer<MessageReceiver>();
  MessageServer::CheckNoReceivers();
}

}  // namespace
