// ParticleSystem: loading a system from its file element, births, the per-frame update and drawing.
#include "graphics/ParticleSystem.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "app/ImageLoader.h"
#include "app/OldTexture.h"
#include "app/ParticleVertexBuffer.h"
#include "app/RenderDevice.h"
#include "core/Math.h"
#include "core/Random.h"
#include "graphics/ParticleAttributes.h"

namespace {

// Angles are degrees in the files and radians in memory: Load converts the emitter's three angles
// with this factor, while the angle and spin tracks carry it as their scale and apply it at each
// draw of a random value.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float RANDOM_SCALE = 1.0f / 32767.0f;
// The generator's range spread over [0, 2 pi - 0.001].
constexpr float RANDOM_TO_ANGLE = 0.00019172294f;

// A random number from 0 to 1, both ends included, as the generator's largest number is 32767.
float RandomShare() { return static_cast<float>(math::RandomNumber()) * RANDOM_SCALE; }

// A track's random value around initial, of half-width variation, with the track's scale.
float RandomTrackValue(float scale, float initial, float variation) {
  // Both ends are scaled, so initial 90 with variation 10 in a track of degrees gives 80 to 100
  // degrees, in radians.
  return math::RandomInRange(scale * initial - scale * variation, scale * (initial + variation));
}

// The names of the tracks in the order a system's file element is read.
struct TrackName {
  const char* name;
  Particle::Track track;
};
// Load walks this table rather than the file, so the tracks draw their random numbers in this
// order however the Param elements are sorted.
const TrackName TRACK_READ_ORDER[] = {{"x", Particle::X},         {"y", Particle::Y},
                                      {"size", Particle::SIZE},   {"angle", Particle::ANGLE},
                                      {"red", Particle::RED},     {"green", Particle::GREEN},
                                      {"blue", Particle::BLUE},   {"alpha", Particle::ALPHA},
                                      {"spin", Particle::SPIN},   {"v", Particle::V}};
// The order in which a birth draws the tracks.
const Particle::Track TRACK_BIRTH_ORDER[] = {Particle::X,   Particle::Y,     Particle::SIZE, Particle::ANGLE,
                                             Particle::RED, Particle::GREEN, Particle::BLUE, Particle::ALPHA,
                                             Particle::V,   Particle::SPIN};
// The tracks that follow plain time in track mode, in update order.
const Particle::Track TRACK_MODE_ORDER[] = {Particle::X,   Particle::Y,     Particle::SIZE, Particle::ANGLE,
                                            Particle::RED, Particle::GREEN, Particle::BLUE, Particle::ALPHA};
// Velocity mode moves the particle itself; x and y are not used.
const Particle::Track VELOCITY_MODE_ORDER[] = {Particle::SIZE,  Particle::ANGLE, Particle::RED,
                                               Particle::GREEN, Particle::BLUE,  Particle::ALPHA};

// A colour channel: clamped in float first, so that no value outside an int is ever converted.
DWORD ColorByte(float value) { return static_cast<DWORD>(std::min(255.0f, std::max(0.0f, value))); }

// The share of the life that has passed; a life of exactly 0 stays at the start of its tracks.
float LifeShare(const Particle& particle) { return particle.life != 0.0f ? particle.age / particle.life : 0.0f; }

// Owns the textures under their completed paths; systems hold plain pointers into it, which stay
// good until ClearParticleTextures.
std::map<std::string, std::unique_ptr<OldTexture>> textureCache;
// Counts the loads, not the textures held: clearing the cache does not set it back.
int textureLoads = 0;

}  // namespace

// Value, rate and rate of change are drawn independently, each around its own centre and with the
// track's scale.
void ParameterTrack::RandomizePlain() {
  value = RandomTrackValue(scale, initial, variation);
  rate = RandomTrackValue(scale, d, dVariation);
  rateChange = RandomTrackValue(scale, dd, ddVariation);
}

// Draws a new value for each key and copies it to the curve key of the same index. The times stay
// as they are. The caller must recalculate the curve's gradients afterwards, as they depend on
// these values.
void ParameterTrack::DrawKeyValues() {
  for (std::size_t j = 0; j < keys.size(); ++j) {
    keys[j].value = RandomTrackValue(scale, keys[j].initial, keys[j].variation);
    // An offset key counts from the value just drawn for the key before it, so offsets add up:
    // keys of 10, then offsets 5 and 5 without variation, give 10, 15 and 20. The first key has
    // nothing before it and stays absolute.
    if (keys[j].offset && j > 0) {
      keys[j].value += keys[j - 1].value;
    }
    if (j < curve.keys.size()) {
      curve.keys[j].value = keys[j].value;
    }
  }
}

// Reads a track from its Param element, multiplying the file's values by factor, which must not be
// 0 because the keys are also divided by it. The plain values are cleared first, so a missing
// attribute means 0 even when the track was loaded before. Without a spline child the track
// follows value and rate; with one it follows the curve.
void ParameterTrack::Load(const TiXmlElement* element, float factor) {
  value = initial = variation = rate = d = dVariation = rateChange = dd = ddVariation = 0.0f;
  isSpline = false;
  particles::ReadFloat(element, "initial", initial);
  particles::ReadFloat(element, "variation", variation);
  initial *= factor;
  variation *= factor;
  particles::ReadFloat(element, "d", d);
  particles::ReadFloat(element, "dVariation", dVariation);
  d *= factor;
  dVariation *= factor;
  RandomizePlain();

  const TiXmlElement* spline = element->FirstChildElement("spline");
  if (spline == nullptr) {
    return;
  }
  isSpline = true;
  // One spline makes the track's whole curve, so that drawn values and times stay together.
  keys.clear();
  curve.keys.clear();
  const TiXmlElement* first = spline->FirstChildElement("key");
  // The first key decides for the whole spline: if it has no time, the times of later keys are not
  // read and all are spaced evenly.
  bool timed = first != nullptr && first->Attribute("time") != nullptr;
  // A key that omits an attribute keeps the one of the key before it.
  TrackKey key;
  for (const TiXmlElement* keyXml = first; keyXml != nullptr; keyXml = keyXml->NextSiblingElement("key")) {
    if (timed) {
      particles::ReadFloat(keyXml, "time", key.time);
    }
    // The key holds values already multiplied by factor. Going back to the file's units lets a
    // missing attribute pass through the multiplication below unchanged instead of being
    // multiplied twice.
    float keyInitial = key.initial / factor;
    float keyVariation = key.variation / factor;
    particles::ReadFloat(keyXml, "initial", keyInitial);
    particles::ReadFloat(keyXml, "variation", keyVariation);
    key.initial = keyInitial * factor;
    key.variation = keyVariation * factor;
    // Unlike the other attributes, offset is not carried over from the key before; each key must
    // ask for it.
    key.offset = false;
    particles::ReadBool(keyXml, "offset", key.offset);
    key.value = math::RandomInRange(key.initial - key.variation, key.initial + key.variation);
    keys.push_back(key);
  }
  if (!timed && !keys.empty()) {
    // Even times from 0 to exactly 1; a single key stays at 0.
    float step = keys.size() > 1 ? 1.0f / static_cast<float>(keys.size() - 1) : 0.0f;
    // Five keys get a step of 0.25 and the times 0, 0.25, 0.5, 0.75 and 1. The last is then set
    // outright, since adding up a rounded step can end just beside 1.
    float time = 0.0f;
    for (TrackKey& timeless : keys) {
      timeless.time = time;
      time += step;
    }
    if (keys.size() > 1) {
      keys.back().time = 1.0f;
    }
  }
  for (const TrackKey& each : keys) {
    curve.AddKey(each.time, each.value);
  }
  // The curve was filled with values that lack the track's scale and the offsets. They are
  // replaced here, and only then can the gradients be calculated.
  DrawKeyValues();
  curve.CalculateGradient();
}

// Gives a newborn particle's own copy of the track its random course. A spline track starts at its
// first key, so its value is right even before the first Update.
void ParameterTrack::Randomize() {
  RandomizePlain();
  if (!isSpline) {
    return;
  }
  DrawKeyValues();
  curve.CalculateGradient();
  if (!curve.keys.empty()) {
    value = curve.keys[0].value;
  }
}

// Moves the track on by one step. A spline looks its value up from the share of life passed and
// ignores dt; a plain track adds up its rate.
void ParameterTrack::Update(float dt, float share) {
  if (isSpline) {
    value = curve.GetValue(share);
  } else {
    // The value moves by the rate from before this step: value 0, rate 10 and rate change -20 give
    // value 1 and rate 8 after 0.1 s, then 1.8 and 6.
    value += dt * rate;
    rate += dt * rateChange;
  }
}

ParticleSystem::ParticleSystem() {
  tracks[Particle::ANGLE].scale = DEGREES_TO_RADIANS;
  tracks[Particle::SPIN].scale = DEGREES_TO_RADIANS;
}

// Fills the system from its element. It creates no births: Restart must run before the particles
// have lives, positions and tracks of their own.
void ParticleSystem::Load(const TiXmlElement* element) {
  for (const TrackName& entry : TRACK_READ_ORDER) {
    // Every Param of the name is loaded in turn, so of several with one name the last decides the
    // plain values.
    for (const TiXmlElement* param = element->FirstChildElement("Param"); param != nullptr;
         param = param->NextSiblingElement("Param")) {
      const char* name = param->Attribute("name");
      if (name != nullptr && std::string(name) == entry.name) {
        tracks[entry.track].Load(param, 1.0f);
      }
    }
  }
  std::string texturePath;
  bool hasTexture = particles::ReadString(element, "texture", texturePath);
  additive = true;
  particles::ReadFloat(element, "lifeInitial", lifeInitial);
  particles::ReadFloat(element, "lifeVariation", lifeVariation);
  particles::ReadFloat(element, "startTime", startTime);
  particles::ReadBool(element, "linkedParticles", linkedParticles);
  particles::ReadBool(element, "additive", additive);
  particles::ReadBool(element, "orientParticles", orientParticles);
  particles::ReadBool(element, "isVelocity", isVelocity);
  particles::ReadBool(element, "isEqual", isEqual);

  // A missing or unknown emitterType leaves a point emitter.
  emitterType = POINT_EMITTER;
  std::string type;
  particles::ReadString(element, "emitterType", type);
  particles::ReadFloat(element, "emitterAngle", emitterAngle);
  particles::ReadFloat(element, "emitterRange", emitterRange);
  particles::ReadFloat(element, "emitterOrientation", emitterOrientation);
  emitterAngle *= DEGREES_TO_RADIANS;
  emitterRange *= DEGREES_TO_RADIANS;
  emitterOrientation *= DEGREES_TO_RADIANS;
  // The shapes share two fields: shapeWidth is the horizontal radius of an ellipse, the whole
  // length of a line or the width of a rectangle.
  if (type == "ellipse") {
    emitterType = ELLIPSE_EMITTER;
    particles::ReadFloat(element, "ellipseRHor", shapeWidth);
    particles::ReadFloat(element, "ellipseRVert", shapeHeight);
    particles::ReadFloat(element, "ellipseThickness", ellipseThickness);
  } else if (type == "line") {
    emitterType = LINE_EMITTER;
    particles::ReadFloat(element, "lineLength", shapeWidth);
  } else if (type == "rect") {
    emitterType = RECT_EMITTER;
    particles::ReadFloat(element, "rectWidth", shapeWidth);
    particles::ReadFloat(element, "rectHeight", shapeHeight);
  }

  if (hasTexture) {
    texture = GetParticleTexture(texturePath);
  }
  // Starting from the present size makes a missing numOfParticles keep the count.
  int count = static_cast<int>(particles.size());
  particles::ReadInt(element, "numOfParticles", count);
  SetParticleCount(count);
}

// Clamps the count to 0 to MAX_PARTICLES, so a negative number gives an empty system. Particles
// added here take their tracks and life from the next Restart.
void ParticleSystem::SetParticleCount(int n) {
  particles.resize(static_cast<std::size_t>(std::max(0, std::min(n, MAX_PARTICLES))));
}

// Begins the system again with every particle alive and waiting for its first birth. Each gets its
// own copy of the system's tracks, so a later change to those tracks shows only after another
// Restart. The position must be set before the call, as InitParticle copies it.
void ParticleSystem::Restart() {
  time = 0.0f;
  countingDeaths = false;
  emitting = true;
  deadCount = 0;
  for (std::size_t k = 0; k < particles.size(); ++k) {
    Particle& particle = particles[k];
    // A negative age is the wait before birth: startTime 2 spreads the births over the next 1.999
    // s. With startTime 0 the age comes out between 0 and 0.001, so the particle is born at once.
    particle.age = -(RandomShare() * (startTime - 0.001f));
    particle.alive = true;
    particle.life = math::RandomInRange(lifeInitial - lifeVariation, lifeInitial + lifeVariation);
    std::copy(std::begin(tracks), std::end(tracks), std::begin(particle.tracks));
    InitParticle(particle, static_cast<int>(k));
  }
}

// Places a particle at the emitter, draws its tracks afresh and picks its direction. Age and life
// are left to the caller. The index matters only for evenly spread directions.
void ParticleSystem::InitParticle(Particle& particle, int index) {
  particle.baseX = positionX;
  particle.baseY = positionY;
  particle.offsetX = 0.0f;
  particle.offsetY = 0.0f;
  float base = 0.0f;
  float o = emitterOrientation;
  if (emitterType == ELLIPSE_EMITTER) {
    float theta = static_cast<float>(math::RandomNumber()) * RANDOM_TO_ANGLE;
    float px = std::cos(theta) * shapeWidth;
    float py = std::sin(theta) * shapeHeight;
    // The point on the ellipse is turned by the emitter's orientation, and the base direction
    // turns with it, so that an emitter angle of 0 points outwards.
    particle.offsetX = px * std::cos(o) - py * std::sin(o);
    particle.offsetY = px * std::sin(o) + py * std::cos(o);
    base = theta + o;
  } else if (emitterType == LINE_EMITTER) {
    // The birth point lies up to half the length either side of the centre, and the base direction
    // is square to the line.
    float e = math::RandomInRange(-shapeWidth / 2.0f, shapeWidth / 2.0f);
    particle.offsetX = e * std::cos(o);
    particle.offsetY = e * std::sin(o);
    base = o + Math::NEAREST_PI / 2.0f;
  }
  particle.movedX = 0.0f;
  particle.movedY = 0.0f;
  particle.direction = 0.0f;
  for (Particle::Track track : TRACK_BIRTH_ORDER) {
    particle.tracks[track].Randomize();
  }
  if (isEqual) {
    float n = static_cast<float>(particles.size());
    // Dividing by the count, not the count less one, keeps a full circle from using one direction
    // twice: four particles over 360 degrees around 0 get -180, -90, 0 and 90.
    particle.direction = base + (emitterAngle - emitterRange / 2.0f + emitterRange * static_cast<float>(index) / n);
  } else {
    particle.direction =
        base + math::RandomInRange(emitterAngle - emitterRange / 2.0f, emitterAngle + emitterRange / 2.0f);
  }
}

// Ages every particle, lets those at the end of their life die or be born again, and moves the
// living ones. ParticleEffect::Update compares deadCount with the number of particles to see that
// the system is done, so each particle may be counted only once.
void ParticleSystem::Update(float dt) {
  time += dt;
  for (std::size_t k = 0; k < particles.size(); ++k) {
    Particle& particle = particles[k];
    // A waiting particle follows the emitter, so it is born where the emitter is then and not
    // where it was at Restart.
    if (particle.age < 0.0f) {
      particle.baseX = positionX;
      particle.baseY = positionY;
    }
    particle.age += dt;
    // A life of 0 or less never ends, so such a particle is neither reborn nor counted as dead.
    if (particle.age >= particle.life && particle.life > 0.0f) {
      // The alive flag stops a second count, because a dead particle goes on ageing and reaches
      // its life again. Deaths before countingDeaths is set are not counted, so it has to be set
      // together with clearing emitting.
      if (countingDeaths && particle.alive) {
        ++deadCount;
      }
      // Time beyond the end of life is dropped: age 0.95 with life 1 and a step of 0.1 restarts at
      // 0, not 0.05. A rebirth does not wait for startTime again.
      particle.age = 0.0f;
      if (emitting) {
        particle.life = math::RandomInRange(lifeInitial - lifeVariation, lifeInitial + lifeVariation);
        InitParticle(particle, static_cast<int>(k));
      } else {
        particle.alive = false;
      }
    }
    if (particle.age >= 0.0f && particle.alive) {
      UpdateParticle(particle, dt);
    }
  }
}

// Advances the tracks and, in velocity mode, the particle's own path. In track mode x and y are
// the path themselves, and v and spin stand still.
void ParticleSystem::UpdateParticle(Particle& particle, float dt) {
  float share = LifeShare(particle);
  if (!isVelocity) {
    for (Particle::Track track : TRACK_MODE_ORDER) {
      particle.tracks[track].Update(dt, share);
    }
    return;
  }
  for (Particle::Track track : VELOCITY_MODE_ORDER) {
    particle.tracks[track].Update(dt, share);
  }
  float v = particle.tracks[Particle::V].value;
  // Spin is an angle added to the heading, not a speed of turning; the particle curves only as the
  // track's value changes.
  float heading = particle.direction + particle.tracks[Particle::SPIN].value;
  particle.movedX += dt * v * std::cos(heading);
  particle.movedY += dt * v * std::sin(heading);
  // These two follow the move so that the step uses the speed and heading from its start; v 100 at
  // heading 0 moves the particle 10 to the right in 0.1 s.
  particle.tracks[Particle::V].Update(dt, share);
  particle.tracks[Particle::SPIN].Update(dt, share);
}

// The extra turn, in radians, that points a particle along its path, or 0 when the system does not
// orient its particles. Velocity mode has the heading at hand; track mode derives it from how x
// and y are changing.
float ParticleSystem::OrientationOf(const Particle& particle) const {
  if (!orientParticles) {
    return 0.0f;
  }
  if (isVelocity) {
    return particle.direction + particle.tracks[Particle::SPIN].value;
  }
  float share = LifeShare(particle);
  const ParameterTrack& x = particle.tracks[Particle::X];
  const ParameterTrack& y = particle.tracks[Particle::Y];
  float dx = x.isSpline ? x.curve.GetGradient(share) : x.rate;
  float dy = y.isSpline ? y.curve.GetGradient(share) : y.rate;
  float angle = std::atan2(dy, dx);
  // atan2 gives -pi to pi; negative angles are moved up a full turn, so -pi/2 becomes 3 pi/2.
  return angle < 0.0f ? angle + 2.0f * Math::NEAREST_PI : angle;
}

// Writes two triangles for each born, living particle into the shared vertex buffer and draws them
// in one call. The buffer is overwritten by the next system's Draw, so it has to be submitted
// here.
void ParticleSystem::Draw() {
  if (texture != nullptr) {
    Render::device.BindTexture(*texture);
  }
  Render::device.SetBlendMode(additive ? RenderDevice::BLEND_ADDITIVE : RenderDevice::BLEND_NORMAL);
  // Corners and texture coordinates of the two triangles of a quad of side 1.
  static const float CORNERS[6][4] = {{-0.5f, -0.5f, 0.0f, 0.0f}, {0.5f, -0.5f, 1.0f, 0.0f},
                                      {-0.5f, 0.5f, 0.0f, 1.0f},  {0.5f, -0.5f, 1.0f, 0.0f},
                                      {-0.5f, 0.5f, 0.0f, 1.0f},  {0.5f, 0.5f, 1.0f, 1.0f}};
  std::vector<DeviceVertex>& vertices = particleVertexBuffer.vertices;
  int quads = 0;
  for (Particle& particle : particles) {
    // The limit on quads also bounds the writes below: the buffer needs room for MAX_PARTICLES * 6
    // vertices.
    if (particle.age < 0.0f || !particle.alive || quads >= MAX_PARTICLES) {
      continue;
    }
    const ParameterTrack* tracks = particle.tracks;
    // Packed as alpha, red, green, blue from the top byte: 255, 255, 128 and 0 give 0xFFFF8000.
    D3DCOLOR colour = (ColorByte(tracks[Particle::ALPHA].value) << 24) | (ColorByte(tracks[Particle::RED].value) << 16) |
                      (ColorByte(tracks[Particle::GREEN].value) << 8) | ColorByte(tracks[Particle::BLUE].value);
    // Linked particles move along with the emitter for their whole life; others stay based where
    // they were born.
    if (linkedParticles) {
      particle.baseX = positionX;
      particle.baseY = positionY;
    }
    float cx = particle.baseX + particle.offsetX;
    float cy = particle.baseY + particle.offsetY;
    if (isVelocity) {
      cx += particle.movedX;
      cy += particle.movedY;
    } else {
      cx += tracks[Particle::X].value;
      cy += tracks[Particle::Y].value;
    }
    // The size track holds half the side, so a size of 16 draws a quad 32 wide.
    float side = 2.0f * tracks[Particle::SIZE].value;
    float angle = tracks[Particle::ANGLE].value + OrientationOf(particle);
    float cosA = std::cos(angle);
    float sinA = std::sin(angle);
    for (int corner = 0; corner < 6; ++corner) {
      float dx = CORNERS[corner][0] * side;
      float dy = CORNERS[corner][1] * side;
      DeviceVertex& vertex = vertices[static_cast<std::size_t>(quads * 6 + corner)];
      vertex.x = cx + dx * cosA - dy * sinA;
      vertex.y = cy + dx * sinA + dy * cosA;
      vertex.z = 0.0f;
      vertex.diffuse = colour;
      vertex.u = CORNERS[corner][2];
      vertex.v = CORNERS[corner][3];
    }
    ++quads;
  }
  particleVertexBuffer.vertexCount = quads * 6;
  if (quads > 0) {
    Render::device.FillVertexBuffer(particleVertexBuffer);
    Render::device.DrawVertexBuffer(particleVertexBuffer);
  }
  // Normal blending is put back so that an additive system does not affect what is drawn next.
  Render::device.SetBlendMode(RenderDevice::BLEND_NORMAL);
}

// Paths that begin with "textures" are taken as complete; "smoke.png" becomes
// "textures\Particles\smoke.png". The test is case-sensitive, and a path shorter than the prefix
// simply fails it.
std::string CompleteParticleTexturePath(const std::string& path) {
  return path.compare(0, 8, "textures") == 0 ? path : "textures\\Particles\\" + path;
}

// Returns the texture from the cache, loading and uploading it on first use. The completed path is
// the key, so the short and the full spelling of one file share a texture. The cache keeps
// ownership; callers must not delete the result.
const OldTexture* GetParticleTexture(const std::string& path) {
  std::string fullPath = CompleteParticleTexturePath(path);
  auto found = textureCache.find(fullPath);
  if (found != textureCache.end()) {
    return found->second.get();
  }
  std::unique_ptr<OldTexture> loaded(new OldTexture);
  LoadImage(loaded->image, fullPath);
  loaded->Upload();
  ++textureLoads;
  return textureCache.emplace(fullPath, std::move(loaded)).first->second.get();
}

int ParticleTextureLoads() { return textureLoads; }

// Releases each texture from the device while its object still exists, then deletes the objects.
// Systems and their copies keep their old pointers, so they must not be drawn again until they
// have fetched a texture anew.
void ClearParticleTextures() {
  for (auto& entry : textureCache) {
    Render::device.ReleaseTexture(entry.second.get());
  }
  textureCache.clear();
}
