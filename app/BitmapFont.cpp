// BitmapFont: loading the glyph image and parsing the strict font description.
#include "app/BitmapFont.h"

#include <bitset>
#include <cstdio>
#include <utility>

#include "app/ImageLoader.h"
#include "core/AssertOrReturn.h"
#include "core/DataChecks.h"
#include "core/FileWrapper.h"
#include "core/Int.h"
#include "core/ReadingContext.h"
#include "core/String.h"
#include "platform/FilePath.h"

namespace {

// The char of a glyph: any but the blank, which has no glyph, as it is drawn as a gap.
constexpr DataRule<int> GLYPH_CHARS = OtherThan(32);

// What the line holds where the description expected something else, for the reports.
std::string Found(const std::string& rest) {
  return rest.empty() ? std::string("the end of the line") : "\"" + rest + "\"";
}

// Cuts the head off the line; a line without it is a data error that names the head and what stands there.
void CutHead(std::string& line, const char* head) {
  if (!String::IsHeadCut(line, head)) {
    ReportError(std::string("Expected \"") + head + "\" here, found " + Found(line));
  }
}

// The number up to the next ';'; the line continues after it.
int CutNumber(std::string& line) {
  std::string::size_type semiPos = line.find(';');
  if (semiPos == std::string::npos) {
    ReportError("Expected a number ended by \";\" here, found " + Found(line));
    return 0;
  }
  int value = Int::Parse(line.substr(0, semiPos));
  line.erase(0, semiPos + 1);
  return value;
}

// The description's line of this number, read next; the reports of the checks that follow name it.
std::string ReadLineAt(std::FILE* f, ReadingContext& place, int number) {
  place.SetLine(number);
  return String::ReadLine(f);
}

// A header line: its head, then exactly a number, which must keep the rule; name is the head's word.
int ReadHeaderValue(std::FILE* f, ReadingContext& place, int number, const char* name, const DataRule<int>& rule) {
  std::string line = ReadLineAt(f, place, number);
  CutHead(line, (std::string(name) + " = ").c_str());
  return CheckValue(name, Int::Parse(line), rule);
}

// The next field of a glyph line: its head, then a number ended by ';' that must keep the rule.
int CutField(std::string& line, const char* head, const char* name, const DataRule<int>& rule) {
  CutHead(line, head);
  return CheckValue(name, CutNumber(line), rule);
}

// The header's lines, in the fixed order of the description, and the first glyph's.
enum HeaderLine { ASCENT = 1, DESCENT, HEIGHT, X_OFFSET, Y_OFFSET, NUM_CHARS, FIRST_GLYPH };

// The engine's name of one of the font's files, kept for the whole run as failure reports name it.
const char* FontFileName(const std::string& name, const char* extension) {
  return ReadingContext::InternFileName("fonts\\" + name + extension);
}

}  // namespace

std::string BitmapFont::PictureFileName(const std::string& name) { return FontFileName(name, ".png"); }

BitmapFont::BitmapFont(const std::string& name, int track)
    : _name(name), _texture(), _fontHeight(0), _track(track), _yOffset(0), _descent(0) {
  LoadTexture();
  // Every failure from here on names the description, and the line once one is read.
  const char* fileName = FontFileName(_name, ".txt");
  ReadingContext place(fileName, 0);
  // A failure thrown inside a catch scope leaves no open file behind: the handle closes it.
  platform::OpenedFile opened = platform::OpenToRead(fileName);
  if (opened.handle == nullptr) {
    ReportError(OpenFailureText(fileName, "r", opened.cause));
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
  const auto isPowerOfTwo = [](int side) { return side > 0 && (side & (side - 1)) == 0; };
  if (!isPowerOfTwo(bitmapWidth) || !isPowerOfTwo(bitmapHeight)) {
    ReportBrokenRule("The size of the font picture", Int::ToString(bitmapWidth) + " x " + Int::ToString(bitmapHeight),
                     "a power of two on each side");
  }
  _texture->Upload();
}

void BitmapFont::ReadDescription(std::FILE* f, ReadingContext& place) {
  const int bitmapWidth = _texture->image.width;
  const int bitmapHeight = _texture->image.height;
  const int ascent = ReadHeaderValue(f, place, ASCENT, "ascent", Between(1, bitmapHeight - 1));
  const int descent = ReadHeaderValue(f, place, DESCENT, "descent", Between(0, bitmapHeight - 1));
  _descent = descent;
  _fontHeight = ReadHeaderValue(f, place, HEIGHT, "height", Between(1, bitmapHeight - 1));
  const int xOffset = ReadHeaderValue(f, place, X_OFFSET, "xOffset", Between(0, bitmapWidth - 1));
  _yOffset = ReadHeaderValue(f, place, Y_OFFSET, "yOffset", Between(0, bitmapHeight - 1));
  const int numChars = ReadHeaderValue(f, place, NUM_CHARS, "numChars", Between(1, 65535));
  place.SetLine(HEIGHT);  // the height is what disagrees with the sum
  const int cell = ascent + descent + 2 * _yOffset;
  if (_fontHeight != cell) {
    ReportBadValue("height", Int::ToString(_fontHeight), "ascent + descent + 2 x yOffset, " + Int::ToString(cell));
  }

  charInfo.assign(numChars, CharInfo());
  std::bitset<256> given;  // the chars of the glyph lines read, each of which may have one glyph only
  int number = FIRST_GLYPH;
  for (std::vector<CharInfo>::iterator i = charInfo.begin(); i != charInfo.end(); ++i, ++number) {
    ReadGlyph(f, place, number, *i, xOffset, descent);
    if (given[static_cast<size_t>(i->code)]) {
      ReportBadValue("char", Int::ToString(i->code), "a char that no glyph line before it gives");
    }
    given[static_cast<size_t>(i->code)] = true;
    if (i->x < 0 || i->x + i->bWidth > bitmapWidth || i->y < 0 || i->y + _fontHeight > bitmapHeight) {
      ReportError("The cell of the glyph " + Int::ToString(i->code) + " reaches out of the font picture, " +
                  Int::ToString(bitmapWidth) + " x " + Int::ToString(bitmapHeight) + " pixels");
    }
  }
  std::string line = ReadLineAt(f, place, number);
  if (!line.empty()) {
    ReportError("Expected the end of the description after its " + Int::ToString(numChars) + " glyphs, found " +
                Found(line));
  }
}

void BitmapFont::ReadGlyph(std::FILE* f, ReadingContext& place, int number, CharInfo& info, int xOffset,
                           int descent) {
  const int bitmapWidth = _texture->image.width;
  const int bitmapHeight = _texture->image.height;
  std::string line = ReadLineAt(f, place, number);
  // The device draws texts of 8-bit chars: a glyph of a char above 255 could never be drawn.
  info.code = CutField(line, "char = ", "char", Between(0, 255));
  if (!GLYPH_CHARS.Holds(info.code)) {
    ReportBadValue("char", Int::ToString(info.code), GLYPH_CHARS.Words() + ", as the blank has no glyph: it is a gap");
  }
  info.aWidth = CutField(line, " A = ", "A", Between(-bitmapWidth + 1, bitmapWidth - 1)) - xOffset;
  info.bWidth = CutField(line, " B = ", "B", Between(1, bitmapWidth - 1)) + 2 * xOffset;
  info.cWidth = CutField(line, " C = ", "C", Between(-bitmapWidth + 1, bitmapWidth - 1)) - xOffset;
  info.x = CutField(line, " x = ", "x", Between(-bitmapWidth + 1, bitmapWidth - 1));
  const int y = CutField(line, " y = ", "y", Between(1, bitmapHeight - 1));
  // The written y is a row counted down from the top; the cell's bottom lies descent + 2 × yOffset
  // rows below it.
  info.y = bitmapHeight - 2 * _yOffset - descent - y - 1;
  if (line != " ") {
    ReportError("Expected one blank after the last \";\", found " + Found(line));
  }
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
