// The sample sunlight on the GL device in the offscreen window: a ray lights the water along its lean, and only there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ComfortFlowFixture.h"
#include "core/Random.h"
#include "game/aquarium/SunlightControl.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlFactory.h"
#include "support/GLPixelFixture.h"

namespace {

int RedOf(D3DCOLOR c) { return static_cast<int>(c >> 16 & 0xFF); }

class SunlightGLTest : public GLPixelFixture {
 protected:
  // The control is gone by TearDown.
  ~SunlightGLTest() noexcept override {}

  void SetUp() override {
    GLPixelFixture::SetUp();
    math::SeedRandom(1);
    Begin();
    for (const char* name : {"Utility", "Hints"}) {
      _receivers.push_back(comforttest::NewQuietReceiver(name));
    }
  }
  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    _receivers.clear();
    Core::resourceManager.Clear();
    GLPixelFixture::TearDown();
  }

  ObjectSmartPointer<Control> _control;
  std::vector<std::unique_ptr<testsupport::RecordingReceiver>> _receivers;
};

// One bought ray with the sample "ray" and "hole" pictures, its base near (400, 300): with the apex at
// (-692, 2474) it leans 26.7 degrees, so that it falls down and to the right.
TEST_F(SunlightGLTest, ABoughtSunlightsRayLightsTheWaterAlongItsLeanOnly) {
  ASSERT_EQ(::chdir((std::string(QUENBOR_SOURCE_DIR) + "/data").c_str()), 0);
  Core::resourceManager.LoadFromFile("resources\\comfort_light.xml");
  PermanentStorage::SetLocalString("Sun", "Bought");
  ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
      "<SunlightControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"Sun\"/>"
      "<cost usual=\"30\" upgraded=\"50\"/><sounds buy=\"b\" upgrade=\"u\"/>"
      "<utility buyValue=\"30\" upgradeValue=\"50\" receiver=\"Utility\" buyHintServer=\"Hints\"/>"
      "<icon textureId=\"sunlight_icon\"/><zOrderControl/><hartsAround x=\"0\" y=\"0\"/>"
      "<rays minAngle=\"30.0\" maxAngle=\"60.0\" minX=\"390.0\" maxX=\"410.0\" minY=\"300.0\"/>"
      "<usual maxCount=\"1\" maxY=\"301.0\"/><upgraded maxCount=\"1\" maxY=\"305.0\"/></SunlightControl>");
  _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
  xe->CheckAllVisited();
  const SunlightControl& sun = *_control.DynamicCast<SunlightControl>().operator->();
  ASSERT_EQ(sun.GetApexX(), -692);
  ASSERT_EQ(sun.GetApexY(), 2474);
  // Into the bright middle of its life.
  _control->Update(0.6f);
  ASSERT_EQ(sun.GetRays().size(), 1u);
  const SunlightRay& ray = sun.GetRays().front();
  _control->Draw();
  ReadBack();

  const float x = ray.xPath.getGlobalFrame(ray.time / ray.lifetime * 0.033333335f);
  const float theta = std::atan((x + 692.0f) / (ray.y - 2474.0f));
  EXPECT_NEAR(theta * 180.0f / static_cast<float>(M_PI), -26.7f, 0.5f);
  const float size = ray.sizePath.getGlobalFrame(ray.time / ray.lifetime);
  const int grey = RedOf(GREY);
  // Along the ray's middle, from a fifth to three fifths of its length: lit. The same points leaning
  // the other way, and beside the ray: the clear colour.
  for (float share : {0.2f, 0.4f, 0.6f}) {
    const float along = share * 256.0f * size;
    const int dx = static_cast<int>(std::lround(-std::sin(theta) * along));
    const int dy = static_cast<int>(std::lround(-std::cos(theta) * along));
    EXPECT_GT(RedOf(At(static_cast<int>(x) + dx, static_cast<int>(ray.y) + dy)), grey + 10) << share;
    EXPECT_EQ(At(static_cast<int>(x) - dx, static_cast<int>(ray.y) + dy), GREY) << share;
  }
  EXPECT_EQ(At(100, 100), GREY);
  EXPECT_EQ(At(700, 500), GREY);
}

}  // namespace
