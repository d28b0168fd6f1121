// Light device tests: a device's receivers and pictures, the purchase effects, and what one draw recorded.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "ComfortFlowFixture.h"
#include "EconomyFixture.h"
#include "MatrixProduct.h"
#include "core/Random.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ParticleSystem.h"

namespace lighttest {

// One recorded quad: the rectangle given to the device (before any matrix), where the world matrix put
// its first corner, its corner alpha and whether it was blended additively.
struct LightQuad {
  float x, y, width, height;  // local
  float worldX, worldY;
  std::vector<float> world;  // the world matrix of the draw, row by row
  int alpha;
  bool additive;
};

// The player "Tester" with money, the receivers of the devices "Thermo" and "Sun", the pictures of
// both devices (each part of its own size) and the three purchase effects of the sample data.
class LightTest : public economytest::EconomyTest {
 protected:
  ~LightTest() noexcept override {}

  void SetUp() override {
    EconomyTest::SetUp();
    math::SeedRandom(1);
    for (const char* name : {"Utility", "Hints", "not enough money", "Money effect", "Thermo icon position",
                             "Thermo context help", "Sun icon position", "Sun context help"}) {
      _receivers.push_back(comforttest::NewQuietReceiver(name));
    }
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const Picture& picture : PICTURES) {
      std::string error;
      ASSERT_TRUE(fontmaker::WritePng(
          _folder.File(picture.id + ".png"), picture.width, picture.height,
          std::vector<uint32_t>(static_cast<size_t>(picture.width * picture.height), 0xFFFFFFFF), error))
          << error;
      list += "<texture id=\"" + picture.id + "\" path=\"" + _folder.File(picture.id + ".png") + "\"/>";
    }
    _folder.Write("light.xml", list + "</Textures></Resources>");
    Core::resourceManager.LoadFromFile(_folder.File("light.xml"));
    // The particle images are looked up from the current folder.
    std::filesystem::create_directories("textures/Particles");
    std::string error;
    ASSERT_TRUE(fontmaker::WritePng("textures/Particles/spark.png", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF), error))
        << error;
    Core::particleLibrary.LoadEffects(std::string(QUENBOR_SOURCE_DIR) + "/data/comfortLightEffects.xml");
    for (const char* effect : {"BuyTermoregulator", "UpgradeTermoregulator", "BuySunlight"}) {
      ASSERT_EQ(Core::particleLibrary.effects.count(effect), 1u) << effect;
      ASSERT_EQ(Core::particleLibrary.effects[effect].systems.size(), 1u) << effect;
    }
    PermanentStorage::SetLocalInt("Money", 1000);
  }

  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    Core::effectObserver.Update(0.0f);
    Core::particleLibrary.Clear();
    ClearParticleTextures();
    Core::resourceManager.Clear();
    _receivers.clear();
    EconomyTest::TearDown();
  }

  // The quads of one Draw of the control, in drawing order.
  std::vector<LightQuad> Drawn() {
    _log->Clear();
    _control->Draw();
    std::vector<LightQuad> quads;
    std::vector<float> world = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool additive = false;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetRenderState" && call.args.at(0) == D3DRS_DESTBLEND) {
        additive = call.args.at(1) == D3DBLEND_ONE;
      }
      if (call.name == "SetTransform" && call.args.at(0) == D3DTS_WORLD) {
        world = call.values;
      }
      if (call.name == "MultiplyTransform" && call.args.at(0) == D3DTS_WORLD) {
        world = matrixtest::Product(call.values, world);
      }
      if (call.name != "DrawPrimitiveUP") {
        continue;
      }
      std::vector<DeviceVertex> corners = call.VerticesAs<DeviceVertex>();
      LightQuad quad{corners[0].x, corners[0].y, 0, 0, 0, 0, world, static_cast<int>(corners[0].diffuse >> 24),
                     additive};
      for (const DeviceVertex& v : corners) {
        quad.x = std::min(quad.x, v.x);
        quad.y = std::min(quad.y, v.y);
      }
      for (const DeviceVertex& v : corners) {
        quad.width = std::max(quad.width, v.x - quad.x);
        quad.height = std::max(quad.height, v.y - quad.y);
      }
      quad.worldX = quad.x * world[0] + quad.y * world[4] + world[12];
      quad.worldY = quad.x * world[1] + quad.y * world[5] + world[13];
      quads.push_back(quad);
    }
    return quads;
  }

  // The last destination blend the device was given, as text; "" for none.
  std::string LastBlend() const {
    std::string last;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetRenderState" && call.args.at(0) == D3DRS_DESTBLEND) {
        last = call.ToString();
      }
    }
    return last;
  }


  // The corner alpha a draw under the alpha multiplier a gives.
  static int AlphaOf(float a) { return static_cast<int>(255 * a); }

  struct Picture {
    std::string id;
    int width, height;
  };
  static inline const std::vector<Picture> PICTURES = {
      {"t_base", 10, 40}, {"t_red", 4, 30},  {"t_up", 8, 6},   {"tu_base", 12, 44}, {"tu_red", 5, 32},
      {"tu_up", 9, 7},    {"tu_arr", 2, 10}, {"ray", 16, 100}, {"hole", 6, 3},      {"light_icon", 4, 4}};

  std::vector<std::unique_ptr<testsupport::RecordingReceiver>> _receivers;
};

// The base's children of a device named name.
inline std::string BaseChildren(const std::string& name) {
  return "<position x=\"100\" y=\"200\"/><messageReceiver name=\"" + name +
         "\"/><cost usual=\"30\" upgraded=\"50\"/><sounds buy=\"counter\" upgrade=\"counter\"/>"
         "<utility buyValue=\"30\" upgradeValue=\"50\" receiver=\"Utility\" buyHintServer=\"Hints\"/>"
         "<icon textureId=\"light_icon\"/><zOrderControl/><hartsAround x=\"0\" y=\"0\"/>";
}

}  // namespace lighttest
