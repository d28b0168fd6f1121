// ComfortFlowPictures: the compressor and the air filter, usual and upgraded, their icons and the comfort page's buttons.
#pragma once

#include "SamplePictures.h"

namespace samples {

// Sizes and the body colours that a read-back frame looks for: each device's body is solid at its middle.
constexpr int COMPRESSOR_WIDTH = 44;
constexpr int COMPRESSOR_HEIGHT = 36;
constexpr int COMPRESSOR_UPGRADED_WIDTH = 32;
constexpr int COMPRESSOR_UPGRADED_HEIGHT = 24;
constexpr int FILTER_BASE_WIDTH = 40;
constexpr int FILTER_BASE_HEIGHT = 72;
constexpr int FILTER_UPGRADED_BASE_WIDTH = 44;
constexpr int FILTER_UPGRADED_BASE_HEIGHT = 76;
constexpr int FILTER_FAN_SIZE = 24;
constexpr int FILTER_LAYER_HEIGHT = 12;
// The price is written on the button: across the whole of "buy", beside the upgrade's arrow at its left
// end on "upgrade".
constexpr int COMFORT_BUTTON_WIDTH = 60;
constexpr int COMFORT_BUTTON_HEIGHT = 22;
constexpr int COMFORT_BUTTON_MARK_X = 8;
// A fully upgraded device's button: a gold plate with a bold dark tick in its middle.
constexpr uint32_t COMFORT_DONE_COLOR = 0xFFD8A830;
constexpr uint32_t COMFORT_DONE_MARK_COLOR = 0xFF183020;
constexpr uint32_t COMPRESSOR_COLOR = 0xFF5878A0;
constexpr uint32_t COMPRESSOR_UPGRADED_COLOR = 0xFF40B080;
constexpr uint32_t FILTER_COLOR = 0xFFB07040;
constexpr uint32_t FILTER_UPGRADED_COLOR = 0xFFD0A020;

// Under "comfort/": "compressor.png", "compressor_upgraded.png", "filter_base.png", "filter_fan.png",
// "filter_layer.png" and their "_upgraded" forms, "icon_compressor.png", "icon_filter.png", and the
// buttons every device's icon offers: "buy.png", "upgrade.png" and "done.png".
NamedPictures ComfortFlowPictures();

}  // namespace samples
