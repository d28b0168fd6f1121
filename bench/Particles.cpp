// 20 particle systems of 300 particles each, updated and drawn every frame on the OpenGL device; the
// engine's time (update and draw calls) is timed apart from the driver's (glFinish).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "BenchDevice.h"
#include "app/OldTexture.h"
#include "core/Random.h"
#include "graphics/ParticleSystem.h"

namespace {

constexpr int SYSTEMS = 20;
constexpr int TEXTURE_SIZE = 32;

// A soft white disc, as the sample particle image.
void MakeTexture(OldTexture& texture) {
  // The fade falls with the squared distance from the centre and reaches zero at radius 16. Texel
  // (16, 16) has dx = dy = 0.5, so fade is 1 - 0.5 / 256 = 0.998 and alpha 254; corner (0, 0)
  // gives 1 - 480.5 / 256, about -0.88.
  std::vector<D3DCOLOR> texels(TEXTURE_SIZE * TEXTURE_SIZE);
  for (int y = 0; y < TEXTURE_SIZE; ++y) {
    for (int x = 0; x < TEXTURE_SIZE; ++x) {
      float dx = x + 0.5f - TEXTURE_SIZE / 2.0f;
      float dy = y + 0.5f - TEXTURE_SIZE / 2.0f;
      float fade = 1.0f - (dx * dx + dy * dy) / (TEXTURE_SIZE * TEXTURE_SIZE / 4.0f);
      // Negative fades are clamped before the cast, because converting a negative float to an
      // unsigned type is undefined. The colour stays white even where alpha is 0, so filtering at
      // the rim brings in no dark fringe.
      texels[y * TEXTURE_SIZE + x] = static_cast<D3DCOLOR>(fade > 0.0f ? fade * 255.0f : 0.0f) << 24 | 0xFFFFFFu;
    }
  }
  texture.image = Image{};
  texture.image.width = texture.image.height = TEXTURE_SIZE;
  texture.image.components = 4;
  texture.image.alphaChannel = true;
  // The pixels travel through the shared imageBuffer, not through the texture object, so they must
  // be in place before CreateTexture.
  std::memcpy(imageBuffer, texels.data(), texels.size() * 4);
  Render::device.CreateTexture(&texture);
}

// A fountain of sparks in velocity mode whose alpha follows a curve over the life.
ParticleSystem MakeSystem(const OldTexture& texture, int index) {
  ParticleSystem system;
  // Only the address is kept here, so the texture must outlive every system made from it.
  system.texture = &texture;
  system.lifeInitial = 1.0f;
  system.lifeVariation = 0.5f;
  system.startTime = 0.5f;
  system.isVelocity = true;
  // Even indices blend additively and odd ones do not, so neighbours in the draw order alternate.
  system.additive = index % 2 == 0;
  system.emitterAngle = 1.5707964f;
  system.emitterRange = 2.0f;
  system.tracks[Particle::SIZE].initial = 6.0f;
  system.tracks[Particle::SIZE].variation = 2.0f;
  system.tracks[Particle::V].initial = 120.0f;
  system.tracks[Particle::V].variation = 40.0f;
  system.tracks[Particle::RED].initial = 255.0f;
  system.tracks[Particle::GREEN].initial = 180.0f;
  system.tracks[Particle::BLUE].initial = 80.0f;
  ParameterTrack& alpha = system.tracks[Particle::ALPHA];
  alpha.isSpline = true;
  // Alpha rises from 0 to 255 at time 0.2 and falls back to 0 at 1. Each key goes into both the
  // list and the curve, and the gradient is calculated once all three are in.
  for (float time : {0.0f, 0.2f, 1.0f}) {
    TrackKey key;
    key.time = time;
    key.initial = time == 0.2f ? 255.0f : 0.0f;
    alpha.keys.push_back(key);
    alpha.curve.AddKey(time, key.initial);
  }
  alpha.curve.CalculateGradient();
  system.SetParticleCount(MAX_PARTICLES);
  // The emitters stand in a row from x = 40 to 40 + 36 * 19 = 724.
  system.positionX = 40.0f + 36.0f * index;
  system.positionY = 150.0f;
  system.Restart();
  return system;
}

void BM_Particles20SystemsOf300(benchmark::State& state) {
  static OldTexture texture;
  static bool opened = false;
  // The library may call this function several times, so the device and texture are made on the
  // first call only.
  if (!opened) {
    bench::OpenBenchDevice("Particles");
    MakeTexture(texture);
    opened = true;
  }
  // A fixed seed restarts the random sequence, so repetitions begin from the same state.
  math::SeedRandom(1);
  std::vector<ParticleSystem> systems;
  for (int i = 0; i < SYSTEMS; ++i) {
    systems.push_back(MakeSystem(texture, i));
  }
  double finishSeconds = 0.0;
  double updateSeconds = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Render::device.BeginScene();
    Render::device.Begin2D();
    Render::device.EnableAlphaBlend(true);
    for (ParticleSystem& system : systems) {
      system.Update(1.0f / 60.0f);
    }
    auto updated = std::chrono::steady_clock::now();
    for (ParticleSystem& system : systems) {
      system.Draw();
    }
    Render::device.End2D();
    Render::device.EndScene();
    auto drawn = std::chrono::steady_clock::now();
    // Waits until the driver has completed the frame. It comes after drawn is taken, so the wait
    // counts in finishSeconds and not in the iteration time.
    glFinish();
    auto finished = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
    finishSeconds += std::chrono::duration<double>(finished - drawn).count();
    updateSeconds += std::chrono::duration<double>(updated - start).count();
  }
  // Summed seconds become mean microseconds per frame: 0.002 s over 100 iterations gives 20.
  state.counters["glFinish_us"] =
      benchmark::Counter(finishSeconds * 1e6 / static_cast<double>(state.iterations()));
  state.counters["update_us"] =
      benchmark::Counter(updateSeconds * 1e6 / static_cast<double>(state.iterations()));
  state.SetLabel("time: update and draw calls of one frame; update_us: the updates alone; glFinish_us: the driver finishing it");
}
BENCHMARK(BM_Particles20SystemsOf300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
