// The sweep's text-format cases: fonts, resource names, level rows and "settings.ini".
#include "SweepTexts.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "SweepXml.h"

namespace sweep {

namespace {

// One line of a text: where it starts, its bytes without the line end, and how long it is with it.
struct TextLine {
  std::size_t at = 0;
  std::string text;
  // Exceeds text.size() by the bytes of the line end: 2 for "\r\n", 1 for "\n", 0 for a last line
  // without one. LineReplaced cuts this many bytes, so the old end goes with the line.
  std::size_t withEnd = 0;
  // Counted from 1, not from 0.
  int number = 0;
};

// Cuts behind each '\n', so the offsets stay those of the unchanged text. "a\r\nb" gives "a" at 0
// with withEnd 3, then "b" at 3 with withEnd 1. A final '\n' opens no further empty line, and an
// empty text gives no lines.
std::vector<TextLine> LinesOf(const std::string& text) {
  std::vector<TextLine> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    TextLine line;
    line.at = at;
    line.withEnd = end - at;
    line.text = text.substr(at, end - at);
    // A '\r' left here would end up in the line's last value and in the middle of the lines built
    // from this text.
    while (!line.text.empty() && (line.text.back() == '\n' || line.text.back() == '\r')) {
      line.text.pop_back();
    }
    line.number = static_cast<int>(lines.size()) + 1;
    lines.push_back(line);
    at = end;
  }
  return lines;
}

// A text of blanks alone has no first character to keep; it gives an empty string, since substr
// from npos would throw.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  const std::size_t last = text.find_last_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// A "name = value" of a line, with its value's place in the text.
struct Field {
  std::string name, value;
  std::size_t at = 0;  // the value's first byte in the text
};

// The "name = value" fields of a line, between its semicolons.
std::vector<Field> FieldsOf(const TextLine& line) {
  std::vector<Field> fields;
  for (std::size_t start = 0; start < line.text.size();) {
    std::size_t end = line.text.find(';', start);
    end = end == std::string::npos ? line.text.size() : end;
    // The search runs on past the semicolon, so an equals sign found at or behind end belongs to a
    // later field. A piece without its own, such as the blank after a last "; ", gives no field.
    const std::size_t equals = line.text.find('=', start);
    if (equals != std::string::npos && equals < end) {
      Field field;
      field.name = Trimmed(line.text.substr(start, equals - start));
      const std::size_t valueAt = line.text.find_first_not_of(" \t", equals + 1);
      field.value = valueAt < end ? Trimmed(line.text.substr(valueAt, end - valueAt)) : std::string();
      // An empty value is placed at the semicolon or the line's end, so an edit of length 0 there
      // inserts the new value where one would stand. npos also fails the test against end and
      // takes the same way.
      field.at = line.at + (valueAt < end ? valueAt : end);
      fields.push_back(field);
    }
    start = end + 1;
  }
  return fields;
}

// A case of the text's format at lines [first, last], not yet given its change.
Case TextCase(const std::string& file, const std::string& label, int first, int last, const std::string& element) {
  Case made;
  made.family = Family::TEXT;
  made.file = file;
  made.label = label;
  made.tagLine = first;
  made.line = last;
  made.element = element;
  return made;
}

// The int extremes put into a field that differ from its value.
void AddIntExtremes(const std::string& file, const TextLine& line, const std::string& element, const Field& field,
                    std::vector<Case>& cases) {
  for (const Extreme& extreme : ExtremesOf(NumberType::INT)) {
    // Putting in the text that already stands there would leave the file unchanged, and the case
    // would test nothing. The comparison is of text, not of numbers.
    if (field.value == extreme.text) {
      continue;
    }
    Case made = TextCase(file, std::string("font: ") + extreme.label, line.number, line.number, element);
    made.attribute = field.name;
    made.original = field.value;
    made.value = extreme.text;
    // Covers the trimmed value alone: the blanks around it, the semicolon and the other fields of
    // the line keep their bytes.
    made.edits = {{field.at, field.value.size(), extreme.text}};
    cases.push_back(made);
  }
}

// A case that replaces a line (with its end) by the given text.
Case LineReplaced(const std::string& file, const std::string& label, const TextLine& line, const std::string& by,
                  const std::string& element) {
  Case made = TextCase(file, label, line.number, line.number, element);
  made.original = line.text;
  made.value = by;
  // The edit takes the line's own end too, so the replacement must bring its "\n" with it; an
  // empty one removes the line and moves the following lines up by one.
  made.edits = {{line.at, line.withEnd, by}};
  return made;
}

// The line's text with its end, as a line inserted before another.
std::string WholeLine(const TextLine& line) { return line.text + "\n"; }

}  // namespace

// One pass gathers the int extremes and remembers the first key line and the first glyph line; the
// cases that change a whole line are built from these two afterwards. The pointers stay good
// because lines is not changed after it is filled.
std::vector<Case> FontCasesOf(const std::string& file, const std::string& text) {
  const std::vector<TextLine> lines = LinesOf(text);
  std::vector<Case> cases;
  std::set<std::string> keys;
  const TextLine* glyph = nullptr;
  const TextLine* firstKey = nullptr;
  for (const TextLine& line : lines) {
    const std::vector<Field> fields = FieldsOf(line);
    // Once the first glyph is found, the rest of the text is passed over, header keys among it
    // included.
    if (fields.empty() || glyph != nullptr) {
      continue;
    }
    if (fields[0].name == "char") {
      glyph = &line;
      for (const Field& field : fields) {
        AddIntExtremes(file, line, "char " + fields[0].value, field, cases);
      }
    } else if (fields.size() == 1 && keys.insert(fields[0].name).second) {
      // Reached only when the set did not hold the key yet, so a key given again gets no second
      // set of extremes.
      firstKey = firstKey == nullptr ? &line : firstKey;
      AddIntExtremes(file, line, std::string(), fields[0], cases);
    }
  }
  // The line cases need both a glyph and a key. Without one of them, the extremes gathered so far
  // are still returned.
  if (glyph == nullptr || firstKey == nullptr) {
    return cases;
  }
  const Field code = FieldsOf(*glyph)[0];
  const std::string element = "char " + code.value;
  Case twice = LineReplaced(file, "font: glyph twice", *glyph, WholeLine(*glyph) + WholeLine(*glyph), element);
  // The copy stands one line below the glyph, so the case's place is widened to take it in.
  twice.line = glyph->number + 1;
  cases.push_back(twice);
  Case beyond = TextCase(file, "font: char 256", glyph->number, glyph->number, element);
  beyond.attribute = "char";
  beyond.original = code.value;
  beyond.value = "256";
  beyond.edits = {{code.at, code.value.size(), "256"}};
  cases.push_back(beyond);
  // The new key goes in front of the glyph and takes over its line number, while the glyph moves
  // down by one.
  cases.push_back(LineReplaced(file, "font: unknown key", *glyph, "sweep = 1\n" + WholeLine(*glyph), "sweep"));
  const std::size_t secondField = glyph->text.find(';');
  // Keeps the line up to and including its first semicolon: "char = 33; A = 0; ..." becomes "char
  // = 33;".
  cases.push_back(LineReplaced(file, "font: cut short", *glyph, glyph->text.substr(0, secondField + 1) + "\n", element));
  const std::string key = FieldsOf(*firstKey)[0].name;
  cases.push_back(LineReplaced(file, "font: key left out", *firstKey, "", key));
  std::string withoutEquals = firstKey->text;
  // The key line gave a field, so it has an equals sign; erase would throw on npos.
  withoutEquals.erase(withoutEquals.find('='), 1);
  cases.push_back(LineReplaced(file, "font: no equals sign", *firstKey, withoutEquals + "\n", key));
  return cases;
}

// Goes through the elements twice: the first pass gathers the "id" and "name" values of the whole
// list, so that a value in the second pass can be matched with an entry that stands further down.
std::vector<Case> ResourceNameCasesOf(const std::string& file, const std::string& text,
                                      const std::function<bool(const std::string&)>& namesAFile) {
  const ScannedXml scanned = ScanXml(text);
  std::set<std::string> entries;
  for (const ScannedElement& element : scanned.elements) {
    for (const char* own : {"id", "name"}) {
      if (const ScannedAttribute* named = element.Attribute(own)) {
        entries.insert(named->value);
      }
    }
  }
  const Lines lines(text);
  std::set<std::string> seen;
  std::vector<Case> cases;
  for (const ScannedElement& element : scanned.elements) {
    for (const ScannedAttribute& attribute : element.attributes) {
      std::string path = attribute.value;
      std::replace(path.begin(), path.end(), '\\', '/');
      const bool names = !attribute.value.empty() && attribute.name != "id" && attribute.name != "name" &&
                         (namesAFile(path) || entries.count(attribute.value) == 1);
      // The order of the two tests matters: a value that names nothing is not put into seen, so a
      // later element of the same name can still give the case for that attribute. The '\n' keeps
      // the two names apart, as "ab" with "c" would otherwise equal "a" with "bc".
      if (!names || !seen.insert(element.name + '\n' + attribute.name).second) {
        continue;
      }
      const std::size_t dot = path.rfind('.');
      // A dot in front of the last slash belongs to a folder. "images/fish.png" gives ".png";
      // "v1.2/fish" gives no extension.
      const std::string extension = dot == std::string::npos || path.find('/', dot) != std::string::npos
                                        ? std::string()
                                        : path.substr(dot);
      Case made = TextCase(file, "resource name: names nothing", element.tagLine, lines.At(attribute.at), element.name);
      made.attribute = attribute.name;
      made.original = attribute.value;
      made.value = "sweep_nothing" + extension;
      made.edits = {{attribute.at, attribute.value.size(), made.value}};
      cases.push_back(made);
    }
  }
  return cases;
}

namespace {

// The largest field a level may lay out, in cells.
constexpr std::size_t FIELD_COLUMNS = 15, FIELD_ROWS = 13;

// The first level's rows: their elements in the text.
std::vector<const ScannedElement*> FirstLevelRows(const ScannedXml& scanned, const ScannedElement*& level) {
  // The rows point into scanned, which must outlive them. level is set once, so the lines of a
  // second level fail the parent test; it stays null when the text has no level.
  std::vector<const ScannedElement*> rows;
  level = nullptr;
  for (std::size_t i = 0; i < scanned.elements.size(); ++i) {
    const ScannedElement& element = scanned.elements[i];
    if (level == nullptr && element.name == "Level") {
      level = &element;
    } else if (level != nullptr && element.parent >= 0 && &scanned.elements[element.parent] == level &&
               element.name == "Line" && !element.closed) {
      rows.push_back(&element);
    }
  }
  return rows;
}

// A row's cells as written.
std::string Cells(const std::string& text, const ScannedElement& row) {
  return text.substr(row.tagEnd, row.endTagAt - row.tagEnd);
}

// Every row's cells changed by the change, as edits.
template <typename Change>
std::vector<Edit> EachRow(const std::string& text, const std::vector<const ScannedElement*>& rows, Change change) {
  std::vector<Edit> edits;
  for (const ScannedElement* row : rows) {
    const std::string cells = Cells(text, *row);
    // The offsets are those of the unchanged text for all rows, even where an earlier row's change
    // alters its length.
    edits.push_back({row->tagEnd, cells.size(), change(cells)});
  }
  return edits;
}

}  // namespace

// Row cases edit the first row alone, level cases may edit all rows in one case. Both need a first
// and a last row, so a text without a level or without rows gives no cases.
std::vector<Case> LevelRowCasesOf(const std::string& file, const std::string& text) {
  const ScannedXml scanned = ScanXml(text);
  const ScannedElement* level = nullptr;
  const std::vector<const ScannedElement*> rows = FirstLevelRows(scanned, level);
  std::vector<Case> cases;
  if (level == nullptr || rows.empty()) {
    return cases;
  }
  const ScannedElement& first = *rows.front();
  const ScannedElement& last = *rows.back();
  const std::string cells = Cells(text, first);
  const std::string id = level->Attribute("id") == nullptr ? std::string() : level->Attribute("id")->value;
  const std::string element = "Level " + id;
  // A row of another width than the rest is as much the others' fault as its own: any row of the level
  // is its place.
  const auto rowCase = [&](const char* label, const std::string& value, const ScannedElement& placeEnd) {
    Case made = TextCase(file, std::string("level row: ") + label, level->tagLine, placeEnd.tagLine, element);
    made.original = cells;
    made.value = value;
    made.edits = {{first.tagEnd, cells.size(), value}};
    cases.push_back(made);
  };
  rowCase("unknown cell", "z" + (cells.empty() ? std::string() : cells.substr(1)), first);
  // Repeats the row's last cell, so that the width is wrong but the added letter is one the row
  // already uses: "abc" becomes "abcc".
  rowCase("one cell longer", cells + (cells.empty() ? std::string("a") : cells.substr(cells.size() - 1)), last);
  rowCase("one cell shorter", cells.empty() ? cells : cells.substr(0, cells.size() - 1), last);
  rowCase("empty", "", first);
  const auto levelCase = [&](const char* label, std::vector<Edit> edits) {
    Case made = TextCase(file, std::string("level row: ") + label, level->tagLine, last.tagLine, element);
    made.edits = std::move(edits);
    cases.push_back(made);
  };
  levelCase("wider than the field", EachRow(text, rows, [](std::string row) {
              // Doubles the row until it passes 15 cells: 8 become 16, 9 become 18. An empty row
              // must be kept out, since doubling it would go on forever.
              while (!row.empty() && row.size() <= FIELD_COLUMNS) {
                row += row;
              }
              return row;
            }));
  std::string more;
  const std::string lastRow = text.substr(last.tagAt, last.end - last.tagAt);
  // Adds as many copies of the last row as bring the level to 14 rows, one above FIELD_ROWS: 9
  // rows get 5 copies. They are joined without line ends.
  for (std::size_t count = rows.size(); count <= FIELD_ROWS; ++count) {
    more += lastRow;
  }
  levelCase("a row more than the field", {{last.end, 0, more}});
  levelCase("no row", {{first.tagAt, last.end - first.tagAt, ""}});
  // Keeps each row's width, so that the cells change but not the shape of the field.
  levelCase("all holes", EachRow(text, rows, [](const std::string& row) { return std::string(row.size(), '0'); }));
  levelCase("no born cell", EachRow(text, rows, [](std::string row) {
              // A capital letter marks a born cell, so lower case takes the mark away and keeps
              // the cell. The cast is needed because tolower is undefined for a negative char.
              std::transform(row.begin(), row.end(), row.begin(),
                             [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
              return row;
            }));
  // 'f' is a silver cell under two locks ('a' + 3 x paint + locks), 'F' the same cell born: a level that
  // keeps its cells to win by and to refill from, but has no lock-free chip to swap.
  levelCase("locked only", EachRow(text, rows, [](std::string row) {
              for (char& c : row) {
                // The letter's case alone decides, so "a0B" becomes "ffF" and a hole is filled as
                // well. 'f' is 5 above 'a', which is 3 x 1 + 2: paint 1 under two locks.
                c = std::isupper(static_cast<unsigned char>(c)) != 0 ? 'F' : 'f';
              }
              return row;
            }));
  return cases;
}

// Works line by line and splits at the first equals sign; a line without one gets no cases of its
// own, but can still be the last line, behind which the unknown name goes.
std::vector<Case> SettingsCasesOf(const std::string& file, const std::string& text) {
  const std::vector<TextLine> lines = LinesOf(text);
  std::vector<Case> cases;
  for (const TextLine& line : lines) {
    const std::size_t equals = line.text.find('=');
    if (equals == std::string::npos) {
      continue;
    }
    const std::string name = Trimmed(line.text.substr(0, equals));
    // Keeps the line's start as written, up to and including the equals sign: "volume = 5" gives
    // "volume =" for the case without a value and "volume = sweep" for the word.
    const std::string key = line.text.substr(0, equals + 1);
    cases.push_back(LineReplaced(file, "settings: left out", line, "", name));
    // The copy stands right after the line, and a report of the name given twice may name either.
    Case twice = LineReplaced(file, "settings: twice", line, WholeLine(line) + WholeLine(line), name);
    twice.line = line.number + 1;
    cases.push_back(twice);
    cases.push_back(LineReplaced(file, "settings: no value", line, key + "\n", name));
    cases.push_back(LineReplaced(file, "settings: a word", line, key + " sweep\n", name));
    std::string withoutEquals = line.text;
    withoutEquals.erase(equals, 1);
    cases.push_back(LineReplaced(file, "settings: no equals sign", line, withoutEquals + "\n", name));
  }
  if (!lines.empty()) {
    const TextLine& last = lines.back();
    Case unknown = TextCase(file, "settings: unknown name", last.number, last.number + 1, "sweep");
    unknown.value = "sweep = 1";
    // If the last line has no end, a "\n" must come first, or the new name would run on into that
    // line's value: "a = 1" would become "a = 1sweep = 1".
    const bool ended = last.withEnd > last.text.size();
    unknown.edits = {{last.at + last.withEnd, 0, (ended ? "" : "\n") + unknown.value + "\n"}};
    cases.push_back(unknown);
  }
  return cases;
}

}  // namespace sweep
