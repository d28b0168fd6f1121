// End-to-end run of the comfort page: devices bought and upgraded there show beside the tank, also after a restart.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ComfortFeedPictures.h"
#include "ComfortFlowPictures.h"
#include "ComfortLightPictures.h"
#include "GameRunFixture.h"

namespace {

using gamerun::CloseAt;
using gamerun::Click;
using gamerun::Frame;
using gamerun::TO_THE_AQUARIUM;

// A device on the comfort page and beside the tank, in game coordinates.
struct Device {
  const char* name;      // its receiver name, the name of its stored state
  int buttonX, buttonY;  // the middle of the button under its icon: "Buy", then "Upgrade"
  int bodyX, bodyY;      // a point of its usual body
  uint32_t usual;
  int upgradedX, upgradedY;  // a point of its upgraded look
  uint32_t upgraded;
  int price;  // buying and upgrading together
};

const std::vector<Device>& Devices() {
  static const std::vector<Device> devices = {
      {"1 Compressor", 306, 473, 30, 155, samples::COMPRESSOR_COLOR, 22, 181, samples::COMPRESSOR_UPGRADED_COLOR,
       60 + 150},
      {"1 Filter", 370, 473, 12, 290, samples::FILTER_COLOR, 12, 290, samples::FILTER_UPGRADED_COLOR, 80 + 200},
      // The box's upper left corner, where neither the needle nor a sunlight ray ever passes.
      {"1 Thermoregulator", 434, 473, 74, 393, samples::THERMO_FRAME_COLOR, 85, 476, samples::THERMO_BOX_COLOR,
       100 + 250},
      // It has no body beside the tank: its rays light the water, which WaterLight measures.
      {"1 Sunlight", 498, 473, 0, 0, 0u, 0, 0, 0u, 120 + 300},
      // The upgraded feeder's hopper replaces the usual one, over the same point.
      {"1 Feeder", 562, 473, 30, 412, samples::FEED_BASE_COLOR, 30, 412, samples::FEED_UPGRADED_BASE_COLOR,
       100 + 250},
  };
  return devices;
}

constexpr int MONEY = 2000;
constexpr int FIRST_CLICK = 10;  // a frame of the shop by which it stands
// The water that the sunlight's rays light, in window coordinates: under the surface, above the floor,
// between the devices and the shop's panel.
constexpr int WATER_LEFT = 120, WATER_RIGHT = 640, WATER_TOP = 180, WATER_BOTTOM = 430;
// How much brighter the upgraded sunlight's rays make that water on average: the water's own moving
// light changes it by a few steps only.
constexpr double SUNLIGHT_GAIN = 10.0;
// The sunlight's rays fall at random places and brighten what they cross, the compressor beside the
// tank among them. Both starts draw from this seed, under which no ray crosses the compressor's
// upgraded look in the frames looked at, and enough rays stand in the water.
const char* const RAYS_SEED = "5";

using gamerun::Line;

bool Shows(const Frame& frame, int x, int y, uint32_t color) {
  return gamerun::Near(frame.AtGame(x, y), gamerun::Rgb(color), 8);
}

// The pixels of a comfort button centred on (x, y) that show the colour.
int ButtonPixels(const Frame& frame, int x, int y, uint32_t color) {
  int count = 0;
  for (int dy = -samples::COMFORT_BUTTON_HEIGHT / 2; dy < samples::COMFORT_BUTTON_HEIGHT / 2; ++dy) {
    for (int dx = -samples::COMFORT_BUTTON_WIDTH / 2; dx < samples::COMFORT_BUTTON_WIDTH / 2; ++dx) {
      count += Shows(frame, x + dx, y + dy, color) ? 1 : 0;
    }
  }
  return count;
}

// The mean of the red, green and blue of the water's pixels.
double WaterLight(const Frame& frame) {
  double sum = 0.0;
  for (int y = WATER_TOP; y <= WATER_BOTTOM; ++y) {
    for (int x = WATER_LEFT; x <= WATER_RIGHT; ++x) {
      for (int channel : frame.At(x, y)) {
        sum += channel;
      }
    }
  }
  return sum / (3.0 * (WATER_BOTTOM - WATER_TOP + 1) * (WATER_RIGHT - WATER_LEFT + 1));
}

class ComfortDevicesEndToEndTest : public gamerun::GameRunTest {
 protected:
  // A player with money and no devices.
  void SeedPlayer() {
    SeedDataFolder(false);
    std::string storage = Storage();
    ASSERT_TRUE(gamerun::AddPlayer(storage, "Player"));
    ASSERT_TRUE(gamerun::SetStoredVariable(storage, "Player", "Money", "int", std::to_string(MONEY)));
    WriteStorage(storage);
  }

  // A drive file of the lines, run from RAYS_SEED.
  std::map<std::string, std::string> Seeded(const std::string& lines) {
    std::map<std::string, std::string> variables = Driven(lines);
    variables["QUENBOR_SEED"] = RAYS_SEED;
    return variables;
  }
};

TEST_F(ComfortDevicesEndToEndTest, EachDeviceBoughtAndUpgradedOnTheComfortPageStandsBesideTheTankAfterARestart) {
  SeedPlayer();
  // In the shop each device's button is clicked twice, a buy and then an upgrade, ten frames apart so
  // that the button's look follows the stored state; then the purchase looks run their course: the
  // thermoregulator's upgrade look, the longest, runs 4 s.
  std::string drive = TO_THE_AQUARIUM + Click(20, gamerun::AQUARIUM_SHOP_X, gamerun::AQUARIUM_SHOP_Y) +
                      gamerun::ScreenShown("shop") + CaptureAt(FIRST_CLICK - 2, "before");
  int frame = FIRST_CLICK;
  for (const Device& device : Devices()) {
    drive += Click(frame, device.buttonX, device.buttonY);
    drive += Click(frame + 10, device.buttonX, device.buttonY);
    frame += 20;
  }
  const int settled = frame + 5 * gamerun::FRAMES_PER_SECOND;
  drive += CaptureAt(settled, "shop") + CloseAt(settled + 1);
  ASSERT_EQ(RunGame(Seeded(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  int spent = 0;
  for (const Device& device : Devices()) {
    EXPECT_EQ(StoredValue(device.name), "Upgraded") << device.name;
    spent += device.price;
  }
  EXPECT_EQ(StoredValue("Money"), std::to_string(MONEY - spent));
  const Frame before = Capture("before");
  const Frame shop = Capture("shop");
  ASSERT_FALSE(before.rgb.empty() || shop.rgb.empty());
  // Each fully upgraded device's button is the gold plate with its dark tick, which none showed before.
  for (const Device& device : Devices()) {
    EXPECT_EQ(ButtonPixels(before, device.buttonX, device.buttonY, samples::COMFORT_DONE_COLOR), 0) << device.name;
    EXPECT_GT(ButtonPixels(shop, device.buttonX, device.buttonY, samples::COMFORT_DONE_COLOR), 800) << device.name;
    EXPECT_GT(ButtonPixels(shop, device.buttonX, device.buttonY, samples::COMFORT_DONE_MARK_COLOR), 60)
        << device.name;
  }
  for (const Device& device : Devices()) {
    if (device.usual == 0u) {
      continue;
    }
    EXPECT_FALSE(Shows(before, device.bodyX, device.bodyY, device.usual)) << device.name;
    EXPECT_TRUE(Shows(shop, device.upgradedX, device.upgradedY, device.upgraded)) << device.name;
    if (device.bodyX != device.upgradedX || device.bodyY != device.upgradedY) {
      EXPECT_TRUE(Shows(shop, device.bodyX, device.bodyY, device.usual)) << device.name;
    }
  }
  // The upgraded sunlight's rays light the water that stood unlit before the purchases.
  EXPECT_GT(WaterLight(shop), WaterLight(before) + SUNLIGHT_GAIN);

  // The second start: the aquarium shows the devices upgraded at once, without a purchase look.
  // The screen's panels slide in first: the frame is taken once they stand, two and a half seconds in
  // (every device shows from frame 104 on), before the upgraded sunlight's rays of this run reach the
  // compressor.
  const int restartFrame = 5 * gamerun::FRAMES_PER_SECOND / 2;
  ASSERT_EQ(RunGame(Seeded(TO_THE_AQUARIUM + CaptureAt(restartFrame, "restarted") + CloseAt(restartFrame + 1))),
            0)
      << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  const Frame restarted = Capture("restarted");
  ASSERT_FALSE(restarted.rgb.empty());
  for (const Device& device : Devices()) {
    EXPECT_TRUE(device.upgraded == 0u || Shows(restarted, device.upgradedX, device.upgradedY, device.upgraded))
        << device.name;
    EXPECT_EQ(StoredValue(device.name), "Upgraded") << device.name;
  }
  // The rays fall again from the start, over the same water as the first start's before.
  EXPECT_GT(WaterLight(restarted), WaterLight(before) + SUNLIGHT_GAIN);
}

}  // namespace
