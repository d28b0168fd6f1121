// Checks of what a control's or definition's element gives, reported as bad data in words.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

// The first child element of holder, which the data must give: when holder has none, reports
// "<holder> holds no element" at holder's place and gives null (while unwinding).
WeakObjectSmartPointer<XmlElement> GetRequiredFirstChild(WeakObjectSmartPointer<XmlElement> holder);

// Reports, at child's place, that child may not stand in holder, which holds what ("<zoom>").
void ReportMisplacedChild(WeakObjectSmartPointer<XmlElement> holder, WeakObjectSmartPointer<XmlElement> child,
                          const std::string& what);

// Reports, at xe's place, that the value of its attribute name breaks the rule: "The attribute "name" of
// <element> is "value": it must be " + rule. file and line: the check's own, as ReportError gives them.
void ReportBadAttributeAt(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, const std::string& rule,
                          const char* file, int line);

// The report above from the check's own place.
#define ReportBadAttribute(xe, name, rule) ::ReportBadAttributeAt((xe), (name), (rule), __FILE__, __LINE__)
