// The aquarium screen's container during a drag: on the shop screen the panel and the matching basket move, on the main screen the two main panels.
#include "game/aquarium/AquariumDispatcherControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TankFixture.h"
#include "support/FailureCapture.h"

namespace {

using Texts = std::vector<std::string>;
using tanktest::Journal;
using tanktest::TestTarget;

const std::string ELEMENT =
    "<AquariumDispatcherControl><position x=\"0\" y=\"0\"/><controls shopMoverName=\"shop mover\" "
    "buyCancelMoverName=\"cancel mover\" buyCancelTargetName=\"cancel target\" sellMoverName=\"sell mover\" "
    "sellTargetName=\"sell target\" buyMouseHelpName=\"buy help\" moveMouseHelpName=\"move help\"/>"
    "<children/></AquariumDispatcherControl>";

Texts Moved(const std::string& mover, const std::string& position) {
  return {mover + " report arrival to null", mover + " set arrival message null", mover + " move to " + position};
}

Texts Joined(std::vector<Texts> parts) {
  Texts joined;
  for (const Texts& part : parts) {
    joined.insert(joined.end(), part.begin(), part.end());
  }
  return joined;
}

class AquariumDispatcherControlTest : public RenderDeviceFixture {
 protected:
  ~AquariumDispatcherControlTest() noexcept override {}
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    Journal().clear();
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(ELEMENT);
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
  }
  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    _receivers.clear();
    RenderDeviceFixture::TearDown();
  }
  void Receivers(const Texts& names) {
    for (const std::string& name : names) {
      _receivers.push_back(std::make_unique<TestTarget>(name));
    }
  }
  AquariumDispatcherControl& Dispatcher() { return *_control.DynamicCast<AquariumDispatcherControl>().operator->(); }

  ObjectSmartPointer<Control> _control;
  std::vector<std::unique_ptr<TestTarget>> _receivers;
};

TEST_F(AquariumDispatcherControlTest, OnTheShopScreenAPurchaseBringsTheCancelBasketAndAMoveTheSellBasket) {
  Receivers({"shop mover", "cancel mover", "cancel target", "sell mover", "sell target", "buy help", "move help"});
  ASSERT_TRUE(Dispatcher().IsShopScreen());
  EXPECT_EQ(Dispatcher().GetDropTargetName(true), "cancel target");
  EXPECT_EQ(Dispatcher().GetDropTargetName(false), "sell target");
  Dispatcher().BeginDrag(true);
  Dispatcher().EndDrag(true);
  EXPECT_EQ(Journal(), Joined({Moved("shop mover", "out"), Moved("cancel mover", "in"),
                               {"cancel target show help", "buy help show help"}, Moved("shop mover", "in"),
                               Moved("cancel mover", "out"), {"cancel target hide help", "buy help hide help"}}));
  Journal().clear();
  Dispatcher().BeginDrag(false);
  Dispatcher().EndDrag(false);
  EXPECT_EQ(Journal(), Joined({Moved("shop mover", "out"), Moved("sell mover", "in"),
                               {"sell target show help", "move help show help"}, Moved("shop mover", "in"),
                               Moved("sell mover", "out"), {"sell target hide help", "move help hide help"}}));
}

TEST_F(AquariumDispatcherControlTest, OnTheMainScreenOnlyTheMainPanelsMoveAndAPurchaseIsRefused) {
  Receivers({"move help", "Main screen blue panel mover", "Main screen bottom panel mover"});
  ASSERT_FALSE(Dispatcher().IsShopScreen());
  Dispatcher().BeginDrag(false);
  Dispatcher().EndDrag(false);
  EXPECT_EQ(Journal(), Joined({{"move help show help"}, Moved("Main screen blue panel mover", "out"),
                               Moved("Main screen bottom panel mover", "out"), {"move help hide help"},
                               Moved("Main screen blue panel mover", "in"),
                               Moved("Main screen bottom panel mover", "in")}));
  const testsupport::ReportedFailure failure = testsupport::CaptureFailure([this] { Dispatcher().BeginDrag(true); });
  EXPECT_TRUE(failure.failed);
  EXPECT_NE(failure.Head().find("!buy"), std::string::npos) << failure.message;
}

}  // namespace
