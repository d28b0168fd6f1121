// The script interface called from Lua: classes, global functions, the PermanentStorage table, "Sound" and
// "kernel", strict argument types, and failed checks that reach the script with their text.
#include <gmock/gmock.h>

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <string>
#include <unistd.h>
#include <vector>

#include "app/Application.h"
#include "app/Controllers.h"
#include "app/LuaInterface.h"
#include "app/Message.h"
#include "app/ScriptMap.h"
#include "app/SoundSystem.h"
#include "core/Color.h"
#include "core/Point.h"
#include "graphics/ParticleEffect.h"
#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "platform/BassRecorder.h"
#include "storage/PermanentStorage.h"
#include "support/FailureCapture.h"
#include "support/RecordingReceiver.h"
#include "support/SharedApplication.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Lines = std::vector<std::string>;
using testsupport::SharedApplication;

// What reaches the test's own controls and receiver.
Lines& Journal() {
  // A static inside the function is built on first use and then shared by the whole program, so
  // lines would carry over from one test to the next if SetUp did not clear it.
  static Lines journal;
  return journal;
}

// Bound to Lua below, so that a script can turn a Color it has built into text that a test can
// compare. std::to_string prints each channel as a number, so Color(255, 128, 0) reads
// "255,128,0,255", with the alpha filled in.
std::string DescribeColor(const Color& c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
         std::to_string(c.alpha);
}

std::string DescribePoint(const Point& p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

// The bars keep an empty parameter visible: Message('n', 5) gives "n||5" and Message('n', 'p')
// gives "n|p|0", so a number that landed in the text field, or the reverse, would show.
std::string DescribeMessage(const Message& m) {
  return m._name + "|" + m._param + "|" + std::to_string(m._value);
}

// A controller made by a script; finished once told so.
class ScriptController : public IController {
 public:
  // Counting in the constructor and destructor lets a test see who deletes the object, Lua's
  // collector or the controller manager, without holding a pointer that may already dangle.
  ScriptController() : IController("script") { ++Alive(); }
  ~ScriptController() override { --Alive(); }
  void Update(float) override {}
  bool IsFinished() override { return Finish(); }
  static int& Alive() {
    static int alive = 0;
    return alive;
  }
  // One flag serves all instances, because a test has no pointer to the controller a script made.
  // It outlives the test, so whoever sets it must put it back to false.
  static bool& Finish() {
    static bool finish = false;
    return finish;
  }
};

// A control of a test tree that notes its building and destruction.
class NotingControl : public MouseTransparentControl {
 public:
  // The line is noted in the body, after the base and _id are built, so a control whose base
  // constructor throws leaves no "build" line.
  NotingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : MouseTransparentControl(parent, xe), _id(xe->GetStringAttribute("id")) {
    Journal().push_back("build " + _id);
  }
  // The body runs before _id is destroyed, so the name can still be read. An override may be
  // noexcept(false) only where the base destructor is too.
  ~NotingControl() noexcept(false) override { Journal().push_back("destroy " + _id); }
  void Draw() override {}
  void Update(float) override {}
  std::string _id;
};

// The tests share one Lua state, so a global that one script sets is still there for the next.
// Only the journal and what the base fixture sets up start afresh for each test.
class LuaInterfaceTest : public testsupport::LogInTempFolder {
 protected:
  static void SetUpTestSuite() {
    // The state is global to the program, and another fixture may have opened it already; opening
    // it again here would replace the one in use.
    if (ScriptMap::luaState == nullptr) {
      ScriptMap::Open();
    }
    // Google Test runs this function again when the suite is repeated in one process. The static
    // flag outlives the suite, so the names are registered once.
    static bool registered = false;
    if (!registered) {
      RegisterLuaBindings();
      // A module without a name puts its functions and classes among Lua's globals. Naming
      // IController as the base is what lets kernel:addController accept a ScriptController.
      luabind::module(ScriptMap::luaState)[luabind::def("DescribeColor", &DescribeColor),
                                           luabind::def("DescribePoint", &DescribePoint),
                                           luabind::def("DescribeMessage", &DescribeMessage),
                                           luabind::class_<ScriptController, IController>("ScriptController")
                                               .def(luabind::constructor<>())];
      registered = true;
    }
  }
  void SetUp() override {
    LogInTempFolder::SetUp();
    Journal().clear();
  }

  // Runs the script inside a catch scope; the reported failure's head ("Error: ..."), or "" when none.
  static std::string Run(const std::string& script) {
    // The head leaves out the lines that tell where the failure happened, such as "While running
    // the script". Tests of those lines call CaptureFailure themselves and read its message.
    return testsupport::CaptureFailure([&] { ScriptMap::RunString(script); }).Head();
  }

  // The global r after running the script, as Lua turns it into text.
  static std::string Result(const std::string& script) {
    // Clearing r first keeps a value of an earlier script from passing for this one's. The
    // conversion runs in Lua, so nil becomes "nil" and true becomes "true". As text is added after
    // the script, the script must not end in a return statement, which Lua allows only at the end
    // of a block.
    std::string failure = Run("r = nil; " + script + "; r = tostring(r)");
    // The failure's text takes the place of the result, so a comparison that fails shows the
    // reason and not a bare "nil".
    if (!failure.empty()) {
      return failure;
    }
    lua_State* state = ScriptMap::luaState;
    lua_getglobal(state, "r");
    // Lua owns the characters, and they are sure to stay only while the value is on the stack, so
    // they are copied before the pop. The pointer is not null here, since the script has just made
    // r a string. The pop leaves the stack as high as it was.
    std::string result = lua_tostring(state, -1);
    lua_pop(state, 1);
    return result;
  }

  // Loads a storage with the players Ann (active) and Bob from the test's folder.
  void LoadStorage() {
    // The file has to be there before Load reads it. A test that calls this ends with
    // PermanentStorage::Unload, as the storage is global and would otherwise reach the next test.
    _folder.Write("Storage.xml",
                  "<Storage><Globals/><Player name=\"Ann\"/><Player name=\"Bob\"/><ActivePlayer name=\"Ann\"/></Storage>");
    PermanentStorage::Load();
  }
};

struct ResultCase {
  const char* script;
  const char* result;
};

TEST_F(LuaInterfaceTest, ClassesAndMathFunctionsGiveTheirValues) {
  // Fractions are cut towards zero: 3.9 gives 3, -2.7 gives -2, and 2147483647.9 still fits an
  // int. A color channel then keeps its low eight bits: 300 - 256 = 44, and -1 becomes 255. lerp
  // does not clamp: 0 + 10 * 1.5 = 15. getPeriod keeps the sign of its first argument: -7.5 + 3 *
  // 2 = -1.5. With the period 0.001 only the bound is tested, because rounding blurs the exact
  // remainder. A spline has one sector fewer than keys, hence -1 when empty.
  const ResultCase cases[] = {
      {"r = lerp(0, 10, 1.5)", "15"},
      {"r = getPeriod(7.5, 2)", "1.5"},
      {"r = getPeriod(-7.5, 2)", "-1.5"},
      {"r = getPeriod(1.5, 0.001) < 0.001", "true"},
      {"r = getPeriod(2.5e6, 1e6)", "500000"},
      {"r = ease(0.5, 0.25, 0.25)", "0.5"},
      {"r = ease(1, 0.5, 0.5)", "1"},
      {"r = DescribePoint(Point(2147483647.9, -2147483648.9))", "2147483647,-2147483648"},
      {"r = DescribeColor(Color(255, 128, 0))", "255,128,0,255"},
      {"r = DescribeColor(Color(300, 0, 0, 255))", "44,0,0,255"},
      {"r = DescribeColor(Color(-1, 256, 1.9, -0.9))", "255,0,1,0"},
      {"r = DescribePoint(Point(3.9, -3.9))", "3,-3"},
      {"r = DescribeMessage(Message('n', 5))", "n||5"},
      {"r = DescribeMessage(Message('n', -2.7))", "n||-2"},
      {"r = DescribeMessage(Message('n', 'p'))", "n|p|0"},
      {"r = DescribeMessage(Message('n'))", "n||0"},
      {"m = Message('n', 5); r = tostring(m:is('n')) .. tostring(m:is('n', '')) .. tostring(m:is('n', 'x'))",
       "truetruefalse"},
      {"m = Message('n', 'p'); r = tostring(m:is('n', 'p')) .. tostring(m:is('p'))", "truefalse"},
      {"s = Spline(); s:addKey(0); s:addKey(10); s:CalculateGradient(false); "
       "r = s:getSectors() .. ' ' .. s:getFrame(0.9, 0.5) .. ' ' .. s:getGradient(0, 0.5) .. ' ' .. s:getGlobalFrame(1)",
       "1 5 10 10"},
      {"s = Spline(); s:addKey(1); s:addKey(2); s:Clear(); r = s:getSectors()", "-1"},
      {"r = IsReceiver('nobody')", "false"},
      {"r = Pause()", "nil"},
  };
  for (const ResultCase& c : cases) {
    // The script is added to the output because the cases share this one line, which alone would
    // not tell which of them failed.
    EXPECT_EQ(Result(c.script), c.result) << c.script;
  }
}

// A number where a string or a boolean is expected, or a string where a number is, matches nothing:
// the call is refused in words of what it takes.
TEST_F(LuaInterfaceTest, ArgumentsOfTheWrongLuaTypeAreRefusedInWords) {
  // With a wrong count of arguments the count is told, as for Color(1, 2); otherwise the first
  // argument that does not fit is named. A nil that is written out counts as an argument. The
  // object before the colon does not, so the 1 in Sound:PlaySample(1) is the first. No storage is
  // loaded here: the calls on PermanentStorage must be refused before they reach it.
  const ResultCase cases[] = {
      {"Sound:PlaySample(1)", "SoundSystem:PlaySample takes a text: its first argument is the number 1"},
      {"Sound:PlaySampleEx('a', 0, nil)",
       "SoundSystem:PlaySampleEx takes a text, a number and a boolean: its third argument is nil"},
      {"Sound:SetSoundVolume('40')", "SoundSystem:SetSoundVolume takes a number: its first argument is the text \"40\""},
      {"PermanentStorage.SetGlobalBool('x', 1)",
       "PermanentStorage.SetGlobalBool takes a text and a boolean: its second argument is the number 1"},
      {"PermanentStorage.SetGlobalInt('x', '5')",
       "PermanentStorage.SetGlobalInt takes a text and a number: its second argument is the text \"5\""},
      {"PermanentStorage.GetGlobalFloatOrDef('x', true)",
       "PermanentStorage.GetGlobalFloatOrDef takes a text and a number: its second argument is true"},
      {"lerp('1', 2, 3)", "lerp takes three numbers: its first argument is the text \"1\""},
      {"getPeriod(1)", "getPeriod takes two numbers: it is given 1 argument"},
      {"Point('3', 4)", "Point takes two numbers: its first argument is the text \"3\""},
      {"Color(1, 2)", "Color takes three numbers, or four numbers: it is given 2 arguments"},
      {"Message('n', true)", "Message takes a text, or two texts, or a text and a number: its second argument is true"},
      {"Message(5)", "Message takes a text, or two texts, or a text and a number: its first argument is the number 5"},
      {"Message('n'):is(1)", "Message:is takes a text, or two texts: its first argument is the number 1"},
      {"Spline():CalculateGradient(0)", "Spline:CalculateGradient takes a boolean: its first argument is the number 0"},
      {"kernel:addController(Point(1, 2))",
       "ControllerManager:addController takes an IController: its first argument is a Point"},
      {"SendMessage(1, 'x')", "SendMessage takes two texts: its first argument is the number 1"},
      {"LoadControlTree(5)", "LoadControlTree takes a text: its first argument is the number 5"},
      {"WriteToLogColor('text')", "WriteToLogColor takes two texts: it is given 1 argument"},
  };
  for (const ResultCase& c : cases) {
    EXPECT_EQ(Run(c.script), std::string("Error: ") + c.result) << c.script;
  }
}

// The last check needs Core::appInstance to be null in this process. The test that sets it does so
// in a child process for that reason too.
TEST_F(LuaInterfaceTest, AFailedCheckInsideABoundCallReachesTheScriptWithItsText) {
  const std::string period = "Error: The argument \"period\" of getPeriod is 0: it must be between 0.001 and 1e+06";
  EXPECT_THAT(Run("getPeriod(7.5, 0)"), StartsWith(period));
  // pcall catches the error, so the script itself succeeds and r holds the error text. The blank
  // line after the report shows that the text ends there and that more follows it.
  EXPECT_THAT(Result("ok, r = pcall(getPeriod, 1, 0)"), StartsWith(period + "\n\n"));
  EXPECT_THAT(Run("kernel:addController(nil)"),
              StartsWith("Error: ControllerManager:addController takes an IController: its first argument is nil"));
  // A report made inside a bound call reaches the engine as it was made.
  EXPECT_THAT(Run("CloseApplication()"), StartsWith("Assertion failed: Core::appInstance != NULL"));
}

// Each number a script hands over keeps the rule of its use, and the report names the script's line of
// the call: the line of the bound call, not of the function that holds it.
TEST_F(LuaInterfaceTest, AScriptNumberOutsideItsRuleIsToldWithTheScriptsLineOfTheCall) {
  // The two float cases at the end of the table go to the storage, and SetLocalFloat writes for
  // the active player, so a storage with one must be loaded first.
  LoadStorage();
  // The edges are tried from both sides: 0.0009 lies just under the least period, and 2e6 over the
  // greatest. For ease, 0.75 and 0.5 are each allowed, but their sum 1.25 is not. In Lua 1/0 is
  // infinity. The value -1e39 is finite as a Lua number but too large for a float, so the report
  // shows it as -inf.
  const ResultCase cases[] = {
      {"getPeriod(1, 0)", "The argument \"period\" of getPeriod is 0: it must be between 0.001 and 1e+06"},
      {"getPeriod(1, 0.0009)", "The argument \"period\" of getPeriod is 0.0009: it must be between 0.001 and 1e+06"},
      {"getPeriod(1, 2e6)", "The argument \"period\" of getPeriod is 2e+06: it must be between 0.001 and 1e+06"},
      {"getPeriod(1, -1/0)", "The argument \"period\" of getPeriod is -inf: it must be between 0.001 and 1e+06"},
      {"ease(2, 0, 0)", "The argument \"t\" of ease is 2: it must be between 0 and 1"},
      {"ease(0.5, -0.25, 0)", "The argument \"a\" of ease is -0.25: it must be between 0 and 1"},
      {"ease(0.5, 0, 1e300)", "The argument \"b\" of ease is 1e+300: it must be between 0 and 1"},
      {"ease(0.5, 0.75, 0.5)", "The sum of the arguments \"a\" and \"b\" of ease is 1.25: it must be 1 or less"},
      {"Point(1e10, 0)", "The first argument of Point is 1e+10: it must be between -2147483648 and 2147483647"},
      {"Color(1, 2, -1/0)", "The third argument of Color is -inf: it must be between -2147483648 and 2147483647"},
      {"PermanentStorage.SetLocalFloat('f', 1/0)", "The float \"f\" is inf: it must be between -3.4e38 and 3.4e38"},
      {"PermanentStorage.SetGlobalFloat('f', -1e39)",
       "The float \"f\" is -inf: it must be between -3.4e38 and 3.4e38"},
  };
  for (const ResultCase& c : cases) {
    const std::string script = "function Call()\n  " + std::string(c.script) + "\nend\nCall()";
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { ScriptMap::RunString(script); });
    EXPECT_EQ(failure.Head(), std::string("Error: ") + c.result) << c.script;
    // Lua names a chunk given as a string by its first line, followed by dots when more lines
    // follow, hence "function Call()..." in the expected text.
    EXPECT_THAT(failure.message, HasSubstr("\nWhile running the script \"[string \"function Call()...\"]\", line 2"))
        << c.script;
  }
  PermanentStorage::Unload();
}

// A script whose message calls another script function: each names its own line, around the delivery.
TEST_F(LuaInterfaceTest, AFailureInAScriptCalledByAScriptsMessageNamesBothLines) {
  // This only defines Inner, so its bad getPeriod call does not run yet and no failure is
  // expected. An assertion is used because the rest of the test has nothing to call if the
  // definition fails.
  ASSERT_EQ(Run("function Inner(message)\n  getPeriod(1, 0)\nend"), "");
  const testsupport::ReportedFailure failure =
      testsupport::CaptureFailure([] { ScriptMap::RunString("local unused = 1\nSendMessage('lua:Inner', 'go')"); });
  const std::string outer = "\"[string \"local unused = 1...\"]\", line 2";
  // One substring holds all three lines, so their order is tested as well: the innermost script
  // first, then the delivery, then the script that sent the message.
  EXPECT_THAT(failure.message,
              HasSubstr("\nWhile running the script \"[string \"function Inner(message)...\"]\", line 2\n"
                        "While delivering \"go\" to \"lua:Inner\", sent from the script " + outer + "\n"
                        "While running the script " + outer));
}

TEST_F(LuaInterfaceTest, APeriodOfZeroEndsTheProgramOutsideACatchScope) {
  // The statement runs in a child process, as a failure outside CaptureFailure ends the process
  // with code 1 and would take the test program with it. The expected text is a regular expression
  // matched against the error output, so the plus of 1e+06 has to be escaped.
  EXPECT_EXIT(ScriptMap::RunString("getPeriod(1, 0)"), ::testing::ExitedWithCode(1),
              "The argument \"period\" of getPeriod is 0: it must be between 0.001 and 1e\\+06");
}

// The child leaves with 0 only if the flag was set before the script and cleared after it.
// Otherwise it leaves with 2, which differs from the 1 of a reported failure. _exit skips the
// destructors of static objects, and what the child does to Core::appInstance does not reach the
// parent.
TEST_F(LuaInterfaceTest, CloseApplicationClearsTheRunningFlag) {
  // A fresh child makes the application, so that its timer takes no counter source before the
  // timer tests of this program install theirs.
  EXPECT_EXIT(
      {
        Core::appInstance = &SharedApplication();
        bool before = SharedApplication()._running;
        ScriptMap::RunString("CloseApplication()");
        _exit(before && !SharedApplication()._running ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(LuaInterfaceTest, ThePermanentStorageTableReachesEveryStorageOperation) {
  LoadStorage();
  // The cases run in order on one storage and build on each other, so they cannot be reordered
  // freely: 's' is read back as "y" only after Ann is active again, and Dee exists only after the
  // rename. The OrDef functions store the default they return: 3.5 is cut to 3 and then read
  // again, giving "33", while the later default 9 for 'li' is ignored because 4 is already stored.
  const ResultCase cases[] = {
      {"PermanentStorage.SetGlobalInt('i', 7.9); r = PermanentStorage.GetGlobalInt('i')", "7"},
      {"PermanentStorage.SetGlobalBool('b', true); r = PermanentStorage.GetGlobalBool('b')", "true"},
      {"PermanentStorage.SetGlobalFloat('f', 0.5); r = PermanentStorage.GetGlobalFloat('f')", "0.5"},
      {"PermanentStorage.SetGlobalString('s', 'x'); r = PermanentStorage.GetGlobalString('s')", "x"},
      {"PermanentStorage.SetLocalInt('i', -7.9); r = PermanentStorage.GetLocalInt('i')", "-7"},
      {"PermanentStorage.SetLocalBool('b', false); r = PermanentStorage.GetLocalBool('b')", "false"},
      {"PermanentStorage.SetLocalFloat('f', 1.5); r = PermanentStorage.GetLocalFloat('f')", "1.5"},
      {"PermanentStorage.SetLocalString('s', 'y'); r = PermanentStorage.GetLocalString('s')", "y"},
      {"r = PermanentStorage.GetGlobalIntOrDef('gi', 3.5) .. PermanentStorage.GetGlobalInt('gi')", "33"},
      {"r = tostring(PermanentStorage.GetGlobalBoolOrDef('gb', true)) .. tostring(PermanentStorage.GetGlobalBool('gb'))",
       "truetrue"},
      {"r = PermanentStorage.GetGlobalFloatOrDef('gf', 2.5) .. PermanentStorage.GetGlobalFloat('gf')", "2.52.5"},
      {"r = PermanentStorage.GetGlobalStringOrDef('gs', 'd') .. PermanentStorage.GetGlobalString('gs')", "dd"},
      {"r = PermanentStorage.GetLocalIntOrDef('li', 4) .. PermanentStorage.GetLocalIntOrDef('li', 9)", "44"},
      {"r = tostring(PermanentStorage.GetLocalBoolOrDef('lb', false))", "false"},
      {"r = PermanentStorage.GetLocalFloatOrDef('lf', 0.25) .. PermanentStorage.GetLocalFloat('lf')", "0.250.25"},
      {"r = PermanentStorage.GetLocalStringOrDef('ls', 'e') .. PermanentStorage.GetLocalString('ls')", "ee"},
      {"r = tostring(PermanentStorage.IsGlobalNameDefined('i')) .. tostring(PermanentStorage.IsLocalNameDefined('i'))",
       "truetrue"},
      {"PermanentStorage.UndefGlobalName('i'); PermanentStorage.UndefLocalName('i'); "
       "r = tostring(PermanentStorage.IsGlobalNameDefined('i')) .. tostring(PermanentStorage.IsLocalNameDefined('i'))",
       "falsefalse"},
      {"r = PermanentStorage.GetActivePlayerName() .. tostring(PermanentStorage.DoesPlayerExist('Bob'))", "Anntrue"},
      {"PermanentStorage.CreatePlayer('Cid'); r = PermanentStorage.GetActivePlayerName()", "Cid"},
      {"PermanentStorage.SetActivePlayer('Ann'); r = PermanentStorage.GetLocalString('s')", "y"},
      {"PermanentStorage.BackupActivePlayer(' copy'); r = PermanentStorage.DoesPlayerExist('Ann copy')", "true"},
      {"PermanentStorage.RenamePlayer('Ann', 'Dee'); r = PermanentStorage.GetActivePlayerName() .. "
       "tostring(PermanentStorage.DoesPlayerExist('Ann'))",
       "Deefalse"},
      {"PermanentStorage.DeleteInactivePlayers(); r = tostring(PermanentStorage.DoesPlayerExist('Bob')) .. "
       "tostring(PermanentStorage.DoesPlayerExist('Dee'))",
       "falsetrue"},
      {"PermanentStorage.Commit(); r = 'committed'", "committed"},
  };
  for (const ResultCase& c : cases) {
    EXPECT_EQ(Result(c.script), c.result) << c.script;
  }
  // The last case has committed, so the renamed player must be in the file itself and not only in
  // memory.
  EXPECT_THAT(_folder.Read("Storage.xml"), HasSubstr("name=\"Dee\""));
  // Without a default, reading a name that is not defined is a failure and not a zero.
  EXPECT_THAT(Run("PermanentStorage.GetGlobalInt('missing')"), StartsWith("Error: Int variable missing does not exist"));
  PermanentStorage::Unload();
}

TEST_F(LuaInterfaceTest, SoundIsTheOneSoundSystem) {
  platform::BassRecorder recorder;
  // The recorder is a local object, so the former backend is kept and must be put back before the
  // test returns, or the sound system would be left calling a destroyed one.
  platform::BassBackend* previous = platform::SetBassBackend(&recorder);
  Sound::SoundSystemImpl& sound = Sound::soundSystem;
  sound.Init(reinterpret_cast<HWND>(0x1234));
  sound.LoadSample("lua click", "click.wav", 2);  // handle 1
  sound.LoadTrack("lua theme", "menu", "theme.wav");  // handle 2
  // The calls made by Init and by loading are dropped, so that the exact list below holds only
  // what the script caused.
  recorder.ClearCalls();
  EXPECT_EQ(Run("Sound:SetSoundVolume(40.9); Sound:PlaySample('lua click'); Sound:PlaySampleEx('lua click', -50.7, true); "
                "Sound:SetMusicVolume(60); Sound:FadeInTrack('lua theme', 2, false); Sound:FadeOutTrack('lua theme', 1); "
                "Sound:FadeOutAllTracks(1); Sound:DelayPlayTrack('lua theme', 1, 1, true); Sound:PlayTrack('lua theme', true)"),
            "");
  // The numbers are cut before they reach the library: volume 40.9 arrives as 40 and pan -50.7 as
  // -50. The true of PlaySampleEx becomes the last argument 1. For a stream a loop is the flag 4,
  // and 0 means none. Time is not advanced in this test, so these are only the calls made at once
  // by the script.
  EXPECT_THAT(recorder.Calls(),
              ElementsAre("BASS_SamplePlayEx(1, 0, -1, 40, -101, 0)", "BASS_SamplePlayEx(1, 0, -1, 40, -50, 1)",
                          "BASS_StreamPlay(2, 1, 0)", "BASS_ChannelSetAttributes(2, -1, 0, -101)",
                          "BASS_ChannelSetAttributes(2, -1, 0, -101)", "BASS_ChannelStop(2)", "BASS_StreamPlay(2, 1, 4)",
                          "BASS_ChannelSetAttributes(2, -1, 0, -101)"));
  EXPECT_EQ(Run("Sound:SetLowVolumeTime(5, 2)"), "") << "any level is taken";
  EXPECT_EQ(Run("Sound:SetLowVolumeTime(5, 0.5)"), "");
  // Freeing comes before the backend is switched back, so the handles 1 and 2 are released through
  // the recorder that gave them out.
  sound.Free();
  platform::SetBassBackend(previous);
}

TEST_F(LuaInterfaceTest, KernelAdoptsTheControllersScriptsAdd) {
  // The manager is global and may already hold waiting controllers, so the test compares with this
  // count and not with zero.
  size_t pending = Core::controllerManager.GetPendingCount();
  // Once the call returns, the script has no name for the controller. The full collection in the
  // same script would therefore delete it if Lua still owned it.
  EXPECT_EQ(Run("kernel:addController(ScriptController()); collectgarbage()"), "");
  EXPECT_EQ(Core::controllerManager.GetPendingCount(), pending + 1);
  EXPECT_EQ(ScriptController::Alive(), 1) << "Lua's collector left the adopted controller alone";
  // A controller added by a script waits in a separate list, and has to be accepted before Update
  // can reach it and see that it is finished.
  Core::controllerManager.AcceptPending();
  ScriptController::Finish() = true;
  Core::controllerManager.Update(0.1f);
  EXPECT_EQ(ScriptController::Alive(), 0) << "the manager deleted it once finished";
  // The flag is shared by later controllers too; left at true, it would make the next one count as
  // finished from its start.
  ScriptController::Finish() = false;
}

TEST_F(LuaInterfaceTest, MessagesReachReceiversAndRepliesComeBack) {
  testsupport::RecordingReceiver receiver("lua receiver");
  // The receiver writes its name, this separator and the message, which gives "lua receiver
  // hello". The query sent with SendMessageReply goes to the answer function and leaves no line.
  receiver.JournalInto(Journal(), " ");
  receiver.answer = [](const std::string& query) { return "answer:" + query; };
  EXPECT_EQ(Result("SendMessage('lua receiver', 'hello'); r = SendMessageReply('lua receiver', 'how') .. ' ' .. "
                   "tostring(IsReceiver('lua receiver'))"),
            "answer:how true");
  EXPECT_THAT(Journal(), ElementsAre("lua receiver hello"));
  EXPECT_THAT(Run("SendMessage('nobody', 'hello')"), StartsWith("Error: Message receiver 'nobody' not found"));
}

TEST_F(LuaInterfaceTest, AFailedDeliveryOfAScriptsMessageNamesTheScriptAndTheLine) {
  // The second script has a single line, so Lua uses all of it as the chunk's name, quotes
  // included and without dots. The first is cut at its line break.
  const struct {
    const char* script;
    const char* delivery;
  } cases[] = {
      {"local unused = 1\nSendMessage('nobody', 'hello')",
       "\nWhile delivering \"hello\" to \"nobody\", sent from the script \"[string \"local unused = 1...\"]\", line 2"},
      {"SendMessageReply('nobody', 'how')",
       "\nWhile delivering \"how\" to \"nobody\", sent from the script \"[string \"SendMessageReply('nobody', "
       "'how')\"]\", line 1"},
  };
  for (const auto& c : cases) {
    const testsupport::ReportedFailure failure =
        testsupport::CaptureFailure([&] { ScriptMap::RunString(c.script); });
    EXPECT_THAT(failure.message, StartsWith("Error: Message receiver 'nobody' not found"));
    EXPECT_THAT(failure.message, HasSubstr(c.delivery));
  }
}

TEST_F(LuaInterfaceTest, LoadControlTreeMakesTheFileTheRootAndReplacesThePreviousTree) {
  // The factory finds the class by the tag in the file, so the name must be registered before a
  // tree that uses it is loaded.
  ControlFactory::RegisterControl("NotingControl", &ControlFactory::Construct<NotingControl>);
  // Writes a tree with one noting control and returns the Lua call that loads it. The file's name
  // is also the control's id, so the journal tells which tree a line belongs to. The path goes
  // between single quotes in Lua, so it must hold no quote or backslash.
  auto tree = [this](const std::string& name, const std::string& root) {
    _folder.Write(name, "<" + root + "><NotingControl id=\"" + name + "\"><position x=\"0\" y=\"0\"/></NotingControl></" +
                            root + ">");
    return "LoadControlTree('" + _folder.File(name) + "')";
  };
  EXPECT_EQ(Run(tree("first.xml", "ControlContainer")), "");
  EXPECT_EQ(Run(tree("second.xml", "ControlContainer")), "");
  // The new tree is complete before the old one goes, which is why "build second.xml" comes before
  // "destroy first.xml".
  EXPECT_THAT(Journal(), ElementsAre("build first.xml", "build second.xml", "destroy first.xml"));
  // This file also holds a NotingControl, so a root checked only after its children were built
  // would add a "build wrong.xml" line.
  EXPECT_THAT(Run(tree("wrong.xml", "Resources")),
              StartsWith("Error: The root of a control tree is <Resources>: it must be <ControlContainer>"));
  EXPECT_THAT(Journal(), ElementsAre("build first.xml", "build second.xml", "destroy first.xml"))
      << "nothing was built and the tree stays";
  // The root is global and would keep the tree of second.xml past the end of the test. It is
  // dropped while the control's type is still registered.
  Core::rootContainer = ObjectSmartPointer<ControlContainer>();
  ControlFactory::UnregisterControl("NotingControl");
}

TEST_F(LuaInterfaceTest, ParticleAndEffectFilesGoToTheParticleLibrary) {
  // The effect refers to its particle system by the name 'empty', so this file is loaded before
  // the one with the effects.
  _folder.Write("particles.xml", "<Particles><ParticleSystem name='empty' numOfParticles='0'/></Particles>");
  _folder.Write("effects.xml", "<Effects><Effect name='quiet'><ParticleSystem name='empty'/></Effect></Effects>");
  EXPECT_EQ(Run("LoadParticles('" + _folder.File("particles.xml") + "')"), "");
  EXPECT_EQ(Run("LoadEffects('" + _folder.File("effects.xml") + "')"), "");
  EXPECT_EQ(1u, Core::particleLibrary.systems.count("empty"));
  // This must stop the test on failure: the lookup with square brackets below would add an empty
  // effect under a missing name and hide the cause.
  ASSERT_EQ(1u, Core::particleLibrary.effects.count("quiet"));
  EXPECT_EQ(1u, Core::particleLibrary.effects["quiet"].systems.size());
  // The class itself must be visible to scripts as a global. A nil would make Lua's assert fail,
  // and Run would then return its text.
  EXPECT_EQ(Run("assert(Effect ~= nil)"), "");
  // The library is global, so what this test loaded is removed before other tests look at it.
  Core::particleLibrary.Clear();
}

TEST_F(LuaInterfaceTest, ResourceListsAndGroupsGoToTheResourceManager) {
  _folder.Write("empty.xml", "<Resources/>");
  EXPECT_EQ(Run("LoadResource('" + _folder.File("empty.xml") + "')"), "");
  // The failure has to name the file that could not be read, so that the author of a script can
  // find the wrong path.
  EXPECT_THAT(Run("LoadResource('" + _folder.File("missing.xml") + "')"), HasSubstr("missing.xml"));
  // A group the manager has never seen fails its checks there.
  EXPECT_THAT(Run("UploadResourceGroup('no group')"), StartsWith("Error: Texture group \"no group\" not found"));
  EXPECT_THAT(Run("ReleaseResourceGroup('no group')"), StartsWith("Error: Texture group \"no group\" not found"));
}

TEST_F(LuaInterfaceTest, ScriptsWriteLogLines) {
  EXPECT_EQ(Run("WriteToLog('plain line'); WriteToLogColor('green line', 'Green')"), "");
  // The log is read while the program still has it in use, so each line must have reached the file
  // by the time the script's call returns.
  std::string log = _folder.Read("log.htm");
  // A line without a color is written in black. The brackets around the text show that nothing was
  // added before or after it.
  EXPECT_THAT(log, HasSubstr("Color = Black Face = Verdana>plain line<"));
  EXPECT_THAT(log, HasSubstr("Color = Green Face = Verdana>green line<"));
}

}  // namespace
