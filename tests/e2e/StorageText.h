// The text of a storage file ("Storage.xml"): read by owner (the globals, the active player or a named
// player) and edited for a run to start from.
#pragma once

#include <map>
#include <string>

#include "core/AssertionFailed.h"
#include "core/XmlDocument.h"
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

// Reads a text of XML with the engine's own reader, from memory, so that no recovery touches the files
// the text came from, and returns use(document, root), the root marked as read. False when the text
// does not read or use fails an engine check.
template <typename Use>
bool ReadXmlText(const std::string& text, Use use) {
  try {
    AssertionCatchScope scope;
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
    WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
    if (root == NULL) {
      return false;
    }
    root->MarkAllVisited();
    return use(WeakObjectSmartPointer<XmlDocument>(document), root);
  } catch (const AssertionFailedException&) {
    return false;
  }
}

// Hands the element written in the text, read as ReadXmlText reads it, to use(element); false when the
// text does not read.
template <typename Use>
bool WithElementOf(const std::string& text, Use use) {
  return ReadXmlText(text, [&use](WeakObjectSmartPointer<XmlDocument>, WeakObjectSmartPointer<XmlElement> element) {
    use(element);
    return true;
  });
}

// Calls use(variable) for each "Variable" element of the owner's in a storage file's text: the globals',
// the active player's or a named player's. False when the text does not read as a storage file, or use
// fails an engine check.
template <typename Use>
bool EachStoredVariable(const std::string& storage, const std::string& owner, Use use) {
  return ReadXmlText(storage, [&](WeakObjectSmartPointer<XmlDocument>, WeakObjectSmartPointer<XmlElement> root) {
    WeakObjectSmartPointer<XmlElement> holder = OwnerElement(root, owner);
    for (WeakObjectSmartPointer<XmlElement> variable = holder != NULL ? holder->GetFirstChildElement("Variable")
                                                                      : WeakObjectSmartPointer<XmlElement>();
         variable != NULL; variable = variable->GetNextElement("Variable")) {
      use(variable);
    }
    return true;
  });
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

// Reads a storage file's text with the engine's own reader, hands its root to edit(root), and writes
// the text again with the engine's own writer when edit returns true, in the text's own line ends.
// False, with the text as it was, when the text does not read, edit returns false or fails an engine
// check.
template <typename Edit>
bool EditStorage(std::string& storage, Edit edit) {
  std::string written;
  const bool edited = ReadXmlText(storage, [&edit, &written](WeakObjectSmartPointer<XmlDocument> document,
                                                             WeakObjectSmartPointer<XmlElement> root) {
    if (!edit(root)) {
      return false;
    }
    written = XmlToString(document);
    return true;
  });
  if (!edited) {
    return false;
  }
  // The writer ends its lines in "\n"; a text saved by the game, whose file ends them in "\r\n",
  // keeps its line ends.
  const bool crlf = storage.find("\r\n") != std::string::npos;
  storage.clear();
  for (const char c : written) {
    if (c == '\n' && crlf) {
      storage += '\r';
    }
    storage += c;
  }
  return true;
}

// The active player's name in a storage file's text; empty when it names none or does not read.
inline std::string ActivePlayerIn(const std::string& storage) {
  std::string name;
  ReadXmlText(storage, [&name](WeakObjectSmartPointer<XmlDocument>, WeakObjectSmartPointer<XmlElement> root) {
    WeakObjectSmartPointer<XmlElement> active = root->GetFirstChildElement("ActivePlayer");
    name = active != NULL ? active->GetStringAttribute("name") : std::string();
    return true;
  });
  return name;
}

// Whether the storage text holds a player of that name.
inline bool HasPlayer(const std::string& storage, const std::string& name) {
  return ReadXmlText(storage, [&name](WeakObjectSmartPointer<XmlDocument>, WeakObjectSmartPointer<XmlElement> root) {
    return name != ACTIVE_PLAYER && OwnerElement(root, name) != NULL;
  });
}

// Adds a player of that name to the storage text, with no variables, after the players it holds, and
// makes him the active player unless told otherwise. False when the text does not read or holds him.
inline bool AddPlayer(std::string& storage, const std::string& name, bool active = true) {
  return EditStorage(storage, [&name, active](WeakObjectSmartPointer<XmlElement> root) {
    if (OwnerElement(root, name) != NULL) {
      return false;
    }
    ObjectSmartPointer<XmlElement> player(new XmlElement("Player"));
    player->SetStringAttribute("name", name);
    WeakObjectSmartPointer<XmlElement> last = root->GetFirstChildElement("Player");
    for (WeakObjectSmartPointer<XmlElement> next = last; next != NULL; next = next->GetNextElement("Player")) {
      last = next;
    }
    if (last != NULL) {
      last->InsertAfter(ObjectSmartPointer<XmlNode>(player));
    } else {
      root->AddChildNode(ObjectSmartPointer<XmlNode>(player));
    }
    if (active) {
      WeakObjectSmartPointer<XmlElement> chosen = root->GetFirstChildElement("ActivePlayer");
      if (chosen == NULL) {
        ObjectSmartPointer<XmlElement> made(new XmlElement("ActivePlayer"));
        root->AddChildNode(ObjectSmartPointer<XmlNode>(made));
        chosen = WeakObjectSmartPointer<XmlElement>(made);
      }
      chosen->SetStringAttribute("name", name);
    }
    return true;
  });
}

// The owner's "Variable" element of that name under a storage file's root, made at the end of his
// element when he has none; none when there is no such owner.
inline WeakObjectSmartPointer<XmlElement> OwnVariable(WeakObjectSmartPointer<XmlElement> root, const std::string& owner,
                                                      const std::string& name) {
  WeakObjectSmartPointer<XmlElement> holder = OwnerElement(root, owner);
  if (holder == NULL) {
    return holder;
  }
  for (WeakObjectSmartPointer<XmlElement> variable = holder->GetFirstChildElement("Variable"); variable != NULL;
       variable = variable->GetNextElement("Variable")) {
    if (variable->GetStringAttribute("name") == name) {
      return variable;
    }
  }
  ObjectSmartPointer<XmlElement> made(new XmlElement("Variable"));
  made->SetStringAttribute("name", name);
  holder->AddChildNode(ObjectSmartPointer<XmlNode>(made));
  return WeakObjectSmartPointer<XmlElement>(made);
}

// Sets the owner's stored variable (the globals', the active player's or a named player's) in the
// storage text to the type and the value, adding it when he has none. False when the text does not
// read or has no such owner.
inline bool SetStoredVariable(std::string& storage, const std::string& owner, const std::string& name,
                              const std::string& type, const std::string& value) {
  return EditStorage(storage, [&](WeakObjectSmartPointer<XmlElement> root) {
    WeakObjectSmartPointer<XmlElement> variable = OwnVariable(root, owner, name);
    if (variable == NULL) {
      return false;
    }
    variable->SetStringAttribute("type", type);
    variable->SetStringAttribute("value", value);
    return true;
  });
}

// Sets the owner's stored "xml" variable in the storage text to hold the element written in the given
// text, which the engine's reader reads; false when either text does not read or there is no such owner.
inline bool SetStoredXml(std::string& storage, const std::string& owner, const std::string& name,
                         const std::string& element) {
  return EditStorage(storage, [&](WeakObjectSmartPointer<XmlElement> root) {
    ObjectSmartPointer<XmlDocument> held(new XmlDocumentRead(element.data(), element.data() + element.size()));
    if (held->GetRoot() == NULL || OwnerElement(root, owner) == NULL) {
      return false;
    }
    held->GetRoot()->MarkAllVisited();
    WeakObjectSmartPointer<XmlElement> variable = OwnVariable(root, owner, name);
    variable->SetStringAttribute("type", "xml");
    while (variable->GetFirstChildNode() != NULL) {
      variable->GetFirstChildNode()->Remove();
    }
    variable->AddChildNode(ObjectSmartPointer<XmlNode>(new XmlElement(held->GetRoot())));
    return true;
  });
}

// Switches the match-three field's hint bubbles off for the active player in the storage text: an open
// bubble pauses the field, and a seeded drive's swap would wait for nothing. False when the text has no
// active player's element.
inline bool SwitchHintsOff(std::string& storage) {
  return SetStoredVariable(storage, ACTIVE_PLAYER, "Show game field hints", "bool", "false");
}

}  // namespace gamerun
