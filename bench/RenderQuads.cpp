// 2000 textured, alpha-blended 32 × 32 quads a frame: through RenderDevice, and through raw OpenGL calls.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/Image.h"
#include "app/RenderDevice.h"
#include "core/DataFolder.h"
#include "graphics/OldTexture.h"
#include "platform/GLWindow.h"
#include "storage/PermanentStorage.h"

namespace {

constexpr int QUADS = 2000;
constexpr int SIZE = 32;
constexpr int TEXTURES = 2;  // alternated, so that every bind changes the texture

double deviceFrameSeconds = 0, rawFrameSeconds = 0;

// The window, the device and the textures, made once for both benchmarks.
struct Scene {
  HWND window = nullptr;
  OldTexture textures[TEXTURES];
  GLuint rawTextures[TEXTURES] = {0, 0};
  std::vector<D3DCOLOR> texels;

  Scene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    char folder[] = "/tmp/quenbor-bench-XXXXXX";
    Core::dataFolder = std::string(mkdtemp(folder)) + "/";
    std::ofstream(Core::dataFolder + "Storage.xml") << "<Storage><Globals/><ActivePlayer name=\"Bench\"/></Storage>";
    PermanentStorage::Load();
    imageBuffer = new BYTE[IMAGE_BUFFER_SIZE];
    decodeBuffer = new BYTE[IMAGE_BUFFER_SIZE];
    window = platform::CreateGLWindow("RenderQuads", 800, 600, false);
    Render::device.Create(window, false);
    texels.resize(SIZE * SIZE);
    for (int t = 0; t < TEXTURES; ++t) {
      for (int i = 0; i < SIZE * SIZE; ++i) {
        texels[i] = static_cast<D3DCOLOR>((i * 8) & 0xFF) << 24 | (t == 0 ? 0xFF4020u : 0x2040FFu);
      }
      OldTexture& texture = textures[t];
      texture.image = Image{};
      texture.image.width = texture.image.height = SIZE;
      texture.image.components = 4;
      texture.image.alphaChannel = true;
      std::memcpy(imageBuffer, texels.data(), texels.size() * 4);
      Render::device.CreateTexture(&texture);
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

int QuadX(int i) { return (i * 37) % (800 - SIZE); }
int QuadY(int i) { return (i * 53) % (600 - SIZE); }

void BM_RawGL(benchmark::State& state) {
  Scene& scene = TheScene();
  // The same pipeline the device sets up, written directly.
  if (scene.rawTextures[0] == 0) {
    glGenTextures(TEXTURES, scene.rawTextures);
    for (int t = 0; t < TEXTURES; ++t) {
      glBindTexture(GL_TEXTURE_2D, scene.rawTextures[t]);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SIZE, SIZE, 0, GL_BGRA, GL_UNSIGNED_BYTE, scene.texels.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
  }
  struct Vertex {
    float x, y, z;
    GLubyte rgba[4];
    float u, v;
  };
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 800, 0, 600, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CLIP_PLANE0);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    glClearColor(60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < QUADS; ++i) {
      float x = float(QuadX(i)), y = float(QuadY(i));
      Vertex quad[4] = {{x, y, 0, {255, 255, 255, 255}, 0, 0},
                        {x + SIZE, y, 0, {255, 255, 255, 255}, 1, 0},
                        {x, y + SIZE, 0, {255, 255, 255, 255}, 0, 1},
                        {x + SIZE, y + SIZE, 0, {255, 255, 255, 255}, 1, 1}};
      glBindTexture(GL_TEXTURE_2D, scene.rawTextures[i % TEXTURES]);
      glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &quad[0].x);
      glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), quad[0].rgba);
      glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &quad[0].u);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    SDL_GL_SwapWindow(reinterpret_cast<SDL_Window*>(scene.window));
    glFinish();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  rawFrameSeconds = seconds / double(state.iterations());
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void BM_RenderDevice(benchmark::State& state) {
  Scene& scene = TheScene();
  RenderDevice& device = Render::device;
  // The raw benchmark changed GL state behind the device's back: reset it to the device's own.
  device.Reset();
  auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    device.BeginScene();
    device.Begin2D();
    device.EnableAlphaBlend(true);
    device.SetBlendMode(0);
    for (int i = 0; i < QUADS; ++i) {
      device.BindTexture(scene.textures[i % TEXTURES]);
      device.DrawRect(QuadX(i), QuadY(i), SIZE, SIZE);
    }
    device.End2D();
    device.EndScene();
    glFinish();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  deviceFrameSeconds = seconds / double(state.iterations());
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  if (rawFrameSeconds > 0) {
    state.counters["device_over_raw"] = deviceFrameSeconds / rawFrameSeconds;
  }
}

}  // namespace

BENCHMARK(BM_RawGL)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_RenderDevice)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
