// Credits: the column's entries hanging below the position, their spacing, the rise and the restart.
#include <gtest/gtest.h>

#include <string>

#include "TextureControlFixture.h"
#include "controls/CreditsControl.h"
#include "gui/TemplateLib.h"
#include "support/FontFolderFixture.h"
#include "support/ParsedXml.h"

namespace {

using texturetest::Probe;

// Loads credits columns at a fixed position, redraws and reads pixels back, taking anything other
// than GREY as ink. Rows count upwards, so the column hangs at smaller y than its position, and
// each expected row is Y less the heights of the entries above it, plus the rise. LoadCredits
// builds the control, Update moves it, and a Redraw has to follow before the pixels show the new
// state. Faulty input is tested by the exit of the process and its message.
const int X = 400;
const int Y = 500;
const int FONT_HEIGHT = 29;  // of the sample font
const int ATLAS_SIZE = 64;

// The 64 x 64 opaque "atlas" and the sample font under a name of the test's own: the device keeps
// every font for the process's life, and each test makes a new device.
class CreditsControlTest : public texturetest::TextureControlTest {
 protected:
  void SetUp() override {
    TextureControlTest::SetUp();
    // Line writes this same name into its font attribute, so a line can only be built once SetUp
    // has run.
    _font = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_font";
    // Both files of the sample font are written under the new name before the font is added below.
    for (const char* extension : {".png", ".txt"}) {
      _folder.Write("fonts/" + _font + extension,
                    testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/boom" + extension));
    }
    testsupport::AddFontOnce(_font, 0);
  }

  std::string Line(const std::string& text) const { return "<line font=\"" + _font + "\">" + text + "</line>"; }

  // The attributes go into <text> as they are, so an empty string leaves the spacing and the speed
  // at the control's defaults.
  void LoadCredits(const std::string& textAttributes, const std::string& entries) {
    LoadOnFloor("<CreditsControl><position x=\"" + std::to_string(X) + "\" y=\"" + std::to_string(Y) +
                "\"/><text " + textAttributes + ">" + entries + "</text></CreditsControl>");
  }
  // Looks the control up on each call instead of keeping a reference, as a test may load several
  // columns in turn.
  CreditsControl& Credits() { return ChildOf<CreditsControl>("floor"); }

  // Whether any pixel of the rows [bottom, top) between x 300 and 500 is not the clear colour.
  bool Inked(int bottom, int top) const {
    // The top row is left out, so two bands that meet at a row, such as the line and the gap below
    // it, don't share it.
    for (int y = bottom; y < top; ++y) {
      for (int x = 300; x < 500; ++x) {
        if (At(x, y) != GREY) {
          return true;
        }
      }
    }
    return false;
  }
  // Expects the atlas centred on X with its top row at top, and the clear colour around it.
  void ExpectPictureTopAt(int top) {
    // Both ends are inclusive, hence the + 1. With top at 450 the picture covers rows 387 to 450
    // and columns 368 to 431.
    const int bottom = top - ATLAS_SIZE + 1;
    const int left = X - ATLAS_SIZE / 2;
    // Two opposite corners must be inked and the points one pixel outside each side must be clear,
    // so a shift of a single pixel is enough to fail.
    EXPECT_NE(At(left, bottom), GREY) << top;
    EXPECT_NE(At(left + ATLAS_SIZE - 1, top), GREY) << top;
    EXPECT_EQ(At(left - 1, bottom + 10), GREY) << top;
    EXPECT_EQ(At(left + ATLAS_SIZE, bottom + 10), GREY) << top;
    EXPECT_EQ(At(X, bottom - 1), GREY) << top;
    EXPECT_EQ(At(X, top + 1), GREY) << top;
  }

  std::string _font;
};

TEST_F(CreditsControlTest, TheLineSitsOnTopThenTheGapThenThePictureCentredOnThePosition) {
  LoadCredits("", Line("HIM") + "<blank20/><image texture=\"atlas\"/>");
  Redraw();
  // From the top down: nothing from row 500 up, ink within 471 to 499, a clear gap from 451 to
  // 470, the picture from 450 down to 387, and nothing below that.
  EXPECT_FALSE(Inked(Y, 600));
  EXPECT_TRUE(Inked(Y - FONT_HEIGHT, Y));
  EXPECT_FALSE(Inked(Y - FONT_HEIGHT - 20, Y - FONT_HEIGHT));
  ExpectPictureTopAt(Y - FONT_HEIGHT - 20 - 1);
  EXPECT_FALSE(Inked(0, Y - FONT_HEIGHT - 20 - ATLAS_SIZE));
}

TEST_F(CreditsControlTest, TheSpacingFactorStretchesTextLinesOnly) {
  LoadCredits("height=\"1.5\"", Line("HIM") + Line("HUM") + "<blank20/><image texture=\"atlas\"/>");
  // Stops the test here if an entry is missing, as the lines below index all four.
  ASSERT_EQ(Credits().GetItems().size(), 4u);
  // 29 * 1.5 is 43.5, which a float holds exactly, so the comparison needs no tolerance.
  EXPECT_EQ(Credits().GetItems()[0].height, FONT_HEIGHT * 1.5f);
  EXPECT_EQ(Credits().GetItems()[1].height, FONT_HEIGHT * 1.5f);
  EXPECT_EQ(Credits().GetItems()[2].height, 20.0f);
  EXPECT_EQ(Credits().GetItems()[3].height, static_cast<float>(ATLAS_SIZE));
  Redraw();
  // Two lines of 43.5 pixels, then 20 empty pixels above the picture.
  EXPECT_FALSE(Inked(Y - 87 - 20, Y - 87));
  // The top row is 500 - 87 - 20 - 1 = 392.
  ExpectPictureTopAt(Y - 87 - 20 - 1);
}

TEST_F(CreditsControlTest, TheColumnRisesAtItsSpeedAndStandsStillAtSpeedZero) {
  struct Row {
    const char* attributes;
    float dt;
    int risen;
  };
  // The first row gives no speed and still rises 10 pixels in 10 seconds, so the default is one
  // pixel per second. The last one rises 25 * 2 = 50.
  const Row rows[] = {{"", 10.0f, 10}, {"speed=\"0.0\"", 10.0f, 0}, {"speed=\"25.0\"", 2.0f, 50}};
  for (const Row& row : rows) {
    // The column is 30 + 64 + 40 = 134 pixels high, so not even the rise of 50 brings it to its
    // restart.
    LoadCredits(row.attributes, "<blank30/><image texture=\"atlas\"/><blank40/>");
    Credits().Update(row.dt);
    EXPECT_EQ(Credits().GetScrollOffset(), static_cast<float>(row.risen)) << row.attributes;
    Redraw();
    ExpectPictureTopAt(Y - 30 - 1 + row.risen);
  }
}

TEST_F(CreditsControlTest, OnceTheWholeColumnHasPassedItStartsAgainFromItsFirstPosition) {
  LoadCredits("speed=\"10.0\"", "<image texture=\"atlas\"/><blank36/>");
  // The column is 64 + 36 = 100 pixels high; at speed 10 this moves it half its height.
  Credits().Update(5.0f);
  Redraw();
  EXPECT_EQ(Credits().GetScrollOffset(), 50.0f);
  ExpectPictureTopAt(Y - 1 + 50);
  // Adds 51 to the 50 so far. The extra tenth of a second takes the offset clearly past 100
  // instead of testing the boundary itself.
  Credits().Update(5.1f);
  Redraw();
  // Its bottom now lies a pixel above the position; the draw puts the column back.
  EXPECT_EQ(Credits().GetScrollOffset(), 0.0f);
  // The offset went back to zero during the last draw, so a fresh one is made before the picture
  // is looked for at its first position.
  Redraw();
  ExpectPictureTopAt(Y - 1);
}

TEST_F(CreditsControlTest, ANamedTemplateGivesTheEntriesInPlaceOfTheText) {
  // The template has to be in the library before the control that names it is loaded. It is
  // removed at the end because the next test adds one under the same name.
  TemplateLib::AddTemplate("credit_entries",
                           testsupport::ParseElement("<entries><blank30/><image texture=\"atlas\"/></entries>"));
  LoadCredits("resourceName=\"credit_entries\"", "");
  // The children of <entries> become the items; the wrapping element itself is not counted.
  EXPECT_EQ(Credits().GetItems().size(), 2u);
  Redraw();
  ExpectPictureTopAt(Y - 30 - 1);
  TemplateLib::RemoveTemplate("credit_entries");
}

TEST_F(CreditsControlTest, ATemplateWithAParameterLeftEndsTheProcess) {
  TemplateLib::AddTemplate("credit_entries",
                           testsupport::ParseElement("<entries><line font=\"[font]\">x</line></entries>"));
  // The load runs in a child process, which ends there. This process goes on with the template
  // still in its library, so the removal below is needed. The expected text is a regular
  // expression, hence the escaped brackets.
  EXPECT_EXIT(LoadCredits("resourceName=\"credit_entries\"", ""), ::testing::ExitedWithCode(1),
              "Error: Text parameter \"\\[font\\]\" not found: the attribute \"font\" of <line> uses it");
  TemplateLib::RemoveTemplate("credit_entries");
}

TEST_F(CreditsControlTest, FaultyEntriesEndTheProcess) {
  struct Row {
    std::string element;
    const char* failure;
  };
  // Whole elements are written out because the first row needs a control without <text>, which
  // LoadCredits can't produce. The number 100001 lies just one above the limit.
  const Row rows[] = {
      {"<CreditsControl><position x=\"0\" y=\"0\"/></CreditsControl>",
       "Error: <CreditsControl> holds no <text>"},
      {"<CreditsControl><position x=\"0\" y=\"0\"/><text><title/></text></CreditsControl>",
       "Error: <title> may not stand in <text>, which holds <blankN> \\(N pixels of space\\), <image> and <line>"},
      {"<CreditsControl><position x=\"0\" y=\"0\"/><text><blankx/></text></CreditsControl>", "Int.cpp"},
      {"<CreditsControl><position x=\"0\" y=\"0\"/><text><blank100001/></text></CreditsControl>",
       "Error: The value \"blank100001\" is 100001: it must be between 0 and 100000"},
      {"<CreditsControl><position x=\"0\" y=\"0\"/><text speed=\"3.402823e+038/0x7F7FFFFF\"><blank1/></text>"
       "</CreditsControl>",
       "Error: The attribute \"speed\" of <text> is \"3\\.402823e\\+038/0x7F7FFFFF\": it must be between -100000 and "
       "100000"},
      {"<CreditsControl><position x=\"0\" y=\"0\"/><text height=\"-1.0\"><blank1/></text></CreditsControl>",
       "Error: The attribute \"height\" of <text> is \"-1\\.0\": it must be between 0 and 100"},
      {"<CreditsControl><position x=\"0\" y=\"0\"/><text><image/></text></CreditsControl>",
       "Error: Required attribute \"texture\" of <image> not found"},
      {"<CreditsControl><position x=\"0\" y=\"0\"/><text><line>x</line></text></CreditsControl>",
       "Error: Required attribute \"font\" of <line> not found"},
  };
  for (const Row& row : rows) {
    // A row whose element loads without ending the process fails here as well.
    EXPECT_EXIT(LoadOnFloor(row.element), ::testing::ExitedWithCode(1), row.failure) << row.element;
  }
}

}  // namespace
