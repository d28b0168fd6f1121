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

using gamerun::CLICK_TO_MENU;
using gamerun::Frame;
using gamerun::SKIP_SPLASH;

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
      {"1 Compressor", 286, 460, 30, 155, samples::COMPRESSOR_COLOR, 22, 181, samples::COMPRESSOR_UPGRADED_COLOR,
       60 + 150},
      {"1 Filter", 350, 460, 12, 290, samples::FILTER_COLOR, 12, 290, samples::FILTER_UPGRADED_COLOR, 80 + 200},
      // The box's upper left corner, where neither the needle nor a sunlight ray ever passes.
      {"1 Thermoregulator", 414, 460, 74, 393, samples::THERMO_FRAME_COLOR, 85, 476, samples::THERMO_BOX_COLOR,
       100 + 250},
      // Its rays fall at random: it has no point of a fixed colour.
      {"1 Sunlight", 478, 460, 0, 0, 0u, 0, 0, 0u, 120 + 300},
      // The upgraded feeder's hopper replaces the usual one, over the same point.
      {"1 Feeder", 542, 460, 30, 412, samples::FEED_BASE_COLOR, 30, 412, samples::FEED_UPGRADED_BASE_COLOR,
       100 + 250},
  };
  return devices;
}

constexpr int MONEY = 2000;
constexpr int AQUARIUM_X = 620, AQUARIUM_Y = 170;  // the menu's "Aquarium" button
constexpr int SHOP_X = 380, SHOP_Y = 70;           // the aquarium's "Shop" button's middle
constexpr int SHOP_SHOWN = 100;                    // a frame by which the shop stands

std::string Line(int frame, const std::string& action) { return std::to_string(frame) + " " + action + "\n"; }

std::string ToAquarium() {
  return std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
         gamerun::ClickMenuButton(60, AQUARIUM_X, AQUARIUM_Y);
}

bool Shows(const Frame& frame, int x, int y, uint32_t color) {
  return gamerun::Near(frame.At(x, 599 - y), gamerun::Rgb(color), 8);
}

// Fish, bubbles and the sunlight's rays pass over the devices: a device's point shows its colour in
// one of a few frames some time apart.
bool ShowsInOne(const std::vector<Frame>& frames, int x, int y, uint32_t color) {
  for (const Frame& frame : frames) {
    if (Shows(frame, x, y, color)) {
      return true;
    }
  }
  return false;
}

class ComfortDevicesEndToEndTest : public gamerun::GameRunTest {
 protected:
  // A player with money and no devices.
  void SeedPlayer() {
    SeedDataFolder(false);
    std::string storage = testsupport::ReadWholeFile(GameFile("Storage.xml"));
    storage.insert(storage.find("</Storage>"),
                   "<Player name=\"Player\"><Variable name=\"Money\" type=\"int\" value=\"" + std::to_string(MONEY) +
                       "\"/></Player><ActivePlayer name=\"Player\"/>");
    _home.Write(gamerun::GAME_FOLDER.substr(1) + "Storage.xml", storage);
  }

  // The active player's stored variable's value, or "".
  std::string Stored(const std::string& name) {
    const std::string storage = testsupport::ReadWholeFile(GameFile("Storage.xml"));
    const std::string head = "<Variable name=\"" + name + "\" type=\"";
    const size_t at = storage.find(head);
    if (at == std::string::npos) {
      return "";
    }
    const size_t value = storage.find("value=\"", at) + 7;
    return storage.substr(value, storage.find('"', value) - value);
  }
};

TEST_F(ComfortDevicesEndToEndTest, EachDeviceBoughtAndUpgradedOnTheComfortPageStandsBesideTheTankAfterARestart) {
  SeedPlayer();
  // In the shop each device's button is clicked twice, a buy and then an upgrade, ten frames apart so
  // that the button's look follows the stored state; then the purchase looks run their course.
  std::string drive = ToAquarium() + gamerun::ClickAt(80, SHOP_X, 599 - SHOP_Y);
  int frame = SHOP_SHOWN;
  for (const Device& device : Devices()) {
    drive += gamerun::ClickAt(frame, device.buttonX, 599 - device.buttonY);
    drive += gamerun::ClickAt(frame + 10, device.buttonX, 599 - device.buttonY);
    frame += 20;
  }
  // The thermoregulator's upgrade look runs 4 s, and a frame's step is at most 1 s.
  const int settled = frame + 5;
  drive += Line(frame, "wait 1500") + Line(frame + 1, "wait 1500") + Line(frame + 2, "wait 1000") +
           Line(frame + 3, "wait 1000") + Line(settled + 1, "wait 400") + Line(settled + 2, "wait 400");
  std::map<std::string, std::string> variables = Driven(drive, settled + 5);
  variables["QUENBOR_CAPTURE"] = std::to_string(SHOP_SHOWN - 2) + ":" + _home.File("before.ppm") + "," +
                                 std::to_string(settled) + ":" + _home.File("shop.ppm") + "," +
                                 std::to_string(settled + 1) + ":" + _home.File("shop2.ppm") + "," +
                                 std::to_string(settled + 2) + ":" + _home.File("shop3.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  int spent = 0;
  for (const Device& device : Devices()) {
    EXPECT_EQ(Stored(device.name), "Upgraded") << device.name;
    spent += device.price;
  }
  EXPECT_EQ(Stored("Money"), std::to_string(MONEY - spent));
  const Frame before = Capture("before");
  const std::vector<Frame> shop = {Capture("shop"), Capture("shop2"), Capture("shop3")};
  ASSERT_FALSE(before.rgb.empty());
  for (const Frame& captured : shop) {
    ASSERT_FALSE(captured.rgb.empty());
  }
  for (const Device& device : Devices()) {
    if (device.usual == 0u) {
      continue;
    }
    EXPECT_FALSE(Shows(before, device.bodyX, device.bodyY, device.usual)) << device.name;
    EXPECT_TRUE(ShowsInOne(shop, device.upgradedX, device.upgradedY, device.upgraded)) << device.name;
    if (device.bodyX != device.upgradedX || device.bodyY != device.upgradedY) {
      EXPECT_TRUE(ShowsInOne(shop, device.bodyX, device.bodyY, device.usual)) << device.name;
    }
  }

  // The second start: the aquarium shows the devices upgraded at once, without a purchase look.
  // The screen's panels slide in first: the frames are taken once they stand.
  variables = Driven(ToAquarium() + Line(70, "wait 1000") + Line(71, "wait 1000") + Line(72, "wait 1000") +
                         Line(74, "wait 400") + Line(76, "wait 400"),
                     80);
  variables["QUENBOR_CAPTURE"] = "73:" + _home.File("restarted.ppm") + ",75:" + _home.File("restarted2.ppm") +
                                 ",77:" + _home.File("restarted3.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  const std::vector<Frame> restarted = {Capture("restarted"), Capture("restarted2"), Capture("restarted3")};
  for (const Frame& captured : restarted) {
    ASSERT_FALSE(captured.rgb.empty());
  }
  for (const Device& device : Devices()) {
    EXPECT_TRUE(device.upgraded == 0u || ShowsInOne(restarted, device.upgradedX, device.upgradedY, device.upgraded))
        << device.name;
    EXPECT_EQ(Stored(device.name), "Upgraded") << device.name;
  }
}

}  // namespace
