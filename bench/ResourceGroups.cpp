// A resource group of 100 generated 256 x 256 textures uploaded and released through the resource manager on the OpenGL device, in megabytes a second.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchDevice.h"
#include "BitmapFontMaker.h"
#include "core/DataFolder.h"
#include "core/XmlElement.h"
#include "graphics/ResourceManager.h"
#include "graphics/TextureFactory.h"
#include "main/BriefRun.h"
#include "program/ShutdownCore.h"

namespace {

constexpr int TEXTURES = 100;
constexpr int SIZE = 256;
constexpr int64_t GROUP_BYTES = int64_t{TEXTURES} * SIZE * SIZE * 4;
const char* const STORAGES[] = {"memory-keeping", "memory-reverse", "disk-onquery"};

// One group per storage kind, made once and kept to the end of the process.
struct Scene {
  std::vector<ObjectSmartPointer<XmlElement>> elements;

  Scene() {
    bench::OpenBenchDevice("ResourceGroups");
    for (int i = 0; i < TEXTURES; ++i) {
      std::vector<uint32_t> pixels(static_cast<size_t>(SIZE) * SIZE);
      for (size_t p = 0; p < pixels.size(); ++p) {
        pixels[p] = 0xFF000000u | static_cast<uint32_t>(i * 2) << 16 | static_cast<uint32_t>(p * 7 & 0xFFFF);
      }
      std::string path = Core::dataFolder + "t" + std::to_string(i) + ".png", error;
      if (!fontmaker::WritePng(path, SIZE, SIZE, pixels, error)) {
        std::abort();
      }
      for (const char* storage : STORAGES) {
        ObjectSmartPointer<XmlElement> element(new XmlElement("texture"));
        element->SetStringAttribute("upload", "manual");
        element->SetStringAttribute("groups", storage);
        element->SetStringAttribute("storage", storage);
        element->SetStringAttribute("path", path);
        elements.push_back(element);
        Core::resourceManager._textures[std::string(storage) + std::to_string(i)] =
            CreateTextureFromXml(WeakObjectSmartPointer<XmlElement>(element));
      }
    }
  }
};

Scene* theScene = nullptr;

// Every engine object must be gone before the exit check: the textures first, then the elements they
// were read from.
void DestroyScene() {
  ShutdownCore();
  delete theScene;
}

Scene& TheScene() {
  if (theScene == nullptr) {
    theScene = new Scene();
    std::atexit(DestroyScene);
  }
  return *theScene;
}

// Times the upload (upload true) or the release of the group, the other step untimed.
void Cycle(benchmark::State& state, bool upload) {
  TheScene();
  const std::string group = STORAGES[state.range(0)];
  for (auto _ : state) {
    if (!upload) {
      state.PauseTiming();
    }
    Core::resourceManager.UploadGroup(group);
    glFinish();
    if (upload) {
      state.PauseTiming();
    } else {
      state.ResumeTiming();
    }
    Core::resourceManager.ReleaseGroup(group);
    glFinish();
    if (upload) {
      state.ResumeTiming();
    }
  }
  state.SetBytesProcessed(state.iterations() * GROUP_BYTES);
  state.SetLabel(group);
}

void BM_UploadGroup(benchmark::State& state) { Cycle(state, true); }
void BM_ReleaseGroup(benchmark::State& state) { Cycle(state, false); }

}  // namespace

// A fixed count: a release takes far less time than the untimed upload around it, so a minimum
// time would run the slow untimed step thousands of times.
BENCHMARK(BM_UploadGroup)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(20))
    ->UseRealTime();
BENCHMARK(BM_ReleaseGroup)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(20))
    ->UseRealTime();
