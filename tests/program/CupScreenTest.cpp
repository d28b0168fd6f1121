// The sample game's aquarium screen: a cup won as it opens turns its display.
#include <gtest/gtest.h>

#include <string>

#include "SampleScriptFixture.h"
#include "game/aquarium/CupRenderControl.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

namespace {

// The sample game's script and screens, headless.
class CupScreenTest : public shelltest::SampleScriptTest {
 protected:
  static CupRenderControl& Display(const std::string& cup) {
    return *dynamic_cast<CupRenderControl*>(MessageServer::GetReceiver("1 " + cup + " cup display")._object);
  }
};

TEST_F(CupScreenTest, ACupWonAsTheAquariumOpensTurnsItsDisplayWhileTheHigherCupsStayHidden) {
  for (const char* cup : {"Bronze", "Silver", "Gold"}) {
    EXPECT_TRUE(PermanentStorage::GetLocalBool("1 " + std::string(cup) + " cup hidden")) << cup;
  }
  // Levels at the bronze thresholds of the aquarium's utility dispatcher.
  PermanentStorage::SetLocalInt("1 Fish level", 150);
  PermanentStorage::SetLocalInt("1 Beauty level", 60);
  PermanentStorage::SetLocalInt("1 Comfort level", 60);
  ShowAquarium();
  EXPECT_EQ(PermanentStorage::GetLocalString("1 Cup"), "Bronze");
  EXPECT_FALSE(PermanentStorage::GetLocalBool("1 Bronze cup hidden"));
  EXPECT_TRUE(PermanentStorage::GetLocalBool("1 Silver cup hidden"));
  ASSERT_TRUE(Display("Bronze").GetFlare() != NULL);
  EXPECT_TRUE(Display("Silver").GetFlare() == NULL);
  Run(1.0f);
  EXPECT_FALSE(Display("Bronze").GetFlare()->IsFlaring());
  Run(1.0f);
  EXPECT_TRUE(Display("Bronze").GetFlare()->IsFlaring());
  Run(1.5f);
  EXPECT_TRUE(Display("Bronze").GetFlare()->_flareEnded);
}

}  // namespace
