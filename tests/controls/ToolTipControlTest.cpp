// ToolTipControl: collecting the content, measuring and placing the box in each mode, the extra control and the failures.
#include "controls/ToolTipControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "TextureControlFixture.h"
#include "support/FailureCapture.h"

namespace {

using texturetest::Probe;
using texturetest::ProbeElement;

// An inscribable control that reports the float corners "left", "bottom", "right", "top" relative to
// its absolute position, and notes the absolute position it had during its last move.
class InkBoxControl : public InscribableControl {
 public:
  // The corners are plain attributes, so a test states exactly what the tooltip has to measure,
  // with no font or text layout involved.
  InkBoxControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : InscribableControl(parent, xe),
        _id(xe->GetStringAttribute("id")),
        _left(xe->GetFloatAttribute("left")),
        _bottom(xe->GetFloatAttribute("bottom")),
        _right(xe->GetFloatAttribute("right")),
        _top(xe->GetFloatAttribute("top")) {
    // Registering comes last, after each attribute was read. If reading one throws, no entry is
    // left pointing to a half-built control. The map holds bare pointers and one entry per id, so
    // ids within a live tree must differ.
    Boxes()[_id] = this;
  }
  // Erasing the entry here keeps Boxes() from holding a pointer to a destroyed control when one
  // tree is replaced by the next.
  ~InkBoxControl() noexcept(false) override { Boxes().erase(_id); }

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent>) override {}
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent>) override {}
  // The position is noted during the call because the tooltip changes its origin around the calls
  // to its content and to its extra control. Asked afterwards, GetAbsolutePosition could give
  // another answer.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent>) override { _seenAt = GetAbsolutePosition(); }
  void Draw() override {}
  void Update(float) override {}
  // Two opposite corners are enough to span the box. At the absolute position (40, 50), corners
  // (0, 0) and (10, 10) are reported as (40, 50) and (50, 60).
  void CollectPoints(std::vector<FPoint>& points) override {
    Point at = GetAbsolutePosition();
    points.push_back(FPoint(at.x + _left, at.y + _bottom));
    points.push_back(FPoint(at.x + _right, at.y + _top));
  }

  static std::map<std::string, InkBoxControl*>& Boxes() {
    // The map is created on first use, so it exists before the first control registers, whatever
    // the order of static initialisation.
    static std::map<std::string, InkBoxControl*> boxes;
    return boxes;
  }

  std::string _id;
  float _left, _bottom, _right, _top;
  Point _seenAt;
};

// An unknown id makes at() throw std::out_of_range, so a misspelt name ends the test instead of
// adding an empty entry.
InkBoxControl& Box(const std::string& id) { return *InkBoxControl::Boxes().at(id); }

// One decimal, as the XML reader takes floats.
std::string Decimal(float value) {
  char text[32];
  // Values are rounded to one decimal, so 3.9f is written as "3.9". Test corners therefore should
  // not need finer steps.
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string InkBox(const std::string& id, float left, float bottom, float right, float top, int x = 0, int y = 0) {
  return "<InkBoxControl id=\"" + id + "\" left=\"" + Decimal(left) + "\" bottom=\"" + Decimal(bottom) +
         "\" right=\"" + Decimal(right) + "\" top=\"" + Decimal(top) + "\"><position x=\"" +
         std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/></InkBoxControl>";
}

// The indents lie between the content and the edge of the box and decide its size. The fixed
// values are the border widths of the nine-patch, which by default take 8 of the atlas's 64 pixels
// on each side.
struct TipFrame {
  int left = 10, right = 10, top = 10, bottom = 10;  // the indents
  int fixedLeft = 8, fixedRight = 8, fixedTop = 8, fixedBottom = 8;
};

// A tooltip at (x, y) with the given content on the 64 x 64 "atlas".
std::string ToolTip(const std::string& mode, int x, int y, const std::string& children,
                    const TipFrame& frame = TipFrame(), const std::string& extra = "") {
  // Empty children or extra text leaves the whole element out instead of writing an empty one. The
  // row about a tooltip without text relies on this.
  return "<ToolTipControl mode=\"" + mode + "\"><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\"/>" + (children.empty() ? "" : "<children>" + children + "</children>") +
         "<texture textureId=\"atlas\"/><indent left=\"" + std::to_string(frame.left) + "\" right=\"" +
         std::to_string(frame.right) + "\" top=\"" + std::to_string(frame.top) + "\" bottom=\"" +
         std::to_string(frame.bottom) + "\"/><fixed left=\"" + std::to_string(frame.fixedLeft) + "\" right=\"" +
         std::to_string(frame.fixedRight) + "\" top=\"" + std::to_string(frame.fixedTop) + "\" bottom=\"" +
         std::to_string(frame.fixedBottom) + "\"/>" + (extra.empty() ? "" : "<extra>" + extra + "</extra>") +
         "</ToolTipControl>";
}

class ToolTipControlTest : public texturetest::TextureControlTest {
 protected:
  void SetUp() override {
    TextureControlTest::SetUp();
    // The class must be known to the factory before a test loads a tree that names it, so it is
    // registered during setup.
    ControlFactory::RegisterControl("InkBoxControl", &ControlFactory::Construct<InkBoxControl>);
  }
  void TearDown() override {
    // The base teardown runs first, so the tree is gone before its class is unregistered. Only
    // then can the shared registry be expected to be empty, which is checked after every test in
    // this fixture.
    TextureControlTest::TearDown();
    ControlFactory::UnregisterControl("InkBoxControl");
    EXPECT_TRUE(InscribableControl::_globalChildren.empty());
  }

  // This finds only a tooltip placed directly on the floor. A tooltip under a probe has to be
  // fetched through that probe.
  ToolTipControl& Tip() { return ChildOf<ToolTipControl>("floor"); }
  Point Corner() { return Point(Tip().GetGridX()[0], Tip().GetGridY()[0]); }
  Point Size() { return Point(Tip().GetGridX()[3] - Tip().GetGridX()[0], Tip().GetGridY()[3] - Tip().GetGridY()[0]); }
};

TEST_F(ToolTipControlTest, TheMouseBoxSitsBelowRightOfThePointerAndMovesInsideTheScreenWhereItDoesNotFit) {
  // The corner is the bottom left one. Below the pointer the top edge lies 30 under it: with the
  // mouse at y 100 and a height of 50, the bottom is 100 - 30 - 50 = 20. Above the pointer the
  // bottom lies 10 over it, so y 50 gives 60.
  struct Row {
    int contentWidth, contentHeight;
    int mouseX, mouseY;
    Point corner;
    const char* what;
  };
  // The indents add 20 to each side of the content, so 180 x 30 of content is a 200 x 50 box.
  const Row rows[] = {
      {180, 30, 100, 100, Point(100, 20), "room below and right"},
      {180, 30, 700, 100, Point(590, 20), "against the right limit"},
      {180, 30, 100, 50, Point(100, 60), "no room below: above the pointer"},
      {180, 30, 0, 599, Point(0, 519), "at the top left corner"},
      {780, 30, 300, 300, Point(10, 220), "wider than the room: at the left limit"},
      {180, 530, 100, 50, Point(100, 39), "no room below nor above: under the top limit"},
      {180, 580, 100, 50, Point(100, 10), "taller than the screen: at the bottom limit"},
  };
  // The limits show in the numbers: 590 + 200 = 790 on the right and 39 + 550 = 589 at the top.
  // Where the box is too large for the room, the left or bottom limit of 10 wins, so the 600 high
  // box starts at 10 and not at 589 - 600 = -11.
  for (const Row& row : rows) {
    LoadOnFloor(ToolTip("mouse-moving-down-right", 0, 0,
                        InkBox("content", 0, 0, static_cast<float>(row.contentWidth),
                               static_cast<float>(row.contentHeight))));
    Root().MouseMove(row.mouseX, row.mouseY);
    EXPECT_EQ(Corner(), row.corner) << row.what;
    EXPECT_EQ(Size(), Point(row.contentWidth + 20, row.contentHeight + 20)) << row.what;
    // The content starts at (0, 0) here, so the origin is simply the corner plus the left and
    // bottom indents of 10.
    EXPECT_EQ(Tip().GetOrigin(), row.corner + Point(10, 10)) << row.what;
    EXPECT_EQ(Tip().GetExtraOrigin(), Point(0, 0)) << row.what;
  }
}

TEST_F(ToolTipControlTest, TheGridLinesKeepTheBorderWidthsAndTheContentLandsInsideTheIndents) {
  // All eight widths differ, so an exchange of two sides or of an indent with a border changes at
  // least one expected number.
  TipFrame frame;
  frame.left = 5;
  frame.right = 7;
  frame.top = 3;
  frame.bottom = 9;
  frame.fixedLeft = 6;
  frame.fixedRight = 10;
  frame.fixedTop = 4;
  frame.fixedBottom = 12;
  // The content lies at (20, 30)..(120, 60) relative to the tooltip.
  LoadOnFloor(ToolTip("mouse-moving-down-right", 0, 0, InkBox("content", 20, 30, 120, 60), frame));
  // These pointers are taken once and read again after the move, so the test also relies on the
  // tooltip updating its grid in place.
  const int* x = Tip().GetGridX();
  const int* y = Tip().GetGridY();
  EXPECT_EQ(std::vector<int>(x, x + 4), std::vector<int>(4, 0)) << "nothing is placed before the first move";
  EXPECT_EQ(std::vector<int>(y, y + 4), std::vector<int>(4, 0));
  Root().MouseMove(200, 300);
  // 100 + 5 + 7 wide, 30 + 3 + 9 high, its top 30 under the pointer.
  EXPECT_EQ(std::vector<int>(x, x + 4), (std::vector<int>{200, 206, 302, 312}));
  // The inner lines follow the fixed widths and not the indents: 228 + 12 = 240 and 270 - 4 = 266
  // here, and 200 + 6 = 206 and 312 - 10 = 302 across.
  EXPECT_EQ(std::vector<int>(y, y + 4), (std::vector<int>{228, 240, 266, 270}));
  // The origin makes up for the content's own offset. Its left edge at 20 must land on 200 + 5 =
  // 205, so the origin is 185, and in the same way 228 + 9 - 30 = 207.
  EXPECT_EQ(Tip().GetAbsolutePosition(), Point(200 + 5 - 20, 228 + 9 - 30));
  EXPECT_EQ(Box("content")._seenAt, Point(185, 207)) << "the content is placed relative to the origin";
  // The content box is still relative to the tooltip after the placement, so moving the box does
  // not shift the measured content.
  Rect content = Tip().GetContentBox();
  EXPECT_EQ(Point(content.x, content.y), Point(20, 30));
  EXPECT_EQ(Point(content.width, content.height), Point(100, 30));
}

// With borders of 16 on the atlas, each corner of the box shows one corner cell of the atlas unstretched.
TEST_F(ToolTipControlTest, TheNinePatchKeepsTheCornersOfTheTextureAtTheCornersOfTheBox) {
  TipFrame frame;
  // A border of 16 equals one atlas cell, so a corner patch holds exactly one colour and can be
  // checked with a single pixel.
  frame.fixedLeft = frame.fixedRight = frame.fixedTop = frame.fixedBottom = 16;
  LoadOnFloor(ToolTip("mouse-moving-down-right", 0, 0, InkBox("content", 0, 0, 80, 60), frame));
  // The content with its indents is 100 x 80. The top lies at 400 - 30 = 370, so the bottom is
  // 290.
  Root().MouseMove(200, 400);
  Root().Draw();
  ReadBack();
  // The box is 100 x 80 from (200, 290).
  EXPECT_EQ(At(202, 292), samples::AtlasCellColor(0, 0));
  EXPECT_EQ(At(297, 292), samples::AtlasCellColor(3, 0));
  EXPECT_EQ(At(202, 367), samples::AtlasCellColor(0, 3));
  EXPECT_EQ(At(297, 367), samples::AtlasCellColor(3, 3));
  // Both points lie 2 pixels outside the left and right edges at 200 and 300, which shows that the
  // box is not drawn wider than its grid.
  EXPECT_EQ(At(198, 292), GREY);
  EXPECT_EQ(At(302, 367), GREY);
}

TEST_F(ToolTipControlTest, TheContentBoxTruncatesEachEdgeTowardZeroBeforeTakingTheDifference) {
  LoadOnFloor(ToolTip("mouse-moving-down-right", 0, 0,
                      InkBox("a", 3.9f, -4.7f, 10.2f, 20.0f) + InkBox("b", 5.0f, 1.0f, 6.0f, 30.9f)));
  // The edges become 3 and 10 across, and -4 and 30 upwards, which gives 7 and 34. Taking the
  // difference first would give 6.3 and 35.6, that is 6 and 35, so the corners were chosen to tell
  // the two orders apart.
  Rect box = Tip().GetContentBox();
  EXPECT_EQ(box.x, 3);
  EXPECT_EQ(box.width, 7);
  EXPECT_EQ(box.y, -4);
  EXPECT_EQ(box.height, 34);
}

TEST_F(ToolTipControlTest, TheParentModesPlaceTheBoxByTheAnchorAndFollowIt) {
  // The content of 81 x 31 gives a box of 101 x 51. Centred on (400, 300) it starts at 400 - 50 =
  // 350 and 300 - 25 = 275, with odd sizes halved downwards. In the bottom mode its lower edge
  // stands on the anchor, and in the right-top mode its upper right corner does: 400 - 101 = 299
  // and 300 - 51 = 249.
  struct Row {
    const char* mode;
    Point corner;        // for the anchor (400, 300) and a box of 101 x 51
    Point extraOrigin;   // the content box sits at (2, 3) relative to the tooltip, 81 x 31
  };
  const Row rows[] = {
      {"parent-center-middle", Point(350, 275), Point(350 + 50, 285)},
      {"parent-center-bottom", Point(350, 300), Point(350 + 50 - 40 - 2, 310)},
      {"parent-right-top", Point(299, 249), Point(0, 0)},
  };
  for (const Row& row : rows) {
    // The probe at (300, 200) and the tooltip's own offset (100, 100) add up to the anchor (400,
    // 300).
    LoadOnFloor(ProbeElement("anchor", 300, 200, 10, 10, ToolTip(row.mode, 100, 100, InkBox("content", 2, 3, 83, 34))));
    Root().MouseMove(5, 5);
    ToolTipControl& tip = *Probe("anchor").Child(0).DynamicCast<ToolTipControl>().operator->();
    EXPECT_EQ(Point(tip.GetGridX()[0], tip.GetGridY()[0]), row.corner) << row.mode;
    EXPECT_EQ(tip.GetGridX()[3] - tip.GetGridX()[0], 101) << row.mode;
    EXPECT_EQ(tip.GetExtraOrigin(), row.extraOrigin) << row.mode;
    // The probe moves by (10, 20), and the box follows at the next mouse move. That move is far
    // from the first one, which shows that the pointer's position does not matter in these modes.
    Probe("anchor").SetAbsolutePosition(Point(310, 220));
    Root().MouseMove(700, 500);
    EXPECT_EQ(Point(tip.GetGridX()[0], tip.GetGridY()[0]), row.corner + Point(10, 20)) << row.mode << " follows";
  }
}

TEST_F(ToolTipControlTest, KeysReachingTheMoveSlotPlaceTheBoxAtTheirMousePosition) {
  LoadOnFloor(ToolTip("mouse-moving-down-right", 0, 0, InkBox("content", 0, 0, 180, 30)));
  ObjectSmartPointer<KeyDownEvent> key(new KeyDownEvent(100, 100, false, 27));
  // The key event is passed where a move event is expected, and it carries its own mouse position.
  // The result equals that of an ordinary move to (100, 100) with the same content.
  Tip().MouseMove(key);
  EXPECT_EQ(Corner(), Point(100, 20));
}

TEST_F(ToolTipControlTest, TheExtraControlDoesNotSizeTheBoxAndSeesTheExtraOrigin) {
  // The extra box is 1000 pixels wide and high, so if it were counted as content the size below
  // would be far from 100 x 50.
  LoadOnFloor(ToolTip("parent-center-middle", 400, 300, InkBox("content", 0, 0, 80, 30), TipFrame(),
                      InkBox("extra", -500, -500, 500, 500)));
  EXPECT_EQ(Tip().GetInscribableCount(), 1u);
  Root().MouseMove(5, 5);
  EXPECT_EQ(Size(), Point(100, 50));
  // The box has its corner at (350, 275). The extra control sees the horizontal middle, 350 + 50,
  // and the bottom indent, 275 + 10, while the content sees the corner plus both indents.
  EXPECT_EQ(Box("extra")._seenAt, Point(350 + 50, 275 + 10));
  EXPECT_EQ(Box("content")._seenAt, Point(360, 285));
  EXPECT_EQ(Tip().GetAbsolutePosition(), Point(360, 285)) << "the origin is back after the extra control's call";
}

TEST_F(ToolTipControlTest, InscribableControlsAtAnyDepthCountInTheirOrderOfConstruction) {
  // The deep box lies at (40, 50) through its probe and ends at (50, 60), while the shallow one
  // starts at (0, 0). The joined box of 50 x 60 comes out only if both are counted and the probe's
  // offset is included.
  LoadOnFloor(ToolTip("mouse-moving-down-right", 0, 0,
                      ProbeElement("inner", 40, 50, 1, 1, InkBox("deep", 0, 0, 10, 10)) +
                          InkBox("shallow", 0, 0, 5, 5)));
  EXPECT_EQ(Tip().GetInscribableCount(), 2u);
  Rect box = Tip().GetContentBox();
  EXPECT_EQ(Point(box.width, box.height), Point(50, 60));
}

TEST_F(ToolTipControlTest, ATooltipInsideATooltipFailsAndLeavesTheRegistryEmpty) {
  const char* const NESTED =
      "Error: <ToolTipControl> may not stand within another control that frames the texts inside it";
  const std::string nested = ToolTip("mouse-moving-down-right", 0, 0,
                                     ToolTip("parent-right-top", 0, 0, InkBox("inner", 0, 0, 50, 50)));
  // The failure strikes while the outer tooltip is still being built. The registry must be empty
  // even so, or leftovers would be counted as content of the next tooltip.
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { LoadOnFloor(nested); });
  EXPECT_TRUE(failure.failed);
  EXPECT_EQ(failure.Head(), NESTED) << failure.message;
  EXPECT_TRUE(InscribableControl::_globalChildren.empty());
  // The next tree builds as if nothing had happened.
  LoadOnFloor(ToolTip("mouse-moving-down-right", 0, 0, InkBox("content", 0, 0, 180, 30)));
  EXPECT_EQ(Tip().GetInscribableCount(), 1u);
  // Here nothing captures the failure, so the program ends with code 1. EXPECT_EXIT runs this in a
  // child process and matches the text against its error output, so the test itself goes on.
  EXPECT_EXIT(LoadOnFloor(nested), ::testing::ExitedWithCode(1), NESTED);
}

// Content and indents that leave no room between the borders make the box as wide or as high as its
// borders and a pixel, whatever the indents (none, or far below 0).
TEST_F(ToolTipControlTest, ABoxNarrowerThanItsBordersIsDrawnAsLargeAsThemAndAPixel) {
  // The least size is 8 + 8 + 1 = 17 on each axis. With content of 16 x 10, indents of 0 give a
  // width of 16, which is raised to 17, and a left indent of 1 gives exactly 17. Each axis is
  // handled alone: the second row keeps its width of 36 while its height of 6 becomes 17.
  struct Row {
    int left, right, top, bottom;  // the indents, against borders of 8
    Point size;
  };
  const Row rows[] = {
      {0, 0, 10, 10, Point(17, 30)},
      {10, 10, -4, 0, Point(36, 17)},
      {-100000, -100000, -100000, -100000, Point(17, 17)},
      {1, 0, 0, 0, Point(17, 17)},
  };
  for (const Row& row : rows) {
    TipFrame frame;
    frame.left = row.left;
    frame.right = row.right;
    frame.top = row.top;
    frame.bottom = row.bottom;
    LoadOnFloor(ToolTip("parent-right-top", 300, 300, InkBox("c", 0, 0, 16, 10), frame));
    Root().MouseMove(300, 300);
    EXPECT_EQ(Size(), row.size) << row.left << " " << row.top;
  }
}

TEST_F(ToolTipControlTest, BadDataFailsWithTheBrokenRule) {
  // Each frame breaks one rule and leaves the other sides at their defaults, so the expected
  // message can come from one cause only.
  TipFrame wideBorders;
  wideBorders.fixedLeft = 40;
  wideBorders.fixedRight = 30;
  TipFrame zeroBorder;
  zeroBorder.fixedTop = 0;
  TipFrame borderPastTexture;
  // The second border of a pair may use what the first leaves, less one pixel for the middle. With
  // a top of 8 the bottom may reach 64 - 8 - 1 = 55, and with a left of 40 the right may reach 23.
  borderPastTexture.fixedBottom = 64;
  TipFrame farIndent;
  farIndent.left = 100001;
  // The rows that fail on the move have content without area. The corners 3 and 3.5 both truncate
  // to 3, so the width is 0 although the floats differ, and 2 to 2 is empty in height.
  struct Row {
    std::string tree;
    bool onMove;  // the failure comes with the first move, not while building
    const char* failure;
  };
  const Row rows[] = {
      {ToolTip("mouse", 0, 0, InkBox("c", 0, 0, 10, 10)), false,
       "Error: The attribute \"mode\" of <ToolTipControl> is \"mouse\": it must be \"mouse-moving-down-right\", "
       "\"parent-center-middle\", \"parent-center-bottom\" or \"parent-right-top\""},
      {ToolTip("parent-right-top", 0, 0, InkBox("c", 0, 0, 10, 10), wideBorders), false,
       "Error: The attribute \"right\" of <fixed> is \"30\": it must be between 1 and 23"},
      {ToolTip("parent-right-top", 0, 0, InkBox("c", 0, 0, 10, 10), zeroBorder), false,
       "Error: The attribute \"top\" of <fixed> is \"0\": it must be between 1 and 63"},
      {ToolTip("parent-right-top", 0, 0, InkBox("c", 0, 0, 10, 10), borderPastTexture), false,
       "Error: The attribute \"bottom\" of <fixed> is \"64\": it must be between 1 and 55"},
      {ToolTip("parent-right-top", 0, 0, ""), false, "Error: <ToolTipControl> holds no text to frame among its children"},
      {ToolTip("parent-right-top", 0, 0, InkBox("c", 3, 0, 3.5f, 10)), true, "minX < maxX"},
      {ToolTip("parent-right-top", 0, 0, InkBox("c", 0, 2, 10, 2)), true, "minY < maxY"},
      {ToolTip("parent-right-top", 0, 0, InkBox("c", 0, 0, 16, 10), farIndent), false,
       "Error: The attribute \"left\" of <indent> is \"100001\": it must be between -100000 and 100000"},
  };
  for (const Row& row : rows) {
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
      LoadOnFloor(row.tree);
      // Rows that must fail while building never get here, because the failure leaves the lambda
      // at the load. Reaching this line with onMove false is therefore reported.
      EXPECT_TRUE(row.onMove) << row.failure << ": built";
      Tip().MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(300, 300, false)));
    });
    EXPECT_TRUE(failure.failed) << row.failure;
    // The text is searched for and not compared whole, because the rows for the move name only the
    // broken condition.
    EXPECT_NE(failure.message.find(row.failure), std::string::npos) << failure.message;
    EXPECT_TRUE(InscribableControl::_globalChildren.empty()) << row.failure;
  }
}

}  // namespace
