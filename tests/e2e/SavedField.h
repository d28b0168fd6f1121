// The match-three field a storage file keeps of a level in progress: its element, its cells and what they hold.
#pragma once

#include <string>
#include <vector>

#include "StorageText.h"
#include "core/Float.h"

namespace gamerun {

// The value of the named attribute in an element's text, at its first occurrence; empty when there is none.
inline std::string Attribute(const std::string& element, const std::string& name) {
  const size_t begin = element.find(" " + name + "=\"");
  if (begin == std::string::npos) {
    return std::string();
  }
  const size_t start = begin + name.size() + 3;
  return element.substr(start, element.find('"', start) - start);
}

// The first element of that name under the given one, in the order of the text; none when there is none.
inline WeakObjectSmartPointer<XmlElement> FirstElementNamed(WeakObjectSmartPointer<XmlElement> under,
                                                            const std::string& name) {
  for (WeakObjectSmartPointer<XmlElement> child = under->GetFirstChildElement(); child != NULL;
       child = child->GetNextElement()) {
    WeakObjectSmartPointer<XmlElement> found = child->GetName() == name ? child : FirstElementNamed(child, name);
    if (found != NULL) {
      return found;
    }
  }
  return WeakObjectSmartPointer<XmlElement>();
}

// Sets the time left of the saved match-three field in the storage text (its "levelTimeCounter", in
// the engine's float text); false when the text holds no saved field.
inline bool SetFieldSecondsLeft(std::string& storage, float seconds) {
  return EditStorage(storage, [seconds](WeakObjectSmartPointer<XmlElement> root) {
    WeakObjectSmartPointer<XmlElement> field = FirstElementNamed(root, "Field");
    if (field == NULL || !field->HasAttribute("levelTimeCounter")) {
      return false;
    }
    field->SetStringAttribute("levelTimeCounter", Float::ToString(seconds));
    return true;
  });
}

// The match-three field's element ("<Field" to "</Field>") in a storage file's text; empty when there is none.
inline std::string FieldElement(const std::string& storage) {
  const size_t begin = storage.find("<Field");
  const size_t end = storage.find("</Field>", begin);
  return begin == std::string::npos || end == std::string::npos ? std::string()
                                                                 : storage.substr(begin, end + 8 - begin);
}

inline int IntAttribute(const std::string& element, const std::string& name, int otherwise) {
  const std::string text = Attribute(element, name);
  return text.empty() ? otherwise : std::stoi(text);
}

// One cell of a saved field as its "Cell" tag holds it; what the tag leaves out is no cell, no paint,
// no lock and no bonus.
struct SavedCell {
  int color = -2;
  int paint = 0;
  int locks = 0;
  int bonus = 0;
};

// A saved field's cells, as cells[row][column], the top row first.
using SavedCells = std::vector<std::vector<SavedCell>>;

inline SavedCells ReadCells(const std::string& field) {
  SavedCells cells;
  for (size_t line = field.find("<Line>"); line != std::string::npos; line = field.find("<Line>", line + 1)) {
    const size_t lineEnd = field.find("</Line>", line);
    std::vector<SavedCell> row;
    for (size_t at = field.find("<Cell ", line); at != std::string::npos && at < lineEnd;
         at = field.find("<Cell ", at + 1)) {
      const std::string tag = field.substr(at, field.find('>', at) - at);
      SavedCell cell;
      cell.color = IntAttribute(tag, "color", -2);
      cell.paint = IntAttribute(tag, "painted", 0);
      cell.locks = IntAttribute(tag, "locked", 0);
      cell.bonus = IntAttribute(tag, "bonus", 0);
      row.push_back(cell);
    }
    cells.push_back(row);
  }
  return cells;
}

// Some three cells side by side, across or down, hold chips of one colour (0 to 15): a run that the
// field clears as soon as nothing in it moves.
inline bool HasRunStanding(const SavedCells& cells) {
  const auto colour = [&cells](size_t row, size_t column) {
    return row < cells.size() && column < cells[row].size() ? cells[row][column].color : -2;
  };
  for (size_t row = 0; row < cells.size(); ++row) {
    for (size_t column = 0; column < cells[row].size(); ++column) {
      const int c = colour(row, column);
      if (c >= 0 && c <= 15 &&
          ((c == colour(row, column + 1) && c == colour(row, column + 2)) ||
           (c == colour(row + 1, column) && c == colour(row + 2, column)))) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace gamerun
