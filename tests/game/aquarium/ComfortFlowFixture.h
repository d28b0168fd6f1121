// Compressor and filter tests: device pictures and effects on the recording device, work sounds on the recording sound layer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "EconomyFixture.h"
#include "MatrixProduct.h"
#include "app/Controllers.h"
#include "core/Float.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ParticleSystem.h"
#include "support/RecordingReceiver.h"

namespace comforttest {

// A receiver that answers the queries a device asks: "get screen pos" with a point, any other with 0.5.
inline std::unique_ptr<testsupport::RecordingReceiver> NewQuietReceiver(const std::string& name) {
  auto receiver = std::make_unique<testsupport::RecordingReceiver>(name);
  receiver->answer = [](const std::string& query) {
    return query == "get screen pos" ? "12,34" : Float::ToString(0.5f);
  };
  return receiver;
}

// The part of a device element that the comfort base reads: "Pump" at (100, 200).
inline std::string CommonElement() {
  return "<position x=\"100\" y=\"200\"/><messageReceiver name=\"Pump\"/>"
         "<cost usual=\"30\" upgraded=\"50\"/><sounds buy=\"buyS\" upgrade=\"upS\"/>"
         "<utility buyValue=\"30\" upgradeValue=\"50\" receiver=\"Utility\" buyHintServer=\"Hints\"/>"
         "<icon textureId=\"pump_icon\"/><zOrderControl name=\"Tank\"/><hartsAround x=\"5\" y=\"6\"/>";
}

// One drawn quad of a device picture, in drawing order.
struct Step {
  std::string what;  // the texture id, followed by " added" when drawn with additive blending
  int alpha;         // the corners' alpha byte
  float left, bottom, right, top;
};

// The device "Pump" with 1000 "Money", its receivers, the effects of the sample data and the pictures
// (each a size of its own): "compressor" 40 x 30, "compressor_up" 24 x 12, the filter's "base" 30 x 40,
// "fan" 16 x 8, "layer" 30 x 6 and their upgrades "base_up" 34 x 44, "fan_up" 20 x 10, "layer_up" 34 x 8.
class ComfortFlowTest : public economytest::EconomyTest {
 protected:
  ~ComfortFlowTest() noexcept override {}

  void SetUp() override {
    EconomyTest::SetUp();
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const auto& picture : Pictures()) {
      const std::string path = _folder.File(picture.first + ".png");
      const int width = picture.second.first, height = picture.second.second;
      std::string error;
      ASSERT_TRUE(fontmaker::WritePng(path, width, height,
                                      std::vector<uint32_t>(static_cast<size_t>(width * height), 0xFFFFFFFF), error))
          << error;
      list += "<texture id=\"" + picture.first + "\" path=\"" + path + "\"/>";
    }
    _folder.Write("comfort.xml", list + "</Textures></Resources>");
    Core::resourceManager.LoadFromFile(_folder.File("comfort.xml"));
    NameTextures();
    // The particle images are looked up from the current folder, the test's folder.
    std::filesystem::create_directories(_folder.File("textures/Particles"));
    std::string error;
    ASSERT_TRUE(fontmaker::WritePng(_folder.File("textures/Particles/spark.png"), 4, 4,
                                    std::vector<uint32_t>(16, 0xFFFFFFFF), error))
        << error;
    Core::particleLibrary.LoadEffects(std::string(QUENBOR_SOURCE_DIR) + "/data/comfortFlowEffects.xml");
    // As in the running game, the effect observer is among the controllers.
    Core::effectObserver.JoinControllers();
    Core::controllerManager.AcceptPending();
    Sound::soundSystem.LoadSample("compressor_work", "compressor_work.wav", 1);
    Sound::soundSystem.LoadSample("filter_work", "filter_work.wav", 1);
    // Handles count up from 1 in loading order, "counter" being the first.
    _sampleHandles = {{2, "compressor_work"}, {3, "filter_work"}};
    PermanentStorage::SetLocalInt("Money", 1000);
    for (const char* name :
         {"Utility", "Hints", "Tank", "not enough money", "Money effect", "Pump icon position", "Pump context help"}) {
      _receivers.push_back(NewQuietReceiver(name));
    }
    _bass.ClearCalls();
    _log->Clear();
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

  static std::map<std::string, std::pair<int, int>> Pictures() {
    return {{"compressor", {40, 30}}, {"compressor_up", {24, 12}}, {"base", {30, 40}},   {"fan", {16, 8}},
            {"layer", {30, 6}},       {"base_up", {34, 44}},       {"fan_up", {20, 10}}, {"layer_up", {34, 8}}};
  }

  static void Send(const std::string& message) { MessageServer::SendMessage("Pump", message); }

  // Runs the device's update in steps of at most 0.1 s, as a frame does.
  void Run(float seconds) {
    for (; seconds > 1e-4f; seconds -= 0.1f) {
      _control->Update(seconds < 0.1f ? seconds : 0.1f);
    }
  }

  // The sound calls since the last look, as "play <sample> looped", "play <sample> once" or "stop <sample>".
  std::vector<std::string> Sounds() {
    std::vector<std::string> sounds;
    for (const std::string& call : _bass.Calls()) {
      const std::string sample = SampleOf(call);
      if (call.compare(0, 18, "BASS_SamplePlayEx(") == 0) {
        sounds.push_back("play " + sample + (call.find(", 1)") != std::string::npos ? " looped" : " once"));
      } else if (call.compare(0, 16, "BASS_SampleStop(") == 0) {
        sounds.push_back("stop " + sample);
      }
    }
    _bass.ClearCalls();
    return sounds;
  }

  // The device pictures of one Draw, placed by the world matrix. Every draw must leave the blending
  // normal, whatever its effects or flashes set on the way.
  std::vector<Step> Drawn() {
    _log->Clear();
    _control->Draw();
    std::vector<Step> steps;
    std::string texture;
    std::vector<float> world = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool additive = false;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetTexture") {
        const auto found = _names.find(call.args.at(1));
        texture = found == _names.end() ? "" : found->second;
      } else if (call.name == "SetTransform" && call.args.at(0) == D3DTS_WORLD) {
        world = call.values;
      } else if (call.name == "MultiplyTransform" && call.args.at(0) == D3DTS_WORLD) {
        world = matrixtest::Product(call.values, world);
      } else if (call.name == "SetRenderState" && call.args.at(0) == D3DRS_SRCBLEND) {
        EXPECT_EQ(call.args.at(1), D3DBLEND_SRCALPHA);
      } else if (call.name == "SetRenderState" && call.args.at(0) == D3DRS_DESTBLEND) {
        additive = call.args.at(1) == D3DBLEND_ONE;
      } else if (call.name == "DrawPrimitiveUP" && !texture.empty()) {
        steps.push_back(Placed(call, texture + (additive ? " added" : ""), world));
      }
    }
    EXPECT_FALSE(additive) << "the draw left additive blending behind";
    return steps;
  }

  // The texture ids of a draw, in order.
  static std::vector<std::string> Names(const std::vector<Step>& steps) {
    std::vector<std::string> names;
    for (const Step& step : steps) {
      names.push_back(step.what);
    }
    return names;
  }

  // The alpha byte the device gives an opaque picture drawn under alpha a.
  static int AlphaByte(float a) { return static_cast<int>(255 * a); }

  std::vector<std::unique_ptr<testsupport::RecordingReceiver>> _receivers;

 private:
  void NameTextures() {
    for (const auto& picture : Pictures()) {
      _log->Clear();
      Core::resourceManager.GetTexture(picture.first)->Draw(0, 0);
      // The texture unbinds itself after drawing: its id is the first one set.
      for (const platform::D3DCall& call : _log->calls) {
        if (call.name == "SetTexture" && call.args.at(1) != 0) {
          _names[call.args.at(1)] = picture.first;
          break;
        }
      }
    }
  }

  // The sample a play or stop call names by its handle (samples are loaded first, in SetUp's order).
  std::string SampleOf(const std::string& call) const {
    const size_t open = call.find('(');
    const int handle = std::stoi(call.substr(open + 1));
    const auto found = _sampleHandles.find(handle);
    return found == _sampleHandles.end() ? "#" + std::to_string(handle) : found->second;
  }

  static Step Placed(const platform::D3DCall& call, const std::string& texture, const std::vector<float>& world) {
    Step step{texture, 0, 1e9f, 1e9f, -1e9f, -1e9f};
    for (const DeviceVertex& v : call.VerticesAs<DeviceVertex>()) {
      const float x = v.x * world[0] + v.y * world[4] + world[12];
      const float y = v.x * world[1] + v.y * world[5] + world[13];
      step.left = std::min(step.left, x), step.right = std::max(step.right, x);
      step.bottom = std::min(step.bottom, y), step.top = std::max(step.top, y);
      step.alpha = static_cast<int>(v.diffuse >> 24);
    }
    return step;
  }


  std::map<int64_t, std::string> _names;

 protected:
  std::map<int, std::string> _sampleHandles;
};

}  // namespace comforttest
