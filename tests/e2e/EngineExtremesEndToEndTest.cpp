// End-to-end runs on copies of the sample data whose engine numbers sit at the extremes a file can write
// (a denormal, the largest float, one past a range), whose texts hold control characters and whose
// screens and libraries ask for far more work than they may: each number is refused where it is read,
// with code 1 and a report that names the file and the line, and a library that would cost too much is
// logged and left out while the game plays on.
#include <gtest/gtest.h>

#include <string>

#include "BrokenDataRun.h"

namespace {

using namespace brokendata;

// The smallest float above 0 and the largest float, in the stored form the engine's reader takes.
const std::string DENORMAL = "1.401298e-045/0x00000001";
const std::string LARGEST = "3.402823e+038/0x7F7FFFFF";

// The text repeated that many times.
std::string Repeated(const std::string& part, std::size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) {
    text += part;
  }
  return text;
}

// The sample screen with that many empty elements right after its root's start tag, on its first line.
std::function<std::string(const std::string&)> EmptyElementsInFront(std::size_t count) {
  return [count](const std::string& t) {
    return Replaced(t, "<ControlContainer>", "<ControlContainer>" + Repeated("<b/>", count));
  };
}

const BrokenFile ROWS[] = {
    {"AFontScaleBeyondAnyScaleInAText", "screens/first.xml",
     [](const std::string& t) {
       return Replaced(t, "<div fontName=\"title\" align=\"center\">",
                       "<div fontName=\"title\" align=\"center\" fontScale=\"" + LARGEST + "\">");
     },
     Route::FIRST_SCREEN, "fontScale=\"3.402823e+038",
     {"Error: The attribute \"fontScale\" of <div> is \"" + LARGEST + "\": it must be between 0.01 and 100"}},
    {"ANegativeHeightScaleOfALine", "screens/first.xml",
     [](const std::string& t) { return Replaced(t, "heightScale=\"0.8\"", "heightScale=\"-0.8\""); },
     Route::FIRST_SCREEN, "heightScale=\"-0.8\"",
     {"Error: The attribute \"heightScale\" of <line> is \"-0.8\": it must be between 0.01 and 100"}},
    {"ANegativeFontScaleOfASpan", "screens/first.xml",
     [](const std::string& t) { return Replaced(t, "{span fontScale=\"0.8\"}", "{span fontScale=\"-0.8\"}"); },
     Route::FIRST_SCREEN, "{span fontScale=\"-0.8\"}",
     {"Error: The value \"fontScale\" is -0.8: it must be between 0.01 and 100", "While reading <line>"}},
    // A control character of a text is told escaped, and the report goes on past it.
    {"AZeroByteInAText", "screens/first.xml",
     [](const std::string& t) {
       return Replaced(t, "<line>A Day by the Water</line>", "<line>A&#0;Day by the Water</line>");
     },
     Route::FIRST_SCREEN, "<line>A&#0;Day",
     {"Error: The text \"A\\0Day by the Water\" holds a control character (code 0)", "While reading <line>"}},
    {"AnEscapeInAText", "screens/first.xml",
     [](const std::string& t) { return Replaced(t, "<line>A Day by the Water</line>", "<line>A&#27;[2J</line>"); },
     Route::FIRST_SCREEN, "<line>A&#27;",
     {"Error: The text \"A\\x1B[2J\" holds a control character (code 27)"}},
    {"APointOnePastTheExactFloats", "screens/first.xml",
     [](const std::string& t) {
       return Replaced(t, "<position x=\"400\" y=\"590\"/>", "<position x=\"16777217\" y=\"590\"/>");
     },
     Route::FIRST_SCREEN, "x=\"16777217\"",
     {"Error: The attribute \"x\" of <position> is \"16777217\": it must be between -16777216 and 16777216"}},
    {"ADenormalFlashPeriod", "screens/aquarium.xml",
     [](const std::string& t) {
       return Replaced(t, "<flash color=\"#FFE040\" period=\"0.8\" maxAlpha=\"1.0\"/>",
                       "<flash color=\"#FFE040\" period=\"" + DENORMAL + "\" maxAlpha=\"1.0\"/>");
     },
     Route::AQUARIUM, "period=\"1.401298e-045",
     {"Error: The attribute \"period\" of <flash> is \"" + DENORMAL + "\": it must be between 0.001 and 86400"}},
    {"AFlashAboveTheWholeAlpha", "screens/aquarium.xml",
     [](const std::string& t) {
       return Replaced(t, "<flash color=\"#FFE040\" period=\"0.8\" maxAlpha=\"1.0\"/>",
                       "<flash color=\"#FFE040\" period=\"0.8\" maxAlpha=\"1.5\"/>");
     },
     Route::AQUARIUM, "maxAlpha=\"1.5\"",
     {"Error: The attribute \"maxAlpha\" of <flash> is \"1.5\": it must be between 0 and 1"}},
    // The shell's stay in a state, whose flare's progress divided by it, is refused where it is read.
    {"AFlareStayOfTheLargestFloat", "screens/parts/scenery.xml",
     [](const std::string& t) {
       return Replaced(t, "<frame state=\"idle\" maxTime=\"6.0\" minTime=\"3.0\"/>",
                       "<frame state=\"idle\" maxTime=\"" + LARGEST + "\" minTime=\"3.0\"/>");
     },
     Route::AQUARIUM, "maxTime=\"3.402823e+038", {"Error: The attribute \"maxTime\" of <frame> is \"" + LARGEST + "\""}},
    // A screen is refused by its size before it is read, and by its elements as they are read.
    {"AScreenOfTwoMillionElements", "screens/first.xml", EmptyElementsInFront(2000000), Route::FIRST_SCREEN, "",
     {"Error: The file screens\\first.xml is 8",
      " bytes long, more than the 1048576 that a screen or template file may hold"}},
    {"AScreenOfOneElementTooMany", "screens/first.xml", EmptyElementsInFront(20000), Route::FIRST_SCREEN,
     "<ControlContainer>",
     {"The file holds more than 20000 elements, the most that a screen or template file may hold"}},
};

INSTANTIATE_TEST_SUITE_P(EachEngineExtreme, BrokenDataEndToEndTest, ::testing::ValuesIn(ROWS), CaseName<BrokenFile>);

// The "bubbles" system with a pool of 300 and the spline of its x track that many empty keys longer.
std::string BubblesWithKeys(const std::string& particles, std::size_t keys) {
  const std::string pool = Replaced(particles, "numOfParticles=\"40\"", "numOfParticles=\"300\"");
  const std::string first = "<key initial=\"0\" variation=\"0\"/>";
  return Replaced(pool, first, first + Repeated("<key/>", keys));
}

// That many systems of the largest pool after the sample ones.
std::string LargePools(const std::string& particles, std::size_t systems) {
  std::string added;
  for (std::size_t i = 0; i < systems; ++i) {
    added += "<ParticleSystem name=\"pool" + std::to_string(i) + "\" numOfParticles=\"300\"/>";
  }
  return Replaced(particles, "</Particles>", added + "</Particles>");
}

const char* const OVER_COST =
    "' could not be read: its systems would take more than 32 MiB of particles and keys, the most a library may";

// 150 KB of keys, and 150 KB of pools: each would have cost gigabytes, and the aquarium still opens.
const BrokenLibrary LIBRARIES[] = {
    {"KeysOfBubblesCostingTooMuch", "particles.xml",
     [](const std::string& t) { return BubblesWithKeys(t, 25000); }, Route::AQUARIUM, OVER_COST},
    {"PoolsCostingTooMuch", "particles.xml", [](const std::string& t) { return LargePools(t, 3000); }, Route::AQUARIUM,
     OVER_COST},
};

INSTANTIATE_TEST_SUITE_P(EachEngineExtremeLibrary, BrokenLibraryEndToEndTest, ::testing::ValuesIn(LIBRARIES),
                         CaseName<BrokenLibrary>);

}  // namespace
