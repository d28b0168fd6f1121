// AnimationService::GetFrameCount: the frame count of the animation a service plays, whatever range it plays.
#include <gtest/gtest.h>

#include "graphics/Animation.h"
#include "graphics/AnimationService.h"

namespace {

// Frames that are never drawn: only the count matters.
class CountedAnimation : public Animation {
 public:
  explicit CountedAnimation(int count) : _count(count) {}
  void BeginUse() override {}
  void EndUse() override {}
  UsingPointer<Texture> GetFrame(int) override { return UsingPointer<Texture>(); }
  int size() override { return _count; }

 private:
  int _count;
};

TEST(AnimationFrameCount, IsTheAnimationsCountWhateverRangeTheServicePlays) {
  for (int count : {1, 16, 72}) {
    ObjectSmartPointer<Animation> animation(new CountedAnimation(count));
    AnimationService service{WeakObjectSmartPointer<Animation>(animation)};
    service.SetLastFrame(0);
    EXPECT_EQ(service.GetFrameCount(), count);
  }
}

}  // namespace
