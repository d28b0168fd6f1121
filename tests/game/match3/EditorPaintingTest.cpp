// The level editor on the field: painting cells with the mouse grows the field, erasing with the right button shrinks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldInputFixture.h"

namespace {

using inputtest::FieldInputTest;

using inputtest::GRID;

class EditorPaintingTest : public FieldInputTest {
 protected:
  ~EditorPaintingTest() noexcept override {}
  void SetUp() override {
    FieldInputTest::SetUp();
    Field().SetGrid(GRID);
    Field()._chips = {0, 1, 2, 3};
    Field().Editor().SetEditorMode(true);
  }
  // The screen centre of a cell wherever the field lies now.
  static Point At(int x, int y) {
    const Point corner = Field().GetAbsolutePosition();
    return Point(corner.x + 44 * x + 22, corner.y + 44 * (Field()._sizeY - 1 - y) + 22);
  }
  // The right button goes down where the mouse is.
  static void RightClick(const Point& at) {
    Root().MouseMove(at.x, at.y);
    Root().RightButtonDown(at.x, at.y);
  }
  // A grid of holes with one chip at its top-left corner.
  static std::vector<std::string> Holes(int columns, int rows) {
    std::vector<std::string> grid(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), '#'));
    grid[0][0] = '0';
    return grid;
  }
};

// The default tool paints an empty cell: the stroke paints the pressed cell, then the one a cell
// length off the field. The lower-left corner moves only for columns at the left and rows at the bottom.
TEST_F(EditorPaintingTest, PaintingBesideTheFieldGrowsItTowardsThePointer) {
  struct Row {
    const char* what;
    Point from;
    int dx, dy;  // screen pixels, y up
    std::vector<std::string> colours;
    Point position;
  };
  const Row rows[] = {
      {"left", Point(0, 1), -44, 0, {"#0123", "..230", "#2301"}, Point(56, 50)},
      {"above", Point(1, 0), 0, 44, {"#.##", "0.23", "1230", "2301"}, Point(100, 50)},
      {"right", Point(3, 2), 44, 0, {"0123#", "1230#", "230.."}, Point(100, 50)},
      {"below", Point(2, 2), 0, -44, {"0123", "1230", "23.1", "##.#"}, Point(100, 6)},
      {"two columns left", Point(0, 0), -88, 0, {".#.123", "##1230", "##2301"}, Point(12, 50)},
  };
  for (const Row& row : rows) {
    Field().SetGrid(GRID);
    Field().Editor().SetPainting(false);
    Field().SetPosition(Point(100, 50));
    const Point from = At(row.from.x, row.from.y);
    Root().MouseMove(from.x, from.y);
    Root().MouseDown(from.x, from.y);
    EXPECT_TRUE(Field().Editor().IsPainting()) << row.what;
    Root().MouseMove(from.x + row.dx, from.y + row.dy);
    EXPECT_EQ(Field().Colours(), row.colours) << row.what;
    EXPECT_EQ(Field().Position(), row.position) << row.what;
    Root().MouseUp(from.x + row.dx, from.y + row.dy);
    EXPECT_FALSE(Field().Editor().IsPainting()) << row.what;
    EXPECT_FALSE(Field()._isInDragging) << row.what;
    EXPECT_FALSE(Root().IsMouseCaptured()) << row.what;
    // Released, the field lies around its centre again.
    EXPECT_EQ(Field().Position(), Point(100 - Field()._sizeX * 44 / 2, 50 - Field()._sizeY * 44 / 2)) << row.what;
  }
}

TEST_F(EditorPaintingTest, PaintingNeverGrowsTheFieldBeyondFifteenColumnsOrThirteenRows) {
  struct Row {
    const char* what;
    std::vector<std::string> grid;
    int dx, dy;
  };
  const Row rows[] = {
      {"16th column", Holes(15, 3), -44, 0},
      {"14th row", Holes(4, 13), 0, 44},
  };
  for (const Row& row : rows) {
    Field().SetGrid(row.grid);
    Field().SetPosition(Point(100, -40));
    const Point from = At(0, 0);
    Root().MouseMove(from.x, from.y);
    Root().MouseDown(from.x, from.y);
    Root().MouseMove(from.x + row.dx, from.y + row.dy);
    std::vector<std::string> painted = row.grid;
    painted[0][0] = '.';
    EXPECT_EQ(Field().Colours(), painted) << row.what;
    EXPECT_EQ(Field().Position(), Point(100, -40)) << row.what;
    Root().MouseUp(from.x + row.dx, from.y + row.dy);
  }
}

TEST_F(EditorPaintingTest, ErasingEveryCellOfTheLeftColumnRemovesItAndCentresTheField) {
  RightClick(At(0, 0));
  EXPECT_EQ(Field().Colours(), (std::vector<std::string>{"#123", "1230", "2301"}));
  RightClick(At(0, 1));
  EXPECT_EQ(Field()._sizeX, 4);
  RightClick(At(0, 2));
  EXPECT_EQ(Field().Colours(), (std::vector<std::string>{"123", "230", "301"}));
  EXPECT_EQ(Field().Position(), Point(100 - 3 * 44 / 2, 50 - 3 * 44 / 2));
  // A hole in the top row is left alone while the row still has cells; an empty top row goes.
  for (int x = 0; x < 3; ++x) {
    RightClick(At(x, 0));
  }
  EXPECT_EQ(Field().Colours(), (std::vector<std::string>{"230", "301"}));
}

TEST_F(EditorPaintingTest, OutsideTheEditorModeThePointerPaintsNothing) {
  Field().Editor().SetEditorMode(false);
  const Point from = At(0, 1);
  Root().MouseMove(from.x, from.y);
  Root().MouseDown(from.x, from.y);
  Root().MouseMove(from.x - 44, from.y);
  Root().MouseUp(from.x - 44, from.y);
  RightClick(At(0, 0));
  EXPECT_EQ(Field().Colours(), GRID);
  EXPECT_EQ(Field().Position(), Point(100, 50));
}

// In editor mode only the editor's keys work: F2 asks for the level's name, the play keys do nothing.
TEST_F(EditorPaintingTest, InEditorModeF2AsksForTheLevelNameAndThePlayKeysDoNothing) {
  Field().Editor().SetLevelName("lv7");
  for (bool dev : {true, false}) {
    PermanentStorage::SetGlobalBool("dev", dev);
    Spy("Game field modal dialog").messages.clear();
    Spy("Level name edit").messages.clear();
    Root().MouseMove(At(1, 1).x, At(1, 1).y);
    for (int key : {0x70, static_cast<int>('C'), static_cast<int>('T')}) {
      Key(key);
    }
    EXPECT_EQ(Field().Colours(), GRID) << "dev " << dev;
    EXPECT_EQ(Field()._allPaints, 5) << "dev " << dev;
    Key(0x71);
    EXPECT_EQ(Field().Colours(), GRID) << "dev " << dev;
    EXPECT_EQ(Spy("Game field modal dialog").messages,
              dev ? std::vector<std::string>{"instantiate LevelNameEditTemplate"} : std::vector<std::string>{})
        << "dev " << dev;
    EXPECT_EQ(Spy("Level name edit").messages,
              dev ? std::vector<std::string>{"set value lv7"} : std::vector<std::string>{})
        << "dev " << dev;
  }
}

}  // namespace
