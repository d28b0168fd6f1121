// The data file's place in failure reports: elements keep where they were read, accessors name it,
// contexts nest and are gone again after a failure, and the check's own text stays as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Color.h"
#include "core/Point.h"
#include "core/ReadingContext.h"
#include "core/XmlDocumentRead.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;
using testsupport::ReportedFailure;
using Document = ObjectSmartPointer<XmlDocumentRead>;

// The element under test ("e") starts on line 5, after a comment and an attribute over two lines.
const char* const CONTEXT_TEXT =
    "<root>\n"
    "  <!-- a comment\n"
    "       over two lines -->\n"
    "  <first a=\"1\"\n"
    "         b=\"2\"/><e i=\"abc\" f=\"x\" b=\"yes\" c=\"red\" d=\"1.5\" y=\"q\" x=\"1\"><t/>text</e>\n"
    "</root>\n";

class ReadingContextTest : public testsupport::LogInTempFolder {
 protected:
  // CONTEXT_TEXT read from a file of this folder, or from memory; all of it marked read.
  Document FromFile() {
    _folder.Write("data.xml", CONTEXT_TEXT);
    return Marked(Document(new XmlDocumentRead(_folder.File("data.xml"))));
  }
  static Document FromMemory() {
    const std::string text = CONTEXT_TEXT;
    return Marked(Document(new XmlDocumentRead(text.data(), text.data() + text.size())));
  }
  static Document Marked(Document document) {
    document->GetRoot()->MarkAllVisited();
    return document;
  }
  // The element "e".
  static WeakObjectSmartPointer<XmlElement> E(const Document& document) {
    return document->GetRoot()->GetFirstChildElement("e");
  }
  std::string PlaceOfE() const { return "While reading <e> in \"" + _folder.File("data.xml") + "\", line 5"; }
};

TEST_F(ReadingContextTest, AnElementKeepsTheFileAndTheLineOfItsStartTagAndACopyKeepsThem) {
  Document document = FromFile();
  WeakObjectSmartPointer<XmlElement> e = E(document);
  EXPECT_STREQ(e->SourceFile(), _folder.File("data.xml").c_str());
  EXPECT_EQ(e->SourceLine(), 5);
  EXPECT_EQ(document->GetRoot()->SourceLine(), 1);
  EXPECT_EQ(document->GetRoot()->GetFirstChildElement("first")->SourceLine(), 4);
  ObjectSmartPointer<XmlElement> copy(new XmlElement(e));
  EXPECT_EQ(copy->SourceFile(), e->SourceFile()) << "one kept name per file";
  EXPECT_EQ(copy->SourceLine(), 5);
  copy->MarkAllVisited();
  EXPECT_EQ(E(FromMemory())->SourceFile(), nullptr);
  ObjectSmartPointer<XmlElement> made(new XmlElement("made"));
  made->MarkAllVisited();
  EXPECT_EQ(made->SourceFile(), nullptr);
}

// Each failing read: from a file it names the element's place after the report it gave before; from
// memory the report is exactly what it was, but that a missing part says it was read from no file.
TEST_F(ReadingContextTest, EveryFailingAccessorNamesThePlaceBesideTheUnchangedCheck) {
  const struct {
    const char* what;
    std::function<void(WeakObjectSmartPointer<XmlElement>)> read;
    bool missing;  // a missing part, which an element of no file says it comes from
  } rows[] = {
      {"an int that is no number", [](WeakObjectSmartPointer<XmlElement> e) { e->GetIntAttribute("i"); }, false},
      {"a missing int", [](WeakObjectSmartPointer<XmlElement> e) { e->GetIntAttribute("none"); }, true},
      {"a float that is no number", [](WeakObjectSmartPointer<XmlElement> e) { e->GetFloatAttribute("f"); }, false},
      {"a bool that is no bool", [](WeakObjectSmartPointer<XmlElement> e) { e->GetBoolAttribute("b"); }, false},
      {"a missing string", [](WeakObjectSmartPointer<XmlElement> e) { e->GetStringAttribute("none"); }, true},
      {"a colour that is no colour", [](WeakObjectSmartPointer<XmlElement> e) { e->GetColorAttribute("c"); }, false},
      {"an int with a default", [](WeakObjectSmartPointer<XmlElement> e) { e->GetIntAttributeOrDef("d", 0); }, false},
      {"a float with a default", [](WeakObjectSmartPointer<XmlElement> e) { e->GetFloatAttributeOrDef("i", 0); },
       false},
      {"a bool with a default", [](WeakObjectSmartPointer<XmlElement> e) { e->GetBoolAttributeOrDef("i", false); },
       false},
      {"a point", [](WeakObjectSmartPointer<XmlElement> e) { e->GetPoint(); }, false},
      {"a text of two children", [](WeakObjectSmartPointer<XmlElement> e) { e->GetText(); }, false},
  };
  const std::string fromNoFile = " (an element made in memory, read from no file)";
  for (const auto& row : rows) {
    const ReportedFailure fromMemory = CaptureFailure([&] { row.read(E(FromMemory())); });
    const ReportedFailure fromFile = CaptureFailure([&] { row.read(E(FromFile())); });
    ASSERT_TRUE(fromMemory.failed && fromFile.failed) << row.what;
    const std::string suffix = row.missing ? fromNoFile : "";
    EXPECT_EQ(fromMemory.Place(), "") << row.what;
    EXPECT_EQ(fromFile.Head() + suffix, fromMemory.Head()) << row.what;
    EXPECT_EQ(fromFile.File(), fromMemory.File()) << row.what;
    EXPECT_EQ(fromFile.Place(), PlaceOfE()) << row.what;
    const std::string memoryText = fromMemory.message.substr(0, fromMemory.Head().size() - suffix.size()) +
                                   fromMemory.message.substr(fromMemory.Head().size());
    EXPECT_EQ(fromFile.message, memoryText + "\n" + PlaceOfE()) << row.what;
    EXPECT_EQ(ReadingContext::Describe(), "") << row.what << ": the failure's unwinding left no context behind";
  }
}

TEST_F(ReadingContextTest, TheInnermostPlaceOfAFileIsNamedWithWhereItsFileCameFromAndAPlaceInMemoryNamesNothing) {
  EXPECT_EQ(ReadingContext::Describe(), "");
  {
    ReadingContext outer("settings.ini", 2);
    EXPECT_EQ(ReadingContext::Describe(), "While reading \"settings.ini\", line 2");
    {
      ReadingContext inMemory(nullptr, 0);
      EXPECT_EQ(ReadingContext::Describe(), "While reading \"settings.ini\", line 2");
      const char name[] = "Line";
      ReadingContext inner("levels.xml", 7, name, 4);
      // A file read for another is told with the place there that brought it in.
      EXPECT_EQ(ReadingContext::Describe(),
                "While reading <Line> in \"levels.xml\", line 7\nWhile reading \"settings.ini\", line 2");
      ReadingContext sameFile("levels.xml", 9);
      EXPECT_EQ(ReadingContext::Describe(),
                "While reading \"levels.xml\", line 9\nWhile reading \"settings.ini\", line 2");
    }
    EXPECT_EQ(ReadingContext::Describe(), "While reading \"settings.ini\", line 2");
  }
  EXPECT_EQ(ReadingContext::Describe(), "");
  EXPECT_EQ(CaptureFailure([] { Assert(false); }).Place(), "");
}

TEST_F(ReadingContextTest, AFailureThatEndsTheProgramCarriesTheMessageACatchScopeGets) {
  const std::string caught = CaptureFailure([&] { E(FromFile())->GetIntAttribute("i"); }).message;
  ASSERT_NE(caught.find(PlaceOfE()), std::string::npos) << caught;
  // The death test's child has a temporary folder of its own: all but that folder's name must agree.
  const std::string beforeFolder = caught.substr(0, caught.find(_folder.Path()));
  EXPECT_EXIT(E(FromFile())->GetIntAttribute("i"), ::testing::ExitedWithCode(1),
              ::testing::AllOf(::testing::HasSubstr(beforeFolder), ::testing::HasSubstr("/data.xml\", line 5\n")));
}

TEST_F(ReadingContextTest, AFileNameIsKeptOnceAndOutlivesTheStringItCameFrom) {
  const char* first = nullptr;
  {
    std::string name = "screens/first.xml";
    first = ReadingContext::InternFileName(name);
  }
  EXPECT_STREQ(first, "screens/first.xml");
  EXPECT_EQ(ReadingContext::InternFileName("screens/first.xml"), first);
  EXPECT_NE(ReadingContext::InternFileName("screens/second.xml"), first);
}

// What an attribute keeps of the change that filled it in: the element's place, kept once for the
// program, named as the element itself is, carried by a copy, and told beneath the element's place
// by the value's reports.
TEST_F(ReadingContextTest, AKeptPlaceIsNamedAsItsElementIsAndAValueFilledInIsToldThere) {
  Document document = FromFile();
  WeakObjectSmartPointer<XmlElement> first = document->GetRoot()->GetFirstChildElement("first");
  const KeptPlace place = ReadingContext::KeepPlace(*first.operator->());
  EXPECT_NE(place, KeptPlace::NONE);
  EXPECT_EQ(ReadingContext::KeepPlace(*first.operator->()), place) << "one place is kept once";
  EXPECT_NE(ReadingContext::KeepPlace(*E(document).operator->()), place);
  EXPECT_EQ(ReadingContext::KeepPlace(*E(FromMemory()).operator->()), KeptPlace::NONE);
  {
    ReadingContext kept(place);
    EXPECT_EQ(ReadingContext::Describe(), "While reading <first> in \"" + _folder.File("data.xml") + "\", line 4");
    ReadingContext none(KeptPlace::NONE);
    EXPECT_EQ(ReadingContext::Describe(), "While reading <first> in \"" + _folder.File("data.xml") + "\", line 4");
  }
  EXPECT_EQ(ReadingContext::Describe(), "");

  WeakObjectSmartPointer<XmlElement> e = E(document);
  for (const char* name : {"i", "x"}) {
    e->GetAttribute(name)->_origin = place;
  }
  ObjectSmartPointer<XmlElement> copy(new XmlElement(e));
  copy->MarkAllVisited();
  const std::string placeOfFirst = "While reading <first> in \"" + _folder.File("data.xml") + "\", line 4";
  EXPECT_EQ(CaptureFailure([&] { e->GetIntAttribute("i"); }).Place(), placeOfFirst);
  EXPECT_EQ(CaptureFailure([&] { copy->GetIntAttribute("i"); }).Place(), placeOfFirst) << "a copy keeps the origin";
  EXPECT_EQ(CaptureFailure([&] { e->GetFloatAttribute("f"); }).Place(), PlaceOfE()) << "a value of its own";
  EXPECT_EQ(CaptureFailure([&] { e->GetPoint(); }).Place(), PlaceOfE()) << "y, of its own, is at fault";
  EXPECT_EQ(ReadingContext::Describe(), "");
}

}  // namespace
