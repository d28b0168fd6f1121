// Particle effects: both effect-file forms, the library's defaults, the observer's step and deletions.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NestedElements.h"
#include "ParticleFixture.h"
#include "core/Random.h"
#include "graphics/LibraryCost.h"
#include "graphics/ParticleEffect.h"
#include "support/FloatTraps.h"

namespace {

// Loads particle and effect files into the global library and runs the effects that come out of
// them. Named systems from a particle file can be used by effect files, StartEffect puts a running
// copy of an effect into a list, and the global observer steps the running copies while the list
// draws them. Tests therefore load, start, update and then look at the effect, the draw calls or
// the log. Library and observer outlive a single test, so what a test loads has to be cleared
// after it. Later tests feed the loaders numbers, nesting and sizes at and past their limits.
const char* const PARTICLES =
    "<Particles>"
    "<ParticleSystem name='sparks' texture='spark.png' lifeInitial='0.5' lifeVariation='0.0' startTime='0'"
    " numOfParticles='500'><Param name='size' initial='4'/><Param name='alpha' initial='255'/></ParticleSystem>"
    "<ParticleSystem texture='spark.png' numOfParticles='3'/>"
    "<ParticleSystem name='smoke' texture='spark.png' lifeInitial='0.2' startTime='0' numOfParticles='4'/>"
    "</Particles>";

// Each test starts with the systems "sparks" and "smoke" loaded and no effects, which the counts
// of 2 systems below rely on.
class ParticleEffectTest : public ParticleFixture {
 protected:
  void SetUp() override {
    ParticleFixture::SetUp();
    WriteParticlePicture("textures/Particles/spark.png");
    // A fixed seed makes the random parts of the particles the same in each run, so the time
    // limits in the tests do not pass or fail by chance.
    math::SeedRandom(1);
    _folder.Write("particles.xml", PARTICLES);
    Core::particleLibrary.LoadParticles(_folder.File("particles.xml"));
  }

  void TearDown() override {
    // The library is global: systems left in it would be reported as already existing when the
    // next SetUp loads them.
    Core::particleLibrary.Clear();
    ParticleFixture::TearDown();
  }

  // Loads an effect file of that text.
  void LoadEffects(const std::string& text) {
    // The file is overwritten by each call, but the library keeps what earlier calls loaded, so
    // two calls add up.
    _folder.Write("effects.xml", text);
    Core::particleLibrary.LoadEffects(_folder.File("effects.xml"));
  }
};

TEST_F(ParticleEffectTest, ParticleFilesLoadNamedSystemsOnly) {
  // The file holds three systems; the one without a name is left out.
  ASSERT_EQ(2u, Core::particleLibrary.systems.size());
  // The file asks for 500 particles and the pool is cut to 300.
  EXPECT_EQ(300u, Core::particleLibrary.systems["sparks"].particles.size());
  EXPECT_EQ(4u, Core::particleLibrary.systems["smoke"].particles.size());
}

TEST_F(ParticleEffectTest, BothEffectFileFormsLoadTheirSystemsInOrder) {
  // With a version attribute on the root the effect's systems are defined in place, with their own
  // texture and pool.
  LoadEffects(
      "<Effects version='1'><Effect name='burst'>"
      "<ParticleSystem texture='spark.png' numOfParticles='500' bornTime='0.5' needStartDeadCounter='true'"
      " deadCountTime='1.0'/><ParticleSystem texture='spark.png' numOfParticles='2'/></Effect></Effects>");
  // Without a version the systems are taken by name from the loaded particle file, and the effect
  // adds its own birth and stop settings. The second effect has no name and is not kept, so two
  // effects remain in all.
  LoadEffects(
      "<Effects><Effect name='named'><ParticleSystem name='smoke' bornTime='2.0'/>"
      "<ParticleSystem name='sparks' needStartDeadCounter='1'/></Effect><Effect><ParticleSystem name='smoke'/></Effect>"
      "</Effects>");
  ASSERT_EQ(2u, Core::particleLibrary.effects.size());
  const ParticleEffect& burst = Core::particleLibrary.effects["burst"];
  ASSERT_EQ(2u, burst.systems.size());
  EXPECT_EQ(300u, burst.systems[0].particles.size());
  EXPECT_EQ(0.5f, burst.systems[0].bornTime);
  // "true" here and "1" in the other file both switch the counter on.
  EXPECT_TRUE(burst.systems[0].needStartDeadCounter);
  EXPECT_EQ(1.0f, burst.systems[0].deadCountTime);
  EXPECT_EQ(2u, burst.systems[1].particles.size());
  EXPECT_FALSE(burst.systems[1].needStartDeadCounter);
  const ParticleEffect& named = Core::particleLibrary.effects["named"];
  ASSERT_EQ(2u, named.systems.size());
  EXPECT_EQ(4u, named.systems[0].particles.size());
  EXPECT_EQ(2.0f, named.systems[0].bornTime);
  EXPECT_EQ(300u, named.systems[1].particles.size());
  EXPECT_TRUE(named.systems[1].needStartDeadCounter);
}

TEST_F(ParticleEffectTest, RepeatedNamesAreReportedAndAppendTheirSystems) {
  testing::internal::CaptureStderr();
  // SetUp has already loaded this file, so its names are now repeats.
  Core::particleLibrary.LoadParticles(_folder.File("particles.xml"));
  LoadEffects("<E version=''><Effect name='twice'><ParticleSystem/></Effect><Effect name='twice'><ParticleSystem/>"
              "</Effect></E>");
  std::string boxes = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, boxes.find("Error!: Particle system sparks already exist!")) << boxes;
  EXPECT_NE(std::string::npos, boxes.find("Error!: Effect twice already exist!")) << boxes;
  // The second "twice" does not replace the first: one system from each is kept.
  EXPECT_EQ(2u, Core::particleLibrary.effects["twice"].systems.size());
}

TEST_F(ParticleEffectTest, TheObserverStepsAtMostATenthAndDeletesFinishedEffectsOneUpdateLate) {
  FloatTraps traps;
  LoadEffects("<Effects><Effect name='short'><ParticleSystem name='smoke' needStartDeadCounter='true'/></Effect>"
              "</Effects>");
  ParticleEffectList list;
  ParticleEffect* effect = list.StartEffect("short");
  // A step of 0.5 s is cut to 0.1 s, so a long frame cannot throw the particles far ahead.
  Core::effectObserver.Update(0.5f);
  EXPECT_FLOAT_EQ(0.1f, effect->time);
  // Emission stops at once; every particle dies within its life of up to 0.2 s.
  int updates = 0;
  // The limit of 20 updates keeps a system that fails to finish from hanging the test.
  while (!effect->systems[0].finished && updates < 20) {
    Core::effectObserver.Update(0.05f);
    ++updates;
  }
  // The system is done, yet the effect is still listed and not marked finished: it notices in the
  // following update.
  ASSERT_TRUE(effect->systems[0].finished);
  ASSERT_EQ(1u, list.GetEffects().size());
  EXPECT_FALSE(effect->finished);
  // This update finishes the effect and deletes it, so the pointer must not be used from here on.
  Core::effectObserver.Update(0.05f);
  EXPECT_TRUE(list.GetEffects().empty());
  EXPECT_EQ(0u, Core::effectObserver.GetEffectCount());
}

TEST_F(ParticleEffectTest, AnEffectFinishesOneUpdateAfterItsLastSystem) {
  FloatTraps traps;
  LoadEffects("<Effects><Effect name='two'><ParticleSystem name='smoke' needStartDeadCounter='1' deadCountTime='1.0'/>"
              "<ParticleSystem name='smoke' bornTime='2.0' needStartDeadCounter='1'/></Effect></Effects>");
  // A copy stepped by hand, outside any list or observer, so it is not deleted on finishing and
  // can still be read after the loop.
  ParticleEffect effect = Core::particleLibrary.effects["two"];
  effect.Reset();
  bool lastFinishedBefore = false;
  float firstDone = -1.0f;
  for (int frame = 0; frame < 100 && !effect.finished; ++frame) {
    // Taken before the update, so the check below allows the effect to finish only in an update
    // that began with its last system already finished.
    lastFinishedBefore = effect.systems[1].finished;
    effect.Update(0.05f);
    // The negative start value means "not yet", so the time is stored once, at the first frame
    // that finds system 0 finished.
    if (firstDone < 0.0f && effect.systems[0].finished) {
      firstDone = effect.time;
    }
    EXPECT_TRUE(!effect.finished || lastFinishedBefore) << "at " << effect.time;
  }
  ASSERT_TRUE(effect.finished);
  // The first system emits for 1.0 s and its last particles then die out, so it ends between 1.0
  // and 1.5 s. The second is born at 2.0 s, and the effect has to wait for it.
  EXPECT_GT(firstDone, 1.0f);
  EXPECT_LT(firstDone, 1.5f);
  EXPECT_GT(effect.time, 2.0f);
}

TEST_F(ParticleEffectTest, KillAllAndDestroyingAListDeleteOnlyItsEffects) {
  LoadEffects("<Effects><Effect name='sparks'><ParticleSystem name='sparks'/></Effect></Effects>");
  ParticleEffectList kept;
  kept.StartEffect("sparks");
  {
    ParticleEffectList dropped;
    dropped.StartEffect("sparks");
    // A paused effect must be deleted with its list like a running one.
    dropped.StartEffect("sparks")->Pause();
    EXPECT_EQ(3u, Core::effectObserver.GetEffectCount());
  }
  // Destroying a list removes its effects at once, without an update: the count falls from 3 to 1.
  EXPECT_EQ(1u, Core::effectObserver.GetEffectCount());
  EXPECT_EQ(1u, kept.GetEffects().size());
  kept.KillAll();
  // KillAll does not delete: the effect stays in the list until the next update, so pointers to it
  // hold until then.
  EXPECT_EQ(1u, kept.GetEffects().size());
  Core::effectObserver.Update(0.01f);
  EXPECT_TRUE(kept.GetEffects().empty());
  EXPECT_EQ(0u, Core::effectObserver.GetEffectCount());
  _log->Clear();
  kept.DrawAll();
  EXPECT_EQ(0u, _log->Count("DrawPrimitive"));
}

TEST_F(ParticleEffectTest, SystemsWaitForTheirBornTimeAndPausedEffectsStillDraw) {
  LoadEffects("<Effects><Effect name='late'><ParticleSystem name='sparks' bornTime='1.0'/></Effect></Effects>");
  ParticleEffectList list;
  ParticleEffect* effect = list.StartEffect("late");
  // Nine steps of 0.1 s reach about 0.9 s, short of the birth at 1.0 s, so the draw below must
  // make no call.
  for (int i = 0; i < 9; ++i) {
    Core::effectObserver.Update(0.1f);
  }
  _log->Clear();
  list.DrawAll();
  EXPECT_EQ(0u, _log->Count("DrawPrimitive"));
  // Two steps take the time to about 1.1 s, clear of any rounding in the sum of tenths.
  Core::effectObserver.Update(0.1f);
  Core::effectObserver.Update(0.1f);
  list.PauseAll();
  float time = effect->time;
  Core::effectObserver.Update(0.1f);
  EXPECT_EQ(time, effect->time);
  list.DrawAll();
  // The log was cleared before the first, empty draw, so the one call comes from the draw made
  // while paused.
  EXPECT_EQ(1u, _log->Count("DrawPrimitive"));
  list.ResumeAll();
  Core::effectObserver.Update(0.1f);
  EXPECT_GT(effect->time, time);
}

TEST_F(ParticleEffectTest, AnUnknownEffectIsReportedOnceAndItsCopyFinishesAtOnce) {
  ParticleEffectList list;
  testing::internal::CaptureStderr();
  list.StartEffect("nowhere");
  list.StartEffect("nowhere");
  std::string boxes = testing::internal::GetCapturedStderr();
  // The second start of the same unknown name is silent, yet it still gives an effect. Neither has
  // a system to wait for, so the first update removes both.
  EXPECT_EQ(1u, Occurrences(boxes, "Error!: Effect nowhere not found!")) << boxes;
  Core::effectObserver.Update(0.01f);
  EXPECT_TRUE(list.GetEffects().empty());
}

TEST_F(ParticleEffectTest, AMissingOrBrokenFileWritesOneErrorLineNamingIt) {
  _folder.Write("broken.xml", "<Effects><Effect name='x'>");
  Core::particleLibrary.LoadParticles(_folder.File("absent.xml"));
  Core::particleLibrary.LoadEffects(_folder.File("broken.xml"));
  std::string log = LogText();
  // One line for each file, the absent one and the one whose elements are not closed.
  EXPECT_EQ(2u, Occurrences(log, "ERROR")) << log;
  EXPECT_NE(std::string::npos, log.find("absent.xml' could not be read: file not found")) << log;
  EXPECT_NE(std::string::npos, log.find("broken.xml' could not be read: Error")) << log;
  // A failed load changes nothing: the systems from SetUp stay, and no part of effect 'x' is kept.
  EXPECT_EQ(2u, Core::particleLibrary.systems.size());
  EXPECT_TRUE(Core::particleLibrary.effects.empty());
}

// A refused number leaves its attribute's default; the file's refusals are logged in one line, the first
// one read in words.
TEST_F(ParticleEffectTest, RefusedNumbersKeepTheirDefaultsAndAreLoggedInOneLineAFile) {
  _folder.Write("numbers.xml",
                "<P>\n<ParticleSystem name='n' texture='spark.png' lifeInitial='inf' startTime='2'\n"
                " numOfParticles='7'>\n<Param name='size' initial='nan' d='3'/></ParticleSystem></P>");
  Core::particleLibrary.LoadParticles(_folder.File("numbers.xml"));
  const ParticleSystem& system = Core::particleLibrary.systems["n"];
  // "inf" is refused, so the default of 0 stays, while the start time and pool size of the same
  // element are still read.
  EXPECT_EQ(0.0f, system.lifeInitial);
  EXPECT_EQ(2.0f, system.startTime);
  EXPECT_EQ(7u, system.particles.size());
  EXPECT_EQ(0.0f, system.tracks[Particle::SIZE].initial);
  // Refusal is by attribute: d is kept although the initial value beside it was refused.
  EXPECT_EQ(3.0f, system.tracks[Particle::SIZE].d);
  const std::string log = LogText();
  EXPECT_EQ(1u, Occurrences(log, "ERROR")) << log;
  EXPECT_NE(std::string::npos,
            log.find("Particle file '" + _folder.File("numbers.xml") +
                     "', line 4: The attribute \"initial\" of &lt;Param&gt; is \"nan\": it must be 0, or a number "
                     "whose size is from 1e-06 to 1e+06 (2 numbers of the file were refused in all)"))
      << log;
}

// An effect of three systems defined in place that together read every number an effect file gives
// (each "{name}" is an attribute's value) in both modes of motion, with curves timed and timeless.
const char* const EVERY_NUMBER_EFFECT =
    "<Effects version='1'><Effect name='every'>"
    "<ParticleSystem texture='spark.png' emitterType='ellipse' isVelocity='1' orientParticles='1' isEqual='1'"
    " lifeInitial='{lifeInitial}' lifeVariation='{lifeVariation}' startTime='{startTime}'"
    " emitterAngle='{emitterAngle}' emitterRange='{emitterRange}' emitterOrientation='{emitterOrientation}'"
    " ellipseRHor='{ellipseRHor}' ellipseRVert='{ellipseRVert}' ellipseThickness='{ellipseThickness}'"
    " numOfParticles='{numOfParticles}' bornTime='{bornTime}' needStartDeadCounter='1' deadCountTime='{deadCountTime}'>"
    "<Param name='size' initial='{initial}' variation='{variation}' d='{d}' dVariation='{dVariation}'/>"
    "<Param name='angle' initial='{initial}' variation='{variation}' d='{d}' dVariation='{dVariation}'/>"
    "<Param name='v' initial='{initial}' variation='{variation}' d='{d}' dVariation='{dVariation}'/>"
    "<Param name='spin'><spline><key time='0' initial='{initial}' variation='{variation}'/>"
    "<key time='{time}' initial='{initial}' offset='1'/><key time='1' initial='{initial}'/></spline></Param>"
    "<Param name='alpha'><spline><key initial='{initial}' variation='{variation}'/>"
    "<key initial='{initial}' offset='1'/><key initial='{initial}'/></spline></Param></ParticleSystem>"
    "<ParticleSystem texture='spark.png' emitterType='line' orientParticles='1' lineLength='{lineLength}'"
    " lifeInitial='{lifeInitial}' lifeVariation='{lifeVariation}' startTime='{startTime}'"
    " numOfParticles='{numOfParticles}' emitterOrientation='{emitterOrientation}' bornTime='{bornTime}'>"
    "<Param name='x'><spline><key time='0' initial='{initial}' variation='{variation}'/>"
    "<key time='{time}' initial='{initial}' variation='{variation}' offset='1'/><key time='1' initial='{initial}'/>"
    "</spline></Param>"
    "<Param name='y' initial='{initial}' variation='{variation}' d='{d}' dVariation='{dVariation}'/>"
    "<Param name='red' initial='{initial}' variation='{variation}' d='{d}' dVariation='{dVariation}'/>"
    "</ParticleSystem>"
    "<ParticleSystem texture='spark.png' emitterType='rect' linkedParticles='1' rectWidth='{rectWidth}'"
    " rectHeight='{rectHeight}' lifeInitial='{lifeInitial}' lifeVariation='{lifeVariation}' startTime='{startTime}'"
    " numOfParticles='{numOfParticles}'>"
    "<Param name='green'><spline><key time='{time}' initial='{initial}'/><key time='0.5' initial='{initial}'/></spline>"
    "</Param><Param name='blue' initial='{initial}' d='{d}'/></ParticleSystem>"
    "</Effect></Effects>";

// Each attribute's value in EVERY_NUMBER_EFFECT when a row does not give it.
const std::map<std::string, std::string> EVERY_NUMBER_DEFAULTS = {
    {"lifeInitial", "0.5"},  {"lifeVariation", "0.25"}, {"startTime", "0.2"},      {"emitterAngle", "30"},
    {"emitterRange", "90"},  {"emitterOrientation", "10"}, {"ellipseRHor", "40"},  {"ellipseRVert", "20"},
    {"ellipseThickness", "5"}, {"lineLength", "60"},     {"rectWidth", "30"},       {"rectHeight", "30"},
    {"numOfParticles", "20"}, {"bornTime", "0.1"},       {"deadCountTime", "3"},    {"initial", "10"},
    {"variation", "5"},      {"d", "3"},                 {"dVariation", "1"},       {"time", "0.4"},
};

// EVERY_NUMBER_EFFECT with the given attributes' values, the others' defaults.
std::string EveryNumberEffect(const std::map<std::string, std::string>& values) {
  std::string text = EVERY_NUMBER_EFFECT;
  // Each search resumes where the last value was put in, so a value must not itself contain a
  // brace. "{d}" with a given "1e6" becomes "1e6", and the search goes on from its first
  // character.
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
    const size_t close = text.find('}', open);
    const std::string name = text.substr(open + 1, close - open - 1);
    const auto given = values.find(name);
    // at() throws for a name without a default, so a misspelt placeholder stops the test instead
    // of leaving odd text in the file.
    text.replace(open, close - open + 1, given != values.end() ? given->second : EVERY_NUMBER_DEFAULTS.at(name));
  }
  return text;
}

// Huge and tiny numbers in every attribute at once, and the bounds in each attribute alone: a running
// copy of the effect, updated and drawn for 15 seconds of frames with the game's traps on, never
// computes with a non-finite value.
TEST_F(ParticleEffectTest, NoNumberAnEffectFileGivesMakesItsRunningCopyTrap) {
  std::vector<std::map<std::string, std::string>> rows;
  // Sizes beyond 1e6 or below 1e-6 are refused by the reader and leave defaults, whereas 1e6 and
  // 1e-6 themselves are accepted and reach the arithmetic. So the rows try both paths.
  for (const char* value : {"1e30", "-1e30", "3e38", "-3e38", "1e-40", "1e6", "-1e6", "1e-6", "-1e-6"}) {
    std::map<std::string, std::string> all;
    for (const auto& attribute : EVERY_NUMBER_DEFAULTS) {
      // The pool keeps its size, so that many lives are drawn.
      if (attribute.first != "numOfParticles") {
        all[attribute.first] = value;
      }
    }
    rows.push_back(all);
  }
  // Four bounds for each of the 20 attributes give 80 rows, to which the loop above added 9.
  for (const char* bound : {"1e6", "-1e6", "1e-6", "-1e-6"}) {
    for (const auto& attribute : EVERY_NUMBER_DEFAULTS) {
      rows.push_back({{attribute.first, bound}});
    }
  }
  // Set before the loop, so that loading, updating and drawing all run with the traps on.
  FloatTraps traps;
  for (const auto& row : rows) {
    // Without this the effect "every" would exist already, and each row would append its systems
    // to those of the rows before.
    Core::particleLibrary.effects.clear();
    LoadEffects(EveryNumberEffect(row));
    ParticleEffectList list;
    ParticleEffect* effect = list.StartEffect("every");
    effect->positionX = 400.0f;
    effect->positionY = 300.0f;
    effect->Reset();
    // 150 frames of 0.1 s, the longest step the observer takes, make the 15 seconds; an effect
    // that has finished ends the loop early.
    for (int frame = 0; frame < 150 && !list.GetEffects().empty(); ++frame) {
      Core::effectObserver.Update(0.1f);
      list.DrawAll();
    }
  }
  // Shows that the rows did draw; without it the test would also pass if no effect ever came to
  // life.
  EXPECT_GT(_log->Count("DrawPrimitive"), 0u);
}

// The reader sets no error for most texts without an element: the root's absence is told by itself.
TEST_F(ParticleEffectTest, AFileWithoutARootElementIsLoggedAndLeftOutByBothLoaders) {
  // The last two cases differ in wording because the reader does report an error for a text that
  // is empty or holds just a byte order mark and white space. For the others the loader itself
  // finds the root missing.
  const struct {
    const char* name;
    const char* text;
    const char* fault;
  } cases[] = {
      {"comment", "<!-- nothing -->", "it has no root element"},
      {"declaration", "<?xml version='1.0'?>\n", "it has no root element"},
      {"doctype", "<!DOCTYPE Effects>text<Effects/>", "it has no root element"},
      {"unclosedComment", "<!-- <Effects><Effect name='x'/></Effects>", "it has no root element"},
      {"empty", "", "Error document empty."},
      {"mark", "\xEF\xBB\xBF \n", "Error document empty."},
  };
  for (const auto& c : cases) {
    const std::string file = std::string(c.name) + ".xml";
    _folder.Write(file, c.text);
    Core::particleLibrary.LoadParticles(_folder.File(file));
    Core::particleLibrary.LoadEffects(_folder.File(file));
    // Both loaders read the same file and must give the same message, hence two lines for each
    // file name.
    EXPECT_EQ(2u, Occurrences(LogText(), file + "' could not be read: " + c.fault)) << LogText();
  }
  EXPECT_EQ(2u, Core::particleLibrary.systems.size());
  EXPECT_TRUE(Core::particleLibrary.effects.empty());
}

TEST_F(ParticleEffectTest, TooDeepOrTooLargeFilesAreLoggedAndLeftOutWhileDeepFilesWithinTheLimitLoad) {
  // The '%' stands for the case's name, so a system in the library can be traced to the file it
  // came from.
  const std::string system = "<ParticleSystem name='%' texture='spark.png'/>";
  struct Case {
    std::string name;
    std::string text;
    const char* fault;  // null: the file loads
  } cases[] = {
      {"deepest", "<P>" + system + NestedElements(1999) + "</P>", nullptr},
      {"commented",
       "<P>" + system + "<!--" + NestedElements(5000) + "-->" + "<x v='" + NestedElements(3000) + "'/></P>", nullptr},
      {"deeper", "<P>" + system + NestedElements(2000) + "</P>", "elements nest deeper than 2000 levels"},
      {"unclosed", "<P>" + system + NestedElements(100000), "elements nest deeper than 2000 levels"},
      {"hidden", "<P>" + system + "<1 \">" + NestedElements(100000) + "<x y=\"z\"/></P>",
       "elements nest deeper than 2000 levels"},
      {"cut", "\xEF\xBB\xBF<P>" + system + "x\xF0", "a UTF-8 character runs past its end"},
      {"large", "<P>" + system + "<!--" + std::string(4 << 20, ' ') + "--></P>", "larger than 4 MiB"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // Replaces the first '%' alone, so a case's text must hold the system before anything else
    // with that sign.
    text.replace(text.find('%'), 1, c.name);
    _folder.Write(c.name + ".xml", text);
    Core::particleLibrary.LoadParticles(_folder.File(c.name + ".xml"));
    const std::string log = LogText();
    if (c.fault == nullptr) {
      EXPECT_EQ(1u, Core::particleLibrary.systems.count(c.name)) << c.name << log;
      // The log grows over the loop, so it is searched for this file's name rather than expected
      // to be empty.
      EXPECT_EQ(std::string::npos, log.find(c.name + ".xml'")) << log;
    } else {
      EXPECT_EQ(0u, Core::particleLibrary.systems.count(c.name)) << c.name;
      EXPECT_NE(std::string::npos, log.find(c.name + ".xml' could not be read: " + c.fault)) << log;
    }
  }
  // The effect loader keeps the same depth limit, and the effect is dropped whole, not loaded with
  // its nesting cut off.
  _folder.Write("deep.xml", "<E version=''><Effect name='deep'>" + NestedElements(100000) + "</Effect></E>");
  Core::particleLibrary.LoadEffects(_folder.File("deep.xml"));
  EXPECT_TRUE(Core::particleLibrary.effects.empty());
  EXPECT_NE(std::string::npos, LogText().find("deep.xml' could not be read: elements nest deeper"));
}

// The pools and keys a library would build are estimated before it is built: a library within the bound
// loads, whose estimate is what its systems hold, and one a key or a system past it is logged and left
// out.
TEST_F(ParticleEffectTest, ALibraryWhosePoolsAndKeysWouldCostMoreThanTheBoundIsLoggedAndLeftOut) {
  const auto repeated = [](const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
      text += part;
    }
    return text;
  };
  std::size_t keys = 0;
  // Looks one key ahead, so the loop ends with the largest number of keys that still fits beside a
  // full pool.
  while (particles::SystemCost(MAX_PARTICLES, keys + 1) <= particles::MAX_LIBRARY_COST) {
    ++keys;
  }
  // Whole-number division gives the most copies of "smoke" that fit; one more must pass the bound.
  const std::size_t smokes = particles::MAX_LIBRARY_COST / particles::SystemCost(Core::particleLibrary.systems["smoke"]);
  const auto keyed = [&](std::size_t count) {
    // The 300 has to equal MAX_PARTICLES, with which the key count was worked out, or the two
    // cases would no longer sit on either side of the bound.
    return "<Particles><ParticleSystem name='keyed' numOfParticles='300'><Param name='alpha'><spline>" +
           repeated("<key/>", count) + "</spline></Param></ParticleSystem></Particles>";
  };
  const auto smoky = [&](std::size_t count) {
    return "<Effects><Effect name='smoky'>" + repeated("<ParticleSystem name='smoke'/>", count) + "</Effect></Effects>";
  };
  const struct {
    const char* name;
    std::string text;
    bool loads;
  } cases[] = {
      {"keysAtTheBound", keyed(keys), true},
      {"aKeyPast", keyed(keys + 1), false},
      {"systemsAtTheBound", smoky(smokes), true},
      {"aSystemPast", smoky(smokes + 1), false},
  };
  const std::string fault = "' could not be read: its systems would take more than 32 MiB of particles and keys, the "
                            "most a library may";
  for (const auto& c : cases) {
    const std::string file = std::string(c.name) + ".xml";
    _folder.Write(file, c.text);
    // Nine characters is the length of "<Effects>"; the root tag decides which loader gets the
    // file.
    const bool isEffect = c.text.compare(0, 9, "<Effects>") == 0;
    if (isEffect) {
      Core::particleLibrary.LoadEffects(_folder.File(file));
    } else {
      Core::particleLibrary.LoadParticles(_folder.File(file));
    }
    EXPECT_EQ(c.loads ? 0u : 1u, Occurrences(LogText(), file + fault)) << c.name << LogText();
    EXPECT_EQ(c.loads, isEffect ? Core::particleLibrary.effects.count("smoky") == 1
                                : Core::particleLibrary.systems.count("keyed") == 1)
        << c.name;
    if (c.loads && !isEffect) {
      // Compares the cost worked out from the parsed text with that of the system built from it.
      // If they drift apart, the bound no longer limits what is really held.
      EXPECT_EQ(particles::SystemCost(Core::particleLibrary.systems["keyed"]),
                particles::ParticlesCost(*Parse(c.text)))
          << "the estimate is what the built system holds";
    }
    // The cases reuse the names "smoky" and "keyed", so one left behind would make a refused file
    // look loaded. "smoke" has to stay, as the effect cases refer to it.
    Core::particleLibrary.effects.clear();
    Core::particleLibrary.systems.erase("keyed");
  }
}

// The text is read once, as the reader's file loader read it: CR LF and a lone CR are line ends, and
// the text ends at a zero byte.
TEST_F(ParticleEffectTest, LineEndsFoldToLfAndAZeroByteEndsTheText) {
  const char text[] = "<P>\r\n<ParticleSystem name='one\r\ntwo\rthree' texture='spark.png'/>\r</P>\0<Q>";
  // The length is given so that the zero byte inside the text reaches the file; the minus one
  // drops the terminator the compiler adds. Were the text read past the zero, the unclosed <Q>
  // would make it fail.
  _folder.Write("lines.xml", std::string(text, sizeof text - 1));
  Core::particleLibrary.LoadParticles(_folder.File("lines.xml"));
  EXPECT_EQ(std::string::npos, LogText().find("lines.xml'")) << LogText();
  // CR LF becomes one line end, not two, and the lone CR becomes one as well.
  EXPECT_EQ(1u, Core::particleLibrary.systems.count("one\ntwo\nthree"));
}

}  // namespace

namespace {

// The sample game's particle and effect files, read from the data folder as the game reads them.
TEST_F(ParticleEffectTest, TheSampleFilesLoadAndTheBurstDiesOut) {
  // Drops the systems from SetUp, so that the counts below are those of the sample files.
  Core::particleLibrary.Clear();
  std::string runFolder = std::filesystem::current_path().string();
  // The sample files are opened by relative paths, so the working folder is changed. It belongs to
  // the whole process and is put back before the checks, so that a failed assertion cannot leave
  // later tests in the data folder.
  std::filesystem::current_path(std::string(QUENBOR_SOURCE_DIR) + "/data");
  testing::internal::CaptureStderr();
  // Particles come first, since effects that name their systems need them in the library.
  Core::particleLibrary.LoadParticles("particles.xml");
  Core::particleLibrary.LoadEffects("effects.xml");
  Core::particleLibrary.LoadEffects("effectsInPlace.xml");
  std::string boxes = testing::internal::GetCapturedStderr();
  std::filesystem::current_path(runFolder);
  EXPECT_EQ("", boxes);
  EXPECT_EQ(std::string::npos, LogText().find("ERROR")) << LogText();
  EXPECT_EQ(3u, Core::particleLibrary.systems.size());
  ASSERT_EQ(3u, Core::particleLibrary.effects.size());
  EXPECT_EQ(2u, Core::particleLibrary.effects["burst"].systems.size());
  EXPECT_EQ(30u, Core::particleLibrary.effects["glow"].systems[0].particles.size());

  FloatTraps traps;
  ParticleEffectList list;
  ParticleEffect* burst = list.StartEffect("burst");
  burst->positionX = 400.0f;
  burst->positionY = 300.0f;
  burst->Reset();
  int frames = 0;
  // 200 frames of 0.05 s allow the burst 10 seconds; reaching the limit means it did not finish by
  // itself.
  for (; !list.GetEffects().empty() && frames < 200; ++frames) {
    Core::effectObserver.Update(0.05f);
    list.DrawAll();
  }
  EXPECT_LT(frames, 200) << "the burst finishes by itself";
  EXPECT_GT(_log->Count("DrawPrimitive"), 10u);
}

}  // namespace
