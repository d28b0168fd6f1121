// The smaller bases: a mouse-transparent control, the inscribable registry and the mouse position mixin.
#include <gtest/gtest.h>

#include <vector>

#include "TestControls.h"
#include "gui/InscribableControl.h"
#include "gui/MousePosRememberer.h"
#include "support/FailureCapture.h"

namespace {

// Adds just the drawing and updating needed to create an object, so the mouse handlers under test
// are the base's own.
class QuietControl : public MouseTransparentControl {
 public:
  using MouseTransparentControl::MouseTransparentControl;
  void Draw() override {}
  void Update(float) override {}
};

// Its handlers do nothing; the single collected point proves that a call through the registry
// reaches this object.
class PointControl : public InscribableControl {
 public:
  using InscribableControl::InscribableControl;
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent>) override {}
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent>) override {}
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent>) override {}
  void Draw() override {}
  void Update(float) override {}
  void CollectPoints(std::vector<FPoint>& points) override { points.push_back(FPoint(1, 2)); }
};

// The using-declaration makes RememberMousePos callable from the test.
class Remembering : public MousePosRememberer {
 public:
  using MousePosRememberer::RememberMousePos;
};

using ContainerBasesTest = testsupport::LogInTempFolder;

TEST_F(ContainerBasesTest, AMouseTransparentControlLeavesEveryEventUnmarked) {
  guitest::ParsedText text("<QuietControl><position x=\"0\" y=\"0\"/></QuietControl>");
  ObjectSmartPointer<QuietControl> control(new QuietControl(WeakObjectSmartPointer<Control>(), text.Root()));
  text.Root()->GetName();
  text.Root()->CheckAllVisited();
  // A key press travels through MouseMove, so one event can show both the handled and the
  // mouse-handled mark.
  ObjectSmartPointer<KeyDownEvent> key(new KeyDownEvent(0, 0, false, 13));
  control->MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(key));
  ObjectSmartPointer<MouseDownEvent> press(new MouseDownEvent(false));
  control->MouseDown(WeakObjectSmartPointer<MouseDownEvent>(press));
  EXPECT_FALSE(key->IsHandled());
  EXPECT_FALSE(key->IsMouseHandled());
  EXPECT_FALSE(press->IsMouseCaptured());
}

TEST_F(ContainerBasesTest, InscribableControlsRegisterOnlyWhileAConsumerBuildsItsChildren) {
  guitest::ParsedText text("<PointControl><position x=\"0\" y=\"0\"/></PointControl>");
  text.Root()->GetName();
  ObjectSmartPointer<PointControl> outside(new PointControl(WeakObjectSmartPointer<Control>(), text.Root()));
  // An empty registry means that no consumer is collecting, so the constructor adds nothing.
  EXPECT_TRUE(InscribableControl::_globalChildren.empty());
  // A null entry makes the registry non-empty, which is the sign a constructor takes for a
  // consumer at work.
  InscribableControl::_globalChildren.push_back(WeakObjectSmartPointer<InscribableControl>());
  // The same element is read a second time, so its visit marks are reset first.
  text.Root()->ClearAllVisited();
  text.Root()->GetName();
  ObjectSmartPointer<PointControl> inside(new PointControl(WeakObjectSmartPointer<Control>(), text.Root()));
  // The placeholder keeps index 0 and the new control is appended at index 1.
  ASSERT_EQ(InscribableControl::_globalChildren.size(), 2u);
  EXPECT_TRUE(InscribableControl::_globalChildren[0] == NULL);
  std::vector<FPoint> points;
  InscribableControl::_globalChildren[1]->CollectPoints(points);
  EXPECT_EQ(points.size(), 1u);
  // The list is static: entries left here would make controls built by later tests register as
  // well.
  InscribableControl::_globalChildren.clear();
}

TEST_F(ContainerBasesTest, TheLastMousePositionIsReadOnlyAfterItWasStored) {
  Remembering remembering;
  // The failing read ends a separate child process, so this object is still unset and usable
  // afterwards.
  EXPECT_EXIT(remembering.GetLastMousePos(), ::testing::ExitedWithCode(1), "_isSet");
  remembering.RememberMousePos(Point(4, 5));
  EXPECT_EQ(remembering.GetLastMousePos(), Point(4, 5));
}

}  // namespace
