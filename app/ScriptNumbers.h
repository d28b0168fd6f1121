// The rules that numbers from scripts keep (the arguments of the functions written for them, the
// results the engine asks them for, the fields they set), and the one check that tells a broken one.
#pragma once

#include <cfloat>

#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/DataRule.h"

// A script's number is a Lua number, a double: each rule holds it before it narrows to a float or an
// int, so that a report shows 1e+300 as the script gave it, not the inf it would have become.
namespace scriptnumbers {

// The int an int argument is truncated to: 3.9 gives 3, and NaN none.
constexpr DataRule<double> INT_ARGUMENT =
    Between(-2147483648.0, InWords("-2147483648"), 2147483647.0, InWords("2147483647"));
// getPeriod's period, which the value is divided by: the shortest step a file gives at least, so that
// neither 0 nor a denormal is divided by, and at most the seconds a running clock counts.
constexpr DataRule<double> PERIOD =
    Between(bounds::MIN_STEP_SECONDS_AS_DOUBLE, static_cast<double>(bounds::MAX_CLOCK_SECONDS));
// ease's place and the shares of its speeding up and slowing down, each of the whole way.
constexpr DataRule<double> SHARE = Between(0.0, 1.0);
// The two shares together, as the floats that ease reckons with.
constexpr DataRule<float> SHARES_SUM = AtMost(1.0f);

// A layer's or a layer object's place and pivot, in pixels, as a data file's coordinates.
constexpr DataRule<double> LAYER_COORDINATE =
    Between(-static_cast<double>(bounds::MAX_PIXELS), static_cast<double>(bounds::MAX_PIXELS));
// A layer's or a layer object's scale; a negative one mirrors. Times a coordinate it stays far inside
// a float.
constexpr DataRule<double> LAYER_SCALE =
    Between(-static_cast<double>(bounds::MAX_SCALE), static_cast<double>(bounds::MAX_SCALE));
// A layer object's angle in degrees: a winding angle, about 2,800 turns either way.
constexpr DataRule<double> LAYER_ANGLE = Between(-static_cast<double>(bounds::MAX_WINDING_DEGREES),
                                                 static_cast<double>(bounds::MAX_WINDING_DEGREES));

// How long the music is lowered: a time the sound system counts down, from 0 to a day.
constexpr DataRule<double> LOW_VOLUME_TIME = Between(0.0, static_cast<double>(bounds::MAX_SECONDS));
// The factor the music is lowered by, which may lie outside 0..1 (the channel then refuses the volume,
// and the music falls silent); times a volume of at most 100 it stays far inside an int.
constexpr DataRule<double> LOW_VOLUME_LEVEL = Between(-1.0e6, 1.0e6);

// A result the engine asks for without a rule of its use: a number a float holds, as it is narrowed to one.
constexpr DataRule<double> FLOAT_RESULT =
    Between(-static_cast<double>(FLT_MAX), InWords("-3.4e38"), static_cast<double>(FLT_MAX), InWords("3.4e38"));

// The results the match-three field asks for. "LevelTime": the seconds of a level, which the field
// counts down as an int, from a second to a day.
constexpr DataRule<double> LEVEL_TIME = Between(1.0, static_cast<double>(bounds::MAX_SECONDS));
// "TimeBonusK": the score of a second left; times a day of seconds it stays inside an int.
constexpr DataRule<double> TIME_BONUS = Between(0.0, 1000.0);
// "ScoreBonusK": the factor of a level's score.
constexpr DataRule<double> SCORE_BONUS = Between(0.0, 100.0);

}  // namespace scriptnumbers

// value when it keeps the rule; otherwise the report `subject is V: it must be R` and the rule's safe
// value. subject gives the words ("The argument "t" of ease") and is called only for the report, so
// that a check costs nothing more while the number keeps its rule. file and line: the check's.
template <typename T, typename Subject>
T CheckScriptNumber(T value, const DataRule<T>& rule, const Subject& subject, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE()) {
  if (__builtin_expect(rule.Holds(value), 1)) {
    return value;
  }
  ReportBrokenRule(subject(), DataNumberText(value), rule.Words(), file, line);
  return rule.SafeValue();
}
