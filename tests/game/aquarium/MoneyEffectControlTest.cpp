// Floating money texts: splitting the message, also with commas in the text, the effect's life, the checks.
#include "game/aquarium/MoneyEffectControl.h"

#include <gtest/gtest.h>

#include "EconomyFixture.h"

namespace {

using economytest::EconomyTest;

using MoneyEffectControlTest = EconomyTest;

// The message is split from its right end, so commas in the text do no harm. In "a,b,,12,34" the
// last two commas cut off 12 and 34 and leave "a,b,". An empty text is allowed.
TEST_F(MoneyEffectControlTest, TheCoordinatesAreTheLastTwoFieldsAndTheTextIsTheRest) {
  struct Row {
    const char* message;
    const char* text;
    int x;
    int y;
  };
  const Row rows[] = {
      {"- 300,410,250", "- 300", 410, 250},
      {",0,-5", "", 0, -5},
      {"-$1,250 coins,410,250", "-$1,250 coins", 410, 250},
      {"a,b,,12,34", "a,b,", 12, 34},
  };
  for (const Row& row : rows) {
    const MoneyEffectControl::FloatingMoney money = MoneyEffectControl::SplitMessage(row.message);
    EXPECT_EQ(money.text, row.text) << row.message;
    EXPECT_EQ(money.x, row.x) << row.message;
    EXPECT_EQ(money.y, row.y) << row.message;
  }
}

TEST_F(MoneyEffectControlTest, ATextFloatsForOneSecondUnderItsReceiverName) {
  MoneyEffectControl& control = Build<MoneyEffectControl>(
      "<MoneyEffectControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"Money effect\"/></MoneyEffectControl>");
  // Both messages reach the control by its receiver name, and the second keeps the comma of
  // "$1,250".
  MessageServer::SendMessage("Money effect", "- 300,410,250");
  MessageServer::SendMessage("Money effect", "-$1,250 coins,100,200");
  EXPECT_EQ(control.GetEffectCount(), 2u);
  // Only the calls of the next draw are to be counted.
  _log->Clear();
  control.Draw();
  EXPECT_GT(_log->Count("DrawPrimitiveUP"), 0u);
  control.Update(0.5f);
  // 0.5 + 0.6 = 1.1 s is past the one second of life. The short third update leaves room for an
  // effect to run out in one update and be removed in the next.
  control.Update(0.6f);
  control.Update(0.1f);
  EXPECT_EQ(control.GetEffectCount(), 0u);
}

// Too few commas are told as a fault of the whole message. With enough commas, "up" gets as far as
// the reading of an int, so that row looks for the source file named in the error.
TEST_F(MoneyEffectControlTest, AMessageWithoutTwoCommasOrIntCoordinatesEndsTheProcess) {
  const std::pair<const char*, const char*> rows[] = {
      {"- 300",
       "Error: The value \"message\" is \"- 300\": it must be a text, \",\", x, \",\" and y, as a money effect takes"},
      {"- 300,410",
       "Error: The value \"message\" is \"- 300,410\": it must be a text, \",\", x, \",\" and y, as a money effect takes"},
      {"- 300,410,up", "core/Int.cpp"},
  };
  for (const auto& row : rows) {
    EXPECT_EXIT(MoneyEffectControl::SplitMessage(row.first), ::testing::ExitedWithCode(1), row.second) << row.first;
  }
}

}  // namespace
