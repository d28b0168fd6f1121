// TextFormat: construction and the copies with one field changed.
#include "gui/TextFormat.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/DataReports.h"

// Builds text formats whose fields are fixed at construction. The public constructor turns a
// height scale into pixels and an alignment word into an enum value; the With... methods pass the
// stored fields to the private constructor with one of them replaced. Only LineHeight computes a
// height, so copies that change the font name, font scale or offset carry the old pixel value
// over.
TextFormat::TextFormat(const std::string& fontName, float fontScale, float heightScale, const std::string& align)
    : _fontName(fontName),
      _fontScale(fontScale),
      _height(LineHeight(fontName, heightScale)),
      _dy(0),
      _align(ChooseAlign(align)) {}

TextFormat::TextFormat(const std::string& fontName, float fontScale, int height, int dy, Align align)
    : _fontName(fontName), _fontScale(fontScale), _height(height), _dy(dy), _align(align) {}

int TextFormat::LineHeight(const std::string& fontName, float heightScale) {
  // The cast drops the fraction: a font height of 15 at a scale of 1.5 gives 22.
  return static_cast<int>(static_cast<float>(Render::device.GetFontHeight(fontName)) * heightScale);
}

TextFormat::Align TextFormat::ChooseAlign(const std::string& align) {
  static constexpr DataWord<Align> ALIGN_WORDS[] = {
      {"left", Align::LEFT}, {"center", Align::CENTER}, {"right", Align::RIGHT}};
  return ChooseWord("align", align, ALIGN_WORDS);
}

ObjectSmartPointer<TextFormat> TextFormat::WithFontName(const std::string& newFontName) const {
  if (!Render::device.DoesFontExist(newFontName)) {
    ReportNotFound("Font", newFontName);
  }
  return ObjectSmartPointer<TextFormat>(new TextFormat(newFontName, _fontScale, _height, _dy, _align));
}

ObjectSmartPointer<TextFormat> TextFormat::WithFontScale(float fontScale) const {
  return ObjectSmartPointer<TextFormat>(new TextFormat(_fontName, fontScale, _height, _dy, _align));
}

ObjectSmartPointer<TextFormat> TextFormat::WithHeightScale(float heightScale) const {
  // The copy below is built with offset 0, so a format with another offset would silently lose it.
  Assert(_dy == 0);
  return ObjectSmartPointer<TextFormat>(new TextFormat(_fontName, _fontScale, LineHeight(_fontName, heightScale), 0, _align));
}

ObjectSmartPointer<TextFormat> TextFormat::WithDy(int dy) const {
  return ObjectSmartPointer<TextFormat>(new TextFormat(_fontName, _fontScale, _height, dy, _align));
}
