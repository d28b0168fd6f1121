// Cursor: the four images with their hot spots, the system pointer's display count and shape.
#include "app/Cursor.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"

namespace {

struct KindImage {
  const char* file;
  int hotSpotX;  // pixels right of the image's top-left corner
  int hotSpotY;  // pixels below it
};

const KindImage KIND_IMAGES[] = {
    {"textures\\cursor_normal.png", 4, 1},
    {"textures\\cursor_active.png", 7, 1},
    {"textures\\cursor_pressed.png", 7, 1},
    {"textures\\cursor_forbidden.png", 15, 15},
};

}  // namespace

Cursor::Cursor() : _current(NORMAL) {
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    _textures[kind].LoadFromFile(KIND_IMAGES[kind].file);
    _textures[kind].Upload();
  }
  _arrow = LoadCursorA(nullptr, IDC_ARROW);
  _hand = LoadCursorA(nullptr, IDC_HAND);
  _no = LoadCursorA(nullptr, IDC_NO);
}

Cursor::~Cursor() {
  for (RectangleTexture& texture : _textures) {
    Render::device.ReleaseTexture(&texture);
  }
}

void Cursor::ShowSystemCursor() {
  while (::ShowCursor(TRUE) < 1) {
  }
  Assert(::ShowCursor(FALSE) >= 0);
}

void Cursor::HideSystemCursor() {
  while (::ShowCursor(FALSE) > -2) {
  }
  Assert(::ShowCursor(TRUE) <= -1);
}

void Cursor::Draw(int x, int y) {
  HideSystemCursor();
  RectangleTexture& texture = _textures[_current];
  Render::device.BindTexture(texture);
  const KindImage& image = KIND_IMAGES[_current];
  // The image's top-left corner lies hot-spot x left of and hot-spot y above the mouse point.
  texture.Draw(Point(x - image.hotSpotX, y + image.hotSpotY - texture._imageHeight));
}

void Cursor::SetSystemCursor(bool inClient) {
  ShowSystemCursor();
  if (_current == NORMAL || !inClient) {
    SetCursor(_arrow);
  } else if (_current == ACTIVE || _current == PRESSED) {
    SetCursor(_hand);
  } else if (_current == FORBIDDEN) {
    SetCursor(_no);
  } else {
    Assert(false);
  }
}
