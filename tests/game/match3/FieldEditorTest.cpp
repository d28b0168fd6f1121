// The level editor's palette: reading it, choosing tools and sending commands by clicks, painting and erasing cells, and drawing the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchThreeFixture.h"
#include "game/match3/FieldEditor.h"
#include "gui/MessageReceiver.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace {

using match3test::Drawn;

// The panel at (500, 100), 200 × 260, opaque below y 220 of its own; buttons 32 × 32 in a row from
// (10, 10) of the panel, stepX apart, of the given values (their pictures: the value's own, or the
// tool 5's for a value that has none).
std::string Editor(int stepX, const std::vector<int>& values) {
  std::string buttons;
  for (int value : values) {
    // Values without a picture of their own still need a loadable textureId, so 9 and 23 in these
    // tests borrow editor_button_5, while 16 to 22 use theirs.
    bool hasPicture = value <= 5 || (value >= 16 && value <= 22);
    buttons += "<button textureId=\"editor_button_" + std::to_string(hasPicture ? value : 5) + "\" value=\"" +
               std::to_string(value) + "\"/>";
  }
  return "<FieldEditor backgroundTextureId=\"editor_panel\" bornTextureId=\"editor_born\">"
         "<position x=\"500\" y=\"100\"/><group stepY=\"0\" stepX=\"" +
         std::to_string(stepX) + "\"><position x=\"10\" y=\"10\"/>" + buttons + "</group></FieldEditor>";
}

// Each test drives one editor at a time. Build makes it from an XML element, clicks and mouse
// positions go in on the screen's coordinates, and the commands it sends are read back from
// _field.
class FieldEditorTest : public match3test::MatchThreeTest {
 protected:
  ~FieldEditorTest() noexcept override {}
  // The returned reference points into _editor, so it stays good only until the next Build or
  // TearDown. CheckAllVisited comes after the constructor, because the constructor is what reads
  // the element.
  FieldEditor& Build(const std::string& element) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _editor = ObjectSmartPointer<FieldEditor>(new FieldEditor(xe));
    xe->CheckAllVisited();
    return *_editor.operator->();
  }
  // A click of the palette at a screen point.
  void ClickAt(FieldEditor& editor, int x, int y) {
    // PaletteClick takes no point and works from the position stored last, so the mouse has to be
    // set first.
    editor.SetMousePos(Point(x, y));
    editor.PaletteClick();
  }
  void TearDown() override {
    // The editor is let go before the base fixture tears down, so that its destructor runs while
    // what the base set up still stands.
    _editor = ObjectSmartPointer<FieldEditor>();
    MatchThreeTest::TearDown();
  }

  ObjectSmartPointer<FieldEditor> _editor;
  // Stands in for the field under the name "GameField" and keeps the commands in the order they
  // came. It outlives the editors of one test, so a loop over several must clear its messages
  // itself.
  testsupport::RecordingReceiver _field{"GameField"};
};

// Buttons of the values 0 to 5 and 9, side by side; the centre of the i-th on the screen.
const std::vector<int> TOOLS = {0, 1, 2, 3, 4, 5, 9};
// The centre is the row's start of 10 plus half a button, 26, on the panel's corner at (500, 100).
// Button 3 is therefore at (622, 126). This holds only for an Editor built with stepX 32.
Point ToolButton(int i) { return Point(500 + 26 + 32 * i, 100 + 26); }

// Where two buttons overlap, the earlier in the row wins: x 30 lies in both 2 and 5 and chooses 2,
// and 62 lies in both 17 and 23 and sends 17's command. The value 23 is neither a tool nor a
// command, yet at x 80 it still hides button 1 beneath it.
TEST_F(FieldEditorTest, TheFirstButtonUnderTheMouseChoosesTheToolOrSendsItsCommand) {
  // Buttons half overlapping, 16 apart: 2 at x 10..41, 5 at 26..57, 17 at 42..73, 23 at 58..89, 1 at 74..105.
  struct Row {
    int x;  // panel pixels; y 20
    int tool;
    // With no button of value 0 in this row there is no first picture, so the editor starts at
    // tool 0 without a texture. Rows that choose no tool expect −1 for that reason.
    int pictureIndex;  // the button whose picture becomes the tool's; −1 for none
    std::vector<std::string> messages;
  };
  const Row rows[] = {
      {15, 2, 0, {}},  {30, 2, 0, {}},  {45, 5, 1, {}}, {62, 0, -1, {"Editor open level"}},
      {80, 0, -1, {}}, {100, 1, 4, {}}, {150, 0, -1, {}},
  };
  for (const Row& row : rows) {
    // A fresh editor for each row puts the tool back to 0, so no row depends on the click before
    // it.
    FieldEditor& editor = Build(Editor(16, {2, 5, 17, 23, 1}));
    _field.messages.clear();
    ClickAt(editor, 500 + row.x, 120);
    EXPECT_EQ(editor.GetCurrentTool(), row.tool) << row.x;
    EXPECT_EQ(_field.messages, row.messages) << row.x;
    ASSERT_EQ(editor.HasToolTexture(), row.pictureIndex >= 0) << row.x;
    if (row.pictureIndex >= 0) {
      // The objects themselves are compared: the tool must share the button's texture, not merely
      // hold an equal one.
      EXPECT_EQ(editor.GetToolTexture()._object, editor.GetPalette()[row.pictureIndex].texture.GetPointer()._object);
    }
  }
}

// The buttons stand a step apart, each step within the window's reach.
TEST_F(FieldEditorTest, AStepPastTheCoordinatesIsToldWhenThePaletteIsRead) {
  // One step past the upper limit, and the least int. The latter is written as a subtraction
  // because 2147483648 does not fit an int, and the list's two values must have the same type.
  for (int step : {100001, -2147483647 - 1}) {
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(Editor(step, {0, 1})); }).Head(),
              "Error: The attribute \"stepX\" of <group> is \"" + std::to_string(step) +
                  "\": it must be between -100000 and 100000")
        << step;
  }
}

// At 40 apart the buttons leave gaps of 8, so each click can hit just one. The last two start at x
// 710 and 750, past the panel's right edge at 700, which shows that a button answers even where
// there is no panel behind it.
TEST_F(FieldEditorTest, EachCommandButtonSendsItsMessageToTheField) {
  FieldEditor& editor = Build(Editor(40, {16, 17, 18, 19, 20, 21, 22}));
  for (int i = 0; i < 7; ++i) {
    ClickAt(editor, 500 + 26 + 40 * i, 126);
  }
  EXPECT_EQ(_field.messages,
            (std::vector<std::string>{"Editor new level", "Editor open level", "Editor save level", "Editor delete level",
                                      "Editor set time", "Editor select level chips", "Editor reset born point"}));
  // Commands leave the tool as it was.
  EXPECT_EQ(editor.GetCurrentTool(), 0);
}

TEST_F(FieldEditorTest, ThePaletteIsReadInPlaceWithTheButtonOfValueZeroAsTheFirstTool) {
  FieldEditor& editor = Build(Editor(32, TOOLS));
  ASSERT_EQ(editor.GetPalette().size(), TOOLS.size());
  for (size_t i = 0; i < TOOLS.size(); ++i) {
    // Palette positions stay relative to the panel: the first button is at 10, not at 510, and
    // whoever compares them with the mouse must add the panel's position.
    EXPECT_EQ(editor.GetPalette()[i].x, 10 + 32 * static_cast<int>(i));
    EXPECT_EQ(editor.GetPalette()[i].y, 10);
    EXPECT_EQ(editor.GetPalette()[i].value, TOOLS[i]);
  }
  EXPECT_EQ(editor.GetCurrentTool(), 0);
  EXPECT_EQ(editor.GetToolTexture()._object, editor.GetPalette()[0].texture.GetPointer()._object);
  EXPECT_EQ(editor.GetPosition(), Point(500, 100));
  // The level's values before anything has set them: four chip colours, 45 for the time and no
  // name.
  EXPECT_EQ(editor.GetLevelChips(), "0123");
  EXPECT_EQ(editor.GetLevelTime(), 45);
  EXPECT_EQ(editor.GetLevelName(), "");
  EXPECT_FALSE(editor.IsEditorMode());
  EXPECT_FALSE(editor.IsPainting());
}

// The four values ApplyTool changes by reference, bundled so that a row can give and compare them
// at once. In the colour, −1 is an empty cell and −2 no cell at all; paint is 0 for plain, 1 for
// silver and 2 for golden.
struct EditorCell {
  bool born;
  int color;
  int paint;
  int locks;
  bool operator==(const EditorCell& o) const {
    return born == o.born && color == o.color && paint == o.paint && locks == o.locks;
  }
};
// Lets a failed comparison print the cell in the order the rows write it, with the flag as 0 or 1.
std::ostream& operator<<(std::ostream& out, const EditorCell& c) {
  return out << "{" << c.born << ", " << c.color << ", " << c.paint << ", " << c.locks << "}";
}

// Painting replaces the whole cell: the golden tool turns {false, 3, 0, 0} into {false, -1, 2, 0},
// dropping the chip. Erasing goes down one step at a time and touches only what the tool stands
// for, until a plain cell is taken off the field altogether.
TEST_F(FieldEditorTest, ApplyingAToolPaintsOrErasesTheCellAsTheToolSays) {
  const Point field(100, 300);        // off the panel
  // On the panel's own scale this is (100, 100): under the opaque limit of 220 and above the
  // buttons, which end at y 41.
  const Point onPanel(600, 200);      // the panel's opaque plate, no button
  // Own y 240 is past the limit of 220, so the mouse counts as being over the field although it is
  // inside the panel's rectangle.
  const Point aboveTheRim(600, 340);  // the panel's transparent part
  struct Row {
    const char* what;
    int toolIndex;  // in TOOLS
    bool painting;
    bool erase;
    Point mouse;
    EditorCell cell;
    // What ApplyTool returns. It tells whether the tool was applied, not whether the cell changed:
    // "no cell stays" and the tool 9 answer true with the cell untouched.
    bool answer;
    EditorCell result;
  };
  const EditorCell chip{false, 3, 0, 0};
  const Row rows[] = {
      {"empty cell", 0, true, false, field, chip, true, {false, -1, 0, 0}},
      {"born cell", 1, true, false, field, chip, true, {true, -1, 0, 0}},
      {"silver", 2, true, false, field, chip, true, {false, -1, 1, 0}},
      {"golden", 3, true, false, field, chip, true, {false, -1, 2, 0}},
      {"one lock", 4, true, false, field, chip, true, {false, -1, 0, 1}},
      {"two locks", 5, true, false, field, chip, true, {false, -1, 0, 2}},
      {"a tool without paint", 6, true, false, field, chip, true, chip},
      {"on the panel", 3, true, false, onPanel, chip, false, chip},
      {"on the panel's transparent part", 3, true, false, aboveTheRim, chip, true, {false, -1, 2, 0}},
      {"neither painting nor erasing", 3, false, false, field, chip, false, chip},
      {"golden to silver", 3, false, true, field, {true, 4, 2, 1}, true, {true, 4, 1, 1}},
      {"silver to plain", 0, false, true, field, {true, 4, 1, 1}, true, {true, 4, 0, 1}},
      {"plain to no cell", 2, false, true, field, {true, 4, 0, 1}, true, {false, -2, 0, 0}},
      {"no cell stays", 3, false, true, field, {false, -2, 0, 0}, true, {false, -2, 0, 0}},
      {"two locks to one", 4, false, true, field, {false, 4, 0, 2}, true, {false, 4, 0, 1}},
      {"one lock to none", 5, false, true, field, {false, 4, 0, 1}, true, {false, 4, 0, 0}},
      {"no lock stays", 4, false, true, field, {false, 4, 0, 0}, true, {false, 4, 0, 0}},
      {"born no more", 1, false, true, field, {true, -1, 1, 0}, true, {false, -1, 1, 0}},
      {"no cell keeps its flag", 1, false, true, field, {true, -2, 0, 0}, true, {true, -2, 0, 0}},
      {"erasing while painting", 2, true, true, field, {false, 4, 1, 0}, true, {false, 4, 0, 0}},
      {"erasing with a tool without paint", 6, false, true, field, chip, true, chip},
  };
  for (const Row& row : rows) {
    FieldEditor& editor = Build(Editor(32, TOOLS));
    // The tool is chosen by a click before painting is switched on and the mouse moved to the
    // row's point, since ApplyTool looks at the mouse's latest position.
    ClickAt(editor, ToolButton(row.toolIndex).x, ToolButton(row.toolIndex).y);
    ASSERT_EQ(editor.GetCurrentTool(), TOOLS[row.toolIndex]) << row.what;
    editor.SetPainting(row.painting);
    editor.SetMousePos(row.mouse);
    EditorCell cell = row.cell;
    EXPECT_EQ(editor.ApplyTool(cell.born, cell.color, cell.paint, cell.locks, row.erase), row.answer) << row.what;
    EXPECT_EQ(cell, row.result) << row.what;
  }
}

// No click is made here. ApplyTool itself finds the button under the mouse, takes its tool and
// answers false, so dragging a brush across the palette cannot change a cell.
TEST_F(FieldEditorTest, PaintingOverAToolButtonChoosesThatToolAndPaintsNothing) {
  FieldEditor& editor = Build(Editor(32, TOOLS));
  editor.SetPainting(true);
  editor.SetMousePos(ToolButton(3));
  EditorCell cell{false, 3, 0, 0};
  EXPECT_FALSE(editor.ApplyTool(cell.born, cell.color, cell.paint, cell.locks, false));
  EXPECT_EQ(cell, (EditorCell{false, 3, 0, 0}));
  EXPECT_EQ(editor.GetCurrentTool(), 3);
  EXPECT_EQ(editor.GetToolTexture()._object, editor.GetPalette()[3].texture.GetPointer()._object);
}

// Painting stays off throughout, as the erase argument is enough. The lock and the born flag
// survive while paint is left; the third erase finds a plain cell and clears both with it.
TEST_F(FieldEditorTest, ThreeErasesWithTheGoldenToolTakeAGoldenCellOffTheField) {
  FieldEditor& editor = Build(Editor(32, TOOLS));
  ClickAt(editor, ToolButton(3).x, ToolButton(3).y);
  editor.SetMousePos(Point(100, 300));
  EditorCell cell{true, 5, 2, 1};
  const EditorCell expected[] = {{true, 5, 1, 1}, {true, 5, 0, 1}, {false, -2, 0, 0}};
  for (const EditorCell& step : expected) {
    EXPECT_TRUE(editor.ApplyTool(cell.born, cell.color, cell.paint, cell.locks, true));
    EXPECT_EQ(cell, step);
  }
}

TEST_F(FieldEditorTest, ThePanelDrawsItsButtonsAndTheToolAtTheMouseOnlyWhileNotPainting) {
  FieldEditor& editor = Build(Editor(32, {0, 16}));
  editor.SetLevelName("reef");
  editor.SetMousePos(Point(300, 301));
  // Drops the calls made while building, so that the list holds this one Draw.
  _log->Clear();
  editor.Draw();
  std::vector<Drawn> drawn = match3test::Replay(*_log);
  ASSERT_GE(drawn.size(), 5u);  // panel, two buttons, the texts, the tool
  EXPECT_FLOAT_EQ(drawn[0].left, 500.0f);
  EXPECT_FLOAT_EQ(drawn[0].bottom, 100.0f);
  EXPECT_FLOAT_EQ(drawn[0].top, 360.0f);
  EXPECT_FLOAT_EQ(drawn[1].left, 510.0f);
  EXPECT_FLOAT_EQ(drawn[2].left, 542.0f);
  EXPECT_FLOAT_EQ(drawn[2].bottom, 110.0f);
  const Drawn& tool = drawn.back();
  // The 32 × 32 tool picture is centred on the mouse at (300, 301): 300 − 16 = 284, 301 − 16 = 285
  // and 300 + 16 = 316.
  EXPECT_FLOAT_EQ(tool.left, 284.0f);
  EXPECT_FLOAT_EQ(tool.bottom, 285.0f);
  EXPECT_FLOAT_EQ(tool.right, 316.0f);
  EXPECT_EQ(tool.color >> 24, 153u);  // 0.6 of full

  editor.SetPainting(true);
  _log->Clear();
  editor.Draw();
  std::vector<Drawn> painting = match3test::Replay(*_log);
  // Exactly one quad fewer: the tool's picture goes and all else is drawn as before.
  EXPECT_EQ(painting.size(), drawn.size() - 1);
  EXPECT_GT(painting.back().left, 590.0f);  // the texts at x 600 come last
}

// Each row supplies what the one before lacked, so the messages also fix the order of the checks:
// the first row lacks position and group as well, but the missing attribute is what gets reported.
TEST_F(FieldEditorTest, AMissingPartOfThePanelIsReportedWhenItIsRead) {
  struct Row {
    const char* what;
    const char* element;
    const char* head;
  };
  const Row rows[] = {
      // The reader's own check on a missing attribute.
      {"no born picture", "<FieldEditor backgroundTextureId=\"editor_panel\"/>",
       "Error: Required attribute \"bornTextureId\" of <FieldEditor> not found (an element made in memory, read from "
       "no file)"},
      {"no position", "<FieldEditor backgroundTextureId=\"editor_panel\" bornTextureId=\"editor_born\"/>",
       "Error: <FieldEditor> holds no <position> (an element made in memory, read from "
       "no file)"},
      {"no group",
       "<FieldEditor backgroundTextureId=\"editor_panel\" bornTextureId=\"editor_born\"><position x=\"0\" y=\"0\"/>"
       "</FieldEditor>",
       "Error: <FieldEditor> holds no <group> (an element made in memory, read from no "
       "file)"},
      {"a button without a value",
       "<FieldEditor backgroundTextureId=\"editor_panel\" bornTextureId=\"editor_born\"><position x=\"0\" y=\"0\"/>"
       "<group stepY=\"0\" stepX=\"0\"><position x=\"0\" y=\"0\"/><button textureId=\"editor_born\"/></group>"
       "</FieldEditor>",
       "Error: Required attribute \"value\" of <button> not found (an element made in memory, read from no file)"},
  };
  for (const Row& row : rows) {
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Build(row.element); });
    EXPECT_EQ(failure.Head(), row.head) << row.what;
  }
}

}  // namespace
