// ShowTipsControl: when a tip is due, which tip it is, the countdown and the bubble it asks for.
#include <gmock/gmock.h>

#include <cfloat>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/RenderDevice.h"
#include "core/Float.h"
#include "core/XmlDocument.h"
#include "game/shell/ShowTipsControl.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentStorage.h"
#include "support/FontFolderFixture.h"
#include "support/RecordingReceiver.h"
#include "support/SavedValue.h"
#include "support/SoundAndWindow.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testsupport::RecordingReceiver;

// Builds the tips control from XML text and follows a tip from its choice to its bubble. The
// choice is made while the control is built, from tips.xml and the values in PermanentStorage, so
// a test sets these before calling Build. Update then runs the countdown, and the step that takes
// it below zero plays the sample and sends messages to the recorded screen and panel. The storage
// lives through several builds within a test, which is how sequences of tips and their used-up
// marks are checked.
const char* const TIPS_FILE =
    "<Tips>"
    "<Order><first>First tip</first><second>Second tip</second><third>one two three</third></Order>"
    "<Special><fish>Fish tip</fish><beauty>Beauty tip</beauty><comfort>Comfort tip</comfort>"
    "<firstCup>Cup tip</firstCup><firstLigthning>Lightning tip</firstLigthning>"
    "<firstLosing>Losing tip</firstLosing><twoCup>Two cups tip</twoCup></Special>"
    "</Tips>";

// The fields the control reads from the template, and the parameters it fills.
const char* const TIP_TEMPLATE =
    "<Tip><children><StaticTextControl><position x=\"[textX]\" y=\"[textY]\"/>"
    "<div fontName=\"white_text_14\"><_text_/></div></StaticTextControl></children></Tip>";

// Every test starts on a due occasion: level 3, with the show-next bool set. Building a control
// uses the occasion up, so a test that wants another tip sets the bool again.
class ShowTipsTest : public FontFolderFixture {
 protected:
  // The control is gone by TearDown; its pointer's destructor may not throw here.
  ~ShowTipsTest() noexcept override {}

  void SetUp() override {
    FontFolderFixture::SetUp();
    WriteFourteenPixelFont();
    testsupport::AddFontOnce("white_text_14", 0);
    _folder.Write("tips.xml", TIPS_FILE);
    TemplateLib::AddTemplate("ShopTipsTemplate", testsupport::ParseElement(TIP_TEMPLATE));
    _sound.Open();
    Sound::soundSystem.LoadSample("tip_show", "tip_show.wav", 1);
    // Calls made while opening the sound and loading the sample are dropped, so the record starts
    // with the tests' own.
    _sound.recorder.ClearCalls();
    // Level 3 is the lowest level at which a tip is due.
    PermanentStorage::SetLocalInt("LevelNumber", 3);
    PermanentStorage::SetLocalBool("Show next shop tip", true);
    // The tips screen keeps the template it is told to use, as it is at that moment.
    _screen.onMessage = [this](const std::string& message) {
      // The template has to be read during this message, because the control has removed it from
      // the library by the time Update returns.
      if (message == "template kav-template") {
        // Without the writer's indentation.
        for (char c : XmlNodeToString(TemplateLib::GetTemplate("kav-template"))) {
          // Newlines and tabs are dropped everywhere, also inside a tip's text. The result is
          // appended, so _tipXml collects every tip shown in the test.
          if (c != '\n' && c != '\t') {
            _tipXml += c;
          }
        }
      }
    };
  }
  void TearDown() override {
    // The control goes first, while the template, the sound and the storage are still there.
    _tips = ObjectSmartPointer<Control>();
    TemplateLib::RemoveTemplate("ShopTipsTemplate");
    _sound.Close();
    FontFolderFixture::TearDown();
  }

  // The sample font's pictures with a 14-pixel cell: ascent 10, descent 2 and one pixel above and below.
  void WriteFourteenPixelFont() {
    CopySampleFont("white_text_14");
    std::string text = _folder.Read("fonts/white_text_14.txt");
    const std::string oldHeader = "ascent = 21\ndescent = 6\nheight = 29\n";
    // ASSERT_EQ leaves only this method, not SetUp. It guards the substr below, which cuts the old
    // header off by its length and would damage a file with a different one.
    ASSERT_EQ(text.compare(0, oldHeader.size(), oldHeader), 0);
    _folder.Write("fonts/white_text_14.txt", "ascent = 10\ndescent = 2\nheight = 14\n" + text.substr(oldHeader.size()));
  }

  ShowTipsControl& Build(float pause = 2.0f, int textWidth = 300) {
    // The previous control is released before the new one is created, as both use the receiver
    // name "tips". A reference returned by an earlier Build is therefore dangling after the next
    // one.
    _tips = ObjectSmartPointer<Control>();
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<ShowTipsControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"tips\"/>"
        "<messagesFile name=\"tips.xml\"/>"
        "<options varShowTips=\"Show shop tips\" varShowNext=\"Show next shop tip\" pauseBeforeShow=\"" +
        std::to_string(pause) + "\" visibleTime=\"7.0\" x=\"40\" y=\"300\" textWidth=\"" + std::to_string(textWidth) +
        "\"/></ShowTipsControl>");
    _tips = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    // Fails the build if the control left an attribute or element of its XML unread.
    xe->CheckAllVisited();
    return *dynamic_cast<ShowTipsControl*>(_tips._object);
  }

  // Builds the control on a due occasion and runs it until the tip has shown; the tip's lines.
  std::vector<std::string> NextTip() {
    // Sets a new occasion, since the previous build cleared the bool.
    PermanentStorage::SetLocalBool("Show next shop tip", true);
    ShowTipsControl& tips = Build();
    std::vector<std::string> lines = tips.GetTipLines();
    // A step of 2.5 exceeds the default pause of 2, so one call shows the tip. This matters for
    // sequences: the place in the order moves on when a tip shows, not when it is chosen.
    tips.Update(2.5f);
    return lines;
  }

  int SamplePlays() const {
    int plays = 0;
    for (const std::string& call : _sound.recorder.Calls()) {
      // Position 0 means that the call's text starts with the function's name, so a mention
      // further on is not counted.
      plays += call.find("BASS_SamplePlayEx(") == 0 ? 1 : 0;
    }
    return plays;
  }

  static void SetIndicators(float fish, float beauty, float comfort) {
    // The indicator names start with the tank's number, so tank 1 is also made the current one.
    PermanentStorage::SetLocalString("Current Tank", "1");
    PermanentStorage::SetLocalFloat("1 Fish indicator value", fish);
    PermanentStorage::SetLocalFloat("1 Beauty indicator value", beauty);
    PermanentStorage::SetLocalFloat("1 Comfort indicator value", comfort);
  }

  ObjectSmartPointer<Control> _tips;
  shelltest::RecordedSound _sound;
  RecordingReceiver _screen{"ShopTipsScreen"};
  std::string _tipXml;  // the tip template as the screen was told to use it
  RecordingReceiver _panel{"ShopTips"};
};

void Forget(const std::string& name) {
  // The name may not have been set yet in a row of the table, so it is looked up before it is
  // removed.
  if (PermanentStorage::IsLocalNameDefined(name)) {
    PermanentStorage::UndefLocalName(name);
  }
}

TEST(IsLessThanHalfOfBoth, HoldsOnlyBelowHalfOfEachOther) {
  struct Case {
    float a, b, c;
    bool expected;
  };
  // The comparison is strict: 0.25 is exactly half of 0.5 and does not hold, nor do three zeros.
  // Being below half of one value is not enough, as 0.1 against 0.6 and 0.2 shows.
  const Case cases[] = {{0.1f, 0.5f, 0.6f, true}, {0.3f, 0.5f, 0.6f, false}, {0.25f, 0.5f, 0.6f, false},
                        {0.1f, 0.6f, 0.2f, false}, {0.0f, 0.0f, 0.0f, false}, {0.0f, 0.01f, 0.01f, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsLessThanHalfOfBoth(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
  }
}

TEST_F(ShowTipsTest, NoTipIsDueBelowLevelThreeOffOrInTheTutorialAndTheShowNextBoolIsClearedAlways) {
  struct Case {
    const char* name;
    void (*prepare)();
    bool isDue;
  };
  const Case cases[] = {
      {"no level", [] { Forget("LevelNumber"); }, false},
      {"level 1", [] { PermanentStorage::SetLocalInt("LevelNumber", 1); }, false},
      {"level 2", [] { PermanentStorage::SetLocalInt("LevelNumber", 2); }, false},
      {"level 3", [] { PermanentStorage::SetLocalInt("LevelNumber", 3); }, true},
      {"tips off", [] { PermanentStorage::SetLocalBool("Show shop tips", false); }, false},
      {"tutorial", [] { PermanentStorage::SetLocalBool("Want tutorial", true); }, false},
      {"tutorial over", [] { PermanentStorage::SetLocalBool("Want tutorial", false); }, true},
  };
  for (const Case& c : cases) {
    // Level, bools and current tip are put back before prepare runs, so a row differs from a due
    // occasion only in what it changes itself.
    PermanentStorage::SetLocalInt("LevelNumber", 3);
    for (const char* name : {"Show shop tips", "Want tutorial", "Current Tip"}) {
      Forget(name);
    }
    PermanentStorage::SetLocalBool("Show next shop tip", true);
    c.prepare();
    ShowTipsControl& tips = Build();
    // A pause above zero is the sign that a tip was chosen; without one it stays 0 although the
    // options ask for 2.
    EXPECT_EQ(tips.GetPauseBeforeShow() > 0, c.isDue) << c.name;
    // The occasion is used up even when no tip was due, so it does not wait for a later level.
    EXPECT_FALSE(PermanentStorage::GetLocalBool("Show next shop tip")) << c.name;
    // Built again without a new occasion, the control has nothing to show.
    EXPECT_EQ(Build().GetPauseBeforeShow(), 0.0f) << c.name;
  }
}

// A due tip reads its countdown and its width: a wait below 0 or beyond a day, or a width of no pixel,
// is told; so is a play time whose whole seconds would leave an int.
TEST_F(ShowTipsTest, ADueTipsOptionsOutsideTheRulesOfTheirUseAreTold) {
  struct Row {
    float pause;
    int textWidth;
    float playTime;
    std::string head;
  };
  // Each row breaks one rule and keeps the other two values valid. The pause reads "-1.000000"
  // because Build writes it with std::to_string. The smallest int is written as a subtraction,
  // since 2147483648 does not fit an int before the minus is applied.
  const Row rows[] = {
      {-1.0f, 300, 0.0f,
       "Error: The attribute \"pauseBeforeShow\" of <options> is \"-1.000000\": it must be between 0 and 86400"},
      {2.0f, 0, 0.0f, "Error: The attribute \"textWidth\" of <options> is \"0\": it must be between 1 and 100000"},
      {2.0f, -2147483647 - 1, 0.0f,
       "Error: The attribute \"textWidth\" of <options> is \"-2147483648\": it must be between 1 and 100000"},
      {2.0f, 300, FLT_MAX,
       "Error: The value \"Player in game time\" is \"" + Float::ToString(FLT_MAX) +
           "\": it must be between 0 and 1000000000"},
  };
  for (const Row& row : rows) {
    // The occasion is set again for each row; without a due tip the options would not be checked.
    PermanentStorage::SetLocalInt("LevelNumber", 3);
    PermanentStorage::SetLocalBool("Show next shop tip", true);
    testsupport::HoldAsSaved("Player in game time", row.playTime);
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(row.pause, row.textWidth); }).Head(), row.head) << row.head;
  }
  // The last row leaves FLT_MAX as the play time, so a valid one is put back before the test ends.
  PermanentStorage::SetLocalFloat("Player in game time", 0.0f);
}

TEST_F(ShowTipsTest, RegularTipsFollowTheOrderOneAtEachOccasionUntilUsedUp) {
  EXPECT_THAT(NextTip(), ElementsAre("First tip"));
  EXPECT_EQ(PermanentStorage::GetLocalString("Current Tip"), "first");
  EXPECT_THAT(NextTip(), ElementsAre("Second tip"));
  EXPECT_EQ(PermanentStorage::GetLocalString("Current Tip"), "second");
  EXPECT_THAT(NextTip(), ElementsAre("one two three"));
  EXPECT_EQ(PermanentStorage::GetLocalString("Current Tip"), "third");
  EXPECT_EQ(SamplePlays(), 3);
  // The occasion is due, but the order has run out: no tip is chosen, and the stored place stays
  // at "third" instead of starting over.
  PermanentStorage::SetLocalBool("Show next shop tip", true);
  EXPECT_EQ(Build().GetPauseBeforeShow(), 0.0f);
  EXPECT_EQ(PermanentStorage::GetLocalString("Current Tip"), "third");
}

TEST_F(ShowTipsTest, ACurrentTipMissingFromTheOrderEndsTheRegularTipsWithALogLine) {
  PermanentStorage::SetLocalString("Current Tip", "dropped");
  // The capture proves that an unknown tip name is only logged: Build returns normally and leaves
  // a control without a tip.
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([this] { Build(); });
  EXPECT_FALSE(failure.failed);
  EXPECT_EQ(dynamic_cast<ShowTipsControl*>(_tips._object)->GetPauseBeforeShow(), 0.0f);
  EXPECT_EQ(PermanentStorage::GetLocalString("Current Tip"), "dropped");
  EXPECT_THAT(LogText(), HasSubstr("Tip 'dropped' is not in the order of 'tips.xml'"));
}

TEST_F(ShowTipsTest, TheIndicatorCheckAfterTenMinutesOfPlayDecidesAloneInItsCall) {
  struct Case {
    float fish, beauty, comfort;
    const char* tip;
  };
  // In the first row 0.1 is below both 0.25 and 0.3, the halves of the other two indicators. In
  // the last row 0.3 is not below 0.25, so no indicator is low enough.
  const Case cases[] = {{0.1f, 0.5f, 0.6f, "Fish tip"},
                        {0.5f, 0.1f, 0.6f, "Beauty tip"},
                        {0.5f, 0.6f, 0.1f, "Comfort tip"},
                        // No indicator tip, and no cup tip either: the regular sequence goes on.
                        {0.3f, 0.5f, 0.6f, "First tip"}};
  for (const Case& c : cases) {
    // With the last check at 0 and 601 whole seconds played, more than 600 have passed and the
    // check is due in every row.
    PermanentStorage::SetLocalInt("Spam Time", 0);
    PermanentStorage::SetLocalFloat("Player in game time", 601.5f);
    // A cup is there for its tip to be given, yet the last row yields the regular tip: when the
    // indicator check runs, the special tips are passed over in that build.
    PermanentStorage::SetLocalString("1 Cup", "Bronze");
    SetIndicators(c.fish, c.beauty, c.comfort);
    PermanentStorage::SetLocalBool("Show next shop tip", true);
    ShowTipsControl& tips = Build();
    EXPECT_THAT(tips.GetTipLines(), ElementsAre(c.tip));
    // The time of the check is stored in whole seconds, with 601.5 cut to 601.
    EXPECT_EQ(PermanentStorage::GetLocalInt("Spam Time"), 601);
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("tipFirstCup"));
  }
  // The controls above were never updated, so the regular tip was chosen but not shown and the
  // stored place has not moved.
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Current Tip") &&
               PermanentStorage::GetLocalString("Current Tip") != "");
  // Within the next ten minutes the other rules are tried again.
  PermanentStorage::SetLocalFloat("Player in game time", 1201.0f);
  // Only 1201 - 601 = 600 seconds have passed, which is not yet enough for a new check, so the cup
  // tip gets its turn.
  EXPECT_THAT(NextTip(), ElementsAre("Cup tip"));
}

TEST_F(ShowTipsTest, ATankWithoutIndicatorsGivesNoIndicatorTipAndWaitsForTheNextCheck) {
  PermanentStorage::SetLocalInt("Spam Time", 0);
  PermanentStorage::SetLocalFloat("Player in game time", 601.0f);
  // Tank 1's indicators would call for the fish tip; the current tank 2 has none yet.
  SetIndicators(0.1f, 0.5f, 0.6f);
  PermanentStorage::SetLocalString("Current Tank", "2");
  EXPECT_THAT(NextTip(), ElementsAre("First tip"));
  // The check counts as done although it found no values, so the next one is again ten minutes
  // away.
  EXPECT_EQ(PermanentStorage::GetLocalInt("Spam Time"), 601);
  // Looking for the missing indicators must not create them in the storage.
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("2 Fish indicator value"));
}

TEST_F(ShowTipsTest, ANewPlayerWaitsTenMinutesForTheFirstIndicatorCheck) {
  // "Spam Time" is not set here. The first build only stores 700 as the starting point, although
  // the fish value is already low enough for a tip; at 1301 seconds 601 have passed and the check
  // runs.
  PermanentStorage::SetLocalFloat("Player in game time", 700.9f);
  SetIndicators(0.1f, 0.5f, 0.6f);
  EXPECT_THAT(NextTip(), ElementsAre("First tip"));
  EXPECT_EQ(PermanentStorage::GetLocalInt("Spam Time"), 700);
  PermanentStorage::SetLocalFloat("Player in game time", 1301.0f);
  EXPECT_THAT(NextTip(), ElementsAre("Fish tip"));
}

TEST_F(ShowTipsTest, EachMarkedSpecialTipComesOnceThenTheRulesBelowIt) {
  // The conditions for the cup, lightning and losing tips hold together from the start, so the
  // order in which the tips come shows their priority.
  PermanentStorage::SetLocalString("1 Cup", "Bronze");
  PermanentStorage::SetLocalInt("firstLigthning", 1);
  PermanentStorage::SetLocalInt("Levels lost", 1);
  EXPECT_THAT(NextTip(), ElementsAre("Cup tip"));
  EXPECT_TRUE(PermanentStorage::GetLocalBool("tipFirstCup"));
  EXPECT_EQ(PermanentStorage::GetLocalString("SpecialTips"), "none");
  EXPECT_THAT(NextTip(), ElementsAre("Lightning tip"));
  // The lightning tip is marked as used by raising its own value from 1 to 2, while the cup and
  // losing tips set separate bools.
  EXPECT_EQ(PermanentStorage::GetLocalInt("firstLigthning"), 2);
  EXPECT_THAT(NextTip(), ElementsAre("Losing tip"));
  EXPECT_TRUE(PermanentStorage::GetLocalBool("tipFirstLosing"));
  PermanentStorage::SetLocalString("1 Cup", "Silver");
  PermanentStorage::SetLocalString("2 Cup", "None");
  EXPECT_THAT(NextTip(), ElementsAre("Two cups tip"));
  EXPECT_TRUE(PermanentStorage::GetLocalBool("tipTwoCup"));
  // A special tip leaves the regular sequence where it stood.
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Current Tip") &&
               PermanentStorage::GetLocalString("Current Tip") != "");
  EXPECT_THAT(NextTip(), ElementsAre("First tip"));
}

TEST_F(ShowTipsTest, TheTipShowsInTheUpdateWhoseStepTakesTheCountdownBelowZeroAndNotWhilePaused) {
  ShowTipsControl& tips = Build(2.0f);
  tips.Update(1.0f);
  tips.AcceptMessage("Pause");
  tips.Update(5.0f);
  // The five seconds during the pause are not counted: 2 - 1 leaves 1.
  EXPECT_EQ(tips.GetPauseBeforeShow(), 1.0f);
  tips.AcceptMessage("Continue");
  tips.Update(1.0f);
  // The countdown stands at exactly 0 and nothing has shown yet; the next 0.25 takes it below
  // zero. The steps are exact in binary, so the floats can be compared for equality.
  EXPECT_EQ(tips.GetPauseBeforeShow(), 0.0f);
  EXPECT_TRUE(_panel.messages.empty());
  tips.Update(0.25f);
  EXPECT_THAT(_panel.messages, ElementsAre("show"));
  EXPECT_EQ(SamplePlays(), 1);
  tips.Update(5.0f);
  // Once shown, the tip is not announced again by later updates.
  EXPECT_THAT(_panel.messages, ElementsAre("show"));
}

TEST_F(ShowTipsTest, ThreeLinesInAFourteenPixelFontMakeABubbleOfTheirHeight) {
  // The heights and positions below hold only for this font height, so the test stops here if the
  // font is another.
  ASSERT_EQ(Render::device.GetFontHeight("white_text_14"), 14);
  PermanentStorage::SetLocalString("Current Tip", "second");
  EXPECT_THAT(Build().GetTipLines(), ElementsAre("one two three"));
  // The first control was built but never updated, so the stored place is still "second" and the
  // next build chooses the same third tip.
  PermanentStorage::SetLocalBool("Show next shop tip", true);
  // Every word is wider than one pixel, so each stands on a line of its own.
  ShowTipsControl& narrowTips = Build(1.0f, 1);
  EXPECT_THAT(narrowTips.GetTipLines(), ElementsAre("one", "two", "three"));
  narrowTips.Update(1.5f);
  // The order matters as well as the content: the template is named first, then its parameters are
  // defined, and the instance is created last.
  EXPECT_THAT(_screen.messages,
              ElementsAre("template kav-template", "defineText [height] 151", "defineText [welcomeHeight] 141",
                          "defineText [x] 40", "defineText [y] 300",
                          "defineText [visibleTime] " + Float::ToString(7.0f), "defineText [parent] ShopTipsScreen",
                          "create top instance"));
  // These numbers replace [textX] and [textY] of the tip template.
  EXPECT_THAT(_tipXml, HasSubstr("<position x=\"123\" y=\"113\"/>"));
  EXPECT_THAT(_tipXml,
              HasSubstr("<div fontName=\"white_text_14\"><div><line>one</line><line>two</line><line>three</line></div>"));
  // The temporary template is gone from the library once the bubble has been created.
  EXPECT_EQ(TemplateLib::_allTemplates.count("kav-template"), 0u);
  EXPECT_EQ(PermanentStorage::GetLocalString("Current Tip"), "third");
}

TEST_F(ShowTipsTest, MarkupCharactersInATipStayText) {
  // The file is replaced before the first build, which reads it. Parsing turns the entities into
  // plain characters, so they must be escaped again when the tip goes into the template; otherwise
  // the b in angle brackets would become an element.
  _folder.Write("tips.xml", "<Tips><Order><odd>a &lt;b&gt; &amp; c</odd></Order><Special/></Tips>");
  NextTip();
  EXPECT_THAT(_tipXml, HasSubstr("<line>a &lt;b&gt; &amp; c</line>"));
}

}  // namespace
