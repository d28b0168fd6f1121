// The match-three list of the sample data on the OpenGL device: chip, bonus and flare frames played by an AnimationService draw the generator's pictures.
#include <gtest/gtest.h>

#include <string>

#include "MatchThreeListFixture.h"
#include "MatchThreePictures.h"
#include "graphics/AnimationService.h"
#include "graphics/ResourceManager.h"

namespace {

class ChipAnimationGLTest : public MatchThreeListFixture {
 protected:
  // A service of the animation that plays frames first … last at 40 frames a second in the mode,
  // advanced by steps frames' time and a little more.
  static ObjectSmartPointer<AnimationService> Played(const std::string& id, int first, int last, int mode, int steps) {
    UsingPointer<Animation> animation = Core::resourceManager.GetAnimation(id);
    ObjectSmartPointer<AnimationService> service(new AnimationService(animation.GetPointer()));
    service->SetFirstFrame(first);
    service->SetLastFrame(last);
    service->SetPlayMode(mode);
    service->SetFps(40.0f);
    service->_playing = true;
    if (steps > 0) {
      service->Update((steps + 0.5f) / 40.0f);
    }
    return service;
  }

  // The service's current frame with its lower-left corner at (x, y).
  static void Draw(const ObjectSmartPointer<AnimationService>& service, int x, int y) {
    service->_animation.GetPointer()->GetFrame(service->_currentFrame).GetPointer()->Draw(x, y);
  }
};

TEST_F(ChipAnimationGLTest, ChipFramesAtRestSelectedAndIdleDrawTheGeneratedPictures) {
  struct Case {
    int color;
    int first, last, mode, steps;
    int expectedFrame;
  };
  // Rest, a selection frame half through its loop, the loop wrapped past its last frame, and an idle
  // frame played once.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},
      {5, samples::CHIP_SELECTION_FIRST, samples::CHIP_SELECTION_LAST, 4, 17, 18},
      {3, samples::CHIP_SELECTION_FIRST, samples::CHIP_SELECTION_LAST, 4, 36, 2},
      {8, samples::CHIP_IDLE_FIRST, samples::CHIP_FRAMES - 1, 0, 9, 45},
  };
  int x = 10;
  for (const Case& c : cases) {
    ObjectSmartPointer<AnimationService> service =
        Played("chip_anim" + std::to_string(c.color), c.first, c.last, c.mode, c.steps);
    ASSERT_EQ(service->_animation.GetPointer()->size(), samples::CHIP_FRAMES);
    ASSERT_EQ(service->_currentFrame, c.expectedFrame) << "chip " << c.color;
    Draw(service, x, 100);
    x += 60;
  }
  ReadBack();

  x = 10;
  for (const Case& c : cases) {
    ExpectPicture(x, 100, samples::ChipFrame(c.color, c.expectedFrame));
    x += 60;
  }
  // The corners are clear and the middle holds the colour's fill at rest, lighter when selected.
  EXPECT_EQ(At(10, 100), GREY);
  EXPECT_EQ(At(10 + 41, 100 + 41), GREY);
  EXPECT_EQ(At(10 + 30, 100 + 15), samples::ChipColor(0));
  EXPECT_NE(At(70 + 30, 100 + 15), samples::ChipColor(5));
}

TEST_F(ChipAnimationGLTest, EveryChipColourDiffersAndBonusAndFlareFramesDraw) {
  for (int c = 0; c < samples::CHIP_COLORS; ++c) {
    Draw(Played("chip_anim" + std::to_string(c), 0, 0, 0, 0), 10 + 44 * c, 10);
  }
  const char* const bonuses[] = {"fire_cracker_ani", "black_bomb_ani", "dynamit_ani", "nuke_ani", "lightning_ani"};
  for (int kind = 1; kind <= samples::BONUS_KINDS; ++kind) {
    int count = samples::BonusFrameCount(kind);
    ObjectSmartPointer<AnimationService> service = Played(bonuses[kind - 1], 0, count - 1, 4, count - 1);
    ASSERT_EQ(service->_animation.GetPointer()->size(), count) << bonuses[kind - 1];
    ASSERT_EQ(service->_currentFrame, count - 1);
    Draw(service, 10 + 60 * (kind - 1), 200);
  }
  // The shine at the end of a flare shows the last frame (the field picks frames by share).
  Draw(Played("silver_piece_flare", 0, samples::FLARE_FRAMES - 1, 0, 7), 10, 300);
  Draw(Played("golden_piece_flare", 0, samples::FLARE_FRAMES - 1, 0, samples::FLARE_FRAMES - 1), 70, 300);
  ReadBack();

  for (int c = 0; c < samples::CHIP_COLORS; ++c) {
    EXPECT_EQ(At(10 + 44 * c + 30, 25), samples::ChipColor(c)) << c;
    for (int other = 0; other < c; ++other) {
      EXPECT_NE(samples::ChipColor(c), samples::ChipColor(other));
    }
  }
  for (int kind = 1; kind <= samples::BONUS_KINDS; ++kind) {
    ExpectPicture(10 + 60 * (kind - 1), 200, samples::BonusFrame(kind, samples::BonusFrameCount(kind) - 1));
  }
  ExpectPicture(10, 300, samples::FlareFrame(false, 7));
  ExpectPicture(70, 300, samples::FlareFrame(true, samples::FLARE_FRAMES - 1));
  EXPECT_EQ(At(10, 300), samples::SILVER_CELL_COLOR);
  EXPECT_EQ(At(70 + 43, 300 + 43), samples::GOLDEN_CELL_COLOR);
}

}  // namespace
