// A script's numbers narrowed to the int and float parameters of bound functions.
#include "app/ScriptArguments.h"

#include <cfloat>
#include <cmath>

#include "app/ScriptCallWords.h"
#include "app/ScriptNumbers.h"
#include "core/DataNumberText.h"

namespace ScriptMap {

ScriptInt IntArgument(lua_State* state, int index) {
  const double number = lua_tonumber(state, index);
  // The rule holds the int the number truncates to, and no int stands for NaN; the report shows the
  // number as the script gave it.
  if (!scriptnumbers::INT_ARGUMENT.Holds(std::trunc(number))) {
    ReportBrokenRule(ArgumentSubjectAt(state, index), DataNumberText(number), scriptnumbers::INT_ARGUMENT.Words());
    return ScriptInt{0};
  }
  return ScriptInt{static_cast<int>(number)};
}

ScriptFloat FloatArgument(lua_State* state, int index) {
  const double number = lua_tonumber(state, index);
  if (std::isfinite(number) && std::fabs(number) > FLT_MAX) {
    return ScriptFloat{static_cast<float>(std::copysign(HUGE_VAL, number))};
  }
  return ScriptFloat{static_cast<float>(number)};
}

}  // namespace ScriptMap
