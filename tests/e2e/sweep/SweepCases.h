// The cases of the sweep: what one case changes and where, its families (numbers, shapes, text formats,
// script calls), the numbers written as an XML attribute's value with their kinds and extremes, and the
// fixed part that CI runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sweep {

// The name a case gives the player's save, which the game keeps in its per-user folder.
inline const char* const SAVE_FILE = "Storage.xml";

// What a case varies.
enum class Family {
  NUMBER,  // a number of an XML file or of the save, set to an extreme of its type
  SHAPE,   // the shape of an XML file or of the save: an unknown part, an element twice or left out, the root
  TEXT,    // a text format: a font description, a name in a resource list, a level's rows, "settings.ini"
  SCRIPT,  // a call that a script makes, with a wrong argument or a misuse of the save
};
const char* FamilyWords(Family family);
constexpr Family FAMILIES[] = {Family::NUMBER, Family::SHAPE, Family::TEXT, Family::SCRIPT};

// How far a case's run drives the game.
enum class Drive {
  TOUR,   // through every screen from the played save (SweepTour.h)
  START,  // from the played save to the main menu
  MENU,   // from the played save to the samples menu, whose layered animation runs "mult.lua"
};

// One change of a text: the bytes at [at, at + size) become value.
struct Edit {
  std::size_t at = 0;
  std::size_t size = 0;
  std::string value;
};

// One case: a change of one file of data/ or of the played save, and the lines of it that a report
// should name.
struct Case {
  Family family = Family::NUMBER;
  std::string file;       // below the data folder, '/' between folders; SAVE_FILE for the save
  bool inSave = false;
  std::string holder;     // in a save, the <Variable> that holds the place (NumberSite::holder)
  std::string element;    // the element changed, or the line's key, or the call
  std::string attribute;  // the attribute or field changed; empty where the case changes no one value
  int line = 0;           // the last line that counts as the place of the change
  int tagLine = 0;        // the first one (its element's start tag)
  std::string original;   // the value as written ("450" or, for a pair, "minY=120 maxY=450")
  std::string value;      // what the case writes ("2147483647" or "minY=450 maxY=120")
  std::string label;      // what kind of change: an extreme's label, a shape's, a format's, a call's
  std::vector<Edit> edits;
  Drive drive = Drive::TOUR;
  // It stands in a <Template>, which the game reads only where a screen builds one: that it ran shows
  // nothing of it was read.
  bool inTemplate = false;
  // It stands in an element whose reader marks all it holds read, as the shop's tips do when one is due.
  bool inReadWhole = false;

  // "<file>:<line> <element> <attribute>=<value>" (or the label where no one value changes), with
  // "[<holder>]" after the element and "save:" before the file in a save: the name that --case takes.
  std::string Name() const;
  // The folder of data/ the file stands in ("." for the data folder itself, "screens/parts"), or "save".
  std::string Folder() const;
  // The group of the fixed part it falls in: a number's folder and extreme, a shape's label, a text's
  // format, a call's kind of argument wherever it stands or its misuse.
  std::string FixedGroup() const;
};

// The text with the case's edits made.
std::string Apply(const Case& sweepCase, const std::string& text);

// One number written as an attribute's value in an XML text.
struct NumberSite {
  std::string holder;     // the "name" of the <Variable> that is or holds its element, after its owner's
                          // element and the owner's "name" ("Player Zoe/Money"); empty outside a <Variable>
  std::string element;
  std::string attribute;
  std::string value;      // as written, between the quotes
  std::string type;       // the "type" of the <Variable> whose "value" it is; empty otherwise
  std::size_t at = 0;     // the value's first byte in the text
  int line = 0;           // the line the value stands on, from 1
  int tagLine = 0;        // the line its element's start tag begins on
  int tag = 0;            // the start tag's number in the text, from 1: sites of one tag share it
};

// Every attribute value of the text that reads as one number (IsNumber), in the order of the text.
// Comments, processing instructions, CDATA and text between tags are passed over; a text that stops
// making sense as XML ends the list there.
std::vector<NumberSite> FindNumbers(const std::string& text);

// Whether the value reads as one number: an int ("-12"), a decimal ("0.5", "1e-3", ".5") or the engine's
// stored float ("5.000000e-001/0x3F000000").
bool IsNumber(const std::string& value);
// Whether the number is written as an int.
bool IsIntText(const std::string& value);

enum class NumberType { INT, FLOAT };

// One kind of number: a file, an element and an attribute (with the holder in a save), and its first
// place there, which the cases change.
struct Kind {
  std::string file;       // below the data folder, '/' between folders; SAVE_FILE for the save
  bool inSave = false;
  NumberSite first;
  NumberType type = NumberType::INT;  // FLOAT when any of its values, or its <Variable>'s type, is one
  int places = 0;                     // how many values of the text are of this kind
};

// The kinds of a text's numbers, in the order of their first places.
std::vector<Kind> KindsOf(const std::string& file, bool inSave, const std::vector<NumberSite>& sites);

// The values put in: for an int 0, -1 and both ends of the int range; for a float 0, -1, the largest
// finite float with either sign, the smallest denormal and a tiny decimal, in the engine's stored form
// where a decimal would not be exact.
struct Extreme {
  const char* label;  // what the value is, for the figures and the fixed part
  const char* text;
};
const std::vector<Extreme>& ExtremesOf(NumberType type);
// The label of a pair's case: a least put above its most.
inline const char* const MIN_ABOVE_MAX = "min above max";

// The number cases of a text's kinds: each kind's first value set to every extreme of its type that
// differs from it, then, for each attribute whose name holds "min" or "Min" and whose start tag has the
// same name with "max" or "Max" in its place, both numbers, the least set above the most (the two
// swapped, or the least one above an equal most).
std::vector<Case> CasesOf(const std::string& file, bool inSave, const std::string& text,
                          std::vector<Kind>* kinds = nullptr);

// The fixed part: for every group (Case::FixedGroup) among the cases, the one case whose family, file,
// element, attribute, holder and label hash lowest with the seed, so that a change elsewhere in the data
// keeps the choice. In the order of the cases given.
std::vector<Case> FixedPart(const std::vector<Case>& cases, std::uint32_t seed);

}  // namespace sweep
