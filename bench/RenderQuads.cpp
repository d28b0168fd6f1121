// 2000 textured, alpha-blended 32 × 32 quads a frame: through RenderDevice, and through raw OpenGL calls.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchDevice.h"
#include "app/Image.h"
#include "app/RenderDevice.h"
#include "core/DataFolder.h"
#include "app/OldTexture.h"
#include "main/BriefRun.h"
#include "platform/GLWindow.h"
#include "storage/PermanentStorage.h"

namespace {

constexpr int QUADS = 2000;
constexpr int SIZE = 32;
constexpr int TEXTURES = 2;  // alternated, so that every bind changes the texture

double deviceFrameSeconds = 0, rawFrameSeconds = 0;

// A texture's B, G, R, A texels: alpha ramps along the rows, each texture has its own colour.
std::vector<D3DCOLOR> TexelsOf(int t) {
  std::vector<D3DCOLOR> texels(SIZE * SIZE);
  for (int i = 0; i < SIZE * SIZE; ++i) {
    texels[i] = static_cast<D3DCOLOR>((i * 8) & 0xFF) << 24 | (t == 0 ? 0xFF4020u : 0x2040FFu);
  }
  return texels;
}

// The window, the device and the textures, made once for both benchmarks.
struct Scene {
  HWND window = nullptr;
  OldTexture textures[TEXTURES];
  GLuint rawTextures[TEXTURES] = {0, 0};

  Scene() {
    window = bench::OpenBenchDevice("RenderQuads");
    for (int t = 0; t < TEXTURES; ++t) {
      std::vector<D3DCOLOR> texels = TexelsOf(t);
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

struct RawVertex {
  float x, y, z;
  GLubyte rgba[4];
  float u, v;
};

// The pipeline the device sets up for these quads, written directly. Every switch either side
// touches is set here, so that nothing the device left behind changes what raw GL draws.
void SetUpRawGL(Scene& scene) {
  if (scene.rawTextures[0] == 0) {
    glGenTextures(TEXTURES, scene.rawTextures);
    for (int t = 0; t < TEXTURES; ++t) {
      std::vector<D3DCOLOR> texels = TexelsOf(t);
      glBindTexture(GL_TEXTURE_2D, scene.rawTextures[t]);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SIZE, SIZE, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
  }
  glViewport(0, 0, 800, 600);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 800, 0, 600, -1000, 1000);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);  // the clear writes depth, as the device's does
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_FOG);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CLIP_PLANE0);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_FOG_COORD_ARRAY);
}

// One raw frame, left in the back buffer.
void DrawRawFrame(Scene& scene) {
  glClearColor(60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (int i = 0; i < QUADS; ++i) {
    float x = float(QuadX(i)), y = float(QuadY(i));
    RawVertex quad[4] = {{x, y, 0, {255, 255, 255, 255}, 0, 0},
                         {x + SIZE, y, 0, {255, 255, 255, 255}, 1, 0},
                         {x, y + SIZE, 0, {255, 255, 255, 255}, 0, 1},
                         {x + SIZE, y + SIZE, 0, {255, 255, 255, 255}, 1, 1}};
    glBindTexture(GL_TEXTURE_2D, scene.rawTextures[i % TEXTURES]);
    glVertexPointer(3, GL_FLOAT, sizeof(RawVertex), &quad[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(RawVertex), quad[0].rgba);
    glTexCoordPointer(2, GL_FLOAT, sizeof(RawVertex), &quad[0].u);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
}

void PresentRawFrame(Scene& scene) {
  SDL_GL_SwapWindow(reinterpret_cast<SDL_Window*>(scene.window));
  glFinish();
}

// The raw benchmark changed GL state behind the device's back: the device sets all of its own again.
void SetUpDevice() {
  Render::device.Reset();
}

// One device frame up to the present; the caller ends the scene (which presents).
void DrawDeviceFrame(Scene& scene) {
  RenderDevice& device = Render::device;
  device.BeginScene();
  device.Begin2D();
  device.EnableAlphaBlend(true);
  device.SetBlendMode(0);
  for (int i = 0; i < QUADS; ++i) {
    device.BindTexture(scene.textures[i % TEXTURES]);
    device.DrawRect(QuadX(i), QuadY(i), SIZE, SIZE);
  }
  device.End2D();
}

// CPU time of the whole process (llvmpipe's threads included): steadier than wall time on a busy machine.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void CountFrames(benchmark::State& state, double wallSeconds, double cpuSeconds) {
  double frames = double(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["cpu_ms_per_frame"] = cpuSeconds * 1000 / frames;
  state.counters["wall_ms_per_frame"] = wallSeconds * 1000 / frames;
}

std::vector<GLubyte> ReadFrame() {
  std::vector<GLubyte> pixels(800 * 600 * 4);
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, 800, 600, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Draws one frame each way and compares the pictures, pixel for pixel; leaves GL state as the
// device wants it. Returns an error text, empty when both draw the same.
std::string CompareFrames(Scene& scene) {
  SetUpRawGL(scene);
  DrawRawFrame(scene);
  std::vector<GLubyte> raw = ReadFrame();
  PresentRawFrame(scene);
  SetUpDevice();
  DrawDeviceFrame(scene);
  std::vector<GLubyte> device = ReadFrame();
  Render::device.EndScene();
  glFinish();
  size_t differing = 0, first = raw.size();
  for (size_t i = 0; i < raw.size(); i += 4) {
    if (std::memcmp(&raw[i], &device[i], 4) != 0) {
      first = differing++ == 0 ? i : first;
    }
  }
  // The picture must show the quads: the background alone would also match.
  size_t background = 0;
  for (size_t i = 0; i < raw.size(); i += 4) {
    background += raw[i] == 60 && raw[i + 1] == 60 && raw[i + 2] == 60;
  }
  if (differing > 0) {
    char text[160];
    std::snprintf(text, sizeof text, "%zu pixels differ; first at (%zu, %zu): raw %02x%02x%02x%02x, device %02x%02x%02x%02x",
                  differing, first / 4 % 800, first / 4 / 800, raw[first + 3], raw[first + 2], raw[first + 1],
                  raw[first], device[first + 3], device[first + 2], device[first + 1], device[first]);
    return text;
  }
  if (background * 2 > raw.size() / 4) {
    return "the frames show mostly background";
  }
  return "";
}

void BM_RawGL(benchmark::State& state) {
  Scene& scene = TheScene();
  std::string error = CompareFrames(scene);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  SetUpRawGL(scene);
  double cpuStarted = ProcessCpuSeconds();
  auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    DrawRawFrame(scene);
    PresentRawFrame(scene);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  CountFrames(state, seconds, ProcessCpuSeconds() - cpuStarted);
  rawFrameSeconds = seconds / double(state.iterations());
}

void BM_RenderDevice(benchmark::State& state) {
  Scene& scene = TheScene();
  std::string error = CompareFrames(scene);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  SetUpDevice();
  double cpuStarted = ProcessCpuSeconds();
  auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    DrawDeviceFrame(scene);
    Render::device.EndScene();
    glFinish();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  CountFrames(state, seconds, ProcessCpuSeconds() - cpuStarted);
  deviceFrameSeconds = seconds / double(state.iterations());
  if (rawFrameSeconds > 0) {
    state.counters["device_over_raw"] = deviceFrameSeconds / rawFrameSeconds;
  }
}

}  // namespace

BENCHMARK(BM_RawGL)->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(3.0))->UseRealTime();
BENCHMARK(BM_RenderDevice)->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(3.0))->UseRealTime();
