// Match-three tests: the timer's and editor's sample pictures in a small resource list on the recording device, and a replay of what was drawn.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "FieldFontsOnce.h"
#include "MatchThreeTimerPictures.h"
#include "app/SoundSystem.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "platform/BassRecorder.h"
#include "platform/D3DX8.h"
#include "support/FontFolderFixture.h"

namespace match3test {

// One textured or plain quad as it reached the screen: its corners through the world matrix, its
// first vertex's colour, and the top of the clip rectangle that held (none: a very large value).
struct Drawn {
  float left, bottom, right, top;
  D3DCOLOR color;
  float clipTop;
  DWORD sourceBlend;
  DWORD destinationBlend;
};

// A quad's alpha, 0 to 255.
inline int AlphaOf(const Drawn& quad) { return static_cast<int>(quad.color >> 24); }

// The middle, across, of a quad and of what some quads cover together.
inline float CentreX(const Drawn& quad) { return (quad.left + quad.right) / 2; }
inline float CentreX(const std::vector<Drawn>& quads) {
  float left = 1e9f, right = -1e9f;
  for (const Drawn& quad : quads) {
    left = std::min(left, quad.left);
    right = std::max(right, quad.right);
  }
  return (left + right) / 2;
}

// Replays the recorded transforms, clip planes and blend states to place every draw call.
inline std::vector<Drawn> Replay(const platform::D3DRecordLog& log) {
  D3DXMATRIX world;
  D3DXMatrixIdentity(&world);
  float planes[8][4] = {};
  DWORD enabled = 0;
  DWORD sourceBlend = 0, destinationBlend = 0;
  std::vector<Drawn> drawn;
  for (const platform::D3DCall& call : log.calls) {
    bool isWorld = !call.args.empty() && call.args[0] == D3DTS_WORLD;
    if (call.name == "SetTransform" && isWorld) {
      std::copy(call.values.begin(), call.values.end(), &world._11);
    } else if (call.name == "MultiplyTransform" && isWorld) {
      D3DXMATRIX given;
      std::copy(call.values.begin(), call.values.end(), &given._11);
      world = given * world;
    } else if (call.name == "SetClipPlane") {
      std::copy(call.values.begin(), call.values.end(), planes[call.args[0]]);
    } else if (call.name == "SetRenderState" && call.args[0] == D3DRS_CLIPPLANEENABLE) {
      enabled = static_cast<DWORD>(call.args[1]);
    } else if (call.name == "SetRenderState" && call.args[0] == D3DRS_SRCBLEND) {
      sourceBlend = static_cast<DWORD>(call.args[1]);
    } else if (call.name == "SetRenderState" && call.args[0] == D3DRS_DESTBLEND) {
      destinationBlend = static_cast<DWORD>(call.args[1]);
    } else if (call.name == "DrawPrimitiveUP") {
      std::vector<DeviceVertex> vertices = call.VerticesAs<DeviceVertex>();
      Drawn quad{1e9f, 1e9f, -1e9f, -1e9f, vertices.empty() ? 0 : vertices[0].diffuse, 1e9f, sourceBlend,
                 destinationBlend};
      for (const DeviceVertex& v : vertices) {
        float x = v.x * world._11 + v.y * world._21 + world._41;
        float y = v.x * world._12 + v.y * world._22 + world._42;
        quad.left = std::min(quad.left, x);
        quad.right = std::max(quad.right, x);
        quad.bottom = std::min(quad.bottom, y);
        quad.top = std::max(quad.top, y);
      }
      // A plane that keeps what lies below a horizontal line: a x + b y + d >= 0 with a 0 and b < 0.
      for (int i = 0; i < 8; ++i) {
        if ((enabled & (1u << i)) != 0 && planes[i][0] == 0.0f && planes[i][1] < 0.0f) {
          quad.clipTop = std::min(quad.clipTop, -planes[i][3] / planes[i][1]);
        }
      }
      drawn.push_back(quad);
    }
  }
  return drawn;
}

// The pictures of the timer and the palette under the sample list's ids, the effect "TimerBubbles"
// (empty, so that nothing of it shows), the font "arial" and the field's fonts, and "time_shine" on the
// recording mixer.
class MatchThreeTest : public FontFolderFixture {
 protected:
  void SetUp() override {
    FontFolderFixture::SetUp();
    CopySampleFont("arial");
    testsupport::AddFontOnce("arial", 1);
    CopySampleFont(fieldfonts::BOOM);
    AddFieldFontsOnce();
    ASSERT_EQ(::mkdir(_folder.File("textures").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(_folder.File("textures/match3").c_str(), 0755), 0);
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const auto& picture : samples::MatchThreeTimerPictures()) {
      std::string error;
      ASSERT_TRUE(fontmaker::WritePng(_folder.File("textures/" + picture.first), picture.second.width,
                                      picture.second.height, picture.second.pixels, error))
          << error;
      std::string id = picture.first.substr(7, picture.first.size() - 11);  // "match3/<id>.png"
      list += "<texture id=\"" + id + "\" path=\"textures\\" + picture.first + "\"/>";
    }
    _folder.Write("match3.xml", list + "</Textures></Resources>");
    Core::resourceManager.LoadFromFile("match3.xml");
    Core::particleLibrary.effects["TimerBubbles"] = ParticleEffect();
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Sound::soundSystem.LoadSample("time_shine", "time_shine.wav", 8);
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

  // How many samples have been played since the set-up.
  int Plays() const {
    int plays = 0;
    for (const std::string& call : _bass.Calls()) {
      plays += call.compare(0, 18, "BASS_SamplePlayEx(") == 0 ? 1 : 0;
    }
    return plays;
  }

  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

}  // namespace match3test
