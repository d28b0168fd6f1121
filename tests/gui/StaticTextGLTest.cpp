// A static-text screen drawn on the OpenGL device: the ink of each line lies where its measured glyph cells are.
#include <algorithm>
#include <string>
#include <vector>

#include "StaticTextFixture.h"
#include "support/GLPixelFixture.h"

namespace {

class StaticTextGLTest : public GLPixelFixture {
 protected:
  void SetUp() override {
    GLPixelFixture::SetUp();
    _font = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_font";
    _folder.Write("fonts/" + _font + ".png",
                  statictext::ReadFile(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/boom.png"));
    _folder.Write("fonts/" + _font + ".txt",
                  statictext::ReadFile(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/boom.txt"));
  }
  void TearDown() override {
    _control.clear();
    GLPixelFixture::TearDown();
  }

  // The smallest box around the pixels that are not the clear colour in rows [bottom, top).
  Rect Ink(int bottom, int top) const {
    int left = 800, right = -1, low = 600, high = -1;
    for (int y = bottom; y < top; ++y) {
      for (int x = 0; x < 800; ++x) {
        if (At(x, y) != GREY) {
          left = std::min(left, x);
          right = std::max(right, x);
          low = std::min(low, y);
          high = std::max(high, y);
        }
      }
    }
    return right < 0 ? Rect() : Rect(left, low, right - left + 1, high - low + 1);
  }

  std::string _font;
  std::vector<ObjectSmartPointer<Control>> _control;  // the one control, while the test runs
};

TEST_F(StaticTextGLTest, EachAlignedLineIsInkedInsideItsMeasuredGlyphCells) {
  Begin();
  testsupport::AddFontOnce(_font, 0);
  const std::string text = "HIM HUM";
  ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
      "<StaticTextControl><position x=\"400\" y=\"500\"/><div fontName=\"" + _font +
      "\" align=\"left\" heightScale=\"2.0\"><line>" + text + "</line></div><div fontName=\"" + _font +
      "\" align=\"right\" heightScale=\"2.0\"><line>" + text + "</line></div><div fontName=\"" + _font +
      "\" heightScale=\"2.0\"><line>" + text + "</line></div></StaticTextControl>");
  _control.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe));
  xe->MarkAllVisited();
  _control.front()->Draw();
  ReadBack();

  const int width = Render::device.GetStringWidth(text, _font);
  const int lineHeight = 2 * Render::device.GetFontHeight(_font);
  std::vector<CharExtent> cells;
  Render::device.GetCharExtents(text, _font, cells);
  ASSERT_EQ(cells.size(), 6u);
  const int lefts[] = {400, 400 - width, 400 - width / 2};
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    const int bottom = 500 - (line + 1) * lineHeight;
    Rect ink = Ink(bottom, bottom + lineHeight);
    ASSERT_GT(ink.width, 0);
    // The glyph cells are widened by one pixel of the font's padding on each side.
    const int cellsLeft = lefts[line] + static_cast<int>(cells.front().left);
    const int cellsRight = lefts[line] + static_cast<int>(cells.back().right);
    EXPECT_GE(ink.x, cellsLeft);
    EXPECT_LE(ink.x, cellsLeft + 2);
    EXPECT_LE(ink.x + ink.width, cellsRight);
    EXPECT_GE(ink.x + ink.width, cellsRight - 2);
    EXPECT_GE(ink.y, bottom);
    EXPECT_LE(ink.y + ink.height, bottom + Render::device.GetFontHeight(_font) + 1);
  }
}

}  // namespace
