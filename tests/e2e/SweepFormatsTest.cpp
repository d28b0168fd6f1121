// The sweep's cases of shapes and text formats (tests/e2e/sweep): what each changes in a text, and the
// lines it counts as its place.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SweepShapes.h"
#include "SweepTexts.h"

namespace {

using namespace sweep;

// A case as a row writes it: its label, its place's lines and the text it makes.
std::string Described(const Case& c, const std::string& text) {
  return c.label + " " + std::to_string(c.tagLine) + "-" + std::to_string(c.line) + ": " + Apply(c, text);
}

std::vector<std::string> DescribedAll(const std::vector<Case>& cases, const std::string& text) {
  std::vector<std::string> described;
  for (const Case& c : cases) {
    described.push_back(Described(c, text));
  }
  return described;
}

TEST(SweepShapesTest, EachElementKindIsChangedAtItsFirstPlaceInEachWay) {
  const std::string text = "<r>\n<a x=\"1\">t</a>\n<a/>\n<b/></r>";
  std::set<std::string> seen;
  // The vectors are compared in order, so this also pins the sequence: the kinds as they stand in
  // the text, and for each kind the unknown attribute, the unknown child, then the copy and the
  // omission.
  EXPECT_EQ(DescribedAll(ShapeCasesOf("f.xml", false, text, seen), text),
            (std::vector<std::string>{
                "unknown attribute 1-1: <r sweepUnknown=\"1\">\n<a x=\"1\">t</a>\n<a/>\n<b/></r>",
                "unknown child 1-1: <r><sweepUnknown/>\n<a x=\"1\">t</a>\n<a/>\n<b/></r>",
                "root renamed 1-1: <SweepRoot>\n<a x=\"1\">t</a>\n<a/>\n<b/></SweepRoot>",
                "unknown attribute 2-2: <r>\n<a sweepUnknown=\"1\" x=\"1\">t</a>\n<a/>\n<b/></r>",
                "unknown child 2-2: <r>\n<a x=\"1\"><sweepUnknown/>t</a>\n<a/>\n<b/></r>",
                "twice 2-2: <r>\n<a x=\"1\">t</a><a x=\"1\">t</a>\n<a/>\n<b/></r>",
                "left out 1-2: <r>\n\n<a/>\n<b/></r>",
                "unknown attribute 4-4: <r>\n<a x=\"1\">t</a>\n<a/>\n<b sweepUnknown=\"1\"/></r>",
                "unknown child 4-4: <r>\n<a x=\"1\">t</a>\n<a/>\n<b><sweepUnknown/></b></r>",
                "twice 4-4: <r>\n<a x=\"1\">t</a>\n<a/>\n<b/><b/></r>",
                "left out 1-4: <r>\n<a x=\"1\">t</a>\n<a/>\n</r>",
            }));
  // The call has added its kinds to the set: <r>, <a> under <r> and <b> under <r>. The set is
  // handed on to the calls below, which is why the <b/> of g.xml counts as known.
  EXPECT_EQ(seen.size(), 3u);
  // A kind seen in an earlier file makes no case again; a text that is no XML makes none.
  EXPECT_TRUE(ShapeCasesOf("g.xml", false, "<r><b/></r>", seen).empty());
  EXPECT_TRUE(ShapeCasesOf("h.xml", false, "<r><b></r>", seen).empty());
}

TEST(SweepShapesTest, AnElementsCopyIsPlacedToItsLastLine) {
  const std::string text = "<r>\n<a>\n<b/>\n</a>\n</r>";
  std::set<std::string> seen;
  for (const Case& c : ShapeCasesOf("f.xml", false, text, seen)) {
    if (c.element == "a" && c.label == TWICE) {
      // "<a>\n<b/>\n</a><a>\n<b/>\n</a>": the copy runs from line 4 to line 6.
      EXPECT_EQ(std::to_string(c.tagLine) + "-" + std::to_string(c.line), "2-6") << Apply(c, text);
    }
  }
}

TEST(SweepShapesTest, AKindIsTakenOutsideATemplateWhereItCanBe) {
  // <a> under <b> stands first in a template, then outside; <c> under <a> and <b> under <Template>
  // only in the template.
  const std::string text = "<r>\n<Template><b><a><c/></a></b></Template>\n<b><a/></b>\n</r>";
  std::set<std::string> seen;
  std::set<std::string> places;
  for (const Case& c : ShapeCasesOf("f.xml", false, text, seen)) {
    // Each kind gets one case with this label, the root included, so filtering on it lists every
    // kind once with the place chosen for it.
    if (c.label == UNKNOWN_ATTRIBUTE) {
      places.insert(c.element + " " + std::to_string(c.tagLine) + (c.inTemplate ? " in a template" : ""));
    }
  }
  EXPECT_EQ(places, (std::set<std::string>{"r 1", "b 3", "a 3", "Template 2 in a template", "b 2 in a template", "c 2 in a template"}));
}

// A copy of <a> and its omission are made as cases too, but they carry no duty to be told. The
// labels go into a set, so the cases of <r> and of <a> fall together.
TEST(SweepShapesTest, OnlyAnUnknownPartAndAWrongRootMustBeTold) {
  std::set<std::string> seen;
  std::set<std::string> mustBeTold;
  for (const Case& c : ShapeCasesOf("f.xml", false, "<r><a/></r>", seen)) {
    if (MustBeTold(c)) {
      mustBeTold.insert(c.label);
    }
  }
  EXPECT_EQ(mustBeTold, (std::set<std::string>{UNKNOWN_ATTRIBUTE, UNKNOWN_CHILD, ROOT_RENAMED}));
}

// MustBeTold depends on the file's path and on where the element stands, not on the label alone.
// In Storage.xml an unknown part is expected to be told only at <bottom>, inside the variable of
// type xml, while <Storage>, <Globals> and <Variable> may pass over one. In a screen the duty
// holds for <Screen> but ends at <ShowTipsControl>, and in a resource list it holds down to
// <Strings> but not for the <div> inside.
TEST(SweepShapesTest, AFileWhoseFormatReadsOnlyWhatItNamesMayLeaveAnUnknownPartUnread) {
  struct Row {
    const char* file;
    const char* text;
    std::set<std::string> mustBeTold;  // element and label
  };
  // An empty set means that no case of that file has to be told, not even a renamed root. The
  // packed texture list is the reverse of Storage.xml at its root: unknown parts of <frames> must
  // be told, a renamed <frames> need not be.
  const Row rows[] = {
      {"Storage.xml", "<Storage><Globals><Variable name=\"b\" type=\"xml\"><bottom/></Variable></Globals></Storage>",
       {"Storage root renamed", "bottom unknown attribute", "bottom unknown child"}},
      {"textures/packed.xml", "<frames><frame/></frames>", {"frames unknown attribute", "frames unknown child",
                                                             "frame unknown attribute", "frame unknown child"}},
      {"GameInfo.xml", "<GameInfo><ActivePlayer name=\"a\"/></GameInfo>", {}},
      {"local/FieldHints.xml", "<FieldHints><first>A hint</first></FieldHints>", {}},
      {"mults.xml", "<Animation><LayerSet/></Animation>", {}},
      {"screens/s.xml", "<Screen><ShowTipsControl><options/></ShowTipsControl></Screen>",
       {"Screen unknown attribute", "Screen unknown child", "Screen root renamed"}},
      {"resources/r.xml", "<Resources><Strings><div templateName=\"t\"/></Strings></Resources>",
       {"Resources unknown attribute", "Resources unknown child", "Resources root renamed",
        "Strings unknown attribute", "Strings unknown child"}},
  };
  for (const Row& row : rows) {
    // The set is new for each row, so that a kind met in one file cannot keep a later row from
    // getting its cases.
    std::set<std::string> seen;
    std::set<std::string> mustBeTold;
    for (const Case& c : ShapeCasesOf(row.file, false, row.text, seen)) {
      if (MustBeTold(c)) {
        mustBeTold.insert(c.element + " " + c.label);
      }
    }
    EXPECT_EQ(mustBeTold, row.mustBeTold) << row.file;
  }
}

// Two header lines and two glyph lines, each ended by "\r\n" and each glyph line with a space
// after its last semicolon. The expected texts below depend on these details.
const std::string FONT = "ascent = 21\r\nheight = 29\r\nchar = 33; A = 0; B = 3; \r\nchar = 34; A = 1; B = 9; \r\n";

// The values come first, line by line, and then the cases that change whole lines. A has no case
// for 0, because it is already 0 in the first glyph and the text would stay the same. So A has
// three extremes where each other key has four. The glyph of char 34 gets no case of its own.
TEST(SweepTextsTest, AFontsHeaderAndFirstGlyphTakeTheIntExtremesAndTheLineCases) {
  std::vector<std::string> names;
  for (const Case& c : FontCasesOf("fonts/f.txt", FONT)) {
    names.push_back(c.Name() + " [" + c.label + "]");
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "fonts/f.txt:1 ascent=0 [font: 0]",
                       "fonts/f.txt:1 ascent=-1 [font: -1]",
                       "fonts/f.txt:1 ascent=2147483647 [font: int max]",
                       "fonts/f.txt:1 ascent=-2147483648 [font: int min]",
                       "fonts/f.txt:2 height=0 [font: 0]",
                       "fonts/f.txt:2 height=-1 [font: -1]",
                       "fonts/f.txt:2 height=2147483647 [font: int max]",
                       "fonts/f.txt:2 height=-2147483648 [font: int min]",
                       "fonts/f.txt:3 char 33 char=0 [font: 0]",
                       "fonts/f.txt:3 char 33 char=-1 [font: -1]",
                       "fonts/f.txt:3 char 33 char=2147483647 [font: int max]",
                       "fonts/f.txt:3 char 33 char=-2147483648 [font: int min]",
                       "fonts/f.txt:3 char 33 A=-1 [font: -1]",
                       "fonts/f.txt:3 char 33 A=2147483647 [font: int max]",
                       "fonts/f.txt:3 char 33 A=-2147483648 [font: int min]",
                       "fonts/f.txt:3 char 33 B=0 [font: 0]",
                       "fonts/f.txt:3 char 33 B=-1 [font: -1]",
                       "fonts/f.txt:3 char 33 B=2147483647 [font: int max]",
                       "fonts/f.txt:3 char 33 B=-2147483648 [font: int min]",
                       "fonts/f.txt:4 char 33 font: glyph twice [font: glyph twice]",
                       "fonts/f.txt:3 char 33 char=256 [font: char 256]",
                       "fonts/f.txt:3 sweep font: unknown key [font: unknown key]",
                       "fonts/f.txt:3 char 33 font: cut short [font: cut short]",
                       "fonts/f.txt:1 ascent font: key left out [font: key left out]",
                       "fonts/f.txt:1 ascent font: no equals sign [font: no equals sign]",
                   }));
}

// A changed value leaves the "\r\n" of its line alone, while a line that is written anew or
// doubled ends in a bare "\n". The lines around it keep their own endings, except where the
// unknown key is put in before the first glyph and that glyph's line loses its "\r" as well.
TEST(SweepTextsTest, AFontCaseChangesOnlyItsLine) {
  const std::vector<Case> cases = FontCasesOf("fonts/f.txt", FONT);
  std::vector<std::string> changed;
  for (const Case& c : cases) {
    // Cases without an attribute are those that change a whole line. With the three values of A
    // they make eight texts. The case of char 256 has the attribute "char" and so stays out.
    if (c.attribute.empty() || c.attribute == "A") {
      changed.push_back(Apply(c, FONT));
    }
  }
  EXPECT_EQ(changed, (std::vector<std::string>{
                         "ascent = 21\r\nheight = 29\r\nchar = 33; A = -1; B = 3; \r\nchar = 34; A = 1; B = 9; \r\n",
                         "ascent = 21\r\nheight = 29\r\nchar = 33; A = 2147483647; B = 3; \r\nchar = 34; A = 1; B = 9; \r\n",
                         "ascent = 21\r\nheight = 29\r\nchar = 33; A = -2147483648; B = 3; \r\nchar = 34; A = 1; B = 9; \r\n",
                         "ascent = 21\r\nheight = 29\r\nchar = 33; A = 0; B = 3; \nchar = 33; A = 0; B = 3; \nchar = 34; "
                         "A = 1; B = 9; \r\n",
                         "ascent = 21\r\nheight = 29\r\nsweep = 1\nchar = 33; A = 0; B = 3; \nchar = 34; A = 1; B = 9; \r\n",
                         "ascent = 21\r\nheight = 29\r\nchar = 33;\nchar = 34; A = 1; B = 9; \r\n",
                         "height = 29\r\nchar = 33; A = 0; B = 3; \r\nchar = 34; A = 1; B = 9; \r\n",
                         "ascent  21\nheight = 29\r\nchar = 33; A = 0; B = 3; \r\nchar = 34; A = 1; B = 9; \r\n",
                     }));
}

TEST(SweepTextsTest, AResourceListsNamesOfFilesAndEntriesNameNothing) {
  const std::string text = "<Resources>\n<t id=\"a\" path=\"pics\\a.png\" mode=\"x\"/>\n<t id=\"b\" path=\"pics\\b.png\"/>\n"
                           "<t id=\"c\" aliasOf=\"a\"/>\n</Resources>";
  // Stands in for the list of known files. It knows the paths with "/" although the text writes
  // "\", so the path has to be converted before it is asked.
  const auto names = [](const std::string& path) { return path == "pics/a.png" || path == "pics/b.png"; };
  std::vector<std::string> described;
  for (const Case& c : ResourceNameCasesOf("resources/r.xml", text, names)) {
    described.push_back(c.Name() + " " + std::to_string(c.tagLine) + "-" + std::to_string(c.line));
  }
  EXPECT_EQ(described, (std::vector<std::string>{"resources/r.xml:2 t path=sweep_nothing.png 2-2",
                                                 "resources/r.xml:4 t aliasOf=sweep_nothing 4-4"}));
}

const std::string LEVELS = "<Levels>\n<Level id=\"1\" time=\"9\">\n<Line>Aa0</Line>\n<Line>abd</Line>\n</Level>\n"
                           "<Level id=\"2\"><Line>A</Line></Level>\n</Levels>";

TEST(SweepTextsTest, TheFirstLevelsRowsAreChangedOneWayAtATime) {
  const std::vector<Case> cases = LevelRowCasesOf("VmLevels.xml", LEVELS);
  std::vector<std::string> described;
  for (const Case& c : cases) {
    // The first level's content, between its start tag and its end tag.
    const std::string changed = Apply(c, LEVELS);
    // The space in "<Level " keeps the search from stopping at <Levels>. Both ends are searched in
    // the changed text, since a longer or shorter row moves the end tag.
    const std::size_t start = changed.find('>', changed.find("<Level ")) + 1, end = changed.find("</Level>");
    described.push_back(c.label + " " + std::to_string(c.tagLine) + "-" + std::to_string(c.line) + ":" +
                        changed.substr(start, end - start));
  }
  EXPECT_EQ(described, (std::vector<std::string>{
                           "level row: unknown cell 2-3:\n<Line>za0</Line>\n<Line>abd</Line>\n",
                           "level row: one cell longer 2-4:\n<Line>Aa00</Line>\n<Line>abd</Line>\n",
                           "level row: one cell shorter 2-4:\n<Line>Aa</Line>\n<Line>abd</Line>\n",
                           "level row: empty 2-3:\n<Line></Line>\n<Line>abd</Line>\n",
                           "level row: wider than the field 2-4:\n<Line>Aa0Aa0Aa0Aa0Aa0Aa0Aa0Aa0</Line>\n"
                           "<Line>abdabdabdabdabdabdabdabd</Line>\n",
                           "level row: a row more than the field 2-4:\n<Line>Aa0</Line>\n<Line>abd</Line>"
                           "<Line>abd</Line><Line>abd</Line><Line>abd</Line><Line>abd</Line><Line>abd</Line>"
                           "<Line>abd</Line><Line>abd</Line><Line>abd</Line><Line>abd</Line><Line>abd</Line>"
                           "<Line>abd</Line><Line>abd</Line>\n",
                           "level row: no row 2-4:\n\n",
                           "level row: all holes 2-4:\n<Line>000</Line>\n<Line>000</Line>\n",
                           "level row: no born cell 2-4:\n<Line>aa0</Line>\n<Line>abd</Line>\n",
                           "level row: locked only 2-4:\n<Line>Fff</Line>\n<Line>fff</Line>\n",
                       }));
}

// Each line gets its five changes before the next line's turn, and the unknown name comes once, at
// the end. A doubled line reaches to its copy, so the second line gives 2-3. The added line also
// gives 2-3, counted from the last line before it. Taking out the equals sign leaves the spaces on
// both sides of it.
TEST(SweepTextsTest, EachSettingsLineIsLeftOutDoubledEmptiedWordedAndUnequalled) {
  const std::string text = "path = .\ndev = false\n";
  std::vector<std::string> described;
  for (const Case& c : SettingsCasesOf("settings.ini", text)) {
    described.push_back(c.label + " " + std::to_string(c.tagLine) + "-" + std::to_string(c.line) + ": " +
                        Apply(c, text));
  }
  EXPECT_EQ(described, (std::vector<std::string>{
                           "settings: left out 1-1: dev = false\n",
                           "settings: twice 1-2: path = .\npath = .\ndev = false\n",
                           "settings: no value 1-1: path =\ndev = false\n",
                           "settings: a word 1-1: path = sweep\ndev = false\n",
                           "settings: no equals sign 1-1: path  .\ndev = false\n",
                           "settings: left out 2-2: path = .\n",
                           "settings: twice 2-3: path = .\ndev = false\ndev = false\n",
                           "settings: no value 2-2: path = .\ndev =\n",
                           "settings: a word 2-2: path = .\ndev = sweep\n",
                           "settings: no equals sign 2-2: path = .\ndev  false\n",
                           "settings: unknown name 2-3: path = .\ndev = false\nsweep = 1\n",
                       }));
}

}  // namespace
