// The readers of what a data file gives, each with its rule.
#include "core/DataChecks.h"

namespace {

// The unnamed last parameter carries no value: its type alone picks the overload, so ReadAttribute
// can pass T() and reach the int or the float getter.
int ReadNumber(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, int) {
  return xe->GetIntAttribute(name);
}

float ReadNumber(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, float) {
  return xe->GetFloatAttribute(name);
}

}  // namespace

template <typename T>
T ReadAttribute(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, const DataRule<T>& rule,
                const char* file, int line) {
  // file and line are handed on, not left to CheckAttribute's defaults, which would name this line
  // instead of the reader's caller.
  return CheckAttribute(xe, name, ReadNumber(xe, name, T()), rule, file, line);
}

template <typename T>
T ReadAttributeOrDef(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, T defaultValue,
                     const DataRule<T>& rule, const char* file, int line) {
  // An attribute that is present but breaks the rule is reported and never replaced by
  // defaultValue. The default itself skips the rule, so a caller may pass one outside it, such as
  // -1 with bounds::PIXELS, to tell "not given" apart.
  return xe->HasAttribute(name) ? ReadAttribute(xe, name, rule, file, line) : defaultValue;
}

// The template bodies stand in this file, so other files link only against the types instantiated
// here. Another type needs its own ReadNumber overload and a line for each reader.
template int ReadAttribute(WeakObjectSmartPointer<XmlElement>, const std::string&, const DataRule<int>&,
                           const char*, int);
template float ReadAttribute(WeakObjectSmartPointer<XmlElement>, const std::string&, const DataRule<float>&,
                             const char*, int);
template int ReadAttributeOrDef(WeakObjectSmartPointer<XmlElement>, const std::string&, int, const DataRule<int>&,
                                const char*, int);
template float ReadAttributeOrDef(WeakObjectSmartPointer<XmlElement>, const std::string&, float,
                                  const DataRule<float>&, const char*, int);

WeakObjectSmartPointer<XmlElement> GetRequiredFirstChild(WeakObjectSmartPointer<XmlElement> holder, const char* file,
                                                         int line) {
  WeakObjectSmartPointer<XmlElement> child = holder->GetFirstChildElement();
  // When the report returns, the null goes back to the caller; in ReadChildren it ends the loop
  // before read is called.
  if (child == NULL) {
    ReportHoldsNone(holder, "element", file, line);
  }
  return child;
}

void CheckNewAmongSiblings(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, bool isNew,
                           const std::string& what, const char* file, int line) {
  // The caller finds out isNew; what follows the fixed "a ", so "name" on a <fish> gives `a name
  // that no <fish> before it has`.
  if (!isNew) {
    ReportBadAttribute(xe, name, "a " + what + " that no <" + xe->NameUnmarked().str() + "> before it has", file,
                       line);
  }
}

bool CheckRootName(WeakObjectSmartPointer<XmlElement> root, const char* expected, const std::string& what,
                   const char* file, int line) {
  if (root->NameUnmarked() == expected) {
    return true;
  }
  ReportWrongRoot(root, what, expected, file, line);
  return false;
}

WeakObjectSmartPointer<XmlElement> GetChildOnce(WeakObjectSmartPointer<XmlElement> holder, const std::string& name,
                                                const char* file, int line) {
  WeakObjectSmartPointer<XmlElement> child = holder->GetFirstChildElement(name);
  if (child != NULL) {
    WeakObjectSmartPointer<XmlElement> second = child->GetNextElement(name);
    // The search stops at the second one, so a third gets no report of its own. The first child is
    // returned either way.
    if (second != NULL) {
      ReportGivenTwice(holder, second, file, line);
    }
  }
  return child;
}
