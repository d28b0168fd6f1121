// The tips of the sample game, headless: the aquarium screen with the sample tips file and bubble template.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SampleScriptFixture.h"
#include "controls/ExpandingControl.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

namespace {

class TipsScreenTest : public shelltest::SampleScriptTest {
 protected:
  static ExpandingControl* Bubble() {
    if (!MessageServer::IsReceiver("ShopTips")) {
      return nullptr;
    }
    return dynamic_cast<ExpandingControl*>(MessageServer::GetReceiver("ShopTips")._object);
  }

  int TipChimes() const {
    int chimes = 0;
    for (const std::string& call : _sound.recorder.Calls()) {
      chimes += call.rfind("BASS_SamplePlayEx", 0) == 0 ? 1 : 0;
    }
    return chimes;
  }

};

TEST_F(TipsScreenTest, AWonLevelPastTheSecondBringsTheNextTipOnceAsABubbleThatGoesAgain) {
  // The player is past the tutorial and has just won his third level.
  PermanentStorage::SetLocalBool("Want tutorial", false);
  PermanentStorage::SetLocalInt("LevelNumber", 3);
  PermanentStorage::SetLocalBool("Show next shop tip", true);
  ShowAquarium();
  EXPECT_FALSE(PermanentStorage::GetLocalBool("Show next shop tip"));
  Run(1.0f);
  EXPECT_EQ(Bubble(), nullptr);
  // The fish given on this first visit have raised the Fish bar with its sounds by now; the chime follows.
  _sound.recorder.ClearCalls();
  Run(1.5f);
  ASSERT_NE(Bubble(), nullptr);
  EXPECT_EQ(Bubble()->GetState(), ExpandingControl::VISIBLE_STATE);
  EXPECT_EQ(TipChimes(), 1);
  EXPECT_EQ(PermanentStorage::GetLocalString("Current Tip"), "buyFish");
  Run(10.0f);
  EXPECT_EQ(Bubble(), nullptr);

  // Without a new won level the screen shows no tip.
  ShowAquarium();
  Run(3.0f);
  EXPECT_EQ(Bubble(), nullptr);
  PermanentStorage::SetLocalBool("Show next shop tip", true);
  ShowAquarium();
  Run(2.5f);
  ASSERT_NE(Bubble(), nullptr);
  EXPECT_EQ(PermanentStorage::GetLocalString("Current Tip"), "plants");
}

}  // namespace
