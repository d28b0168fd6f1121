// Air filter: purchase flash, upgrade cross-fade, the turning fan, and its sound and bubbles around player changes.
#include "game/aquarium/AquaFilterControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComfortFlowFixture.h"
#include "ElementChanges.h"

namespace {

using Texts = std::vector<std::string>;
using comforttest::Step;

// The parts differ in name and offset so that a drawn step can be told apart by its name and
// checked by its place. Only the show time is a parameter, since one test needs a filter that
// cannot be built. The other tests count on 2 s to show, 1 s to upgrade and 90 degrees a second.
std::string FilterElement(const std::string& showTime = "2.0") {
  return "<AquaFilterControl>" + comforttest::CommonElement() + "<option showTime=\"" + showTime +
         "\" upgradeTime=\"1.0\" angleSpeed=\"90.0\"/>"
         "<usual base=\"base\" fan=\"fan\" layer=\"layer\" fanX=\"7\" fanY=\"20\" layerX=\"0\" layerY=\"1\"/>"
         "<upgradedPosition x=\"-2\" y=\"0\"/>"
         "<upgraded base=\"base_up\" fan=\"fan_up\" layer=\"layer_up\" fanX=\"7\" fanY=\"22\" layerX=\"0\" "
         "layerY=\"2\"/><EffPoint x=\"15\" y=\"20\"/></AquaFilterControl>";
}

class AquaFilterControlTest : public comforttest::ComfortFlowTest {
 protected:
  ~AquaFilterControlTest() noexcept override {}

  // Sounds() hands out what was noted since its last call, so calling it here drops anything noted
  // during the build and a test's first check sees only its own messages.
  AquaFilterControl& Filter() {
    AquaFilterControl& filter = Build<AquaFilterControl>(FilterElement());
    Sounds();
    return filter;
  }
};

TEST_F(AquaFilterControlTest, BuyingStartsTheBubblesAsTheyAreTheBurstAtTheEffectPointAndTheLoopedSound) {
  AquaFilterControl& filter = Filter();
  Send("Buy");
  EXPECT_EQ(Sounds(), (Texts{"play filter_work looped"}));
  ASSERT_EQ(filter.GetBubbleEffects().GetEffects().size(), 1u);
  EXPECT_EQ(filter.GetBubbleEffects().GetEffects()[0]->time, 0.0f) << "no run ahead";
  ASSERT_EQ(filter.GetPurchaseEffects().GetEffects().size(), 1u);
  // The burst stands at the EffPoint numbers as they are, 15 and 20, without the control's own
  // place at (100, 200) added.
  EXPECT_EQ(filter.GetPurchaseEffects().GetEffects()[0]->positionX, 15.0f);
  EXPECT_EQ(filter.GetPurchaseEffects().GetEffects()[0]->positionY, 20.0f);
}

TEST_F(AquaFilterControlTest, TheBoughtFilterFadesInAndFlashesWhileItsLayerStaysWhole) {
  Filter();
  Send("Buy");
  // The fade is done at half the show time: 0.5 s of 2 s gives 0.5, and 1 s gives 1. The flash
  // peaks at that half and is symmetric about it: with p as the part of the show time gone, the
  // values fit 4p(1 - p), so p = 0.25 and p = 0.75 both give 0.75.
  const struct {
    float after;  // seconds since the purchase; the show time is 2 s
    float fade;
    float flash;
  } rows[] = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.75f}, {1.0f, 1.0f, 1.0f}, {1.5f, 1.0f, 0.75f}};
  float elapsed = 0.0f;
  for (const auto& row : rows) {
    // Run takes a duration, not a moment, so the rows must stand in rising order of time.
    Run(row.after - elapsed);
    elapsed = row.after;
    const std::vector<Step> drawn = Drawn();
    ASSERT_EQ(Names(drawn), (Texts{"base", "fan", "base added", "fan added", "layer"})) << row.after;
    // The alphas follow the order of the names asserted above. That assertion also ends the test
    // on a different number of steps, which keeps the index inside this array.
    const float alphas[] = {row.fade, row.fade, row.flash, row.flash, 1.0f};
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_NEAR(drawn[i].alpha, AlphaByte(alphas[i]), 1) << row.after << " " << drawn[i].what;
    }
  }
  // This reaches 2.5 s, past the show time of 2 s, where the added flash passes are no longer
  // drawn at all.
  Run(1.0f);
  const std::vector<Step> after = Drawn();
  ASSERT_EQ(Names(after), (Texts{"base", "fan", "layer"}));
  for (const Step& step : after) {
    EXPECT_EQ(step.alpha, 255) << step.what;
  }
}

TEST_F(AquaFilterControlTest, TheUpgradeCrossFadesBaseAndFanFlashesAndNeverFadesTheLayer) {
  Filter();
  Send("Buy");
  // Three seconds outlast the show time of 2 s, so no purchase flash mixes with the steps of the
  // upgrade.
  Run(3.0f);
  EXPECT_EQ(Sounds(), (Texts{"play filter_work looped"}));
  Send("Upgrade");
  EXPECT_TRUE(Sounds().empty()) << "the work sound goes on";
  // In the first half of the upgrade the old and new parts share the fade: at 0.25 s of 1 s both
  // stand at 0.5. From the half on the old parts are no longer drawn, while the flash goes on
  // until the end. The layer is changed for the upgraded one at once and keeps full alpha.
  const struct {
    float after;  // the upgrade time is 1 s
    Texts names;
    std::vector<float> alphas;
  } rows[] = {
      {0.25f,
       {"base", "fan", "base_up", "fan_up", "base_up added", "fan_up added", "layer_up"},
       {0.5f, 0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 1.0f}},
      {0.75f, {"base_up", "fan_up", "base_up added", "fan_up added", "layer_up"}, {1.0f, 1.0f, 0.75f, 0.75f, 1.0f}},
      {1.5f, {"base_up", "fan_up", "layer_up"}, {1.0f, 1.0f, 1.0f}},
  };
  float elapsed = 0.0f;
  for (const auto& row : rows) {
    Run(row.after - elapsed);
    elapsed = row.after;
    const std::vector<Step> drawn = Drawn();
    ASSERT_EQ(Names(drawn), row.names) << row.after;
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_NEAR(drawn[i].alpha, AlphaByte(row.alphas[i]), 1) << row.after << " " << drawn[i].what;
    }
    // The upgraded parts stand at the upgraded position plus their own offsets.
    EXPECT_EQ(drawn.back().left, 98.0f);
    // With the control at (100, 200), the position (-2, 0) and the layer offset (0, 2) give 98 and
    // 202.
    EXPECT_EQ(drawn.back().bottom, 202.0f);
  }
}

TEST_F(AquaFilterControlTest, TheFanTurnsAboutItsCentreAlsoBeforeThePurchase) {
  AquaFilterControl& filter = Filter();
  Run(1.0f);
  EXPECT_NEAR(filter.GetFanAngle(), 90.0f, 1e-3f);
  EXPECT_TRUE(Drawn().empty());
  // The bought state is stored directly and taken up by activating the player again, without the
  // Buy message. The filter then appears whole, with no flash passes in the steps below. The fan's
  // angle is not reset by this: it goes on from 90 to 180.
  PermanentStorage::SetLocalString("Pump", "Bought");
  PermanentStorage::SetActivePlayer("Tester");
  Run(1.0f);
  EXPECT_NEAR(filter.GetFanAngle(), 180.0f, 1e-3f);
  Run(1.0f);
  const std::vector<Step> drawn = Drawn();
  ASSERT_EQ(Names(drawn), (Texts{"base", "fan", "layer"}));
  // The 16 x 8 fan at (107, 220) turned by 270 degrees about its centre (115, 224) stands 8 wide and 16 high.
  EXPECT_NEAR(drawn[1].left, 111.0f, 1e-3f);
  // A quarter or three-quarter turn swaps the fan's sides: 115 - 4 and 115 + 4 give 111 and 119,
  // and 224 - 8 and 224 + 8 give 216 and 232.
  EXPECT_NEAR(drawn[1].right, 119.0f, 1e-3f);
  EXPECT_NEAR(drawn[1].bottom, 216.0f, 1e-3f);
  EXPECT_NEAR(drawn[1].top, 232.0f, 1e-3f);
  // The base and the layer do not turn with the fan: they stay at 100 and at 200 + 1.
  EXPECT_EQ(drawn[0].left, 100.0f);
  EXPECT_EQ(drawn[2].bottom, 201.0f);
}

TEST_F(AquaFilterControlTest, APlayerChangeStopsTheSoundAndRemovesTheBubblesAtOnceButLetsThePurchaseBurstRun) {
  AquaFilterControl& filter = Filter();
  Send("Buy");
  Send("Upgrade");
  Sounds();
  PermanentStorage::CreatePlayer("Anna");
  EXPECT_EQ(Sounds(), (Texts{"stop filter_work"}));
  EXPECT_TRUE(filter.GetBubbleEffects().GetEffects().empty());
  // One burst comes from the purchase and one from the upgrade, and both outlive the change of
  // player.
  EXPECT_EQ(filter.GetPurchaseEffects().GetEffects().size(), 2u);
  EXPECT_TRUE(Drawn().empty());
  // Going back restores the sound and a single bubble effect from the player's stored state, with
  // no new message sent.
  PermanentStorage::SetActivePlayer("Tester");
  EXPECT_EQ(Sounds(), (Texts{"play filter_work looped"}));
  ASSERT_EQ(filter.GetBubbleEffects().GetEffects().size(), 1u);
  // This releases the control, so the filter reference must not be used from here on. The bursts
  // that outlived the player change have to go with it, as the observer's count of 0 shows.
  _control = ObjectSmartPointer<Control>();
  EXPECT_EQ(Sounds(), (Texts{"stop filter_work"}));
  EXPECT_EQ(Core::effectObserver.GetEffectCount(), 0u);
}

TEST_F(AquaFilterControlTest, AShowTimeOfZeroEndsTheProcessAsTheFilterIsBuilt) {
  // The build runs in a child process, and the expected text is a regular expression, hence the
  // escaped dots.
  EXPECT_EXIT(Build<AquaFilterControl>(FilterElement("0.0")), ::testing::ExitedWithCode(1),
              "Error: The attribute \"showTime\" of <option> is \"0\\.0\": it must be between 0\\.01 and 3600");
}

// A flare life the progress could not divide by, a fan speed whose steps overflow the angle and a part's
// offset beyond any screen are told in words as the filter is built.
TEST_F(AquaFilterControlTest, BrokenOptionsAndOffsetsAreToldInWords) {
  // Each row gives the text to find, its broken replacement and the message expected. The tiny
  // show time is the smallest positive float, which a mere check for more than zero would let
  // through. The fanX text occurs in both part sets, and the message names the first, <usual>.
  changetest::ExpectEachToldInWords(
      FilterElement(),
      {{"showTime=\"2.0\"", "showTime=\"1.401298e-045/0x00000001\"",
        "The attribute \"showTime\" of <option> is \"1.401298e-045/0x00000001\": it must be between 0.01 and 3600"},
       {"upgradeTime=\"1.0\"", "upgradeTime=\"-1.0\"",
        "The attribute \"upgradeTime\" of <option> is \"-1.0\": it must be between 0.01 and 3600"},
       {"angleSpeed=\"90.0\"", "angleSpeed=\"3.402823e+038/0x7F7FFFFF\"",
        "The attribute \"angleSpeed\" of <option> is \"3.402823e+038/0x7F7FFFFF\": it must be between -36000 and "
        "36000"},
       {"fanX=\"7\"", "fanX=\"2147483647\"",
        "The attribute \"fanX\" of <usual> is \"2147483647\": it must be between -16384 and 16384"},
       {"layerY=\"2\"", "layerY=\"-2147483648\"",
        "The attribute \"layerY\" of <upgraded> is \"-2147483648\": it must be between -16384 and 16384"}},
      [this](const std::string& element) { Build<AquaFilterControl>(element); });
}

}  // namespace
