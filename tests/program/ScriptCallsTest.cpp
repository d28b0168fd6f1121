// Every name the scripts can reach, called wrongly from a script line: each call is refused in words
// that name it and what it takes, at the script's line of the call.
#include <gmock/gmock.h>

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/LuaInterface.h"
#include "app/ScriptMap.h"
#include "controls/LayeredAnimation.h"
#include "support/FailureCapture.h"

namespace {

using ::testing::HasSubstr;

// A set of one layer "layer1" holding one object "front", exported to the scripts under its name.
std::unique_ptr<LayerSet> MakeLayerSet(const std::string& name) {
  // The names are set before the export at the end, because scripts reach the parts by them: for
  // "testSet" the layer is testSet.layer1.layer and the object is testSet.layer1.front. The caller
  // owns the set and must keep it alive while scripts use it.
  std::unique_ptr<LayerSet> set(new LayerSet);
  set->name = name;
  set->layers.emplace_back(new AnimLayer);
  set->layers[0]->name = "layer1";
  set->layers[0]->objects.emplace_back(new LayerObject);
  set->layers[0]->objects[0]->name = "front";
  set->ExportToLua();
  return set;
}

// The Lua state and the one layer set are shared by the tests and by the rows of their tables. A
// global that a row sets, such as s, stays for later rows, so each row that uses s makes a new
// Spline first. Refused assignments leave the layer and the object as they were.
class ScriptCallsTest : public testsupport::LogInTempFolder {
 protected:
  static void SetUpTestSuite() {
    if (ScriptMap::luaState == nullptr) {
      ScriptMap::Open();
      RegisterLuaBindings();
    }
    _layers = MakeLayerSet("testSet");
    // luabind can hand over the pointer only once the LayerSet class is registered, so this comes
    // after the bindings. The script gets a plain pointer without ownership: _layers still deletes
    // the set.
    luabind::globals(ScriptMap::luaState)["testLayers"] = _layers.get();
    // testLayers serves the calls on the whole set, testLayer and testObject those on its layer
    // and its object.
    ScriptMap::RunString("testLayer = testSet.layer1.layer testObject = testSet.layer1.front");
  }
  static void TearDownTestSuite() { _layers.reset(); }

  static std::unique_ptr<LayerSet> _layers;

  // The report of the call on a script's second line, inside a catch scope; "" when none.
  static testsupport::ReportedFailure Call(const std::string& call) {
    return testsupport::CaptureFailure([&] { ScriptMap::RunString("local unused = 1\n" + call); });
  }
};

std::unique_ptr<LayerSet> ScriptCallsTest::_layers;

// The place every report of the tables names: the second line of the script.
const char* const PLACE = "\nWhile running the script \"[string \"local unused = 1...\"]\", line 2";

// Both pointers are borrowed. Literals last for the whole program, but text built at run time, as
// in the storage test, must outlive the check that reads the row.
struct WrongCall {
  const char* call;
  const char* told;  // the report's text, after "Error: "
};

// The runner comes in as a pointer because ScriptCallsTest::Call is a protected static member:
// this free function cannot name it, while the test bodies, which derive from the fixture, can
// pass &Call.
void ExpectToldAtTheLine(const std::vector<WrongCall>& calls,
                         testsupport::ReportedFailure (*call)(const std::string&)) {
  for (const WrongCall& c : calls) {
    const testsupport::ReportedFailure failure = call(c.call);
    // The head must match word for word, while the place is only looked for inside the message.
    // Both checks are EXPECT and print the call, so a wrong row is named and the remaining rows
    // still run.
    EXPECT_EQ(failure.Head(), std::string("Error: ") + c.told) << c.call;
    EXPECT_THAT(failure.message, HasSubstr(PLACE)) << c.call;
  }
}

// The rows show how a report is chosen. With the right count, the first argument of a wrong type
// is named; with the right types, a number out of range is told with its bounds. A method called
// with a dot takes its first argument as the object, so Spline().getSectors(5) is refused for
// being called on the number 5.
TEST_F(ScriptCallsTest, EveryClassConstructorMethodAndFieldTellsAWrongCallAtItsLine) {
  // Bounds can depend on the object: two keys make one segment, so getFrame accepts only index 0,
  // and three keys make two, so getGradient accepts 0 to 1. A spline without segments has no range
  // to name and gets a sentence of its own. The field rows are assignments, told by field and
  // class; the text '2' is not read as a number, nor the number 1 as a boolean.
  ExpectToldAtTheLine(
      {
          {"Spline(1)", "Spline takes nothing: it is given 1 argument"},
          {"Spline():addKey('a')", "Spline:addKey takes a number: its first argument is the text \"a\""},
          {"Spline():getFrame(0)", "Spline:getFrame takes two numbers: it is given 1 argument"},
          {"s = Spline() s:addKey(0) s:addKey(1) s:getFrame(2147483647, 0.5)",
           "The first argument of Spline:getFrame is 2147483647: it must be between 0 and 0"},
          {"Spline():getFrame(0, 0.5)",
           "The first argument of Spline:getFrame is 0: it must be a segment of the spline, which has none"},
          {"Spline():getGlobalFrame(nil)", "Spline:getGlobalFrame takes a number: its first argument is nil"},
          {"Spline():getGradient({}, 1)", "Spline:getGradient takes two numbers: its first argument is a table"},
          {"s = Spline() s:addKey(0) s:addKey(1) s:addKey(2) s:getGradient(-1, 0)",
           "The first argument of Spline:getGradient is -1: it must be between 0 and 1"},
          {"Spline():getSectors(1)", "Spline:getSectors takes nothing: it is given 1 argument"},
          {"Spline():Clear(true)", "Spline:Clear takes nothing: it is given 1 argument"},
          {"Spline():CalculateGradient(0)",
           "Spline:CalculateGradient takes a boolean: its first argument is the number 0"},
          {"Spline().getSectors(5)", "Spline:getSectors takes nothing: it is called on the number 5, not on a Spline"},
          {"Point('3', 4)", "Point takes two numbers: its first argument is the text \"3\""},
          {"Point(1e10, 0)", "The first argument of Point is 1e+10: it must be between -2147483648 and 2147483647"},
          {"Color(1, 2)", "Color takes three numbers, or four numbers: it is given 2 arguments"},
          {"Color(1, 2, 3, 1/0)", "The fourth argument of Color is inf: it must be between -2147483648 and 2147483647"},
          {"Message(nil)", "Message takes a text, or two texts, or a text and a number: its first argument is nil"},
          {"Message('n', true)",
           "Message takes a text, or two texts, or a text and a number: its second argument is true"},
          {"Message('n', 1e10)",
           "The second argument of Message is 1e+10: it must be between -2147483648 and 2147483647"},
          {"Message('n'):is(1)", "Message:is takes a text, or two texts: its first argument is the number 1"},
          {"Message('n'):is('a', 'b', 'c')", "Message:is takes a text, or two texts: it is given 3 arguments"},
          {"Effect()", "Effect takes nothing that a script gives: only the engine makes one"},
          {"SoundSystem()", "SoundSystem takes nothing that a script gives: only the engine makes one"},
          {"kernel:addController(5)",
           "ControllerManager:addController takes an IController: its first argument is the number 5"},
          {"kernel:addController(nil)", "ControllerManager:addController takes an IController: its first argument is nil"},
          {"kernel:addController()", "ControllerManager:addController takes an IController: it is given nothing"},
          {"Sound:PlaySample(1)", "SoundSystem:PlaySample takes a text: its first argument is the number 1"},
          {"Sound.PlaySample('click')",
           "SoundSystem:PlaySample takes a text: it is called on the text \"click\", not on a SoundSystem"},
          {"Sound:PlaySampleEx('a', 0, nil)",
           "SoundSystem:PlaySampleEx takes a text, a number and a boolean: its third argument is nil"},
          {"Sound:PlaySampleEx('a', 1000, false)",
           "The second argument of SoundSystem:PlaySampleEx is 1000: it must be between -101 and 100"},
          {"Sound:FadeInTrack('t', 'x', true)",
           "SoundSystem:FadeInTrack takes a text, a number and a boolean: its second argument is the text \"x\""},
          {"Sound:FadeOutTrack('t')", "SoundSystem:FadeOutTrack takes a text and a number: it is given 1 argument"},
          {"Sound:FadeOutAllTracks()", "SoundSystem:FadeOutAllTracks takes a number: it is given nothing"},
          {"Sound:DelayPlayTrack('t', 1, 1)",
           "SoundSystem:DelayPlayTrack takes a text, two numbers and a boolean: it is given 3 arguments"},
          {"Sound:PlayTrack(true, true)",
           "SoundSystem:PlayTrack takes a text and a boolean: its first argument is true"},
          {"Sound:SetSoundVolume('40')", "SoundSystem:SetSoundVolume takes a number: its first argument is the text \"40\""},
          {"Sound:SetMusicVolume('loud')",
           "SoundSystem:SetMusicVolume takes a number: its first argument is the text \"loud\""},
          {"Sound:SetLowVolumeTime(0/0, 1)",
           "The first argument of SoundSystem:SetLowVolumeTime is -nan: it must be between 0 and 86400"},
          {"Sound:SetLowVolumeTime(1, 1/0)",
           "The second argument of SoundSystem:SetLowVolumeTime is inf: it must be between -1e+06 and 1e+06"},
          {"testLayers:getLayer(5)", "LayerSet:getLayer takes a text: its first argument is the number 5"},
          {"testLayer.x = 'high'", "The field \"x\" of AnimLayer takes a number: it is set to the text \"high\""},
          {"testLayer.y = nil", "The field \"y\" of AnimLayer takes a number: it is set to nil"},
          {"testLayer.scale = {}", "The field \"scale\" of AnimLayer takes a number: it is set to a table"},
          {"testLayer.isVisible = 1", "The field \"isVisible\" of AnimLayer takes a boolean: it is set to the number 1"},
          {"testLayer:getObject()", "AnimLayer:getObject takes a text: it is given nothing"},
          {"testObject.x = 'a'", "The field \"x\" of LayerObject takes a number: it is set to the text \"a\""},
          {"testObject.y = true", "The field \"y\" of LayerObject takes a number: it is set to true"},
          {"testObject.rotX = Point(1, 2)", "The field \"rotX\" of LayerObject takes a number: it is set to a Point"},
          {"testObject.rotY = print", "The field \"rotY\" of LayerObject takes a number: it is set to a function"},
          {"testObject.scale = '2'", "The field \"scale\" of LayerObject takes a number: it is set to the text \"2\""},
          {"testObject.angle = nil", "The field \"angle\" of LayerObject takes a number: it is set to nil"},
          {"testObject.isVisible = 'yes'",
           "The field \"isVisible\" of LayerObject takes a boolean: it is set to the text \"yes\""},
          {"testObject.color = 'red'", "The field \"color\" of LayerObject takes a Color: it is set to the text \"red\""},
          {"testObject:Do(1)", "LayerObject:Do takes a text: its first argument is the number 1"},
      },
      &Call);
}

// A nil written in a call counts as an argument, so UninstallScreensaver(nil) is given 1. The
// count is told before the types: ReleaseResourceGroup(1, 2) hears of its 2 arguments, not of a
// number in the place of a text. The last row calls WriteToLog through a local variable, and the
// report still gives the function's own name, not "log". A refused call does not run the function,
// so CloseApplication(1) closes nothing.
TEST_F(ScriptCallsTest, EveryGlobalFunctionTellsAWrongCallAtItsLine) {
  ExpectToldAtTheLine(
      {
          {"LoadControlTree(5)", "LoadControlTree takes a text: its first argument is the number 5"},
          {"LoadResource()", "LoadResource takes a text: it is given nothing"},
          {"CloseApplication(1)", "CloseApplication takes nothing: it is given 1 argument"},
          {"LoadParticles({})", "LoadParticles takes a text: its first argument is a table"},
          {"LoadEffects(true)", "LoadEffects takes a text: its first argument is true"},
          {"lerp('a', 1, 0.5)", "lerp takes three numbers: its first argument is the text \"a\""},
          {"ease(0.5)", "ease takes three numbers: it is given 1 argument"},
          {"getPeriod(1)", "getPeriod takes two numbers: it is given 1 argument"},
          {"InstallScreensaver(1)", "InstallScreensaver takes nothing: it is given 1 argument"},
          {"UninstallScreensaver(nil)", "UninstallScreensaver takes nothing: it is given 1 argument"},
          {"IsScreensaverEnabled('x')", "IsScreensaverEnabled takes nothing: it is given 1 argument"},
          {"UploadResourceGroup(nil)", "UploadResourceGroup takes a text: its first argument is nil"},
          {"ReleaseResourceGroup(1, 2)", "ReleaseResourceGroup takes a text: it is given 2 arguments"},
          {"Pause(1)", "Pause takes nothing: it is given 1 argument"},
          {"SendMessage(nil, nil)", "SendMessage takes two texts: its first argument is nil"},
          {"SendMessageReply('a')", "SendMessageReply takes two texts: it is given 1 argument"},
          {"IsReceiver(1)", "IsReceiver takes a text: its first argument is the number 1"},
          {"WriteToLog(nil)", "WriteToLog takes a text: its first argument is nil"},
          {"WriteToLogColor('text')", "WriteToLogColor takes two texts: it is given 1 argument"},
          {"local log = WriteToLog log({})", "WriteToLog takes a text: its first argument is a table"},
      },
      &Call);
}

// Each function of the table PermanentStorage with a table in place of its last argument, or with an
// argument it does not take.
TEST_F(ScriptCallsTest, EveryStorageFunctionTellsAWrongCallAtItsLine) {
  // Each entry holds a function's name, the report's words for what it takes, and its number of
  // arguments; the call and the expected report are built from these. An entry can have at most
  // two arguments, as ORDINALS has two words, and the first of two must be a text.
  const struct {
    const char* name;
    const char* takes;
    int arguments;
  } functions[] = {
      {"SetGlobalInt", "a text and a number", 2},          {"SetLocalInt", "a text and a number", 2},
      {"SetGlobalBool", "a text and a boolean", 2},        {"SetLocalBool", "a text and a boolean", 2},
      {"SetGlobalFloat", "a text and a number", 2},        {"SetLocalFloat", "a text and a number", 2},
      {"SetGlobalString", "two texts", 2},                 {"SetLocalString", "two texts", 2},
      {"GetGlobalInt", "a text", 1},                       {"GetLocalInt", "a text", 1},
      {"GetGlobalBool", "a text", 1},                      {"GetLocalBool", "a text", 1},
      {"GetGlobalFloat", "a text", 1},                     {"GetLocalFloat", "a text", 1},
      {"GetGlobalString", "a text", 1},                    {"GetLocalString", "a text", 1},
      {"GetGlobalIntOrDef", "a text and a number", 2},     {"GetLocalIntOrDef", "a text and a number", 2},
      {"GetGlobalBoolOrDef", "a text and a boolean", 2},   {"GetLocalBoolOrDef", "a text and a boolean", 2},
      {"GetGlobalFloatOrDef", "a text and a number", 2},   {"GetLocalFloatOrDef", "a text and a number", 2},
      {"GetGlobalStringOrDef", "two texts", 2},            {"GetLocalStringOrDef", "two texts", 2},
      {"IsGlobalNameDefined", "a text", 1},                {"IsLocalNameDefined", "a text", 1},
      {"UndefGlobalName", "a text", 1},                    {"UndefLocalName", "a text", 1},
      {"GetActivePlayerName", "nothing", 0},               {"DoesPlayerExist", "a text", 1},
      {"SetActivePlayer", "a text", 1},                    {"BackupActivePlayer", "a text", 1},
      {"Commit", "nothing", 0},                            {"CreatePlayer", "a text", 1},
      {"RenamePlayer", "two texts", 2},                    {"DeleteInactivePlayers", "nothing", 0},
  };
  const char* const ORDINALS[] = {"first", "second"};
  std::vector<WrongCall> calls;
  std::vector<std::string> texts;
  // The rows in calls keep pointers into these strings. A vector that grows moves its strings,
  // which can leave such pointers dangling, above all for short texts stored inside the string
  // object. Two strings for each function are reserved, 72 for the 36 entries, so no push_back
  // moves them.
  texts.reserve(2 * sizeof(functions) / sizeof(functions[0]));
  for (const auto& f : functions) {
    const std::string name = std::string("PermanentStorage.") + f.name;
    std::string call = name + "(";
    // Fills the places before the last with a text that fits, so that the table at the end is the
    // first wrong argument: PermanentStorage.SetGlobalInt('a', {}), but
    // PermanentStorage.GetGlobalInt({}).
    for (int i = 1; i < f.arguments; ++i) {
      call += "'a', ";
    }
    // A function of no arguments has no place for the table, so it is given one argument too many,
    // as in PermanentStorage.Commit(1).
    call += f.arguments == 0 ? "1)" : "{})";
    // Only the chosen side of the conditional is evaluated, so ORDINALS is not read at -1 for a
    // function of no arguments.
    const std::string told = name + " takes " + f.takes + ": " +
                             (f.arguments == 0 ? std::string("it is given 1 argument")
                                               : std::string("its ") + ORDINALS[f.arguments - 1] + " argument is a table");
    texts.push_back(call);
    texts.push_back(told);
    calls.push_back(WrongCall{texts[texts.size() - 2].c_str(), texts.back().c_str()});
  }
  ExpectToldAtTheLine(calls, &Call);
}

// One call given each kind of wrong argument, and the numbers at the ends of what an int holds.
TEST_F(ScriptCallsTest, EachKindOfWrongArgumentIsTold) {
  // Point suits this because it takes two numbers that must fit an int. 2147483648 is one past the
  // greatest int and is refused, not wrapped; nan and the infinities are refused by the same
  // range. A long text is cut: string.rep makes 100 characters, of which the report shows the
  // first 40, eight times "long ", and then three dots.
  ExpectToldAtTheLine(
      {
          {"Point(nil, 1)", "Point takes two numbers: its first argument is nil"},
          {"Point(false, 1)", "Point takes two numbers: its first argument is false"},
          {"Point('text', 1)", "Point takes two numbers: its first argument is the text \"text\""},
          {"Point({}, 1)", "Point takes two numbers: its first argument is a table"},
          {"Point(1)", "Point takes two numbers: it is given 1 argument"},
          {"Point(1, 2, 3)", "Point takes two numbers: it is given 3 arguments"},
          {"Point(0/0, 1)", "The first argument of Point is -nan: it must be between -2147483648 and 2147483647"},
          {"Point(1, -1/0)", "The second argument of Point is -inf: it must be between -2147483648 and 2147483647"},
          {"Point(2147483648, 1)",
           "The first argument of Point is 2147483648: it must be between -2147483648 and 2147483647"},
          {"Point(string.rep('long ', 20), 1)",
           "Point takes two numbers: its first argument is the text \"long long long long long long long long ...\""},
      },
      &Call);
}

// The library's text that a script caught with its own pcall and raises again is the script's own
// error: it is not taken for a wrong call of the function that raised it.
TEST_F(ScriptCallsTest, TheLibrarysTextRaisedAgainByAScriptIsNotTakenForAWrongCallOfError) {
  // pcall hands the script the library's raw text, since the clearer wording appears only when the
  // error leaves the script uncaught. Level 0 makes error add no position, so the same text is
  // raised again.
  const testsupport::ReportedFailure failure = Call("local ok, caught = pcall(WriteToLog, nil) error(caught, 0)");
  // An uncaught WriteToLog(nil) is told as "WriteToLog takes a text: its first argument is nil";
  // here the raw text must come through unchanged.
  EXPECT_EQ(failure.Head(), "Error: No matching overload found, candidates:\nvoid WriteToLog(std::string const&)");
  EXPECT_THAT(failure.message, HasSubstr(PLACE));
}

}  // namespace
