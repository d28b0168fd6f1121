// Sameness tables: the percentage by the number of equal items owned, and the tables that are refused.
#include "game/aquarium/SamenessInfoDefinition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "support/DeviceTestSupport.h"
#include "support/ParsedXml.h"

namespace {

ObjectSmartPointer<Definition> BuildTable(const std::string& percents) {
  ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
      "<SamenessInfoDefinition><messageReceiver name=\"Fish sameness info\"/><percents " + percents +
      "/></SamenessInfoDefinition>");
  ObjectSmartPointer<Definition> definition = ControlFactory::CreateDefinition(xe);
  xe->CheckAllVisited();
  return definition;
}

using SamenessInfoDefinitionTest = testsupport::StorageFolderTest;

TEST_F(SamenessInfoDefinitionTest, EveryCountGetsThePercentageOfTheLastStepItReached) {
  struct Row {
    const char* percents;
    std::vector<std::pair<const char*, const char*>> answers;  // query, answer
  };
  const Row rows[] = {
      {"_1=\"50\" _3=\"20\"", {{"0", "100"}, {"1", "50"}, {"2", "50"}, {"3", "20"}, {"7", "20"}}},
      {"_2=\"60\"", {{"0", "100"}, {"1", "100"}, {"2", "60"}, {"40", "60"}}},
      {"", {{"0", "100"}, {"5", "100"}}},
  };
  for (const Row& row : rows) {
    ObjectSmartPointer<Definition> table = BuildTable(row.percents);
    for (const auto& answer : row.answers) {
      EXPECT_EQ(MessageServer::SendMessageReply("Fish sameness info", answer.first), answer.second)
          << row.percents << " / " << answer.first;
    }
  }
}

TEST_F(SamenessInfoDefinitionTest, TablesThatDoNotFallEndTheProcess) {
  const std::pair<const char*, const char*> rows[] = {
      {"_1=\"100\"", "0 < value && value < prevValue"},
      // An element cannot name "_2" twice (the reader refuses it), so a count that does not grow is a smaller one.
      {"_2=\"50\" _1=\"40\"", "n > prevN"},
      {"_1=\"50\" _2=\"50\"", "0 < value && value < prevValue"},
      {"_0=\"50\"", "n > prevN"},
      {"x1=\"50\"", "attributeName\\[0\\] == '_'"},
      {"_=\"50\"", "attributeName.length\\(\\) > 1"},
  };
  for (const auto& row : rows) {
    EXPECT_EXIT(BuildTable(row.first), ::testing::ExitedWithCode(1), row.second) << row.first;
  }
}

TEST_F(SamenessInfoDefinitionTest, AQueryThatIsNoCountEndsTheProcess) {
  ObjectSmartPointer<Definition> table = BuildTable("_1=\"50\"");
  EXPECT_EXIT(MessageServer::SendMessageReply("Fish sameness info", "-1"), ::testing::ExitedWithCode(1),
              "amount >= 0");
  EXPECT_EXIT(MessageServer::SendMessageReply("Fish sameness info", "two"), ::testing::ExitedWithCode(1),
              "core/Int.cpp");
}

}  // namespace
