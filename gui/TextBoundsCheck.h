// TextBoundsCheck: the developer check that reports texts whose glyphs leave the plate drawn behind them.
#pragma once

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/TextBoxListener.h"
#include "core/Rect.h"

class Control;

// A text control's texts are measured while a TextHolderScope of it is open (its Draw opens one).
// Their holder is the plate drawn behind them: the button they are written on, else the picture or
// rectangle that the nearest ancestor drew under its children in this frame (where the drawing put it,
// grown, shrunk or moved with the transform it was drawn under), else that ancestor's own rectangle
// (Control::GetOwnRectangle); an ancestor with neither passes the question to its parent, and the
// 800x600 screen holds what none holds. A label is a sibling drawn after its button, over it: a text of
// a control whose glyph box has its middle inside the plate of a button drawn earlier in the frame
// under the same parent is that button's label. A tooltip holds its content in the box it moves with,
// but not its extra control, which stands outside the box on purpose. A text whose glyph box leaves its
// holder writes one line, once per screen and text:
//   <screen>: "<text>" glyphs (left, bottom)-(right, top) leave <holder class> (x, y) <width>x<height>
// Only the frames that judged() says are kept are measured, for the program's own check the frames the
// test driver captures. A walk keeps the frames where its screens stand still, so a dialog sliding in,
// a panel on its way or a fading caption is judged where it comes to rest, not on the way there; a
// walk that wants a screen judged, or a plate while it grows, keeps a frame of it.
// Not measured: texts wholly off the screen (a panel before it slides in, list entries scrolled out of
// view), texts printed under clip planes (a frame cuts them at its window, so nothing of them shows
// outside it), and texts of controls that open no scope: the credits roll, which
// rises across the screen and off its top on purpose, and texts that the game's own controls and
// effects place (scores floating up, the pause overlay).
class TextBoundsCheck : public TextBoxListener {
 public:
  // The report goes to reportFile, emptied now; screenName names the screen a line belongs to, and
  // judged tells whether the frame being drawn is one whose texts are measured.
  TextBoundsCheck(const std::string& reportFile, std::function<std::string()> screenName,
                  std::function<bool()> judged);

  void TextPrinted(const std::string& text, const TextBox& box, bool clipped) override;
  void FrameBegun() override;

  // A button's plate was drawn at rectangle, in the current drawing coordinates; labels drawn over it
  // after it belong to it.
  static void PlateDrawn(const Control& button, const Rect& rectangle);
  // control drew its picture or rectangle at rectangle, in the current drawing coordinates, under the
  // children it draws next; their texts belong to it.
  static void BackingDrawn(const Control& control, const Rect& rectangle);

  // The check that the texts are measured with; null while none is. The first call makes the
  // program's own from the test driver's QUENBOR_TEXT_BOUNDS and tells the render device of it.
  static TextBoundsCheck* Active();
  // Makes check (null: none) the one measuring, with the render device telling it; for tests.
  static void SetActive(TextBoundsCheck* check);

  // The holder of a text of textControl whose glyphs fill box: its box on the screen and its class's
  // name ("screen" for the screen).
  TextBox HolderOf(Control& textControl, const TextBox& box, std::string& holderClass) const;

 private:
  friend class TextHolderScope;

  std::ofstream _report;
  std::function<std::string()> _screenName;
  std::function<bool()> _judged;
  std::set<std::string> _reported;  // "<screen>\n<text>"
  struct Plate {
    const Control* owner;
    bool holdsLabels;  // a button's: its later siblings over it are its labels
    TextBox box;       // on the screen
  };
  // Tells the active check, if any, of owner's plate at rectangle under the current transform.
  static void AddPlate(const Control& owner, bool holdsLabels, const Rect& rectangle);

  std::vector<Plate> _plates;  // the plates drawn so far in this frame, in drawing order
  Control* _textControl = nullptr;  // of the innermost open scope
};

// Marks the texts printed until it closes as textControl's.
class [[nodiscard]] TextHolderScope {
 public:
  explicit TextHolderScope(Control& textControl);
  ~TextHolderScope();
  TextHolderScope(const TextHolderScope&) = delete;
  TextHolderScope& operator=(const TextHolderScope&) = delete;

 private:
  TextBoundsCheck* _check;
  Control* _previous = nullptr;
};
