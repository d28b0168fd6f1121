// BitmapFont: loading the glyph image and parsing the strict font description.
#include "app/BitmapFont.h"

#include <cstdio>
#include <utility>

#include "app/ImageLoader.h"
#include "core/AssertOrReturn.h"
#include "core/Int.h"
#include "core/ReadingContext.h"
#include "core/String.h"
#include "platform/FilePath.h"

namespace {

void FailCheck(const std::string& text, int line) {
  ::AssertionFailed("Assertion failed", text, __FILE__, line);
}

// Cuts the head off the line; a line without it fails with the call's text, the head spelled as a literal.
void CutHead(std::string& line, const char* head, int sourceLine) {
  if (!String::IsHeadCut(line, head)) {
    FailCheck(std::string("String::IsHeadCut(line, \"") + head + "\")", sourceLine);
  }
}

// The number up to the next ';'; the line continues after it.
int CutNumber(std::string& line) {
  std::string::size_type semiPos = line.find(';');
  Assert(semiPos != std::string::npos);
  int value = Int::Parse(line.substr(0, semiPos));
  line.erase(0, semiPos + 1);
  return value;
}

// The description's line of this number, read next; the reports of the checks that follow name it.
std::string ReadLineAt(std::FILE* f, ReadingContext& place, int number) {
  place.SetLine(number);
  return String::ReadLine(f);
}

// A header line: its head, then exactly a number.
int ReadHeaderValue(std::FILE* f, ReadingContext& place, int number, const char* head, int sourceLine) {
  std::string line = ReadLineAt(f, place, number);
  CutHead(line, head, sourceLine);
  return Int::Parse(line);
}

// The header's lines, in the fixed order of the description, and the first glyph's.
enum HeaderLine { ASCENT = 1, DESCENT, HEIGHT, X_OFFSET, Y_OFFSET, NUM_CHARS, FIRST_GLYPH };

// The engine's name of one of the font's files, kept for the whole run as failure reports name it.
const char* FontFileName(const std::string& name, const char* extension) {
  return ReadingContext::InternFileName("fonts\\" + name + extension);
}

}  // namespace

BitmapFont::BitmapFont(const std::string& name, int track)
    : _name(name), _texture(), _fontHeight(0), _track(track), _yOffset(0), _descent(0) {
  LoadTexture();
  // Every failure from here on names the description, and the line once one is read.
  const char* fileName = FontFileName(_name, ".txt");
  ReadingContext place(fileName, 0);
  // A failure thrown inside a catch scope leaves no open file behind: the handle closes it.
  platform::FileToRead opened = platform::OpenToRead(fileName);
  if (opened.handle == nullptr) {
    FailCheck("f != NULL\n" + opened.cause, __LINE__);
    return;
  }
  platform::FileHandle file = std::move(opened.handle);
  std::FILE* f = file.get();
  ReadDescription(f, place);
  place.SetLine(0);
  f = file.release();  // the close must succeed, so it is checked here
  Assert(fclose(f) == 0);
}

void BitmapFont::LoadTexture() {
  const char* fileName = FontFileName(_name, ".png");
  ReadingContext place(fileName, 0);
  _texture = std::make_shared<OldTexture>();
  LoadImage(_texture->image, fileName);
  _texture->_filter = 1;
  int bitmapWidth = _texture->image.width;
  int bitmapHeight = _texture->image.height;
  Assert(bitmapWidth > 0);
  Assert(bitmapHeight > 0);
  Assert((bitmapWidth & (bitmapWidth - 1)) == 0);
  Assert((bitmapHeight & (bitmapHeight - 1)) == 0);
  _texture->Upload();
}

void BitmapFont::ReadDescription(std::FILE* f, ReadingContext& place) {
  const int bitmapWidth = _texture->image.width;
  const int bitmapHeight = _texture->image.height;
  int value = ReadHeaderValue(f, place, ASCENT, "ascent = ", __LINE__);
  Assert(0 < value && value < bitmapHeight);
  const int ascent = value;
  value = ReadHeaderValue(f, place, DESCENT, "descent = ", __LINE__);
  Assert(0 <= value && value < bitmapHeight);
  const int descent = value;
  _descent = descent;
  value = ReadHeaderValue(f, place, HEIGHT, "height = ", __LINE__);
  Assert(0 < value && value < bitmapHeight);
  _fontHeight = value;
  value = ReadHeaderValue(f, place, X_OFFSET, "xOffset = ", __LINE__);
  Assert(0 <= value && value < bitmapWidth);
  const int xOffset = value;
  value = ReadHeaderValue(f, place, Y_OFFSET, "yOffset = ", __LINE__);
  Assert(0 <= value && value < bitmapHeight);
  _yOffset = value;
  value = ReadHeaderValue(f, place, NUM_CHARS, "numChars = ", __LINE__);
  Assert(0 < value && value < 65536);
  const int numChars = value;
  place.SetLine(HEIGHT);  // the height is what disagrees with the sum
  Assert(_fontHeight == ascent + descent + 2 * _yOffset);

  charInfo.assign(numChars, CharInfo());
  int number = FIRST_GLYPH;
  for (std::vector<CharInfo>::iterator i = charInfo.begin(); i != charInfo.end(); ++i, ++number) {
    ReadGlyph(f, place, number, *i, xOffset, descent);
    Assert(i->x >= 0);
    Assert(i->x + i->bWidth <= bitmapWidth);
    Assert(i->y >= 0);
    Assert(i->y + _fontHeight <= bitmapHeight);
  }
  std::string line = ReadLineAt(f, place, number);
  Assert(line == "");
}

void BitmapFont::ReadGlyph(std::FILE* f, ReadingContext& place, int number, CharInfo& info, int xOffset,
                           int descent) {
  const int bitmapWidth = _texture->image.width;
  const int bitmapHeight = _texture->image.height;
  std::string line = ReadLineAt(f, place, number);
  CutHead(line, "char = ", __LINE__);
  int value = CutNumber(line);
  Assert(0 <= value && value <= 65535);
  Assert(value != 32);
  info.code = value;
  CutHead(line, " A = ", __LINE__);
  value = CutNumber(line);
  Assert(-bitmapWidth < value && value < bitmapWidth);
  info.aWidth = value - xOffset;
  CutHead(line, " B = ", __LINE__);
  value = CutNumber(line);
  Assert(0 < value && value < bitmapWidth);
  info.bWidth = value + 2 * xOffset;
  CutHead(line, " C = ", __LINE__);
  value = CutNumber(line);
  Assert(-bitmapWidth < value && value < bitmapWidth);
  info.cWidth = value - xOffset;
  CutHead(line, " x = ", __LINE__);
  value = CutNumber(line);
  Assert(-bitmapWidth < value && value < bitmapWidth);
  info.x = value;
  CutHead(line, " y = ", __LINE__);
  value = CutNumber(line);
  Assert(0 < value && value < bitmapHeight);
  // The written y is a row counted down from the top; the cell's bottom lies descent + 2 × yOffset
  // rows below it.
  info.y = bitmapHeight - 2 * _yOffset - descent - value - 1;
  Assert(line == " ");
}

void BitmapFont::GetCharInfo(int index, int& code, int& aWidth, int& bWidth, int& cWidth, int& x, int& y) const {
  Assert(index >= 0);
  Assert(index < (int)charInfo.size());
  const CharInfo& info = charInfo[index];
  code = info.code;
  aWidth = info.aWidth;
  bWidth = info.bWidth;
  cWidth = info.cWidth;
  x = info.x;
  y = info.y;
}
