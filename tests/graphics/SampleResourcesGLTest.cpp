// The checkout's sample resource list on the OpenGL device and the recording sound layer: every section loads, its fonts measure and print, its textures and animation frames draw.
#include <gmock/gmock.h>

#include <string>

#include "RecordingTemplateReader.h"
#include "ResourceListSupport.h"
#include "SamplePictures.h"
#include "graphics/ResourceManager.h"
#include "support/GLPixelFixture.h"

using testing::ElementsAre;

namespace {

class SampleResourcesGLTest : public GLPixelFixture {
 protected:
  void SetUp() override {
    GLPixelFixture::SetUp();
    // The current directory is the test's folder, which becomes a copy of the data folder.
    resourcelists::CopySampleData(_folder.Path());
    _sound.Open();
  }
  void TearDown() override {
    Core::resourceManager.Clear();
    Core::resourceManager._frameAnimations.Clear();
    Core::resourceManager._oldAnimations.Clear();
    Core::resourceManager._strings.clear();
    _sound.Close();
    GLPixelFixture::TearDown();
  }

  // Draws the texture (a texture id or an animation frame name) with its bottom-left corner at (x, y).
  static void Draw(const std::string& name, int x, int y) {
    UsingPointer<Texture> texture = Core::resourceManager.GetTexture(name);
    texture.GetPointer()->Draw(x, y);
  }

  resourcelists::RecordedSound _sound;
};

TEST_F(SampleResourcesGLTest, EverySectionOfTheSampleListLoadsAndItsPicturesDraw) {
  Begin();
  ResourceManager& manager = Core::resourceManager;
  manager.LoadFromFile("resources\\resources.xml");

  // Fonts, strings and the div template.
  ASSERT_TRUE(Render::device.DoesFontExist("boom"));
  ASSERT_TRUE(Render::device.DoesFontExist("title"));
  const int width = Render::device.GetStringWidth("Paused", "boom");
  EXPECT_GT(width, 0);
  EXPECT_EQ(Render::device.GetStringWidth("Paused", "title"), width);
  EXPECT_EQ(manager.GetString("Paused"), "Paused");
  EXPECT_EQ(graphicstest::TheTemplateReader().definitions["PausedText"], "Paused");

  // The tracks and the samples, in the order of the list.
  EXPECT_THAT(_sound.Loads(), ElementsAre("BASS_StreamCreateFile(0, \"sound\\theme.wav\", 0, 0, 4)",
                                          "BASS_StreamCreateFile(0, \"sound\\Menu1.wav\", 0, 0, 4)",
                                          "BASS_StreamCreateFile(0, \"sound\\Menu2.wav\", 0, 0, 4)",
                                          "BASS_StreamCreateFile(0, \"sound\\Menu3.wav\", 0, 0, 4)",
                                          "BASS_SampleLoad(0, \"sound\\click.wav\", 0, 0, 2, 0)",
                                          "BASS_SampleLoad(0, \"sound\\bubble.wav\", 0, 0, 1, 0)",
                                          "BASS_SampleLoad(0, \"sound\\counter.wav\", 0, 0, 2, 0)",
                                          "BASS_SampleLoad(0, \"sound\\tip_show.wav\", 0, 0, 1, 0)"));

  // The older kinds.
  EXPECT_TRUE(manager._textures2D._resource["margin"].loaded);
  EXPECT_TRUE(manager._frameAnimations._resource["walk_frames"].loaded);
  EXPECT_EQ(manager._frameAnimations.Get("walk_frames")->_frames.size(), 4u);
  EXPECT_EQ(manager._oldAnimations.Get("margin_halves")->_iFramesCount, 2);
  EXPECT_EQ(manager._textures["picture"]._object, manager._textures["test_picture"]._object);

  Draw("atlas", 10, 10);
  Draw("animation_frame:walk/2", 100, 10);
  Draw("animation_frame:walk_middle/1", 140, 10);
  Draw("animation_frame:packed/0", 200, 10);
  Draw("animation_frame:walk_and_cell/-1", 240, 10);
  Draw("tile_red", 300, 10);
  Draw("tile_blue", 350, 10);
  Render::device.SetCurrentFont("boom");
  Render::device.PrintString(400, 300, "Paused", 1.0f, 0, false);
  ReadBack();

  ExpectArea(10, 10, 64, 64, [](int column, int row) {
    return samples::AtlasCellColor(column / samples::ATLAS_CELL, row / samples::ATLAS_CELL);
  });
  ExpectArea(100, 10, 16, 16, [](int, int) { return samples::WalkFrameColor(3); });
  ExpectArea(140, 10, 16, 16, [](int, int) { return samples::WalkFrameColor(3); });
  // The first packed frame on its untrimmed 20 x 16 canvas, turned upward from the companion's
  // top-down values: x 3 and 16 - 2 - 6 = 8 from the bottom.
  const samples::PackedFrame packed = samples::PACKED_FRAMES[0];
  ExpectArea(200, 10, packed.frameWidth, packed.frameHeight, [packed](int column, int row) {
    bool inner = column >= 3 && column < 3 + packed.width && row >= 8 && row < 8 + packed.height;
    return inner ? packed.color : GREY;
  });
  // The cut-join's last frame is the last grid cell in reading order: the atlas's bottom-right one.
  ExpectArea(240, 10, 16, 16, [](int, int) { return samples::AtlasCellColor(3, 0); });
  ExpectArea(300, 10, samples::TILE_SIZE, samples::TILE_SIZE,
             [](int column, int row) { return samples::TileColor(samples::RED_TILE_COLOR, column, row); });
  ExpectArea(350, 10, samples::TILE_SIZE, samples::TILE_SIZE,
             [](int column, int row) { return samples::TileColor(samples::BLUE_TILE_COLOR, column, row); });
  int ink = 0;
  for (int y = 280; y < 340; ++y) {
    for (int x = 390; x < 400 + width + 10; ++x) {
      ink += At(x, y) != GREY ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 20);
}

}  // namespace
