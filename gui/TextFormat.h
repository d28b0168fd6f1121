// TextFormat: the immutable font, scale, line height, vertical offset and alignment of static text.
#pragma once

#include <string>

#include "core/Object.h"
#include "core/ObjectSmartPointer.h"

// Shared through hard pointers and never changed: every With... makes a new format, so a run keeps
// the format it was given whatever a later run of its line does.
class TextFormat : public virtual Interface {
 public:
  // The line height is the font's height times heightScale, truncated; the font scale does not enter it.
  // align: "left", "center" or "right".
  TextFormat(const std::string& fontName, float fontScale, float heightScale, const std::string& align);

  // Keeps the line height of this format; the font must be registered with the render device.
  ObjectSmartPointer<TextFormat> WithFontName(const std::string& newFontName) const;
  ObjectSmartPointer<TextFormat> WithFontScale(float fontScale) const;
  // Recomputes the height for the current font; only for a format without a vertical offset.
  ObjectSmartPointer<TextFormat> WithHeightScale(float heightScale) const;
  ObjectSmartPointer<TextFormat> WithDy(int dy) const;

  std::string GetFontName() const { return _fontName; }
  float GetFontScale() const { return _fontScale; }
  int GetHeight() const { return _height; }
  int GetDy() const { return _dy; }
  bool IsLeftAlign() const { return _align == Align::LEFT; }
  bool IsRightAlign() const { return _align == Align::RIGHT; }
  bool IsCenterAlign() const { return _align == Align::CENTER; }

 private:
  enum class Align { LEFT, CENTER, RIGHT };

  TextFormat(const std::string& fontName, float fontScale, int height, int dy, Align align);
  // The font's height times heightScale, truncated.
  static int LineHeight(const std::string& fontName, float heightScale);
  // The alignment a word names; another word is reported as none of them.
  static Align ChooseAlign(const std::string& align);

  const std::string _fontName;
  const float _fontScale;  // glyphs are drawn and widths measured at this factor
  const int _height;       // pixels of one line
  const int _dy;           // pixels added to the pen's y while a run draws, hit-tests or collects points
  const Align _align;
};
