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

// There is no keepClear list here; the test that needs one inserts it before the children element.
const std::string ELEMENT =
    "<AquariumDispatcherControl><position x=\"0\" y=\"0\"/><controls shopMoverName=\"shop mover\" "
    "buyCancelMoverName=\"cancel mover\" buyCancelTargetName=\"cancel target\" sellMoverName=\"sell mover\" "
    "sellTargetName=\"sell target\" buyMouseHelpName=\"buy help\" moveMouseHelpName=\"move help\"/>"
    "<children/></AquariumDispatcherControl>";

// One order to a mover leaves three journal lines, with the arrival report and message set to null
// before the move itself. The journal is compared line by line, so this order is part of what the
// tests check.
Texts Moved(const std::string& mover, const std::string& position) {
  return {mover + " report arrival to null", mover + " set arrival message null", mover + " move to " + position};
}

// Flattens the groups in the order given, so an expected journal can mix whole moves with single
// help lines.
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
    // The journal is shared by the tests, so lines left by an earlier one must go before the
    // control is built.
    Journal().clear();
    Build(ELEMENT);
  }
  // Replaces the control held so far, so a reference taken from Dispatcher() before a second Build
  // must not be used after it.
  void Build(const std::string& element) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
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
      // The targets are held by pointer, so they keep their addresses while the vector grows.
      _receivers.push_back(std::make_unique<TestTarget>(name));
    }
  }
  AquariumDispatcherControl& Dispatcher() { return *_control.DynamicCast<AquariumDispatcherControl>().operator->(); }

  ObjectSmartPointer<Control> _control;
  std::vector<std::unique_ptr<TestTarget>> _receivers;
};

TEST_F(AquariumDispatcherControlTest, OnTheShopScreenAPurchaseBringsTheCancelBasketAndAMoveTheSellBasket) {
  // The receivers are made after SetUp has built the control, so it has to find them by name later
  // on. The same element counts as the shop screen with these names present, and as the main
  // screen with those of the next test.
  Receivers({"shop mover", "cancel mover", "cancel target", "sell mover", "sell target", "buy help", "move help"});
  ASSERT_TRUE(Dispatcher().IsShopScreen());
  EXPECT_EQ(Dispatcher().GetDropTargetName(true), "cancel target");
  EXPECT_EQ(Dispatcher().GetDropTargetName(false), "sell target");
  Dispatcher().BeginDrag(true);
  Dispatcher().EndDrag(true);
  // Starting the drag sends the shop panel out before the basket comes in, and then shows the
  // help. Ending it undoes the moves in the same order of movers and hides the help last. The sell
  // side stays silent during a purchase.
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
  // Here the help comes before the panels both at the start and at the end of the drag, unlike on
  // the shop screen, where it follows the moves.
  EXPECT_EQ(Journal(), Joined({{"move help show help"}, Moved("Main screen blue panel mover", "out"),
                               Moved("Main screen bottom panel mover", "out"), {"move help hide help"},
                               Moved("Main screen blue panel mover", "in"),
                               Moved("Main screen bottom panel mover", "in")}));
  // The failure is caught so that the test can go on and look for the failed condition in its
  // text.
  const testsupport::ReportedFailure failure = testsupport::CaptureFailure([this] { Dispatcher().BeginDrag(true); });
  EXPECT_TRUE(failure.failed);
  EXPECT_NE(failure.Head().find("!buy"), std::string::npos) << failure.message;
}

// The places of the screen's controls over the tank's floor, relative to the container, keep items
// clear of them; a screen without the list keeps nothing clear.
TEST_F(AquariumDispatcherControlTest, ThePointsOfTheListedAreasAreKeptClear) {
  EXPECT_FALSE(Dispatcher().IsKeptClear(Point(0, 0)));
  const std::string keepClear =
      "<keepClear><area x=\"20\" y=\"20\" width=\"96\" height=\"72\"/>"
      "<area x=\"320\" y=\"50\" width=\"120\" height=\"40\"/></keepClear>";
  // Moving the container off the origin shows that the areas are counted from it and not from the
  // screen.
  const std::string origin = "<position x=\"0\" y=\"0\"/>";
  std::string element = ELEMENT;
  element.replace(element.find(origin), origin.size(), "<position x=\"10\" y=\"5\"/>");
  element.insert(element.find("<children/>"), keepClear);
  Build(element);
  // With the container at (10, 5), the first area covers x from 30 up to but not including 126,
  // and y from 25 to 97 likewise. So (125, 96) is its last point, and (126, 96) and (125, 97) lie
  // just outside. The second area runs from (330, 55) to (449, 94), and (200, 60) falls between
  // the two.
  const struct {
    int x, y;
    bool kept;
  } points[] = {{30, 25, true},  {125, 96, true}, {126, 96, false}, {125, 97, false}, {29, 25, false},
                {330, 55, true}, {449, 94, true}, {450, 94, false}, {330, 54, false}, {200, 60, false}};
  for (const auto& point : points) {
    EXPECT_EQ(Dispatcher().IsKeptClear(Point(point.x, point.y)), point.kept) << point.x << " " << point.y;
  }
  // An area's place lies over the tank and its sides are sizes: a sum of them cannot overflow.
  const struct {
    // The largest place and side allowed add up to 2047 + 4096 = 6143, far below the limit of an
    // int, whereas 2147483647 + 96 would pass it.
    const char* area;
    const char* head;
  } rows[] = {
      {"x=\"20\" y=\"20\" width=\"-1\" height=\"72\"",
       "Error: The attribute \"width\" of <area> is \"-1\": it must be between 0 and 4096"},
      {"x=\"2147483647\" y=\"20\" width=\"96\" height=\"72\"",
       "Error: The attribute \"x\" of <area> is \"2147483647\": it must be between -2048 and 2047"},
      {"x=\"20\" y=\"20\" width=\"96\" height=\"2147483647\"",
       "Error: The attribute \"height\" of <area> is \"2147483647\": it must be between 0 and 4096"},
  };
  for (const auto& row : rows) {
    // Each row starts from a fresh copy of the element, so it holds one broken area and nothing
    // from the row before.
    std::string broken = ELEMENT;
    broken.insert(broken.find("<children/>"), std::string("<keepClear><area ") + row.area + "/></keepClear>");
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(broken); }).Head(), row.head) << row.area;
  }
}

}  // namespace
