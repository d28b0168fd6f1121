// The shared checks of control data: a name given once among siblings.
#include "controls/ControlDataChecks.h"

#include "core/DataChecks.h"

void CheckNewAmongSiblings(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, bool isNew,
                           const std::string& what, const char* file, int line) {
  if (!isNew) {
    ReportBadAttribute(xe, name, "a " + what + " that no <" + xe->NameUnmarked().str() + "> before it has", file,
                       line);
  }
}
