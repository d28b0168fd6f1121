// The match-three field's drawing on the recording device: border tiles, cells, glows, ornaments, pieces, locks, effects, the editor's view, the veil and the help sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FieldDrawingFixture.h"

namespace fielddrawingtest {
namespace {

// Draws a field built from text rows and checks the quads that come out: their order, place, size,
// alpha, blending and texture part. A test sets the shape first, because SetShape replaces every
// cell and zeroes the paint count, then adds paint, locks or a selection, then calls AtRest, and
// last overrides the clocks or flags it is about, since AtRest resets those. DrawField clears the
// device's log before drawing, so each result holds one frame. The four rows below are the shape
// most tests share: no holes, and each of colours 0 to 3 once in every row and column.
const std::vector<std::string> FOUR_BY_FOUR = {"0123", "1230", "2301", "3012"};

// Puts the field at a known corner and adds marker effects whose squares can be told apart, so
// that a test can see where each effect layer falls among the field's own pictures.
class FieldDrawing : public FieldDrawingTest {
 protected:
  void SetUp() override {
    FieldDrawingTest::SetUp();
    // Expected places below follow from this corner and cells of 44: cell (x, y) starts at 100 +
    // 44x and, as rows count from the top while y grows upwards, at 50 + 44(rows - 1 - y). Cell
    // (0, 0) of a field of four rows starts at (100, 182).
    Field().SetAbsolutePosition(Point(100, 50));
  }
  // A marker effect in each of the layers -1, 1 and 2; the one of layer 1 may raise a flag as it draws.
  void AddMarkers(bool* flag = nullptr) {
    for (int layer : {-1, 1, 2}) {
      Field()._effects.Add(layer, ObjectSmartPointer<EffectBase>(new MarkerEffect(700, layer, layer == 1 ? flag : nullptr)));
    }
  }
  // As DrawField, with the markers' squares named "marker<layer>".
  std::vector<Quad> DrawMarked() {
    std::vector<Quad> quads = DrawField();
    for (Quad& quad : quads) {
      // An empty name means untextured, which the selection square and the veil are too; side 5 at
      // x 700 singles out the markers. Their bottom edge is layer + 10, so a bottom of 9 gives
      // "marker-1".
      if (quad.name.empty() && quad.right - quad.left == 5.0f && quad.left == 700.0f) {
        quad.name = "marker" + std::to_string(static_cast<int>(quad.bottom) - 10);
      }
    }
    return quads;
  }
  static bool Has(const std::vector<std::string>& runs, const std::string& name) {
    return std::find(runs.begin(), runs.end(), name) != runs.end();
  }
};

// GetCornerTile returns how many tiles a corner needs and hands back one sheet position, left at
// -1, -1 in the cases where no tile is needed. A diagonal pair needs two tiles, those of its two
// single holes: "0#" over "#0" joins (6, 0), the tile for a lower-left hole, with (5, 1), the tile
// for an upper-right one. The position handed back is the one in row 0.
TEST_F(FieldDrawing, ACornerTakesTilesByTheCellsAroundIt) {
  struct Case {
    std::vector<std::string> rows;  // the corner (1, 1) lies between the four cells
    int tiles, column, row;
  };
  const Case cases[] = {
      {{"##", "##"}, 0, -1, -1}, {{"00", "00"}, 0, -1, -1},
      {{"0#", "##"}, 1, 3, 3},   {{"#0", "##"}, 1, 1, 3},   {{"##", "0#"}, 1, 3, 1}, {{"##", "#0"}, 1, 1, 1},
      {{"00", "0#"}, 1, 5, 0},   {{"#0", "00"}, 1, 6, 1},   {{"0#", "00"}, 1, 5, 1}, {{"00", "#0"}, 1, 6, 0},
      {{"0#", "#0"}, 2, 6, 0},   {{"#0", "0#"}, 2, 5, 0},
      {{"0#", "0#"}, 1, 3, 2},   {{"#0", "#0"}, 1, 1, 2},   {{"00", "##"}, 1, 2, 3}, {{"##", "00"}, 1, 2, 1},
  };
  for (const Case& c : cases) {
    Field().SetShape(c.rows);
    int column = -1, row = -1;
    EXPECT_EQ(Field().GetCornerTile(1, 1, column, row), c.tiles) << c.rows[0] << "/" << c.rows[1];
    EXPECT_EQ(column, c.column) << c.rows[0] << "/" << c.rows[1];
    EXPECT_EQ(row, c.row) << c.rows[0] << "/" << c.rows[1];
  }
  // The grid's own corners see only the cells inside it.
  Field().SetShape({"00", "00"});
  // Cells beyond the grid count as holes: corner (0, 0) has only the cell to its lower right and
  // takes the same tile as "##" over "#0". Column and row are packed into one number, so 21 means
  // column 2, row 1.
  int column = -1, row = -1;
  EXPECT_EQ(Field().GetCornerTile(0, 0, column, row), 1);
  EXPECT_EQ(column * 10 + row, 11);
  EXPECT_EQ(Field().GetCornerTile(2, 2, column, row), 1);
  EXPECT_EQ(column * 10 + row, 33);
  EXPECT_EQ(Field().GetCornerTile(1, 0, column, row), 1);
  EXPECT_EQ(column * 10 + row, 21);
}

TEST_F(FieldDrawing, BorderTilesAreCutFromTheSheetAndCentredOnTheirCorners) {
  Field().SetShape({"0#", "#0"});
  Field().AtRest();
  // Of the nine corners of a two by two grid, (2, 0) and (0, 2) touch holes only and take nothing.
  // Six corners take one tile and the middle one two, which makes eight.
  const std::vector<Quad> tiles = Named(DrawField(), "scope");
  // Seven corners touch one to three cells; the middle one, between a diagonal pair, takes two tiles.
  ASSERT_EQ(tiles.size(), 8u);
  std::vector<Quad> middle;
  for (const Quad& tile : tiles) {
    EXPECT_EQ(tile.right - tile.left, 44.0f);
    EXPECT_EQ(tile.top - tile.bottom, 44.0f);
    // The middle corner stands at (144, 94), so a tile of 44 centred on it starts at (122, 72).
    if (tile.left == 100.0f + 44 - 22 && tile.bottom == 50.0f + 44 - 22) {
      middle.push_back(tile);
    }
  }
  ASSERT_EQ(middle.size(), 2u);
  // The sheet is 320 × 256: column 6 of row 0, then column 5 of row 1.
  EXPECT_FLOAT_EQ(middle[0].uLeft, 264.0f / 320);
  EXPECT_FLOAT_EQ(middle[0].uRight, 308.0f / 320);
  EXPECT_FLOAT_EQ(middle[1].uLeft, 220.0f / 320);
  EXPECT_FLOAT_EQ(middle[1].uRight, 264.0f / 320);
  EXPECT_FLOAT_EQ(middle[0].vTop - middle[0].vBottom, 44.0f / 256);
  // The two tiles lie one sheet row apart; the absolute value leaves open which way v runs.
  EXPECT_FLOAT_EQ(std::abs(middle[0].vTop - middle[1].vTop), 44.0f / 256);
}

TEST_F(FieldDrawing, AtRestBorderCellsOrnamentsPiecesAndLocksFollowEachOther) {
  Field().SetShape(FOUR_BY_FOUR);
  // Cells are visited column by column, so (3, 3) comes last and its silver picture ends the run
  // of plates instead of splitting it.
  Field()._index[3][3]._paint = 1;
  Field()._index[2][1]._locks = 2;
  Field()._selection = {Point(0, 0)};
  Field().BuildFieldFrameDecor();
  Field().AtRest();
  AddMarkers();
  const std::vector<Quad> quads = DrawMarked();
  // The selection square sits between two runs of "blue" because it is drawn along with its own
  // cell, the first one. Locks wait until every chip is drawn: the locked cell (2, 1) is not the
  // last, yet no chip follows its lock.
  const std::vector<std::string> expected = {"scope",     "blue",  "",     "blue", "silver", "marker-1",
                                             "decor",     "chip",  "locks", "marker1", "marker2"};
  EXPECT_EQ(Runs(quads), expected);

  const std::vector<Quad> selection = Named(quads, "");
  ASSERT_EQ(selection.size(), 1u);
  EXPECT_EQ(selection[0].left, 100.0f);
  EXPECT_EQ(selection[0].bottom, 50.0f + 3 * 44);
  EXPECT_EQ(selection[0].right - selection[0].left, 44.0f);
  // 102 is 0.4 of 255.
  EXPECT_EQ(selection[0].alpha, 102);

  const std::vector<Quad> chips = Named(quads, "chip");
  ASSERT_EQ(chips.size(), 16u);
  // Columns outer, rows inner: the second chip is column 0, row 1, one pixel inside its cell.
  EXPECT_EQ(chips[1].left, 101.0f);
  EXPECT_EQ(chips[1].bottom, 50.0f + 2 * 44 + 1);
  EXPECT_EQ(chips[1].right - chips[1].left, 42.0f);

  const std::vector<Quad> locks = Named(quads, "locks");
  ASSERT_EQ(locks.size(), 1u);
  EXPECT_EQ(locks[0].left, 100.0f + 2 * 44);
  EXPECT_EQ(locks[0].bottom, 50.0f + 2 * 44);
  EXPECT_EQ(locks[0].right - locks[0].left, 44.0f);
  EXPECT_EQ(Named(quads, "decor").size(), 3u);
}

TEST_F(FieldDrawing, ThePieceOfAnEmptyCellShowsOnlyWhileItMoves) {
  Field().SetShape({"01", "2."});
  // The move starts and ends at the cell's own place, so the chip counts as moving while its
  // expected position stays the resting one.
  Field().AtRest();
  // The chip of the top-left cell is on its way out: the cell is already empty.
  Field()._pieces[0][0]->StartMove(Field().GetCellX(0), Field().GetCellY(0), Field().GetCellX(0), Field().GetCellY(0),
                                   1.0f, 1.0f, 1.0f, 4, 0.0f, 0.0f, 0.0f);
  Field()._index[0][0]._color = EMPTY_CELL;
  const std::vector<Quad> chips = Named(DrawField(), "chip");
  // Three chips: the mover and the two resting ones. The piece of the empty cell (1, 1) is not
  // moving and stays hidden.
  ASSERT_EQ(chips.size(), 3u);
  // The mover carries field coordinates from the field's corner.
  EXPECT_EQ(chips[0].left, 101.0f);
  EXPECT_EQ(chips[0].bottom, 50.0f + 44 + 1);
}

TEST_F(FieldDrawing, TheEditorShowsBareCellsWithBornMarksAndItsPanel) {
  Field().SetShape(FOUR_BY_FOUR);
  Field()._index[1][0]._born = true;
  Field()._index[2][1]._locks = 1;
  Field()._index[3][3]._paint = 2;
  Field().BuildFieldFrameDecor();
  Field().AtRest();
  // Paint left, level time running and the help clock at its limit: the arrows' absence below is
  // then not owed to a clock that is too early or a field without paint.
  Field()._allPaints = 1;
  Field()._helpClock = Field().TIME_BEFORE_HELP;
  Field()._fieldEditor->SetEditorMode(true);
  AddMarkers();
  const std::vector<Quad> quads = DrawMarked();
  const std::vector<std::string> runs = Runs(quads);
  for (const char* absent : {"decor", "chip", "marker-1", "marker1", "marker2", "left_arrow", "right_arrow",
                             "up_arrow", "down_arrow"}) {
    EXPECT_FALSE(Has(runs, absent)) << absent;
  }
  const std::vector<std::string> expected = {"scope", "blue", "golden", "editor_born", "locks", "editor_panel"};
  // Runs joins only neighbours, so a name can come back later. Keeping the first appearance of
  // each expected name gives the order of the passes: golden, on the last cell visited, still
  // comes before the born mark of the earlier cell (1, 0), so the marks are drawn after all the
  // plates.
  std::vector<std::string> seen;
  for (const std::string& name : runs) {
    if (std::find(expected.begin(), expected.end(), name) != expected.end() &&
        std::find(seen.begin(), seen.end(), name) == seen.end()) {
      seen.push_back(name);
    }
  }
  EXPECT_EQ(seen, expected);
  const std::vector<Quad> born = Named(quads, "editor_born");
  ASSERT_EQ(born.size(), 1u);
  EXPECT_EQ(born[0].left, 100.0f + 44);
  EXPECT_EQ(born[0].bottom, 50.0f + 3 * 44);
}

TEST_F(FieldDrawing, TheHelpArrowsStayAwayBeforeTheirTimeAndInTheEditor) {
  struct Case {
    float helpClock;
    int paints;
    int levelTime;
    bool editor;
  };
  // The rows vary what the arrows depend on: the clock just short of its time, the clock at zero,
  // no paint left, no level time left, and editor mode.
  const Case cases[] = {{8.9f, 3, 60, false}, {0.0f, 3, 60, false}, {9.0f, 0, 60, false},
                        {9.0f, 3, 0, false},  {-0.1f, 3, 60, true}};
  for (const Case& c : cases) {
    Field().SetShape(FOUR_BY_FOUR);
    Field().AtRest();
    // These must follow SetShape, which zeroes _allPaints, and AtRest, which sets the help clock
    // and level time. Editor mode is set on each pass because the same field serves all cases.
    Field()._helpClock = c.helpClock;
    Field()._allPaints = c.paints;
    Field()._levelTime = c.levelTime;
    Field()._fieldEditor->SetEditorMode(c.editor);
    const std::vector<std::string> runs = Runs(DrawField());
    for (const char* arrow : {"left_arrow", "right_arrow", "up_arrow", "down_arrow"}) {
      EXPECT_FALSE(Has(runs, arrow)) << arrow << " at " << c.helpClock;
    }
    EXPECT_FALSE(Field()._isHintShown);
  }
}

TEST_F(FieldDrawing, BeforeTheFieldIsReadyOnlyEffectsTimerAndVeilShow) {
  Field().SetShape(FOUR_BY_FOUR);
  Field().BuildFieldFrameDecor();
  Field().AtRest();
  // Set after AtRest, which marks the field ready. All three effect layers still draw, and the
  // full-share darkening flare adds the closing untextured quad.
  Field()._isFieldReady = false;
  Field()._darkeningFlare = DrawingField::FlareAt(1.0f);
  AddMarkers();
  const std::vector<std::string> expected = {"marker-1", "marker1", "marker2", ""};
  EXPECT_EQ(Runs(DrawMarked()), expected);
}

TEST_F(FieldDrawing, TheVeilDarkensTheWholeScreenToAQuarter) {
  struct Case {
    float share;
    int alpha;
  };
  // Alpha is 64 times the share, so 0.25 gives 16. At share 0 the quad is still drawn, fully
  // transparent; without a flare there is none.
  const Case cases[] = {{0.0f, 0}, {0.25f, 16}, {0.5f, 32}, {1.0f, 64}};
  Field().SetShape(FOUR_BY_FOUR);
  Field().AtRest();
  for (const Case& c : cases) {
    Field()._darkeningFlare = DrawingField::FlareAt(c.share);
    const std::vector<Quad> quads = DrawField();
    ASSERT_FALSE(quads.empty());
    const Quad& veil = quads.back();
    EXPECT_EQ(veil.name, "") << c.share;
    // The veil covers the screen from (0, 0) although the field's corner is at (100, 50).
    EXPECT_EQ(veil.left, 0.0f);
    EXPECT_EQ(veil.bottom, 0.0f);
    EXPECT_EQ(veil.right, 800.0f);
    EXPECT_EQ(veil.top, 600.0f);
    EXPECT_EQ(veil.alpha, c.alpha) << c.share;
  }
  Field()._darkeningFlare = ObjectSmartPointer<FlarePosition>();
  EXPECT_NE(DrawField().back().right, 800.0f);
}

TEST_F(FieldDrawing, TheGlowRunsAsAWaveFromTheFirstColumnAndRow) {
  Field().SetShape({"000", "000", "000"});
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      Field()._index[x][y]._paint = 1;
    }
  }
  Field().AtRest();
  // A quarter through: p = π; a cell (i, j) lags by π i j / 2.
  Field()._glowWaveFlare = DrawingField::FlareAt(0.25f);
  const std::vector<Quad> quads = DrawField();
  const std::vector<Quad> glows = Named(quads, "cell_glow");
  struct Expected {
    int i, j, alpha;
  };
  // The alphas fit 102(1 - cos(p - lag)). Cells in the first column or row have no lag and give
  // 204; (1, 1) lags by π/2 and gives 102; (1, 2) lags by π and gives 0 but is still drawn. (2, 2)
  // lags by 2π, which is more than p, and draws no quad, hence eight glows for nine painted cells.
  const Expected expected[] = {{0, 0, 204}, {0, 1, 204}, {0, 2, 204}, {1, 0, 204}, {1, 1, 102},
                               {1, 2, 0},   {2, 0, 204}, {2, 1, 0}};  // (2, 2) lags past the wave
  ASSERT_EQ(glows.size(), 8u);
  for (size_t k = 0; k < glows.size(); ++k) {
    const Expected& e = expected[k];
    // The glow starts 11 pixels left of and below its cell, so it spills over the neighbours.
    EXPECT_EQ(glows[k].left, 100.0f + 44 * e.i - 11) << k;
    EXPECT_EQ(glows[k].bottom, 50.0f + 44 * (2 - e.j) - 11) << k;
    EXPECT_NEAR(glows[k].alpha, e.alpha, 1) << k;
    EXPECT_EQ(glows[k].sourceBlend, static_cast<DWORD>(D3DBLEND_SRCALPHA));
    EXPECT_EQ(glows[k].destinationBlend, static_cast<DWORD>(D3DBLEND_ONE));
  }
  // The pieces after the glow blend as usual again.
  const std::vector<Quad> chips = Named(quads, "chip");
  ASSERT_FALSE(chips.empty());
  // The glow adds light with D3DBLEND_ONE. If that factor stayed set, the chips would be added to
  // the plates instead of covering them.
  EXPECT_EQ(chips[0].destinationBlend, static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
}

// With a single row or column the product i j is 0 for every cell, so none lags and all three show
// the 204 that the unlagged cells of the wave have at this share.
TEST_F(FieldDrawing, OneRowOrOneColumnGlowsTogetherInsteadOfDividingByZero) {
  for (const std::vector<std::string>& rows : {std::vector<std::string>{"000"}, std::vector<std::string>{"0", "0", "0"}}) {
    Field().SetShape(rows);
    for (int x = 0; x < Field()._sizeX; ++x) {
      for (int y = 0; y < Field()._sizeY; ++y) {
        Field()._index[x][y]._paint = 2;
      }
    }
    Field().AtRest();
    Field()._glowWaveFlare = DrawingField::FlareAt(0.25f);
    const std::vector<Quad> glows = Named(DrawField(), "cell_glow");
    ASSERT_EQ(glows.size(), 3u) << rows.size() << " rows";
    for (const Quad& glow : glows) {
      EXPECT_NEAR(glow.alpha, 204, 1);
    }
  }
}

TEST_F(FieldDrawing, TheGlowPulseLightsEveryPaintedCellAtOnce) {
  Field().SetShape({"000", "000"});
  Field()._index[0][0]._paint = 1;
  Field()._index[2][1]._paint = 2;
  Field().AtRest();
  // Unlike the wave, the pulse has no lag by position: at half its time the glow is at full alpha.
  // The four cells without paint draw no glow, and silver and golden paint both count.
  Field()._glowPulseFlare = DrawingField::FlareAt(0.5f);
  const std::vector<Quad> glows = Named(DrawField(), "cell_glow");
  ASSERT_EQ(glows.size(), 2u);
  EXPECT_EQ(glows[0].alpha, 255);
  EXPECT_EQ(glows[1].left, 100.0f + 88 - 11);
}

TEST_F(FieldDrawing, ThePaintShineShowsTheFlareFrameOfItsShare) {
  struct Case {
    float share;
    int frame;
  };
  // Sixteen frames: the share 0.5 gives 7.5, rounded away from zero; the last share the last frame.
  const Case cases[] = {{0.0f, 0}, {0.2f, 3}, {0.5f, 8}, {1.0f, 15}};
  Field().SetShape({"00"});
  Field()._index[1][0]._paint = 2;
  Field().AtRest();
  for (const Case& c : cases) {
    Field()._paintShineClock = DrawingField::FlareAt(c.share);
    const std::vector<std::string> runs = Runs(DrawField());
    // The fixture names only the texture of the animation's first frame, so finding the name at
    // later frames relies on the frames sharing one sheet. Which frame was shown is read from
    // _currentFrame instead.
    EXPECT_TRUE(Has(runs, "golden_flare")) << c.share;
    EXPECT_FALSE(Has(runs, "golden")) << c.share;
    EXPECT_EQ(Field()._goldenPieceFlare->_currentFrame, c.frame) << c.share;
  }
}

TEST_F(FieldDrawing, InTheAppearPhaseCellsGrowInAndPiecesFadeBySquare) {
  struct Case {
    float share;
    int levelTime;
    float plateSide;
    int ornamentAlpha;
  };
  // A cell half through its appearance; the ornaments come in at the end of a level's start and go
  // at the start of its end.
  const Case cases[] = {{0.9f, 60, 44 * 1.4f, 127}, {0.1f, 60, 44 * 1.4f, 0}, {0.1f, 0, 22.0f, 127}, {0.9f, 0, 22.0f, 0}};
  for (const Case& c : cases) {
    Field().SetShape(FOUR_BY_FOUR);
    Field()._index[0][0]._locks = 1;
    Field().BuildFieldFrameDecor();
    Field().AtRest();
    Field()._isFieldReady = false;
    Field()._levelTime = c.levelTime;
    // Replaces the clock AtRest has just set; with that one a field that is not ready draws no
    // cells. Only cell (0, 0) is given a phase of 0.5, so its plate, chip and lock, each the first
    // of its name, can be compared with full neighbours.
    Field()._appearWave._clock = DrawingField::FlareAt(c.share);
    for (int x = 0; x < 4; ++x) {
      for (int y = 0; y < 4; ++y) {
        Field()._appearWave._phases[x][y] = x == 0 && y == 0 ? 0.5f : 1.0f;
      }
    }
    const std::vector<Quad> quads = DrawField();
    const Quad plate = Named(quads, "blue").at(0);
    EXPECT_NEAR(plate.right - plate.left, c.plateSide, 0.01f) << c.share;
    EXPECT_NEAR((plate.left + plate.right) / 2, 122.0f, 0.01f);
    EXPECT_NEAR((plate.bottom + plate.top) / 2, 50.0f + 3 * 44 + 22, 0.01f);
    EXPECT_EQ(plate.alpha, 127);
    // The chip's alpha takes the phase squared, 0.25 of 255 cut to 63, while plate and lock take
    // it straight, 127. The chip's left edge stays at 101, so it does not grow with the plate.
    EXPECT_EQ(Named(quads, "chip").at(0).alpha, 63);
    EXPECT_EQ(Named(quads, "chip").at(0).left, 101.0f);
    EXPECT_EQ(Named(quads, "locks").at(0).alpha, 127);
    for (const Quad& ornament : Named(quads, "decor")) {
      EXPECT_EQ(ornament.alpha, c.ornamentAlpha) << c.share;
    }
    // The corner tile at the cell's top-left corner takes the cell's alpha; one among full cells the smallest.
    for (const Quad& tile : Named(quads, "scope")) {
      // Three tiles touch the cell, as its fourth corner lies among full cells and has none. Their
      // left edges are 78 or 122 and their tops 204 or 248; the next tiles along start at 166 or
      // end at 160, outside these limits.
      const bool touchesCell = tile.left < 144.0f && tile.top > 182.0f;
      EXPECT_EQ(tile.alpha, touchesCell ? 127 : 255) << tile.left << "," << tile.bottom;
    }
  }
}

TEST_F(FieldDrawing, ShowHelpPlaysOnTheFrameTheArrowsComeUp) {
  Field().SetShape(FOUR_BY_FOUR);
  Field().AtRest();
  // The layer 1 marker raises the field's own hint flag in the middle of Draw, standing in for the
  // arrows coming up. The sample is played when the flag goes up during a frame: once on the first
  // draw, not on the second, which begins with it up, and again after it is lowered by hand.
  AddMarkers(&Field()._isHintShown);
  DrawField();
  EXPECT_EQ(TakeShowHelpPlays(), 1);
  DrawField();
  EXPECT_EQ(TakeShowHelpPlays(), 0);
  Field()._isHintShown = false;
  DrawField();
  EXPECT_EQ(TakeShowHelpPlays(), 1);
}

TEST_F(FieldDrawing, ARestoredBubbleIsAskedForOnceTheFieldIsReadyWithPaintLeft) {
  // With hints off the bubble is refused, and the field waits for no bubble.
  PermanentStorage::SetLocalBool("Show game field hints", false);
  Field().SetShape(FOUR_BY_FOUR);
  Field().AtRest();
  Field()._isHintToRestore = true;
  Field()._isHintPaused = true;
  // Zero here, so that finding HINT_PAUSE at the end shows the pause was set anew by the last
  // draw.
  Field()._hintPause = 0.0f;
  Field()._isFieldReady = false;
  // Each of the first two draws lacks one condition, first readiness and then paint, and leaves
  // the request standing. The third has both: the request is used up even though the bubble is
  // refused, and the hint pause is lifted so the field does not stay waiting.
  Field()._allPaints = 1;
  DrawField();
  EXPECT_TRUE(Field()._isHintToRestore);
  Field()._isFieldReady = true;
  Field()._allPaints = 0;
  DrawField();
  EXPECT_TRUE(Field()._isHintToRestore);
  Field()._allPaints = 1;
  DrawField();
  EXPECT_FALSE(Field()._isHintToRestore);
  EXPECT_FALSE(Field()._isHintPaused);
  EXPECT_EQ(Field()._hintPause, Field().HINT_PAUSE);
}

}  // namespace
}  // namespace fielddrawingtest
