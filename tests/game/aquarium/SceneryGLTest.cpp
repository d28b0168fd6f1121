// The scenery on the GL device in the offscreen window: the caustic scroll and blending, and the sample scenery.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "SceneryPictures.h"
#include "core/Random.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlContainer.h"
#include "support/GLPixelFixture.h"

namespace {

int Red(D3DCOLOR c) { return static_cast<int>(c >> 16 & 0xFF); }
int Green(D3DCOLOR c) { return static_cast<int>(c >> 8 & 0xFF); }
int Blue(D3DCOLOR c) { return static_cast<int>(c & 0xFF); }

class SceneryGLTest : public GLPixelFixture {
 protected:
  void SetUp() override {
    GLPixelFixture::SetUp();
    math::SeedRandom(1);
    Begin();
  }
  void TearDown() override {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    Core::resourceManager.Clear();
    Core::resourceManager._frameAnimations.Clear();
    GLPixelFixture::TearDown();
  }

  static ControlContainer& Root() { return *Core::rootContainer.operator->(); }

  // Clears the screen to the clear colour and draws the tree; extra drawing may follow before the read-back.
  void RedrawTree() {
    NextFrame();
    Root().Draw();
  }
};

// The light of a stripe texture: opaque white in its lower half (v below 0.5), black in its upper half.
// Both shapes are 64 pixels high, so one pixel row is one texel row, and all three frames look alike.
TEST_F(SceneryGLTest, TheCausticTextureScrollsByItsCycleShareAndRepeatsAndNormalBlendingFollows) {
  std::vector<uint32_t> stripes(64 * 64);
  for (size_t i = 0; i < stripes.size(); ++i) {
    stripes[i] = i / 64 < 32 ? 0xFFFFFFFFu : 0xFF000000u;
  }
  std::string error;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(fontmaker::WritePng(_folder.File("stripes" + std::to_string(i) + ".png"), 64, 64, stripes, error))
        << error;
  }
  _folder.Write("stripes.xml",
                "<Resources><Animations><TextureSetAnimation id=\"stripes\" start=\"0\" step=\"1\" count=\"3\">"
                "<texture upload=\"always\" storage=\"memory-keeping\" address=\"repeat\""
                " path=\"stripes[frameId].png\"/>"
                "</TextureSetAnimation></Animations></Resources>");
  Core::resourceManager.LoadFromFile("stripes.xml");
  _folder.Write("screen.xml",
                "<ControlContainer><CausticControl><position x=\"0\" y=\"0\"/><animation animationId=\"stripes\"/>"
                "<causticBottom widthBottom=\"800\" height=\"64.0\" light=\"255\"/>"
                "<causticTop offset=\"0\" widthTop=\"800\" widthBottom=\"800\" height=\"64.0\" light=\"255\"/>"
                "</CausticControl></ControlContainer>");
  LoadControlTree("screen.xml");

  // The column x 400 crosses the floor shape (lit at the floor) and the middle cell of the top shape
  // (lit at the top edge): a white texel adds the vertex alpha to the clear grey, a black one nothing.
  // Rows next to a stripe's edge, where filtering mixes the two, are left out.
  const int grey = Red(GREY);
  auto expectColumn = [&](float bottomShare, float topShare) {
    for (int row = 0; row < 64; ++row) {
      struct Shape {
        int y;
        float v;      // texture coordinate at the pixel's centre, after the scroll
        float alpha;  // interpolated vertex alpha, 254 being the full light as the device scales it
      };
      const float up = (row + 0.5f) / 64.0f;
      const Shape shapes[2] = {{row, up + bottomShare, 254.0f * (1.0f - up)},
                               {536 + row, up - topShare, 254.0f * up}};
      for (const Shape& shape : shapes) {
        const float texel = shape.v - std::floor(shape.v);
        if (std::fabs(texel - 0.5f) < 1.6f / 64 || texel < 1.6f / 64 || texel > 1 - 1.6f / 64) {
          continue;
        }
        const int expected = texel < 0.5f ? std::min(255, grey + static_cast<int>(shape.alpha)) : grey;
        EXPECT_NEAR(Red(At(400, shape.y)), expected, 3) << shape.y << " " << bottomShare << " " << topShare;
        EXPECT_NEAR(Blue(At(400, shape.y)), expected, 3) << shape.y;
      }
    }
  };
  RedrawTree();
  ReadBack();
  expectColumn(0.0f, 0.0f);
  EXPECT_EQ(At(400, 300), GREY);

  // 3.75 s in whole frame steps: a quarter of the floor cycle and three eighths of the top one, and
  // each frame time has just restarted, so the current frame shows at full light.
  for (int i = 0; i < 15; ++i) {
    Root().Update(0.25f);
  }
  RedrawTree();
  // Ordinary blending after the light: half-transparent black halves the grey instead of adding nothing.
  Render::device.PushColor(Color(0, 0, 0, 128));
  Render::device.DrawUntexturedRect(700, 290, 20, 20);
  Render::device.PopColor();
  ReadBack();
  expectColumn(0.25f, 0.375f);
  EXPECT_EQ(At(400, 300), GREY);
  EXPECT_NEAR(Red(At(710, 300)), grey * 127 / 255, 2);
}

// The sample scenery after 1000 frames of a 60th of a second, over the water of the sample background.
TEST_F(SceneryGLTest, TheSampleSceneryScreenShowsTheCrabMillBubblesAndLightOverTheWater) {
  const std::string folder = _folder.Path();
  ASSERT_EQ(::chdir((std::string(QUENBOR_SOURCE_DIR) + "/data").c_str()), 0);
  _folder.Write("water.xml",
                "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">"
                "<texture id=\"background\" path=\"textures\\background.png\"/></Textures></Resources>");
  Core::resourceManager.LoadFromFile(folder + "water.xml");
  Core::resourceManager.LoadFromFile("resources\\scenery.xml");
  // The part file also holds the decorations that open and shut, with their bubbles.
  Core::resourceManager.LoadFromFile("resources\\opening_decor.xml");
  Core::particleLibrary.LoadParticles("particles.xml");
  Core::particleLibrary.LoadEffects("openingDecorEffects.xml");
  // The scenery screen's water and part file, without its title and button.
  _folder.Write("screen.xml",
                "<ControlContainer><StaticTextureControl><position x=\"0\" y=\"0\"/><children><XmlFileControl>"
                "<position x=\"0\" y=\"0\"/><file name=\"screens\\parts\\scenery.xml\"/></XmlFileControl>"
                "</children><texture textureId=\"background\"/></StaticTextureControl></ControlContainer>");
  LoadControlTree(folder + "screen.xml");
  for (int frame = 0; frame < 1000; ++frame) {
    Root().Update(1.0f / 60.0f);
  }
  RedrawTree();
  ReadBack();
  ASSERT_EQ(::chdir(folder.c_str()), 0);

  // The rock and the mill's rim keep their colours clear of the light; the crab stands on the rock.
  EXPECT_EQ(At(687, 34), samples::CRAB_ROCK_COLOR);
  EXPECT_EQ(At(767, 41), samples::MILL_COLOR);
  EXPECT_EQ(At(690, 70), samples::CRAB_COLOR);
  // Bubbles between the floor light and the top light.
  const samples::Picture water = samples::BackgroundPicture();
  int bubblePixels = 0;
  for (int y = 170; y < 290; ++y) {
    for (int x = 50; x < 750; ++x) {
      bubblePixels += At(x, y) != water.At(x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(bubblePixels, 20);
  // The top light brightens the water somewhere under the top edge; the light only ever adds.
  int brightest = 0;
  for (int x = 300; x < 500; ++x) {
    const int lit = Green(At(x, 560)) - Green(water.At(x, 560));
    EXPECT_GE(lit, 0) << x;
    brightest = std::max(brightest, lit);
  }
  EXPECT_GT(brightest, 20);
}

}  // namespace
