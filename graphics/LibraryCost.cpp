// Estimating what a library's particle pools and keys would take before the systems are built.
#include "graphics/LibraryCost.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace particles {
namespace {

constexpr std::size_t MIB = std::size_t{1} << 20;
// A key takes a place in its track's list and one in its curve.
constexpr std::size_t KEY_BYTES = sizeof(TrackKey) + sizeof(KeyframeCurve::Key);

// The sum, held at one past the limit, so that no count of a file can overflow it.
std::size_t Add(std::size_t sum, std::size_t cost) {
  constexpr std::size_t PAST = MAX_LIBRARY_COST + 1;
  return std::min(sum + std::min(cost, PAST), PAST);
}

// The pool a system element asks for: "numOfParticles" as the system reads it, held to a pool's size.
std::size_t PoolOf(const TiXmlElement& system) {
  const char* text = system.Attribute("numOfParticles");
  if (text == nullptr) {
    return MAX_PARTICLES;
  }
  char* end = nullptr;
  errno = 0;
  const long count = std::strtol(text, &end, 10);
  if (end == text || errno == ERANGE) {
    return MAX_PARTICLES;
  }
  return static_cast<std::size_t>(std::max(0L, std::min(count, static_cast<long>(MAX_PARTICLES))));
}

// The keys of every spline of every track of a system element.
std::size_t KeysOf(const TiXmlElement& system) {
  std::size_t keys = 0;
  for (const TiXmlElement* param = system.FirstChildElement("Param"); param != nullptr;
       param = param->NextSiblingElement("Param")) {
    for (const TiXmlElement* spline = param->FirstChildElement("spline"); spline != nullptr;
         spline = spline->NextSiblingElement("spline")) {
      for (const TiXmlElement* key = spline->FirstChildElement("key"); key != nullptr;
           key = key->NextSiblingElement("key")) {
        ++keys;
      }
    }
  }
  return keys;
}

std::size_t ElementCost(const TiXmlElement& system) { return SystemCost(PoolOf(system), KeysOf(system)); }

}  // namespace

std::size_t SystemCost(std::size_t particles, std::size_t keys) {
  // Both are bounded by the file's size, so the product fits a 64-bit size.
  return (particles + 1) * (sizeof(Particle) + keys * KEY_BYTES);
}

std::size_t SystemCost(const ParticleSystem& system) {
  std::size_t keys = 0;
  for (const ParameterTrack& track : system.tracks) {
    keys += track.keys.size();
  }
  return SystemCost(system.particles.size(), keys);
}

std::size_t ParticlesCost(const TiXmlElement& root) {
  std::size_t cost = 0;
  for (const TiXmlElement* system = root.FirstChildElement("ParticleSystem"); system != nullptr;
       system = system->NextSiblingElement("ParticleSystem")) {
    cost = Add(cost, ElementCost(*system));
  }
  return cost;
}

std::size_t EffectsCost(const TiXmlElement& root, const std::map<std::string, ParticleSystem>& systems) {
  const bool definesSystems = root.Attribute("version") != nullptr;
  std::size_t cost = 0;
  for (const TiXmlElement* effect = root.FirstChildElement("Effect"); effect != nullptr;
       effect = effect->NextSiblingElement("Effect")) {
    for (const TiXmlElement* system = effect->FirstChildElement("ParticleSystem"); system != nullptr;
         system = system->NextSiblingElement("ParticleSystem")) {
      if (definesSystems) {
        cost = Add(cost, ElementCost(*system));
        continue;
      }
      const char* name = system->Attribute("name");
      const auto named = name == nullptr ? systems.end() : systems.find(name);
      cost = Add(cost, named == systems.end() ? 0 : SystemCost(named->second));
    }
  }
  return cost;
}

std::string LibraryCostFault(std::size_t cost) {
  if (cost <= MAX_LIBRARY_COST) {
    return std::string();
  }
  return "its systems would take more than " + std::to_string(MAX_LIBRARY_COST / MIB) +
         " MiB of particles and keys, the most a library may";
}

}  // namespace particles
