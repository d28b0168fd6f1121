// The text of a storage file ("Storage.xml"): read by owner (the globals, the active player or a named
// player) and edited for a run to start from.
#pragma once

#include <map>
#include <string>

#include "core/AssertionFailed.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlElement.h"

namespace gamerun {

// Whose stored variables a read looks at: a player by his name, or one of these (no player's name is
// empty or holds a zero byte).
inline const std::string ACTIVE_PLAYER;
inline const std::string GLOBALS(1, '\0');

// The owner's element under a storage file's root element; none when he has none.
inline WeakObjectSmartPointer<XmlElement> OwnerElement(WeakObjectSmartPointer<XmlElement> root,
                                                       const std::string& owner) {
  if (owner == GLOBALS) {
    return root->GetFirstChildElement("Globals");
  }
  WeakObjectSmartPointer<XmlElement> active = root->GetFirstChildElement("ActivePlayer");
  const std::string name = owner != ACTIVE_PLAYER ? owner
                           : active != NULL       ? active->GetStringAttribute("name")
                                                  : std::string();
  for (WeakObjectSmartPointer<XmlElement> player = root->GetFirstChildElement("Player"); player != NULL;
       player = player->GetNextElement("Player")) {
    if (player->GetStringAttribute("name") == name) {
      return player;
    }
  }
  return WeakObjectSmartPointer<XmlElement>();
}

// Calls use(variable) for each "Variable" element of the owner's in a storage file's text: the globals',
// the active player's or a named player's. Read from memory, so that no recovery touches the files the
// text came from. False when the text does not read as a storage file, or use fails an engine check.
template <typename Use>
bool EachStoredVariable(const std::string& storage, const std::string& owner, Use use) {
  try {
    AssertionCatchScope scope;
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(storage.data(), storage.data() + storage.size()));
    WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
    if (root == NULL) {
      return false;
    }
    root->MarkAllVisited();
    WeakObjectSmartPointer<XmlElement> holder = OwnerElement(root, owner);
    for (WeakObjectSmartPointer<XmlElement> variable = holder != NULL ? holder->GetFirstChildElement("Variable")
                                                                      : WeakObjectSmartPointer<XmlElement>();
         variable != NULL; variable = variable->GetNextElement("Variable")) {
      use(variable);
    }
    return true;
  } catch (const AssertionFailedException&) {
    return false;
  }
}

// The owner's stored variables in a storage file's text, name to value; an "xml" variable, whose
// elements hold no value, has "". Empty when the text does not read.
inline std::map<std::string, std::string> StoredVariablesIn(const std::string& storage,
                                                            const std::string& owner = ACTIVE_PLAYER) {
  std::map<std::string, std::string> variables;
  const bool read = EachStoredVariable(storage, owner, [&variables](WeakObjectSmartPointer<XmlElement> variable) {
    variables[variable->GetStringAttribute("name")] =
        variable->GetStringAttribute("type") == "xml" ? std::string() : variable->GetStringAttribute("value");
  });
  return read ? variables : std::map<std::string, std::string>();
}

// The value of the named attribute in an element's text, at its first occurrence; empty when there is none.
inline std::string Attribute(const std::string& element, const std::string& name) {
  const size_t begin = element.find(" " + name + "=\"");
  if (begin == std::string::npos) {
    return std::string();
  }
  const size_t start = begin + name.size() + 3;
  return element.substr(start, element.find('"', start) - start);
}

// Sets the player's variable in the storage text, adding it when he has none; false when there is no
// such player.
inline bool SetPlayerVariable(std::string& storage, const std::string& playerName, const std::string& name,
                              const std::string& type, const std::string& value) {
  const std::string head = "<Player name=\"" + playerName + "\">";
  const size_t player = storage.find(head);
  if (player == std::string::npos) {
    return false;
  }
  const size_t end = storage.find("</Player>", player);
  const size_t at = storage.find("<Variable name=\"" + name + "\" ", player);
  if (at != std::string::npos && at < end) {
    storage.erase(at, storage.find('>', at) + 1 - at);
  }
  storage.insert(player + head.size(),
                 "<Variable name=\"" + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>");
  return true;
}

// The active player's name in a storage file's text; empty when it names none.
inline std::string ActivePlayerIn(const std::string& storage) {
  const size_t at = storage.find("<ActivePlayer ");
  return at == std::string::npos ? std::string() : Attribute(storage.substr(at, storage.find('>', at) - at), "name");
}

// Switches the match-three field's hint bubbles off for the active player in the storage text: an open
// bubble pauses the field, and a seeded drive's swap would wait for nothing. False when the text has no
// active player's element.
inline bool SwitchHintsOff(std::string& storage) {
  return SetPlayerVariable(storage, ActivePlayerIn(storage), "Show game field hints", "bool", "false");
}

}  // namespace gamerun
