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

// Asks the factory's control table: the framework's classes and those that the control library, the
// game and tests registered. A name that it does not know is a definition written among controls: it
// becomes a DefinitionContainerControl at (0, 0) that owns it, and everything the definition left
// unread fails; a name that no table knows is reported by CreateDefinition. The game clock stands still
// while the control and everything below it are built. A failure while building names the element and
// its place in its file (core/ReadingContext.h). Never returns null.
ObjectSmartPointer<Control> CreateControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
// Asks the registered definitions, then the framework's; a name that neither knows is a data error that
// names it (a control's name among them: that only a definition may stand there), the report naming the
// element's place in its file.
ObjectSmartPointer<Definition> CreateDefinition(WeakObjectSmartPointer<XmlElement> xe);

// The framework's definitions; null for a name it does not know.
ObjectSmartPointer<Definition> CreateDefinitionFromXml(WeakObjectSmartPointer<XmlElement> xe);

// Every name of every control and definition table, tables in the order they are asked.
std::vector<std::string> AllNames();

// Enters a class into the factory's control table; a name is entered once in all the tables. The
// libraries above the framework enter theirs at the program's start; entering a name again with the
// same constructor changes nothing, so a library may be registered twice.
void RegisterControl(const std::string& name, ControlConstructor constructor);
// Enters a definition class into the table asked before the framework's definitions, as above.
void RegisterDefinition(const std::string& name, DefinitionConstructor constructor);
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
