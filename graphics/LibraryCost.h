// The cost of a particle or effect library's systems, estimated from its text before they are built:
// the memory of their particle pools and keys, which every running copy of a system holds again and
// goes through each frame.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "graphics/ParticleSystem.h"

class TiXmlElement;

namespace particles {

// The most a library's systems may cost, in bytes: 32 MiB, two hundred times what the largest sample
// library asks for, copied when an effect starts and walked in a few milliseconds a frame.
constexpr std::size_t MAX_LIBRARY_COST = std::size_t{32} << 20;

// The bytes of a system with that many particles and keys (over all its tracks): its prototype and one
// running copy, each particle with its own copy of every key.
std::size_t SystemCost(std::size_t particles, std::size_t keys);
// The same for a system already built.
std::size_t SystemCost(const ParticleSystem& system);

// The costs below add up to one past MAX_LIBRARY_COST at most, whatever the file holds.
// The cost of the systems a particle file's root defines, each as many particles as its
// "numOfParticles" gives (the most a pool holds when it gives none that reads) with every key of its
// tracks' splines.
std::size_t ParticlesCost(const TiXmlElement& root);
// The cost of the systems an effect file's root defines in place ("version") or names from systems,
// the library's prototypes (a name it lacks costs nothing).
std::size_t EffectsCost(const TiXmlElement& root, const std::map<std::string, ParticleSystem>& systems);

// Why a library of that cost must be left out, in words ("its systems would take more than 32 MiB of
// particles and keys, the most a library may"); empty when it may be built.
std::string LibraryCostFault(std::size_t cost);

}  // namespace particles
