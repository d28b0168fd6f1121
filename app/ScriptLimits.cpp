// The scripts' memory bound (an allocator with a limit) and their instruction budget (a count hook).
#include "app/ScriptLimits.h"

#include <lua.hpp>

#include <cstdlib>

#include "core/AssertionFailed.h"
#include "core/DataReports.h"

namespace ScriptMap {

namespace {

// The hook runs every this many instructions of a thread: often enough that a call overruns its budget
// by a hair at most, rarely enough to cost nothing measurable.
constexpr int HOOK_PERIOD = 1000;

// What the scripts hold and where the bound last refused them.
struct Memory {
  lua_State* state = nullptr;  // null while the state is being made
  std::size_t inUse = 0;
  bool leeway = false;
  ScriptPlace refusalPlace;
  std::size_t refusedSize = 0;
};

Memory memory;

// What the call under way has run.
struct Budget {
  long long instructions = 0;
  bool over = false;
  ScriptPlace overPlace;
};

Budget budget;

// Lua lays a userdata's bytes out 8 bytes past a multiple of 16 into its block, and luabind keeps there
// objects that need 16: every block starts that far into what malloc gives, so that they are aligned.
constexpr std::size_t BLOCK_SHIFT = 8;

// Lua's allocator contract: nsize 0 frees; a block never fails to shrink. A block that would take the
// scripts past their bound is refused, which Lua raises as its memory error, with no place of its own:
// the place is taken here, from the main thread's stack (a coroutine's block is told at its resume).
void* Allocate(void* /*userData*/, void* block, std::size_t oldSize, std::size_t newSize) {
  const std::size_t held = block == nullptr ? 0 : oldSize;
  char* base = block == nullptr ? nullptr : static_cast<char*>(block) - BLOCK_SHIFT;
  if (newSize == 0) {
    std::free(base);
    memory.inUse -= held;
    return nullptr;
  }
  const bool grows = newSize > held;
  if (grows && !memory.leeway && (newSize - held > MEMORY_LIMIT || memory.inUse + (newSize - held) > MEMORY_LIMIT)) {
    if (memory.state != nullptr) {
      memory.refusalPlace = PlaceOnStack(memory.state, 0);
    }
    memory.refusedSize = newSize;
    return nullptr;
  }
  char* moved = static_cast<char*>(std::realloc(base, newSize + BLOCK_SHIFT));
  if (moved == nullptr) {
    return nullptr;
  }
  memory.inUse = memory.inUse - held + newSize;
  return moved + BLOCK_SHIFT;
}

// Counts the thread's instructions; past the budget every instruction raises the error, so that a
// script's own pcall cannot catch it for good: the next instruction after the pcall raises it again.
void CountInstructions(lua_State* state, lua_Debug* /*event*/) {
  budget.instructions += lua_gethookcount(state);
  if (!budget.over && budget.instructions <= INSTRUCTION_BUDGET) {
    return;
  }
  if (!budget.over) {
    budget.over = true;
    budget.overPlace = PlaceOnStack(state, 0);
  }
  lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, 1);
  {
    MemoryLeeway leeway;
    const std::string words = ScriptOverBudgetText(INSTRUCTION_BUDGET);
    lua_pushlstring(state, words.data(), words.size());
  }
  // Nothing of C++ that needs its destructor lives past here: lua_error does not return.
  lua_error(state);
}

// An error outside every protected call: the engine's own use of the state ran out of memory.
int Panic(lua_State* state) {
  const char* message = lua_tostring(state, -1);
  ReportError(message != nullptr ? message : "The scripts' state failed outside a script call");
  return 0;
}

}  // namespace

lua_State* NewBoundedState() {
  memory = Memory();
  lua_State* state = lua_newstate(&Allocate, nullptr);
  if (state == nullptr) {
    return nullptr;
  }
  memory.state = state;
  lua_atpanic(state, &Panic);
  lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, HOOK_PERIOD);
  return state;
}

void BeginBudget(lua_State* state) {
  budget = Budget();
  memory.refusalPlace = ScriptPlace();
  memory.refusedSize = 0;
  // Setting the hook again also starts the main thread's count afresh; coroutines keep theirs.
  lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, HOOK_PERIOD);
}

bool IsOverBudget() { return budget.over; }

const ScriptPlace& OverBudgetPlace() { return budget.overPlace; }

const ScriptPlace& MemoryRefusalPlace() { return memory.refusalPlace; }

std::size_t RefusedBlockSize() { return memory.refusedSize; }

std::size_t MemoryInUse() { return memory.inUse; }

MemoryLeeway::MemoryLeeway() : _outer(memory.leeway) { memory.leeway = true; }

MemoryLeeway::~MemoryLeeway() { memory.leeway = _outer; }

ScriptPlace PlaceOnStack(lua_State* state, int level) {
  lua_Debug frame;
  for (; lua_getstack(state, level, &frame) != 0; ++level) {
    if (lua_getinfo(state, "Sl", &frame) != 0 && frame.currentline > 0) {
      return ScriptPlace{frame.short_src, frame.currentline};
    }
  }
  return ScriptPlace();
}

}  // namespace ScriptMap
