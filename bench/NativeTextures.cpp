// Native textures on the OpenGL device: 2000 quads a frame with every texture's own stage states, and a memory-reverse unload/load cycle.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchDevice.h"
#include "BitmapFontMaker.h"
#include "app/RenderDevice.h"
#include "core/DataFolder.h"
#include "core/XmlElement.h"
#include "graphics/AlwaysLoadedTexture.h"
#include "graphics/NativeTexture.h"
#include "graphics/ReferenceCountingTexture.h"
#include "main/BriefRun.h"

namespace {

constexpr int QUADS = 2000;
constexpr int SIZE = 32;

// Alpha ramps along the rows; each picture has its own colour.
void WritePicture(const std::string& path, int size, uint32_t color) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // The shift binds tighter than the OR, so the ramp fills the top byte and color the lower
    // three; color must leave its top byte zero. In a picture 32 wide, column 1 has alpha 8 and
    // column 31 has 248, and the next row starts at 0 again. A 512 wide row holds 16 such ramps.
    pixels[i] = static_cast<uint32_t>((i * 8) & 0xFF) << 24 | color;
  }
  std::string error;
  if (!fontmaker::WritePng(path, size, size, pixels, error)) {
    std::abort();
  }
}

// The window, the device and the textures, made once and kept to the end of the process.
struct Scene {
  HWND window = nullptr;
  // Element() hands out weak pointers only, so this list is what keeps the elements alive for the
  // textures built from them.
  std::vector<ObjectSmartPointer<XmlElement>> elements;
  std::vector<ObjectSmartPointer<Texture>> quads;

  WeakObjectSmartPointer<XmlElement> Element(const std::string& path, const char* storage, const char* filter,
                                             const char* address, const char* colorOp) {
    ObjectSmartPointer<XmlElement> element(new XmlElement("texture"));
    element->SetStringAttribute("path", path);
    element->SetStringAttribute("storage", storage);
    element->SetStringAttribute("filter", filter);
    element->SetStringAttribute("address", address);
    element->SetStringAttribute("colorOp", colorOp);
    elements.push_back(element);
    return WeakObjectSmartPointer<XmlElement>(element);
  }

  Scene() {
    window = bench::OpenBenchDevice("NativeTextures");
    std::string a = Core::dataFolder + "a.png", b = Core::dataFolder + "b.png";
    WritePicture(a, SIZE, 0xFF4020u);
    WritePicture(b, SIZE, 0x2040FFu);
    WritePicture(Core::dataFolder + "large.png", 512, 0x40FF20u);
    // Neighbouring quads differ in texture, filter, address and colour operation.
    quads.emplace_back(new AlwaysLoadedTexture<Pow2NativeTexture>(Element(a, "memory-keeping", "linear", "clamp", "modulate")));
    quads.emplace_back(new AlwaysLoadedTexture<AsIsNativeTexture>(Element(b, "memory-reverse", "point", "wrap", "add")));
    quads.emplace_back(new AlwaysLoadedTexture<Pow2NativeTexture>(Element(b, "disk-preload", "nearest", "repeat", "noalpha")));
    quads.emplace_back(new AlwaysLoadedTexture<AsIsNativeTexture>(Element(a, "disk-onquery", "bilinear", "clamp", "modulate")));
  }
};

Scene* theScene = nullptr;

// Every engine object must be gone before the exit check, and every texture unloaded before the device goes.
void DestroyScene() {
  theScene->quads.clear();
  for (ObjectSmartPointer<XmlElement>& element : theScene->elements) {
    element->MarkAllVisited();
  }
  delete theScene;
  Render::device.Release();
}

Scene& TheScene() {
  if (theScene == nullptr) {
    theScene = new Scene;
    // Exit handlers run in reverse order with the destruction of static objects, so statics
    // already constructed at this point still exist when DestroyScene runs.
    std::atexit(DestroyScene);
  }
  return *theScene;
}

// The remainder keeps the quad within the 800 pixel width: x is at most 767 and the right edge
// 799. For example, i = 21 gives 777 % 768 = 9.
int QuadX(int i) { return (i * 37) % (800 - SIZE); }
int QuadY(int i) { return (i * 53) % (600 - SIZE); }

void BM_NativeTextureQuads(benchmark::State& state) {
  Scene& scene = TheScene();
  RenderDevice& device = Render::device;
  for (auto _ : state) {
    device.BeginScene();
    device.Begin2D();
    device.EnableAlphaBlend(true);
    device.SetBlendMode(0);
    for (int i = 0; i < QUADS; ++i) {
      // The textures alternate with each quad, so no two successive quads share one; each of the
      // four is drawn 500 times a frame.
      scene.quads[i % scene.quads.size()]->Draw(QuadX(i), QuadY(i));
    }
    device.End2D();
    device.EndScene();
    glFinish();
  }
  // A rate counter is divided by the elapsed time, which UseRealTime below makes wall time.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MemoryReverseUnloadLoad512(benchmark::State& state) {
  Scene& scene = TheScene();
  ReferenceCountingTexture<AsIsNativeTexture> texture(
      scene.Element(Core::dataFolder + "large.png", "memory-reverse", "linear", "clamp", "modulate"));
  // The loop needs one reference held at its start. Release then takes the count from 1 to 0,
  // which unloads the picture, and Acquire loads it again and restores 1. The Release after the
  // loop gives back this first reference.
  texture.Acquire();
  for (auto _ : state) {
    texture.Release();
    texture.Acquire();
    glFinish();
  }
  texture.Release();
}

}  // namespace

// Time spent waiting in glFinish need not show as CPU time, so wall time decides the results and
// the number of iterations.
BENCHMARK(BM_NativeTextureQuads)->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(3.0))->UseRealTime();
BENCHMARK(BM_MemoryReverseUnloadLoad512)->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(2.0))->UseRealTime();
