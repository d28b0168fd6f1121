// The script-call cases of the sweep: every function, method, constructor and field of the script
// interface called from a script line with each kind of wrong argument, and the misuses of the save,
// each written as a block of lines put into a script where the game runs it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "SweepCases.h"

namespace sweep {

// One thing of the script interface that scripts reach, as the bindings registered it (SweepSurface.h).
struct ScriptEntry {
  enum class Form { FUNCTION, METHOD, CONSTRUCTOR, FIELD };
  Form form = Form::FUNCTION;
  std::string owner;   // the class, or the table a function stands in ("PermanentStorage"); empty: a global
  std::string member;  // the function's, method's or field's name; the class's for a constructor
  // Each overload's parameters as the bindings write their types ("std::string const&", "int",
  // "Spline const&"), the object a method or constructor is called on left out. Empty for a function
  // whose parameters the bindings do not know (Lua's own).
  std::vector<std::vector<std::string>> overloads;

  // "WriteToLog", "PermanentStorage.SetGlobalInt", "Spline:getFrame", "Point" (a constructor),
  // "LayerObject.x" (a field).
  std::string Name() const;
};

// Where a case's block goes: the script, the byte its lines are put in before (the start of a line),
// that line's number, and the drive that runs it.
struct ScriptPlace {
  std::string file;
  std::size_t at = 0;
  int line = 1;
  Drive drive = Drive::START;
};

// The words a block writes to the log when the object it calls on is not there, so that its call was
// never made: the case is not reached.
inline const char* const NO_OBJECT_HERE = "sweep: no object of the class ";

// The Lua lines that define sweepFind(class, table, depth), which gives the first object of the class
// (by its name as the bindings give it) found among the table's values and those of its tables, three
// tables deep at most; nil when there is none. One line, so that the lines after it keep their numbers.
std::string FinderLine();

// The lines of a probe put into the script `where` that writes "sweep: an object of the class X in
// <where>." to the log for each of the classes it finds from there.
std::string ObjectProbe(const std::vector<std::string>& classes, const std::string& where);
// The probe's words for one class, as the log holds them.
std::string FoundWords(const std::string& className, const std::string& where);

// The script-call cases of the interface. For each function, method and constructor, each kind of wrong
// argument ("nil", "a boolean", "a text", "a table", "the largest int", "NaN", "inf") in each place of
// its widest overload, the others given good values ("sweep", 1, 0.5, true, an object of their class),
// except the kind a parameter takes ("a text" for a text, "a boolean" for a bool); then "too few" (one
// less than its narrowest overload takes) and "too many" (one more than its widest). A function whose
// parameters are not known takes each kind alone and no argument at all. Each field is set to each kind.
// The label is "#<place> <kind>" for an argument, else the kind. placeOf gives where the block of an
// entry goes, and false for a class no script reaches: its entries make no case.
std::vector<Case> ScriptCallCasesOf(const std::vector<ScriptEntry>& entries,
                                    const std::function<bool(const ScriptEntry&, ScriptPlace&)>& placeOf);

// The misuses of the save, each called from a script line at the place: a player made twice, renamed
// when missing, renamed onto another, named with a zero byte on making and on renaming.
std::vector<Case> SaveMisuseCasesOf(const ScriptPlace& place);

}  // namespace sweep
