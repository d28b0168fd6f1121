// The match-three field's frame ornaments: which kinds stand where for a shape, the thinning, rebuilding, and drawing them mirrored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldDrawingFixture.h"

namespace fielddrawingtest {
namespace {

// An ornament as the test expects it: the kind's base id, its place, and 0 or 1 for mirrored (-1: at random).
struct Placed {
  std::string kind;
  int x, y;
  int mirrored;
};

std::ostream& operator<<(std::ostream& out, const Placed& placed) {
  return out << placed.kind << " (" << placed.x << ", " << placed.y << ") " << placed.mirrored;
}

class FrameDecor : public FieldDrawingTest {
 protected:
  // The ornaments of the shape with the field's corner at (left, bottom).
  std::vector<Placed> Build(const std::vector<std::string>& rows, int left = 100, int bottom = 50) {
    Field().SetShape(rows);
    Field().SetAbsolutePosition(Point(left, bottom));
    Field().BuildFieldFrameDecor();
    EXPECT_EQ(Field().GetAbsolutePosition().x, left);
    EXPECT_EQ(Field().GetAbsolutePosition().y, bottom);
    std::vector<Placed> placed;
    for (const FrameOrnament& ornament : Field()._frameOrnaments) {
      placed.push_back({KindOf(ornament), ornament.x, ornament.y, ornament.mirrored ? 1 : 0});
    }
    return placed;
  }
  // The base id of the ornament's picture, whichever variant it is.
  static std::string KindOf(const FrameOrnament& ornament) {
    for (int kind = 1; kind <= 7; ++kind) {
      const std::string id = "scope_decor" + std::to_string(kind);
      for (const std::string& variant : {id, id + "2"}) {
        if (kind == 7 && variant != id) {
          continue;
        }
        if (Core::resourceManager.GetTexture(variant).GetPointer()._object == ornament.texture.GetPointer()._object) {
          return id;
        }
      }
    }
    return "?";
  }
  static void ExpectPlaced(const std::vector<Placed>& actual, const std::vector<Placed>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < actual.size(); ++k) {
      EXPECT_EQ(actual[k].kind, expected[k].kind) << k;
      EXPECT_EQ(actual[k].x, expected[k].x) << actual[k];
      EXPECT_EQ(actual[k].y, expected[k].y) << actual[k];
      if (expected[k].mirrored >= 0) {
        EXPECT_EQ(actual[k].mirrored, expected[k].mirrored) << actual[k];
      }
    }
  }
};

// Cells are 44 pixels, a piece's corner 1 pixel inside its cell; the build works one pixel down and
// left of the field's corner (100, 50). The side ornament is 14 wide, the hole's 28.
TEST_F(FrameDecor, AFullRectangleGetsItsCentredTopAndBothSides) {
  // Top: the centre of the run's piece corners x(0) = 1 and x(4) = 177, 8 above the row over the top (y 177).
  // Sides: 8 pixels out, half way between y(0) = 133 and y(4) = -43.
  ExpectPlaced(Build({"0123", "1230", "2301", "3012"}),
               {{"scope_decor1", 188, 234, -1}, {"scope_decor7", 85, 94, 1}, {"scope_decor7", 291, 94, 0}});
}

TEST_F(FrameDecor, AFieldTwoWideGetsARowTopNeverTheCentredOne) {
  ExpectPlaced(Build({"01", "23", "45", "67", "01"}),
               {{"scope_decor7", 85, 116, 1}, {"scope_decor7", 203, 116, 0}, {"scope_decor5", 144, 278, -1}});
}

TEST_F(FrameDecor, AHoleGetsItsOwnOrnamentAgainstTheSideNearerTheMiddle) {
  const std::vector<std::string> left = {"01234", "1#340", "23401", "34012", "40123"};
  ExpectPlaced(Build(left), {{"scope_decor1", 210, 278, -1},
                             {"scope_decor7", 85, 116, 1},
                             {"scope_decor7", 335, 116, 0},
                             {"scope_decor6", 166, 190, 1}});
  const std::vector<std::string> middle = {"01234", "12340", "23#01", "34012", "40123"};
  ExpectPlaced(Build(middle), {{"scope_decor1", 210, 278, -1},
                               {"scope_decor7", 85, 116, 1},
                               {"scope_decor7", 335, 116, 0},
                               {"scope_decor6", 210, 146, 0}});
}

TEST_F(FrameDecor, NotchesTakeCornerAndTipOrnaments) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<Placed> placed;
  };
  // Rows of three (y(0) = 89) place notch ornaments 8 above the bottom of their position's piece, tips
  // 8 above the row over the top; a tip 62 pixels from an earlier ornament goes.
  const Case cases[] = {
      {{"0#0#0", "0#000", "00000"},
       {{"scope_decor4", 122, 190, 0}, {"scope_decor2", 168, 102, 0}, {"scope_decor4", 210, 190, 0},
        {"scope_decor4", 298, 190, 0}}},
      {{"0##", "0##", "000"}, {{"scope_decor4", 122, 190, 0}, {"scope_decor2", 164, 102, 1}}},
      {{"##0", "#00", "000"}, {{"scope_decor3", 126, 102, 0}, {"scope_decor4", 210, 190, 0}}},
      {{"0##", "00#", "000"}, {{"scope_decor4", 122, 190, 0}, {"scope_decor3", 206, 102, 1}}},
      {{"###", "#0#"}, {{"scope_decor4", 166, 102, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0] + "/" + c.rows[1]);
    ExpectPlaced(Build(c.rows), c.placed);
  }
}

TEST_F(FrameDecor, OrnamentsCrowdingTheTopCentreOrCloserThanTwoCellsAreDropped) {
  // Seven wide and two high, high on the screen: the top ornament's top at (400, 618) lies 115
  // pixels under (400, 733).
  ExpectPlaced(Build({"0123456", "1234560"}, 246, 500), {});
  // One column: both side ornaments come from it, the right one 74 pixels from the left one; the
  // lone top cell's tip stays.
  ExpectPlaced(Build({"0", "1", "2", "3", "4"}), {{"scope_decor7", 85, 116, 1}, {"scope_decor4", 122, 278, 0}});
}

TEST_F(FrameDecor, ABuildAgainGivesTheSamePlaces) {
  const std::vector<std::string> shape = {"01234", "12340", "2#401", "34012", "40123"};
  const std::vector<Placed> first = Build(shape);
  const std::vector<Placed> second = Build(shape);
  ASSERT_EQ(first.size(), second.size());
  for (size_t k = 0; k < first.size(); ++k) {
    EXPECT_EQ(first[k].kind, second[k].kind);
    EXPECT_EQ(first[k].x, second[k].x);
    EXPECT_EQ(first[k].y, second[k].y);
  }
}

TEST_F(FrameDecor, OrnamentsAreDrawnCentredOnTheirPlaceAndMirroredWhenAsked) {
  Build({"01", "23", "45", "67", "01"});
  _log->Clear();
  Field().DrawFrameDecor();
  const std::vector<Quad> quads = Named(DrawnSinceClear(), "decor");
  ASSERT_EQ(quads.size(), 3u);
  // The left side ornament, 14 × 60, is mirrored about its centre: the same square either way.
  EXPECT_EQ(quads[0].left, 85.0f - 7);
  EXPECT_EQ(quads[0].right, 85.0f + 7);
  EXPECT_EQ(quads[0].bottom, 116.0f);
  EXPECT_EQ(quads[0].top, 176.0f);
  EXPECT_TRUE(quads[0].mirrored);
  EXPECT_FALSE(quads[1].mirrored);
  EXPECT_EQ(quads[1].left, 203.0f - 7);
}

}  // namespace
}  // namespace fielddrawingtest
