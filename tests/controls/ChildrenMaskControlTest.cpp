// Children masks: children react only inside the mask, keep presses taken there, and shield nothing beneath.
#include <gtest/gtest.h>

#include <string>

#include "FrameControlsFixture.h"
#include "support/FailureCapture.h"

namespace {

using frametest::RectangleMask;
using frametest::TextureMask;
using texturetest::Probe;
using texturetest::ProbeElement;

class ChildrenMaskControlTest : public texturetest::TextureControlTest {
 protected:
  // A move and a click at (x, y): whether the child "inner" (drawn all over the screen) reacted to
  // both; the floor beneath the mask must react exactly when the child does not.
  bool InnerReacts(int x, int y) {
    Probe("inner")._presses = 0;
    Probe("floor")._presses = 0;
    Root().MouseMove(x, y);
    const bool hovered = !Probe("inner")._sawHandled;
    EXPECT_EQ(Probe("floor")._sawHandled, hovered) << x << "," << y;
    Click(x, y);
    const bool pressed = Probe("inner")._presses == 1;
    EXPECT_EQ(Probe("floor")._presses == 1, !pressed) << x << "," << y;
    EXPECT_EQ(hovered, pressed) << x << "," << y;
    return pressed;
  }
};

TEST_F(ChildrenMaskControlTest, ARectangleMaskLetsItsChildrenReactOnlyInsideTheHalfOpenRectangle) {
  LoadOnFloor(RectangleMask(10, 10, 100, 20, ProbeElement("inner", 0, 0, 800, 600)));
  struct Row {
    int x, y;
    bool inside;
  };
  const Row rows[] = {{10, 10, true},   {109, 29, true},  {60, 20, true}, {110, 29, false},
                      {50, 30, false},  {9, 20, false},   {50, 9, false}, {400, 400, false}};
  for (const Row& row : rows) {
    EXPECT_EQ(InnerReacts(row.x, row.y), row.inside) << row.x << "," << row.y;
  }
}

// The test picture at (100, 100) as the mask: its hole (70..79, 10..19) and its top-left triangle
// are transparent.
TEST_F(ChildrenMaskControlTest, ATextureMaskLetsItsChildrenReactOnlyOnItsTransparentPixels) {
  LoadOnFloor(TextureMask("test_picture", 100, 100, ProbeElement("inner", -100, -100, 800, 600)));
  struct Row {
    int x, y;
    bool inside;
  };
  const Row rows[] = {{175, 115, true}, {102, 157, true},  {150, 130, false},
                      {169, 115, false}, {99, 130, false}, {300, 300, false}};
  for (const Row& row : rows) {
    EXPECT_EQ(InnerReacts(row.x, row.y), row.inside) << row.x << "," << row.y;
  }
}

TEST_F(ChildrenMaskControlTest, APressTakenInsideTheMaskIsHeldAndReleasedOutsideIt) {
  LoadOnFloor(RectangleMask(10, 10, 100, 20, ProbeElement("inner", 0, 0, 800, 600)));
  Root().MouseMove(50, 20);
  Root().MouseDown(50, 20);
  EXPECT_TRUE(Probe("inner")._holdsPress);
  Root().MouseMove(300, 300);
  EXPECT_TRUE(Root().IsMouseCaptured());
  Root().MouseUp(300, 300);
  EXPECT_FALSE(Probe("inner")._holdsPress);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(Probe("floor")._presses, 0);
}

TEST_F(ChildrenMaskControlTest, AMaskDoesNotChangeHowItsChildrenAreDrawn) {
  LoadTree(RectangleMask(0, 0, 1, 1, texturetest::TextureElement("StaticTextureControl", "atlas", 100, 100)));
  Root().Draw();
  ReadBack();
  ExpectArea(100, 100, 64, 64, [](int column, int row) -> D3DCOLOR {
    return samples::AtlasCellColor(column / samples::ATLAS_CELL, row / samples::ATLAS_CELL);
  });
}

// The mask's place is a coordinate and its size a width and a height, never negative.
TEST_F(ChildrenMaskControlTest, AMaskBeyondTheCoordinatesOrOfANegativeSizeIsRefused) {
  const struct {
    int x, y, width, height;
    const char* failure;
  } rows[] = {
      {100001, 0, 10, 10, "Error: The attribute \"x\" of <mask> is \"100001\": it must be between -100000 and 100000"},
      {0, -2147483647, 10, 10,
       "Error: The attribute \"y\" of <mask> is \"-2147483647\": it must be between -100000 and 100000"},
      {0, 0, -1, 10, "Error: The attribute \"width\" of <mask> is \"-1\": it must be between 0 and 100000"},
      {0, 0, 10, 100001, "Error: The attribute \"height\" of <mask> is \"100001\": it must be between 0 and 100000"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(testsupport::CaptureFailure([&] {
                LoadOnFloor(RectangleMask(row.x, row.y, row.width, row.height, ProbeElement("inner", 0, 0, 8, 6)));
              }).Head(),
              row.failure);
  }
}

}  // namespace
