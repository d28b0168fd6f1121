// The match-three field a storage file keeps of a level in progress: its element, its cells and what they hold.
#pragma once

#include <string>
#include <vector>

#include "StorageText.h"
#include "core/Float.h"

namespace gamerun {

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

// The value of the named attribute of the element written in the text; empty when it has none or the
// text does not read.
inline std::string Attribute(const std::string& element, const std::string& name) {
  std::string value;
  WithElementOf(element,
                [&](WeakObjectSmartPointer<XmlElement> read) { value = read->GetStringAttributeOrDef(name, ""); });
  return value;
}
inline int IntAttribute(const std::string& element, const std::string& name, int otherwise) {
  const std::string text = Attribute(element, name);
  return text.empty() ? otherwise : std::stoi(text);
}

// The name of the level that a saved field's element holds (its "level"), the one to be played; empty
// when it holds none or the text does not read.
inline std::string SavedLevelName(const std::string& field) {
  std::string name;
  WithElementOf(field, [&name](WeakObjectSmartPointer<XmlElement> read) {
    WeakObjectSmartPointer<XmlElement> level = read->GetFirstChildElement("level");
    name = level != NULL ? level->GetStringAttributeOrDef("name", "") : std::string();
  });
  return name;
}

// The match-three field's element ("Field") in a storage file's text, as the engine's writer writes it;
// empty when there is none or the text does not read.
inline std::string FieldElement(const std::string& storage) {
  std::string text;
  WithElementOf(storage, [&text](WeakObjectSmartPointer<XmlElement> root) {
    WeakObjectSmartPointer<XmlElement> field = FirstElementNamed(root, "Field");
    text = field != NULL ? XmlNodeToString(WeakObjectSmartPointer<XmlNode>(field)) : std::string();
  });
  return text;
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
  WithElementOf(field, [&cells](WeakObjectSmartPointer<XmlElement> read) {
    for (WeakObjectSmartPointer<XmlElement> line = read->GetFirstChildElement("Line"); line != NULL;
         line = line->GetNextElement("Line")) {
      std::vector<SavedCell> row;
      for (WeakObjectSmartPointer<XmlElement> tag = line->GetFirstChildElement("Cell"); tag != NULL;
           tag = tag->GetNextElement("Cell")) {
        SavedCell cell;
        cell.color = tag->GetIntAttributeOrDef("color", -2);
        cell.paint = tag->GetIntAttributeOrDef("painted", 0);
        cell.locks = tag->GetIntAttributeOrDef("locked", 0);
        cell.bonus = tag->GetIntAttributeOrDef("bonus", 0);
        row.push_back(cell);
      }
      cells.push_back(row);
    }
  });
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
