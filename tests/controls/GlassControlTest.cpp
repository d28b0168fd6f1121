// Glass controls under the root container: presses taken everywhere or outside the holes, moves, keys and characters claimed, the message glass's sends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TextureControlFixture.h"
#include "app/Message.h"
#include "controls/MaskZGlassControl.h"
#include "controls/MessageZGlassControl.h"
#include "support/RecordingReceiver.h"

namespace {

using texturetest::Probe;
using texturetest::ProbeElement;
using Lines = std::vector<std::string>;

// A glass of the class at (x, y); the mask glass shows the test picture's holes, the message glass
// sends "go on" to "screen".
std::string GlassElement(const std::string& className, int x, int y) {
  // The plain glass keeps this empty, since it needs nothing beyond its position.
  std::string extra;
  if (className == "MaskZGlassControl") {
    extra = "<texture textureId=\"test_picture\"/>";
  } else if (className == "MessageZGlassControl") {
    extra = "<message value=\"go on\" receiver=\"screen\"/>";
  }
  return "<" + className + "><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>" + extra +
         "</" + className + ">";
}

const char* const GLASSES[] = {"ZGlassControl", "MaskZGlassControl", "MessageZGlassControl"};

class GlassControlTest : public texturetest::TextureControlTest {
 protected:
  void TearDown() override {
    // The receiver stays registered until the base class has finished its teardown. After the
    // reset _screen refers to a destroyed object and must not be touched.
    TextureControlTest::TearDown();
    _screenHolder.reset();
  }

  // The index follows the event order, in which the last child element comes first: a glass
  // followed by one probe in the text is child 1.
  ZGlassControl& Glass(size_t index = 0) { return ChildOf<ZGlassControl>("floor", index); }

  // How a key, a character and a wheel step come out of the glass when they reach it unhandled.
  struct Handled {
    bool move, key;
  };
  Handled SendKeyLike(ZGlassControl& glass, ObjectSmartPointer<MouseMoveEvent> event) {
    // The event goes straight to the glass, past the root and the other controls, so its flags
    // show what the glass alone did. The glass gets only a weak pointer; the parameter keeps the
    // event alive until the flags are read.
    glass.MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(event));
    bool key = false;
    if (event.InstanceOf<KeyDownEvent>()) {
      key = event.DynamicCast<KeyDownEvent>()->IsHandled();
    } else if (event.InstanceOf<CharEvent>()) {
      key = event.DynamicCast<CharEvent>()->IsHandled();
    } else {
      // Whatever is neither a key nor a character is taken for a wheel step here, so callers may
      // pass only these three kinds.
      key = event.DynamicCast<MouseWheelEvent>()->IsHandled();
    }
    return Handled{event->IsMouseHandled(), key};
  }

  // Held by pointer so that TearDown can choose the moment it goes; a plain member would live
  // until the fixture's destructor. It has to exist before a message glass is pressed, because
  // sending to an unknown name ends the process.
  std::unique_ptr<testsupport::RecordingReceiver> _screenHolder =
      std::make_unique<testsupport::RecordingReceiver>("screen");
  // Declared after _screenHolder because members are initialised in that order and this one
  // dereferences the pointer.
  testsupport::RecordingReceiver& _screen = *_screenHolder;
};

TEST_F(GlassControlTest, APlainGlassTakesEveryUncapturedPressAndHoldsItToTheRelease) {
  LoadOnFloor(GlassElement("ZGlassControl", 300, 300));
  // The glass stands at (300, 300), yet (10, 10) to its left and below has to be taken as well:
  // its position sets no limit to what it covers.
  const Point points[] = {{10, 10}, {300, 300}, {799, 599}, {650, 120}};
  for (const Point& p : points) {
    Root().MouseMove(p.x, p.y);
    EXPECT_TRUE(Probe("floor")._sawHandled) << p.x << "," << p.y;
    Root().MouseDown(p.x, p.y);
    EXPECT_EQ(Probe("floor")._presses, 0) << p.x << "," << p.y;
    EXPECT_TRUE(Glass().IsMouseCapturedByThis()) << p.x << "," << p.y;
    // The root drops a capture nobody confirms: the glass confirms it on every move.
    for (int frame = 0; frame < 2; ++frame) {
      // The moves lead away from the pressed point, so the hold can't depend on the mouse staying
      // there. Two rounds are needed to show that the capture is confirmed again and not just left
      // over from the press.
      Root().MouseMove(400, 200 + frame);
      Root().Draw();
      EXPECT_TRUE(Root().IsMouseCaptured()) << p.x << "," << p.y;
      EXPECT_TRUE(Probe("floor")._sawCaptured) << p.x << "," << p.y;
    }
    Root().MouseUp(400, 201);
    EXPECT_FALSE(Root().IsMouseCaptured()) << p.x << "," << p.y;
    EXPECT_FALSE(Glass().IsMouseCapturedByThis()) << p.x << "," << p.y;
  }
}

// The probe "above" is the last child element, so it comes before the glass in the event order.
TEST_F(GlassControlTest, AGlassShieldsOnlyTheControlsAfterIt) {
  for (const char* className : GLASSES) {
    LoadOnFloor(GlassElement(className, 0, 0) + ProbeElement("above", 500, 400, 100, 100));
    Root().MouseMove(550, 450);
    EXPECT_FALSE(Probe("above")._sawHandled) << className;
    Click(550, 450);
    EXPECT_EQ(Probe("above")._presses, 1) << className;
    // The glass is child 1 here because the probe, written after it, is child 0.
    EXPECT_FALSE(Glass(1).IsMouseCapturedByThis()) << className;
    EXPECT_EQ(Probe("floor")._presses, 0) << className;
  }
  EXPECT_TRUE(_screen.messages.empty()) << "a press the probe took sends nothing";
}

// The test picture at (100, 100): 100 x 60 with a transparent top-left triangle and a hole at
// x 70..79, y 10..19.
TEST_F(GlassControlTest, AMaskGlassLetsPressesAndMovesThroughItsTransparentPixelsOnly) {
  LoadOnFloor(GlassElement("MaskZGlassControl", 100, 100));
  struct Row {
    int x, y;
    bool reachesFloor;
    const char* where;
  };
  const Row rows[] = {
      {150, 130, false, "opaque middle"},        {175, 115, true, "the hole"},
      {169, 115, false, "left of the hole"},     {102, 157, true, "the top-left triangle"},
      {99, 130, false, "left of the picture"},   {200, 130, false, "right of the picture"},
      {500, 500, false, "far from the picture"},
  };
  // Subtracting (100, 100) gives the picture's own pixel: (175, 115) is (75, 15), inside the hole,
  // while (169, 115) is (69, 15), one pixel short of it. Points beyond the picture count as
  // covered, so the glass takes them just like opaque ones.
  for (const Row& row : rows) {
    Root().MouseMove(row.x, row.y);
    EXPECT_EQ(Probe("floor")._sawHandled, !row.reachesFloor) << row.where;
    Root().MouseDown(row.x, row.y);
    EXPECT_EQ(Probe("floor")._presses, row.reachesFloor ? 1 : 0) << row.where;
    EXPECT_EQ(Glass().IsMouseCapturedByThis(), !row.reachesFloor) << row.where;
    Root().MouseUp(row.x, row.y);
    EXPECT_FALSE(Root().IsMouseCaptured()) << row.where;
    // Presses add up on the probe, so the count goes back to zero for the next row's check.
    Probe("floor")._presses = 0;
  }
}

TEST_F(GlassControlTest, EveryGlassClaimsKeysAndCharactersButNotWheelSteps) {
  for (const char* className : GLASSES) {
    LoadOnFloor(GlassElement(className, 100, 100));
    ZGlassControl& glass = Glass();
    struct Row {
      ObjectSmartPointer<MouseMoveEvent> event;
      Handled handled;
      const char* what;
    };
    // (175, 115) is in the mask glass's hole, where its moves pass.
    const bool inHole = std::string(className) == "MaskZGlassControl";
    const Row rows[] = {
        {ObjectSmartPointer<MouseMoveEvent>(new KeyDownEvent(175, 115, false, 13)), {!inHole, true}, "key"},
        {ObjectSmartPointer<MouseMoveEvent>(new CharEvent(175, 115, false, 'a')), {!inHole, true}, "character"},
        {ObjectSmartPointer<MouseMoveEvent>(new MouseWheelEvent(175, 115, false, true)), {!inHole, false}, "wheel"},
    };
    // The two flags are independent. In the hole a key comes out with its move unclaimed but the
    // key claimed, and a wheel step with neither; under the other glasses the wheel step's move is
    // claimed but the step itself is not.
    for (const Row& row : rows) {
      Handled handled = SendKeyLike(glass, row.event);
      EXPECT_EQ(handled.move, row.handled.move) << className << ", " << row.what;
      EXPECT_EQ(handled.key, row.handled.key) << className << ", " << row.what;
    }
  }
}

TEST_F(GlassControlTest, AMessageGlassSendsOnThePressItTakesAndOnceForEachKeyDown) {
  LoadOnFloor(GlassElement("MessageZGlassControl", 0, 0));
  Root().MouseDown(300, 300);
  EXPECT_EQ(_screen.messages, Lines{"go on"});
  Root().MouseMove(310, 300);
  Root().MouseUp(310, 300);
  EXPECT_EQ(_screen.messages.size(), 1u) << "nothing on the release";
  Click(300, 300);
  EXPECT_EQ(_screen.messages.size(), 2u) << "the next press sends again";
  struct Row {
    const char* param;
    size_t messages;
    const char* what;
  };
  // A negative parameter is a key going down, a positive one a character. The counts are running
  // totals from the 2 sent so far: the two keys add one each and the characters none, so Enter,
  // arriving as both -13 and 13, sends once.
  const Row rows[] = {{"-13", 3, "Enter key"}, {"-32", 4, "space key"}, {"97", 4, "character a"}, {"13", 4, "character CR"}};
  for (const Row& row : rows) {
    Root().AcceptMessage(Message("KeyPress", row.param));
    EXPECT_EQ(_screen.messages.size(), row.messages) << row.what;
  }
  Root().AcceptMessage(Message("MouseWheel", "true"));
  EXPECT_EQ(_screen.messages.size(), 4u) << "wheel step";
}

TEST_F(GlassControlTest, AKeyHandledBeforeTheMessageGlassSendsNothing) {
  LoadOnFloor(GlassElement("MessageZGlassControl", 0, 0));
  ObjectSmartPointer<KeyDownEvent> key(new KeyDownEvent(10, 10, false, 13));
  // The flag has to be set before the glass sees the event; an unhandled key 13 would send "go
  // on".
  key->SetHandled();
  Glass().MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(key));
  EXPECT_TRUE(_screen.messages.empty());
}

TEST_F(GlassControlTest, AMessageGlassWithAnUnknownReceiverFailsOnItsFirstPress) {
  LoadOnFloor("<MessageZGlassControl><position x=\"0\" y=\"0\"/><message value=\"go on\" receiver=\"nobody\"/>"
              "</MessageZGlassControl>");
  // The tree is loaded outside the death test, so an unknown receiver must not stop the load; the
  // name is looked up when the message is sent. The exit happens in a child process, and this one
  // carries on with its controls unpressed.
  EXPECT_EXIT(Root().MouseDown(10, 10), ::testing::ExitedWithCode(1), "Message receiver 'nobody' not found");
}

}  // namespace
