// Match-three effect tests: the effects' generated pictures, a two-frame test chip and the fonts in a small resource list on the recording device, and the recording mixer.
#pragma once

#include <sys/stat.h>

#include <new>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "FieldFontsOnce.h"
#include "MatchThreeEffectPictures.h"
#include "MatchThreeFixture.h"
#include "app/SoundSystem.h"
#include "graphics/AnimationService.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "platform/BassRecorder.h"
#include "support/FontFolderFixture.h"

namespace match3test {

// The test chip: two frames of CHIP × CHIP side by side, the first red, the second blue. The paint: PAINT square.
constexpr int CHIP = 42;
constexpr int PAINT = 44;
constexpr uint32_t CHIP_RED = 0xFFE02020;
constexpr uint32_t CHIP_BLUE = 0xFF2020E0;

class MatchThreeEffectsTest : public FontFolderFixture {
 protected:
  void SetUp() override {
    FontFolderFixture::SetUp();
    CopySampleFont("boom");
    match3test::AddFieldFontsOnce();
    ASSERT_EQ(::mkdir(_folder.File("textures").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(_folder.File("textures/match3").c_str(), 0755), 0);
    samples::NamedPictures pictures = samples::MatchThreeEffectPictures();
    pictures.push_back({"match3/test_chip.png", samples::DrawPicture(2 * CHIP, CHIP, [](int x, int) {
                          return x < CHIP ? CHIP_RED : CHIP_BLUE;
                        })});
    pictures.push_back({"match3/test_paint.png", samples::DrawPicture(PAINT, PAINT, [](int, int) { return 0xFFC0C0C0u; })});
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const auto& picture : pictures) {
      std::string error;
      ASSERT_TRUE(fontmaker::WritePng(_folder.File("textures/" + picture.first), picture.second.width,
                                      picture.second.height, picture.second.pixels, error))
          << error;
      std::string id = picture.first.substr(7, picture.first.size() - 11);  // "match3/<id>.png"
      std::string address = id == "splash_remover" ? " address=\"repeat\"" : "";
      list += "<texture id=\"" + id + "\"" + address + " path=\"textures\\" + picture.first + "\"/>";
    }
    list += "</Textures><Animations><OneTextureAnimation id=\"test_chip\" frameWidth=\"42\" frameHeight=\"42\" count=\"2\">"
            "<texture upload=\"refcount\" storage=\"disk-preload\" path=\"textures\\match3\\test_chip.png\"/>"
            "</OneTextureAnimation></Animations></Resources>";
    _folder.Write("effects.xml", list);
    Core::resourceManager.LoadFromFile("effects.xml");
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Sound::soundSystem.LoadSample("lighting_run", "lighting_run.wav", 1);
    _bass.ClearCalls();
    _log->Clear();
  }
  void TearDown() override {
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    Core::particleLibrary.Clear();
    Core::resourceManager.Clear();
    FontFolderFixture::TearDown();
  }

  // A look of the test chip resting on the frame.
  static ObjectSmartPointer<AnimationService> Chip(int frame) {
    UsingPointer<Animation> animation = Core::resourceManager.GetAnimation("test_chip");
    ObjectSmartPointer<AnimationService> look(new AnimationService(animation.GetPointer()));
    look->SetCurrentFrame(frame);
    return look;
  }

  // The recorded sound calls whose text starts with the head.
  int Calls(const std::string& head) const {
    int count = 0;
    for (const std::string& call : _bass.Calls()) {
      count += call.compare(0, head.size(), head) == 0 ? 1 : 0;
    }
    return count;
  }

  std::vector<Drawn> Drawing() const { return Replay(*_log); }

  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

}  // namespace match3test
