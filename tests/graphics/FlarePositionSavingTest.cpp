// The flare timer written into an element and read back: it goes on where it stood.
#include <gtest/gtest.h>

#include <string>

#include "core/Float.h"
#include "core/XmlElement.h"
#include "graphics/FlarePosition.h"

namespace {

// A new element holds nothing but what the timer writes, so a missing attribute cannot be hidden
// by an older value.
ObjectSmartPointer<XmlElement> Written(const FlarePosition& flare) {
  ObjectSmartPointer<XmlElement> element(new XmlElement("flare"));
  flare.WriteAttributes(element);
  return element;
}

}  // namespace

// Only the wait changes with time: 3 s less the 1 s elapsed leaves 2 s, while life and pauses are
// written as given.
TEST(FlarePositionSavingTest, WritesTheFiveAttributesInTheReadersFormsWithTheTimeLeftBeforeTheFlare) {
  FlarePosition flare(1.5f, true, 0.25f, 2.0f, 3.0f);
  flare.Update(1.0f);
  ObjectSmartPointer<XmlElement> element = Written(flare);
  EXPECT_EQ(Float::ToString(1.5f), element->GetStringAttribute("flareLife"));
  EXPECT_EQ("true", element->GetStringAttribute("flareOnce"));
  EXPECT_EQ(Float::ToString(0.25f), element->GetStringAttribute("minFlarePause"));
  EXPECT_EQ(Float::ToString(2.0f), element->GetStringAttribute("maxFlarePause"));
  EXPECT_EQ(Float::ToString(2.0f), element->GetStringAttribute("beforeFirstFlare"));
}

// The wait is written as 1.5, -0.5 and -1.5 s in the three cases; a negative one tells how long
// ago the flare began.
TEST(FlarePositionSavingTest, ATimerReadBackRunsOnAsTheOriginalDoes) {
  struct Case {
    const char* name;
    float beforeFirstFlare;
    float elapsed;
  };
  const Case cases[] = {
      {"before its flare", 2.0f, 0.5f},
      {"in the middle of its flare", 0.0f, 0.5f},
      {"after its flare", 0.0f, 1.5f},
  };
  for (const Case& c : cases) {
    FlarePosition original(1.0f, true, 0.0f, 0.0f, c.beforeFirstFlare);
    original.Update(c.elapsed);
    FlarePosition restored{WeakObjectSmartPointer<XmlElement>(Written(original))};
    EXPECT_NEAR(original._flareCounter, restored._flareCounter, 1e-6f) << c.name;
    EXPECT_EQ(original.IsFlaring(), restored.IsFlaring()) << c.name;
    EXPECT_NEAR(original.GetFlareProgress(), restored.GetFlareProgress(), 1e-6f) << c.name;
    // The same further step on both timers shows that the one read back also runs on alike. It
    // crosses no boundary: the first case still waits, the second is three quarters through, and
    // the third stays ended.
    original.Update(0.25f);
    restored.Update(0.25f);
    EXPECT_EQ(original.IsFlaring(), restored.IsFlaring()) << c.name;
    EXPECT_NEAR(original.GetFlareProgress(), restored.GetFlareProgress(), 1e-6f) << c.name;
  }
}
