// The text-format cases of the sweep: a font description's lines, the names in a resource list, the
// rows of the level file, the lines of "settings.ini". Each label begins with its format ("font: ",
// "resource name: ", "level row: ", "settings: "), which groups the fixed part.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SweepCases.h"

namespace sweep {

// A font description ("ascent = 21" lines, then "char = 33; A = 0; ...; y = 246; " lines): the first
// value of each header key and each field of the first glyph's line set to the int extremes; and that
// glyph twice, a glyph of char 256, an unknown key, the glyph's line cut short, the first key left out
// and its line without its equals sign. Each is placed at its line.
std::vector<Case> FontCasesOf(const std::string& file, const std::string& text);

// A resource list: for each element and attribute whose value names something (a file below the data
// folder, as namesAFile tells for the value with '/' for '\', or another entry of the list by its "id"
// or "name"), at its first place, the value made a name that names nothing, its extension kept. "id"
// and "name" themselves are the entries' own names, not names of something else.
std::vector<Case> ResourceNameCasesOf(const std::string& file, const std::string& text,
                                      const std::function<bool(const std::string&)>& namesAFile);

// The level file: the first level's first row with an unknown cell, one cell longer, one shorter, wider
// than the widest field, empty; the first level with one row more than the tallest field, with no row,
// all holes, without a born cell, of locked cells only. Each is placed from the level's start tag to the
// row changed (the last row for the whole level).
std::vector<Case> LevelRowCasesOf(const std::string& file, const std::string& text);

// "settings.ini", a "name = value" a line: each line left out, twice, without its value, with a word for
// its value, without its equals sign; and a line of an unknown name after them. Each is placed at its
// line (the last line's for the unknown one).
std::vector<Case> SettingsCasesOf(const std::string& file, const std::string& text);

}  // namespace sweep
