// Check boxes: the hit box of all four looks, a toggle by press and release inside, the look following the variable.
#include <gtest/gtest.h>

#include "SettingControlFixture.h"
#include "controls/CheckBoxControl.h"

namespace {

using texturetest::Probe;

// The origin of the picture, not of the hit box, which begins 2 pixels further in.
const int BOX_X = 200;
const int BOX_Y = 200;

// Builds the element with one part at a time open to change. An empty start leaves the attribute
// out, and checkedNormalId lets a test pass a texture of the wrong size.
std::string CheckBoxElement(const std::string& mode = "local", const std::string& start = "",
                            const std::string& checkedNormalId = "checkbox_checked") {
  return "<CheckBoxControl><position x=\"" + std::to_string(BOX_X) + "\" y=\"" + std::to_string(BOX_Y) +
         "\"/><textures uncheckedNormalId=\"checkbox_unchecked\" uncheckedActiveId=\"checkbox_unchecked_active\" "
         "checkedNormalId=\"" +
         checkedNormalId + "\" checkedActiveId=\"checkbox_checked_active\"" +
         (start.empty() ? "" : " start=\"" + start + "\"") + "/><variable name=\"Sound on\" mode=\"" + mode +
         "\" defaultValue=\"false\"/></CheckBoxControl>";
}

class CheckBoxControlTest : public settingtest::SettingControlTest {
 protected:
  CheckBoxControl& Box() { return ChildOf<CheckBoxControl>("floor"); }
  // Whether the look shown (or being faded to) is the given one.
  bool Shows(const UsingPointer<Texture>& look) { return Box().GetShownTexture()._object == look.operator->(); }
  // The name is undefined until something stores it, so the check comes before the read and an
  // undefined name counts as false, like the element's defaultValue.
  static bool Value() {
    return PermanentStorage::IsLocalNameDefined("Sound on") && PermanentStorage::GetLocalBool("Sound on");
  }
};

TEST_F(CheckBoxControlTest, AClickAnywhereInTheBoxOfTheOpaquePixelsTogglesAndOnePixelOutsideDoesNot) {
  LoadOnFloor(CheckBoxElement());
  EXPECT_EQ(Box().GetHitRect().x, 2);
  // From 2 with a width of 20 the box covers offsets 2 to 21, so in the rows below 21 still
  // toggles and 22 does not. Y grows upwards, which makes the corner at offset (2, 2) the bottom
  // left.
  EXPECT_EQ(Box().GetHitRect().width, 20);
  struct Row {
    int x, y;
    bool toggles;
    const char* where;
  };
  const Row rows[] = {
      {BOX_X + 5, BOX_Y + 5, true, "a transparent pixel inside the frame"},
      {BOX_X + 2, BOX_Y + 2, true, "the bottom-left corner of the box"},
      {BOX_X + 21, BOX_Y + 21, true, "the top-right corner of the box"},
      {BOX_X + 22, BOX_Y + 12, false, "one pixel right of the box"},
      {BOX_X + 12, BOX_Y + 22, false, "one pixel above the box"},
      {BOX_X + 1, BOX_Y + 12, false, "one pixel left of the box"},
  };
  int toggles = 0;
  for (const Row& row : rows) {
    // The value carries over from row to row, so the expectation is relative: a click inside flips
    // it and one outside keeps it.
    bool before = Value();
    Click(row.x, row.y);
    // A running total, since Plays() is compared with all toggles so far: one sound for each
    // toggle and none for a click outside.
    toggles += row.toggles ? 1 : 0;
    EXPECT_EQ(Value(), row.toggles ? !before : before) << row.where;
    EXPECT_EQ(Plays(), toggles) << row.where;
    EXPECT_EQ(Probe("floor")._presses, row.toggles ? 0 : 1) << row.where;
    // Reset so that the next row counts its own click alone.
    Probe("floor")._presses = 0;
  }
}

TEST_F(CheckBoxControlTest, APressInsideAndAReleaseOutsideChangesNothingAndTheLookFollowsTheMouse) {
  LoadOnFloor(CheckBoxElement());
  // No move is sent before the press, yet the box must take it and show its active look.
  Root().MouseDown(BOX_X + 10, BOX_Y + 10);
  EXPECT_TRUE(Box().IsMouseCapturedByThis());
  EXPECT_TRUE(Shows(Box()._uncheckedActiveTexture));
  Root().MouseMove(BOX_X + 40, BOX_Y + 10);
  EXPECT_TRUE(Shows(Box()._uncheckedNormalTexture)) << "outside with the press held";
  Root().MouseMove(BOX_X + 10, BOX_Y + 10);
  EXPECT_TRUE(Shows(Box()._uncheckedActiveTexture)) << "back inside with the press held";
  Root().MouseMove(BOX_X + 40, BOX_Y + 10);
  Root().MouseUp(BOX_X + 40, BOX_Y + 10);
  EXPECT_FALSE(Root().IsMouseCaptured());
  // The value was undefined before the press and still reads as false, so sliding back in and out
  // again did not toggle it either.
  EXPECT_FALSE(Value());
  EXPECT_EQ(Plays(), 0);
  // A toggle shows the active look of the new value with the move after the release.
  Click(BOX_X + 10, BOX_Y + 10);
  EXPECT_TRUE(Value());
  EXPECT_TRUE(Shows(Box()._checkedActiveTexture));
}

TEST_F(CheckBoxControlTest, TheStartLookShowsUntilTheFirstMoveBringsTheVariablesLook) {
  // The start look contradicts the variable on purpose: "checked" is shown while the value is
  // false. Even a move far from the box, at (10, 10), is enough to bring the look in line.
  LoadOnFloor(CheckBoxElement("local", "checked"));
  EXPECT_TRUE(Shows(Box()._checkedNormalTexture));
  Root().MouseMove(10, 10);
  EXPECT_TRUE(Shows(Box()._uncheckedNormalTexture));
  // A change from elsewhere shows at the next move.
  PermanentStorage::SetLocalBool("Sound on", true);
  // Storing the value does not notify the box, so the old look stays until a move makes it read
  // the variable again.
  EXPECT_TRUE(Shows(Box()._uncheckedNormalTexture));
  Root().MouseMove(10, 10);
  EXPECT_TRUE(Shows(Box()._checkedNormalTexture));
}

TEST_F(CheckBoxControlTest, TheModeChoosesWhereTheValueIsKept) {
  struct Row {
    const char* mode;
    bool local, global;
  };
  for (const Row& row : {Row{"local", true, false}, Row{"global", false, true}, Row{"global-local", true, true}}) {
    // Each row needs both names undefined. Otherwise the true stored by "local" would still be
    // there in the "global" row, which expects no local value.
    if (PermanentStorage::IsLocalNameDefined("Sound on")) {
      PermanentStorage::UndefLocalName("Sound on");
    }
    if (PermanentStorage::IsGlobalNameDefined("Sound on")) {
      PermanentStorage::UndefGlobalName("Sound on");
    }
    LoadOnFloor(CheckBoxElement(row.mode));
    Click(BOX_X + 10, BOX_Y + 10);
    // Starting from the default false, one click stores true, so a true value shows that the mode
    // wrote to this place.
    EXPECT_EQ(PermanentStorage::IsLocalNameDefined("Sound on") && PermanentStorage::GetLocalBool("Sound on"),
              row.local)
        << row.mode;
    EXPECT_EQ(PermanentStorage::IsGlobalNameDefined("Sound on") && PermanentStorage::GetGlobalBool("Sound on"),
              row.global)
        << row.mode;
    // Drops the tree so that its check box is gone before the next row undefines the names it
    // uses.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
  }
}

TEST_F(CheckBoxControlTest, AFaultyElementDiesAtConstruction) {
  const std::pair<std::string, const char*> rows[] = {
      {CheckBoxElement("player"),
       "Error: The attribute \"mode\" of <variable> is \"player\": it must be \"local\", \"global\" or "
       "\"global-local\""},
      {CheckBoxElement("local", "on"),
       "Error: The attribute \"start\" of <textures> is \"on\": it must be \"unchecked\" or \"checked\""},
      {CheckBoxElement("local", "", "slider_button"),
       "Error: The attribute \"checkedNormalId\" of <textures> is \"slider_button\": it must be a texture of the size "
       "of \"uncheckedNormalId\""},
  };
  for (const auto& row : rows) {
    // Each load runs in a child process that must end with code 1, so a refused element leaves no
    // half-built tree for the next row.
    EXPECT_EXIT(LoadOnFloor(row.first), ::testing::ExitedWithCode(1), row.second) << row.first;
  }
}

}  // namespace
