// Scenery tests: small pictures on the recording device, controls built from text, and what a draw recorded.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "MatrixProduct.h"
#include "core/Random.h"
#include "core/XmlDocumentRead.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlFactory.h"
#include "support/FailureCapture.h"
#include "support/RenderDeviceFixture.h"

namespace scenerytest {

// One recorded quad: its extent, the texture set for it and its four corner alphas.
struct Quad {
  float left, bottom, right, top;
  int64_t texture;             // the recorder's id of the texture bound at the draw
  std::vector<int> alphas;     // in strip order
  std::vector<DeviceVertex> vertices;  // placed by the world matrix of the draw

  float Width() const { return right - left; }
  float CentreX() const { return (left + right) / 2; }
  float CentreY() const { return (bottom + top) / 2; }
};

// The pictures: "back" 32 x 16; the frame animations "crab" (5 frames) and "mill" (8 frames), frame i
// being i + 1 pixels wide, so that a drawn width names the frame; the animation "light" of three 4 x 4
// frames with repeating coordinates; "bubble" 8 x 4.
class SceneryTest : public RenderDeviceFixture {
 protected:
  static constexpr int CRAB_FRAMES = 5;
  static constexpr int MILL_FRAMES = 8;
  static constexpr int LIGHT_FRAMES = 3;

  ~SceneryTest() noexcept override {}
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
    math::SeedRandom(1);
    Picture("back.png", 32, 16);
    Picture("bubble.png", 8, 4);
    for (int i = 0; i < CRAB_FRAMES; ++i) {
      Picture("crab" + std::to_string(i) + ".png", i + 1, 2);
    }
    for (int i = 0; i < MILL_FRAMES; ++i) {
      Picture("mill" + std::to_string(i) + ".png", i + 1, 2);
    }
    for (int i = 0; i < LIGHT_FRAMES; ++i) {
      Picture("light" + std::to_string(i) + ".png", 4, 4);
    }
    const std::string folder = _folder.Path();
    _folder.Write("scenery.xml",
                  "<Resources>"
                  "<Textures upload=\"always\" storage=\"memory-keeping\">"
                  "<texture id=\"back\" path=\"" + folder + "back.png\"/>"
                  "<texture id=\"bubble\" path=\"" + folder + "bubble.png\"/>"
                  "</Textures>"
                  "<Animations><TextureSetAnimation id=\"light\" start=\"0\" step=\"1\" count=\"3\">"
                  "<texture upload=\"always\" storage=\"memory-keeping\" address=\"repeat\" path=\"" + folder +
                  "light[frameId].png\"/></TextureSetAnimation></Animations>"
                  "<FrameAnimations>"
                  "<animation id=\"crab\" path=\"" + folder +
                  "\" prefix=\"crab\" format=\"png\" keys=\"5\" start=\"0\" step=\"1\"/>"
                  "<animation id=\"mill\" path=\"" + folder +
                  "\" prefix=\"mill\" format=\"png\" keys=\"8\" start=\"0\" step=\"1\"/>"
                  "</FrameAnimations>"
                  "</Resources>");
    Core::resourceManager.LoadFromFile(_folder.File("scenery.xml"));
  }
  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    Core::resourceManager.Clear();
    Core::resourceManager._frameAnimations.Clear();
    RenderDeviceFixture::TearDown();
  }

  void Picture(const std::string& name, int width, int height) {
    std::string error;
    ASSERT_TRUE(fontmaker::WritePng(_folder.File(name), width, height,
                                    std::vector<uint32_t>(static_cast<size_t>(width * height), 0xFFFFFFFF), error))
        << error;
  }

  // The control as the factory builds it from its element, every part of which it must read.
  template <class T>
  T& Build(const std::string& text) {
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), document->GetRoot());
    document->GetRoot()->CheckAllVisited();
    _log->Clear();
    return *_control.DynamicCast<T>().operator->();
  }

  // The quads of one Draw, in drawing order.
  std::vector<Quad> Drawn() {
    _log->Clear();
    _control->Draw();
    std::vector<Quad> quads;
    int64_t texture = 0;
    // Row vectors times the world matrix, as the device places them; it starts as the identity.
    std::vector<float> world = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetTexture") {
        texture = call.args.at(1);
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
      Quad quad;
      quad.vertices = call.VerticesAs<DeviceVertex>();
      for (DeviceVertex& v : quad.vertices) {
        const float x = v.x, y = v.y;
        v.x = x * world[0] + y * world[4] + world[12];
        v.y = x * world[1] + y * world[5] + world[13];
      }
      quad.left = quad.right = quad.vertices[0].x;
      quad.bottom = quad.top = quad.vertices[0].y;
      for (const DeviceVertex& v : quad.vertices) {
        quad.left = std::min(quad.left, v.x), quad.right = std::max(quad.right, v.x);
        quad.bottom = std::min(quad.bottom, v.y), quad.top = std::max(quad.top, v.y);
        quad.alphas.push_back(static_cast<int>(v.diffuse >> 24));
      }
      quad.texture = texture;
      quads.push_back(quad);
    }
    return quads;
  }


  // The recorded calls of a name with their text, in order.
  std::vector<std::string> CallsOf(const std::string& name) const {
    std::vector<std::string> lines;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == name) {
        lines.push_back(call.ToString());
      }
    }
    return lines;
  }

  ObjectSmartPointer<Control> _control;
};

// The alpha the device gives a corner of alpha a while the current alpha is opaque: (a × 255) >> 8.
inline int DrawnAlpha(int a) { return a * 255 >> 8; }

}  // namespace scenerytest
