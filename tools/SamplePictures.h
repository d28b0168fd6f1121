// SamplePictures: the engine's generated sample pictures, shared by the generator and the tests that draw them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "PictureDrawing.h"

namespace samples {

// Pictures by their file path under the pictures folder. Each area of the sample game draws its own in a
// file of its own, and WriteSamplePictures writes them all.
using NamedPictures = std::vector<std::pair<std::string, Picture>>;

// 100 × 60, no two mirror images or turns alike: a colour ramp that differs at every pixel, with a
// transparent triangle at the top-left corner and a transparent square hole right of the middle.
Picture TestPicture();

// 64 × 64, a 4 × 4 grid of 16 × 16 opaque cells, each of one colour of its own (AtlasCellColor);
// cell (0, 0) is the bottom-left one. Partial textures cut their rectangles out of it.
constexpr int ATLAS_CELL = 16;
Picture AtlasPicture();
uint32_t AtlasCellColor(int column, int row);

// 24 × 16, opaque, its left half one colour and its right half another: the trimmed picture that an
// extension texture shows with transparent margins around it.
Picture MarginPicture();
constexpr uint32_t MARGIN_LEFT_COLOR = 0xFFFF8000;
constexpr uint32_t MARGIN_RIGHT_COLOR = 0xFF0080FF;

// 32 × 32 pointer images, black-outlined shapes on transparency, each with its hot spot (counted from the
// top-left corner, right and down) on an opaque pixel: an arrow whose tip at (4, 1) has only transparent
// pixels left of and above it, a pointing hand whose fingertip corner is at (7, 1) (greyer when pressed),
// and a red slashed circle centred on (15, 15).
constexpr int CURSOR_SIZE = 32;
Picture CursorNormalPicture();
Picture CursorActivePicture();
Picture CursorPressedPicture();
Picture CursorForbiddenPicture();

// 16 × 16, opaque, frame i (1 to WALK_FRAMES) of the numbered "walk" pictures in one colour of its own.
constexpr int WALK_FRAMES = 4;
constexpr int WALK_SIZE = 16;
uint32_t WalkFrameColor(int i);
Picture WalkFrame(int i);

// 32 × 32, transparent but for two trimmed frames packed into it, which PackedCompanion describes
// (positions counted down from the top edge, as the companion file counts them).
struct PackedFrame {
  int width, height, x, y, frameWidth, frameHeight, innerX, innerY;
  uint32_t color;
};
constexpr int PACKED_SIZE = 32;
constexpr PackedFrame PACKED_FRAMES[] = {
    {10, 6, 0, 0, 20, 16, 3, 2, 0xFFE02020},
    {4, 8, 10, 20, 8, 12, 0, 4, 0xFF2020E0},
};
Picture PackedPicture();
// The companion frame list of PackedPicture.
std::string PackedCompanion();

// TILE_SIZE square, opaque: the tiles that a resource list loads for every file of their folder, each a
// face of its colour inside a dark rim TILE_RIM pixels wide.
Picture TilePicture(uint32_t color);
constexpr int TILE_SIZE = 40;
constexpr int TILE_RIM = 3;
constexpr uint32_t TILE_RIM_COLOR = 0xFF302418;
constexpr uint32_t RED_TILE_COLOR = 0xFFC00000;
constexpr uint32_t BLUE_TILE_COLOR = 0xFF0000C0;
// The colour of a tile of that face colour at (x, y).
uint32_t TileColor(uint32_t face, int x, int y);

// 120 × 40 push-button looks: a filled plate with a dark rim, its four corners cut off by transparent
// triangles (x + y below BUTTON_CORNER from each corner). A button whose label stands beside it has a
// white arrow in the middle, which sits one pixel lower and further right when pressed: pointing right
// on one that leads on ("button_*.png"), left on one that leads back ("back_button_*.png"); a button
// that carries its label ("plain_button_*.png", and the main menu's MENU_BUTTON_WIDTH wide
// "menu_button_*.png") is a bare plate, so that nothing covers the label.
constexpr int BUTTON_WIDTH = 120;
constexpr int MENU_BUTTON_WIDTH = 200;
constexpr int BUTTON_HEIGHT = 40;
constexpr int BUTTON_CORNER = 8;
constexpr uint32_t BUTTON_RIM_COLOR = 0xFF102040;
constexpr uint32_t BUTTON_ARROW_COLOR = 0xFFFFFFFF;
constexpr uint32_t BUTTON_NORMAL_COLOR = 0xFF3060C0;
constexpr uint32_t BUTTON_ACTIVE_COLOR = 0xFF50A0F0;
constexpr uint32_t BUTTON_PRESSED_COLOR = 0xFFE08020;
constexpr uint32_t BUTTON_DISABLED_COLOR = 0xFF808080;
enum class ButtonArrow { NONE, FORWARD, BACK };
Picture ButtonPicture(uint32_t fill, bool pressed, ButtonArrow arrow = ButtonArrow::FORWARD, int width = BUTTON_WIDTH);

// 320 × 160, the sample dialog's panel: an opaque brown plate inside a light rim three pixels wide.
constexpr int DIALOG_PANEL_WIDTH = 320;
constexpr int DIALOG_PANEL_HEIGHT = 160;
constexpr uint32_t DIALOG_PANEL_COLOR = 0xFF705030;
constexpr uint32_t DIALOG_RIM_COLOR = 0xFFE8D8B0;
Picture DialogPanelPicture();

// Writes every sample picture below folder (which ends in '/'), with the packed picture's companion
// and the tiles in the sub-folder "tiles" (made when missing); false with a message on failure.
// 800 × 600, opaque, the first screen's background: water over a band of sand along the bottom (y below
// 80), the water lighter above y 400.
constexpr uint32_t BACKGROUND_SAND_COLOR = 0xFFC0A060;
constexpr uint32_t BACKGROUND_DEEP_COLOR = 0xFF206888;
constexpr uint32_t BACKGROUND_SHALLOW_COLOR = 0xFF3080A0;
Picture BackgroundPicture();

constexpr int SPLASH_WIDTH = 800;
constexpr int SPLASH_HEIGHT = 600;

// 32 × 32, the particle image: white, opaque at the centre and fading to transparent at a radius of 16.
constexpr int PARTICLE_SIZE = 32;
Picture ParticlePicture();

// 600 × 360, one look of page i (0 to TAB_PAGES − 1) of a tab set: an opaque body 320 high along the
// bottom and, above it, a header 180 wide at x 10 + 195 × i, in the look's colour; transparent elsewhere.
constexpr int TAB_PAGES = 3;
constexpr int TAB_PAGE_WIDTH = 600;
constexpr int TAB_PAGE_HEIGHT = 360;
constexpr int TAB_BODY_HEIGHT = 320;
constexpr int TAB_HEADER_WIDTH = 180;
constexpr int TabHeaderX(int i) { return 10 + 195 * i; }
constexpr uint32_t TAB_BODY_COLOR = 0xFF304860;
constexpr uint32_t TAB_FRONT_COLOR = 0xFF6090C0;
constexpr uint32_t TAB_REAR_COLOR = 0xFF283848;
constexpr uint32_t TAB_ACTIVE_COLOR = 0xFF406080;
Picture TabPagePicture(int i, uint32_t headerColor);
// 24 × 24 check box looks: a frame 2 pixels wide around x and y 2 to 21 (transparent inside) in the
// normal or active colour, with an opaque mark at 8 to 15 when checked.
constexpr int CHECK_BOX_SIZE = 24;
constexpr uint32_t CHECK_BOX_NORMAL_COLOR = 0xFFD0D0D0;
constexpr uint32_t CHECK_BOX_ACTIVE_COLOR = 0xFFFFE040;
constexpr uint32_t CHECK_BOX_MARK_COLOR = 0xFF20C020;
Picture CheckBoxPicture(bool checked, bool active);
// The slider: a bar 240 × 16 whose back is opaque all over and whose front (the filled part) is
// opaque at y 4 to 11, and a button 16 × 24; each in a normal and an active colour.
constexpr int SLIDER_BAR_WIDTH = 240;
constexpr int SLIDER_BAR_HEIGHT = 16;
constexpr int SLIDER_BUTTON_WIDTH = 16;
constexpr int SLIDER_BUTTON_HEIGHT = 24;
constexpr uint32_t SLIDER_BACK_COLOR = 0xFF404040;
constexpr uint32_t SLIDER_BACK_ACTIVE_COLOR = 0xFF505050;
constexpr uint32_t SLIDER_FRONT_COLOR = 0xFF2080E0;
constexpr uint32_t SLIDER_FRONT_ACTIVE_COLOR = 0xFF40A0FF;
constexpr uint32_t SLIDER_BUTTON_COLOR = 0xFFC0C0C0;
constexpr uint32_t SLIDER_BUTTON_ACTIVE_COLOR = 0xFFFFFFFF;
Picture SliderBackPicture(uint32_t color);
Picture SliderFrontPicture(uint32_t color);
Picture SliderButtonPicture(uint32_t color);
// The progress bar: a frame 120 × 20, opaque but for its window (x 10 to 109, y 4 to 15); a background
// and a filling of the same size, opaque all over; a shadow and a mask 4 × 20 whose last column is
// opaque in the window's rows (the mask's a lighter green), transparent elsewhere; and a vertical line
// 2 × 20, opaque in the window's rows.
constexpr int PROGRESS_WIDTH = 120;
constexpr int PROGRESS_HEIGHT = 20;
constexpr int PROGRESS_WINDOW_LEFT = 10;
constexpr int PROGRESS_WINDOW_RIGHT = 109;
constexpr int PROGRESS_WINDOW_BOTTOM = 4;
constexpr int PROGRESS_WINDOW_TOP = 15;
constexpr int PROGRESS_MASK_WIDTH = 4;
constexpr int PROGRESS_LINE_WIDTH = 2;
constexpr uint32_t PROGRESS_FRAME_COLOR = 0xFF606060;
constexpr uint32_t PROGRESS_BACK_COLOR = 0xFF202020;
constexpr uint32_t PROGRESS_FILL_COLOR = 0xFF208040;
constexpr uint32_t PROGRESS_SHADOW_COLOR = 0xFF104020;
constexpr uint32_t PROGRESS_MASK_COLOR = 0xFF40C060;
constexpr uint32_t PROGRESS_LINE_COLOR = 0xFFFFFF00;
Picture ProgressFramePicture();
Picture ProgressPlainPicture(uint32_t color);
Picture ProgressEdgePicture(uint32_t color);
Picture ProgressLinePicture();
// 96 × 96, the pop-up picture: an opaque orange square inside a dark rim four pixels wide.
constexpr int POPUP_SIZE = 96;
constexpr uint32_t POPUP_COLOR = 0xFFF09020;
constexpr uint32_t POPUP_RIM_COLOR = 0xFF402000;
Picture PopupPicture();
// 64 × 64, the show/hide picture: an opaque violet diamond (|x − 31.5| + |y − 31.5| below 32) on transparency.
constexpr int SHOW_HIDE_SIZE = 64;
constexpr uint32_t SHOW_HIDE_COLOR = 0xFF8040C0;
Picture ShowHidePicture();
// 220 × 28, opaque list item looks: a plate in the look's colour inside a dark rim one pixel wide.
constexpr int LIST_ITEM_WIDTH = 220;
constexpr int LIST_ITEM_HEIGHT = 28;
constexpr uint32_t LIST_ITEM_RIM_COLOR = 0xFF102030;
constexpr uint32_t LIST_ITEM_COLOR = 0xFF284858;
constexpr uint32_t LIST_ITEM_HOVER_COLOR = 0xFF3C6880;
constexpr uint32_t LIST_ITEM_PRESSED_COLOR = 0xFF5080A0;
constexpr uint32_t LIST_ITEM_SELECTED_COLOR = 0xFFD0A030;
constexpr uint32_t LIST_ITEM_SELECTED_HOVER_COLOR = 0xFFE8C050;
Picture ListItemPicture(uint32_t fill);
// 8 × 158, opaque: the rail between a list's up and down buttons.
constexpr int LIST_RAIL_WIDTH = 8;
constexpr int LIST_RAIL_HEIGHT = 158;
constexpr uint32_t LIST_RAIL_COLOR = 0xFF182838;
Picture ListRailPicture();
// 96 × 72, opaque picture card i (1 to CARDS): a white frame three pixels wide around a field in the
// card's own colour.
constexpr int CARDS = 6;
constexpr int CARD_WIDTH = 96;
constexpr int CARD_HEIGHT = 72;
constexpr uint32_t CARD_FRAME_COLOR = 0xFFFFFFFF;
uint32_t CardColor(int i);
Picture CardPicture(int i);
// 800 × 600, the lists screen's cover: the background picture with two transparent windows through
// which the list and the strip of cards show, everything outside them hidden under the cover.
struct ScreenWindow {
  int x, y, width, height;
};
constexpr ScreenWindow LIST_WINDOW = {40, 228, 240, 242};
constexpr ScreenWindow STRIP_WINDOW = {288, 110, 336, 88};
Picture ListsCoverPicture();
// 24 × 24, the tooltip's nine-patch frame: a border band TOOLTIP_BORDER wide in one colour around an
// opaque fill of another.
constexpr int TOOLTIP_FRAME_SIZE = 24;
constexpr int TOOLTIP_BORDER = 6;
constexpr uint32_t TOOLTIP_BORDER_COLOR = 0xFFE0C080;
constexpr uint32_t TOOLTIP_FILL_COLOR = 0xFF283848;
Picture ToolTipFramePicture();
// The hint panel: a cap 200 × 40 and a body 200 × 60 above it, each an opaque plate inside a rim two
// pixels wide; and its arrow 48 × 16 pointing right (a shaft and a head whose tip is on the middle rows),
// with a dark shadow of the same shape.
constexpr int HINT_PANEL_WIDTH = 200;
// The shop's note is the hint panel's plate, as wide as twice the middle of the text that the shop
// places on it (123 pixels in): "note_cap.png" and "note_body.png".
constexpr int NOTE_PANEL_WIDTH = 246;
constexpr int HINT_CAP_HEIGHT = 40;
constexpr int HINT_BODY_HEIGHT = 60;
constexpr uint32_t HINT_CAP_COLOR = 0xFF6040A0;
constexpr uint32_t HINT_BODY_COLOR = 0xFF8060C0;
constexpr uint32_t HINT_RIM_COLOR = 0xFFE0D0FF;
constexpr int HINT_ARROW_WIDTH = 48;
constexpr int HINT_ARROW_HEIGHT = 16;
constexpr uint32_t HINT_ARROW_COLOR = 0xFFF0E040;
constexpr uint32_t HINT_ARROW_SHADOW_COLOR = 0xFF202020;
Picture HintPlatePicture(int width, int height, uint32_t fill);
Picture HintArrowPicture(uint32_t color);
// 40 × 40, opaque, one colour: the pieces the effects screen drags onto its target.
constexpr int DRAG_PIECE_SIZE = 40;
constexpr uint32_t DRAG_PIECE_COLOR = 0xFFE04080;
Picture DragPiecePicture();
// 100 × 100, the effects screen's drop target: a rim DROP_TARGET_RIM pixels wide, transparent inside.
constexpr int DROP_TARGET_SIZE = 100;
constexpr int DROP_TARGET_RIM = 6;
constexpr uint32_t DROP_TARGET_COLOR = 0xFF40E040;
Picture DropTargetPicture();
// Writes the picture's colours (alpha dropped) as a baseline JPEG of quality 90; false with a message on failure.
bool WriteJpeg(const std::string& path, const Picture& picture, std::string& error);

bool WriteSamplePictures(const std::string& folder, std::string& error);

// 200 × 140, a picture frame: an opaque rim FRAME_RIM pixels wide in the frame colour with a darker
// inner edge one pixel wide, around a transparent window.
constexpr int FRAME_WIDTH = 200;
constexpr int FRAME_HEIGHT = 140;
constexpr int FRAME_RIM = 16;
constexpr uint32_t FRAME_COLOR = 0xFFB08840;
constexpr uint32_t FRAME_EDGE_COLOR = 0xFF604820;
Picture FramePicture();
// 400 × 24, opaque, the start-up bar of the load screen: a plain plate that the bar shows from the left.
constexpr int STARTUP_BAR_WIDTH = 400;
constexpr int STARTUP_BAR_HEIGHT = 24;
constexpr uint32_t STARTUP_BAR_COLOR = 0xFF40C8E8;
Picture StartupBarPicture();

// 48 × 24, a fish on transparency facing right: an oval body and a triangular tail on its left, so a
// mirrored fish faces left.
constexpr int MULT_FISH_WIDTH = 48;
constexpr int MULT_FISH_HEIGHT = 24;
constexpr uint32_t MULT_FISH_COLOR = 0xFFFF4080;
Picture MultFishPicture();
// 16 × 60, a green stalk of weed on transparency, its width swaying from the root up.
constexpr int MULT_WEED_WIDTH = 16;
constexpr int MULT_WEED_HEIGHT = 60;
constexpr uint32_t MULT_WEED_COLOR = 0xFF30C040;
Picture MultWeedPicture();

}  // namespace samples
