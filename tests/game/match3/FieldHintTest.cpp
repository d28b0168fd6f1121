// Field hints: the hint file's texts, the bubble's messages and template, refusals, and the help arrows with the first hint.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "MoveSearchFixture.h"
#include "controls/ExpandingControl.h"
#include "controls/MutableChildrenListControl.h"
#include "core/Float.h"
#include "game/match3/FieldHintMessage.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace {

using movesearchtest::MoveSearchTest;
using testsupport::RecordingReceiver;

// The hints with their table and flag in reach.
class Hints : public FieldHintMessage {
 public:
  using FieldHintMessage::_arrowAngle;
  using FieldHintMessage::_arrowX;
  using FieldHintMessage::_arrowY;
  using FieldHintMessage::_hintKey;
  using FieldHintMessage::_hintsMap;
  using FieldHintMessage::_isBubbleOpen;
};

// What the bubble's template held when the screen was told to take it.
struct Taken {
  std::string textX;
  std::string textY;
  std::vector<std::string> lines;
};

// A bubble template in the test font "hint16" (16 pixels high), the screen and the bubble as
// recording receivers that note every message in one journal, and the hint variables forgotten.
class FieldHintTest : public MoveSearchTest {
 protected:
  ~FieldHintTest() noexcept override {}

  void SetUp() override {
    MoveSearchTest::SetUp();
    MakeFont16();
    TemplateLib::AddTemplate(
        "GameFieldHintTemplate",
        testsupport::ParseElement("<ExpandingControl><position x=\"[x]\" y=\"[y]\"/><children><StaticTextControl>"
                                  "<position x=\"[textX]\" y=\"[textY]\"/><div fontName=\"hint16\"><_text_/></div>"
                                  "</StaticTextControl></children><resizeable height=\"[height]\"/>"
                                  "<directArrow x=\"[arrowX]\" y=\"[arrowY]\" angle=\"[angle]\"/></ExpandingControl>"));
    _screen.reset(new RecordingReceiver("GameFieldScreen"));
    _bubble.reset(new RecordingReceiver("GameFieldHint"));
    _screen->onMessage = [this](const std::string& message) {
      _journal.push_back("screen: " + message);
      if (message == "template kav-template") {
        WeakObjectSmartPointer<XmlElement> content = TemplateLib::GetTemplate("kav-template");
        WeakObjectSmartPointer<XmlElement> text =
            content->GetFirstChildElement("children")->GetFirstChildElement("StaticTextControl");
        WeakObjectSmartPointer<XmlElement> position = text->GetFirstChildElement("position");
        _taken.textX = position->GetStringAttribute("x");
        _taken.textY = position->GetStringAttribute("y");
        WeakObjectSmartPointer<XmlElement> div = text->GetFirstChildElement("div")->GetFirstChildElement("div");
        for (WeakObjectSmartPointer<XmlElement> line = div->GetFirstChildElement("line"); line != NULL;
             line = line->GetNextElement("line")) {
          _taken.lines.push_back(line->GetText());
        }
      }
    };
    _bubble->onMessage = [this](const std::string& message) { _journal.push_back("bubble: " + message); };
    ForgetVariables();
  }
  void TearDown() override {
    ForgetVariables();
    _screen.reset();
    _bubble.reset();
    TemplateLib::RemoveTemplate("GameFieldHintTemplate");
    MoveSearchTest::TearDown();
  }

  static void ForgetVariables() {
    for (const char* name : {"Show game field hints", "first_hint", "three_hint", "one_hint", "salt_hint"}) {
      if (PermanentStorage::IsLocalNameDefined(name)) {
        PermanentStorage::UndefLocalName(name);
      }
    }
  }

  // The sample font with its header made 16 pixels high (8 above the baseline), under the name "hint16".
  void MakeFont16() {
    std::string description = testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/boom.txt");
    for (const auto& header : {std::make_pair("ascent = 21", "ascent = 8"), std::make_pair("height = 29", "height = 16")}) {
      const size_t at = description.find(header.first);
      ASSERT_NE(std::string::npos, at);
      description.replace(at, std::string(header.first).size(), header.second);
    }
    _folder.Write("fonts/hint16.txt", description);
    _folder.Write("fonts/hint16.png",
                  testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/boom.png"));
    testsupport::AddFontOnce("hint16", 1);
    ASSERT_EQ(16, Render::device.GetFontHeight("hint16"));
  }

  std::unique_ptr<RecordingReceiver> _screen;
  std::unique_ptr<RecordingReceiver> _bubble;
  std::vector<std::string> _journal;
  Taken _taken;
};

TEST_F(FieldHintTest, TheHintFileGivesEachKeyItsWrappedLinesAndARepeatedKeyBothTextsInOrder) {
  CopySampleFont("white_text_14");
  testsupport::AddFontOnce("white_text_14", 1);
  ASSERT_EQ(0, ::mkdir(_folder.File("local").c_str(), 0755));
  _folder.Write("local/FieldHints.xml",
                "<?xml version=\"1.0\" encoding=\"windows-1251\"?><FieldHints><first>Swap</first>"
                "<lock>Break the lock</lock><first>two chips</first><salt>Salt &amp; pepper</salt></FieldHints>");
  Hints hints;
  EXPECT_EQ((std::vector<std::string>{"Swap", "two chips"}), hints._hintsMap["first"]);
  EXPECT_EQ((std::vector<std::string>{"Salt & pepper"}), hints._hintsMap["salt"]);
  EXPECT_EQ(3u, hints._hintsMap.size());
  EXPECT_FALSE(hints._isBubbleOpen);
  EXPECT_EQ("", hints._hintKey);
}

TEST_F(FieldHintTest, WithoutAHintFileTheTableIsEmpty) {
  Hints hints;
  EXPECT_TRUE(hints._hintsMap.empty());
}

TEST_F(FieldHintTest, ABubbleIsTheTenMessagesInOrderThenTheSampleAndTheKeysRecord) {
  Hints hints;
  hints._hintsMap["three"] = {"one", "two", "three"};
  EXPECT_TRUE(hints.ShowHint(120, 300, "three", 250, 117, -90.0f));
  EXPECT_EQ((std::vector<std::string>{"screen: clear children list", "screen: template kav-template",
                                      "screen: defineText [height] 161", "screen: defineText [x] 120",
                                      "screen: defineText [y] 300", "screen: defineText [arrowX] 250",
                                      "screen: defineText [arrowY] 117", "screen: defineText [angle] " + Float::ToString(-90.0f),
                                      "screen: create top instance", "bubble: show"}),
            _journal);
  EXPECT_EQ("136", _taken.textX);
  EXPECT_EQ("132", _taken.textY);
  EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), _taken.lines);
  EXPECT_EQ((std::vector<std::string>{"hint_show"}), TakePlayed());
  EXPECT_TRUE(PermanentStorage::GetLocalBool("three_hint"));
  EXPECT_EQ("three", hints._hintKey);
  EXPECT_EQ(250, hints._arrowX);
  EXPECT_EQ(117, hints._arrowY);
  EXPECT_EQ(-90.0f, hints._arrowAngle);
  // The one-off template is gone again.
  EXPECT_EQ(0u, TemplateLib::_allTemplates.count("kav-template"));
}

TEST_F(FieldHintTest, AHintTheFileLacksIsToldWithTheFileAndShowsNothing) {
  Hints hints;
  EXPECT_EQ(testsupport::CaptureFailure([&hints] { hints.ShowHint(0, 0, "none", 0, 0, 0.0f); }).Head(),
            "Error: \"local\\FieldHints.xml\" has no text for the hint \"none\"");
  EXPECT_EQ((std::vector<std::string>{"screen: clear children list"}), _journal);
}

TEST_F(FieldHintTest, AOneLineBubbleHasTheBaseHeights) {
  Hints hints;
  hints._hintsMap["one"] = {"alone"};
  EXPECT_TRUE(hints.ShowHint(0, 0, "one", 0, 0, 0.0f));
  EXPECT_EQ("screen: defineText [height] 129", _journal.at(2));
  EXPECT_EQ("100", _taken.textY);
}

TEST_F(FieldHintTest, AHintWithMarkupCharactersReachesTheBubbleAsWritten) {
  Hints hints;
  hints._hintsMap["salt"] = {"Salt & pepper", "a <b> c"};
  EXPECT_TRUE(hints.ShowHint(0, 0, "salt", 0, 0, 0.0f));
  EXPECT_EQ((std::vector<std::string>{"Salt & pepper", "a <b> c"}), _taken.lines);
}

TEST_F(FieldHintTest, ARefusedBubbleSendsNothingAndRecordsNothingUntilItMayShow) {
  Hints hints;
  hints._hintsMap["one"] = {"alone"};
  hints._isBubbleOpen = true;
  EXPECT_FALSE(hints.ShowHint(1, 2, "one", 3, 4, 5.0f));
  hints._isBubbleOpen = false;
  PermanentStorage::SetLocalBool("Show game field hints", false);
  EXPECT_FALSE(hints.ShowHint(1, 2, "one", 3, 4, 5.0f));
  EXPECT_TRUE(_journal.empty());
  EXPECT_TRUE(TakePlayed().empty());
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("one_hint"));
  EXPECT_EQ("", hints._hintKey);

  PermanentStorage::SetLocalBool("Show game field hints", true);
  EXPECT_TRUE(hints.ShowHint(1, 2, "one", 3, 4, 5.0f));
  EXPECT_EQ(10u, _journal.size());
  EXPECT_TRUE(PermanentStorage::GetLocalBool("one_hint"));
}

// The help arrows over a move of the 2 × 2 field at (100, 50), drawn as journalled pictures.
class HelpArrowsTest : public FieldHintTest {
 protected:
  ~HelpArrowsTest() noexcept override {}
  void SetUp() override {
    FieldHintTest::SetUp();
    Field().SetCells({"01", "23"});
    Field().UseJournalTextures(_arrows);
    Field()._hintsMap["first"] = {"Swap two chips"};
    Field()._allPaints = 3;
  }
  void Move(Point p0, Point p1) {
    Field()._hasPossibleMove = true;
    Field()._helpcoord.Resize(2, Point());
    Field()._helpcoord[0] = p0;
    Field()._helpcoord[1] = p1;
  }

  std::vector<fieldtest::DrawnFrame> _arrows;
};

TEST_F(HelpArrowsTest, TheArrowsSwingAcrossTheBorderOfTheTwoCells) {
  PermanentStorage::SetLocalBool("first_hint", true);
  using F = movesearchtest::SearchField;
  const struct {
    Point p0, p1;
    float bounceClock;
    int first, second;                  // pictures
    float firstX, firstY, secondX, secondY;  // their corners
  } rows[] = {
      // Side by side: the left cell's corner is (100, 94) whichever cell is first; B = 10 at a whole
      // second, 10 + 44 / 3 at half a second.
      {{0, 0}, {1, 0}, 0.0f, F::RIGHT_ARROW_TEXTURE, F::LEFT_ARROW_TEXTURE, 110, 100, 134, 84},
      {{1, 0}, {0, 0}, 1.0f, F::RIGHT_ARROW_TEXTURE, F::LEFT_ARROW_TEXTURE, 110, 100, 134, 84},
      {{0, 0}, {1, 0}, 0.5f, F::RIGHT_ARROW_TEXTURE, F::LEFT_ARROW_TEXTURE, 100 + 10 + 44 / 3.0f, 100,
       100 + 44 - 10 - 44 / 3.0f, 84},
      // One above the other: the lower cell's corner is (144, 50).
      {{1, 0}, {1, 1}, 0.0f, F::UP_ARROW_TEXTURE, F::DOWN_ARROW_TEXTURE, 152, 60, 136, 84},
      {{1, 1}, {1, 0}, 0.0f, F::UP_ARROW_TEXTURE, F::DOWN_ARROW_TEXTURE, 152, 60, 136, 84},
  };
  for (const auto& row : rows) {
    _arrows.clear();
    Move(row.p0, row.p1);
    Field()._helpClock = 20.0f;
    Field()._arrowBounceClock = row.bounceClock;
    Field().DrawHelpArrows(100, 50);
    ASSERT_EQ(2u, _arrows.size());
    EXPECT_EQ(row.first, _arrows[0].frame);
    EXPECT_NEAR(row.firstX, _arrows[0].worldX, 0.01f) << row.p0.x << row.p0.y << row.p1.x << row.p1.y;
    EXPECT_NEAR(row.firstY, _arrows[0].worldY, 0.01f) << row.p0.x << row.p0.y << row.p1.x << row.p1.y;
    EXPECT_EQ(row.second, _arrows[1].frame);
    EXPECT_NEAR(row.secondX, _arrows[1].worldX, 0.01f) << row.p0.x << row.p0.y << row.p1.x << row.p1.y;
    EXPECT_NEAR(row.secondY, _arrows[1].worldY, 0.01f) << row.p0.x << row.p0.y << row.p1.x << row.p1.y;
    EXPECT_EQ(255, _arrows[0].alpha);
    EXPECT_TRUE(Field()._isHintShown);
  }
  EXPECT_TRUE(_journal.empty());
}

TEST_F(HelpArrowsTest, TheArrowsFadeInAfterTheWaitAndOutAfterAReshuffle) {
  PermanentStorage::SetLocalBool("first_hint", true);
  Move({0, 0}, {1, 0});
  const float wait = Field().TIME_BEFORE_HELP;
  const struct {
    float clock;
    float alpha;
  } rows[] = {{wait, 0.0f}, {wait + 0.05f, 0.25f}, {wait + 0.15f, 0.75f}, {wait + 0.2f, 1.0f}, {wait + 5, 1.0f},
              {-0.2f, 1.0f}, {-0.1f, 0.5f}, {-0.02f, 0.1f}, {3.0f, 1.0f}};
  for (const auto& row : rows) {
    _arrows.clear();
    Field()._helpClock = row.clock;
    Field().DrawHelpArrows(100, 50);
    ASSERT_EQ(2u, _arrows.size());
    EXPECT_NEAR(row.alpha * 255, _arrows[0].alpha, 1.5f) << row.clock;
    EXPECT_EQ(_arrows[0].alpha, _arrows[1].alpha) << row.clock;
  }
}

TEST_F(HelpArrowsTest, NoArrowsWithoutAKnownMoveOrPaintedCellsLeft) {
  Move({0, 0}, {1, 0});
  Field()._hasPossibleMove = false;
  Field().DrawHelpArrows(100, 50);
  Move({0, 0}, {1, 0});
  Field()._allPaints = 0;
  Field().DrawHelpArrows(100, 50);
  EXPECT_TRUE(_arrows.empty());
  EXPECT_TRUE(_journal.empty());
  EXPECT_FALSE(Field()._isHintShown);
}

// The first hint's bubble stands 450 pixels left of the middle of the two cells, or 60 right of it
// near the left edge; its arrow is turned for cells side by side.
TEST_F(HelpArrowsTest, TheFirstHintPointsAtTheMiddleOfTheMoveUntilItHasBeenShown) {
  const struct {
    Point p0, p1;
    int fieldX;
    std::string x, arrowX, arrowY;
    float angle;
  } rows[] = {
      // Side by side: (1 + 45) / 2 + 22 + fieldX, (45 + 45) / 2 + 22 + 50.
      {{0, 0}, {1, 0}, 405, "0", "450", "117", -90.0f},
      {{0, 0}, {1, 0}, 404, "509", "449", "117", -90.0f},
      // One above the other: 45 + 22 + fieldX, (45 + 1) / 2 + 22 + 50.
      {{1, 0}, {1, 1}, 100, "227", "167", "95", 0.0f},
  };
  for (const auto& row : rows) {
    ForgetVariables();
    _journal.clear();
    _arrows.clear();
    Move(row.p0, row.p1);
    Field()._helpClock = 9.5f;
    Field()._isHintPaused = true;
    Field()._hintPause = 0.0f;
    Field().DrawHelpArrows(row.fieldX, 50);
    ASSERT_EQ(10u, _journal.size());
    EXPECT_EQ("screen: defineText [x] " + row.x, _journal[3]);
    EXPECT_EQ("screen: defineText [y] 300", _journal[4]);
    EXPECT_EQ("screen: defineText [arrowX] " + row.arrowX, _journal[5]);
    EXPECT_EQ("screen: defineText [arrowY] " + row.arrowY, _journal[6]);
    EXPECT_EQ("screen: defineText [angle] " + Float::ToString(row.angle), _journal[7]);
    EXPECT_FALSE(Field()._isHintPaused);
    EXPECT_EQ(Field().HINT_PAUSE, Field()._hintPause);
    EXPECT_EQ(2u, _arrows.size());
  }
  // Once shown it is not asked for again.
  _journal.clear();
  Field().DrawHelpArrows(100, 50);
  EXPECT_TRUE(_journal.empty());
}

TEST_F(HelpArrowsTest, TheFirstHintWaitsWhileTheHelpClockStandsAtTheWaitOrAtZero) {
  Move({0, 0}, {1, 0});
  for (float clock : {Field().TIME_BEFORE_HELP, 0.0f}) {
    _arrows.clear();
    Field()._helpClock = clock;
    Field().DrawHelpArrows(100, 50);
    EXPECT_EQ(2u, _arrows.size()) << clock;
  }
  EXPECT_TRUE(_journal.empty());
  EXPECT_FALSE(PermanentStorage::GetLocalBoolOrDef("first_hint", false));
}

TEST_F(HelpArrowsTest, ARefusedFirstHintStillPausesTheHintsAndComesAgainNextFrame) {
  PermanentStorage::SetLocalBool("Show game field hints", false);
  Move({0, 0}, {1, 0});
  Field()._helpClock = 9.5f;
  Field()._isHintPaused = true;
  Field().DrawHelpArrows(100, 50);
  EXPECT_TRUE(_journal.empty());
  EXPECT_FALSE(Field()._isHintPaused);
  EXPECT_EQ(Field().HINT_PAUSE, Field()._hintPause);
  PermanentStorage::SetLocalBool("Show game field hints", true);
  Field().DrawHelpArrows(100, 50);
  EXPECT_EQ(10u, _journal.size());
}

// The sample screen's bubble template, built by a real list: the bubble opens and tells the field.
class SampleBubbleTest : public match3test::MatchThreeTest {
 protected:
  ~SampleBubbleTest() noexcept override {}
  void SetUp() override {
    MatchThreeTest::SetUp();
    CopySampleFont("white_text_14");
    testsupport::AddFontOnce("white_text_14", 1);
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const char* path : {"match3/field_hint_body", "match3/field_hint_cap", "direct_arrow", "direct_arrow_shadow"}) {
      const std::string name = std::string(path).substr(std::string(path).find('/') + 1);
      _folder.Write("textures/" + name + ".png",
                    testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/textures/" + path + ".png"));
      list += "<texture id=\"" + name + "\" path=\"textures\\" + name + ".png\"/>";
    }
    _folder.Write("hints.xml", list + "</Textures></Resources>");
    Core::resourceManager.LoadFromFile("hints.xml");
    Sound::soundSystem.LoadSample("hint_show", "hint_show.wav", 1);
    const std::string screen =
        testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/screens/match3.xml");
    const std::string begin = "<Template templateName=\"GameFieldHintTemplate\">";
    const size_t from = screen.find(begin) + begin.size();
    TemplateLib::AddTemplate("GameFieldHintTemplate",
                             testsupport::ParseElement(screen.substr(from, screen.find("</Template>", from) - from)));
    _list = ObjectSmartPointer<MutableChildrenListControl>(new MutableChildrenListControl(
        WeakObjectSmartPointer<Control>(),
        testsupport::ParseElement("<MutableChildrenListControl><position x=\"0\" y=\"0\"/>"
                                  "<messageReceiver name=\"GameFieldScreen\"/></MutableChildrenListControl>")));
  }
  void TearDown() override {
    _list = ObjectSmartPointer<MutableChildrenListControl>();
    TemplateLib::RemoveTemplate("GameFieldHintTemplate");
    MatchThreeTest::TearDown();
  }

  ObjectSmartPointer<MutableChildrenListControl> _list;
};

TEST_F(SampleBubbleTest, TheBubbleOfASampleHintOpensAndPausesTheFieldsHints) {
  RecordingReceiver field("GameField");
  Hints hints;
  hints._hintsMap["salt"] = {"Salt & pepper", "and one more line"};
  ASSERT_TRUE(hints.ShowHint(100, 300, "salt", 550, 117, -90.0f));
  ASSERT_EQ(1u, _list->GetChildren().size());
  {
    ObjectSmartPointer<Control> bubble = _list->GetChildren().front();
    ASSERT_TRUE(bubble.InstanceOf<ExpandingControl>());
    EXPECT_EQ(ExpandingControl::SHOWING_STATE, bubble.DynamicCast<ExpandingControl>()->GetState());
  }
  EXPECT_EQ((std::vector<std::string>{"Pause hint"}), field.messages);
  // The next hint replaces it.
  ASSERT_TRUE(hints.ShowHint(100, 300, "salt", 550, 117, 0.0f));
  EXPECT_EQ(1u, _list->GetChildren().size());
}

// Every hint of the sample file, shown in the sample bubble once it has grown in: each line of the
// text stands inside the bubble's plates, with its middle on theirs, and the text's lines lie between
// the cap and the top of the body; below them the bubble's two lines that tell how to close it, inside
// the plates and above the bubble's foot. No text makes a bubble taller than four lines do, so that one
// shown at its place (y 300) stays below the hurry-up line over the field.
TEST_F(SampleBubbleTest, EverySampleHintsTextStandsCentredInsideItsBubble) {
  ASSERT_EQ(0, ::mkdir(_folder.File("local").c_str(), 0755));
  _folder.Write("local/FieldHints.xml",
                testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/local/FieldHints.xml"));
  RecordingReceiver field("GameField");
  Hints hints;
  ASSERT_FALSE(hints._hintsMap.empty());
  constexpr int BUBBLE_X = 300, BUBBLE_Y = 200;
  constexpr size_t CLOSING_LINES = 2;
  constexpr float HIGHEST_TOP = 216.0f;  // above the bubble's place: a four-line bubble's height
  for (const auto& hint : hints._hintsMap) {
    hints._isBubbleOpen = false;
    ASSERT_TRUE(hints.ShowHint(BUBBLE_X, BUBBLE_Y, hint.first, 250, 117, 0.0f)) << hint.first;
    _list->Update(1.0f);
    _log->Clear();
    _list->Draw();
    const std::vector<match3test::Drawn> drawn = match3test::Replay(*_log);
    // The arrow and its shadow, the body's stretched and kept halves, the cap, then one print per line
    // of the text and of the closing lines.
    const size_t lines = hint.second.size();
    ASSERT_EQ(5 + lines + CLOSING_LINES, drawn.size()) << hint.first;
    const match3test::Drawn& cap = drawn[4];
    const float top = drawn[3].top;
    const float left = std::min({drawn[2].left, drawn[3].left, cap.left});
    const float right = std::max({drawn[2].right, drawn[3].right, cap.right});
    EXPECT_EQ(static_cast<float>(BUBBLE_X), left) << hint.first;
    EXPECT_LE(top, BUBBLE_Y + HIGHEST_TOP) << hint.first;
    for (size_t i = 0; i < lines + CLOSING_LINES; ++i) {
      const match3test::Drawn& line = drawn[5 + i];
      const std::string text = i < lines ? hint.second[i] : "closing line " + std::to_string(i - lines);
      EXPECT_LE(left, line.left) << hint.first << ": " << text;
      EXPECT_GE(right, line.right) << hint.first << ": " << text;
      EXPECT_NEAR((left + right) / 2, (line.left + line.right) / 2, 2.0f) << hint.first << ": " << text;
      EXPECT_GE(top, line.top) << hint.first << ": " << text;
      if (i < lines) {
        EXPECT_LE(cap.top, line.bottom) << hint.first << ": " << text;
      } else {
        EXPECT_LE(cap.bottom, line.bottom) << hint.first << ": " << text;
        EXPECT_GE(drawn[5 + lines - 1].bottom, line.top) << hint.first << ": " << text;
      }
    }
  }
}

// The sample screen's game panel and timer, read from its data: every bubble opens at y 300 or above
// ("first", "clear" and the cell and bonus hints anywhere across the screen's width), so the panel's
// texts and pictures and the whole timer stand below that; and the timer stands where the "timer" hint's
// arrow points, (770, 260).
TEST(SampleScreenLayoutTest, ThePanelAndTheTimerStandBelowTheBubblesAndTheTimersHintPointsAtIt) {
  constexpr int BUBBLE_FOOT = 300;
  constexpr int TIMER_HINT_X = 770, TIMER_HINT_Y = 260;
  const std::string data = std::string(QUENBOR_SOURCE_DIR) + "/data/";
  const std::string screen = testsupport::ReadWholeFile(data + "screens/match3.xml");
  const auto element = [&screen](const std::string& name) {
    const size_t begin = screen.find("<" + name);
    const std::string end = "</" + name + ">";
    return testsupport::ParseElement(screen.substr(begin, screen.find(end, begin) + end.size() - begin));
  };
  // A PNG's width or height, from its header.
  const auto pictureSize = [&data](const std::string& path, size_t at) {
    const std::string png = testsupport::ReadWholeFile(data + "textures/" + path);
    return (static_cast<unsigned char>(png.at(at)) << 8) | static_cast<unsigned char>(png.at(at + 1));
  };
  const auto pictureHeight = [&pictureSize](const std::string& path) { return pictureSize(path, 22); };
  const std::string font = testsupport::ReadWholeFile(data + "fonts/boom.txt");
  const int lineHeight = std::stoi(font.substr(font.find("height = ") + 9));

  ObjectSmartPointer<XmlElement> panel = element("GamePanelControl");
  const Point panelAt = panel->GetRequiredChild("position")->GetPoint();
  int items = 0;
  for (WeakObjectSmartPointer<XmlElement> item = panel->GetRequiredChild("items")->GetFirstChildElement("item");
       item != NULL; item = item->GetNextElement("item"), ++items) {
    // Texts and pictures stand centred on their point; the cell pictures are as high as a cell.
    const int half = std::max(lineHeight, pictureHeight("match3/silver.png")) / 2;
    EXPECT_LT(panelAt.y + item->GetIntAttribute("y") + half, BUBBLE_FOOT) << items;
  }
  EXPECT_EQ(5, items);
  panel->MarkAllVisited();

  ObjectSmartPointer<XmlElement> timer = element("GameTimeCounter");
  const Point timerAt = timer->GetRequiredChild("position")->GetPoint();
  const int timerTop = timerAt.y + pictureHeight("match3/timer_frame.png");
  EXPECT_LE(timerTop, BUBBLE_FOOT);
  EXPECT_LE(timerAt.x, TIMER_HINT_X);
  EXPECT_LT(TIMER_HINT_X, timerAt.x + pictureSize("match3/timer_frame.png", 18));
  EXPECT_LE(timerAt.y, TIMER_HINT_Y);
  EXPECT_LT(TIMER_HINT_Y, timerTop);
  timer->MarkAllVisited();
}

}  // namespace
