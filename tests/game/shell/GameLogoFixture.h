// Title logo tests: textures that journal each draw with the device's state, and the logo's sample on the recording mixer.
#pragma once

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/ObjectSmartPointer.h"
#include "core/Random.h"
#include "game/shell/GameLogoControl.h"
#include "graphics/FRect.h"
#include "graphics/ResourceManager.h"
#include "graphics/Texture.h"
#include "gui/ControlFactory.h"
#include "platform/BassRecorder.h"
#include "support/ParsedXml.h"
#include "support/RenderDeviceFixture.h"

namespace logotest {

// One draw: the texture, the point given (a quad's first corner), the world matrix's scale, turn and
// translation, and the alpha byte.
struct LogoDrawn {
  std::string texture;
  bool quad;
  FPoint at;
  float scale;
  float degrees;  // the world matrix's turn about z
  float worldX;
  float worldY;
  int alpha;
};

// A texture of a given size that journals each draw with the device's state.
class JournalTexture : public Texture {
 public:
  JournalTexture(std::string name, int width, int height, std::vector<LogoDrawn>& journal)
      : _name(std::move(name)), _width(width), _height(height), _journal(journal) {}
  void Acquire() override {}
  void Release() override {}
  void Load() override {}
  void Unload() override {}
  Rect GetRectangle() override { return Rect(0, 0, _width, _height); }
  void DrawTriangle(const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FPoint&) override {}
  void DrawColoredQuad(const FPoint& p1, const Color&, const FPoint&, const Color&, const FPoint&, const Color&,
                       const FPoint&, const Color&, const FRect&) override {
    Record(p1, true);
  }
  void DrawQuad(const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FRect&) override {}
  void DrawFloatRect(const FRect&, const FRect&) override {}
  void DrawRect(const Rect&, const FRect&) override {}
  void DrawAtFPoint(const FPoint& p) override { Record(p, false); }
  void Draw(int x, int y) override { DrawAtFPoint(FPoint(x, y)); }
  void DrawRectSilhouette(const Rect&, const FRect&) override {}
  void DrawSilhouette(int, int) override {}
  bool IsPointOpaque(const Point&) override { return true; }
  bool IsPointTransparent(const Point&) override { return false; }

 private:
  void Record(const FPoint& p, bool quad) {
    D3DMATRIX world;
    Render::device._d3dDevice->GetTransform(D3DTS_WORLD, &world);
    const float scale = std::sqrt(world._11 * world._11 + world._12 * world._12);
    _journal.push_back({_name, quad, p, scale, std::atan2(world._12, world._11) * 57.29578f, world._41, world._42,
                        static_cast<int>(Render::device.GetCurrentColor() >> 24)});
  }

  std::string _name;
  int _width;
  int _height;
  std::vector<LogoDrawn>& _journal;
};

// The recording device; the textures "back" and "front" (64 × 48), "letter" (20 × 30) and "odd"
// (32 × 32) in the resource manager; the sample "quenbor_sound" (handle 1) and the track "theme"
// (handle 2) on the recording mixer; the generator seeded with 1.
class GameLogoTest : public RenderDeviceFixture {
 protected:
  static constexpr DWORD SAMPLE = 1;
  static constexpr DWORD THEME = 2;

  // The control is gone by TearDown; its pointer's destructor may not throw here.
  ~GameLogoTest() noexcept override {}

  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
    math::SeedRandom(1);
    AddTexture("back", 64, 48);
    AddTexture("front", 64, 48);
    AddTexture("letter", 20, 30);
    AddTexture("odd", 32, 32);
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Sound::soundSystem.LoadSample("quenbor_sound", "quenbor.wav", 1);
    Sound::soundSystem.LoadTrack("theme", "menu", "theme.wav");
    _bass.ClearCalls();
  }
  void TearDown() override {
    _logo = ObjectSmartPointer<Control>();
    for (const char* id : {"back", "front", "letter", "odd"}) {
      Core::resourceManager._textures.erase(id);
    }
    // A fresh sound system forgets the names, so that the next test may load them again.
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    RenderDeviceFixture::TearDown();
  }

  void AddTexture(const std::string& id, int width, int height) {
    Core::resourceManager._textures[id] = ObjectSmartPointer<Texture>(new JournalTexture(id, width, height, _drawn));
  }

  // The logo at (100, 50) with these options and bubble elements, built by the factory; every part of
  // the element must have been read.
  GameLogoControl& Build(const std::string& options, const std::string& bubbles) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<GameLogoControl><position x=\"100\" y=\"50\"/><options " + options + "/>" + bubbles + "</GameLogoControl>");
    _logo = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    EXPECT_TRUE(xe->IsAllVisited());
    return Logo();
  }
  GameLogoControl& Logo() { return *_logo.DynamicCast<GameLogoControl>().operator->(); }

  // n bubbles of back and front only, 100 pixels apart.
  static std::string PlainBubbles(int n) {
    std::string bubbles;
    for (int i = 0; i < n; ++i) {
      bubbles += "<bubble x=\"" + std::to_string(100 * i) + "\" y=\"0\" radius=\"2.0\" bottom=\"back\" up=\"front\"/>";
    }
    return bubbles;
  }

  // The draws of one Draw of the logo.
  std::vector<LogoDrawn> DrawOnce() {
    _drawn.clear();
    Logo().Draw();
    return _drawn;
  }

  std::vector<LogoDrawn> _drawn;
  ObjectSmartPointer<Control> _logo;
  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

}  // namespace logotest
