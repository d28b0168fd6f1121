// OpeningDecorPictures: the frames of the cockle shell, the chest and its flash, the helmet with its eyes and ring, and the diver.
#pragma once

#include "SamplePictures.h"

namespace samples {

// Frame counts of the numbered pictures under "opening_decor/" (shell1.png ... and so on).
constexpr int SHELL_FRAMES = 4;
constexpr int CHEST_FRAMES = 3;
constexpr int CHEST_FLARE_FRAMES = 3;
constexpr int HELMET_FRAMES = 3;
constexpr int HELMET_EYES_FRAMES = 5;
constexpr int DIVER_FRAMES = 4;

// Every frame of the four opening decorations, and the helmet's ring.
NamedPictures OpeningDecorPictures();

}  // namespace samples
