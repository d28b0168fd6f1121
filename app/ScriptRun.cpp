// Calls into the scripts: the place a failure names while one runs, the message handler that puts a
// fault in words at its place, and the one report of a fault.
#include "app/ScriptRun.h"

#include <lua.hpp>

#include <cctype>
#include <cstddef>

#include "app/ScriptCallWords.h"
#include "app/ScriptLimits.h"
#include "app/ScriptMap.h"
#include "core/AssertionFailed.h"
#include "core/DataReports.h"
#include "core/FailureContext.h"

namespace ScriptMap {

namespace {

// What ended a call, as its message handler found it.
struct Fault {
  ScriptPlace place;      // where the script stood
  bool isReport = false;  // the error is a report thrown inside a bound call, told in full already
};

// The frames of the state's call stack now: the running function is level 0, and the frames below it
// count up.
int StackDepth(lua_State* state) {
  lua_Debug frame;
  int depth = 0;
  while (lua_getstack(state, depth, &frame) != 0) {
    ++depth;
  }
  return depth;
}

// A script call under way. While it runs, a failure report adds `While running the script "chunk",
// line N`: the line its innermost script function stands at, which is the line of a bound call that
// reports. Calls nest (a script's message may call another script function); each names its own
// frames, those above the frames that stood when it began and below those of the call inside it.
class ScriptRun {
 public:
  ScriptRun(lua_State* state, Fault& fault)
      : _state(state), _depth(StackDepth(state)), _fault(fault), _outer(_innermost), _context(&Describe, this) {
    if (_outer == nullptr) {
      BeginBudget(state);
    }
    _innermost = this;
  }
  ~ScriptRun() { _innermost = _outer; }
  ScriptRun(const ScriptRun&) = delete;
  ScriptRun& operator=(const ScriptRun&) = delete;

  // The fault of the innermost call under way; null when none is.
  static Fault* InnermostFault() { return _innermost == nullptr ? nullptr : &_innermost->_fault; }

 private:
  static std::string Describe(const void* subject);

  lua_State* const _state;
  const int _depth;  // the frames that stood when the call began
  Fault& _fault;
  ScriptRun* const _outer;
  const FailureContext _context;

  static ScriptRun* _innermost;
};

ScriptRun* ScriptRun::_innermost = nullptr;

// `While running the script "start.lua", line 12`; without a line where none applies (a precompiled
// chunk refused), and `While running a script` where nothing names it.
std::string PlaceWords(const ScriptPlace& place) {
  if (place.chunk.empty()) {
    return "While running a script";
  }
  const std::string script = "While running the script \"" + place.chunk + "\"";
  return place.line > 0 ? script + ", line " + std::to_string(place.line) : script;
}

std::string ScriptRun::Describe(const void* subject) {
  const ScriptRun& run = *static_cast<const ScriptRun*>(subject);
  const int depth = StackDepth(run._state);
  int top = depth;
  for (const ScriptRun* inner = _innermost; inner != nullptr && inner != &run; inner = inner->_outer) {
    top = inner->_depth;
  }
  // Level L is the frame depth - 1 - L from the bottom; C functions (the bound call) know no line.
  for (int level = depth - top; level < depth - run._depth; ++level) {
    lua_Debug frame;
    if (lua_getstack(run._state, level, &frame) != 0 && lua_getinfo(run._state, "Sl", &frame) != 0 &&
        frame.currentline > 0) {
      return PlaceWords(ScriptPlace{frame.short_src, frame.currentline});
    }
  }
  return PlaceWords(ScriptPlace());
}

std::string DescribePlace(const void* subject) { return PlaceWords(*static_cast<const ScriptPlace*>(subject)); }

// The last report that a bound call threw into the scripts.
std::string& LastReport() {
  static std::string report;
  return report;
}

// Lua's message handler of every call: runs where the error was raised, with the stack still standing,
// so it takes the place there and puts the binding library's wrong call and an error value that is no
// text in words. It must not raise an error itself: nothing here does, with the memory bound eased.
int HandleError(lua_State* state) {
  const MemoryLeeway leeway;
  Fault* fault = ScriptRun::InnermostFault();
  if (fault != nullptr) {
    fault->place = PlaceOnStack(state, 1);
  }
  const int type = lua_type(state, 1);
  if (type == LUA_TNUMBER) {
    return 1;
  }
  std::string words;
  if (type == LUA_TSTRING) {
    std::size_t length = 0;
    const char* text = lua_tolstring(state, 1, &length);
    const std::string message(text, length);
    const std::string head = NO_MATCH_HEAD;
    words = message.compare(0, head.size(), head) == 0 ? WrongCallWords(state, 1, message.substr(head.size()))
                                                        : NoConstructorWords(state, 1, message);
    if (words.empty()) {
      if (fault != nullptr && message == LastReport()) {
        fault->isReport = true;
      }
      return 1;
    }
  } else {
    words = BrokenRuleText("The error that the script raised", ValueWords(state, 1), "a text");
  }
  lua_pushlstring(state, words.data(), words.size());
  return 1;
}

// Takes the error off the top of the stack and reports it at its place. ran: the error ended a call,
// which the budget may have stopped, not the loading of a chunk.
void ReportFault(lua_State* state, int status, const Fault& fault, bool ran) {
  const char* text = lua_tostring(state, -1);
  std::string message = text != nullptr ? text : "The script's call failed";
  lua_pop(state, 1);
  if (fault.isReport) {
    ThrowAssertionIfCatching(message);
    // A report that failed inside a bound call reaches Lua whole, its caption first: when that caption
    // is this report's own, it is not said twice.
    static const std::string OWN_CAPTION = "Error: ";
    if (message.compare(0, OWN_CAPTION.size(), OWN_CAPTION) == 0) {
      message.erase(0, OWN_CAPTION.size());
    }
  }
  ScriptPlace place = fault.place;
  // Lua's memory error carries no place; a coroutine's reaches its resumer as a text.
  static const std::string NO_MEMORY = "not enough memory";
  const bool memoryRefused =
      RefusedBlockSize() != 0 && message.size() >= NO_MEMORY.size() &&
      message.compare(message.size() - NO_MEMORY.size(), NO_MEMORY.size(), NO_MEMORY) == 0;
  if (status == LUA_ERRMEM || memoryRefused) {
    message = ScriptOverMemoryText(MEMORY_LIMIT, RefusedBlockSize());
    place = MemoryRefusalPlace();
  } else if (ran && IsOverBudget()) {
    message = ScriptOverBudgetText(INSTRUCTION_BUDGET);
    place = OverBudgetPlace();
  }
  const FailureContext context(&DescribePlace, &place);
  ReportError(message);
}

// The place that Lua's message of a chunk it could not load begins with: "chunk:N:".
ScriptPlace PlaceInMessage(const std::string& message) {
  for (std::size_t colon = message.find(':'); colon != std::string::npos; colon = message.find(':', colon + 1)) {
    std::size_t end = colon + 1;
    while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end])) != 0) {
      ++end;
    }
    if (end > colon + 1 && end < message.size() && message[end] == ':') {
      return ScriptPlace{message.substr(0, colon), std::stoi(message.substr(colon + 1, end - colon - 1))};
    }
  }
  return ScriptPlace();
}

}  // namespace

bool CallProtected(lua_State* state, int argumentCount, int resultCount) {
  // The handler goes under the function and its arguments, and leaves with them.
  const int handler = lua_gettop(state) - argumentCount;
  lua_pushcfunction(state, &HandleError);
  lua_insert(state, handler);
  Fault fault;
  int status;
  {
    const ScriptRun run(state, fault);
    status = lua_pcall(state, argumentCount, resultCount, handler);
  }
  lua_remove(state, handler);
  if (status == LUA_OK) {
    return true;
  }
  ReportFault(state, status, fault, true);
  return false;
}

void ReportLoadFailure(lua_State* state, int status, const std::string& chunk) {
  Fault fault;
  const char* text = lua_tostring(state, -1);
  fault.place = PlaceInMessage(text != nullptr ? text : "");
  if (fault.place.chunk.empty()) {
    fault.place.chunk = chunk;
  }
  ReportFault(state, status, fault, false);
}

void PushReport(lua_State* state, const std::string& report) {
  LastReport() = report;
  lua_pushlstring(state, report.data(), report.size());
}

}  // namespace ScriptMap
