// The sweep's script-call cases: wrong arguments to every binding, and the misuses of the save.
#include "SweepScripts.h"

#include <algorithm>
#include <map>

namespace sweep {

namespace {

// What a parameter takes, as the sweep gives it a good value.
enum class Takes { TEXT, INT, FLOAT, BOOL, ANYTHING, OBJECT };

// A wrong argument: its label and its Lua text, and the parameter kind it is no wrong for.
struct WrongKind {
  const char* label;
  // Put into the call as it stands, so a text carries its own quotes.
  const char* lua;
  // Numbers are wrong for no INT or FLOAT parameter in this sense alone: nothing is skipped for
  // those, so an int also gets the largest int. A text parameter skips the quoted text, a bool
  // skips true, and ANYTHING skips all the kinds.
  bool rightFor(Takes takes) const {
    return (takes == Takes::TEXT && lua[0] == '"') || (takes == Takes::BOOL && std::string(lua) == "true") ||
           takes == Takes::ANYTHING;
  }
};
const WrongKind WRONG_KINDS[] = {{"nil", "nil"},          {"a boolean", "true"},           {"a text", "\"sweep\""},
                                 {"a table", "{}"},       {"the largest int", "2147483647"}, {"NaN", "0/0"},
                                 {"inf", "1/0"}};

// The class a parameter's type names: its words without "const", '&' and '*'.
std::string ClassOf(std::string type) {
  // Each word is dropped until none is left, so "const Foo&" and "Foo* const" both come to "Foo".
  for (const char* dropped : {" const", "const ", "&", "*"}) {
    for (std::size_t at = type.find(dropped); at != std::string::npos; at = type.find(dropped)) {
      type.erase(at, std::char_traits<char>::length(dropped));
    }
  }
  return type;
}

Takes TakesOf(const std::string& type) {
  const std::string plain = ClassOf(type);
  // The '*' is already gone here, so "const char*" arrives as "char" and counts as a text.
  if (plain.find("string") != std::string::npos || plain == "char") {
    return Takes::TEXT;
  }
  if (plain.find("float") != std::string::npos || plain.find("double") != std::string::npos) {
    return Takes::FLOAT;
  }
  if (plain == "int" || plain == "long" || plain == "short" || plain.find("unsigned") != std::string::npos) {
    return Takes::INT;
  }
  if (plain == "bool") {
    return Takes::BOOL;
  }
  if (plain.find("luabind::") == 0) {
    return Takes::ANYTHING;
  }
  // Whatever no test above knows is taken for the name of a class, and Values::Object must then
  // find a way to one.
  return Takes::OBJECT;
}

// The good values of the entries' parameters, and the objects of their classes.
class Values {
 public:
  explicit Values(const std::vector<ScriptEntry>& entries) {
    for (const ScriptEntry& entry : entries) {
      if (entry.form == ScriptEntry::Form::CONSTRUCTOR && !entry.overloads.empty()) {
        // The map points into entries, which must outlive this object and stay unchanged.
        // Constructors without known overloads are left out because Narrowest needs at least one.
        _constructors[entry.owner] = &entry;
      }
    }
  }

  // A good value of the type; finds tells whether it asks sweepFind for an object.
  std::string Good(const std::string& type, bool& finds, int depth = 0) const {
    // finds is only ever set to true along this path, never cleared, so one flag can gather the
    // answer over several arguments and the caller must clear it before each new call.
    switch (TakesOf(type)) {
      case Takes::TEXT: return "\"sweep\"";
      case Takes::INT: return "1";
      case Takes::FLOAT: return "0.5";
      case Takes::BOOL: return "true";
      case Takes::ANYTHING: return "1";
      case Takes::OBJECT: break;
    }
    return Object(ClassOf(type), finds, depth);
  }

  // An object of the class: made by its narrowest constructor, else found among the globals.
  std::string Object(const std::string& className, bool& finds, int depth = 0) const {
    const auto made = _constructors.find(className);
    // The depth ends constructors that need their own class. If A takes an A, the text is
    // A(A(A(sweepFind("A", _G, 0)))): the fourth level has depth 3 and is looked up instead of
    // made.
    if (made == _constructors.end() || depth > 2) {
      finds = true;
      // The text works only below FinderLine, which defines sweepFind; finds makes Blocks::Add put
      // that line in front.
      return "sweepFind(\"" + className + "\", _G, 0)";
    }
    // The overload with the fewest parameters needs the fewest good values of its own.
    return className + "(" + GoodArguments(Narrowest(*made->second), Narrowest(*made->second).size(), finds, depth + 1) +
           ")";
  }

  // The first count good arguments of the parameters.
  std::string GoodArguments(const std::vector<std::string>& parameters, std::size_t count, bool& finds,
                            int depth = 0) const {
    std::string arguments;
    // A count below the number of parameters gives a call that is cut short, which AddCalls uses
    // for "too few".
    for (std::size_t i = 0; i < count && i < parameters.size(); ++i) {
      arguments += (i == 0 ? "" : ", ") + Good(parameters[i], finds, depth);
    }
    return arguments;
  }

  bool Constructs(const std::string& className) const { return _constructors.count(className) == 1; }

  static const std::vector<std::string>& Narrowest(const ScriptEntry& entry) {
    // The entry must have at least one overload, since the result of the search is followed
    // without a test. Among equals the first is taken, here and in Widest.
    return *std::min_element(entry.overloads.begin(), entry.overloads.end(),
                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
  }
  static const std::vector<std::string>& Widest(const ScriptEntry& entry) {
    return *std::max_element(entry.overloads.begin(), entry.overloads.end(),
                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
  }

 private:
  std::map<std::string, const ScriptEntry*> _constructors;
};

// Writes the blocks of one entry's cases at its place.
class Blocks {
 public:
  Blocks(const ScriptEntry& entry, const ScriptPlace& place, const Values& values, std::vector<Case>& cases)
      : _entry(entry), _place(place), _values(values), _cases(cases) {}

  // A case whose call gets these arguments (or, for a field, this value).
  void Add(const std::string& label, const std::string& arguments, bool finds) {
    // The block is the lines that prepare the call, then the call on a line of its own, so that
    // the call's line can be told exactly.
    std::string lines;
    bool selfFound = false;
    const bool onObject = _entry.form == ScriptEntry::Form::METHOD || _entry.form == ScriptEntry::Form::FIELD;
    if (onObject) {
      const std::string self = _values.Object(_entry.owner, selfFound);
      lines += "local sweepSelf = " + self + "\n";
      if (selfFound) {
        // When no object is found, the script logs that and returns, so neither the call nor the
        // rest of the script after it runs. An object made by its constructor needs no such test.
        lines += "if sweepSelf == nil then WriteToLog(\"" + std::string(NO_OBJECT_HERE) + _entry.owner +
                 "\") return end\n";
      }
    }
    // The finder is needed when an argument or the object itself is looked up. It must go in
    // before the newlines are counted below, or the case's line would be one too low.
    if (finds || selfFound) {
      lines = FinderLine() + lines;
    }
    const std::string call = Call(arguments);
    Case made;
    made.family = Family::SCRIPT;
    made.file = _place.file;
    made.element = _entry.Name();
    made.label = label;
    made.value = call;
    made.line = made.tagLine = _place.line + static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
    made.drive = _place.drive;
    made.edits = {{_place.at, 0, lines + call + "\n"}};
    _cases.push_back(made);
  }

 private:
  std::string Call(const std::string& arguments) const {
    switch (_entry.form) {
      case ScriptEntry::Form::FUNCTION: return _entry.Name() + "(" + arguments + ")";
      case ScriptEntry::Form::METHOD: return "sweepSelf:" + _entry.member + "(" + arguments + ")";
      case ScriptEntry::Form::CONSTRUCTOR: return _entry.owner + "(" + arguments + ")";
      // For a field the argument is the value assigned, and the assignment is the call under test.
      case ScriptEntry::Form::FIELD: return "sweepSelf." + _entry.member + " = " + arguments;
    }
    return std::string();
  }

  // All four are borrowed, so a Blocks must not outlive the loop step that made it in
  // ScriptCallCasesOf.
  const ScriptEntry& _entry;
  const ScriptPlace& _place;
  const Values& _values;
  std::vector<Case>& _cases;
};

// The cases of a function, method or constructor whose parameters are known.
void AddCalls(const ScriptEntry& entry, Blocks& blocks, const Values& values) {
  // One argument at a time is wrong and the others are good, so a report can be laid to that one.
  // A single overload (int, const std::string&) gives 7 cases for the int, 6 for the text, then
  // "too few" and "too many": 15 in all.
  const std::vector<std::string>& widest = Values::Widest(entry);
  for (std::size_t place = 0; place < widest.size(); ++place) {
    for (const WrongKind& kind : WRONG_KINDS) {
      if (kind.rightFor(TakesOf(widest[place]))) {
        continue;
      }
      // Cleared for each call, as Good only sets it. The parameter under test gets the wrong text
      // without a call of Good, so it never asks for the finder.
      bool finds = false;
      std::string arguments;
      for (std::size_t i = 0; i < widest.size(); ++i) {
        arguments += (i == 0 ? "" : ", ") + (i == place ? std::string(kind.lua) : values.Good(widest[i], finds));
      }
      blocks.Add("#" + std::to_string(place + 1) + " " + kind.label, arguments, finds);
    }
  }
  // One argument less than the narrowest overload and one more than the widest fit no overload by
  // number. With (int) and (int, int) the calls are f() and f(1, 1, 1); a call cut from the widest
  // could have matched the narrower one.
  const std::vector<std::string>& narrowest = Values::Narrowest(entry);
  bool finds = false;
  // An overload without parameters leaves nothing to take away, so there is no such case.
  if (!narrowest.empty()) {
    const std::string fewer = values.GoodArguments(narrowest, narrowest.size() - 1, finds);
    blocks.Add("too few", fewer, finds);
  }
  finds = false;
  const std::string all = values.GoodArguments(widest, widest.size(), finds);
  // Without parameters the extra 1 stands alone, with no comma before it.
  blocks.Add("too many", all + (all.empty() ? "" : ", ") + "1", finds);
}

}  // namespace

std::string ScriptEntry::Name() const {
  switch (form) {
    // A function without an owner is a global one. Blocks::Call uses this name as the Lua text of
    // the call, so it must stay valid Lua.
    case Form::FUNCTION: return owner.empty() ? member : owner + "." + member;
    case Form::METHOD: return owner + ":" + member;
    case Form::CONSTRUCTOR: return owner;
    case Form::FIELD: return owner + "." + member;
  }
  return member;
}

std::string FinderLine() {
  // The whole function is one line with one newline, which the count of lines in Blocks::Add takes
  // in. An object matches when its tostring begins with the class and " object", compared as plain
  // text, so "Item" does not match "ItemList object". Tables are entered down to depth 3 and _G
  // not again, which also ends the search in tables that hold each other.
  return "local function sweepFind(class, t, depth) for _, v in pairs(t) do if type(v) == \"userdata\" and "
         "tostring(v):find(class .. \" object\", 1, true) == 1 then return v end if type(v) == \"table\" and "
         "v ~= _G and depth < 3 then local found = sweepFind(class, v, depth + 1) if found ~= nil then return found "
         "end end end return nil end\n";
}

std::string FoundWords(const std::string& className, const std::string& where) {
  // ObjectProbe puts these words inside a Lua text, so where must hold no quote or backslash.
  return "sweep: an object of the class " + className + " in " + where + ".";
}

std::string ObjectProbe(const std::vector<std::string>& classes, const std::string& where) {
  std::string list;
  for (const std::string& className : classes) {
    // Two classes A and B give "A", "B". With no classes the Lua table is empty and the probe's
    // loop does nothing.
    list += (list.empty() ? "\"" : ", \"") + className + "\"";
  }
  // The class handed to FoundWords is a piece of Lua that closes the text, joins sweepClass and
  // opens the text again, so the script itself fills in the name of each class it finds.
  return FinderLine() + "for _, sweepClass in ipairs({" + list +
         "}) do if sweepFind(sweepClass, _G, 0) ~= nil then WriteToLog(\"" + FoundWords("\" .. sweepClass .. \"", where) +
         "\") end end\n";
}

std::vector<Case> ScriptCallCasesOf(const std::vector<ScriptEntry>& entries,
                                    const std::function<bool(const ScriptEntry&, ScriptPlace&)>& placeOf) {
  // Built from all entries before the loop, since a parameter of one entry may need the
  // constructor of another that comes later.
  const Values values(entries);
  std::vector<Case> cases;
  for (const ScriptEntry& entry : entries) {
    ScriptPlace place;
    // When placeOf finds no place for an entry, the entry gives no cases at all.
    if (!placeOf(entry, place)) {
      continue;
    }
    Blocks blocks(entry, place, values, cases);
    if (entry.form == ScriptEntry::Form::FIELD) {
      // The field's type is not looked at, so every kind is assigned, even one that may suit it.
      // The values are plain Lua texts and need no finder; Add sees to the object itself.
      for (const WrongKind& kind : WRONG_KINDS) {
        blocks.Add(kind.label, kind.lua, false);
      }
    } else if (!entry.overloads.empty()) {
      AddCalls(entry, blocks, values);
    } else {
      // Without known parameters no good values can be chosen, so each kind is tried as the only
      // argument, and then the call without any: 7 + 1 = 8 cases. There is no "too many", as the
      // right number is unknown.
      for (const WrongKind& kind : WRONG_KINDS) {
        blocks.Add(std::string("#1 ") + kind.label, kind.lua, false);
      }
      blocks.Add("too few", "", false);
    }
  }
  return cases;
}

std::vector<Case> SaveMisuseCasesOf(const ScriptPlace& place) {
  struct Misuse {
    const char* label;
    // Each of these lines must end in a newline, because the newlines give the line of the call.
    const char* before;  // the lines that prepare it
    const char* call;
  };
  // The doubled backslash reaches the script as \0, which Lua turns into a zero byte inside the
  // name. The letter after it matters: a digit there would be read as part of the escape.
  const Misuse MISUSES[] = {
      {"player made twice", "PermanentStorage.CreatePlayer(\"Sweep\")\n", "PermanentStorage.CreatePlayer(\"Sweep\")"},
      {"player renamed when missing", "", "PermanentStorage.RenamePlayer(\"Sweep Missing\", \"Sweep\")"},
      {"player renamed onto another", "PermanentStorage.CreatePlayer(\"Sweep\")\n",
       "PermanentStorage.RenamePlayer(\"Sweep\", PermanentStorage.GetActivePlayerName())"},
      {"player named with a zero byte", "", "PermanentStorage.CreatePlayer(\"Sweep\\0Nul\")"},
      {"player renamed with a zero byte", "",
       "PermanentStorage.RenamePlayer(PermanentStorage.GetActivePlayerName(), \"Sweep\\0Nul\")"},
  };
  std::vector<Case> cases;
  for (const Misuse& misuse : MISUSES) {
    const std::string before = misuse.before;
    Case made;
    made.family = Family::SCRIPT;
    made.file = place.file;
    // The name is the text up to the first '(', which is the outer call's even when an argument is
    // a call too: "PermanentStorage.RenamePlayer".
    made.element = std::string(misuse.call).substr(0, std::string(misuse.call).find('('));
    made.label = misuse.label;
    made.value = misuse.call;
    made.line = made.tagLine = place.line + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    made.drive = place.drive;
    made.edits = {{place.at, 0, before + misuse.call + "\n"}};
    cases.push_back(made);
  }
  return cases;
}

}  // namespace sweep
