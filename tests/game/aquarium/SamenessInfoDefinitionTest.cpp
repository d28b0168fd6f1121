// Sameness tables: the percentage by the number of equal items owned, and the tables that are refused.
#include "game/aquarium/SamenessInfoDefinition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/XmlDocumentRead.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "support/DeviceTestSupport.h"
#include "support/ParsedXml.h"

namespace {

// The argument is raw attribute text for <percents>, so a row can give odd names and a chosen
// order of attributes. The caller must keep the returned pointer for as long as it sends messages
// to the table.
ObjectSmartPointer<Definition> BuildTable(const std::string& percents) {
  ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
      "<SamenessInfoDefinition><messageReceiver name=\"Fish sameness info\"/><percents " + percents +
      "/></SamenessInfoDefinition>");
  ObjectSmartPointer<Definition> definition = ControlFactory::CreateDefinition(xe);
  // This has to follow the creation, since it tells of parts of the element that the definition
  // left unread.
  xe->CheckAllVisited();
  return definition;
}

using SamenessInfoDefinitionTest = testsupport::StorageFolderTest;

// A count between two steps keeps the lower one's percentage. With _1="50" _3="20", 0 lies before
// the first step and gives 100, 2 still gives 50, and 7 is past the last step and stays at 20.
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
    // The rows share one receiver name, so the table is local to the loop body and is released
    // before the next row builds its own.
    ObjectSmartPointer<Definition> table = BuildTable(row.percents);
    for (const auto& answer : row.answers) {
      EXPECT_EQ(MessageServer::SendMessageReply("Fish sameness info", answer.first), answer.second)
          << row.percents << " / " << answer.first;
    }
  }
}

// Steps must rise in count and fall in percentage. After _2 the next count starts at 3, and after
// 50 percent the next percentage ends at 49.
TEST_F(SamenessInfoDefinitionTest, TablesThatDoNotFallEndTheProcess) {
  const std::pair<const char*, const char*> rows[] = {
      {"_1=\"100\"", "Error: The attribute \"_1\" of <percents> is \"100\": it must be between 1 and 99"},
      // An element cannot name "_2" twice (the reader refuses it), so a count that does not grow is a smaller one.
      {"_2=\"50\" _1=\"40\"",
       "Error: The fish count of the attribute \"_1\" of <percents> is 1: it must be between 3 and 10000"},
      {"_1=\"50\" _2=\"50\"", "Error: The attribute \"_2\" of <percents> is \"50\": it must be between 1 and 49"},
      {"_0=\"50\"", "Error: The fish count of the attribute \"_0\" of <percents> is 0: it must be between 1 and 10000"},
      {"_10001=\"50\"",
       "Error: The fish count of the attribute \"_10001\" of <percents> is 10001: it must be between 1 and 10000"},
      {"x1=\"50\"", "Error: The name of an attribute of <percents> is \"x1\": it must be \"_\" and a fish count"},
      {"_=\"50\"", "Error: The name of an attribute of <percents> is \"_\": it must be \"_\" and a fish count"},
      {"_1a=\"50\"", "Error: \"1a\" is not an int"},
  };
  for (const auto& row : rows) {
    // The build runs in the death test's child process, so no table is left behind in this one.
    // The expected text is a regular expression searched for in the error output.
    EXPECT_EXIT(BuildTable(row.first), ::testing::ExitedWithCode(1), row.second) << row.first;
  }
  // A count that is no int is told at the table's place.
  _folder.Write("sameness.xml", "<SamenessInfoDefinition>\n<messageReceiver name=\"Fish sameness info\"/>\n"
                                "<percents _1a=\"50\"/>\n</SamenessInfoDefinition>");
  EXPECT_EXIT(
      {
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(_folder.File("sameness.xml")));
        ControlFactory::CreateDefinition(document->GetRoot());
      },
      ::testing::ExitedWithCode(1),
      "Error: \"1a\" is not an int.*While reading <percents> in \".*sameness.xml\", line 3");
}

TEST_F(SamenessInfoDefinitionTest, AQueryThatIsNoCountEndsTheProcess) {
  ObjectSmartPointer<Definition> table = BuildTable("_1=\"50\"");
  // "-1" does parse as an int and is refused by the range check. The second half of the pattern
  // expects the failed delivery to be named too.
  EXPECT_EXIT(MessageServer::SendMessageReply("Fish sameness info", "-1"), ::testing::ExitedWithCode(1),
              "Error: The value \"the number of equal items owned\" is -1: it must be 0 or more.*"
              "While delivering \"-1\" to \"Fish sameness info\"");
  // "two" fails earlier, in the conversion to an int, so the pattern asks just for the source file
  // that reports it.
  EXPECT_EXIT(MessageServer::SendMessageReply("Fish sameness info", "two"), ::testing::ExitedWithCode(1),
              "core/Int.cpp");
}

}  // namespace
