// TextBoundsCheck: finding the plate behind a text, comparing the glyph box with it and writing the report.
#include "gui/TextBoundsCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/RenderDevice.h"
#include "core/DataNumberText.h"
#include "gui/Control.h"
#include "platform/TestDriver.h"

namespace {

// Collects the plates that controls draw and the texts printed over them, and writes a report line
// for a text that leaves its holder or touches another control's text. Drawing order carries the
// meaning: FrameBegun empties both lists, AddPlate appends plates, a TextHolderScope names the
// control whose texts follow, and TextPrinted judges a text against what was drawn before it. The
// set of reported findings outlives the frames, so a repeated finding is not written again.
constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;
// A box that only rounding of a scaled or turned transform puts past an edge stays inside.
constexpr float ROUNDING = 0.01f;

TextBoundsCheck*& Current() {
  static TextBoundsCheck* current = nullptr;
  return current;
}

std::string ClassName(const Control& control) {
  const char* mangled = typeid(control).name();
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter; when it fails,
  // the mangled name is returned instead.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && readable != nullptr ? std::string(readable.get()) : std::string(mangled);
}

// One edge past the tolerance is enough: with holder.right at 100, a box ending at 100.005 stays
// and one ending at 100.02 leaves.
bool Leaves(const TextBox& box, const TextBox& holder) {
  return box.left < holder.left - ROUNDING || box.right > holder.right + ROUNDING ||
         box.bottom < holder.bottom - ROUNDING || box.top > holder.top + ROUNDING;
}

// Two glyph bodies that share a point, their edges included.
bool Meet(const TextBox& a, const TextBox& b) {
  return a.left <= b.right + ROUNDING && b.left <= a.right + ROUNDING && a.bottom <= b.top + ROUNDING &&
         b.bottom <= a.top + ROUNDING;
}

std::string Corners(const TextBox& box) {
  return "(" + DataNumberText(box.left) + ", " + DataNumberText(box.bottom) + ")-(" + DataNumberText(box.right) +
         ", " + DataNumberText(box.top) + ")";
}

bool Contains(const TextBox& holder, float x, float y) {
  return x >= holder.left && x <= holder.right && y >= holder.bottom && y <= holder.top;
}

// The rectangle's y becomes the bottom edge and y + height the top, since y grows upwards in a
// TextBox.
TextBox BoxOf(const Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width),
          static_cast<float>(r.y + r.height)};
}

// Nothing of it shows: a panel waiting to slide in, or a list's entry scrolled out of view.
bool IsOffScreen(const TextBox& box) {
  // A box that merely touches the screen's edge from outside, such as one with right at 0, counts
  // as off; a partly visible one is still measured.
  return box.right <= 0.0f || box.left >= static_cast<float>(SCREEN_WIDTH) || box.top <= 0.0f ||
         box.bottom >= static_cast<float>(SCREEN_HEIGHT);
}

}  // namespace

TextBoundsCheck::TextBoundsCheck(const std::string& reportFile, std::function<std::string()> screenName,
                                 std::function<bool()> judged)
    : _report(platform::OpenToWrite(reportFile, "wb").handle),
      _screenName(std::move(screenName)),
      _judged(std::move(judged)) {}

void TextBoundsCheck::WriteLine(const std::string& line) {
  if (_report != nullptr) {
    std::fwrite(line.data(), 1, line.size(), _report.get());
    std::fflush(_report.get());
  }
}

void TextBoundsCheck::TextPrinted(const std::string& text, const TextBox& box, const std::vector<TextBox>& bodies,
                                  bool clipped) {
  // A text skipped here is not added to _printed either, so later texts are not compared with it.
  if (_textControl == nullptr || clipped || IsOffScreen(box) || !_judged()) {
    return;
  }
  ReportLeaving(text, box, *_textControl);
  ReportTouching(text, bodies);
  // Added after the comparison, so a text meets only earlier ones. The plate count is also the
  // index of the first plate drawn later: after three plates it is 3, and IsHidden starts at
  // _plates[3].
  _printed.push_back({_textControl, text, bodies, _plates.size()});
}

void TextBoundsCheck::ReportLeaving(const std::string& text, const TextBox& box, Control& textControl) {
  std::string holderClass;
  const TextBox holder = HolderOf(textControl, box, holderClass);
  if (!Leaves(box, holder)) {
    return;
  }
  const std::string screen = _screenName();
  // The key leaves out the position, so a text that moves while it stays outside its holder gives
  // no further line on that screen.
  if (!_reported.insert(screen + "\n" + text).second) {
    return;
  }
  WriteLine(screen + ": \"" + text + "\" glyphs " + Corners(box) + " leave " + holderClass + " (" +
            DataNumberText(holder.left) + ", " + DataNumberText(holder.bottom) + ") " +
            DataNumberText(holder.right - holder.left) + "x" + DataNumberText(holder.top - holder.bottom) + "\n");
}

void TextBoundsCheck::ReportTouching(const std::string& text, const std::vector<TextBox>& bodies) {
  for (const Printed& earlier : _printed) {
    // Pieces of text printed by one control may touch each other.
    if (earlier.control == _textControl) {
      continue;
    }
    const TextBox* meeting[2] = {nullptr, nullptr};
    for (const TextBox& glyph : bodies) {
      for (const TextBox& other : earlier.bodies) {
        // A hidden pair does not end the search: another pair of the same two texts may still meet
        // in view. The first visible pair is kept.
        if (meeting[0] == nullptr && Meet(glyph, other) && !IsHidden(glyph, other, earlier.platesBefore)) {
          meeting[0] = &glyph;
          meeting[1] = &other;
        }
      }
    }
    const std::string screen = _screenName();
    // The key is inserted only once a visible pair is found; otherwise a hidden meeting would use
    // up the line of a later visible one.
    if (meeting[0] != nullptr && _reported.insert(screen + "\n" + text + "\n" + earlier.text).second) {
      WriteLine(screen + ": \"" + text + "\" glyph " + Corners(*meeting[0]) + " touches \"" + earlier.text +
                "\" glyph " + Corners(*meeting[1]) + "\n");
    }
  }
}

bool TextBoundsCheck::IsHidden(const TextBox& glyph, const TextBox& earlier, size_t platesBefore) const {
  // A plate drawn after the earlier glyph, over the middle of where the two meet, hides it there.
  const float x = (std::max(glyph.left, earlier.left) + std::min(glyph.right, earlier.right)) / 2;
  // The middle of the overlap: bottoms at 100 and 96 and tops at 110 and 104 overlap from 100 to
  // 104, so y is 102.
  const float y = (std::max(glyph.bottom, earlier.bottom) + std::min(glyph.top, earlier.top)) / 2;
  for (size_t plate = platesBefore; plate < _plates.size(); ++plate) {
    if (Contains(_plates[plate].box, x, y)) {
      return true;
    }
  }
  return false;
}

TextBoundsCheck* TextBoundsCheck::Active() {
  static bool asked = false;
  // The driver is asked on the first call only; without a file name Current() stays as it was,
  // null unless SetActive has set it.
  if (!asked) {
    asked = true;
    const std::string file = platform::DriveTextBoundsFile();
    if (!file.empty()) {
      // Lives as long as the program, since the device may print until the very end.
      static TextBoundsCheck program(
          file, [] { return platform::DriveCurrentScreen(); }, [] { return platform::DriveCapturesThisFrame(); });
      SetActive(&program);
    }
  }
  return Current();
}

void TextBoundsCheck::SetActive(TextBoundsCheck* check) {
  // Both are set together, so that plates and printed texts reach the same check.
  Current() = check;
  Render::device.SetTextBoxListener(check);
}

void TextBoundsCheck::FrameBegun() {
  // Cleared together because platesBefore in _printed counts entries of _plates.
  _plates.clear();
  _printed.clear();
}

void TextBoundsCheck::PlateDrawn(const Control& button, const Rect& rectangle) { AddPlate(button, true, rectangle); }

void TextBoundsCheck::BackingDrawn(const Control& control, const Rect& rectangle) {
  AddPlate(control, false, rectangle);
}

void TextBoundsCheck::AddPlate(const Control& owner, bool holdsLabels, const Rect& rectangle) {
  if (TextBoundsCheck* check = Active()) {
    // Converted at once, because the transform in force now may be gone when a text is compared
    // with the plate.
    const TextBox box = Render::device.ScreenBox(static_cast<float>(rectangle.x), static_cast<float>(rectangle.y),
                                                 static_cast<float>(rectangle.x + rectangle.width),
                                                 static_cast<float>(rectangle.y + rectangle.height));
    check->_plates.push_back({&owner, holdsLabels, box});
  }
}

TextBox TextBoundsCheck::HolderOf(Control& textControl, const TextBox& box, std::string& holderClass) const {
  const float middleX = (box.left + box.right) / 2, middleY = (box.bottom + box.top) / 2;
  const Control* parent = textControl.GetParent()._object;
  // Newest first, so that of two overlapping buttons the one drawn last holds the text.
  for (auto plate = _plates.rbegin(); plate != _plates.rend(); ++plate) {
    // Testing the middle lets a label that sticks out still find its button: a text from 90 to 210
    // over a plate from 100 to 200 has its middle at 150. The owner is read here, so it must live
    // until the frame's plates are cleared.
    if (plate->holdsLabels && plate->owner->GetParent()._object == parent && Contains(plate->box, middleX, middleY)) {
      holderClass = "ButtonControl";
      return plate->box;
    }
  }
  for (Control* holder = textControl.GetParent()._object; holder != nullptr; holder = holder->GetParent()._object) {
    for (auto plate = _plates.rbegin(); plate != _plates.rend(); ++plate) {
      if (plate->owner == holder && !plate->holdsLabels) {
        holderClass = ClassName(*holder);
        return plate->box;
      }
    }
    const Rect own = holder->GetOwnRectangle();
    // An empty rectangle cannot hold a text, so the search goes on with the next ancestor.
    if (own.width > 0 && own.height > 0) {
      holderClass = ClassName(*holder);
      return BoxOf(own);
    }
  }
  holderClass = "screen";
  return BoxOf(Rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT));
}

TextHolderScope::TextHolderScope(Control& textControl) : _check(TextBoundsCheck::Active()) {
  if (_check != nullptr) {
    // Remembered so that closing a nested scope gives the texts that follow back to the outer
    // control.
    _previous = _check->_textControl;
    _check->_textControl = &textControl;
  }
}

TextHolderScope::~TextHolderScope() {
  if (_check != nullptr) {
    _check->_textControl = _previous;
  }
}
