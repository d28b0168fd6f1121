// ParticleSystem: one emitter of a fixed pool of textured quads animated along ten parameter tracks.
#pragma once

#include <string>
#include <vector>

#include "graphics/KeyframeCurve.h"

class OldTexture;
class TiXmlElement;

// One key of a track's curve as the file gives it.
struct TrackKey {
  float value = 0.0f;  // the value drawn last
  float time = 0.0f;
  float initial = 0.0f;
  float variation = 0.0f;
  bool offset = false;  // the value adds to the previous key's drawn value
};

// One animated quantity of a particle: driven by a rate, or by a curve over the life share 0..1.
class ParameterTrack {
 public:
  // Reads a "Param" element; scale is kept, and a "spline" child replaces the keys and the curve.
  void Load(const TiXmlElement* element, float factor);
  // Draws value, rate and rateChange and, for a curve, new key values.
  void Randomize();
  void Update(float dt, float share);

  float value = 0.0f;
  float initial = 0.0f;
  float variation = 0.0f;
  float scale = 1.0f;  // 1, or degrees to radians for the angle and spin tracks
  float rate = 0.0f;   // per second
  float d = 0.0f;
  float dVariation = 0.0f;
  float rateChange = 0.0f;  // per second per second
  float dd = 0.0f;          // never read from a file
  float ddVariation = 0.0f;
  bool isSpline = false;
  std::vector<TrackKey> keys;
  KeyframeCurve curve;

 private:
  void RandomizePlain();
  // Draws every key's value in list order and copies them into the curve's keys by position.
  void DrawKeyValues();
};

struct Particle {
  // The tracks' order in the pool and in the file's reading order of the prototype.
  enum Track { X, Y, SIZE, ANGLE, V, SPIN, RED, GREEN, BLUE, ALPHA, TRACK_COUNT };

  float life = 0.0f;       // seconds this life lasts
  float age = 0.0f;        // seconds since birth; negative while waiting for the first birth
  float offsetX = 0.0f;    // start point relative to the emitter
  float offsetY = 0.0f;
  float baseX = 0.0f;      // emitter position the particle is attached to
  float baseY = 0.0f;
  float movedX = 0.0f;     // distance travelled in velocity mode
  float movedY = 0.0f;
  float direction = 0.0f;  // radians
  bool alive = false;
  ParameterTrack tracks[TRACK_COUNT];
};

// The most particles one system draws: the shared vertex buffer holds that many quads.
constexpr int MAX_PARTICLES = 300;

class ParticleSystem {
 public:
  enum EmitterType { POINT_EMITTER = 0, LINE_EMITTER = 1, RECT_EMITTER = 2, ELLIPSE_EMITTER = 3 };

  ParticleSystem();

  // Reads one "ParticleSystem" element of a particle file.
  void Load(const TiXmlElement* element);
  // At most MAX_PARTICLES; new particles have zeroed tracks.
  void SetParticleCount(int n);
  void Restart();
  void Update(float dt);
  // Draws the living particles in one call, then restores ordinary alpha blending.
  void Draw();
  void InitParticle(Particle& particle, int index);

  std::vector<Particle> particles;
  float lifeInitial = 0.0f;
  float lifeVariation = 0.0f;
  float time = 0.0f;
  float startTime = 0.0f;
  // Shared with every system of the same image; the texture cache owns it.
  const OldTexture* texture = nullptr;
  bool emitting = true;
  bool countingDeaths = false;
  int deadCount = 0;
  bool additive = true;
  int emitterType = POINT_EMITTER;
  float emitterAngle = 0.0f;  // radians
  float emitterRange = 0.0f;
  float emitterOrientation = 0.0f;
  float shapeWidth = 0.0f;
  float shapeHeight = 0.0f;
  float ellipseThickness = 0.0f;  // read, not used
  ParameterTrack tracks[Particle::TRACK_COUNT];  // prototypes copied into every particle
  float positionX = 0.0f;  // emitter position, set by the owning effect
  float positionY = 0.0f;
  bool linkedParticles = false;
  bool orientParticles = false;
  bool isVelocity = false;
  bool isEqual = false;

  // What an effect keeps of each of its systems.
  float bornTime = 0.0f;  // effect time at which the system starts
  bool needStartDeadCounter = false;
  float deadCountTime = 0.0f;  // seconds of running after which emission stops
  bool waiting = true;
  bool finished = false;

 private:
  void UpdateParticle(Particle& particle, float dt);
  float OrientationOf(const Particle& particle) const;
};

// The image of a particle file's path, loaded and uploaded on first use and kept until
// ClearParticleTextures; the path is completed with "textures\Particles\" unless it starts with "textures".
const OldTexture* GetParticleTexture(const std::string& path);
std::string CompleteParticleTexturePath(const std::string& path);
// The number of images loaded so far, for the check that each file is loaded once.
int ParticleTextureLoads();
// Releases every cached image; systems that still point at one must not be drawn afterwards.
void ClearParticleTextures();
