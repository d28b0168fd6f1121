// ComfortFlowSounds: steady loops made of whole periods, a hum for the compressor and a purr for the filter.
#include "ComfortFlowSounds.h"

#include <cmath>

#include "Pi.h"

namespace samples {

NamedSounds ComfortFlowSounds() {
  Sound compressor = Synthesize(1.0, [](double t) {
    const double hum = std::sin(2.0 * PI * 100.0 * t) + 0.4 * std::sin(2.0 * PI * 200.0 * t);
    const double flutter = 0.6 + 0.4 * std::sin(2.0 * PI * 8.0 * t);
    return 0.18 * hum * flutter;
  });
  Sound filter = Synthesize(1.0, [](double t) {
    const double purr = std::sin(2.0 * PI * 150.0 * t) + 0.3 * std::sin(2.0 * PI * 450.0 * t);
    const double swell = 0.7 + 0.3 * std::sin(2.0 * PI * 2.0 * t);
    return 0.12 * purr * swell;
  });
  return {{"compressor_work.wav", compressor}, {"filter_work.wav", filter}};
}

}  // namespace samples
