// LevelFile: the name of the levels' file, its levels read with every part checked, how chip lists are written and read (a level's, a chip set's, a saved field's), and the rule of a level's time.
#pragma once

#include <string>
#include <vector>

#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "game/match3/FieldCell.h"

// The levels, read by the field and written by its editor.
inline const char* const LEVEL_FILE = "VmLevels.xml";

// A level as every report about it names it: `Level "id" of "VmLevels.xml"`.
inline std::string LevelInWords(const std::string& id) { return "Level " + Quoted(id) + " of " + Quoted(LEVEL_FILE); }

// A level of the level file, read whole: its element, its id and the texts of its Lines, the top row first.
struct FileLevel {
  WeakObjectSmartPointer<XmlElement> element;
  std::string id;
  std::vector<std::string> lines;
};

// Every level of the level file whose root this is, in file order, with every part read and checked:
// the root <Levels> holds one <Level> or more; each has an "id", a "time" (LEVEL_SECONDS) and may have
// the editor's "chips", and holds <Line> elements within the grid, each as long as the first and made
// of level cells (LevelGrid.h); the file holds nothing else. forPlay: each level also keeps the rules
// of a level to play (CheckPlayableLevel), which the editor's levels in the making need not. A fault is
// reported at its place, naming the level; only while another failure unwinds does the reading go on,
// leaving out what it refused.
std::vector<FileLevel> ReadLevels(WeakObjectSmartPointer<XmlElement> root, bool forPlay);

// A chip colour as a character of the level and saved files: '0'..'9' are the colours 0..9, any other
// character c the colour (code of c) - 55 ('A' is 10).
inline int DecodeChip(char c) { return '0' <= c && c <= '9' ? c - '0' : static_cast<unsigned char>(c) - 55; }

// The attribute "chips" of a chip set or a saved field: the colours a level is played with, at least
// one, each a colour with a chip (0..8). Others are reported at xe's place, and give "0".
inline std::string ReadPlayableChips(WeakObjectSmartPointer<XmlElement> xe) {
  const std::string chips = xe->GetStringAttribute("chips");
  bool playable = !chips.empty();
  for (char c : chips) {
    playable = playable && 0 <= DecodeChip(c) && DecodeChip(c) <= LAST_PLAYABLE_CHIP_COLOR;
  }
  RequireAttribute(xe, "chips", playable, "one or more of the colours 0 to 8, a digit each");
  return playable ? chips : "0";
}

// A level's time of play, seconds, as the level file and the save give it: the time left is a share of it.
constexpr DataRule<int> LEVEL_SECONDS = Between(1, static_cast<int>(bounds::MAX_SECONDS));
