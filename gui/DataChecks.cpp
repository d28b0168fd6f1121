// The reports of data checks: the element's place, then the rule broken in words.
#include "gui/DataChecks.h"

#include "core/AssertionFailed.h"
#include "core/ReadingContext.h"

int NestingLevel::_levels = 0;

bool NestingLevel::IsTooDeep() const {
  // The limit itself still passes; the first level above it is reported. CreateControl and
  // CreateDefinition return null on true, which ends the recursion even if ReportError returns.
  if (_levels <= MAX_LEVELS) {
    return false;
  }
  ReportError("Controls, definitions or texts nest more than " + std::to_string(MAX_LEVELS) +
              " levels deep, as when a template or a file builds itself");
  return true;
}

WeakObjectSmartPointer<XmlElement> GetRequiredFirstChild(WeakObjectSmartPointer<XmlElement> holder) {
  WeakObjectSmartPointer<XmlElement> child = holder->GetFirstChildElement();
  if (child == NULL) {
    // The report points at the holder, as there is no child to point at. If ReportError returns,
    // the caller receives null.
    ReadingContext context(holder);
    ReportError("<" + holder->NameUnmarked().str() + "> holds no element");
  }
  return child;
}

void ReportMisplacedChild(WeakObjectSmartPointer<XmlElement> holder, WeakObjectSmartPointer<XmlElement> child,
                          const std::string& what) {
  ReadingContext context(child);
  ReportError("<" + child->NameUnmarked().str() + "> may not stand in <" + holder->NameUnmarked().str() +
              ">, which holds " + what);
}

void ReportBadAttributeAt(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, const std::string& rule,
                          const char* file, int line) {
  ReadingContext context(xe);
  WeakObjectSmartPointer<XmlAttribute> attribute = xe->GetAttribute(name);
  // The quotes keep an empty attribute apart from a missing one: the first reads "", the second
  // reads not given.
  const std::string value = attribute == NULL ? "not given" : "\"" + attribute->GetValue() + "\"";
  // Passes on the given file and line, so the report carries the place the caller named.
  CheckFailed("Error", "The attribute \"" + name + "\" of <" + xe->NameUnmarked().str() + "> is " + value +
                           ": it must be " + rule,
              file, line);
}
