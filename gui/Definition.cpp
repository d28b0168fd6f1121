// Definition: the non-null element check shared by every tree element.
#include "gui/Definition.h"

Definition::Definition(WeakObjectSmartPointer<XmlElement> xe) {
  Assert(xe != NULL);
}

void ReleaseLastToFirst(std::vector<ObjectSmartPointer<Definition>>& definitions) {
  while (!definitions.empty()) {
    definitions.back() = ObjectSmartPointer<Definition>();
    definitions.pop_back();
  }
}
