// ControlFactory: builds a control or a definition from an XML element by the element's name.
#pragma once

#include <string>
#include <vector>

#include "gui/Control.h"

namespace ControlFactory {

// Builds one class from (parent, element); the constructor reads everything the class uses.
using ControlConstructor = ObjectSmartPointer<Control> (*)(WeakObjectSmartPointer<Control> parent,
                                                           WeakObjectSmartPointer<XmlElement> xe);
// Builds one definition class from its element alone.
using DefinitionConstructor = ObjectSmartPointer<Definition> (*)(WeakObjectSmartPointer<XmlElement> xe);

// Asks the factory's own table, then the control library's, then the two game tables. A name that no
// table knows is a definition written among controls: it becomes a DefinitionContainerControl at
// (0, 0) that owns it, and everything the definition left unread fails. The game clock stands still
// while the control and everything below it are built. A failure while building names the element and
// its place in its file (core/ReadingContext.h). Never returns null.
ObjectSmartPointer<Control> CreateControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
// Asks the factory's own table, then the framework's; a name that neither knows fails "false", the
// report naming the element and its place in its file.
ObjectSmartPointer<Definition> CreateDefinition(WeakObjectSmartPointer<XmlElement> xe);

// The control library's table; null for a name it does not know.
ObjectSmartPointer<Control> CreateCommonControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
// The game's two tables; null for a name they do not know.
ObjectSmartPointer<Control> CreateGameUiControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
ObjectSmartPointer<Control> CreateGameControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
// The framework's definitions; null for a name it does not know.
ObjectSmartPointer<Definition> CreateDefinitionFromXml(WeakObjectSmartPointer<XmlElement> xe);

// Every name of every control and definition table, tables in the order they are asked.
std::vector<std::string> AllNames();

// Enters a class into the factory's own control table; a name is entered once in all the tables.
void RegisterControl(const std::string& name, ControlConstructor constructor);
// Takes a name out again (tests that register their own classes).
void UnregisterControl(const std::string& name);

// The constructor for a class built with new from (parent, element).
template <class T>
ObjectSmartPointer<Control> Construct(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) {
  return ObjectSmartPointer<Control>(new T(parent, xe));
}

// The constructor for a definition class built with new from its element.
template <class T>
ObjectSmartPointer<Definition> ConstructDefinition(WeakObjectSmartPointer<XmlElement> xe) {
  return ObjectSmartPointer<Definition>(new T(xe));
}

}  // namespace ControlFactory
