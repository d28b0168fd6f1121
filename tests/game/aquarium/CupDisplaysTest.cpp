// The cup displays on the recording device: the cup's delayed glowing change and mouse shield, the lit row, the stars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "ComfortFeedPictures.h"
#include "ElementChanges.h"
#include "SceneryFixture.h"
#include "core/CurrentDirectory.h"
#include "game/aquarium/CupAnimationControl.h"
#include "game/aquarium/CupRenderControl.h"
#include "game/aquarium/FiveStarsControl.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

namespace {

using scenerytest::Quad;

// The cup of tank "1" at (100, 200): the first picture 16 × 16 at (2, 3), the second 24 × 24 at
// (−4, 0) whose left half is transparent. The flag is "1 New cup".
const char* const CUP =
    "<CupRenderControl variable=\"New cup\"><position x=\"100\" y=\"200\"/><messageReceiver name=\"Cup\"/>"
    "<first x=\"2\" y=\"3\" textureId=\"cup_first\"/><second x=\"-4\" y=\"0\" textureId=\"cup_second\"/>"
    "</CupRenderControl>";

// Three frames at (10, 20), 30 pixels apart, stepping every 0.5 s.
std::string Row(const std::string& stateChangeTime = "0.5") {
  std::string row = "<CupAnimationControl stateChangeTime=\"" + stateChangeTime +
                    "\"><position x=\"10\" y=\"20\"/><activeScreenPos x=\"10\" y=\"20\"/>";
  for (int i = 0; i < 3; ++i) {
    row += "<frame x=\"" + std::to_string(30 * i) +
           "\" y=\"0\" normalTextureId=\"cup_first\" activeTextureId=\"cup_second\" textureChangeTime=\"0.2\"/>";
  }
  return row + "</CupAnimationControl>";
}

std::string FiveStarsXml(int amount) {
  return "<FiveStarsControl enabledStarsAmount=\"" + std::to_string(amount) +
         "\"><position x=\"400\" y=\"100\"/></FiveStarsControl>";
}

class CupDisplaysTest : public scenerytest::SceneryTest {
 protected:
  ~CupDisplaysTest() noexcept override {}

  void SetUp() override {
    SceneryTest::SetUp();
    Picture("cup_first.png", 16, 16);
    // Bottom row first: columns 0..11 transparent, 12..23 opaque.
    std::vector<uint32_t> half(24 * 24);
    for (size_t at = 0; at < half.size(); ++at) {
      half[at] = at % 24 < 12 ? 0x00FFFFFFu : 0xFFFFFFFFu;
    }
    std::string error;
    ASSERT_TRUE(fontmaker::WritePng(_folder.File("cup_second.png"), 24, 24, half, error)) << error;
    Picture("star_on.png", 20, 6);
    Picture("star_off.png", 20, 4);
    const std::string folder = _folder.Path();
    _folder.Write("cups.xml", "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">"
                              "<texture id=\"cup_first\" path=\"" + folder + "cup_first.png\"/>"
                              "<texture id=\"cup_second\" path=\"" + folder + "cup_second.png\"/>"
                              "<texture id=\"hint_star_enabled\" path=\"" + folder + "star_on.png\"/>"
                              "<texture id=\"hint_star_disabled\" path=\"" + folder + "star_off.png\"/>"
                              "</Textures></Resources>");
    Core::resourceManager.LoadFromFile(_folder.File("cups.xml"));
    PermanentStorage::SetLocalString("Current Tank", "1");
  }

  // Each drawn picture as its width and its alpha byte, additive draws marked with a "+".
  std::vector<std::string> Pictures() {
    std::vector<Quad> quads = Drawn();
    std::vector<std::string> pictures;
    bool additive = false;
    size_t quad = 0;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetRenderState" && call.args.at(0) == D3DRS_DESTBLEND) {
        additive = call.args.at(1) == D3DBLEND_ONE;
      } else if (call.name == "DrawPrimitiveUP") {
        const Quad& q = quads.at(quad++);
        pictures.push_back((additive ? "+" : "") + std::to_string(static_cast<int>(q.Width())) + "@" +
                           std::to_string(q.alphas[0]));
      }
    }
    EXPECT_FALSE(additive) << "normal blending is restored";
    return pictures;
  }

  using Texts = std::vector<std::string>;
};

TEST_F(CupDisplaysTest, WithTheFlagFalseTheCupShowsTheSecondPictureAndEffectShowDoesNothing) {
  CupRenderControl& cup = Build<CupRenderControl>(CUP);
  EXPECT_EQ(cup.GetFlagName(), "1 New cup");
  EXPECT_EQ(Pictures(), (Texts{"24@255"}));
  MessageServer::SendMessage("Cup", "EffectShow");
  for (int i = 0; i < 40; ++i) {
    cup.Update(0.1f);
    ASSERT_EQ(Pictures(), (Texts{"24@255"})) << i;
  }
  const std::vector<Quad> quads = Drawn();
  EXPECT_FLOAT_EQ(quads[0].left, 96.0f);
  EXPECT_FLOAT_EQ(quads[0].bottom, 200.0f);
}

TEST_F(CupDisplaysTest, AfterEffectShowTheFirstPictureWaitsThenTurnsIntoTheSecondWithAGlow) {
  PermanentStorage::SetLocalBool("1 New cup", true);
  CupRenderControl& cup = Build<CupRenderControl>(CUP);
  MessageServer::SendMessage("Cup", "EffectShow");
  PermanentStorage::SetLocalBool("1 New cup", false);
  const struct {
    float at;  // seconds after the message
    Texts pictures;
  } rows[] = {
      {0.0f, {"16@255"}},
      {1.25f, {"16@255"}},
      // s = 0.25: the first at 1 − 2s, the second at s and its glow at s.
      {1.875f, {"16@127", "24@63", "+24@63"}},
      // s = 0.75: the second in full, its glow at 1 − 2(s − 0.5).
      {2.625f, {"24@255", "+24@127"}},
      {3.125f, {"24@255"}},
      {10.0f, {"24@255"}},
  };
  float now = 0.0f;
  for (const auto& row : rows) {
    if (row.at > now) {
      cup.Update(row.at - now);
      now = row.at;
    }
    EXPECT_EQ(Pictures(), row.pictures) << row.at;
  }
}

TEST_F(CupDisplaysTest, WhileTheFlagStaysTrueTheFirstPictureStaysAndTheChangeRunsUnseen) {
  PermanentStorage::SetLocalBool("1 New cup", true);
  CupRenderControl& cup = Build<CupRenderControl>(CUP);
  MessageServer::SendMessage("Cup", "EffectShow");
  for (int i = 0; i < 40; ++i) {
    cup.Update(0.1f);
    ASSERT_EQ(Pictures(), (Texts{"16@255"})) << i;
  }
  // The flare has ended: a flag turned false now shows the second picture at once.
  PermanentStorage::SetLocalBool("1 New cup", false);
  EXPECT_EQ(Pictures(), (Texts{"24@255"}));
}

TEST_F(CupDisplaysTest, TheSecondPicturesOpaquePixelsKeepTheMouseFromWhatLiesBehind) {
  CupRenderControl& cup = Build<CupRenderControl>(CUP);
  // The second picture covers x 96..119; its opaque half is x 108..119.
  const struct {
    int x;
    bool handled;
  } moves[] = {{110, true}, {119, true}, {100, false}, {120, false}};
  for (const auto& move : moves) {
    ObjectSmartPointer<MouseMoveEvent> event(new MouseMoveEvent(move.x, 210, false));
    cup.MouseMove(event);
    EXPECT_EQ(event->IsMouseHandled(), move.handled) << move.x;
  }
  // A press on a transparent pixel passes on; on an opaque one it is held until its release.
  ObjectSmartPointer<MouseDownEvent> press(new MouseDownEvent(false));
  cup.MouseDown(press);
  EXPECT_FALSE(press->IsMouseCaptured());
  cup.MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(112, 205, false)));
  press = ObjectSmartPointer<MouseDownEvent>(new MouseDownEvent(false));
  cup.MouseDown(press);
  EXPECT_TRUE(press->IsMouseCaptured());
  EXPECT_TRUE(cup.IsMouseCapturedByThis());
  ObjectSmartPointer<MouseMoveEvent> held(new MouseMoveEvent(50, 50, true));
  cup.MouseMove(held);
  EXPECT_TRUE(held->IsCaptureConfirmed());
  ObjectSmartPointer<MouseUpEvent> release(new MouseUpEvent(true));
  cup.MouseUp(release);
  EXPECT_FALSE(release->IsMouseCaptured());
  EXPECT_FALSE(cup.IsMouseCapturedByThis());
}

// Which frames are lit or turning lit.
std::string Lit(const CupAnimationControl& row) {
  std::string lit;
  for (const CupAnimationFrame& frame : row.GetFrames()) {
    const SmoothTextureChanger& changer = *frame.changer._object;
    const Texture* shown = changer._nextTextures.empty() ? changer._currentTexture.GetPointer()._object
                                                         : changer._nextTextures.back().GetPointer()._object;
    lit += shown == frame.activeTexture.GetPointer()._object ? "#" : ".";
  }
  return lit;
}

TEST_F(CupDisplaysTest, TheRowLightsItsFramesOneByOneThenAllGoDarkInNPlusOneSteps) {
  CupAnimationControl& row = Build<CupAnimationControl>(Row());
  const struct {
    float step;
    const char* lit;
  } steps[] = {
      {0.25f, "..."}, {0.25f, "..."},  // exactly 0.5 s is not yet past the step time
      {0.01f, "#.."}, {0.5f, "##."}, {0.5f, "###"}, {0.5f, "..."}, {0.48f, "..."}, {0.03f, "#.."},
  };
  for (const auto& step : steps) {
    row.Update(step.step);
    EXPECT_EQ(Lit(row), step.lit) << row.GetState();
  }
}

TEST_F(CupDisplaysTest, OneLongUpdateTakesSeveralStepsAndKeepsTheRest) {
  CupAnimationControl& row = Build<CupAnimationControl>(Row());
  row.Update(1.2f);
  EXPECT_EQ(row.GetState(), 2);
  EXPECT_NEAR(row.GetTimer(), 0.2f, 1e-5f);
  EXPECT_EQ(Lit(row), "##.");
}

TEST_F(CupDisplaysTest, LeavingTheActivePositionResetsTheRowAndItRestsAwayFromIt) {
  CupAnimationControl& row = Build<CupAnimationControl>(Row());
  row.Update(1.2f);
  row.SetAbsolutePosition(Point(10, 21));
  row.Update(0.01f);
  EXPECT_EQ(row.GetState(), 0);
  EXPECT_EQ(row.GetTimer(), 0.0f);
  EXPECT_EQ(Lit(row), "...");
  for (int i = 0; i < 30; ++i) {
    row.Update(0.1f);
  }
  EXPECT_EQ(Lit(row), "...");
  row.SetAbsolutePosition(Point(10, 20));
  row.Update(0.51f);
  EXPECT_EQ(Lit(row), "#..");
  // Each frame is drawn at the control's position plus its offset.
  const std::vector<Quad> quads = Drawn();
  ASSERT_GE(quads.size(), 3u);
  EXPECT_FLOAT_EQ(quads.back().left, 70.0f);
  EXPECT_FLOAT_EQ(quads.back().bottom, 20.0f);
}

TEST_F(CupDisplaysTest, FiveStarsAreCentredOnTheControlTheFirstOnesEnabled) {
  Build<FiveStarsControl>(FiveStarsXml(3));
  const std::vector<Quad> quads = Drawn();
  ASSERT_EQ(quads.size(), 5u);
  const float lefts[] = {-60, -35, -10, 15, 40};
  const float heights[] = {6, 6, 6, 4, 4};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(quads[i].left, 400.0f + lefts[i]) << i;
    EXPECT_FLOAT_EQ(quads[i].bottom, 100.0f) << i;
    EXPECT_FLOAT_EQ(quads[i].top - quads[i].bottom, heights[i]) << i;
  }
}

TEST_F(CupDisplaysTest, BrokenDataEndsTheProcess) {
  EXPECT_EXIT(Build<FiveStarsControl>(FiveStarsXml(0)), ::testing::ExitedWithCode(1),
              "Error: The attribute \"enabledStarsAmount\" of <FiveStarsControl> is \"0\": it must be between 1 and 5");
  EXPECT_EXIT(Build<FiveStarsControl>(FiveStarsXml(6)), ::testing::ExitedWithCode(1),
              "Error: The attribute \"enabledStarsAmount\" of <FiveStarsControl> is \"6\": it must be between 1 and 5");
  EXPECT_EXIT(Build<CupAnimationControl>(Row("0.0")), ::testing::ExitedWithCode(1),
              "Error: The attribute \"stateChangeTime\" of <CupAnimationControl> is \"0\\.0\": it must be between "
              "0\\.01 and 3600");
  PermanentStorage::UndefLocalName("Current Tank");
  EXPECT_EXIT(Build<CupRenderControl>(CUP), ::testing::ExitedWithCode(1), "Current Tank");
}

// A step time that would step the row more than a hundred times a second, or a change time the changer
// could not divide by, is told in words at construction; so is a picture's place beyond a coordinate.
TEST_F(CupDisplaysTest, BrokenCupRowsAreToldInWords) {
  struct Case {
    std::string element;
    std::string told;
  };
  const auto frameWith = [](const std::string& what, const std::string& by) {
    return changetest::Changed(Row(), what, by);
  };
  const Case cases[] = {
      {Row("0.0"),
       "The attribute \"stateChangeTime\" of <CupAnimationControl> is \"0.0\": it must be between 0.01 and 3600"},
      {Row("1.401298e-045/0x00000001"),
       "The attribute \"stateChangeTime\" of <CupAnimationControl> is \"1.401298e-045/0x00000001\": it must be "
       "between 0.01 and 3600"},
      {Row("3.402823e+038/0x7F7FFFFF"),
       "The attribute \"stateChangeTime\" of <CupAnimationControl> is \"3.402823e+038/0x7F7FFFFF\": it must be "
       "between 0.01 and 3600"},
      {frameWith("textureChangeTime=\"0.2\"", "textureChangeTime=\"-1.0\""),
       "The attribute \"textureChangeTime\" of <frame> is \"-1.0\": it must be between 0.01 and 3600"},
      {frameWith("textureChangeTime=\"0.2\"", "textureChangeTime=\"0.0\""),
       "The attribute \"textureChangeTime\" of <frame> is \"0.0\": it must be between 0.01 and 3600"},
      {frameWith("<frame x=\"0\"", "<frame x=\"2147483647\""),
       "The attribute \"x\" of <frame> is \"2147483647\": it must be between -16777216 and 16777216"},
  };
  for (const Case& c : cases) {
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Build<CupAnimationControl>(c.element); });
    EXPECT_EQ(failure.Head(), "Error: " + c.told) << c.element;
  }
}

// Every element of a class in a file's text, in order.
std::vector<std::string> ElementsOf(const std::string& text, const std::string& name) {
  std::vector<std::string> elements;
  const std::string end = "</" + name + ">";
  for (size_t at = text.find("<" + name + " "); at != std::string::npos; at = text.find("<" + name + " ", at + 1)) {
    elements.push_back(text.substr(at, text.find(end, at) + end.size() - at));
  }
  return elements;
}

TEST_F(CupDisplaysTest, TheAquariumsCupsShowTheirSilhouettesUntilWonAndItsRowLightsWhileThePanelIsIn) {
  const std::string previous = CurrentDirectory();
  ASSERT_EQ(::chdir((std::string(QUENBOR_SOURCE_DIR) + "/data").c_str()), 0);
  // The sample list names the stars too.
  Core::resourceManager.Clear();
  Core::resourceManager.LoadFromFile("resources\\comfort_feed.xml");
  const std::string screen = testsupport::ReadWholeFile("screens/aquarium.xml");
  ASSERT_EQ(::chdir(previous.c_str()), 0);
  const std::vector<std::string> cups = ElementsOf(screen, "CupRenderControl");
  ASSERT_EQ(cups.size(), 3u);
  const char* const names[] = {"Bronze", "Silver", "Gold"};
  for (size_t i = 0; i < 3; ++i) {
    // A player who has won the bronze cup only.
    PermanentStorage::SetLocalBool("1 " + std::string(names[i]) + " cup hidden", i > 0);
    CupRenderControl& cup = Build<CupRenderControl>(cups[i]);
    EXPECT_EQ(cup.GetFlagName(), "1 " + std::string(names[i]) + " cup hidden");
    const std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].Width(), static_cast<float>(samples::CUP_WIDTH));
    // The script turns a won cup's display by this name.
    EXPECT_TRUE(MessageServer::IsReceiver("1 " + std::string(names[i]) + " cup display"));
  }
  const std::vector<std::string> rows = ElementsOf(screen, "CupAnimationControl");
  ASSERT_EQ(rows.size(), 1u);
  CupAnimationControl& row = Build<CupAnimationControl>(rows[0]);
  // Built alone, the row stands at its place inside the panel, not at the panel's active place.
  row.Update(1.0f);
  EXPECT_EQ(Lit(row), "...");
  row.SetAbsolutePosition(Point(134, 444));
  row.Update(0.61f);
  EXPECT_EQ(Lit(row), "#..");
  EXPECT_EQ(Drawn().size(), 3u);
}

}  // namespace
