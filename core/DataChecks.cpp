// The checks of what a data file gives, and their reports in words.
#include "core/DataChecks.h"

#include "core/AssertionFailed.h"
#include "core/ReadingContext.h"

std::string BrokenRuleText(const std::string& subject, const std::string& value, const std::string& rule) {
  return subject + " is " + value + ": it must be " + rule;
}

void ReportBrokenRule(const std::string& subject, const std::string& value, const std::string& rule,
                      const char* file, int line) {
  CheckFailed("Error", BrokenRuleText(subject, value, rule), file, line);
}

std::string BadAttributeText(const std::string& name, const std::string& element, const std::string& value,
                             const std::string& rule) {
  return BrokenRuleText("The attribute \"" + name + "\" of <" + element + ">", value, rule);
}

void ReportBadAttribute(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, const std::string& rule,
                        const char* file, int line) {
  ReadingContext context(xe);
  WeakObjectSmartPointer<XmlAttribute> attribute = xe->GetAttribute(name);
  // A value that a template's changes filled in is told where it was written.
  ReadingContext filledIn(attribute == NULL ? KeptPlace::NONE : attribute->_origin);
  const std::string value = attribute == NULL ? "not given" : "\"" + attribute->GetValue() + "\"";
  CheckFailed("Error", BadAttributeText(name, xe->NameUnmarked().str(), value, rule), file, line);
}

namespace {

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
  return CheckAttribute(xe, name, ReadNumber(xe, name, T()), rule, file, line);
}

template <typename T>
T ReadAttributeOrDef(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, T defaultValue,
                     const DataRule<T>& rule, const char* file, int line) {
  return xe->HasAttribute(name) ? ReadAttribute(xe, name, rule, file, line) : defaultValue;
}

template int ReadAttribute(WeakObjectSmartPointer<XmlElement>, const std::string&, const DataRule<int>&,
                           const char*, int);
template float ReadAttribute(WeakObjectSmartPointer<XmlElement>, const std::string&, const DataRule<float>&,
                             const char*, int);
template int ReadAttributeOrDef(WeakObjectSmartPointer<XmlElement>, const std::string&, int, const DataRule<int>&,
                                const char*, int);
template float ReadAttributeOrDef(WeakObjectSmartPointer<XmlElement>, const std::string&, float,
                                  const DataRule<float>&, const char*, int);

void ReportBadValue(const std::string& what, const std::string& valueText, const std::string& rule,
                    const char* file, int line) {
  ReportBrokenRule("The value \"" + what + "\"", valueText, rule, file, line);
}

std::string ChoiceWords(const std::vector<const char*>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) {
      text += i + 1 == words.size() ? " or " : ", ";
    }
    text += "\"" + std::string(words[i]) + "\"";
  }
  return text;
}

void ReportUnknownWord(const std::string& what, const std::string& word, const std::string& choices,
                       const char* file, int line) {
  CheckFailed("Error", what + " \"" + word + "\" is none of " + choices, file, line);
}

WeakObjectSmartPointer<XmlElement> GetRequiredFirstChild(WeakObjectSmartPointer<XmlElement> holder) {
  WeakObjectSmartPointer<XmlElement> child = holder->GetFirstChildElement();
  if (child == NULL) {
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
