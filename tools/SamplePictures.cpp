// SamplePictures: drawing the sample pictures and writing them as PNG and JPEG files.
#include "SamplePictures.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <csetjmp>
#include <cstdio>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "AquariumPictures.h"
#include "BitmapFontMaker.h"
#include "LogoPictures.h"
#include "EconomyPictures.h"
#include "FishShopPictures.h"
#include "FishWishPictures.h"
#include "IntroPictures.h"
#include "StartupPictures.h"
#include "MatchThreePictures.h"
#include "SceneryPictures.h"
#include "OpeningDecorPictures.h"
#include "MatchThreeTimerPictures.h"
#include "MatchThreeFieldPictures.h"
#include "MatchThreeEffectPictures.h"
#include "MatchThreeStatisticPictures.h"
#include "MatchThreeFramePictures.h"
#include "ShopPictures.h"
#include "ComfortFlowPictures.h"
#include "ComfortLightPictures.h"
#include "ComfortFeedPictures.h"

namespace samples {

namespace {

// A cursor image: the shape given by inside(column, row), rows counted from the top, filled with fill
// and outlined in black where a neighbour lies outside it.
template <class Inside>
Picture CursorPicture(Inside inside, uint32_t fill) {
  // Pictures count rows from the bottom, so y is turned over here: row 0 of the shape is y =
  // CURSOR_SIZE - 1.
  const auto fromBottom = [&inside](int x, int y) { return inside(x, CURSOR_SIZE - 1 - y); };
  // The outline test also asks about coordinates -1 and CURSOR_SIZE, so a shape function must cope
  // with positions beyond the picture.
  return OutlinedPicture(CURSOR_SIZE, CURSOR_SIZE, fromBottom, fill, 0xFF000000u);
}

bool InArrow(int column, int row) {
  // The left edge stays at column 4 while the right edge moves two columns for every three rows:
  // row 1 has column 4 alone, row 18 reaches column 15.
  bool head = row >= 1 && row <= 18 && column >= 4 && column <= 4 + (row - 1) * 2 / 3;
  // A strip four columns wide that leans right by one column every two rows, from columns 8 to 11
  // at row 12 to columns 15 to 18 at row 26.
  bool tail = row >= 12 && row <= 26 && column >= 8 + (row - 12) / 2 && column <= 11 + (row - 12) / 2;
  return head || tail;
}

bool InHand(int column, int row) {
  bool finger = row >= 1 && row <= 14 && column >= 7 && column <= 11;
  // The palm overlaps the finger in rows 12 to 14, so the two make one shape and no black outline
  // is drawn between them.
  bool palm = row >= 12 && row <= 28 && column >= 7 && column <= 23;
  return finger || palm;
}

bool InSlashedCircle(int column, int row) {
  int dx = column - 15, dy = row - 15;
  bool ring = OnRing(column, row, 15, 15, 14, 4);
  // dx - dy is constant along a diagonal, so this band is five pixels across in each row and runs
  // from upper left to lower right. The circle test trims its ends to the ring's outer edge.
  bool slash = InCircle(column, row, 15, 15, 14) && dx - dy >= -2 && dx - dy <= 2;
  return ring || slash;
}

}  // namespace

Picture CursorNormalPicture() { return CursorPicture(InArrow, 0xFFFFFFFFu); }
Picture CursorActivePicture() { return CursorPicture(InHand, 0xFFFFFFFFu); }
// The same shape as the active cursor, so pressing changes the fill and leaves the outline where
// it was.
Picture CursorPressedPicture() { return CursorPicture(InHand, 0xFFC0C0C0u); }
Picture CursorForbiddenPicture() { return CursorPicture(InSlashedCircle, 0xFFE00000u); }

Picture TestPicture() {
  // Both sizes are constants, which lets the lambda use them without capturing them; a size known
  // only at run time would have to be captured.
  const int width = 100;
  const int height = 60;
  return DrawPicture(width, height, [](int x, int y) {
    // height - 1 - y counts from the top, so the cleared triangle is the top left corner, 20
    // pixels along the top row. A picture read upside down shows at once.
    bool corner = x + (height - 1 - y) < 20;
    bool hole = x >= 70 && x < 80 && y >= 10 && y < 20;
    // Dividing by width - 1 makes the ramp reach both ends: column 0 gives 0 and column 99 gives
    // 255.
    uint32_t red = static_cast<uint32_t>(x * 255 / (width - 1));
    uint32_t green = static_cast<uint32_t>(y * 255 / (height - 1));
    // The remainder keeps the sum in one byte: at (99, 59) it is 1460, which wraps to 180.
    uint32_t blue = static_cast<uint32_t>((x * 7 + y * 13) % 256);
    return corner || hole ? 0u : 0xFF000000u | red << 16 | green << 8 | blue;
  });
}

uint32_t AtlasCellColor(int column, int row) {
  // Columns and rows 0 to 3 give 30, 90, 150 and 210, so each of the 16 cells has its own colour.
  // An index of 4 would give 270 and overflow its channel.
  return 0xFF000080u | static_cast<uint32_t>(column * 60 + 30) << 16 | static_cast<uint32_t>(row * 60 + 30) << 8;
}

Picture AtlasPicture() {
  // Row 0 is the bottom row of cells, since y counts from the bottom.
  return DrawPicture(4 * ATLAS_CELL, 4 * ATLAS_CELL,
                     [](int x, int y) { return AtlasCellColor(x / ATLAS_CELL, y / ATLAS_CELL); });
}

Picture MarginPicture() {
  const int width = 24;
  return DrawPicture(width, 16, [](int x, int) { return x < width / 2 ? MARGIN_LEFT_COLOR : MARGIN_RIGHT_COLOR; });
}

// Red alone tells the frames apart: frame 1 has 50, frame 2 has 100. It fits its byte up to frame
// 5.
uint32_t WalkFrameColor(int i) { return 0xFF000000u | static_cast<uint32_t>(i * 50) << 16 | 0x00A0u << 8 | 0x40u; }

Picture WalkFrame(int i) { return PlainPicture(WALK_SIZE, WALK_SIZE, WalkFrameColor(i)); }

Picture PackedPicture() {
  return DrawPicture(PACKED_SIZE, PACKED_SIZE, [](int x, int y) {
    // The frames' y counts from the top of the picture, so the pixel's row is turned over before
    // it is compared.
    int fromTop = PACKED_SIZE - 1 - y;
    // The first frame that holds the pixel wins, so the table's order would matter if two
    // rectangles overlapped.
    for (const PackedFrame& frame : PACKED_FRAMES) {
      if (x >= frame.x && x < frame.x + frame.width && fromTop >= frame.y && fromTop < frame.y + frame.height) {
        return frame.color;
      }
    }
    return 0u;
  });
}

// Built from the same table that PackedPicture draws, so the listed rectangles and the drawn ones
// change together. The count comes from the table's size and needs no care when a frame is added.
std::string PackedCompanion() {
  std::string text = "<frames count=\"" + std::to_string(sizeof(PACKED_FRAMES) / sizeof(PACKED_FRAMES[0])) + "\">\n";
  for (const PackedFrame& f : PACKED_FRAMES) {
    text += "\t<frame width=\"" + std::to_string(f.width) + "\" height=\"" + std::to_string(f.height) + "\" x=\"" +
            std::to_string(f.x) + "\" y=\"" + std::to_string(f.y) + "\" frameWidth=\"" + std::to_string(f.frameWidth) +
            "\" frameHeight=\"" + std::to_string(f.frameHeight) + "\" innerX=\"" + std::to_string(f.innerX) +
            "\" innerY=\"" + std::to_string(f.innerY) + "\"/>\n";
  }
  return text + "</frames>\n";
}

uint32_t TileColor(uint32_t face, int x, int y) {
  return OnRim(x, y, TILE_SIZE, TILE_SIZE, TILE_RIM) ? TILE_RIM_COLOR : face;
}

Picture TilePicture(uint32_t color) {
  return DrawPicture(TILE_SIZE, TILE_SIZE, [color](int x, int y) { return TileColor(color, x, y); });
}

Picture BackgroundPicture() {
  return DrawPicture(SPLASH_WIDTH, SPLASH_HEIGHT, [](int, int y) {
    // From the bottom up: rows 0 to 79 are sand, 80 to 399 deep, and the rest shallow. The tests
    // must stay in rising order, as each relies on the one before having failed.
    return y < 80 ? BACKGROUND_SAND_COLOR : y < 400 ? BACKGROUND_DEEP_COLOR : BACKGROUND_SHALLOW_COLOR;
  });
}

Picture ButtonPicture(uint32_t fill, bool pressed, ButtonArrow arrow, int width) {
  // A pressed button's arrow moves one pixel right and one down; the plate, rim and corners stay
  // put.
  const int shift = pressed ? 1 : 0;
  return DrawPicture(width, BUTTON_HEIGHT, [fill, shift, arrow, width](int x, int y) {
    // Corners are tested before the rim because their outermost pixels are on the rim too and
    // would otherwise be painted.
    if (InCutCorner(x, y, width, BUTTON_HEIGHT, BUTTON_CORNER)) {
      return 0u;
    }
    if (OnRim(x, y, width, BUTTON_HEIGHT, 2)) {
      return BUTTON_RIM_COLOR;
    }
    // The arrow: 16 pixels long, its tip on the middle row; ax counts from the arrow's broad end.
    const int along = x - (width / 2 - 8) - shift, ay = y - BUTTON_HEIGHT / 2 + shift;
    // For BACK the count is mirrored: along 0 becomes 15, which puts the tip on the left and the
    // broad end on the right.
    const int ax = arrow == ButtonArrow::BACK ? 15 - along : along;
    // Each column's half height is (16 - ax) / 2 rounded toward zero: 17 rows at ax 0, three at 14
    // and one at 15. The minus sign applies before the division, so both halves round alike.
    const bool inArrow =
        arrow != ButtonArrow::NONE && ax >= 0 && ax < 16 && ay >= -(16 - ax) / 2 && ay <= (16 - ax) / 2;
    return inArrow ? BUTTON_ARROW_COLOR : fill;
  });
}

Picture DialogPanelPicture() {
  return RimmedPlate(DIALOG_PANEL_WIDTH, DIALOG_PANEL_HEIGHT, DIALOG_PANEL_COLOR, 3, DIALOG_RIM_COLOR);
}

Picture ToolTipFramePicture() {
  return RimmedPlate(TOOLTIP_FRAME_SIZE, TOOLTIP_FRAME_SIZE, TOOLTIP_FILL_COLOR, TOOLTIP_BORDER, TOOLTIP_BORDER_COLOR);
}

Picture HintPlatePicture(int width, int height, uint32_t fill) {
  return RimmedPlate(width, height, fill, 2, HINT_RIM_COLOR);
}

Picture HintArrowPicture(uint32_t color) {
  return DrawPicture(HINT_ARROW_WIDTH, HINT_ARROW_HEIGHT, [color](int x, int y) {
    // The shaft is 6 rows thick; the head widens from its tip at the right edge to the full height.
    const int fromMiddle = y < HINT_ARROW_HEIGHT / 2 ? HINT_ARROW_HEIGHT / 2 - 1 - y : y - HINT_ARROW_HEIGHT / 2;
    // The head is as long as the arrow is high, because it narrows by one row on each side for
    // every two columns.
    const int head = HINT_ARROW_WIDTH - HINT_ARROW_HEIGHT;
    // fromMiddle is 0 in both middle rows, so a limit of 3 gives three rows on either side.
    const bool shaft = x < head && fromMiddle < 3;
    // Where the head begins the limit is half the height, so the whole column is filled; at two
    // columns from the right edge it is 1, which leaves the two middle rows.
    const bool tip = x >= head && fromMiddle < (HINT_ARROW_WIDTH - x) / 2;
    return shaft || tip ? color : 0u;
  });
}

Picture ParticlePicture() {
  const float centre = PARTICLE_SIZE / 2.0f;
  return DrawPicture(PARTICLE_SIZE, PARTICLE_SIZE, [centre](int x, int y) {
    float dx = x + 0.5f - centre;
    float dy = y + 0.5f - centre;
    // The fade follows the squared distance: 1 at the centre, 0.75 at half the radius (alpha 191)
    // and 0 at the full radius.
    float fade = 1.0f - (dx * dx + dy * dy) / (centre * centre);
    // In the corners the fade is negative, and converting a negative float to unsigned is
    // undefined, so it is cut to 0 first.
    uint32_t alpha = fade <= 0.0f ? 0u : static_cast<uint32_t>(fade * 255.0f);
    // The colour stays white even where alpha is 0, so blending between neighbouring pixels brings
    // in no dark fringe.
    return alpha << 24 | 0x00FFFFFFu;
  });
}

Picture TabPagePicture(int i, uint32_t headerColor) {
  return DrawPicture(TAB_PAGE_WIDTH, TAB_PAGE_HEIGHT, [i, headerColor](int x, int y) {
    if (y < TAB_BODY_HEIGHT) {
      return TAB_BODY_COLOR;
    }
    // Above the body only this page's own header is painted; the places of the other headers stay
    // transparent.
    return x >= TabHeaderX(i) && x < TabHeaderX(i) + TAB_HEADER_WIDTH ? headerColor : 0u;
  });
}

Picture CheckBoxPicture(bool checked, bool active) {
  return DrawPicture(CHECK_BOX_SIZE, CHECK_BOX_SIZE, [checked, active](int x, int y) {
    bool inBox = x >= 2 && x < 22 && y >= 2 && y < 22;
    // The box covers pixels 2 to 21 and the frame takes its outer two on each side, leaving 4 to
    // 19 inside.
    bool inFrame = inBox && (x < 4 || x >= 20 || y < 4 || y >= 20);
    // The 8 pixel mark is centred in the box and keeps clear of the frame, so the two states
    // combine freely into four pictures.
    bool inMark = checked && x >= 8 && x < 16 && y >= 8 && y < 16;
    if (inFrame) {
      return active ? CHECK_BOX_ACTIVE_COLOR : CHECK_BOX_NORMAL_COLOR;
    }
    return inMark ? CHECK_BOX_MARK_COLOR : 0u;
  });
}

Picture SliderBackPicture(uint32_t color) { return PlainPicture(SLIDER_BAR_WIDTH, SLIDER_BAR_HEIGHT, color); }

Picture SliderFrontPicture(uint32_t color) {
  // The front fills rows 4 to 11 and is transparent elsewhere, though the picture is as large as
  // the back one, so both can be placed at the same position.
  return DrawPicture(SLIDER_BAR_WIDTH, SLIDER_BAR_HEIGHT,
                     [color](int, int y) { return y >= 4 && y < 12 ? color : 0u; });
}

Picture SliderButtonPicture(uint32_t color) { return PlainPicture(SLIDER_BUTTON_WIDTH, SLIDER_BUTTON_HEIGHT, color); }

Picture FramePicture() {
  // The return type is spelled out because the plain 0 below is an int and the colours are
  // uint32_t; a lambda cannot deduce one type from both.
  return DrawPicture(FRAME_WIDTH, FRAME_HEIGHT, [](int x, int y) -> uint32_t {
    // Distance from the nearest outer edge: the rim is below FRAME_RIM, its last pixel the inner edge.
    const int depth = std::min(std::min(x, y), std::min(FRAME_WIDTH - 1 - x, FRAME_HEIGHT - 1 - y));
    if (depth >= FRAME_RIM) {
      return 0;
    }
    return depth == FRAME_RIM - 1 ? FRAME_EDGE_COLOR : FRAME_COLOR;
  });
}

Picture ListItemPicture(uint32_t fill) {
  return RimmedPlate(LIST_ITEM_WIDTH, LIST_ITEM_HEIGHT, fill, 1, LIST_ITEM_RIM_COLOR);
}

Picture ListRailPicture() { return PlainPicture(LIST_RAIL_WIDTH, LIST_RAIL_HEIGHT, LIST_RAIL_COLOR); }

uint32_t CardColor(int i) {
  // The table has CARDS entries, so raising CARDS without adding colours would leave zeros at the
  // end, which draw as transparent.
  static const uint32_t colors[CARDS] = {0xFFC03030, 0xFFE08020, 0xFFD0C020,
                                         0xFF30A040, 0xFF3050C0, 0xFF8040B0};
  // Cards are numbered from 1, so i must lie in 1 to CARDS; card 1 takes the first entry.
  return colors[i - 1];
}

Picture CardPicture(int i) { return RimmedPlate(CARD_WIDTH, CARD_HEIGHT, CardColor(i), 3, CARD_FRAME_COLOR); }

Picture ListsCoverPicture() {
  // Drawn once before the loop over pixels, which then reads from it by reference.
  const Picture background = BackgroundPicture();
  return DrawPicture(SPLASH_WIDTH, SPLASH_HEIGHT, [&background](int x, int y) {
    for (const ScreenWindow& window : {LIST_WINDOW, STRIP_WINDOW}) {
      // A window's y is compared with y as it stands, so it counts from the bottom, unlike a
      // packed frame's. The far edges are excluded, so a window clears exactly width × height
      // pixels.
      if (x >= window.x && x < window.x + window.width && y >= window.y && y < window.y + window.height) {
        return 0u;
      }
    }
    return background.At(x, y);
  });
}

Picture DragPiecePicture() { return PlainPicture(DRAG_PIECE_SIZE, DRAG_PIECE_SIZE, DRAG_PIECE_COLOR); }

Picture DropTargetPicture() {
  return DrawPicture(DROP_TARGET_SIZE, DROP_TARGET_SIZE, [](int x, int y) {
    return OnRim(x, y, DROP_TARGET_SIZE, DROP_TARGET_SIZE, DROP_TARGET_RIM) ? DROP_TARGET_COLOR : CLEAR;
  });
}

Picture StartupBarPicture() { return PlainPicture(STARTUP_BAR_WIDTH, STARTUP_BAR_HEIGHT, STARTUP_BAR_COLOR); }

namespace {

// libjpeg's error exit must not return: it jumps back to the writer, which reports.
struct JpegErrorJump {
  // This must stay the first member: libjpeg hands back a pointer to the manager, and
  // JumpOnJpegError casts it to the whole struct.
  jpeg_error_mgr manager;
  // Filled by setjmp in WriteJpeg, and valid only while that call is still running.
  std::jmp_buf jump;
};

void JumpOnJpegError(j_common_ptr info) {
  // The value 1 is what setjmp then returns in WriteJpeg, which sends it past the compression to
  // the clean-up.
  std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1);
}

}  // namespace

// Turns the picture into rows of RGB bytes, then feeds them to libjpeg one at a time. Alpha is
// dropped, so a transparent pixel comes out in whatever colour it holds. On failure it returns
// false with error set, and the file may be left incomplete.
bool WriteJpeg(const std::string& path, const Picture& picture, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot write " + path;
    return false;
  }
  // Made before setjmp, so a jump back from libjpeg does not skip its destructor.
  std::vector<JSAMPLE> rows(static_cast<size_t>(picture.width) * picture.height * 3);
  for (int row = 0; row < picture.height; ++row) {
    // JPEG rows run from the top; ours from the bottom.
    for (int column = 0; column < picture.width; ++column) {
      uint32_t pixel = picture.At(column, picture.height - 1 - row);
      JSAMPLE* target = &rows[(static_cast<size_t>(row) * picture.width + column) * 3];
      // The cast keeps the low eight bits, which cuts off the alpha still above red: 0xFF2050B0
      // shifted by 16 is 0xFF20, stored as 0x20.
      target[0] = static_cast<JSAMPLE>(pixel >> 16);
      target[1] = static_cast<JSAMPLE>(pixel >> 8);
      target[2] = static_cast<JSAMPLE>(pixel);
    }
  }
  jpeg_compress_struct info;
  JpegErrorJump errors;
  // The error manager is attached before the compressor is created, since creating it can already
  // report an error.
  info.err = jpeg_std_error(&errors.manager);
  // Set after jpeg_std_error, which fills in the default handler, one that ends the program.
  errors.manager.error_exit = JumpOnJpegError;
  // A plain local changed after setjmp would have an indeterminate value after the jump.
  volatile bool ok = false;  // set between setjmp and a possible longjmp
  // Returns 0 when first called and 1 when JumpOnJpegError comes back here.
  if (setjmp(errors.jump) == 0) {
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above and include a quality, so the call belongs
    // between the two.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
      JSAMPROW row = &rows[static_cast<size_t>(info.next_scanline) * picture.width * 3];
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Reached only if no libjpeg call jumped out.
    ok = true;
  }
  // Both the finished and the failed path pass here, so libjpeg's memory is released either way.
  jpeg_destroy_compress(&info);
  // fclose stands first so that the file is closed even when ok is false. Its result counts
  // because buffered bytes may fail to reach the disk only at that point.
  bool written = std::fclose(file) == 0 && ok;
  if (!written) {
    error = "cannot write " + path;
  }
  return written;
}

namespace {

// Both ends are included, so the window is TOP - BOTTOM + 1 rows high. The frame, edge and line
// pictures share this test, which keeps their rows aligned.
bool InProgressWindowRows(int y) { return y >= PROGRESS_WINDOW_BOTTOM && y <= PROGRESS_WINDOW_TOP; }

}  // namespace

Picture ProgressFramePicture() {
  return DrawPicture(PROGRESS_WIDTH, PROGRESS_HEIGHT, [](int x, int y) {
    // The columns include both ends too; the opening is transparent.
    bool window = x >= PROGRESS_WINDOW_LEFT && x <= PROGRESS_WINDOW_RIGHT && InProgressWindowRows(y);
    return window ? 0u : PROGRESS_FRAME_COLOR;
  });
}

Picture ProgressPlainPicture(uint32_t color) { return PlainPicture(PROGRESS_WIDTH, PROGRESS_HEIGHT, color); }

Picture ProgressEdgePicture(uint32_t color) {
  return DrawPicture(PROGRESS_MASK_WIDTH, PROGRESS_HEIGHT, [color](int x, int y) {
    // Only the last column is coloured, and only in the window's rows; the rest of the picture is
    // transparent.
    return x == PROGRESS_MASK_WIDTH - 1 && InProgressWindowRows(y) ? color : 0u;
  });
}

Picture ProgressLinePicture() {
  return DrawPicture(PROGRESS_LINE_WIDTH, PROGRESS_HEIGHT,
                     [](int, int y) { return InProgressWindowRows(y) ? PROGRESS_LINE_COLOR : 0u; });
}

Picture PopupPicture() { return RimmedPlate(POPUP_SIZE, POPUP_SIZE, POPUP_COLOR, 4, POPUP_RIM_COLOR); }

Picture ShowHidePicture() {
  return DrawPicture(SHOW_HIDE_SIZE, SHOW_HIDE_SIZE, [](int x, int y) {
    // Coordinates are doubled so that a centre between two pixels stays a whole number: for a size
    // of 10 the centre is 9, and x = 4 and 5 give -1 and 1.
    int dx = 2 * x - (SHOW_HIDE_SIZE - 1), dy = 2 * y - (SHOW_HIDE_SIZE - 1);
    // The sum of the two distances makes a diamond. In doubled units the limit works out as
    // SHOW_HIDE_SIZE itself.
    return std::abs(dx) + std::abs(dy) < 2 * SHOW_HIDE_SIZE / 2 ? SHOW_HIDE_COLOR : 0u;
  });
}

Picture MultFishPicture() {
  return DrawPicture(MULT_FISH_WIDTH, MULT_FISH_HEIGHT, [](int x, int y) {
    // The body is an ellipse around (30, 11.5), 17 pixels to each side and 11 up and down.
    const float dx = (x - 30) / 17.0f, dy = (y - 11.5f) / 11.0f;
    const bool body = dx * dx + dy * dy <= 1.0f;
    // The tail tapers toward the body: its half height is 12 at column 0 and 1.6 at column 13,
    // where the ellipse takes over.
    const bool tail = x < 14 && std::abs(y - 11.5f) <= 12.0f - x * 0.8f;
    return body || tail ? MULT_FISH_COLOR : 0u;
  });
}

Picture MultWeedPicture() {
  return DrawPicture(MULT_WEED_WIDTH, MULT_WEED_HEIGHT, [](int x, int y) {
    // The weed narrows upward by one pixel on each side every 15 rows: half is 6 at the bottom row
    // and 5 at row 15.
    const float half = 6.0f - y / 15.0f;
    return std::abs(x - 7.5f) <= half ? MULT_WEED_COLOR : 0u;
  });
}

namespace {

// Makes every folder on the way from folder to the file at path (relative to folder).
bool MakeFoldersFor(const std::string& folder, const std::string& path, std::string& error) {
  // Goes from the outermost folder inward, since mkdir does not make missing parents. For
  // "tiles/red.png" it makes "tiles"; a path without a slash makes nothing.
  for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string made = folder + path.substr(0, slash);
    // A folder that already exists is no failure, as many pictures share one. errno is read only
    // after mkdir has failed, when it has a meaning.
    if (::mkdir(made.c_str(), 0755) != 0 && errno != EEXIST) {
      error = "cannot make " + made;
      return false;
    }
  }
  return true;
}

// The engine's own test pictures, cursors, buttons and walk frames.
NamedPictures BasicPictures() {
  // The pressed pictures pass true for the arrow's shift; with ButtonArrow::NONE there is no arrow
  // to move, so there the fill colour makes the whole difference.
  NamedPictures pictures = {
      {"test_picture.png", TestPicture()}, {"atlas.png", AtlasPicture()}, {"margin_picture.png", MarginPicture()},
      {"background.png", BackgroundPicture()},
      {"packed.png", PackedPicture()},     {"tiles/red.png", TilePicture(RED_TILE_COLOR)},
      {"tiles/blue.png", TilePicture(BLUE_TILE_COLOR)},
      {"cursor_normal.png", CursorNormalPicture()}, {"cursor_active.png", CursorActivePicture()},
      {"cursor_pressed.png", CursorPressedPicture()}, {"cursor_forbidden.png", CursorForbiddenPicture()},
      {"Particles/spark.png", ParticlePicture()},
      {"button_normal.png", ButtonPicture(BUTTON_NORMAL_COLOR, false)},
      {"button_active.png", ButtonPicture(BUTTON_ACTIVE_COLOR, false)},
      {"button_pressed.png", ButtonPicture(BUTTON_PRESSED_COLOR, true)},
      {"button_disabled.png", ButtonPicture(BUTTON_DISABLED_COLOR, false)},
      {"back_button_normal.png", ButtonPicture(BUTTON_NORMAL_COLOR, false, ButtonArrow::BACK)},
      {"back_button_active.png", ButtonPicture(BUTTON_ACTIVE_COLOR, false, ButtonArrow::BACK)},
      {"back_button_pressed.png", ButtonPicture(BUTTON_PRESSED_COLOR, true, ButtonArrow::BACK)},
      {"plain_button_normal.png", ButtonPicture(BUTTON_NORMAL_COLOR, false, ButtonArrow::NONE)},
      {"plain_button_active.png", ButtonPicture(BUTTON_ACTIVE_COLOR, false, ButtonArrow::NONE)},
      {"plain_button_pressed.png", ButtonPicture(BUTTON_PRESSED_COLOR, true, ButtonArrow::NONE)},
      {"plain_button_disabled.png", ButtonPicture(BUTTON_DISABLED_COLOR, false, ButtonArrow::NONE)},
      {"menu_button_normal.png", ButtonPicture(BUTTON_NORMAL_COLOR, false, ButtonArrow::NONE, MENU_BUTTON_WIDTH)},
      {"menu_button_active.png", ButtonPicture(BUTTON_ACTIVE_COLOR, false, ButtonArrow::NONE, MENU_BUTTON_WIDTH)},
      {"menu_button_pressed.png", ButtonPicture(BUTTON_PRESSED_COLOR, true, ButtonArrow::NONE, MENU_BUTTON_WIDTH)},
      {"dialog_panel.png", DialogPanelPicture()}};
  // Counts from 1, so the same number serves as the file's name and the frame's colour.
  for (int i = 1; i <= WALK_FRAMES; ++i) {
    pictures.push_back({"walk" + std::to_string(i) + ".png", WalkFrame(i)});
  }
  return pictures;
}

// The pictures of the sample screens' controls: tabs, check boxes, sliders, progress bars, lists, cards,
// hints and the drag-and-drop pieces.
void AddControlPictures(NamedPictures& pictures) {
  for (int i = 0; i < TAB_PAGES; ++i) {
    // Names count from 1 while TabPagePicture counts its headers from 0.
    std::string tab = "tab" + std::to_string(i + 1);
    pictures.push_back({tab + "_front.png", TabPagePicture(i, TAB_FRONT_COLOR)});
    pictures.push_back({tab + "_rear.png", TabPagePicture(i, TAB_REAR_COLOR)});
    pictures.push_back({tab + "_active.png", TabPagePicture(i, TAB_ACTIVE_COLOR)});
  }
  pictures.push_back({"checkbox_unchecked.png", CheckBoxPicture(false, false)});
  pictures.push_back({"checkbox_unchecked_active.png", CheckBoxPicture(false, true)});
  pictures.push_back({"checkbox_checked.png", CheckBoxPicture(true, false)});
  pictures.push_back({"checkbox_checked_active.png", CheckBoxPicture(true, true)});
  pictures.push_back({"slider_back.png", SliderBackPicture(SLIDER_BACK_COLOR)});
  pictures.push_back({"slider_back_active.png", SliderBackPicture(SLIDER_BACK_ACTIVE_COLOR)});
  pictures.push_back({"slider_front.png", SliderFrontPicture(SLIDER_FRONT_COLOR)});
  pictures.push_back({"slider_front_active.png", SliderFrontPicture(SLIDER_FRONT_ACTIVE_COLOR)});
  pictures.push_back({"slider_button.png", SliderButtonPicture(SLIDER_BUTTON_COLOR)});
  pictures.push_back({"slider_button_active.png", SliderButtonPicture(SLIDER_BUTTON_ACTIVE_COLOR)});
  pictures.push_back({"progress_frame.png", ProgressFramePicture()});
  pictures.push_back({"progress_back.png", ProgressPlainPicture(PROGRESS_BACK_COLOR)});
  pictures.push_back({"progress_fill.png", ProgressPlainPicture(PROGRESS_FILL_COLOR)});
  // Shadow and mask have the same shape and differ in colour.
  pictures.push_back({"progress_shadow.png", ProgressEdgePicture(PROGRESS_SHADOW_COLOR)});
  pictures.push_back({"progress_mask.png", ProgressEdgePicture(PROGRESS_MASK_COLOR)});
  pictures.push_back({"progress_line.png", ProgressLinePicture()});
  pictures.push_back({"popup.png", PopupPicture()});
  pictures.push_back({"show_hide.png", ShowHidePicture()});
  pictures.push_back({"frame.png", FramePicture()});
  pictures.push_back({"list_item.png", ListItemPicture(LIST_ITEM_COLOR)});
  pictures.push_back({"list_item_hover.png", ListItemPicture(LIST_ITEM_HOVER_COLOR)});
  pictures.push_back({"list_item_pressed.png", ListItemPicture(LIST_ITEM_PRESSED_COLOR)});
  pictures.push_back({"list_item_selected.png", ListItemPicture(LIST_ITEM_SELECTED_COLOR)});
  pictures.push_back({"list_item_selected_hover.png", ListItemPicture(LIST_ITEM_SELECTED_HOVER_COLOR)});
  pictures.push_back({"list_rail.png", ListRailPicture()});
  // Runs from 1 to CARDS, the range CardColor accepts.
  for (int i = 1; i <= CARDS; ++i) {
    pictures.push_back({"card" + std::to_string(i) + ".png", CardPicture(i)});
  }
  pictures.push_back({"lists_cover.png", ListsCoverPicture()});
  pictures.push_back({"tooltip_frame.png", ToolTipFramePicture()});
  // Hint and note plates share their heights and colours and differ only in width.
  pictures.push_back({"hint_cap.png", HintPlatePicture(HINT_PANEL_WIDTH, HINT_CAP_HEIGHT, HINT_CAP_COLOR)});
  pictures.push_back({"hint_body.png", HintPlatePicture(HINT_PANEL_WIDTH, HINT_BODY_HEIGHT, HINT_BODY_COLOR)});
  pictures.push_back({"note_cap.png", HintPlatePicture(NOTE_PANEL_WIDTH, HINT_CAP_HEIGHT, HINT_CAP_COLOR)});
  pictures.push_back({"note_body.png", HintPlatePicture(NOTE_PANEL_WIDTH, HINT_BODY_HEIGHT, HINT_BODY_COLOR)});
  pictures.push_back({"direct_arrow.png", HintArrowPicture(HINT_ARROW_COLOR)});
  pictures.push_back({"direct_arrow_shadow.png", HintArrowPicture(HINT_ARROW_SHADOW_COLOR)});
  pictures.push_back({"drag_piece.png", DragPiecePicture()});
  pictures.push_back({"drop_target.png", DropTargetPicture()});
  pictures.push_back({"startup_bar.png", StartupBarPicture()});
  pictures.push_back({"mult_fish.png", MultFishPicture()});
  pictures.push_back({"mult_weed.png", MultWeedPicture()});
}

// The areas of the sample game, each drawn in its own file, in the order they are written.
void AddAreaPictures(NamedPictures& pictures) {
  // A new area needs a line here as well as its include, or its pictures are not written.
  std::vector<NamedPictures> areas;
  areas.push_back(MatchThreePictures());
  areas.push_back(SceneryPictures());
  areas.push_back(OpeningDecorPictures());
  areas.push_back(MatchThreeTimerPictures());
  areas.push_back(AquariumPictures());
  areas.push_back(LogoPictures());
  areas.push_back(MatchThreeFieldPictures());
  areas.push_back(MatchThreeEffectPictures());
  areas.push_back(EconomyPictures());
  areas.push_back(MatchThreeStatisticPictures());
  areas.push_back(MatchThreeFramePictures());
  areas.push_back(FishWishPictures());
  areas.push_back(FishShopPictures());
  areas.push_back(ShopPictures());
  areas.push_back(ComfortFlowPictures());
  areas.push_back(ComfortLightPictures());
  areas.push_back(ComfortFeedPictures());
  areas.push_back(IntroPictures());
  areas.push_back(StartupPictures());
  for (NamedPictures& area : areas) {
    // The reference must not be const, or the move below would turn into a copy.
    for (auto& picture : area) {
      // Moving hands over the pixel buffers instead of copying them; the areas are left spent and
      // go away with this function.
      pictures.push_back(std::move(picture));
    }
  }
}

// Writes each picture as a PNG file under folder.
bool WritePictures(const std::string& folder, const NamedPictures& pictures, std::string& error) {
  // Folders inside the pictures folder (the tiles, which a resource list enumerates; "Particles", where the
  // particle files look for their images; the areas' own) are made as their pictures need them.
  for (const auto& picture : pictures) {
    if (!MakeFoldersFor(folder, picture.first, error)) {
      return false;
    }
  }
  for (const auto& picture : pictures) {
    // Folder and name are joined as they are, so folder must end in a slash. The first failure
    // stops the loop, and pictures already written stay on disk.
    if (!fontmaker::WritePng(folder + picture.first, picture.second.width, picture.second.height,
                             picture.second.pixels, error)) {
      return false;
    }
  }
  return true;
}

// Writes the packed picture's frame list beside it, as "packed.xml".
bool WritePackedCompanion(const std::string& folder, std::string& error) {
  std::FILE* companion = std::fopen((folder + "packed.xml").c_str(), "wb");
  std::string text = PackedCompanion();
  // The order matters: a file that did not open is neither written nor closed. A short write
  // counts as failure, and so does a failed close, which is where buffered bytes may be lost.
  if (companion == nullptr || std::fwrite(text.data(), 1, text.size(), companion) != text.size() ||
      std::fclose(companion) != 0) {
    error = "cannot write " + folder + "packed.xml";
    return false;
  }
  return true;
}

}  // namespace

// Gathers every picture in memory first and then writes them, so peak memory grows with the whole
// set. When it returns false, error holds the message of the step that failed.
bool WriteSamplePictures(const std::string& folder, std::string& error) {
  NamedPictures pictures = BasicPictures();
  AddControlPictures(pictures);
  AddAreaPictures(pictures);
  // The frame list is written only after all the pictures have succeeded.
  return WritePictures(folder, pictures, error) && WritePackedCompanion(folder, error);
}

}  // namespace samples
