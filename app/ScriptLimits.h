// The bounds of the scripts: the memory they may hold and the instructions one call into them may run.
#pragma once

#include <cstddef>
#include <string>

#include "app/ScriptMap.h"

struct lua_State;

namespace ScriptMap {

// The memory every script's strings, tables, functions and objects take together. The sample scripts
// hold about 160 KB at their peak, walking every screen; 64 MiB is hundreds of times that and far below
// what the machine has, so a runaway table or string ends in words instead of gigabytes.
constexpr std::size_t MEMORY_LIMIT = 64u << 20;

// The instructions one call from the engine into the scripts may run, the calls it makes back into
// them included, before it is stopped. A sample script's call runs thousands. Lua runs an empty
// endless loop (`while true do end`) at 350 to 450 million instructions per second of CPU on the
// machines we build on (measured: 0.85 s for this bound on a loaded 8-core machine), so the bound stops
// one after about a second. Counted, not timed, so that a run is the same every time.
constexpr long long INSTRUCTION_BUDGET = 300000000;

// A new state whose memory the bound above holds and whose calls the budget holds, with a panic
// function that reports in words. Null when not even its first block can be had.
lua_State* NewBoundedState();

// The budget begins again, and the memory bound's last refusal is forgotten: called when the engine
// enters the scripts, not when a call nests.
void BeginBudget(lua_State* state);
// Whether the call under way has run past its budget, and where it stood when it did.
bool IsOverBudget();
const ScriptPlace& OverBudgetPlace();

// Where the scripts stood when the memory bound last refused a block in the call under way, and the
// block's size; 0 when it refused none.
const ScriptPlace& MemoryRefusalPlace();
std::size_t RefusedBlockSize();
// Bytes the scripts hold now.
std::size_t MemoryInUse();

// While alive, the memory bound lets blocks past it: the words of a fault are made in the scripts'
// state even when the scripts used up their memory.
class MemoryLeeway {
 public:
  MemoryLeeway();
  ~MemoryLeeway();
  MemoryLeeway(const MemoryLeeway&) = delete;
  MemoryLeeway& operator=(const MemoryLeeway&) = delete;

 private:
  const bool _outer;
};

// The innermost Lua function on the state's stack, from the given level up, that stands at a line.
ScriptPlace PlaceOnStack(lua_State* state, int level);

}  // namespace ScriptMap
