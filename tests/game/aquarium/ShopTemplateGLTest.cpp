// The sample shop generated from its description and shown in the offscreen window: the pages' icons and backgrounds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "FishShopPictures.h"
#include "ShopPictures.h"
#include "game/aquarium/ShopContentDefinition.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlContainer.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "support/FontFolderFixture.h"
#include "support/GLPixelFixture.h"

namespace {

class ShopTemplateGLTest : public GLPixelFixture {
 protected:
  void TearDown() override {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    TemplateLib::_allTemplates.clear();
    Core::resourceManager.Clear();
    GLPixelFixture::TearDown();
  }
};

// The panel stands at (650, 90) as on the shop screen; the fish page's first row is 104 pixels above
// it, the second 22, two icons to a row; the decoration page stands 180 pixels higher.
TEST_F(ShopTemplateGLTest, TheSampleShopShowsItsDecorationAndFishPagesWithTheirIconsOverTheirBackgrounds) {
  for (const char* extension : {".png", ".txt"}) {
    _folder.Write(std::string("fonts/boom") + extension,
                  testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/boom" + extension));
  }
  Begin();
  testsupport::AddFontOnce("boom", 1);
  for (const char* kind : {"Fish", "Beauty", "Comfort"}) {
    PermanentStorage::SetLocalFloat(std::string("1 ") + kind + " indicator value", 0.0f);
    PermanentStorage::SetLocalInt(std::string("1 ") + kind + " percent", 0);
    PermanentStorage::SetLocalString(std::string("1 ") + kind + " percent color", "white");
  }
  PermanentStorage::SetLocalInt("Money", 100);
  PermanentStorage::SetLocalBool("Want tutorial", false);
  const std::string folder = _folder.Path();
  ASSERT_EQ(::chdir((std::string(QUENBOR_SOURCE_DIR) + "/data").c_str()), 0);
  Core::resourceManager.LoadFromFile("resources\\aquarium.xml");
  // The decorations' and comfort devices' icons, without the rest of the shop's lists.
  _folder.Write("icons.xml", "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">"
                             "<texture id=\"shop_icon_seaweed\" path=\"textures\\shop\\icon_seaweed.png\"/>"
                             "<texture id=\"shop_icon_crystal\" path=\"textures\\shop\\icon_crystal.png\"/>"
                             "<texture id=\"shop_icon_stone\" path=\"textures\\shop\\icon_stone.png\"/>"
                             "<texture id=\"comfort_icon_compressor\" path=\"textures\\comfort\\icon_compressor.png\"/>"
                             "<texture id=\"comfort_icon_filter\" path=\"textures\\comfort\\icon_filter.png\"/>"
                             "<texture id=\"comfort_icon_feed\" path=\"textures\\comfort\\feed_icon.png\"/>"
                             "<texture id=\"comfort_buy\" path=\"textures\\comfort\\buy.png\"/>"
                             "<texture id=\"thermoregulator_icon\" path=\"textures\\comfort_light\\thermoregulator_icon.png\"/>"
                             "<texture id=\"sunlight_icon\" path=\"textures\\comfort_light\\sunlight_icon.png\"/>"
                             "</Textures></Resources>");
  Core::resourceManager.LoadFromFile(folder + "icons.xml");
  _folder.Write("screen.xml",
                "<ControlContainer><FixedAlphaControl alphaMul=\"1.0\"><position x=\"0\" y=\"0\"/><children>"
                "<SamenessInfoDefinition><messageReceiver name=\"Fish sameness info\"/><percents _1=\"60\" _3=\"30\"/>"
                "</SamenessInfoDefinition><SamenessInfoDefinition><messageReceiver name=\"Beauty sameness info\"/>"
                "<percents _1=\"50\" _2=\"25\"/></SamenessInfoDefinition><BuyHintServerDefinition><messageReceiver name=\"Buy hint server\"/>"
                "<variables fish=\"1 Fish indicator value\" beauty=\"1 Beauty indicator value\" "
                "comfort=\"1 Comfort indicator value\"/><threshold value=\"0.3\"/></BuyHintServerDefinition>"
                "<XmlFileControl><position x=\"0\" y=\"0\"/><file name=\"screens\\parts\\shop_content.xml\"/>"
                "</XmlFileControl><TemplateInstanceControl><position x=\"650\" y=\"90\"/>"
                "<base templateName=\"Aquarium1Template\"/></TemplateInstanceControl>"
                "</children></FixedAlphaControl></ControlContainer>");
  LoadControlTree(folder + "screen.xml");
  ASSERT_EQ(::chdir(folder.c_str()), 0);
  ASSERT_TRUE(MessageServer::IsReceiver("1 Utility dispatcher"));
  // The fish kinds' ids carry their tank, as "<tank> <kind> amount" counts them.
  for (const char* kind : {"1 Waterplant11", "crystal", "stone", "1 goldfish", "1 zebrafish", "1 hippocampus"}) {
    EXPECT_TRUE(MessageServer::IsReceiver(std::string(kind) + " dispatcher")) << kind;
  }
  Core::rootContainer->Update(0.1f);
  Core::rootContainer->Draw();
  ReadBack();

  // Each icon's corner is its background; the goldfish's body and the zebrafish's white fill its left half.
  EXPECT_EQ(At(653, 195), samples::FISH_ICON_BACK_COLOR);
  EXPECT_EQ(At(672, 218), samples::GOLDFISH_ICON_COLOR);
  EXPECT_EQ(At(721, 195), samples::FISH_ICON_BACK_COLOR);
  EXPECT_EQ(At(676, 136), samples::HIPPOCAMPUS_ICON_COLOR);
  // The plus beside the goldfish; the page's background shows right of the hippocampus.
  EXPECT_EQ(At(703, 229), samples::FISH_BUTTON_COLOR);
  EXPECT_EQ(At(740, 130), samples::SCROLL_BACK_COLOR);
  // The decoration page above: the first plant's icon background, and the page's own beside the stone.
  EXPECT_EQ(At(653, 375), samples::ICON_BACK_COLOR);
  EXPECT_EQ(At(740, 300), samples::SCROLL_BACK_COLOR);
}

}  // namespace
