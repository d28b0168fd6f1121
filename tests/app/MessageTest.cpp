// Message: the three constructors and the two name tests.
#include <gtest/gtest.h>

#include "app/Message.h"

namespace {

TEST(MessageTest, NameOnlyHasEmptyParamAndZeroValue) {
  Message message("KeyPress");
  EXPECT_EQ("KeyPress", message._name);
  EXPECT_EQ("", message.GetParam());
  EXPECT_EQ(0, message._value);
}

TEST(MessageTest, NameAndParamHasZeroValue) {
  Message message("MouseWheel", "true");
  EXPECT_EQ("true", message.GetParam());
  EXPECT_EQ(0, message._value);
}

TEST(MessageTest, NameAndValueHasEmptyParam) {
  Message message("Score", 5);
  EXPECT_EQ("", message.GetParam());
  EXPECT_EQ(5, message._value);
  EXPECT_TRUE(message.is("Score"));
  EXPECT_TRUE(message.is("Score", ""));
}

struct IsCase {
  const char* name;
  const char* param;
  const char* askedName;
  const char* askedParam;  // null: the one-argument test
  bool expected;
};

TEST(MessageTest, IsComparesNameAndOptionallyParamExactly) {
  const IsCase cases[] = {
      {"KeyPress", "-13", "KeyPress", nullptr, true},
      {"KeyPress", "65", "KeyPress", nullptr, true},
      {"KeyPress", "65", "keypress", nullptr, false},
      {"KeyPress", "65", "KeyPress ", nullptr, false},
      {"MouseWheel", "true", "MouseWheel", "true", true},
      {"MouseWheel", "false", "MouseWheel", "true", false},
      {"MouseWheel", "true", "MouseWheel", "True", false},
      {"MouseWheel", "true", "KeyPress", "true", false},
  };
  for (const IsCase& c : cases) {
    Message message(c.name, std::string(c.param));
    bool result = c.askedParam == nullptr ? message.is(c.askedName) : message.is(c.askedName, c.askedParam);
    EXPECT_EQ(c.expected, result) << c.name << "/" << c.param << " asked " << c.askedName;
  }
}

}  // namespace
