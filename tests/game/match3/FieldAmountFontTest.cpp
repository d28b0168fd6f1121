// The sample data's small money font: made by its generator, and narrow enough that the amounts floating up from neighbouring cells stand apart.
#include <algorithm>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "graphics/EffectCollection.h"
#include "support/FontFolderFixture.h"

namespace {

const std::string DATA = std::string(QUENBOR_SOURCE_DIR) + "/data/";
// The field's cells stand this many pixels apart, and each amount floats up from its cell's middle.
constexpr int CELL_SIZE = 44;
// The fewest clear pixels between two neighbouring amounts at their largest.
constexpr int GAP = 4;

// The quoted text that follows head in the file, as in "name=\"MoneyPrefix\" value=\"".
std::string TextAfter(const std::string& file, const std::string& head) {
  const std::string text = testsupport::ReadWholeFile(DATA + file);
  const size_t at = text.find(head);
  EXPECT_NE(at, std::string::npos) << file << ": " << head;
  if (at == std::string::npos) {
    return std::string();
  }
  const size_t start = at + head.size();
  return text.substr(start, text.find('"', start) - start);
}

class FieldAmountFontTest : public FontFolderFixture {
 protected:
  // Copies data/fonts/money23 into the fonts folder and hands it to the device as resources.xml does.
  void LoadMoneyFont() {
    for (const char* extension : {".png", ".txt"}) {
      const std::string bytes = testsupport::ReadWholeFile(DATA + "fonts/money23" + extension);
      ASSERT_FALSE(bytes.empty());
      _folder.Write(std::string("fonts/money23") + extension, bytes);
    }
    ASSERT_EQ(TextAfter("resources/resources.xml", "<font name=\"money23\" track=\""), "1");
    testsupport::AddFontOnce("money23", 1);
  }
};

// The committed font is "MakeBitmapFont data/fonts money23 2 1 1 1": two thirds of the sample font.
TEST_F(FieldAmountFontTest, TheMoneyFontIsWhatItsGeneratorMakes) {
  fontmaker::FontStyle style;
  style.scale = 2;
  style.xOffset = 1;
  style.yOffset = 1;
  style.spacing = 1;
  std::string error;
  ASSERT_EQ(::mkdir(_folder.File("made").c_str(), 0755), 0);
  ASSERT_TRUE(fontmaker::WriteFontFiles(fontmaker::MakeFont(style), _folder.File("made/"), "money23", error)) << error;
  for (const char* extension : {".png", ".txt"}) {
    EXPECT_TRUE(testsupport::ReadWholeFile(_folder.File(std::string("made/money23") + extension)) ==
                testsupport::ReadWholeFile(DATA + "fonts/money23" + extension))
        << extension;
  }
}

// A run over painted cells floats the paint's money from each painted cell and the points from each
// plain one, all at once and a cell apart; the score font "20_scores" is this font too.
TEST_F(FieldAmountFontTest, AmountsOfNeighbouringCellsDoNotTouch) {
  LoadMoneyFont();
  ASSERT_EQ(TextAfter("resources/match3_effects.xml", "name=\"20_scores\" aliasOf=\""), "money23");
  const std::string prefix = TextAfter("resources/resources.xml", "name=\"MoneyPrefix\" value=\"");
  std::vector<std::string> amounts;
  for (const char* paint : {"silver", "golden"}) {
    amounts.push_back(prefix + TextAfter("GameplayCost.xml", std::string(" ") + paint + "=\""));
  }
  for (const char* match : {"clearMatch3", "clearMatch4", "clearMatch5", "clearMatch6"}) {
    amounts.push_back("+" + TextAfter("GameplayCost.xml", std::string(" ") + match + "=\""));
  }
  // The largest the effect ever draws its text: its size curve may swing past its plateau.
  FloatingTextEffect effect(0.0f, 0.0f, "", 0.0f, 1.0f, 1.0f, "money23", 1.0f);
  float largest = 0.0f;
  for (int step = 0; step <= 1000; ++step) {
    largest = std::max(largest, effect.scaleCurve.getGlobalFrame(static_cast<float>(step) / 1000.0f));
  }
  ASSERT_GE(largest, 1.0f);
  for (const std::string& left : amounts) {
    for (const std::string& right : amounts) {
      const float halves = 0.5f * largest *
                           static_cast<float>(Render::device.GetStringWidth(left, "money23") +
                                              Render::device.GetStringWidth(right, "money23"));
      EXPECT_LE(halves + GAP, static_cast<float>(CELL_SIZE)) << left << " beside " << right;
    }
  }
}

}  // namespace
