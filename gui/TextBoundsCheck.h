// TextBoundsCheck: the developer check that reports texts whose glyphs leave the plate drawn behind them.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/TextBoxListener.h"
#include "core/Rect.h"
#include "platform/FilePath.h"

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
// Two texts of different controls whose glyphs touch or overlap in one frame (glyph bodies, from the
// baseline to the ascent, that meet or cross) write one line, once per screen and pair of texts, with
// the first two glyphs that meet; a plate drawn over the earlier text where they meet hides it there:
//   <screen>: "<text>" glyph (left, bottom)-(right, top) touches "<earlier text>" glyph (l, b)-(r, t)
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

  void TextPrinted(const std::string& text, const TextBox& box, const std::vector<TextBox>& bodies,
                   bool clipped) override;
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

  // Writes one line of the report, at once, so that a game that is killed or ends through ExitProcess
  // still leaves every line found so far.
  void WriteLine(const std::string& line);

  platform::FileHandle _report;  // null when the report could not be opened: the lines go nowhere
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
  // The text of textControl leaves its holder: one line about it.
  void ReportLeaving(const std::string& text, const TextBox& box, Control& textControl);
  // The text of the current control meets an earlier one of another control: one line about it.
  void ReportTouching(const std::string& text, const std::vector<TextBox>& bodies);
  // Whether a plate drawn since the earlier text's first platesBefore covers where the two glyphs meet.
  bool IsHidden(const TextBox& glyph, const TextBox& earlier, size_t platesBefore) const;

  std::vector<Plate> _plates;  // the plates drawn so far in this frame, in drawing order
  struct Printed {
    const Control* control;
    std::string text;
    std::vector<TextBox> bodies;  // of its glyphs, on the screen
    size_t platesBefore;          // how many plates were drawn before it
  };
  std::vector<Printed> _printed;  // the measured texts of this frame, in drawing order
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
