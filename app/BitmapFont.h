// BitmapFont: the glyph image and the glyph table of one font, read from "fonts\" name ".png" and ".txt".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/OldTexture.h"
#include "core/Object.h"

class ReadingContext;

// One glyph as stored: the advances and the cell are already widened by the description's xOffset,
// and y is the cell's bottom row counted up from the bitmap's bottom row.
struct CharInfo {
  int code = 0;
  int aWidth = 0;  // A - xOffset
  int bWidth = 0;  // B + 2 × xOffset: the cell's width in the bitmap
  int cWidth = 0;  // C - xOffset
  int x = 0;       // the cell's left edge
  int y = 0;       // the cell's bottom edge
};

// Loading fails the program on any bad file; once RenderDevice::AddFont has taken the texture and
// the table, the font object itself may be dropped (the device font shares the texture).
class BitmapFont : public virtual Interface {
 public:
  BitmapFont(const std::string& name, int track);

  // The engine's name of the picture of the font of that name: "fonts\" + name + ".png".
  static std::string PictureFileName(const std::string& name);

  // The six fields of record index; asserts that the index is in range.
  void GetCharInfo(int index, int& code, int& aWidth, int& bWidth, int& cWidth, int& x, int& y) const;

  std::string _name;
  std::shared_ptr<OldTexture> _texture;  // the glyph bitmap, uploaded; shared with the device font
  int _fontHeight;                       // the "height = " value
  int _track;                            // extra advance after every character
  int _yOffset;
  int _descent;                          // below the baseline, which stands yOffset + descent over the cell's bottom
  std::vector<CharInfo> charInfo;        // in file order

 private:
  void LoadTexture();
  // Both name the description's line they read in place, for the failure reports of its checks.
  void ReadDescription(std::FILE* f, ReadingContext& place);
  void ReadGlyph(std::FILE* f, ReadingContext& place, int number, CharInfo& info, int xOffset, int descent);
};
