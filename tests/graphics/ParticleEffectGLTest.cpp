// Pixel test of particle effects: additive systems add their light to what is behind them.
#include <filesystem>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "core/Random.h"
#include "graphics/ParticleEffect.h"
#include "support/FloatTraps.h"
#include "support/GLPixelFixture.h"

namespace {

class ParticleEffectGLTest : public GLPixelFixture {
 protected:
  void TearDown() override {
    Core::particleLibrary.Clear();
    ClearParticleTextures();
    GLPixelFixture::TearDown();
  }

  static int Red(D3DCOLOR colour) { return static_cast<int>((colour >> 16) & 0xFF); }
  static int Green(D3DCOLOR colour) { return static_cast<int>((colour >> 8) & 0xFF); }
};

// One still particle of side 20 at the emitter, of red 50 and full alpha, blended as the file says.
std::string System(bool additive) {
  return std::string("<ParticleSystem texture='dot.png' lifeInitial='10.0' startTime='0' numOfParticles='1' additive='") +
         (additive ? "true" : "false") +
         "'><Param name='size' initial='10'/><Param name='red' initial='50.5'/><Param name='alpha' initial='300'/>"
         "</ParticleSystem>";
}

TEST_F(ParticleEffectGLTest, AdditiveSystemsAddTheirLightAndOrdinaryOnesCoverTheBackground) {
  Begin();
  std::filesystem::create_directories(_folder.File("textures/Particles"));
  std::string error;
  ASSERT_TRUE(fontmaker::WritePng(_folder.File("textures/Particles/dot.png"), 4, 4,
                                  std::vector<uint32_t>(16, 0xFFFFFFFFu), error))
      << error;
  _folder.Write("effects.xml", "<Effects version='1'><Effect name='glow'>" + System(true) + System(true) +
                                   "</Effect><Effect name='flat'>" + System(false) + "</Effect></Effects>");
  math::SeedRandom(1);
  Core::particleLibrary.LoadEffects("effects.xml");
  ParticleEffectList list;
  ParticleEffect* glow = list.StartEffect("glow");
  glow->positionX = 300.0f;
  glow->positionY = 300.0f;
  glow->Reset();
  ParticleEffect* flat = list.StartEffect("flat");
  flat->positionX = 500.0f;
  flat->positionY = 300.0f;
  flat->Reset();
  {
    FloatTraps traps;
    Core::effectObserver.Update(0.05f);
  }
  list.DrawAll();
  ReadBack();
  // Grey 60 behind: two additive systems add 50 each to red and nothing to green.
  EXPECT_NEAR(160, Red(At(300, 300)), 2);
  EXPECT_NEAR(60, Green(At(300, 300)), 2);
  // The ordinary system covers the grey with its own colour.
  EXPECT_NEAR(50, Red(At(500, 300)), 2);
  EXPECT_NEAR(0, Green(At(500, 300)), 2);
  // Outside the quads the background stays.
  EXPECT_EQ(GREY, At(300, 330));
  EXPECT_EQ(GREY, At(500, 330));
  list.KillAll();
}

}  // namespace
