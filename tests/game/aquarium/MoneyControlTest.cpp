// Money displays: the first display, counting up with the sound and the glow, silent recounts, the stored value, the checks.
#include "game/aquarium/MoneyControl.h"

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "support/FailureCapture.h"
#include "support/SavedValue.h"

namespace {

using economytest::EconomyTest;

// A display of "Money" that remembers it in "Money shown"; the counting flare lasts one second.
std::string MoneyElement(const std::string& extraOptions = "") {
  // The extra options land inside the <options> tag, so a test passes whole attributes. The pauses
  // and the time before the first flare are all zero, which lets the count start with the first
  // update and makes its length exactly flareLife.
  return "<MoneyControl><position x=\"400\" y=\"300\"/>"
         "<options variableName=\"Money\" oldValueStoreTo=\"Money shown\" font=\"money23\" " +
         extraOptions +
         "/><CountingFlare flareLife=\"1.0\" flareOnce=\"true\" minFlarePause=\"0.0\" maxFlarePause=\"0.0\" "
         "beforeFirstFlare=\"0.0\"/></MoneyControl>";
}

// Build leaves the new control in _control, which DrawsGlow draws and the tests release.
// References that Display returns are good only as long as _control holds that control.
class MoneyControlTest : public EconomyTest {
 protected:
  MoneyControl& Display() { return Build<MoneyControl>(MoneyElement()); }
  static int Shown() { return PermanentStorage::GetLocalInt("Money shown"); }
  // Whether a draw now lays the text over itself additively.
  bool DrawsGlow() {
    // Emptied first, so that calls of earlier draws cannot be taken for this one's glow.
    _log->Clear();
    _control->Draw();
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetRenderState" && call.args.size() == 2 && call.args[0] == D3DRS_DESTBLEND &&
          call.args[1] == D3DBLEND_ONE) {
        return true;
      }
    }
    return false;
  }
};

// Each row differs in how the stored value stands to the money: missing, higher, equal, lower. The
// first three are shown and stored at once. The last draws the old 100 and leaves 100 stored,
// since the count has still to run.
TEST_F(MoneyControlTest, ConstructionCountsOnlyFromAStoredLowerValue) {
  struct Row {
    int storedOld;  // -1: the player has no stored value yet
    int money;
    bool counting;
    int drawn;
    int storedAfter;
  };
  const Row rows[] = {
      {-1, 250, false, 250, 250},
      {300, 250, false, 250, 250},
      {250, 250, false, 250, 250},
      {100, 250, true, 100, 100},
  };
  for (const Row& row : rows) {
    if (row.storedOld < 0) {
      // This row has to stay first: building a display stores a value, after which the name is
      // defined for the rest of the test.
      ASSERT_FALSE(PermanentStorage::IsLocalNameDefined("Money shown"));
    } else {
      PermanentStorage::SetLocalInt("Money shown", row.storedOld);
    }
    PermanentStorage::SetLocalInt("Money", row.money);
    MoneyControl& display = Display();
    EXPECT_EQ(display.IsCounting(), row.counting) << row.storedOld;
    EXPECT_EQ(display.GetDisplayedNumber(), row.drawn) << row.storedOld;
    EXPECT_EQ(Shown(), row.storedAfter) << row.storedOld;
    // A display stores its value when it is destroyed. One that lived on into the next row could
    // write over that row's storedOld.
    _control = ObjectSmartPointer<Control>();
  }
  // Even the counting row is silent, as no Update has run: the counter sound belongs to the
  // updates and not to the construction.
  EXPECT_EQ(Plays(), 0);
}

TEST_F(MoneyControlTest, AGrownValueCountsUpOverTheFlareWithOneCounterSoundAndAGlow) {
  PermanentStorage::SetLocalInt("Money shown", 100);
  PermanentStorage::SetLocalInt("Money", 200);
  MoneyControl& display = Display();
  // The flare lasts 1 s, so an update of 0.25 s adds a quarter of the difference: 100 + 100 × 0.25
  // = 125.
  const int expected[] = {125, 150, 175};
  for (int value : expected) {
    display.Update(0.25f);
    EXPECT_EQ(display.GetDisplayedNumber(), value);
    EXPECT_TRUE(DrawsGlow());
  }
  EXPECT_EQ(Plays(), 1);
  // The stored value stays at the old number until the count is over.
  EXPECT_EQ(Shown(), 100);
  // 0.75 + 0.3 = 1.05 s overruns the flare, and the number must stop at 200 and not run past it.
  display.Update(0.3f);
  EXPECT_FALSE(display.IsCounting());
  EXPECT_EQ(display.GetDisplayedNumber(), 200);
  EXPECT_EQ(Shown(), 200);
  EXPECT_FALSE(DrawsGlow());
  EXPECT_EQ(Plays(), 1);
}

TEST_F(MoneyControlTest, AChangeWhileShownIsCountedSilentlyOverHalfASecondBothWays) {
  MoneyControl& display = Display();
  struct Step {
    int money;
    int halfway;
  };
  // The second step starts where the first ended. Halfway from 100 to 200 is 150, and halfway from
  // 200 down to 40 is 120.
  for (const Step& step : {Step{200, 150}, Step{40, 120}}) {
    const int before = display.GetDisplayedNumber();
    PermanentStorage::SetLocalInt("Money", step.money);
    // This update only notices the change: its 0.1 s is not spent on the count, so the number
    // stands still.
    display.Update(0.1f);
    EXPECT_TRUE(display.IsCounting());
    EXPECT_EQ(display.GetDisplayedNumber(), before);
    display.Update(0.25f);
    EXPECT_EQ(display.GetDisplayedNumber(), step.halfway);
    // The flare ends exactly on zero here: the count still finishes.
    display.Update(0.25f);
    EXPECT_FALSE(display.IsCounting());
    EXPECT_EQ(display.GetDisplayedNumber(), step.money);
    EXPECT_EQ(Shown(), step.money);
  }
  EXPECT_EQ(Plays(), 0);
}

// The display goes a quarter of the way through its count, at 125, yet 200 is stored: the target
// and not the number on screen. The next display then finds both values equal.
TEST_F(MoneyControlTest, DestructionStoresTheValueSoTheNextDisplayDoesNotCountAgain) {
  PermanentStorage::SetLocalInt("Money shown", 100);
  PermanentStorage::SetLocalInt("Money", 200);
  Display().Update(0.25f);
  _control = ObjectSmartPointer<Control>();
  EXPECT_EQ(Shown(), 200);
  EXPECT_FALSE(Display().IsCounting());
}

TEST_F(MoneyControlTest, TheTextIsFramedByTheMoneyResources) {
  EXPECT_EQ(MoneyControl::MoneyText(1250), "$1250 coins");
  // The 100 is the money the fixture starts with. The call also shows that the prefix option is
  // accepted with this name.
  EXPECT_EQ(Build<MoneyControl>(MoneyElement("prefixResourceName=\"MoneyPrefix\"")).GetDisplayedNumber(), 100);
}

// Money, or the value last shown, below 0 is told in words naming the variable; a count from 0 to the
// largest int shows values between them all the way.
TEST_F(MoneyControlTest, StoredValuesBelowZeroAreToldAndTheLargestCountStaysWithinItsEnds) {
  const struct {
    int shown;
    int money;
    std::string told;
  } rows[] = {
      {0, -5, "The value \"Money\" is \"-5\": it must be 0 or more"},
      {-2147483648, 100, "The value \"Money shown\" is \"-2147483648\": it must be 0 or more"},
  };
  for (const auto& row : rows) {
    testsupport::HoldAsSaved("Money shown", row.shown);
    testsupport::HoldAsSaved("Money", row.money);
    // No display is left from before, so the failure caught next can come only from the
    // construction.
    _control = ObjectSmartPointer<Control>();
    EXPECT_EQ(testsupport::CaptureFailure([this] { Display(); }).Head(), "Error: " + row.told) << row.told;
    PermanentStorage::SetLocalInt("Money", 100);
  }
  PermanentStorage::SetLocalInt("Money shown", 0);
  // A float cannot hold 2147483647 and rounds it up to 2147483648, one more than an int can take.
  // A count worked out in floats could therefore leave the range near its end, which the check in
  // the loop would show as a number below 0.
  PermanentStorage::SetLocalInt("Money", 2147483647);
  MoneyControl& display = Display();
  ASSERT_TRUE(display.IsCounting());
  // Twelve updates of 0.1 s make 1.2 s, enough to finish the count of 1 s inside the loop.
  for (int step = 0; step < 12; ++step) {
    const int shown = display.GetDisplayedNumber();
    EXPECT_GE(shown, 0) << step;
    display.Update(0.1f);
  }
  EXPECT_EQ(display.GetDisplayedNumber(), 2147483647);
}

TEST_F(MoneyControlTest, BrokenOptionsEndTheProcess) {
  // EXPECT_EXIT runs its statement in a child process, so the failure does not end the test run
  // and the parent's stored values stay as they are.
  EXPECT_EXIT(Build<MoneyControl>(MoneyElement("prefixResourceName=\"Cost\"")), ::testing::ExitedWithCode(1),
              "Error: The attribute \"prefixResourceName\" of <options> is \"Cost\": it must be \"MoneyPrefix\"");
  EXPECT_EXIT(Build<MoneyControl>("<MoneyControl><position x=\"0\" y=\"0\"/></MoneyControl>"),
              ::testing::ExitedWithCode(1), "Error: <MoneyControl> holds no <options>");
  // Undefined last, because the checks above are about the element and should not meet a missing
  // variable.
  PermanentStorage::UndefLocalName("Money");
  EXPECT_EXIT(Display(), ::testing::ExitedWithCode(1), "Money");
}

}  // namespace
