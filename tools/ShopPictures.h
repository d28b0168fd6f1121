// ShopPictures: the shop's plants, their icons, the "not allowed" sign, the sell dialogs, the shop and help panels and the plate behind an icon's help.
#pragma once

#include "SamplePictures.h"

namespace samples {

// A swaying seaweed (a mesh layer), a rocking sea fan (a rotation layer), a crystal with its glow
// (a static and a flare layer) and a stone (a static layer) that is taller at its left end.
constexpr int SEAWEED_WIDTH = 48;
constexpr int SEAWEED_HEIGHT = 128;
constexpr int FAN_SIZE = 80;
constexpr int CRYSTAL_WIDTH = 40;
constexpr int CRYSTAL_HEIGHT = 64;
constexpr int GLOW_WIDTH = 64;
constexpr int GLOW_HEIGHT = 88;
constexpr int STONE_WIDTH = 72;
constexpr int STONE_HEIGHT = 40;
constexpr int SHOP_ICON_SIZE = 48;
constexpr int DISALLOWED_SIZE = 32;
constexpr int SHOP_PANEL_WIDTH = 140;
constexpr int SHOP_PANEL_HEIGHT = 360;
constexpr int HELP_PANEL_WIDTH = 260;
constexpr int HELP_PANEL_HEIGHT = 56;
// The plate that pops up with "Not enough money": the help panel's height, wide enough for the line
// with a margin on both sides.
constexpr int NO_MONEY_PANEL_WIDTH = 300;
// The plate behind an icon's help: its two or three lines and the stars of a plant or fish.
constexpr int HELP_BACK_WIDTH = 440;
constexpr int HELP_BACK_HEIGHT = 120;
// The sell dialog that warns of a drop is as wide as the plain one and a line pair taller: the warning
// takes two lines of its own under the question.
constexpr int SELL_DIALOG_MINUS_HEIGHT = 220;

constexpr uint32_t SEAWEED_COLOR = 0xFF20A040;
constexpr uint32_t FAN_COLOR = 0xFFE05070;
constexpr uint32_t CRYSTAL_COLOR = 0xFF80C0F0;
constexpr uint32_t GLOW_COLOR = 0xFF4080C0;
constexpr uint32_t STONE_COLOR = 0xFF807870;
constexpr uint32_t ICON_BACK_COLOR = 0xFF1A3A5A;
constexpr uint32_t DISALLOWED_COLOR = 0xFFE02020;
constexpr uint32_t SHOP_PANEL_COLOR = 0xFF204868;
constexpr uint32_t SELL_DIALOG_MINUS_RIM_COLOR = 0xFFE05050;
constexpr uint32_t HELP_PANEL_COLOR = 0xFF305878;
constexpr uint32_t HELP_BACK_COLOR = 0xFF183450;

NamedPictures ShopPictures();

}  // namespace samples
