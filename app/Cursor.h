// Cursor: the mouse pointer's look, drawn by the game or left to the system in the matching shape.
#pragma once

#include "app/RectangleTexture.h"
#include "core/Object.h"
#include "platform/Win32Window.h"

// Three kinds that controls choose while the mouse moves over them, and a fourth image (forbidden)
// that nothing selects yet. The application owns the one cursor and decides each frame whether it
// is drawn or the system pointer shows.
class Cursor : public virtual Interface {
 public:
  // Loads and uploads the four images; fails as image loading fails for a missing or bad file.
  Cursor();
  ~Cursor() override;

  void ResetKind() { _current = NORMAL; }
  void SetActiveKind() { _current = ACTIVE; }
  void SetPressedKind() { _current = PRESSED; }

  // Leaves the system's display count at exactly 0 (visible), whatever it was.
  void ShowSystemCursor();
  // Leaves the system's display count at exactly -1 (hidden), whatever it was.
  void HideSystemCursor();
  // Hides the system pointer and draws the current kind with its hot spot on (x, y), in the game's
  // screen units (y up), at the image's own size.
  void Draw(int x, int y);
  // Shows the system pointer: the arrow outside the client area or for the normal kind, the hand for
  // active and pressed, the slashed circle for forbidden.
  void SetSystemCursor(bool inClient);

 private:
  enum Kind { NORMAL, ACTIVE, PRESSED, FORBIDDEN, KIND_COUNT };

  RectangleTexture _textures[KIND_COUNT];
  Kind _current;
  HCURSOR _arrow;
  HCURSOR _hand;
  HCURSOR _no;
};
