// Message: the three constructors and the two name tests.
#include <gtest/gtest.h>

#include "app/Message.h"

namespace {

// Builds messages from tables of rows and checks what they hold and how their name tests answer.
// The first test covers construction with a name alone, with a parameter and with a value; the
// second covers names and parameters that match or differ by case, a trailing space or the whole
// word.
TEST(MessageTest, EachConstructorLeavesTheOtherPartEmptyOrZero) {
  struct Case {
    const char* what;
    Message message;
    const char* name;
    const char* param;
    int value;
  };
  const Case cases[] = {
      {"name only", Message("KeyPress"), "KeyPress", "", 0},
      {"name and parameter", Message("MouseWheel", "true"), "MouseWheel", "true", 0},
      {"name and value", Message("Score", 5), "Score", "", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.name, c.message._name);
    EXPECT_EQ(c.param, c.message.GetParam());
    EXPECT_EQ(c.value, c.message._value);
    EXPECT_TRUE(c.message.is(c.name));
    // An empty parameter is compared too: the "KeyPress" and "Score" rows ask with "" and must get
    // true.
    EXPECT_TRUE(c.message.is(c.name, c.param));
  }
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
    // Null picks the name-only test, so "KeyPress" must match whether the message holds "-13" or
    // "65".
    bool result = c.askedParam == nullptr ? message.is(c.askedName) : message.is(c.askedName, c.askedParam);
    EXPECT_EQ(c.expected, result) << c.name << "/" << c.param << " asked " << c.askedName;
  }
}

}  // namespace
