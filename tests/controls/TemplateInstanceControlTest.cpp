// TemplateInstanceControl and XmlFileControl: the child they build from a template or a file, the
// template left unchanged by changes, and the checks on what they read.
#include "controls/TemplateInstanceControl.h"
#include "controls/XmlFileControl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "NoteControl.h"
#include "core/CurrentDirectory.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

namespace {

using notetest::NoteControl;
using testsupport::CaptureFailure;

// The offset differs from (0, 0) so that a note's absolute position shows whether its parent's
// place was added. The circle test also uses this text as the harmless content that ends an
// include chain.
const char* const NOTE_AT_3_4 = "<NoteControl id=\"plain\"><position x=\"3\" y=\"4\"/></NoteControl>";
// The bracketed id is a parameter when the element is built as a template, but ordinary text when
// it is read from a file; the tests below check both.
const char* const NOTE_WITH_PARAMETER = "<NoteControl id=\"[id]\"><position x=\"0\" y=\"0\"/></NoteControl>";

// Runs each test in a folder of its own, with NoteControl known to the factory and two templates
// in the library. Tests build through Instance or FileControl, both of which go through Build, and
// then look at the notes listed by NoteControl::Live(). Factory, library and current directory are
// shared by the whole process, so whatever SetUp changes there TearDown has to undo.
class SubtreeControlTest : public testsupport::LogInTempFolder {
 protected:
  void SetUp() override {
    LogInTempFolder::SetUp();
    // File names are relative to the current folder, as the game's are to its data folder.
    _previousDirectory = CurrentDirectory();
    ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
    // The factory finds a class by its element name, so this must come before the first build of a
    // NoteControl element.
    ControlFactory::RegisterControl("NoteControl", &ControlFactory::Construct<NoteControl>);
    TemplateLib::AddTemplate("plain", testsupport::ParseElement(NOTE_AT_3_4));
    TemplateLib::AddTemplate("withParameter", testsupport::ParseElement(NOTE_WITH_PARAMETER));
  }
  void TearDown() override {
    // The built controls go first, while their class and templates are still registered. The rest
    // undoes SetUp in reverse, and the folder is left before the base class cleans up.
    _controls.clear();
    TemplateLib::RemoveTemplate("withParameter");
    TemplateLib::RemoveTemplate("plain");
    ControlFactory::UnregisterControl("NoteControl");
    ASSERT_EQ(::chdir(_previousDirectory.c_str()), 0);
    LogInTempFolder::TearDown();
  }

  // Builds a control at (10, 20) from the element's inner text, checks that it was read whole and keeps it.
  Control& Build(const std::string& className, const std::string& inner) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement("<" + className + "><position x=\"10\" y=\"20\"/>" +
                                                                  inner + "</" + className + ">");
    // The control is kept before the check for unread content, so it lives until TearDown even
    // when that check fails. If CreateControl itself fails, nothing is added.
    _controls.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe));
    xe->CheckAllVisited();
    // The reference is to the control, not to the vector's element, so it stays valid when later
    // builds make the vector grow.
    return *_controls.back()._object;
  }
  // The changes are XML text placed after <base>; the empty default leaves the element without
  // <changes>.
  Control& Instance(const std::string& templateName, const std::string& changes = "") {
    return Build("TemplateInstanceControl", "<base templateName=\"" + templateName + "\"/>" + changes);
  }
  // The name goes into the XML unescaped, so it may hold backslashes but no quotes, ampersands or
  // angle brackets.
  Control& FileControl(const std::string& fileName) {
    return Build("XmlFileControl", "<file name=\"" + fileName + "\"/>");
  }

  std::string _previousDirectory;
  std::vector<ObjectSmartPointer<Control>> _controls;
};

TEST_F(SubtreeControlTest, TwoInstancesOfOneTemplateAreTwoIndependentChildrenPlacedInTheirParents) {
  Control& first = Instance("plain");
  Control& second = Instance("plain");
  ASSERT_EQ(NoteControl::Live().size(), 2u);
  NoteControl& firstNote = *NoteControl::Live()[0];
  NoteControl& secondNote = *NoteControl::Live()[1];
  EXPECT_EQ(firstNote.GetParent()._object, &first);
  EXPECT_EQ(secondNote.GetParent()._object, &second);
  // The parent stands at (10, 20) and the note at (3, 4) within it: 10 + 3 = 13 and 20 + 4 = 24.
  EXPECT_EQ(firstNote.GetAbsolutePosition(), Point(13, 24));
  first.Draw();
  first.Update(0.1f);
  first.MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(1, 1, false)));
  // One draw, one update and one mouse move reach the first note, which makes 3; the second must
  // see none of them, although both come from the same template.
  EXPECT_EQ(firstNote._draws + firstNote._updates + firstNote._moves, 3);
  EXPECT_EQ(secondNote._draws + secondNote._updates + secondNote._moves, 0);
  // The shared content was read by each instance and is left marked read.
  EXPECT_TRUE(TemplateLib::GetTemplate("plain")->IsAllVisited());
}

TEST_F(SubtreeControlTest, ChangesWorkOnACopyAndTheTemplateKeepsItsParameter) {
  // Two ways to fill the parameter: this one replaces the whole id attribute, the next one
  // replaces the text "[id]" wherever the definition applies.
  Instance("withParameter", "<changes id=\"changed\"/>");
  Instance("withParameter", "<changes><defineText template=\"[id]\" instance=\"defined\"/></changes>");
  ASSERT_EQ(NoteControl::Live().size(), 2u);
  EXPECT_EQ(NoteControl::Live()[0]->_id, "changed");
  EXPECT_EQ(NoteControl::Live()[1]->_id, "defined");
  EXPECT_EQ(TemplateLib::GetTemplate("withParameter")->GetStringAttribute("id"), "[id]");
  // Without changes "[id]" stays undefined, and the template library reports it. The count below
  // stays at 2, so the failed build leaves no note behind.
  testsupport::ReportedFailure failure = CaptureFailure([&] { Instance("withParameter"); });
  EXPECT_TRUE(failure.failed);
  EXPECT_EQ(failure.File(), "gui/TemplateLib.cpp") << failure.message;
  EXPECT_EQ(NoteControl::Live().size(), 2u);
}

TEST_F(SubtreeControlTest, MissingPartsAndUnknownTemplatesAreReported) {
  struct Row {
    const char* inner;
    const char* failure;
  };
  const char* const inMemory = " (an element made in memory, read from no file)";
  const Row rows[] = {
      {"", "Error: <TemplateInstanceControl> holds no <base>"},
      {"<base/>", "Error: Required attribute \"templateName\" of <base> not found (an element made in memory, read "
                  "from no file)"},
      {"<base templateName=\"nosuch\"/>", "Error: Template nosuch not found"},
  };
  for (const Row& row : rows) {
    testsupport::ReportedFailure failure = CaptureFailure([&] { Build("TemplateInstanceControl", row.inner); });
    // Only the row with empty inner text gets the suffix added here. The second row already has it
    // written out, and the unknown template is reported without it.
    EXPECT_EQ(failure.Head(), row.inner[0] == 0 ? row.failure + std::string(inMemory) : row.failure) << row.inner;
  }
  EXPECT_EQ(CaptureFailure([&] { Build("XmlFileControl", ""); }).Head(),
            "Error: <XmlFileControl> holds no <file>" + std::string(inMemory));
  EXPECT_EQ(CaptureFailure([&] { Build("XmlFileControl", "<file/>"); }).Head(),
            "Error: Required attribute \"name\" of <file> not found" + std::string(inMemory));
}

// A template that instantiates itself would build until the stack runs out; past 256 nested levels the
// building is reported.
TEST_F(SubtreeControlTest, ATemplateThatBuildsItselfIsReportedPastTheNestingLimit) {
  TemplateLib::AddTemplate("itself", testsupport::ParseElement("<TemplateInstanceControl><position x=\"0\" y=\"0\"/>"
                                                               "<base templateName=\"itself\"/>"
                                                               "</TemplateInstanceControl>"));
  // An EXPECT rather than an ASSERT, so that a mismatch still lets the template be removed below;
  // TearDown does not know about it.
  EXPECT_EQ(CaptureFailure([&] { Instance("itself"); }).Head(),
            "Error: Controls, definitions or texts nest more than 256 levels deep, as when a template or a file "
            "builds itself");
  TemplateLib::RemoveTemplate("itself");
  EXPECT_TRUE(NoteControl::Live().empty());
}

// A file that includes itself, at once or through other files, is told at the include that closes the
// circle, whatever spelling of the name it uses, with the files that lead to it.
TEST_F(SubtreeControlTest, AFileThatIncludesItselfIsToldAtTheIncludeThatClosesTheCircle) {
  const auto include = [](const std::string& name) {
    return "<XmlFileControl>\n  <position x=\"0\" y=\"0\"/><file name=\"" + name + "\"/>\n</XmlFileControl>\n";
  };
  _folder.Write("self.xml", include("self.xml"));
  ASSERT_EQ(::mkdir(_folder.File("parts").c_str(), 0755), 0);
  _folder.Write("parts/a.xml", include("parts\\b.xml"));
  // The file is written as parts/c.xml but included in other letter case; the expected messages
  // repeat the spelling of the include, not that of the disk.
  _folder.Write("parts/b.xml", include("Parts\\C.xml"));
  _folder.Write("parts/c.xml", include("parts\\a.xml"));
  const struct {
    const char* outer;
    std::string head;
    std::string place;
  } rows[] = {
      {"self.xml",
       "Error: The attribute \"name\" of <file> is \"self.xml\": it must be a file not being built already, as "
       "self.xml includes it here",
       "While reading <file> in \"self.xml\", line 2"},
      {"parts\\a.xml",
       "Error: The attribute \"name\" of <file> is \"parts\\a.xml\": it must be a file not being built already, "
       "as parts\\a.xml includes parts\\b.xml, which includes Parts\\C.xml, which includes it here",
       "While reading <file> in \"Parts\\C.xml\", line 2"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.outer);
    // For the second row the chain runs from a to b to C and back to a, so the failure is placed
    // in C, the file holding the last include, and not in the outer file.
    const testsupport::ReportedFailure failure = CaptureFailure([&] { FileControl(row.outer); });
    EXPECT_EQ(failure.Head(), row.head);
    EXPECT_EQ(failure.Place(), row.place);
  }
  // Once told, nothing is left half built: the files can be included again.
  _folder.Write("parts/c.xml", NOTE_AT_3_4);
  // Now a includes b, b includes c, and c is a plain note, so one note lives. A name still marked
  // as being built after the failure would make this include fail.
  FileControl("parts\\a.xml");
  EXPECT_EQ(NoteControl::Live().size(), 1u);
}

TEST_F(SubtreeControlTest, AFileBecomesTheChildAndItsTemplateTextsStayAsWritten) {
  _folder.Write("part.xml", "<?xml version=\"1.0\"?>\n" + std::string(NOTE_WITH_PARAMETER));
  Control& control = FileControl("part.xml");
  ASSERT_EQ(NoteControl::Live().size(), 1u);
  // The same text fails as a template without changes, but a file's content is not checked for
  // parameters.
  EXPECT_EQ(NoteControl::Live()[0]->_id, "[id]");
  EXPECT_EQ(NoteControl::Live()[0]->GetParent()._object, &control);
  EXPECT_EQ(NoteControl::Live()[0]->GetAbsolutePosition(), Point(10, 20));
}

TEST_F(SubtreeControlTest, FileContentThatTheControlsDoNotReadIsReportedWithItsPlace) {
  _folder.Write("part.xml", "<NoteControl id=\"a\" unread=\"1\"><position x=\"0\" y=\"0\"/></NoteControl>");
  // The unread attribute stands in part.xml, not in the element text that Build parses. The
  // failure names a report file, written to the current folder, in which double angle brackets
  // mark what was not read.
  testsupport::ReportedFailure failure = CaptureFailure([&] { FileControl("part.xml"); });
  EXPECT_NE(failure.Head().find("not-visited-marked.xml"), std::string::npos) << failure.message;
  EXPECT_NE(_folder.Read("not-visited-marked.xml").find("<<unread=\"1\">>"), std::string::npos)
      << _folder.Read("not-visited-marked.xml");
}

TEST_F(SubtreeControlTest, ADamagedFileIsReadFromItsBackupCopy) {
  const std::string backup = "<NoteControl id=\"backup\"><position x=\"0\" y=\"0\"/></NoteControl>";
  // The text breaks off inside a tag, so it cannot be parsed and the backup has to be used.
  _folder.Write("part.xml", "<NoteControl id=\"damaged\"><position");
  _folder.Write("part.xml.bak", backup);
  FileControl("part.xml");
  ASSERT_EQ(NoteControl::Live().size(), 1u);
  EXPECT_EQ(NoteControl::Live()[0]->_id, "backup");
  // The backup is also written over the damaged file, so the next read finds it whole.
  EXPECT_EQ(_folder.Read("part.xml"), backup);
}

TEST_F(SubtreeControlTest, AFileThatDoesNotReadWithoutABackupEndsTheProcess) {
  _folder.Write("part.xml", "<NoteControl id=\"damaged\"><position");
  // This failure ends the process instead of being captured, so each statement runs in a child
  // process, whose error output must match the pattern.
  EXPECT_EXIT(FileControl("part.xml"), ::testing::ExitedWithCode(1), "part.xml.bak");
  EXPECT_EXIT(FileControl("missing.xml"), ::testing::ExitedWithCode(1), "missing.xml");
}

}  // namespace
