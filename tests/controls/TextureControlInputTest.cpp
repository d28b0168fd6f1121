// Texture controls under the root container's input: opaque pixels shield, presses are held, movable ones follow.
#include <gtest/gtest.h>

#include <functional>

#include "TextureControlFixture.h"
#include "app/Message.h"
#include "controls/MovableTextureControl.h"
#include "controls/StaticTextureControl.h"

namespace {

using texturetest::Probe;
using texturetest::ProbeElement;
using texturetest::TextureElement;

class TextureControlInputTest : public texturetest::TextureControlTest {};

// The test picture at (100, 100) on the floor: a press and the moves around it reach the floor only
// where the pixel under the mouse is transparent or outside the picture.
TEST_F(TextureControlInputTest, OnlyTransparentPixelsLetPressesAndHoveringThroughToTheControlBeneath) {
  for (const char* className : {"StaticTextureControl", "MovableTextureControl"}) {
    LoadOnFloor(TextureElement(className, "test_picture", 100, 100));
    struct Row {
      int x, y;
      bool reachesFloor;
      const char* where;
    };
    const Row rows[] = {
        {150, 130, false, "opaque middle"},     {100, 100, false, "bottom-left pixel"},
        {199, 159, false, "top-right pixel"},   {175, 115, true, "the hole"},
        {169, 115, false, "left of the hole"},  {102, 157, true, "the top-left triangle"},
        {99, 130, true, "left of the picture"}, {200, 130, true, "right of the picture"},
        {150, 160, true, "above the picture"},
    };
    for (const Row& row : rows) {
      Root().MouseMove(row.x, row.y);
      EXPECT_EQ(Probe("floor")._sawHandled, !row.reachesFloor) << className << ", " << row.where;
      Root().MouseDown(row.x, row.y);
      EXPECT_EQ(Probe("floor")._presses, row.reachesFloor ? 1 : 0) << className << ", " << row.where;
      EXPECT_TRUE(Root().IsMouseCaptured()) << className << ", " << row.where;
      Root().MouseUp(row.x, row.y);
      if (std::string(className) == "MovableTextureControl" && !row.reachesFloor) {
        // A click without a move keeps a movable texture on the mouse; a step aside and a click back
        // at the press point drop it where it was.
        EXPECT_TRUE(Root().IsMouseCaptured()) << className << ", " << row.where;
        Root().MouseMove(row.x + 1, row.y);
        Click(row.x, row.y);
      }
      EXPECT_FALSE(Root().IsMouseCaptured()) << className << ", " << row.where;
      EXPECT_EQ(ChildOf<SingleTextureControl>("floor").GetInParentPos(), Point(100, 100))
          << className << ", " << row.where;
      Probe("floor")._presses = 0;
    }
  }
}

TEST_F(TextureControlInputTest, AStaticTextureHoldsItsPressOffThePictureUntilTheReleaseAndStaysInPlace) {
  LoadOnFloor(TextureElement("StaticTextureControl", "test_picture", 100, 100));
  auto& texture = ChildOf<StaticTextureControl>("floor");
  Root().MouseDown(150, 130);
  EXPECT_TRUE(texture.IsMouseCapturedByThis());
  // Off the picture the press is still held: the floor sees a captured move and does not take it.
  for (int frame = 0; frame < 3; ++frame) {
    Root().MouseMove(400, 400);
    Root().Draw();
    EXPECT_TRUE(Root().IsMouseCaptured()) << frame;
    EXPECT_TRUE(Probe("floor")._sawCaptured) << frame;
  }
  Root().MouseUp(400, 400);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_FALSE(texture.IsMouseCapturedByThis());
  EXPECT_EQ(texture.GetInParentPos(), Point(100, 100));
  EXPECT_EQ(Probe("floor")._presses, 0);
  Click(400, 400);
  EXPECT_EQ(Probe("floor")._presses, 1) << "the next press reaches the floor";
}

// Above the picture: its own child (drawn over it) and a probe later in the floor's list; both
// get every event before the texture, which stays passive where they took it.
TEST_F(TextureControlInputTest, ChildrenAndControlsAboveTakeEventsBeforeTheTexture) {
  for (const char* className : {"StaticTextureControl", "MovableTextureControl"}) {
    LoadOnFloor(TextureElement(className, "test_picture", 100, 100, ProbeElement("child", 10, 10, 20, 20)) +
                ProbeElement("above", 140, 120, 40, 30));
    auto& texture = ChildOf<SingleTextureControl>("floor", 1);
    struct Row {
      int x, y;
      const char* taker;
    };
    const Row rows[] = {{115, 115, "child"}, {150, 130, "above"}};
    for (const Row& row : rows) {
      Root().MouseMove(row.x, row.y);
      EXPECT_FALSE(Probe(row.taker)._sawHandled) << className << ", " << row.taker;
      EXPECT_TRUE(Probe("floor")._sawHandled) << className << ", " << row.taker;
      Click(row.x, row.y);
      EXPECT_EQ(Probe(row.taker)._presses, 1) << className << ", " << row.taker;
      EXPECT_FALSE(Root().IsMouseCaptured()) << className << ", " << row.taker;
      EXPECT_EQ(texture.GetInParentPos(), Point(100, 100)) << className << ", " << row.taker;
    }
    EXPECT_EQ(Probe("floor")._presses, 0) << className;
  }
}

TEST_F(TextureControlInputTest, DraggingMovesTheTextureByTheMouseDeltaAndTheReleaseDropsIt) {
  LoadOnFloor(TextureElement("MovableTextureControl", "atlas", 200, 200));
  auto& movable = ChildOf<MovableTextureControl>("floor");
  Root().MouseDown(210, 220);
  EXPECT_TRUE(movable.IsInDragging());
  Root().MouseMove(230, 230);
  EXPECT_EQ(movable.GetInParentPos(), Point(220, 210));
  Root().MouseMove(260, 190);
  EXPECT_EQ(movable.GetInParentPos(), Point(250, 170));
  Root().MouseUp(260, 190);
  EXPECT_FALSE(movable.IsInDragging());
  EXPECT_FALSE(Root().IsMouseCaptured());
  Root().MouseMove(400, 400);
  EXPECT_EQ(movable.GetInParentPos(), Point(250, 170)) << "dropped where released";
  EXPECT_EQ(Probe("floor")._presses, 0);
  // The old place is floor now; the new one is the texture's.
  Click(210, 220);
  EXPECT_EQ(Probe("floor")._presses, 1);
  Root().MouseMove(255, 175);
  EXPECT_TRUE(Probe("floor")._sawHandled);
}

TEST_F(TextureControlInputTest, AClickWithoutAMovePicksTheTextureUpUntilTheFirstReleaseAfterAMove) {
  LoadOnFloor(TextureElement("MovableTextureControl", "atlas", 200, 200));
  auto& movable = ChildOf<MovableTextureControl>("floor");
  Click(210, 220);
  EXPECT_TRUE(movable.IsInDragging());
  EXPECT_TRUE(Root().IsMouseCaptured());
  // With the button up it follows the mouse, also across frames.
  Root().MouseMove(230, 240);
  Root().Draw();
  EXPECT_EQ(movable.GetInParentPos(), Point(220, 220));
  // The next press is a captured one: it changes nothing and reaches nobody; its release drops it.
  Root().MouseDown(230, 240);
  EXPECT_TRUE(movable.IsInDragging());
  EXPECT_EQ(Probe("floor")._presses, 0);
  Root().MouseUp(230, 240);
  EXPECT_FALSE(movable.IsInDragging());
  EXPECT_FALSE(Root().IsMouseCaptured());
  Root().MouseMove(300, 300);
  EXPECT_EQ(movable.GetInParentPos(), Point(220, 220));
}

TEST_F(TextureControlInputTest, AMouseThatLeavesThePressPointAndComesBackStillDropsTheTexture) {
  LoadOnFloor(TextureElement("MovableTextureControl", "atlas", 200, 200));
  auto& movable = ChildOf<MovableTextureControl>("floor");
  Root().MouseDown(210, 220);
  Root().MouseMove(240, 250);
  Root().MouseMove(210, 220);
  Root().MouseUp(210, 220);
  EXPECT_FALSE(movable.IsInDragging());
  EXPECT_EQ(movable.GetInParentPos(), Point(200, 200));
}

TEST_F(TextureControlInputTest, AMovableTextureInAMovedParentKeepsItsGrabPointUnderTheMouse) {
  LoadOnFloor(ProbeElement("frame", 100, 100, 300, 300, TextureElement("MovableTextureControl", "atlas", 20, 10)));
  auto& movable = ChildOf<MovableTextureControl>("frame");
  // The grab point is (10, 10) into the texture, whose absolute position is (120, 110).
  Root().MouseDown(130, 120);
  Root().MouseMove(160, 115);
  EXPECT_EQ(movable.GetAbsolutePosition(), Point(150, 105));
  EXPECT_EQ(movable.GetInParentPos(), Point(50, 5));
  Root().MouseUp(160, 115);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(Probe("frame")._presses, 0);
  // No bounds: the texture may leave its parent and the screen.
  Root().MouseDown(160, 115);
  Root().MouseMove(20, 5);
  Root().MouseUp(20, 5);
  EXPECT_EQ(movable.GetAbsolutePosition(), Point(10, -5));
  EXPECT_EQ(movable.GetInParentPos(), Point(-90, -105));
}

// Keys, characters, wheel steps and right-button events reach the controls as moves at the last
// mouse position: they are claimed over opaque pixels only, and they confirm a held press.
TEST_F(TextureControlInputTest, EventsThatTravelAsMovesAreClaimedAndConfirmTheHeldPressLikeMoves) {
  struct Kind {
    const char* name;
    std::function<void()> deliver;
  };
  const Kind kinds[] = {
      {"key", [] { Root().AcceptMessage(Message("KeyPress", "-65")); }},
      {"char", [] { Root().AcceptMessage(Message("KeyPress", "97")); }},
      {"wheel", [] { Root().AcceptMessage(Message("MouseWheel", "true")); }},
      {"right down", [] { Root().RightButtonDown(0, 0); }},
      {"right up", [] { Root().RightButtonUp(0, 0); }},
  };
  for (const char* className : {"StaticTextureControl", "MovableTextureControl"}) {
    for (const Kind& kind : kinds) {
      LoadOnFloor(TextureElement(className, "test_picture", 100, 100));
      Root().MouseMove(150, 130);
      kind.deliver();
      EXPECT_TRUE(Probe("floor")._sawHandled) << className << ", " << kind.name << ", opaque";
      Root().MouseMove(175, 115);
      kind.deliver();
      EXPECT_FALSE(Probe("floor")._sawHandled) << className << ", " << kind.name << ", the hole";
      Root().MouseMove(150, 130);
      Root().MouseDown(150, 130);
      kind.deliver();
      EXPECT_TRUE(Root().IsMouseCaptured()) << className << ", " << kind.name << ", held";
      EXPECT_TRUE(Probe("floor")._sawCaptured) << className << ", " << kind.name << ", held";
      Root().MouseMove(151, 130);
      Root().MouseUp(151, 130);
      EXPECT_FALSE(Root().IsMouseCaptured()) << className << ", " << kind.name;
      EXPECT_EQ(Probe("floor")._presses, 0) << className << ", " << kind.name;
    }
  }
}

}  // namespace
