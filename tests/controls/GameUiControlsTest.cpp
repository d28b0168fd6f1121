// The small game-UI controls: the prompt's fade and glow, the anchor's answer, the flash and the blinking alpha.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "TextFontFixture.h"
#include "controls/BlinkingTextureControl.h"
#include "controls/ClickToStartControl.h"
#include "controls/FlashingStringControl.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

namespace {

// The font "boom", the string "prompt" ("Click") and the 4 x 4 white texture "blink".
class GameUiControlsTest : public TextFontTest {
 protected:
  ~GameUiControlsTest() noexcept override {}
  void SetUp() override {
    TextFontTest::SetUp();
    // The folder has to exist before the PNG is written into it, and the PNG before res.xml is
    // loaded at the end.
    ASSERT_EQ(::mkdir(_folder.File("textures").c_str(), 0755), 0);
    std::string error;
    ASSERT_TRUE(fontmaker::WritePng(_folder.File("textures/blink.png"), 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF),
                                    error))
        << error;
    // The path has a backslash although the file was created with a forward slash, so the load
    // depends on the separator being translated.
    _folder.Write("res.xml",
                  "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">"
                  "<texture id=\"blink\" path=\"textures\\blink.png\"/></Textures>"
                  "<Strings><string name=\"prompt\" value=\"Click\"/></Strings></Resources>");
    Core::resourceManager.LoadFromFile("res.xml");
  }
  void TearDown() override {
    // The kept control is let go before the resource manager that holds its font, string and
    // texture is emptied.
    _control = ObjectSmartPointer<Control>();
    Core::resourceManager.Clear();
    Core::resourceManager._strings.clear();
    TextFontTest::TearDown();
  }

  // Builds one control without a parent, as the factory builds it, and keeps it.
  template <class T>
  T& Build(const std::string& element) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    // The empty weak pointer stands for "no parent", so the control's own position is also its
    // screen position.
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    // This check comes after the factory has read the element, since it judges what was visited by
    // then.
    xe->CheckAllVisited();
    // The reference doesn't own the control; _control does. A later Build or BuildFailure replaces
    // what _control holds, so a reference from an earlier Build must not be used after it.
    return *_control.DynamicCast<T>().operator->();
  }
  // The first failure that building reports, and the control gone again.
  std::string BuildFailure(const std::string& element) {
    // Building as plain Control lets one helper serve each class under test. The pointer is
    // emptied afterwards even if the build succeeded, so no control stays behind for the next row.
    const std::string head = testsupport::CaptureFailure([&] { Build<Control>(element); }).Head();
    _control = ObjectSmartPointer<Control>();
    return head;
  }

  // Period and alpha are text, not floats, because failures quote the attribute exactly as
  // written, including forms like "1.401298e-045/0x00000001".
  static std::string Flashing(const std::string& align, const std::string& period, const std::string& maxAlpha) {
    return "<FlashingStringControl><position x=\"100\" y=\"200\"/><messageReceiver name=\"score\"/>"
           "<line fontName=\"boom\" align=\"" + align + "\" resourceName=\"prompt\"/>"
           "<flash color=\"#FF8000\" period=\"" + period + "\" maxAlpha=\"" + maxAlpha + "\"/></FlashingStringControl>";
  }
  static std::string Blinking(const std::string& period, const std::string& minAlpha, const std::string& maxAlpha) {
    return "<BlinkingTextureControl><position x=\"10\" y=\"20\"/><texture textureId=\"blink\"/><blinking period=\"" +
           period + "\" minAlpha=\"" + minAlpha + "\" maxAlpha=\"" + maxAlpha + "\"/></BlinkingTextureControl>";
  }

  // The alpha bytes of the quads drawn by one Draw of the kept control, in order.
  std::vector<int> DrawnAlphas() {
    // Calls from building or from an earlier Draw are dropped, so the count covers this Draw
    // alone.
    _log->Clear();
    _control->Draw();
    std::vector<int> alphas;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "DrawPrimitiveUP") {
        // One value is taken per draw call, not per glyph: the tests expect a single entry for the
        // plain "Click". Only the first vertex is read, so a quad with differing corner alphas
        // would go unnoticed. The alpha is the top byte of the colour: 0xCCFFFFFF >> 24 gives 204.
        alphas.push_back(static_cast<int>(call.VerticesAs<DeviceVertex>().front().diffuse >> 24));
      }
    }
    return alphas;
  }

  ObjectSmartPointer<Control> _control;
};

TEST_F(GameUiControlsTest, ThePromptFadesInOverHalfASecondAndItsGlowFollowsTheSineOfFourT) {
  auto& prompt = Build<ClickToStartControl>(
      "<ClickToStartControl resourceName=\"prompt\" fontName=\"boom\"><position x=\"400\" y=\"100\"/>"
      "</ClickToStartControl>");
  const float quarterPi = static_cast<float>(M_PI) / 4;
  struct Row {
    float dt;
    float fade;
    int plainAlpha, glowAlpha;  // of each glyph of the plain copy and of the glow copy
  };
  // t runs 0.1, π/8, π/4: the glow peaks at 4t = π/2 and vanishes at 4t = π.
  const Row rows[] = {
      {0.1f, 0.2f, 51, static_cast<int>(255 * 0.5f * std::sin(0.4f) * 0.2f)},
      {quarterPi / 2 - 0.1f, 2 * quarterPi / 2, static_cast<int>(255 * quarterPi), static_cast<int>(255 * 0.5f * quarterPi)},
      {quarterPi / 2, 1.0f, 255, 0},
  };
  // The steps add up, so the rows depend on their order. The second brings t to π/8, about 0.393:
  // the fade is 2t = 0.785, the plain alpha 255 * 0.785 = 200, and the glow half of that, 100, as
  // sin(4t) is 1. In the third, 2t would be 1.57 but the fade stops at 1.
  for (const Row& row : rows) {
    prompt.Update(row.dt);
    EXPECT_NEAR(prompt.GetFade(), row.fade, 1e-5f) << row.dt;
    const std::vector<int> alphas = DrawnAlphas();
    // This has to be an ASSERT: front() and back() on an empty vector are undefined.
    ASSERT_EQ(alphas.size(), 2u) << "the text twice";
    EXPECT_NEAR(alphas.front(), row.plainAlpha, 1) << row.dt;
    EXPECT_NEAR(alphas.back(), row.glowAlpha, 1) << row.dt;
  }
}

TEST_F(GameUiControlsTest, ThePositionAnchorAnswersItsScreenPositionAsXCommaY) {
  Build<Control>("<PositionControl><position x=\"-3\" y=\"7\"/><messageReceiver name=\"anchor\"/></PositionControl>");
  EXPECT_EQ(MessageServer::SendMessageReply("anchor", "get screen pos"), "-3,7");
  // The same text sent without asking for a reply is a failure, so the position can be had only
  // through SendMessageReply.
  EXPECT_TRUE(testsupport::CaptureFailure([] { MessageServer::SendMessage("anchor", "get screen pos"); }).failed);
}

TEST_F(GameUiControlsTest, AFlashRisesToItsMaximumAtMidPeriodAndASecondFlashDuringItChangesNothing) {
  auto& text = Build<FlashingStringControl>(Flashing("right", "2.0", "0.8"));
  // Time that passes before the message must not count towards the flash, or the first row below
  // would be off by 0.5.
  text.Update(0.5f);
  EXPECT_FALSE(text.IsFlashing()) << "no flash before the message";
  EXPECT_EQ(DrawnAlphas().size(), 1u) << "the plain text only";
  MessageServer::SendMessage("score", "flash");
  struct Row {
    float dt;
    bool flashing;
    float alpha;
  };
  // With period 2 and maximum 0.8 the times are 0.5, 1.0, 1.5, 1.99 and 2.0. The curve can't be a
  // straight ramp: that would give 0.008 at 1.99, outside the tolerance of 0.001, so the alpha has
  // to flatten out towards the end. The last row shows that the flash is over once the full period
  // is reached.
  const Row rows[] = {{0.5f, true, 0.4f}, {0.5f, true, 0.8f}, {0.5f, true, 0.4f}, {0.49f, true, 0.0f}, {0.01f, false, 0.0f}};
  for (const Row& row : rows) {
    // Comparing floats with == works here because both sides come from the same literal. The
    // message goes out before this row's Update, with 0.5 seconds elapsed; a restart would leave
    // the alpha at 0.4 instead of 0.8.
    if (row.alpha == 0.8f) {
      MessageServer::SendMessage("score", "flash");  // at the peak: neither restarted nor lengthened
    }
    text.Update(row.dt);
    EXPECT_EQ(text.IsFlashing(), row.flashing) << row.alpha;
    EXPECT_NEAR(text.GetFlashAlpha(), row.alpha, 1e-3f) << row.alpha;
  }
  // Once the first flash has ended, a message starts a new one from zero: one second is again the
  // middle of the period, and 0.8 * 255 = 204.
  MessageServer::SendMessage("score", "flash");
  text.Update(1.0f);
  const std::vector<int> alphas = DrawnAlphas();
  ASSERT_EQ(alphas.size(), 2u) << "the text and its flash copy";
  EXPECT_EQ(alphas.front(), 255);
  EXPECT_NEAR(alphas.back(), 204, 1);
}

TEST_F(GameUiControlsTest, FlashSettingsOutsideTheirRangesFailTheirChecks) {
  struct Row {
    std::string element;
    const char* failure;
  };
  // The third row is the smallest positive float, which a plain "above zero" check on the period
  // would let through. A maxAlpha of 0.0 lies within 0 to 1 and is refused by a separate check
  // with its own text.
  const Row rows[] = {
      {Flashing("middle", "1.0", "1.0"),
       "Error: The attribute \"align\" of <line> is \"middle\": it must be \"left\", \"center\" or \"right\""},
      {Flashing("left", "0.0", "1.0"),
       "Error: The attribute \"period\" of <flash> is \"0.0\": it must be between 0.001 and 86400"},
      {Flashing("left", "1.401298e-045/0x00000001", "1.0"),
       "Error: The attribute \"period\" of <flash> is \"1.401298e-045/0x00000001\": it must be between 0.001 and "
       "86400"},
      {Flashing("left", "1.0", "0.0"), "Error: The attribute \"maxAlpha\" of <flash> is \"0.0\": it must be above 0"},
      {Flashing("left", "1.0", "1.5"),
       "Error: The attribute \"maxAlpha\" of <flash> is \"1.5\": it must be between 0 and 1"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(BuildFailure(row.element), row.failure) << row.element;
  }
  // At the most alpha the whole flash draws, through its peak.
  auto& text = Build<FlashingStringControl>(Flashing("center", "1.0", "1.0"));
  MessageServer::SendMessage("score", "flash");
  // Nine steps of 0.1 end at 0.9 of the one-second period, so the flash is still running at each
  // check; a tenth step could end it and leave one draw. The fifth step reaches the peak, where
  // the alpha is at its limit of 1.
  for (int step = 0; step < 9; ++step) {
    text.Update(0.1f);
    EXPECT_EQ(DrawnAlphas().size(), 2u) << step;
  }
}

TEST_F(GameUiControlsTest, ABlinkingTextureRunsFromItsMinimumToItsMaximumAndBackEachPeriod) {
  struct Row {
    float dt;
    float alpha;
  };
  auto& blinking = Build<BlinkingTextureControl>(Blinking("2.0", "0.2", "0.6"));
  EXPECT_NEAR(blinking.GetAlpha(), 0.2f, 1e-5f);
  // The first four rows cover one period of 2 seconds. The last step jumps from 2.0 to 6.5, which
  // is 0.5 into the fourth period, so a single long update has to wrap over several periods. It
  // leaves the alpha at 0.4, drawn below as 0.4 * 255 = 102.
  const Row rows[] = {{0.5f, 0.4f}, {0.5f, 0.6f}, {0.5f, 0.4f}, {0.5f, 0.2f}, {4.5f, 0.4f}};
  for (const Row& row : rows) {
    blinking.Update(row.dt);
    EXPECT_NEAR(blinking.GetAlpha(), row.alpha, 1e-4f) << row.alpha;
  }
  const std::vector<int> alphas = DrawnAlphas();
  ASSERT_EQ(alphas.size(), 1u);
  EXPECT_NEAR(alphas[0], 102, 1);

  // Equal limits are allowed and leave no range to move in. Seven steps of 0.15 reach 1.05, so the
  // wrap at the end of the period is covered too.
  auto& steady = Build<BlinkingTextureControl>(Blinking("1.0", "0.5", "0.5"));
  for (int step = 0; step < 7; ++step) {
    steady.Update(0.15f);
    EXPECT_NEAR(steady.GetAlpha(), 0.5f, 1e-6f) << step;
  }
}

TEST_F(GameUiControlsTest, BlinkingLimitsOutsideTheirRangesFailTheirChecks) {
  // The lower bound in this text is the name of the other attribute, not a number: 0.5 lies
  // between 0 and 1 but is refused because minAlpha is 0.6.
  const auto limits = [](const std::string& maxAlpha) {
    return "Error: The attribute \"maxAlpha\" of <blinking> is \"" + maxAlpha +
           "\": it must be between \"minAlpha\" and 1";
  };
  EXPECT_EQ(BuildFailure(Blinking("0.0", "0.0", "1.0")),
            "Error: The attribute \"period\" of <blinking> is \"0.0\": it must be between 0.001 and 86400");
  EXPECT_EQ(BuildFailure(Blinking("1.0", "-0.1", "1.0")),
            "Error: The attribute \"minAlpha\" of <blinking> is \"-0.1\": it must be between 0 and 1");
  EXPECT_EQ(BuildFailure(Blinking("1.0", "0.6", "0.5")), limits("0.5"));
  EXPECT_EQ(BuildFailure(Blinking("1.0", "0.0", "1.1")), limits("1.1"));
}

}  // namespace
