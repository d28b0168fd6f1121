// Particle systems: the file element, random ranges, births, the update and the single draw call.
#include <gtest/gtest.h>

#include <cmath>

#include "ParticleFixture.h"
#include "app/ParticleVertexBuffer.h"
#include "core/Random.h"
#include "graphics/ParticleAttributes.h"
#include "support/FloatTraps.h"

namespace {

// Checks how particle systems are read from XML text, start their particles, age them and draw
// them. A system test turns an element into a ParticleSystem through LoadSystem, then calls
// Restart, Update and Draw in that order, as far as the check needs. Results are read from the
// particles, from the global particleVertexBuffer that Draw fills, or from the device calls
// recorded in _log. The later tests call the attribute readers directly on parsed elements. Random
// draws come from one global generator, so its seed is part of the setup.
constexpr float PI = 3.14159265f;

class ParticleSystemTest : public ParticleFixture {
 protected:
  // The base comes first because it creates the device and the particle folder. The picture must
  // exist before a test loads a system that names it, and the fixed seed gives every test the same
  // random draws whichever tests ran before it.
  void SetUp() override {
    ParticleFixture::SetUp();
    WriteParticlePicture("textures/Particles/spark.png");
    math::SeedRandom(1);
  }

  // The last value that SetRenderState gave the state.
  int64_t LastState(D3DRENDERSTATETYPE state) const {
    // Stays -1 when the log holds no such call, which matches none of the blend values the tests
    // expect.
    int64_t value = -1;
    // Runs through the whole log without stopping, so a later call replaces an earlier one and the
    // result is the state left at the end.
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetRenderState" && call.args.size() == 2 && call.args[0] == state) {
        value = call.args[1];
      }
    }
    return value;
  }
};

TEST_F(ParticleSystemTest, APoolOfMoreThanThreeHundredHoldsThreeHundred) {
  EXPECT_EQ(300u, LoadSystem("texture='spark.png' numOfParticles='500'").particles.size());
  EXPECT_EQ(12u, LoadSystem("texture='spark.png' numOfParticles='12'").particles.size());
}

// A drawn value may fall short of the top of its range by up to about 0.001, and that margin isn't
// scaled with the value. The angle shows it: 90 degrees becomes PI / 2, yet the allowance is still
// 0.0011, now in radians. Scaled by PI / 180 along with the degrees, the margin would be only
// about 0.0000175.
TEST_F(ParticleSystemTest, RandomValuesKeepTheUnscaledMarginBelowTheTop) {
  FloatTraps traps;
  ParticleSystem system = LoadSystem("texture='spark.png' lifeInitial='5.0' numOfParticles='50'",
                                     "<Param name='size' initial='10'/><Param name='angle' initial='90'/>");
  system.Restart();
  for (const Particle& particle : system.particles) {
    const ParameterTrack& size = particle.tracks[Particle::SIZE];
    EXPECT_GE(2 * size.value, 19.998f);
    EXPECT_LE(2 * size.value, 20.0f);
    // The elements give no change over the life, so the rate is 0 less the same margin.
    EXPECT_GE(size.rateChange, -0.001f);
    EXPECT_LE(size.rateChange, 0.0f);
    const ParameterTrack& angle = particle.tracks[Particle::ANGLE];
    EXPECT_GE(angle.value, PI / 2 - 0.0011f);
    EXPECT_LE(angle.value, PI / 2 + 1e-6f);
  }
}

TEST_F(ParticleSystemTest, BlendingIsAdditiveUnlessTurnedOffAndOrdinaryAfterEveryDraw) {
  FloatTraps traps;
  struct Row {
    const char* additive;
    int64_t destination;
  } rows[] = {{"", D3DBLEND_ONE}, {"additive='true'", D3DBLEND_ONE}, {"additive='false'", D3DBLEND_INVSRCALPHA}};
  // The text of each row is pasted into the element; the empty one leaves the attribute out and so
  // tests the default.
  for (const Row& row : rows) {
    ParticleSystem system = LoadSystem(std::string("texture='spark.png' lifeInitial='1.0' numOfParticles='3' ") + row.additive,
                                       "<Param name='size' initial='4'/><Param name='alpha' initial='255'/>");
    system.Restart();
    system.Update(0.1f);
    // Drops the calls made while loading and updating, so that the scans below see those of Draw
    // alone.
    _log->Clear();
    system.Draw();
    std::vector<std::string> names = _log->Names();
    ASSERT_GE(_log->Count("DrawPrimitive"), 1u) << row.additive;
    // The destination blend in force at the draw, then the ordinary one restored.
    int64_t atDraw = -1;
    // Stops at the first draw, so atDraw holds the last destination blend set before it. LastState
    // reads on to the end of the log and so sees what Draw leaves behind.
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetRenderState" && call.args[0] == D3DRS_DESTBLEND) {
        atDraw = call.args[1];
      }
      if (call.name == "DrawPrimitive") {
        break;
      }
    }
    EXPECT_EQ(row.destination, atDraw) << row.additive;
    EXPECT_EQ(D3DBLEND_INVSRCALPHA, LastState(D3DRS_DESTBLEND)) << row.additive;
    EXPECT_EQ(D3DBLEND_SRCALPHA, LastState(D3DRS_SRCBLEND)) << row.additive;
    // Three particles at six vertices each, two triangles to a square, make 18.
    EXPECT_EQ(18, particleVertexBuffer.vertexCount);
  }
}

TEST_F(ParticleSystemTest, TexturePathsAreCompletedAndEachFileLoadsOnce) {
  EXPECT_EQ("textures\\Particles\\spark.png", CompleteParticleTexturePath("spark.png"));
  EXPECT_EQ("textures/own.png", CompleteParticleTexturePath("textures/own.png"));
  // A bare name that begins almost like the folder still gets the prefix, so a match on "texture"
  // alone would be too loose.
  EXPECT_EQ("textures\\Particles\\texture.png", CompleteParticleTexturePath("texture.png"));
  WriteParticlePicture("textures/own.png");
  // The counter may already hold loads from earlier tests, so only its growth is compared: one for
  // spark.png, shared by two systems, and one for own.png.
  int before = ParticleTextureLoads();
  ParticleSystem first = LoadSystem("texture='spark.png'");
  ParticleSystem second = LoadSystem("texture='spark.png'");
  ParticleSystem third = LoadSystem("texture='textures/own.png'");
  EXPECT_EQ(before + 2, ParticleTextureLoads());
  EXPECT_EQ(first.texture, second.texture);
  EXPECT_NE(first.texture, third.texture);
}

TEST_F(ParticleSystemTest, EqualDirectionsSpreadFromOneEdgeOfTheRange) {
  ParticleSystem system = LoadSystem("texture='spark.png' isEqual='1' emitterAngle='30' emitterRange='90' numOfParticles='4'");
  system.Restart();
  // Degrees from the emitter's angle. The range of 90 is centred on 30 and split by the number of
  // particles, 90 / 4 = 22.5, so the directions are -15, 7.5, 30 and 52.5 degrees and the upper
  // edge at 75 stays empty. With a full circle, this keeps the first and last particles from
  // sharing a direction.
  const float offsets[] = {-45.0f, -22.5f, 0.0f, 22.5f};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR((30.0f + offsets[k]) * PI / 180.0f, system.particles[k].direction, 1e-5f) << k;
  }
}

TEST_F(ParticleSystemTest, BirthsWaitUpToTheStartTime) {
  ParticleSystem now = LoadSystem("texture='spark.png' lifeInitial='5.0' startTime='0' numOfParticles='20'");
  now.Restart();
  now.Update(0.001f);
  // With no start time, one short update is enough to bring every particle to an age of 0 or more.
  for (const Particle& particle : now.particles) {
    EXPECT_GE(particle.age, 0.0f);
  }
  ParticleSystem later = LoadSystem("texture='spark.png' lifeInitial='5.0' startTime='2.0' numOfParticles='100'");
  later.Restart();
  // A negative age is the time left until birth. Ages spread evenly from -2 to 0 put about 50 of
  // the 100 below -1; the wide limits of 20 and 80 catch a lopsided spread without depending on
  // the exact draws.
  int waiting = 0;
  for (const Particle& particle : later.particles) {
    EXPECT_LE(particle.age, 0.0f);
    EXPECT_GE(particle.age, -2.0f);
    waiting += particle.age < -1.0f ? 1 : 0;
  }
  EXPECT_GT(waiting, 20);
  EXPECT_LT(waiting, 80);
}

TEST_F(ParticleSystemTest, TimelessSplineKeysSpreadOverTheLife) {
  ParticleSystem system = LoadSystem(
      "texture='spark.png' numOfParticles='1'",
      "<Param name='alpha'><spline><key initial='0' variation='0'/><key initial='200'/><key initial='0'/></spline></Param>");
  const ParameterTrack& alpha = system.tracks[Particle::ALPHA];
  // These two stop the test on failure, because the lines below index the keys.
  ASSERT_TRUE(alpha.isSpline);
  ASSERT_EQ(3u, alpha.keys.size());
  // Key k of n gets the time k / (n - 1) as a share of the life: 0 / 2, 1 / 2 and 2 / 2.
  EXPECT_EQ(0.0f, alpha.keys[0].time);
  EXPECT_EQ(0.5f, alpha.keys[1].time);
  EXPECT_EQ(1.0f, alpha.keys[2].time);
  // The second and third keys keep the variation of the one before them.
  EXPECT_EQ(0.0f, alpha.keys[2].variation);
  // Halfway through the life the curve passes through the middle key, whose value is 200.
  EXPECT_NEAR(200.0f, alpha.curve.GetValue(0.5f), 0.002f);
}

TEST_F(ParticleSystemTest, ColoursClampAndOddLivesNeitherDivideByZeroNorDie) {
  FloatTraps traps;
  ParticleSystem system = LoadSystem("texture='spark.png' lifeInitial='0' numOfParticles='2'",
                                     "<Param name='red' initial='1e6'/><Param name='green' initial='-40'/>"
                                     "<Param name='alpha' initial='300'/><Param name='blue' initial='128.5'/>"
                                     "<Param name='size' initial='1'/>");
  system.Restart();
  // Set after Restart, which draws the lives itself, so that they are exactly 0 and -1. With the
  // traps on, a division by such a zero life would stop the test.
  for (Particle& particle : system.particles) {
    particle.life = 0.0f;
  }
  system.particles[1].life = -1.0f;
  system.Update(0.5f);
  system.Update(0.5f);
  EXPECT_TRUE(system.particles[0].alive);
  EXPECT_GT(system.particles[1].age, 0.9f);  // never dies
  system.Draw();
  // The bytes are alpha, red, green and blue: 300 and 1e6 are cut to FF, -40 is raised to 00, and
  // 128.5 becomes 128, which is 80.
  EXPECT_EQ(D3DCOLOR(0xFFFF0080u), particleVertexBuffer.vertices[0].diffuse);
}

TEST_F(ParticleSystemTest, MissingAttributesLeaveTheTargetAsItWas) {
  const TiXmlElement* element = Parse("<e s='text' f='1.5' i='7' b='1' t='true' no='yes' nan='x'/>");
  std::string s = "kept";
  float f = 9.0f;
  int i = 9;
  bool b = false;
  EXPECT_FALSE(particles::ReadString(element, "missing", s));
  EXPECT_FALSE(particles::ReadFloat(element, "missing", f));
  EXPECT_FALSE(particles::ReadInt(element, "missing", i));
  EXPECT_FALSE(particles::ReadBool(element, "missing", b));
  EXPECT_EQ("kept", s);
  EXPECT_EQ(9.0f, f);
  EXPECT_EQ(9, i);
  EXPECT_FALSE(b);
  // The result tells whether the attribute is there, not whether its text is a number: "x" gives
  // true and leaves 9 in place.
  EXPECT_TRUE(particles::ReadFloat(element, "nan", f));
  EXPECT_EQ(9.0f, f);
  EXPECT_TRUE(particles::ReadString(element, "s", s) && particles::ReadFloat(element, "f", f) &&
              particles::ReadInt(element, "i", i) && particles::ReadBool(element, "b", b));
  EXPECT_EQ("text", s);
  EXPECT_EQ(1.5f, f);
  EXPECT_EQ(7, i);
  EXPECT_TRUE(b);
  // Each starts at the opposite of the expected value, so a reader that wrote nothing would fail.
  // "true" counts as true like "1", while "yes" counts as false.
  bool t = false;
  bool no = true;
  particles::ReadBool(element, "t", t);
  particles::ReadBool(element, "no", no);
  EXPECT_TRUE(t);
  EXPECT_FALSE(no);
}

// A number's text and what the reader makes of it: read, or refused with the target left as it was.
struct NumberCase {
  // Goes between single quotes in an element, so it must hold no apostrophe, "<" or "&".
  const char* text;
  // When false, value is ignored and the target's starting 9 is expected instead.
  bool read;
  // A double holds the limits of an int exactly, which a float would round.
  double value;
};

// As "%f" reads a float, within the libraries' bounds, each read with the game's traps on.
const NumberCase FLOAT_CASES[] = {
    {"1.5", true, 1.5},       {" 2", true, 2},          {"+3", true, 3},          {"1.5abc", true, 1.5},
    {"0x1p3", true, 8},       {"-0", true, 0},          {"1e-50", true, 0},       {"1e6", true, 1e6},
    {"-1000000", true, -1e6}, {"0.000001", true, 1e-6}, {"-1e-6", true, -1e-6},  {"abc", false, 0},
    {"", false, 0},           {"inf", false, 0},        {"-Infinity", false, 0},  {"nan", false, 0},
    {"-NAN(12)", false, 0},   {"1e39", false, 0},       {"-1e400", false, 0},     {"3e38", false, 0},
    {"-1e30", false, 0},      {"1000001", false, 0},    {"9.9e-7", false, 0},     {"-1e-40", false, 0},
};

// As "%d" reads an int, without the texts outside an int.
const NumberCase INT_CASES[] = {
    {"300", true, 300},   {"12abc", true, 12},  {" -5", true, -5},        {"1e99", true, 1},
    {"2147483647", true, 2147483647.0},         {"-2147483648", true, -2147483648.0},
    {"abc", false, 0},    {"2147483648", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999", false, 0},
};

TEST_F(ParticleSystemTest, NumbersAreReadAsScanfReadsThemSaveThoseOutsideTheBoundsOrAnInt) {
  FloatTraps traps;
  for (const NumberCase& row : FLOAT_CASES) {
    const TiXmlElement* element = Parse(std::string("<e v='") + row.text + "'/>");
    // No row expects 9, so finding it afterwards means the text was refused.
    float value = 9.0f;
    EXPECT_TRUE(particles::ReadFloat(element, "v", value));
    // The cast rounds the expected double as a float is rounded, so 1e-6 can be compared exactly.
    // Small texts part ways here: "1e-50" becomes 0 as a float and is read, but "-1e-40" stays a
    // nonzero float below the bound and is refused.
    EXPECT_EQ(row.read ? static_cast<float>(row.value) : 9.0f, value) << row.text;
  }
  for (const NumberCase& row : INT_CASES) {
    const TiXmlElement* element = Parse(std::string("<e v='") + row.text + "'/>");
    int value = 9;
    EXPECT_TRUE(particles::ReadInt(element, "v", value));
    // "1e99" gives 1, since an int's digits end at the "e".
    EXPECT_EQ(row.read ? static_cast<int>(row.value) : 9, value) << row.text;
  }
}

// The tally of a library's document keeps the first refusal in words and counts them all.
TEST_F(ParticleSystemTest, RefusedNumbersAreCountedInTheTallyOfTheirDocument) {
  const TiXmlElement* element = Parse("<e>\n<Param a='1' b='inf' c='x' d='99999999999'/></e>");
  particles::RefusedNumbers refused;
  // The readers reach the tally through the element's document, so it has to be attached before
  // the first read.
  _documents.back()->SetUserData(&refused);
  const TiXmlElement* param = element->FirstChildElement("Param");
  float value = 0.0f;
  int count = 0;
  particles::ReadFloat(param, "a", value);
  particles::ReadFloat(param, "b", value);
  particles::ReadFloat(param, "c", value);
  particles::ReadInt(param, "d", count);
  EXPECT_EQ(1.0f, value);
  EXPECT_EQ(0, count);
  // "inf", "x" and the number too large for an int are refused, whichever reader met them; the
  // message stays that of "b", the first.
  EXPECT_EQ(3, refused.count);
  EXPECT_EQ("line 2: The attribute \"b\" of <Param> is \"inf\": it must be 0, or a number whose size is from 1e-06 to "
            "1e+06",
            refused.first);
}

// A life drawn within a hair of 0 would make the share of it that has passed (age / life) overflow at
// the first update, so the reader refuses numbers that small.
TEST_F(ParticleSystemTest, ALifeCloserToZeroThanTheBoundsAllowIsRefusedSoItsShareStaysFinite) {
  FloatTraps traps;
  ParticleSystem system =
      LoadSystem("texture='spark.png' lifeInitial='-1e-40' lifeVariation='0' startTime='0' numOfParticles='1'");
  // The refused text leaves the life at 0, its value before reading.
  EXPECT_EQ(0.0f, system.lifeInitial);
  // With this seed the life's draw is 0, which gives the bottom of its range: lifeInitial itself.
  math::SeedRandom(34205);
  // Follows the seeding directly, because any other draw in between would shift the one that the
  // life gets.
  system.Restart();
  system.Update(0.1f);
  system.Update(0.1f);
  EXPECT_EQ(0.0f, system.particles[0].life);
  // The age has run past a life of 0 through both updates, so the particle was neither ended nor
  // started again.
  EXPECT_GT(system.particles[0].age, 0.2f);
}

}  // namespace
