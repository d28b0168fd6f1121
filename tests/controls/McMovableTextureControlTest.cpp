// The drag image: shown by the control holding a press, carried with the capture, dropped by distance or right button.
#include "controls/McMovableTextureControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextureControlFixture.h"
#include "gui/MessageServer.h"
#include "support/FailureCapture.h"
#include "support/RecordingReceiver.h"

namespace {

using testsupport::RecordingReceiver;
using texturetest::ProbeElement;

// A "width" x "height" shop item: an uncaptured press inside is captured and handed to the drag
// image "drag", which carries "test_picture" and reports to "drops". It does nothing else.
class PressSourceControl : public FixedChildrenListControl, public MousePosRememberer {
 public:
  PressSourceControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe), _width(xe->GetIntAttribute("width")), _height(xe->GetIntAttribute("height")) {}
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override {
    // The press is judged by the last position that MouseMove stored, taken relative to the item,
    // so a move has to come before it. For the item at (100, 100) with size 50, the mouse at (120,
    // 120) gives p = (20, 20), inside; x = 150 gives 50, already outside.
    Point p = GetLastMousePos() - GetAbsolutePosition();
    if (!event->IsMouseCaptured() && p.x >= 0 && p.x < _width && p.y >= 0 && p.y < _height) {
      event->CaptureMouse();
      // "show" has to go first: the drag image refuses "reply to" while it carries no picture, and
      // a later "show" would clear the receiver named before it.
      MessageServer::SendMessage("drag", "show test_picture");
      MessageServer::SendMessage("drag", "reply to drops");
    }
  }
  // The item takes the capture but never gives it back; the drag image does that when a release
  // drops it.
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent>) override {}
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override { RememberMousePos(event->GetMousePos()); }

 private:
  int _width;
  int _height;
};

class McMovableTextureControlTest : public texturetest::TextureControlTest {
 protected:
  // The receiver is gone by the end; its destructor may not throw here.
  ~McMovableTextureControlTest() noexcept override {}
  void SetUp() override {
    TextureControlTest::SetUp();
    ControlFactory::RegisterControl("PressSourceControl", &ControlFactory::Construct<PressSourceControl>);
    // The drag image comes first in the floor's list, the item after it.
    LoadOnFloor(
        "<PressSourceControl width=\"50\" height=\"50\"><position x=\"100\" y=\"100\"/></PressSourceControl>"
        "<McMovableTextureControl><position x=\"700\" y=\"500\"/><messageReceiver name=\"drag\"/>"
        "</McMovableTextureControl>");
  }
  void TearDown() override {
    // The controls are destroyed first, while their factory entry and the set-up of the base
    // fixture still exist.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    ControlFactory::UnregisterControl("PressSourceControl");
    TextureControlTest::TearDown();
  }

  // The floor's list runs against the order of the XML, so the element written last there is child
  // 0.
  McMovableTextureControl& Drag() { return ChildOf<McMovableTextureControl>("floor", 0); }
  // Presses on the item at (120, 120), which shows the drag image there.
  void PickUp() {
    Root().MouseMove(120, 120);
    Root().MouseDown(120, 120);
    ASSERT_TRUE(Drag().IsCarrying());
  }

  RecordingReceiver _drops{"drops"};
};

TEST_F(McMovableTextureControlTest, AReleaseDropsOnlyAfterTheMouseWentMoreThanThreePixelsFromThePickUp) {
  struct Row {
    int dx, dy;
    bool drops;
  };
  // The distance is a straight line: squared, (3, 0) gives 9 and (2, 2) gives 8, neither beyond 3
  // * 3, while (3, 1) gives 10 and drops. Neither the larger of dx and dy nor their sum would fit
  // all these rows.
  const Row rows[] = {{0, 0, false}, {3, 0, false}, {0, -3, false}, {2, 2, false}, {3, 1, true}, {-4, 0, true}};
  for (const Row& row : rows) {
    PickUp();
    Root().MouseUp(120 + row.dx, 120 + row.dy);
    EXPECT_EQ(Drag().IsCarrying(), !row.drops) << row.dx << "," << row.dy;
    EXPECT_EQ(Root().IsMouseCaptured(), !row.drops) << row.dx << "," << row.dy;
    EXPECT_EQ(_drops.messages, std::vector<std::string>(row.drops ? 1 : 0, "mouse up")) << row.dx << "," << row.dy;
    if (!row.drops) {
      // The image still follows the mouse; the next click, farther away, drops it.
      Root().MouseMove(200, 200);
      EXPECT_TRUE(Root().IsMouseCaptured());
      // The move to (200, 200) has already passed the threshold, so this click drops without
      // moving further. It leaves the control idle and the mouse uncaptured, as the next PickUp
      // needs.
      Click(200, 200);
      EXPECT_EQ(_drops.messages, std::vector<std::string>{"mouse up"});
    }
    EXPECT_FALSE(Root().IsMouseCaptured());
    _drops.messages.clear();
  }
}

TEST_F(McMovableTextureControlTest, AMoveOnceBeyondTheThresholdCountsEvenWhenTheReleaseComesBackToThePickUp) {
  PickUp();
  // Ten pixels pass the threshold and the control remembers it, so the release at distance 0 still
  // drops.
  Root().MouseMove(130, 120);
  Root().MouseUp(120, 120);
  EXPECT_FALSE(Drag().IsCarrying());
  EXPECT_EQ(_drops.messages, std::vector<std::string>{"mouse up"});
}

TEST_F(McMovableTextureControlTest, ARightButtonPressDropsAndKeepsTheCapture) {
  PickUp();
  Root().RightButtonDown(120, 120);
  EXPECT_FALSE(Drag().IsCarrying());
  EXPECT_EQ(_drops.messages, std::vector<std::string>{"mouse up"});
  // The left button has not been released yet, so its capture outlives the image; only the picture
  // is dropped here.
  EXPECT_TRUE(Root().IsMouseCaptured());
}

TEST_F(McMovableTextureControlTest, TheImageIsDrawnCentredOnTheMouseAndNotAtItsPosition) {
  Root().Draw();
  ReadBack();
  // This would be the centre of the 100 x 60 picture if it were drawn at the control's own
  // position: 700 + 50 and 500 + 30.
  EXPECT_EQ(At(750, 530), GREY) << "idle, nothing is drawn";
  PickUp();
  Root().MouseMove(300, 300);
  Root().Draw();
  ReadBack();
  // The 100 x 60 picture spans 250..349 x 270..329; its top-left triangle is transparent.
  EXPECT_NE(At(300, 300), GREY);
  EXPECT_NE(At(251, 271), GREY);
  EXPECT_NE(At(348, 328), GREY);
  // The four outside probes lie two pixels beyond the edges: 248 and 351 against 250 and 349, 268
  // and 331 against 270 and 329.
  EXPECT_EQ(At(248, 300), GREY);
  EXPECT_EQ(At(351, 300), GREY);
  EXPECT_EQ(At(300, 268), GREY);
  EXPECT_EQ(At(300, 331), GREY);
}

TEST_F(McMovableTextureControlTest, ShowWhileCarryingStartsAfreshAndForgetsTheReplyReceiver) {
  PickUp();
  Root().MouseMove(200, 200);
  MessageServer::SendMessage("drag", "show atlas");
  // The new start point is (200, 200): a release 2 pixels away keeps carrying.
  Root().MouseUp(202, 200);
  EXPECT_TRUE(Drag().IsCarrying());
  // Ten pixels from the new start do drop, and a drop needs a receiver to report to. The one set
  // by the pick-up was cleared by the second "show", so the check fails.
  EXPECT_EQ(testsupport::CaptureFailure([&] { Click(210, 200); }).Head(),
            "Assertion failed: _replyTo != \"\"");
}

TEST_F(McMovableTextureControlTest, MisusedMessagesFailTheirChecks) {
  struct Row {
    std::vector<std::string> messages;
    const char* failure;
  };
  const Row rows[] = {
      {{"hide"}, "Assertion failed: _texture != NULL"},
      {{"reply to x"}, "Assertion failed: _texture != NULL"},
      {{"show "}, "Assertion failed: textureId != \"\""},
      {{"show atlas", "reply to "}, "Assertion failed: _replyTo != \"\""},
      {{"show atlas", "reply to x", "reply to y"}, "Assertion failed: _replyTo == \"\""},
  };
  Root().MouseMove(400, 400);
  for (const Row& row : rows) {
    EXPECT_EQ(testsupport::CaptureFailure([&] {
                for (const std::string& message : row.messages) {
                  MessageServer::SendMessage("drag", message);
                }
              }).Head(),
              row.failure)
        << row.messages.back();
    // The rows that begin with "show atlas" leave the control carrying. Hiding the picture gives
    // the next row an idle control again.
    if (Drag().IsCarrying()) {
      MessageServer::SendMessage("drag", "hide");
    }
  }
}

TEST_F(McMovableTextureControlTest, HideEndsTheCarryingSilentlyAndADropLeavesTheControlIdle) {
  PickUp();
  MessageServer::SendMessage("drag", "hide");
  EXPECT_FALSE(Drag().IsCarrying());
  EXPECT_TRUE(_drops.messages.empty());
  Root().MouseUp(120, 120);
  EXPECT_FALSE(Root().IsMouseCaptured()) << "nothing confirms the capture any more";
  // This works only because the capture has lapsed: the item ignores a press while the mouse is
  // captured.
  PickUp();
  Root().MouseUp(200, 200);
  EXPECT_EQ(testsupport::CaptureFailure([] { MessageServer::SendMessage("drag", "hide"); }).Head(),
            "Assertion failed: _texture != NULL");
}

}  // namespace
