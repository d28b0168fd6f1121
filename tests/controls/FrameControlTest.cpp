// Rectangle and texture frames, colour rectangles and raising textures: what they draw and which input their children see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameControlsFixture.h"
#include "SamplePictures.h"
#include "controls/ColorRectangleControl.h"
#include "controls/MessageButtonControl.h"
#include "controls/RaisingTextureControl.h"
#include "controls/TextureFrameControl.h"

namespace {

using buttontest::ButtonElement;
using buttontest::CLICK_MESSAGE;
using frametest::ColorRectangle;
using frametest::RaisingTexture;
using frametest::RectangleFrame;
using texturetest::Probe;
using texturetest::ProbeElement;
using texturetest::TextureElement;
using Played = std::vector<std::string>;

class FrameControlTest : public frametest::FrameTest {
 protected:
  ~FrameControlTest() noexcept override {}

  // Who reacted to a move and a click at (x, y): "content" (inside the frame), the frame itself
  // (the press is held, nobody else took it), or the floor beneath.
  struct Reaction {
    bool contentHovered, contentPressed, floorHovered, floorPressed;
  };
  Reaction MoveAndClick(int x, int y) {
    Probe("content")._presses = 0;
    Probe("floor")._presses = 0;
    Root().MouseMove(x, y);
    Reaction reaction{!Probe("content")._sawHandled, false, !Probe("floor")._sawHandled, false};
    Click(x, y);
    reaction.contentPressed = Probe("content")._presses == 1;
    reaction.floorPressed = Probe("floor")._presses == 1;
    EXPECT_FALSE(Root().IsMouseCaptured()) << x << "," << y;
    return reaction;
  }

  testsupport::RecordingReceiver _clicks{"clicks"};
};

// A 100 x 50 frame at (10, 10) over content far larger than it: inside, the content takes the
// mouse; outside, the content is told the press is taken and the move claimed, and the floor gets them.
TEST_F(FrameControlTest, ARectangleFrameLetsItsChildrenReactOnlyInsideTheFrame) {
  LoadOnFloor(RectangleFrame(10, 10, 100, 50, ProbeElement("content", -10, -10, 400, 300)));
  struct Row {
    int x, y;
    bool inside;
  };
  const Row rows[] = {{10, 10, true}, {109, 59, true}, {60, 30, true}, {110, 59, false},
                      {9, 30, false}, {50, 60, false}, {50, 9, false}, {200, 200, false}};
  for (const Row& row : rows) {
    Reaction reaction = MoveAndClick(row.x, row.y);
    EXPECT_EQ(reaction.contentHovered, row.inside) << row.x << "," << row.y;
    EXPECT_EQ(reaction.contentPressed, row.inside) << row.x << "," << row.y;
    EXPECT_EQ(reaction.floorHovered, !row.inside) << row.x << "," << row.y;
    EXPECT_EQ(reaction.floorPressed, !row.inside) << row.x << "," << row.y;
  }
}

TEST_F(FrameControlTest, APressTakenInsideARectangleFrameIsHeldAndReleasedOutsideIt) {
  LoadOnFloor(RectangleFrame(10, 10, 100, 50, ProbeElement("content", -10, -10, 400, 300)));
  Root().MouseMove(50, 30);
  Root().MouseDown(50, 30);
  EXPECT_TRUE(Probe("content")._holdsPress);
  Root().MouseMove(300, 200);
  EXPECT_TRUE(Root().IsMouseCaptured()) << "the content still confirms its press";
  Root().MouseUp(300, 200);
  EXPECT_FALSE(Probe("content")._holdsPress);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(Probe("floor")._presses, 0);
}

// The atlas reaches 20 pixels out of a 30 x 30 frame on the left and bottom and 14 on the right
// and top; only the part inside the frame is drawn.
TEST_F(FrameControlTest, ARectangleFrameDrawsItsChildrenOnlyInsideTheFrame) {
  LoadTree(RectangleFrame(100, 100, 30, 30, TextureElement("StaticTextureControl", "atlas", -20, -20)));
  Root().Draw();
  ReadBack();
  ExpectArea(100, 100, 30, 30, [](int column, int row) -> D3DCOLOR {
    return samples::AtlasCellColor((column + 20) / samples::ATLAS_CELL, (row + 20) / samples::ATLAS_CELL);
  });
}

// The test picture as the frame at (100, 100): its hole (70..79, 10..19) and its top-left triangle
// are the window; the content fills the frame.
TEST_F(FrameControlTest, ATextureFrameTakesPressesOnItsBorderAndLetsItsChildrenReactOnlyThroughTheWindow) {
  LoadOnFloor(TextureElement("TextureFrameControl", "test_picture", 100, 100,
                             ProbeElement("content", 0, 0, 100, 60)));
  auto& frame = ChildOf<TextureFrameControl>("floor");
  enum Where { BORDER, WINDOW, OUTSIDE };
  struct Row {
    int x, y;
    Where where;
  };
  const Row rows[] = {{150, 130, BORDER}, {100, 100, BORDER}, {169, 115, BORDER}, {175, 115, WINDOW},
                      {102, 157, WINDOW}, {99, 130, OUTSIDE}, {200, 130, OUTSIDE}, {150, 160, OUTSIDE}};
  for (const Row& row : rows) {
    Root().MouseMove(row.x, row.y);
    Root().MouseDown(row.x, row.y);
    EXPECT_EQ(frame.IsMouseCapturedByThis(), row.where == BORDER) << row.x << "," << row.y;
    Root().MouseUp(row.x, row.y);
    EXPECT_FALSE(frame.IsMouseCapturedByThis()) << row.x << "," << row.y;
    Reaction reaction = MoveAndClick(row.x, row.y);
    EXPECT_EQ(reaction.contentHovered, row.where == WINDOW) << row.x << "," << row.y;
    EXPECT_EQ(reaction.contentPressed, row.where == WINDOW) << row.x << "," << row.y;
    EXPECT_EQ(reaction.floorHovered, row.where == OUTSIDE) << row.x << "," << row.y;
    EXPECT_EQ(reaction.floorPressed, row.where == OUTSIDE) << row.x << "," << row.y;
  }
}

// The atlas as content from x 60 of the frame on: it shows through the hole, lies under the
// border, and is cut off at the frame's right edge.
TEST_F(FrameControlTest, ATextureFrameDrawsItselfOverItsChildrenAndClipsThemToItsRectangle) {
  LoadTree(TextureElement("TextureFrameControl", "test_picture", 100, 100,
                          TextureElement("StaticTextureControl", "atlas", 60, 0)));
  Root().Draw();
  ReadBack();
  const samples::Picture picture = samples::TestPicture();
  ExpectArea(100, 100, 100, 60, [&](int column, int row) -> D3DCOLOR {
    if ((picture.At(column, row) >> 24) != 0) {
      return picture.At(column, row);
    }
    if (column >= 60) {
      return samples::AtlasCellColor((column - 60) / samples::ATLAS_CELL, row / samples::ATLAS_CELL);
    }
    return GREY;
  });
}

// A 300 x 100 rectangle at (100, 100) with a button on it at (10, 10) of the rectangle.
TEST_F(FrameControlTest, AColourRectangleUnderAButtonLetsTheButtonWorkAndTakesClicksOnItsBareArea) {
  LoadOnFloor(ColorRectangle(100, 100, 300, 100, "#406080",
                             ButtonElement("MessageButtonControl", 10, 10, CLICK_MESSAGE)));
  auto& rectangle = ChildOf<ColorRectangleControl>("floor");
  Root().MouseMove(130, 130);
  Click(130, 130);
  EXPECT_EQ(_clicks.messages, std::vector<std::string>{"clicked"});
  EXPECT_FALSE(rectangle.IsMouseCapturedByThis());
  Root().MouseMove(350, 150);
  EXPECT_TRUE(Probe("floor")._sawHandled);
  Root().MouseDown(350, 150);
  EXPECT_TRUE(rectangle.IsMouseCapturedByThis());
  Root().MouseUp(350, 150);
  EXPECT_FALSE(rectangle.IsMouseCapturedByThis());
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(_clicks.messages.size(), 1u);
  EXPECT_EQ(Probe("floor")._presses, 0);
  // Its right edge is outside, as a half-open rectangle's.
  Root().MouseMove(400, 150);
  EXPECT_FALSE(Probe("floor")._sawHandled);
  Click(400, 150);
  EXPECT_EQ(Probe("floor")._presses, 1);
}

TEST_F(FrameControlTest, AColourRectangleIsDrawnOpaqueUnderItsChildren) {
  LoadTree(ColorRectangle(100, 100, 50, 20, "#406080", TextureElement("StaticTextureControl", "atlas", 40, 10)));
  Root().Draw();
  ReadBack();
  EXPECT_EQ(At(100, 100), 0xFF406080u);
  EXPECT_EQ(At(139, 119), 0xFF406080u);
  EXPECT_EQ(At(140, 110), samples::AtlasCellColor(0, 0)) << "the child is on top";
  EXPECT_EQ(At(99, 100), GREY);
  EXPECT_EQ(At(139, 120), GREY);
}

// The test picture at (100, 100), shift 3: hovering its opaque pixels lifts it 3 left and 3 up
// with one sound; leaving it drops it back at once.
TEST_F(FrameControlTest, ARaisingTextureLiftsWhileHoveredWithOneSoundAndDropsWhenLeft) {
  LoadOnFloor(RaisingTexture("test_picture", 100, 100, 3, "0.5"));
  auto& raising = ChildOf<RaisingTextureControl>("floor");
  struct Row {
    int x, y;
    bool raised;
    Played sounds;
  };
  const Row rows[] = {
      {150, 130, true, {"button_up_moving"}},
      {151, 131, true, {}},
      {101, 101, true, {}},     // the resting place's corner, off the raised texture
      {175, 115, false, {}},    // the hole
      {150, 130, true, {"button_up_moving"}},
      {99, 130, false, {}},
  };
  for (const Row& row : rows) {
    Root().MouseMove(row.x, row.y);
    EXPECT_EQ(raising.GetShift(), row.raised ? 3 : 0) << row.x << "," << row.y;
    EXPECT_EQ(raising.GetInParentPos(), row.raised ? Point(97, 103) : Point(100, 100)) << row.x << "," << row.y;
    EXPECT_EQ(Sounds(), row.sounds) << row.x << "," << row.y;
    EXPECT_EQ(Probe("floor")._sawHandled, row.raised) << row.x << "," << row.y;
  }
}

TEST_F(FrameControlTest, ARaisingTextureStaysLiftedWhileItsPressIsHeldOverIt) {
  LoadOnFloor(RaisingTexture("test_picture", 100, 100, 3, "0.5"));
  auto& raising = ChildOf<RaisingTextureControl>("floor");
  Root().MouseMove(150, 130);
  Root().MouseDown(150, 130);
  EXPECT_TRUE(raising.IsMouseCapturedByThis());
  EXPECT_EQ(raising.GetShift(), 3);
  Root().MouseMove(400, 400);
  EXPECT_EQ(raising.GetShift(), 0) << "held, but not over it";
  Root().MouseMove(160, 130);
  EXPECT_EQ(raising.GetShift(), 3);
  Root().MouseUp(160, 130);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(raising.GetShift(), 3) << "hovered again after the release";
  EXPECT_EQ(Sounds(), (Played{"button_up_moving", "button_up_moving"}));
  EXPECT_EQ(Probe("floor")._presses, 0);
}

// A hover claimed by a control above it, or a press held by the floor, lifts nothing.
TEST_F(FrameControlTest, ARaisingTextureStaysDownUnderAHoverOrAPressThatIsNotItsOwn) {
  LoadOnFloor(RaisingTexture("test_picture", 100, 100, 3, "0.5") + ProbeElement("above", 140, 120, 40, 30));
  auto& raising = ChildOf<RaisingTextureControl>("floor", 1);
  Root().MouseMove(150, 130);
  EXPECT_EQ(raising.GetShift(), 0);
  Root().MouseMove(300, 300);
  Root().MouseDown(300, 300);
  EXPECT_TRUE(Probe("floor")._holdsPress);
  Root().MouseMove(110, 110);
  EXPECT_EQ(raising.GetShift(), 0);
  EXPECT_TRUE(Sounds().empty());
  Root().MouseUp(110, 110);
  EXPECT_EQ(raising.GetShift(), 3) << "the move after the release is a hover of its own";
}

// Raised by 3: the picture at (97, 103), its half-black silhouette at (103, 97) beneath it.
TEST_F(FrameControlTest, ARaisedTextureIsDrawnUpAndLeftOverItsShadowDownAndRight) {
  LoadOnFloor(RaisingTexture("test_picture", 100, 100, 3, "0.5"));
  Root().MouseMove(150, 130);
  Root().Draw();
  ReadBack();
  const samples::Picture picture = samples::TestPicture();
  EXPECT_EQ(At(97, 103), picture.At(0, 0));
  EXPECT_EQ(At(196, 103), picture.At(99, 0));
  EXPECT_EQ(At(96, 103), GREY);
  const D3DCOLOR shadow = At(202, 97);
  EXPECT_NEAR(int(shadow & 0xFF), 0x1E, 1);
  EXPECT_EQ(shadow & 0xFFFFFF, (shadow & 0xFF) * 0x010101) << "grey";
  EXPECT_EQ(At(203, 97), GREY);
  EXPECT_EQ(At(202, 96), GREY);
  EXPECT_EQ(At(197, 103), shadow) << "the shadow shows right of the texture";
}

TEST_F(FrameControlTest, BadSizesShiftsAndShadowsEndTheProcess) {
  struct Row {
    std::string element;
    const char* failure;
  };
  const Row rows[] = {
      {ColorRectangle(0, 0, 0, 10, "#000000"),
       "Error: The attribute \"width\" of <rectangle> is \"0\": it must be between 1 and 100000"},
      {ColorRectangle(0, 0, 10, -1, "#000000"),
       "Error: The attribute \"height\" of <rectangle> is \"-1\": it must be between 1 and 100000"},
      {RectangleFrame(0, 0, 0, 10, ""),
       "Error: The attribute \"width\" of <RectangleFrameControl> is \"0\": it must be between 1 and 100000"},
      {RectangleFrame(0, 0, 10, 0, ""),
       "Error: The attribute \"height\" of <RectangleFrameControl> is \"0\": it must be between 1 and 100000"},
      {ColorRectangle(0, 0, 100001, 10, "#000000"),
       "Error: The attribute \"width\" of <rectangle> is \"100001\": it must be between 1 and 100000"},
      {RaisingTexture("atlas", 0, 0, 0, "0.5"),
       "Error: The attribute \"value\" of <shift> is \"0\": it must be between 1 and 100000"},
      {RaisingTexture("atlas", 0, 0, 2147483647, "0.5"),
       "Error: The attribute \"value\" of <shift> is \"2147483647\": it must be between 1 and 100000"},
      {RaisingTexture("atlas", 0, 0, 2, "1.5"),
       "Error: The attribute \"alpha\" of <shadow> is \"1\\.5\": it must be between 0 and 1"},
      {RaisingTexture("atlas", 0, 0, 2, "-0.1"),
       "Error: The attribute \"alpha\" of <shadow> is \"-0\\.1\": it must be between 0 and 1"},
  };
  for (const Row& row : rows) {
    EXPECT_EXIT(LoadOnFloor(row.element), ::testing::ExitedWithCode(1), row.failure) << row.element;
  }
}

}  // namespace
