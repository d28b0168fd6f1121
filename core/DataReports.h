// The sentences of a data fault, each written once whatever reads the data: a value that breaks its
// rule, a name that names nothing, a name given twice, an alias of nothing, a file that cannot be read,
// a child element out of place, missing, given twice or counted wrong, a root of another name, a part
// that something lacks. The readers that say them are in core/DataChecks.h; this
// header needs no XML reader, so code that only says "not found" includes this one.
// file and line, in every report below: the check's, which the defaults take from the caller.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/ObjectSmartPointer.h"
#include "core/ReadingContext.h"

class XmlElement;

// text between double quotes, as every sentence shows a value, a word or a name from data.
std::string Quoted(const std::string& text);

// The one sentence of a value that breaks its rule, whatever holds the value: subject + ` is ` + value +
// `: it must be ` + rule ("The argument "t" of ease is 2: it must be between 0 and 1").
std::string BrokenRuleText(const std::string& subject, const std::string& value, const std::string& rule);

// Reports that subject breaks its rule, in that sentence; for a value that no attribute, setting or
// stored variable holds (a script's argument or result).
void ReportBrokenRule(const std::string& subject, const std::string& value, const std::string& rule,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE());

// The sentence of a script's call that its function refuses by the kind or the count of what it is
// given: call + ` takes ` + what it takes + `: ` + the fault ("WriteToLog takes a text: its first
// argument is nil").
std::string WrongCallText(const std::string& call, const std::string& takes, const std::string& fault);

// The sentence of a script call stopped at its budget: `A script call has run 300000000 instructions
// without returning, the most one may: it is stopped`.
std::string ScriptOverBudgetText(long long budget);

// The sentence of a block the scripts' memory bound refused: `The scripts would hold more than 64 MiB,
// the most they may: a block of 1073741849 bytes is refused`.
std::string ScriptOverMemoryText(std::size_t limit, std::size_t block);

// The sentence of a start script that left the game nothing to show: `The script "start0.lua" loaded no
// control tree: it must call LoadControlTree`.
std::string StartScriptWithoutTreeText(const std::string& script);

// The sentence of an attribute that breaks its rule: `The attribute "name" of <element> is ` + value +
// `: it must be ` + rule, where value is the attribute's value in quotes, or "not given".
std::string BadAttributeText(const std::string& name, const std::string& element, const std::string& value,
                             const std::string& rule);

// Reports, at xe's place, that its attribute name breaks the rule: `The attribute "name" of <element>
// is "value": it must be ` + rule (or `is not given:` when xe lacks it). A value that a template's
// changes filled in is told where it was written.
void ReportBadAttribute(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, const std::string& rule,
                        const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Reports, at a place kept from an element gone since (ReadingContext::KeepPlace), that its attribute
// name held value, which breaks the rule: `The attribute "name" of <element> is "value": it must be `
// + rule; for a fault found when the value is used, not when it was read.
void ReportBadAttribute(KeptPlace place, const std::string& element, const std::string& name,
                        const std::string& value, const std::string& rule, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE());

// Reports a value that no attribute holds (a field of a binary file, a setting of a table, a word of a
// message): `The value "what" is 2100: it must be ` + rule; valueText is shown as given (Quoted for a word).
void ReportBadValue(const std::string& what, const std::string& valueText, const std::string& rule,
                    const char* file = __builtin_FILE(), int line = __builtin_LINE());

// The words a choice takes, as a rule tells them: `"linear", "bilinear" or "point"`.
std::string ChoiceWords(const std::vector<const char*>& words);
// The elements a holder takes, as a misplaced child is told them: `<line>`, `<line> and <div>`.
std::string ElementNames(const std::vector<const char*>& names);

// How a "not found" shows the name: as the caller gives it, or in apostrophes, as the engine has
// always said a few ("Message receiver 'x' not found"). A sentence of our own gives the name Quoted
// ("Texture group "menu" not found"), or as an element is shown (`Element parameter <_b_> not found`);
// bare stands only where the engine has always said so ("Texture Fish not found").
enum class NameShown { BARE, IN_APOSTROPHES };

// "kind name not found" ("Texture Fish not found"); with a note, "kind name not found: " + note: a
// name that names nothing.
void ReportNotFound(const std::string& kind, const std::string& name, NameShown shown = NameShown::BARE,
                    const std::string& note = std::string(), const char* file = __builtin_FILE(),
                    int line = __builtin_LINE());

// `what "name" is used twice` ("Sound name "click" is used twice"); with where, followed by a space
// and where (`Attribute "a" is used twice in the attributes " a='1' a='2'" of a span or link`).
void ReportUsedTwice(const std::string& what, const std::string& name, const std::string& where = std::string(),
                     const char* file = __builtin_FILE(), int line = __builtin_LINE());

// `kind "name" is an alias of "target", which names no kind loaded before it`.
void ReportAliasOfNothing(const std::string& kind, const std::string& name, const std::string& target,
                          const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Reports that what the parts of a whole ask for in all passes its bound, each part within its own
// rule: what + ` more than ` + most + `, the most that ` + whole ("The pictures of this resource list
// ask for more than 64 MiB of decoded pixels, the most that one resource list may ask for").
void ReportAboveTheMost(const std::string& what, const std::string& most, const std::string& whole,
                        const char* file = __builtin_FILE(), int line = __builtin_LINE());

// "fileName - file corrupted": a file whose content cannot be read as its kind.
void ReportCorrupted(const std::string& fileName, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Reports, at child's place, `<child> may not stand in <holder>, which holds ` + what (ElementNames of
// what holder takes, or words for what no name says).
void ReportMisplacedChild(WeakObjectSmartPointer<XmlElement> holder, WeakObjectSmartPointer<XmlElement> child,
                          const std::string& what, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Reports, at holder's place, `<holder> holds no ` + what: no child element at all, or none of the
// one the data must give ("<frame>").
void ReportHoldsNone(WeakObjectSmartPointer<XmlElement> holder, const std::string& what = "element",
                     const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Reports, at root's place, that a file's root element is not the one its kind has: `The root of ` +
// what + ` is <root>: it must be <expected>` ("The root of "ini.xml" is <Levels>: it must be <ini>").
void ReportWrongRoot(WeakObjectSmartPointer<XmlElement> root, const std::string& what, const std::string& expected,
                     const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Reports, at second's place, `The element <second> is given twice in <holder>`: a child that holder
// takes once at most, as the XML reader tells an attribute given twice.
void ReportGivenTwice(WeakObjectSmartPointer<XmlElement> holder, WeakObjectSmartPointer<XmlElement> second,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Reports, at holder's place, `<holder> holds N <child>, ` + comparison: a count of children that
// another value fixes (`<Field> holds 2 <Line>, fewer than its "sizeY" 3`).
void ReportChildCount(WeakObjectSmartPointer<XmlElement> holder, const std::string& child, int count,
                      const std::string& comparison, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// `subject has no ` + what, and `: ` + why when why is given: a whole that lacks a part it needs, named
// in words ("Level "3" of "VmLevels.xml" has no born cell (A to I): new chips enter the field there").
void ReportHasNo(const std::string& subject, const std::string& what, const std::string& why = std::string(),
                 const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Reports, at child's place, ReportMisplacedChild's sentence where no element holds child: a template's
// copy handed to a control, which holder names by its element's name.
void ReportMisplacedChild(const std::string& holder, WeakObjectSmartPointer<XmlElement> child,
                          const std::string& what, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Reports, at holder's place, `<holder> must hold a text and nothing else`: an element read as its text
// that holds no text, or more than one node.
void ReportNotTextOnly(WeakObjectSmartPointer<XmlElement> holder, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE());

// Reports, at element's place, `<element> may not stand ` + where: an element whose place breaks a rule
// of what encloses it, however deep ("<SequentialChildControl> may not stand outside a
// <SequentialParentControl>").
void ReportOutOfPlace(WeakObjectSmartPointer<XmlElement> element, const std::string& where,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE());

// A point as every sentence shows one: "(100, -40)".
std::string PointWords(float x, float y);
