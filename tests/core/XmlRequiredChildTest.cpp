// Required child elements: the child found is marked as the optional lookup marks it; a missing one ends
// the program naming the element, the child and the place the element was read from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ReadingContext.h"
#include "core/XmlDocumentRead.h"
#include "support/FailureCapture.h"

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using Document = ObjectSmartPointer<XmlDocumentRead>;

// The element under test ("e") starts on line 3; it holds two "a" with a "b" between them.
const char* const CHILDREN_TEXT =
    "<root>\n"
    "  <other/>\n"
    "  <e>\n"
    "    <a n=\"1\"/><b/><a n=\"2\"/>\n"
    "  </e>\n"
    "</root>\n";

class XmlRequiredChildTest : public testsupport::LogInTempFolder {
 protected:
  // CHILDREN_TEXT read from a file of this folder, or from memory, with no marks.
  Document FromFile() {
    _folder.Write("data.xml", CHILDREN_TEXT);
    return Cleared(Document(new XmlDocumentRead(_folder.File("data.xml"))));
  }
  static Document FromMemory() {
    const std::string text = CHILDREN_TEXT;
    return Cleared(Document(new XmlDocumentRead(text.data(), text.data() + text.size())));
  }
  static Document Cleared(Document document) {
    document->GetRoot()->ClearAllVisited();
    return document;
  }
  // The element "e", with no marks in it.
  static WeakObjectSmartPointer<XmlElement> E(const Document& document) {
    WeakObjectSmartPointer<XmlElement> e = document->GetRoot()->GetFirstChildElement("e");
    e->ClearAllVisited();
    return e;
  }
};

TEST_F(XmlRequiredChildTest, TheFirstChildOfTheNameIsFoundAndMarkedAloneAsTheOptionalLookupDoes) {
  for (bool fromFile : {true, false}) {
    SCOPED_TRACE(fromFile ? "from a file" : "from memory");
    Document document = fromFile ? FromFile() : FromMemory();
    WeakObjectSmartPointer<XmlElement> e = E(document);
    WeakObjectSmartPointer<XmlElement> a = e->GetRequiredChild("a");
    EXPECT_EQ(a->GetStringAttribute("n"), "1") << "the first in document order";
    WeakObjectSmartPointer<XmlElement> laterA = a->GetNextElement("a");
    e->ClearAllVisited();
    WeakObjectSmartPointer<XmlElement> b = e->GetRequiredChild("b");
    EXPECT_TRUE(b->_isVisited);
    EXPECT_FALSE(e->_isVisited) << "the parent keeps its mark";
    EXPECT_FALSE(a->_isVisited || laterA->_isVisited) << "the children passed over keep theirs";
    EXPECT_EQ(e->GetFirstChildElement("b")._object, b._object) << "the same child as the optional lookup";
    document->GetRoot()->MarkAllVisited();
  }
}

// Each missing child ends the program with code 1; the report names the element and the child, and
// the file and the line where the element was read or that it was read from no file.
TEST_F(XmlRequiredChildTest, AMissingChildEndsTheProgramNamingTheElementTheChildAndItsPlace) {
  const std::string missing = "Error: <e> holds no <none>";
  const std::string fromNoFile = " (an element made in memory, read from no file)";
  const struct {
    const char* what;
    std::function<void()> read;
    ::testing::Matcher<const std::string&> report;
  } rows[] = {
      {"an element read from a file", [this] { E(FromFile())->GetRequiredChild("none"); },
       AllOf(HasSubstr(missing + "\n\n"), HasSubstr("XmlElementAccessors.cpp, line "),
             HasSubstr("While reading <e> in \""), HasSubstr("/data.xml\", line 3"))},
      {"an element read from memory", [] { E(FromMemory())->GetRequiredChild("none"); },
       AllOf(HasSubstr(missing + fromNoFile + "\n\n"), Not(HasSubstr("While reading")))},
      {"an element made in memory",
       [] {
         ObjectSmartPointer<XmlElement> made(new XmlElement("e"));
         made->AddChildNode(ObjectSmartPointer<XmlNode>(new XmlElement("a")));
         made->GetRequiredChild("none");
       },
       AllOf(HasSubstr(missing + fromNoFile + "\n\n"), Not(HasSubstr("While reading")))},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EXIT(row.read(), ::testing::ExitedWithCode(1), row.report);
  }
}

// Inside a catch scope the failure is thrown like any other, and nothing of its place stays behind.
TEST_F(XmlRequiredChildTest, AMissingChildInsideACatchScopeIsThrownAndLeavesNoPlaceBehind) {
  Document document = FromFile();
  const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { E(document)->GetRequiredChild("c"); });
  ASSERT_TRUE(failure.failed);
  EXPECT_EQ(failure.Head(), "Error: <e> holds no <c>");
  EXPECT_EQ(failure.Place(), "While reading <e> in \"" + _folder.File("data.xml") + "\", line 3");
  EXPECT_EQ(ReadingContext::Describe(), "");
  document->GetRoot()->MarkAllVisited();
}

}  // namespace
