// MatchThreeFramePictures: the sample ornaments the match-three field places around and inside its playing area.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// Seven kinds, "scope_decor1" … "scope_decor7"; kinds 1 to 6 have a second variant with "2" appended.
// Each kind is a filled shape of its own size; the first variant is gold, the second copper, kind 7
// (the side ornament, which has no variant) pale green.
constexpr int FRAME_DECOR_KINDS = 7;
constexpr int FRAME_DECOR_WIDTHS[FRAME_DECOR_KINDS] = {60, 24, 20, 24, 40, 28, 14};
constexpr int FRAME_DECOR_HEIGHTS[FRAME_DECOR_KINDS] = {22, 24, 28, 18, 16, 26, 60};
constexpr uint32_t FRAME_DECOR_GOLD = 0xFFE8C050;
constexpr uint32_t FRAME_DECOR_COPPER = 0xFFC87038;
constexpr uint32_t FRAME_DECOR_SIDE = 0xFFA0D8A0;

// Every picture above, under "match3/".
NamedPictures MatchThreeFramePictures();

}  // namespace samples
