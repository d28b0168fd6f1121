// TextBoundsCheck: finding a text's holder, comparing the glyph box with it and writing the report.
#include "gui/TextBoundsCheck.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/RenderDevice.h"
#include "gui/Control.h"
#include "platform/TestDriver.h"

namespace {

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
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && readable != nullptr ? std::string(readable.get()) : std::string(mangled);
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

bool Leaves(const TextBox& box, const Rect& holder) {
  return box.left < static_cast<float>(holder.x) - ROUNDING ||
         box.right > static_cast<float>(holder.x + holder.width) + ROUNDING ||
         box.bottom < static_cast<float>(holder.y) - ROUNDING ||
         box.top > static_cast<float>(holder.y + holder.height) + ROUNDING;
}

// Nothing of it shows: a panel waiting to slide in, or a list's entry scrolled out of view.
bool IsOffScreen(const TextBox& box) {
  return box.right <= 0.0f || box.left >= static_cast<float>(SCREEN_WIDTH) || box.top <= 0.0f ||
         box.bottom >= static_cast<float>(SCREEN_HEIGHT);
}

}  // namespace

TextBoundsCheck::TextBoundsCheck(const std::string& reportFile, std::function<std::string()> screenName,
                                 std::function<bool()> judged)
    : _report(reportFile, std::ios::trunc), _screenName(std::move(screenName)), _judged(std::move(judged)) {}

void TextBoundsCheck::TextPrinted(const std::string& text, const TextBox& box, bool clipped) {
  if (_textControl == nullptr || clipped || IsOffScreen(box) || !_judged()) {
    return;
  }
  std::string holderClass;
  const Rect holder = HolderOf(*_textControl, box, holderClass);
  if (!Leaves(box, holder)) {
    return;
  }
  const std::string screen = _screenName();
  if (!_reported.insert(screen + "\n" + text).second) {
    return;
  }
  _report << screen << ": \"" << text << "\" glyphs (" << Number(box.left) << ", " << Number(box.bottom) << ")-("
          << Number(box.right) << ", " << Number(box.top) << ") leave " << holderClass << " (" << holder.x << ", "
          << holder.y << ") " << holder.width << "x" << holder.height << "\n";
  // A game that is killed or ends through ExitProcess still leaves every line found so far.
  _report.flush();
}

TextBoundsCheck* TextBoundsCheck::Active() {
  static bool asked = false;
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
  Current() = check;
  Render::device.SetTextBoxListener(check);
}

void TextBoundsCheck::FrameBegun() { _plates.clear(); }

void TextBoundsCheck::PlateDrawn(const Control& button, const Rect& rectangle) {
  if (TextBoundsCheck* check = Active()) {
    check->_plates.push_back({button.GetParent()._object, rectangle});
  }
}

Rect TextBoundsCheck::HolderOf(Control& textControl, const TextBox& box, std::string& holderClass) const {
  const float middleX = (box.left + box.right) / 2, middleY = (box.bottom + box.top) / 2;
  for (auto plate = _plates.rbegin(); plate != _plates.rend(); ++plate) {
    const Rect& r = plate->rectangle;
    if (plate->parent == textControl.GetParent()._object && middleX >= static_cast<float>(r.x) &&
        middleX <= static_cast<float>(r.x + r.width) && middleY >= static_cast<float>(r.y) &&
        middleY <= static_cast<float>(r.y + r.height)) {
      holderClass = "ButtonControl";
      return r;
    }
  }
  for (Control* holder = textControl.GetParent()._object; holder != nullptr; holder = holder->GetParent()._object) {
    const Rect own = holder->GetOwnRectangle();
    if (own.width > 0 && own.height > 0) {
      holderClass = ClassName(*holder);
      return own;
    }
  }
  holderClass = "screen";
  return Rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

TextHolderScope::TextHolderScope(Control& textControl) : _check(TextBoundsCheck::Active()) {
  if (_check != nullptr) {
    _previous = _check->_textControl;
    _check->_textControl = &textControl;
  }
}

TextHolderScope::~TextHolderScope() {
  if (_check != nullptr) {
    _check->_textControl = _previous;
  }
}
