// RifGameFieldControl: the level file's list of ids, deleting and saving a level, and the level that follows a won one.
#include <algorithm>
#include <string>
#include <vector>

#include "core/AssertOrReturn.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlText.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/LevelFile.h"
#include "game/match3/RifGameFieldControl.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

namespace {

// Every operation reads the file afresh and marks it read, so that nothing of it is reported unread.
ObjectSmartPointer<XmlDocument> ReadLevelFile() {
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(LEVEL_FILE));
  if (document->GetRoot() != NULL) {
    document->GetRoot()->MarkAllVisited();
  }
  return document;
}

// The first level of the file with exactly this id (byte for byte), or null.
WeakObjectSmartPointer<XmlElement> FindLevel(WeakObjectSmartPointer<XmlElement> root, const std::string& id) {
  if (root == NULL) {
    return WeakObjectSmartPointer<XmlElement>();
  }
  WeakObjectSmartPointer<XmlElement> level = root->GetFirstChildElement();
  while (level != NULL && level->GetStringAttributeOrDef("id", "") != id) {
    level = level->GetNextElement();
  }
  return level;
}

// The file's character of a cell: '0' no cell, else 'a' + 3 × paint + locks, upper case when born.
char LevelCellCharacter(const FieldCell& cell) {
  if (cell._color == NO_CELL) {
    return '0';
  }
  if (cell._paint < 0 || cell._paint > 2 || cell._locks < 0 || cell._locks > 2) {
    Assert(false);
    return '0';
  }
  const char letter = static_cast<char>('a' + 3 * cell._paint + cell._locks);
  return cell._born ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// Ids in byte order, each byte unsigned, a proper prefix first.
bool IdLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// The root's levels in ascending id order; levels with equal ids keep their order.
void SortLevels(WeakObjectSmartPointer<XmlElement> root) {
  std::vector<ObjectSmartPointer<XmlElement>> levels;
  for (WeakObjectSmartPointer<XmlElement> level = root->GetFirstChildElement(); level != NULL;) {
    WeakObjectSmartPointer<XmlElement> next = level->GetNextElement();
    levels.push_back(level->Remove().DynamicCast<XmlElement>());
    level = next;
  }
  std::stable_sort(levels.begin(), levels.end(),
                   [](const ObjectSmartPointer<XmlElement>& a, const ObjectSmartPointer<XmlElement>& b) {
                     return IdLess(a->GetStringAttributeOrDef("id", ""), b->GetStringAttributeOrDef("id", ""));
                   });
  for (const ObjectSmartPointer<XmlElement>& level : levels) {
    root->AddChildNode(level);
  }
}

}  // namespace

void RifGameFieldControl::GetLevelIds(std::vector<std::string>& ids) {
  ids.clear();
  ObjectSmartPointer<XmlDocument> document = ReadLevelFile();
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  AssertOrReturn(root != NULL, );
  ReadChildren(root, ChildCount::ANY, "Level", [&ids](WeakObjectSmartPointer<XmlElement> levelXml) {
    ids.push_back(levelXml->GetStringAttribute("id"));
  });
}

void RifGameFieldControl::DeleteLevel(const std::string& id) {
  ObjectSmartPointer<XmlDocument> document = ReadLevelFile();
  WeakObjectSmartPointer<XmlElement> level = FindLevel(document->GetRoot(), id);
  if (level == NULL) {
    ShowMessageBox(nullptr, "Level not found!", "File VmLevels.xml error!", MB_OK);
    return;
  }
  level->Remove();
  document->Save(LEVEL_FILE);
}

std::string RifGameFieldControl::GetNextLevelId(const std::string& current) {
  ObjectSmartPointer<XmlDocument> document = ReadLevelFile();
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  WeakObjectSmartPointer<XmlElement> first = root != NULL ? root->GetFirstChildElement() : WeakObjectSmartPointer<XmlElement>();
  // An empty file has no level to go on with: the restore then loads whatever comes first.
  if (first == NULL) {
    return std::string();
  }
  WeakObjectSmartPointer<XmlElement> level = FindLevel(root, current);
  // A level the file no longer holds has no successor: play goes on at the first level.
  if (level == NULL) {
    return first->GetStringAttribute("id");
  }
  WeakObjectSmartPointer<XmlElement> next = level->GetNextElement();
  if (next != NULL) {
    return next->GetStringAttribute("id");
  }
  // The field saves at exit: a player without laps yet starts counting rather than stopping the save.
  if (!PermanentStorage::IsLocalNameDefined("Lap Number")) {
    PermanentStorage::SetLocalInt("Lap Number", 0);
  }
  PermanentStorage::SetLocalInt("Lap Number", LapNumber() + 1);
  next = first;
  for (int step = 1; step < CYCLE_LEVEL && next != NULL; ++step) {
    next = next->GetNextElement();
  }
  // A cycle position past the end of a shorter file starts the new lap at the first level.
  return (next != NULL ? next : first)->GetStringAttribute("id");
}

void RifGameFieldControl::SaveLevel(bool fromDialog) {
  if (_sizeY == 0 || _sizeX == 0) {
    return;
  }
  const std::string id = _fieldEditor->GetLevelName();
  _levelName = id;
  ObjectSmartPointer<XmlDocument> document = ReadLevelFile();
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  AssertOrReturn(root != NULL, );
  WeakObjectSmartPointer<XmlElement> existing = FindLevel(root, id);
  if (fromDialog) {
    if (existing != NULL) {
      MessageServer::SendMessage("Overwrite confirmation modal dialog", "instantiate OverwriteLevelDialogTemplate");
      return;
    }
    MessageServer::SendMessage("Game field modal dialog", "hide");
  } else if (existing != NULL) {
    // The old level goes in the same document that receives the new one: one save, so that no
    // moment leaves the file without the level.
    existing->Remove();
  }

  ObjectSmartPointer<XmlElement> level(new XmlElement("Level"));
  level->SetStringAttribute("id", id);
  level->SetIntAttribute("time", _fieldEditor->GetLevelTime());
  level->SetStringAttribute("chips", _fieldEditor->GetLevelChips());
  for (int y = 0; y < _sizeY; ++y) {
    std::string text;
    for (int x = 0; x < _sizeX; ++x) {
      text += LevelCellCharacter(_index[x][y]);
    }
    ObjectSmartPointer<XmlElement> line(new XmlElement("Line"));
    line->AddChildNode(ObjectSmartPointer<XmlNode>(new XmlText(text)));
    level->AddChildNode(line);
  }
  root->AddChildNode(level);
  SortLevels(root);
  document->Save(LEVEL_FILE);
}
