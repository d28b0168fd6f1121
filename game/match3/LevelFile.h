// LevelFile: the name of the levels' file and how its chip lists and a saved field's chips are written.
#pragma once

// The levels, read by the field and written by its editor.
inline const char* const LEVEL_FILE = "VmLevels.xml";

// A chip colour as a character of the level and saved files: '0'..'9' are the colours 0..9, any other
// character c the colour (code of c) - 55 ('A' is 10).
inline int DecodeChip(char c) { return '0' <= c && c <= '9' ? c - '0' : static_cast<unsigned char>(c) - 55; }
