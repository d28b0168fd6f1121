// Linked into a copy of the game for its end-to-end tests: one engine object that nothing ever
// releases, which the exit check of the game's shutdown must report.
#include "core/XmlElement.h"

namespace {

// Made before main, held by a pointer that is never freed.
const ObjectSmartPointer<XmlElement>* const leaked = new ObjectSmartPointer<XmlElement>(new XmlElement("leaked"));

}  // namespace
