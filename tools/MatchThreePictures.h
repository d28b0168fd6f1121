// MatchThreePictures: the match-three chips, bonus chips and paint flares, each animation one frame sheet.
#pragma once

#include <cstdint>
#include <vector>

#include "SamplePictures.h"

namespace samples {

// A chip frame: 42 × 42, a disc on transparency (the corners stay transparent in every frame).
constexpr int CHIP_SIZE = 42;
// Nine chip colours, each an animation of 72 frames: 0 the chip at rest, 1 … 35 the selection pulse
// (the disc brightens towards white and back), 36 … 71 the idle wobble (the disc squashes and settles).
constexpr int CHIP_COLORS = 9;
constexpr int CHIP_FRAMES = 72;
constexpr int CHIP_SELECTION_FIRST = 1;
constexpr int CHIP_SELECTION_LAST = 35;
constexpr int CHIP_IDLE_FIRST = 36;
// The fill of chip colour c (0 … 8) at rest; its rim is darker and a small highlight lighter.
uint32_t ChipColor(int c);
Picture ChipFrame(int c, int frame);

// The five bonus chips (kinds 1 … 5: firecracker, black bomb, dynamite, nuke, lightning), 42 × 42
// frames on transparency; lightning has BONUS_LIGHTNING_FRAMES frames, the others BONUS_FRAMES.
constexpr int BONUS_KINDS = 5;
constexpr int BONUS_FRAMES = 16;
constexpr int BONUS_LIGHTNING_FRAMES = 32;
int BonusFrameCount(int kind);
Picture BonusFrame(int kind, int frame);

// The shine over a painted cell: 44 × 44 opaque frames of the silver or golden cell colour with a
// white band sweeping from the bottom-left to the top-right corner.
constexpr int FLARE_SIZE = 44;
constexpr int FLARE_FRAMES = 16;
constexpr uint32_t SILVER_CELL_COLOR = 0xFFB0B8C4;
constexpr uint32_t GOLDEN_CELL_COLOR = 0xFFD8A830;
Picture FlareFrame(bool golden, int frame);

// The frames laid out in a sheet of sheetWidth × sheetHeight in reading order from the top-left
// corner, as a grid animation cuts them; the rest of the sheet is transparent.
Picture FrameSheet(const std::vector<Picture>& frames, int sheetWidth, int sheetHeight);

// Every sheet, under "match3/": "chip0.png" … "chip8.png", the bonus chips by their animation names
// and the two flares.
NamedPictures MatchThreePictures();

}  // namespace samples
