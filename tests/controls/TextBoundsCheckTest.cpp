// The text bounds check on the recording device: texts inside their holder, past the screen and past a panel.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "TextFontFixture.h"
#include "app/RenderDevice.h"
#include "controls/ColorRectangleControl.h"
#include "gui/ControlFactory.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/TextBoundsCheck.h"
#include "support/ParsedXml.h"
#include "support/TempFolder.h"

namespace {

std::string Position(int x, int y) {
  return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}

// A static text whose one line's top left stands at (x, y) in its parent.
std::string Text(int x, int y, const std::string& line) {
  return "<StaticTextControl>" + Position(x, y) + "<div fontName=\"boom\" align=\"left\"><line>" + line +
         "</line></div></StaticTextControl>";
}

std::string Panel(int x, int y, int width, int height, const std::string& children) {
  return "<ColorRectangleControl>" + Position(x, y) + "<children>" + children + "</children><rectangle width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\"/><color value=\"#204060\"/></ColorRectangleControl>";
}

// Stands for a button: draws nothing but tells the check of its plate, width x height at its position.
class PlateProbeControl : public FixedChildrenListControl {
 public:
  PlateProbeControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe),
        _width(xe->GetFirstChildElement("plate")->GetIntAttribute("width")),
        _height(xe->GetFirstChildElement("plate")->GetIntAttribute("height")) {}
  void Draw() override {
    const Point at = GetAbsolutePosition();
    TextBoundsCheck::PlateDrawn(*this, Rect(at.x, at.y, _width, _height));
  }

 private:
  int _width, _height;
};

// Stands for a picture drawn behind its children: tells the check of its plate, width x height at its
// position, grown from its lower-left corner by "scale" as a plate that pops up is, and draws its
// children at full size. It has no rectangle of its own.
class BackingProbeControl : public FixedChildrenListControl {
 public:
  BackingProbeControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe),
        _width(xe->GetFirstChildElement("plate")->GetIntAttribute("width")),
        _height(xe->GetFirstChildElement("plate")->GetIntAttribute("height")),
        _scale(xe->GetFirstChildElement("plate")->GetFloatAttribute("scale")) {}
  void Draw() override {
    const Point at = GetAbsolutePosition();
    Render::device.PushMatrix();
    Render::device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
    Render::device.ScaleXYZ(_scale, _scale, 1.0f);
    TextBoundsCheck::BackingDrawn(*this, Rect(0, 0, _width, _height));
    Render::device.PopMatrix();
    FixedChildrenListControl::Draw();
  }

 private:
  int _width, _height;
  float _scale;
};

std::string Backing(int x, int y, int width, int height, const std::string& scale, const std::string& children) {
  return "<BackingProbeControl>" + Position(x, y) + "<children>" + children + "</children><plate width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" scale=\"" + scale +
         "\"/></BackingProbeControl>";
}

std::string Plate(int x, int y, int width, int height) {
  return "<PlateProbeControl>" + Position(x, y) + "<children/><plate width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\"/></PlateProbeControl>";
}

std::string FrameElement(int x, int y, int width, int height, const std::string& children) {
  return "<RectangleFrameControl width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\">" +
         Position(x, y) + "<children>" + children + "</children></RectangleFrameControl>";
}

class TextBoundsCheckTest : public TextFontTest {
 protected:
  void SetUp() override {
    TextFontTest::SetUp();
    ControlFactory::RegisterControl("PlateProbeControl", &ControlFactory::Construct<PlateProbeControl>);
    ControlFactory::RegisterControl("BackingProbeControl", &ControlFactory::Construct<BackingProbeControl>);
  }
  void TearDown() override {
    ControlFactory::UnregisterControl("PlateProbeControl");
    ControlFactory::UnregisterControl("BackingProbeControl");
    TextBoundsCheck::SetActive(nullptr);
    TextFontTest::TearDown();
  }

  // The report's lines after the tree, under a list at full strength, has been drawn once per entry of
  // kept, in a frame that is kept (judged) or not.
  std::vector<std::string> ReportOf(const std::string& tree, const std::vector<bool>& kept = {true, true}) {
    const std::string report = _folder.File("bounds.txt");
    bool judged = false;
    TextBoundsCheck check(report, [] { return std::string("sample"); }, [&judged] { return judged; });
    TextBoundsCheck::SetActive(&check);
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<FixedAlphaControl alphaMul=\"1.0\">" + Position(0, 0) + "<children>" + tree + "</children></FixedAlphaControl>");
    ObjectSmartPointer<Control> root = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->MarkAllVisited();
    for (bool frameKept : kept) {
      judged = frameKept;
      check.FrameBegun();
      root->Draw();
    }
    TextBoundsCheck::SetActive(nullptr);
    std::vector<std::string> lines;
    const std::string text = testsupport::ReadWholeFile(report);
    for (size_t start = 0, end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }

  // The line the check writes for a text whose line's top left stands at screen (x, y).
  static std::string Line(const std::string& text, int x, int y, const std::string& holder) {
    std::vector<CharExtent> glyphs;
    Render::device.GetCharExtents(text, "boom", glyphs);
    const int height = Render::device.GetFontHeight("boom");
    return "sample: \"" + text + "\" glyphs (" + std::to_string(x + static_cast<int>(glyphs.front().left)) + ", " +
           std::to_string(y - height) + ")-(" + std::to_string(x + static_cast<int>(glyphs.back().right)) + ", " +
           std::to_string(y) + ") leave " + holder;
  }

  testsupport::TempFolder _folder;
};

TEST_F(TextBoundsCheckTest, EachTextThatLeavesItsHolderIsReportedOnceWithBothBoxes) {
  const int wide = Width("Overflowing");
  struct Case {
    const char* what;
    std::string tree;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"inside a panel", Panel(100, 100, 300, 100, Text(10, 90, "Inside")), {}},
      {"inside the screen, with no holder", Text(10, 600, "Corner"), {}},
      {"past the screen's right edge",
       Text(800 - wide / 2, 300, "Overflowing"),
       {Line("Overflowing", 800 - wide / 2, 300, "screen (0, 0) 800x600")}},
      {"past a panel's right edge, nested in a list",
       Panel(100, 100, wide - 10, 100,
             "<FixedAlphaControl alphaMul=\"1.0\">" + Position(0, 0) + "<children>" + Text(0, 90, "Overflowing") +
                 "</children></FixedAlphaControl>"),
       {Line("Overflowing", 100, 190, "ColorRectangleControl (100, 100) " + std::to_string(wide - 10) + "x100")}},
      {"above a panel",
       Panel(100, 100, 300, 100, Text(10, 110, "Up")),
       {Line("Up", 110, 210, "ColorRectangleControl (100, 100) 300x100")}},
      {"past the screen, but cut by a frame's window", FrameElement(100, 100, 20, 20, Text(0, 560, "Clipped")), {}},
      // A label is a sibling drawn after its button, over it: the button holds it. A text beside a button,
      // or over one of another parent, is held as any other.
      {"on a button wide enough", Plate(100, 100, wide + 20, 40) + Text(110, 135, "Overflowing"), {}},
      {"on a narrower button",
       Plate(100, 100, wide - 20, 40) + Text(90, 135, "Overflowing"),
       {Line("Overflowing", 90, 135, "ButtonControl (100, 100) " + std::to_string(wide - 20) + "x40")}},
      {"beside a button", Plate(100, 100, 40, 40) + Text(150, 135, "Overflowing"), {}},
      {"drawn before the button", Text(90, 135, "Overflowing") + Plate(100, 100, wide - 20, 40), {}},
      {"over a button of another parent",
       Plate(100, 100, wide - 20, 40) + Panel(0, 0, 800, 600, Text(90, 135, "Overflowing")),
       {}},
      // The picture drawn behind a text holds it, whatever larger control holds the picture's control.
      {"on a picture drawn behind it", Panel(0, 0, 800, 600, Backing(100, 100, wide + 20, 40, "1.0", Text(10, 35, "Overflowing"))), {}},
      {"past the picture drawn behind it, inside a larger panel",
       Panel(0, 0, 800, 600, Backing(100, 100, wide - 20, 40, "1.0", Text(10, 35, "Overflowing"))),
       {Line("Overflowing", 110, 135, "(anonymous namespace)::BackingProbeControl (100, 100) " + std::to_string(wide - 20) + "x40")}},
      {"past the picture drawn behind it while the picture grows",
       Backing(100, 100, 2 * wide, 40, "0.5", Text(10, 35, "Overflowing")),
       {Line("Overflowing", 110, 135, "(anonymous namespace)::BackingProbeControl (100, 100) " + std::to_string(wide) + "x20")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportOf(c.tree), c.expected) << c.what;
  }
}

// A panel sliding in shows its texts past the screen's edge on the way; only kept frames are judged.
TEST_F(TextBoundsCheckTest, OnlyTheTextsOfKeptFramesAreJudged) {
  const int wide = Width("Overflowing");
  const std::string tree = Text(800 - wide / 2, 300, "Overflowing");
  const std::vector<std::string> reported = {Line("Overflowing", 800 - wide / 2, 300, "screen (0, 0) 800x600")};
  struct Case {
    std::vector<bool> kept;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{false, false}, {}},
      {{false, true}, reported},
      {{true, false}, reported},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportOf(tree, c.kept), c.expected) << c.kept[0] << c.kept[1];
  }
}

// Two texts of different controls whose glyph bodies meet in one frame are reported once, with the
// two glyphs that meet (their boxes here left out); lines of one control, lines set apart by more than
// a glyph body's height, and a text hidden under a plate drawn over it are not.
TEST_F(TextBoundsCheckTest, TextsOfTwoControlsWhoseGlyphsMeetAreReportedOnce) {
  std::vector<CharExtent> wave, match;
  Render::device.GetCharExtents("Wave", "boom", wave);
  Render::device.GetCharExtents("Match", "boom", match);
  // "Match" with its first glyph's left on the last glyph's right of "Wave" at (100, 300).
  const int against = 100 + static_cast<int>(wave.back().right - match.front().left);
  const std::string touches = "sample: \"Match\" glyph box touches \"Wave\" glyph box";
  struct Case {
    const char* what;
    std::string tree;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a pixel apart", Text(100, 300, "Wave") + Text(against + 1, 300, "Match"), {}},
      {"against each other", Text(100, 300, "Wave") + Text(against, 300, "Match"), {touches}},
      {"across each other", Text(100, 300, "Wave") + Text(against - 20, 300, "Match"), {touches}},
      {"lines 24 pixels apart", Text(100, 300, "Wave") + Text(100, 276, "Match"), {}},
      {"lines 21 pixels apart", Text(100, 300, "Wave") + Text(100, 279, "Match"), {touches}},
      {"two lines of one control",
       "<StaticTextControl>" + Position(100, 300) +
           "<div fontName=\"boom\" align=\"left\"><line>Wave</line><line heightScale=\"0.5\">Match</line></div>"
           "</StaticTextControl>",
       {}},
      {"under a panel drawn over it",
       Text(100, 300, "Wave") + Panel(50, 200, 300, 200, Text(against - 70, 100, "Match")),
       {}},
      {"over a panel drawn before it", Panel(50, 200, 300, 200, Text(50, 100, "Wave")) + Text(against, 300, "Match"),
       {touches}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    for (const std::string& line : ReportOf(c.tree)) {
      lines.push_back(std::regex_replace(line, std::regex("\\([^)]*\\)-\\([^)]*\\)"), "box"));
    }
    EXPECT_EQ(lines, c.expected) << c.what;
  }
}

}  // namespace
