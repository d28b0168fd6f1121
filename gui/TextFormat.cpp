// TextFormat: construction and the copies with one field changed.
#include "gui/TextFormat.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"

TextFormat::TextFormat(const std::string& fontName, float fontScale, float heightScale, const std::string& align)
    : _fontName(fontName),
      _fontScale(fontScale),
      _height(static_cast<int>(static_cast<float>(Render::device.GetFontHeight(fontName)) * heightScale)),
      _dy(0),
      _align(align) {
  if (align != "left" && align != "center" && align != "right") {
    ReportError("The alignment \"" + align + "\" is none of \"left\", \"center\" and \"right\"");
  }
}

TextFormat::TextFormat(const std::string& fontName, float fontScale, int height, int dy, const std::string& align)
    : _fontName(fontName), _fontScale(fontScale), _height(height), _dy(dy), _align(align) {}

ObjectSmartPointer<TextFormat> TextFormat::WithFontName(const std::string& newFontName) const {
  if (!Render::device.DoesFontExist(newFontName)) {
    ReportError("No font is named \"" + newFontName + "\"");
  }
  return ObjectSmartPointer<TextFormat>(new TextFormat(newFontName, _fontScale, _height, _dy, _align));
}

ObjectSmartPointer<TextFormat> TextFormat::WithFontScale(float fontScale) const {
  return ObjectSmartPointer<TextFormat>(new TextFormat(_fontName, fontScale, _height, _dy, _align));
}

ObjectSmartPointer<TextFormat> TextFormat::WithHeightScale(float heightScale) const {
  Assert(_dy == 0);
  return ObjectSmartPointer<TextFormat>(new TextFormat(_fontName, _fontScale, heightScale, _align));
}

ObjectSmartPointer<TextFormat> TextFormat::WithDy(int dy) const {
  return ObjectSmartPointer<TextFormat>(new TextFormat(_fontName, _fontScale, _height, dy, _align));
}
