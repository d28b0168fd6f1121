// Darkening and brightening veils on the recording device: their alphas, their rectangle, and the darkening message sent once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/BrighteningControl.h"
#include "controls/DarkeningControl.h"
#include "gui/ControlFactory.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"
#include "support/RenderDeviceFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Builds darkening and brightening veils through the control factory, moves their clocks with
// updates and reads the drawn rectangle back from the recorded device calls. Build replaces the
// current veil, and Drawn turns one Draw into a line of text with corners, colour and alpha. Both
// kinds of veil take 0.5 s from one end of the alpha range to the other. The darkening veil also
// sends a message to the receiver "screen", which lives as long as the fixture and therefore has
// to be emptied between rows.
class ScreenVeilTest : public RenderDeviceFixture {
 protected:
  // Written out because an implicit destructor takes over the exception specification of its
  // members. If one of them may throw, the compiler would reject it as looser than the base's
  // destructor.
  ~ScreenVeilTest() noexcept override {}
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
  }
  void TearDown() override {
    // The control is released while the device still exists; the base TearDown comes last.
    _control = ObjectSmartPointer<Control>();
    _screenHolder.reset();
    RenderDeviceFixture::TearDown();
  }

  // A darkening veil sends "dark" to "screen".
  Control& Build(const std::string& className, int x = 0, int y = 0) {
    const std::string extra = className == "DarkeningControl" ? "<message value=\"dark\" receiver=\"screen\"/>" : "";
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement("<" + className + "><position x=\"" +
                                                                  std::to_string(x) + "\" y=\"" + std::to_string(y) +
                                                                  "\"/>" + extra + "</" + className + ">");
    // The assignment destroys the veil built before, so a reference returned by an earlier call
    // must not be used any more.
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    return *_control.operator->();
  }

  // One Draw: the quad's corners, colour and alpha byte, and whether it was untextured.
  std::string Drawn() {
    // Emptied first, so that the count and the quad below belong to this one Draw.
    _log->Clear();
    _control->Draw();
    EXPECT_EQ(_log->Count("DrawPrimitiveUP"), 1u);
    std::vector<DeviceVertex> quad = LastQuad();
    // A failed EXPECT does not stop the function, so this return keeps quad[0] from being read
    // when there are no vertices.
    if (quad.size() != 4) {
      return "no quad";
    }
    // The corners may come in any order, so the extremes are collected. The smaller y is the
    // bottom here.
    float left = quad[0].x, right = quad[0].x, bottom = quad[0].y, top = quad[0].y;
    for (const DeviceVertex& v : quad) {
      left = std::min(left, v.x), right = std::max(right, v.x);
      bottom = std::min(bottom, v.y), top = std::max(top, v.y);
      EXPECT_EQ(v.diffuse, quad[0].diffuse);
    }
    // The top byte of the colour is the alpha, the lower three are red, green and blue.
    return std::to_string(int(left)) + "," + std::to_string(int(bottom)) + " to " + std::to_string(int(right)) + "," +
           std::to_string(int(top)) + " rgb " + std::to_string(quad[0].diffuse & 0xFFFFFF) + " alpha " +
           std::to_string(quad[0].diffuse >> 24);
  }

  std::unique_ptr<testsupport::RecordingReceiver> _screenHolder =
      std::make_unique<testsupport::RecordingReceiver>("screen");
  testsupport::RecordingReceiver& _screen = *_screenHolder;
  ObjectSmartPointer<Control> _control;
};

TEST_F(ScreenVeilTest, TheDarkeningMessageGoesOutOnceInTheUpdateThatReachesBlackWhateverTheSteps) {
  struct Row {
    std::vector<float> steps;
    size_t sendingUpdate;  // counted from 1
  };
  // Black is reached once the steps add up to 0.5 s: 0.4 + 0.09 + 0.01 gets there in the third
  // update. The steps after that must not send again.
  const Row rows[] = {
      {{2.0f, 2.0f}, 1},
      {{0.25f, 0.25f, 0.25f}, 2},
      {{0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 5},
      {{0.4f, 0.09f, 0.01f, 1.0f}, 3},
  };
  for (const Row& row : rows) {
    Control& veil = Build("DarkeningControl");
    _screen.messages.clear();
    for (size_t update = 1; update <= row.steps.size(); ++update) {
      veil.Update(row.steps[update - 1]);
      // The receiver keeps what it got, so the count stays at 1 from the sending update on.
      EXPECT_EQ(_screen.messages.size(), update < row.sendingUpdate ? 0u : 1u) << row.steps[0] << ", " << update;
    }
    EXPECT_EQ(_screen.messages, Lines{"dark"});
    EXPECT_EQ(Drawn(), "0,0 to 800,600 rgb 0 alpha 255") << row.steps[0];
  }
}

TEST_F(ScreenVeilTest, AVeilDrawsAnUntexturedBlackScreenRectangleWhoseAlphaFollowsItsClock) {
  struct Row {
    const char* className;
    float time;
    int alpha;
  };
  // The alpha is 255 times the elapsed part of 0.5 s, or the rest of it for brightening, with the
  // fraction cut: 127.5 becomes 127. After 3 s it stays at 0, and the rectangle is still drawn.
  const Row rows[] = {
      {"DarkeningControl", 0.0f, 0},       {"DarkeningControl", 0.25f, 127},  {"DarkeningControl", 0.5f, 255},
      {"BrighteningControl", 0.0f, 255},   {"BrighteningControl", 0.25f, 127}, {"BrighteningControl", 0.5f, 0},
      {"BrighteningControl", 3.0f, 0},
  };
  for (const Row& row : rows) {
    Control& veil = Build(row.className);
    // A veil refuses an update of 0, so the starting alpha is checked without one.
    if (row.time > 0) {
      veil.Update(row.time);
    }
    EXPECT_EQ(Drawn(), "0,0 to 800,600 rgb 0 alpha " + std::to_string(row.alpha)) << row.className << " " << row.time;
    // The first stage is unbound before the rectangle is drawn.
    const platform::D3DCall* unbind = nullptr;
    // The log holds just the last Draw, and the search keeps its first SetTexture call.
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetTexture" && unbind == nullptr) {
        unbind = &call;
      }
    }
    ASSERT_NE(unbind, nullptr) << row.className;
    EXPECT_EQ(unbind->args.at(1), 0) << row.className;
  }
}

TEST_F(ScreenVeilTest, AVeilAwayFromTheOriginLeavesTheBottomAndLeftStripsUncovered) {
  Build("BrighteningControl", 100, 50);
  // The position moves the rectangle without shrinking it, so it still measures 800 by 600 and
  // runs past the right and top edges. With no update yet, the brightening veil is fully black.
  EXPECT_EQ(Drawn(), "100,50 to 900,650 rgb 0 alpha 255");
}

TEST_F(ScreenVeilTest, AnUpdateWithoutTimeEndsTheProcess) {
  for (const char* className : {"DarkeningControl", "BrighteningControl"}) {
    Control& veil = Build(className);
    EXPECT_EXIT(veil.Update(0.0f), ::testing::ExitedWithCode(1), "dt > 0.0f") << className;
  }
}

}  // namespace
