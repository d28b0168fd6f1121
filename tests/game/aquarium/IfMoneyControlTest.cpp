// The money switch: the template by money and cost, and a new child at every change of the money.
#include "game/aquarium/IfMoneyControl.h"

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "support/FailureCapture.h"
#include "support/SavedValue.h"

namespace {

using economytest::EconomyTest;
using economytest::ShownControl;

// The template names here are the two ids that SetUp registers, so the journal's "built rich" and
// "built poor" tell which child the switch took.
std::string SwitchElement(int cost) {
  return "<IfMoneyControl cost=\"" + std::to_string(cost) +
         "\"><position x=\"0\" y=\"0\"/><enough templateName=\"rich\"/><notEnough templateName=\"poor\"/>"
         "</IfMoneyControl>";
}

class IfMoneyControlTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // Each template's id is also its control's id, and ShownControl writes that id into the
    // journal when it is built and when it goes.
    for (const char* id : {"rich", "poor"}) {
      TemplateLib::AddTemplate(id, testsupport::ParseElement(std::string("<ShownControl id=\"") + id +
                                                             "\"><position x=\"0\" y=\"0\"/></ShownControl>"));
    }
  }
};

TEST_F(IfMoneyControlTest, MoneyThatReachesTheCostShowsEnough) {
  const std::pair<int, const char*> rows[] = {{99, "built poor"}, {100, "built rich"}, {101, "built rich"}};
  for (const auto& row : rows) {
    // The last row's control must go before the journal is cleared, or its "gone" entry would
    // stand in front of this row's "built".
    _control = ObjectSmartPointer<Control>();
    ShownControl::Journal().clear();
    PermanentStorage::SetLocalInt("Money", row.first);
    Build<IfMoneyControl>(SwitchElement(100));
    EXPECT_EQ(ShownControl::Journal(), std::vector<std::string>{row.second}) << row.first;
  }
}

// The money starts at the cost of 100, so the first child is rich. The first update sees no
// change. At 150 the template is still rich, yet the child is replaced. The next update is idle,
// and 50 brings poor. The old child goes before the new one is built.
TEST_F(IfMoneyControlTest, EveryChangeOfTheMoneyBuildsTheChildAgain) {
  IfMoneyControl& control = Build<IfMoneyControl>(SwitchElement(100));
  control.Update(0.1f);
  PermanentStorage::SetLocalInt("Money", 150);
  control.Update(0.1f);
  control.Update(0.1f);
  PermanentStorage::SetLocalInt("Money", 50);
  control.Update(0.1f);
  EXPECT_EQ(ShownControl::Journal(),
            (std::vector<std::string>{"built rich", "gone rich", "built rich", "gone rich", "built poor"}));
}

// A cost below 0 in the data and money below 0 in the save are told in words.
TEST_F(IfMoneyControlTest, ANegativeCostOrMoneyIsToldInWords) {
  // Each row spoils one value and keeps the other valid, so the message can only come from the
  // value it names.
  const struct {
    int cost;
    int money;
    std::string told;
  } rows[] = {
      {-1, 100, "The attribute \"cost\" of <IfMoneyControl> is \"-1\": it must be 0 or more"},
      {100, -5, "The value \"Money\" is \"-5\": it must be 0 or more"},
  };
  for (const auto& row : rows) {
    _control = ObjectSmartPointer<Control>();
    testsupport::HoldAsSaved("Money", row.money);
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build<IfMoneyControl>(SwitchElement(row.cost)); }).Head(),
              "Error: " + row.told);
  }
}

// The starting money covers the cost of 5 and the rich template is there, so this shows that both
// children are required, not only the one that would be shown.
TEST_F(IfMoneyControlTest, AMissingTemplateChildEndsTheProcess) {
  EXPECT_EXIT(Build<IfMoneyControl>("<IfMoneyControl cost=\"5\"><position x=\"0\" y=\"0\"/>"
                                    "<enough templateName=\"rich\"/></IfMoneyControl>"),
              ::testing::ExitedWithCode(1), "<IfMoneyControl> holds no <notEnough>");
}

}  // namespace
