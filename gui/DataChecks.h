// Checks of what a control's or definition's element gives, reported as bad data in words.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

// The first child element of holder, which the data must give: when holder has none, reports
// "<holder> holds no element" at holder's place and gives null (while unwinding).
WeakObjectSmartPointer<XmlElement> GetRequiredFirstChild(WeakObjectSmartPointer<XmlElement> holder);

// While alive, one level of the nested building of data: controls, definitions, text blocks. Data may
// name itself (a template that instantiates itself, a file that holds itself), and would then build
// until the stack runs out; a level past MAX_LEVELS is reported instead.
class NestingLevel {
 public:
  static constexpr int MAX_LEVELS = 256;

  NestingLevel() { ++_levels; }
  ~NestingLevel() { --_levels; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

  // Reports and answers true when this level is one too many.
  bool IsTooDeep() const;

 private:
  static int _levels;  // the levels alive
};

// Reports, at child's place, that child may not stand in holder, which holds what ("<zoom>").
void ReportMisplacedChild(WeakObjectSmartPointer<XmlElement> holder, WeakObjectSmartPointer<XmlElement> child,
                          const std::string& what);

// Reports, at xe's place, that the value of its attribute name breaks the rule: "The attribute "name" of
// <element> is "value": it must be " + rule. file and line: the check's own, as ReportError gives them.
void ReportBadAttributeAt(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, const std::string& rule,
                          const char* file, int line);

// The report above from the check's own place.
#define ReportBadAttribute(xe, name, rule) ::ReportBadAttributeAt((xe), (name), (rule), __FILE__, __LINE__)
