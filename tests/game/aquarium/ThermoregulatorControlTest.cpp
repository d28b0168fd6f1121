// The thermoregulator on the recording device: the purchase fades and flashes, the clipped column and the needle.
#include "game/aquarium/ThermoregulatorControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ComfortLightFixture.h"
#include "ElementChanges.h"

namespace {

using lighttest::LightQuad;

std::string ThermoElement() {
  return "<ThermoregulatorControl>" + lighttest::BaseChildren("Thermo") +
         "<usual base=\"t_base\" red=\"t_red\" up=\"t_up\" redX=\"3\" redY=\"5\" upX=\"1\" upY=\"36\"/>"
         "<upgraded base=\"tu_base\" red=\"tu_red\" up=\"tu_up\" arr=\"tu_arr\" redX=\"4\" redY=\"6\" upX=\"2\" "
         "upY=\"38\" arrX=\"6\" arrY=\"20\"/>"
         "<upgradedPosition x=\"20\" y=\"-2\"/><EffPoint x=\"150\" y=\"260\"/></ThermoregulatorControl>";
}

// The parts' sizes and the places of their lower-left corners in the screen, in drawing order.
const std::vector<std::vector<float>> USUAL = {{10, 40, 100, 200}, {4, 30, 103, 205}, {8, 6, 101, 236}};
const std::vector<std::vector<float>> UPGRADED = {
    {12, 44, 120, 198}, {5, 32, 124, 204}, {9, 7, 122, 236}, {2, 10, 0, 0}};  // the needle turns

class ThermoregulatorControlTest : public lighttest::LightTest {
 protected:
  ~ThermoregulatorControlTest() noexcept override {}

  ThermoregulatorControl& Thermo() { return Build<ThermoregulatorControl>(ThermoElement()); }

  static void Send(const std::string& message) { MessageServer::SendMessage("Thermo", message); }

  // Checks that the quads from first on show the parts in order, each under the alpha and blending given.
  static void ExpectParts(const std::vector<LightQuad>& quads, size_t first,
                          const std::vector<std::vector<float>>& parts, float alpha, bool additive,
                          const std::string& what) {
    ASSERT_GE(quads.size(), first + parts.size()) << what;
    for (size_t i = 0; i < parts.size(); ++i) {
      const LightQuad& quad = quads[first + i];
      EXPECT_EQ(quad.width, parts[i][0]) << what << " part " << i;
      EXPECT_EQ(quad.height, parts[i][1]) << what << " part " << i;
      if (parts[i][2] != 0) {
        EXPECT_FLOAT_EQ(quad.worldX, parts[i][2]) << what << " part " << i;
        EXPECT_FLOAT_EQ(quad.worldY, parts[i][3]) << what << " part " << i;
      }
      EXPECT_EQ(quad.alpha, AlphaOf(alpha)) << what << " part " << i;
      EXPECT_EQ(quad.additive, additive) << what << " part " << i;
    }
  }

  // The clip rectangle of the last clip pushed, from its four planes (x, y, width, height).
  std::vector<float> LastClip() const {
    std::vector<float> xs;
    std::vector<float> ys;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name != "SetClipPlane") {
        continue;
      }
      const std::vector<float>& p = call.values;
      if (p.at(0) == 0) {
        ys.push_back(-p[3] / p[1]);
      } else {
        xs.push_back(-p[3] / p[0]);
      }
    }
    if (xs.size() < 2 || ys.size() < 2) {
      return {};
    }
    const float left = std::min(xs[xs.size() - 2], xs.back());
    const float bottom = std::min(ys[ys.size() - 2], ys.back());
    return {left, bottom, std::fabs(xs.back() - xs[xs.size() - 2]), std::fabs(ys.back() - ys[ys.size() - 2])};
  }
};

TEST_F(ThermoregulatorControlTest, NothingIsDrawnBeforeBuyingWhileTheWobbleRunsAllTheSame) {
  ThermoregulatorControl& thermo = Thermo();
  const float phase = thermo.GetWobble().phase;
  thermo.Update(0.05f);
  EXPECT_NE(thermo.GetWobble().phase, phase);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(ThermoregulatorControlTest, BuyingFadesTheUsualSetInOverTheFirstSecondAndFlashesItAdditively) {
  ThermoregulatorControl& thermo = Thermo();
  Send("Buy");
  ASSERT_EQ(thermo.GetEffects().GetEffects().size(), 1u);
  EXPECT_EQ(thermo.GetEffects().GetEffects()[0]->positionX, 150.0f);
  EXPECT_EQ(thermo.GetEffects().GetEffects()[0]->positionY, 260.0f);
  struct Row {
    float step;  // seconds since the previous row
    float fade;
    float flash;
  };
  // s = 0, 0.25, 0.5, 0.75 of the 2 s flare.
  for (const Row& row :
       {Row{0.0f, 0.0f, 0.0f}, Row{0.5f, 0.5f, 0.75f}, Row{0.5f, 1.0f, 1.0f}, Row{0.5f, 1.0f, 0.75f}}) {
    thermo.Update(row.step);
    const std::vector<LightQuad> quads = Drawn();
    ASSERT_EQ(quads.size(), 6u);
    ExpectParts(quads, 0, USUAL, row.fade, false, "fade");
    ExpectParts(quads, 3, USUAL, row.flash, true, "flash");
    EXPECT_EQ(LastBlend(), "SetRenderState(D3DRS_DESTBLEND, 6)");
  }
  // A flare still runs as its counter reaches 0.
  thermo.Update(0.6f);
  const std::vector<LightQuad> quads = Drawn();
  ASSERT_EQ(quads.size(), 3u);
  ExpectParts(quads, 0, USUAL, 1.0f, false, "bought");
  for (const platform::D3DCall& call : _log->calls) {
    EXPECT_FALSE(call.name == "SetRenderState" && call.args.at(0) == D3DRS_DESTBLEND) << call.ToString();
  }
}

TEST_F(ThermoregulatorControlTest, UpgradingCrossFadesToTheFourUpgradedPartsOverTheFirstTwoSecondsOfFour) {
  PermanentStorage::SetLocalString("Thermo", "Bought");
  ThermoregulatorControl& thermo = Thermo();
  Send("Upgrade");
  ASSERT_EQ(thermo.GetEffects().GetEffects().size(), 1u);
  EXPECT_EQ(thermo.GetEffects().GetEffects()[0]->positionX, 150.0f);
  thermo.Update(1.0f);  // s = 0.25
  std::vector<LightQuad> quads = Drawn();
  ASSERT_EQ(quads.size(), 11u);
  ExpectParts(quads, 0, USUAL, 0.5f, false, "fading out");
  ExpectParts(quads, 3, UPGRADED, 0.5f, false, "fading in");
  ExpectParts(quads, 7, UPGRADED, 0.75f, true, "flash");
  for (float flash : {1.0f, 0.75f}) {  // s = 0.5, 0.75
    thermo.Update(1.0f);
    quads = Drawn();
    ASSERT_EQ(quads.size(), 8u);
    ExpectParts(quads, 0, UPGRADED, 1.0f, false, "upgraded");
    ExpectParts(quads, 4, UPGRADED, flash, true, "flash");
  }
  thermo.Update(1.1f);
  quads = Drawn();
  ASSERT_EQ(quads.size(), 4u);
  ExpectParts(quads, 0, UPGRADED, 1.0f, false, "upgraded");
}

TEST_F(ThermoregulatorControlTest, TheRedColumnShowsBetweenItsHeightLessSixAndItsHeightAndTheNeedleStaysInARightAngle) {
  PermanentStorage::SetLocalString("Thermo", "Upgraded");
  ThermoregulatorControl& thermo = Thermo();
  float lowest = 100.0f;
  float highest = -100.0f;
  // 0.1 s steps at a phase speed of at most pi/2 × 0.52: three full turns.
  for (int step = 0; step < 800; ++step) {
    thermo.Update(0.1f);
    const float sway = thermo.GetWobble().offset._y;
    const std::vector<LightQuad> quads = Drawn();
    ASSERT_EQ(quads.size(), 4u);
    const std::vector<float> clip = LastClip();
    ASSERT_EQ(clip.size(), 4u);
    EXPECT_FLOAT_EQ(clip[0], 124.0f);
    EXPECT_FLOAT_EQ(clip[1], 204.0f);
    EXPECT_FLOAT_EQ(clip[2], 5.0f);
    EXPECT_FLOAT_EQ(clip[3], 32.0f + static_cast<float>(static_cast<int>(sway)) - 3.0f) << sway;
    EXPECT_GE(clip[3], 32.0f - 6.0f);
    EXPECT_LE(clip[3], 32.0f);
    lowest = std::min(lowest, clip[3]);
    highest = std::max(highest, clip[3]);
    // The needle turns about (point + 0.5) and is drawn one pixel to the left of it.
    const LightQuad& needle = quads[3];
    const float degrees = std::atan2(needle.world[1], needle.world[0]) * 180.0f / static_cast<float>(M_PI);
    EXPECT_NEAR(degrees, 45.0f + 15.0f * sway, 1e-3f);
    EXPECT_GE(degrees, -1e-3f);
    EXPECT_LE(degrees, 90.0f + 1e-3f);
    EXPECT_NEAR(needle.world[12], 100.0f + 20.0f + 6.0f + 0.5f, 1e-4f);
    EXPECT_NEAR(needle.world[13], 200.0f - 2.0f + 20.0f + 0.5f, 1e-4f);
    EXPECT_EQ(needle.x, -1.0f);
  }
  // The amplitude is just below 3: the column sways over its whole range but the exact ends.
  EXPECT_EQ(lowest, 32.0f - 5.0f);
  EXPECT_EQ(highest, 32.0f - 1.0f);
}

// A part's offset beyond any screen, or a point beyond a coordinate, is told in words as the device is built.
TEST_F(ThermoregulatorControlTest, OffsetsBeyondAScreenAreToldInWords) {
  changetest::ExpectEachToldInWords(
      ThermoElement(),
      {{"redX=\"3\"", "redX=\"2147483647\"",
        "The attribute \"redX\" of <usual> is \"2147483647\": it must be between -16384 and 16384"},
       {"arrY=\"20\"", "arrY=\"-16385\"",
        "The attribute \"arrY\" of <upgraded> is \"-16385\": it must be between -16384 and 16384"},
       {"<EffPoint x=\"150\"", "<EffPoint x=\"-2147483648\"",
        "The attribute \"x\" of <EffPoint> is \"-2147483648\": it must be between -16777216 and 16777216"}},
      [this](const std::string& element) {
        _control = ObjectSmartPointer<Control>();
        Build<ThermoregulatorControl>(element);
      });
}

}  // namespace
