// Compressor: its purchase and upgrade looks, its effects run ahead, and its sound and effects around player changes.
#include "game/aquarium/CompressorControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComfortFlowFixture.h"

namespace {

using Texts = std::vector<std::string>;

// Builds the compressor from its element on the base fixture and reads its running effects. The
// tests then drive it by messages to "Pump", by stored values and by time.
class CompressorControlTest : public comforttest::ComfortFlowTest {
 protected:
  ~CompressorControlTest() noexcept override {}

  // Reading the sounds once here empties the record, so a test sees only what follows the
  // building. A test about the sound of the building itself has to call Build directly.
  CompressorControl& Compressor() {
    CompressorControl& compressor = Build<CompressorControl>(
        "<CompressorControl>" + comforttest::CommonElement() +
        "<textures usual=\"compressor\" upgraded=\"compressor_up\"/><upgradedPosition x=\"300\" y=\"400\"/>"
        "</CompressorControl>");
    Sounds();
    return compressor;
  }

  // Each effect's name is not kept: its time since the start and its position tell them apart.
  static std::vector<float> Times(const ParticleEffectList& list) {
    // The times come in the list's own order, so an index here matches the same index in
    // GetEffects().
    std::vector<float> times;
    for (const ParticleEffect* effect : list.GetEffects()) {
      times.push_back(effect->time);
    }
    return times;
  }
};

TEST_F(CompressorControlTest, NothingIsDrawnOrHeardBeforeThePurchase) {
  CompressorControl& compressor = Compressor();
  Run(1.0f);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_TRUE(compressor.GetUsualEffects().GetEffects().empty());
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(CompressorControlTest, BuyingStartsTheBubblesInFullFlowAndTheLoopedWorkSound) {
  CompressorControl& compressor = Compressor();
  Send("Buy");
  // Sounds() empties the record as it reads it, so each check covers only the calls since the one
  // before.
  EXPECT_EQ(Sounds(), (Texts{"play compressor_work looped"}));
  const std::vector<ParticleEffect*>& effects = compressor.GetUsualEffects().GetEffects();
  ASSERT_EQ(effects.size(), 2u);
  // "Compressor" at the picture's corner, "CompressorBuy" moved to (50, 20); both 2 s ahead.
  EXPECT_EQ(effects[0]->positionX, 0.0f);
  EXPECT_EQ(effects[1]->positionX, 50.0f);
  EXPECT_EQ(effects[1]->positionY, 20.0f);
  for (float time : Times(compressor.GetUsualEffects())) {
    EXPECT_NEAR(time, 2.0f, 1e-4f);
  }
  EXPECT_TRUE(compressor.GetUpgradeEffects().GetEffects().empty());
}

TEST_F(CompressorControlTest, TheBoughtPictureFadesInOverTheFirstSecondThenStays) {
  Compressor();
  Send("Buy");
  // The times count from the purchase, while Run takes a span: from row 0.5 to row 0.9 it runs 0.4
  // s, in four steps of 0.1 s. The expected alpha is the elapsed time, held at 1 from the first
  // second on.
  const struct {
    float after;  // seconds since the purchase
    float alpha;
  } rows[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {0.9f, 0.9f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {2.5f, 1.0f}};
  float elapsed = 0.0f;
  for (const auto& row : rows) {
    Run(row.after - elapsed);
    elapsed = row.after;
    const std::vector<comforttest::Step> drawn = Drawn();
    ASSERT_EQ(Names(drawn), (Texts{"compressor"})) << row.after;
    // One step of alpha is allowed, since AlphaByte cuts off the fraction (0.5 gives 127) and the
    // summed steps of 0.1 s are not exact.
    EXPECT_NEAR(drawn[0].alpha, AlphaByte(row.alpha), 1) << row.after;
    EXPECT_EQ(drawn[0].left, 100.0f);
    EXPECT_EQ(drawn[0].bottom, 200.0f);
    EXPECT_EQ(drawn[0].right - drawn[0].left, 40.0f);
  }
}

TEST_F(CompressorControlTest, TheUpgradePictureFadesInAtItsOwnPlaceOverTheUsualOne) {
  CompressorControl& compressor = Compressor();
  Send("Buy");
  // Three seconds take the usual picture past its own fade of 1 s, so that it is fully opaque in
  // each row below and only the upgrade picture changes.
  Run(3.0f);
  EXPECT_EQ(Sounds(), (Texts{"play compressor_work looped"}));
  Send("Upgrade");
  EXPECT_TRUE(Sounds().empty()) << "the work sound goes on";
  const std::vector<float> upgradeTimes = Times(compressor.GetUpgradeEffects());
  // As with the purchase, the upgrade starts two effects, both already 2 s into their course.
  ASSERT_EQ(upgradeTimes.size(), 2u);
  EXPECT_NEAR(upgradeTimes[0], 2.0f, 1e-4f);
  EXPECT_NEAR(upgradeTimes[1], 2.0f, 1e-4f);
  const struct {
    float after;
    float alpha;
  } rows[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {0.75f, 0.75f}, {1.2f, 1.0f}, {2.5f, 1.0f}};
  // Time starts again at 0 with the upgrade. The span of 0.25 s to the second row runs as 0.1, 0.1
  // and 0.05 s.
  float elapsed = 0.0f;
  for (const auto& row : rows) {
    Run(row.after - elapsed);
    elapsed = row.after;
    const std::vector<comforttest::Step> drawn = Drawn();
    ASSERT_EQ(Names(drawn), (Texts{"compressor", "compressor_up"})) << row.after;
    EXPECT_EQ(drawn[0].alpha, 255) << row.after;
    EXPECT_NEAR(drawn[1].alpha, AlphaByte(row.alpha), 1) << row.after;
    // The upgrade picture stands at its screen position: the control's is not added.
    EXPECT_EQ(drawn[1].left, 300.0f);
    EXPECT_EQ(drawn[1].bottom, 400.0f);
  }
}

TEST_F(CompressorControlTest, APlayerChangeStopsTheSoundAndRemovesTheEffectsAtOnceThenRebuildsThemWithoutFading) {
  CompressorControl& compressor = Compressor();
  Send("Buy");
  Send("Upgrade");
  // The player changes only 0.3 s after the purchase and the upgrade, while both fades are still
  // under way.
  Run(0.3f);
  Sounds();
  // Creating a player is enough to switch to her: the sound stops with no SetActivePlayer call.
  // The new player has no stored state for "Pump", so nothing is drawn either.
  PermanentStorage::CreatePlayer("Anna");
  EXPECT_EQ(Sounds(), (Texts{"stop compressor_work"}));
  EXPECT_TRUE(compressor.GetUsualEffects().GetEffects().empty());
  EXPECT_TRUE(compressor.GetUpgradeEffects().GetEffects().empty());
  // No update runs between the change and this check, so the effects must leave the observer at
  // once and not at its next update.
  EXPECT_EQ(Core::effectObserver.GetEffectCount(), 0u);
  EXPECT_TRUE(Drawn().empty());

  PermanentStorage::SetActivePlayer("Tester");
  EXPECT_EQ(Sounds(), (Texts{"play compressor_work looped"}));
  // One effect in each list, where the purchase and the upgrade had started two: only the lasting
  // one comes back with the stored state.
  EXPECT_EQ(Times(compressor.GetUsualEffects()).size(), 1u);
  EXPECT_EQ(Times(compressor.GetUpgradeEffects()).size(), 1u);
  for (const ParticleEffectList* list : {&compressor.GetUsualEffects(), &compressor.GetUpgradeEffects()}) {
    EXPECT_NEAR(Times(*list).at(0), 2.0f, 1e-4f) << "in full flow";
  }
  // The upgrade flare still runs its course; once it is over both pictures show fully at once.
  Run(2.0f);
  const std::vector<comforttest::Step> drawn = Drawn();
  ASSERT_EQ(Names(drawn), (Texts{"compressor", "compressor_up"}));
  EXPECT_EQ(drawn[0].alpha, 255);
  EXPECT_EQ(drawn[1].alpha, 255);
}

TEST_F(CompressorControlTest, ABoughtCompressorBuiltAnewShowsFullyAndItsDestructionStopsTheSound) {
  // The state has to be stored before the control is built, as no "Buy" message is sent here and
  // the building alone must pick it up.
  PermanentStorage::SetLocalString("Pump", "Bought");
  CompressorControl& compressor = Build<CompressorControl>(
      "<CompressorControl>" + comforttest::CommonElement() +
      "<textures usual=\"compressor\" upgraded=\"compressor_up\"/><upgradedPosition x=\"300\" y=\"400\"/>"
      "</CompressorControl>");
  // The play call comes from the building itself, which is why this test does not use
  // Compressor(), whose last step would have thrown the call away.
  EXPECT_EQ(Sounds(), (Texts{"play compressor_work looped"}));
  ASSERT_EQ(Times(compressor.GetUsualEffects()).size(), 1u);
  EXPECT_NEAR(Times(compressor.GetUsualEffects())[0], 2.0f, 1e-4f);
  const std::vector<comforttest::Step> drawn = Drawn();
  ASSERT_EQ(Names(drawn), (Texts{"compressor"}));
  // Fully opaque without any Run before the draw, so a stored purchase does not fade in as a fresh
  // one does.
  EXPECT_EQ(drawn[0].alpha, 255);
  // Letting go of the fixture's pointer destroys the control, and the reference "compressor" must
  // not be used from here on. The checks below ask only the sound record and the observer.
  _control = ObjectSmartPointer<Control>();
  EXPECT_EQ(Sounds(), (Texts{"stop compressor_work"}));
  EXPECT_EQ(Core::effectObserver.GetEffectCount(), 0u);
}

TEST_F(CompressorControlTest, AStoredStateOutsideTheThreeEndsTheProcess) {
  PermanentStorage::SetLocalString("Pump", "Sold");
  // The building runs in a child process, so its exit with code 1 does not end the test run. The
  // text is a pattern searched for in what the child wrote to its error output.
  EXPECT_EXIT(Compressor(), ::testing::ExitedWithCode(1),
              "Error: The value \"Pump\" is \"Sold\": it must be \"None\", \"Bought\" or \"Upgraded\"");
}

}  // namespace
