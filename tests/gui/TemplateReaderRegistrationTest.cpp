// The template reader the resource lists use: it is the template library's, registered for the layer below.
#include <gtest/gtest.h>

#include <string>

#include "TemplateXml.h"
#include "graphics/TemplateReader.h"
#include "gui/TemplateLib.h"
#include "gui/TemplateReaderRegistration.h"
#include "support/FailureCapture.h"

using templatetest::Show;
using testsupport::CaptureFailure;
using testsupport::ParseElement;

namespace {

// Each test starts with the reader registered and ends with the template table emptied. The table
// is static and outlives a test, so an entry left behind would still be found by name in the next
// one.
class TemplateReaderRegistrationTest : public testsupport::LogInTempFolder {
 protected:
  void SetUp() override {
    LogInTempFolder::SetUp();
    RegisterTemplateReader();
  }
  void TearDown() override {
    TemplateLib::_allTemplates.clear();
    LogInTempFolder::TearDown();
  }
};

TEST_F(TemplateReaderRegistrationTest, ADivIsATemplateForAsLongAsItsDefinitionLives) {
  ObjectSmartPointer<XmlElement> div = ParseElement("<div templateName=\"pause\" width=\"5\">[Paused]</div>");
  // The returned object keeps the template registered, so it has to be held while "pause" is
  // looked up.
  ObjectSmartPointer<Object> definition = GetTemplateReader().ReadDefinition(div);
  EXPECT_EQ(TemplateLib::GetTemplate("pause")->GetStringAttribute("width"), "5");
  // Assigning an empty pointer drops the test's hold on the definition, and its table entry must
  // go with it.
  definition = ObjectSmartPointer<Object>();
  EXPECT_TRUE(TemplateLib::_allTemplates.empty());
}

TEST_F(TemplateReaderRegistrationTest, TextParametersAreFilledAndOneThatOccursNowhereFails) {
  ObjectSmartPointer<XmlElement> list = ParseElement("<string name=\"[name]\" value=\"[directory]|[ext]\"/>");
  TemplateReader& reader = GetTemplateReader();
  // DefineText rewrites the tree in place: value goes from "[directory]|[ext]" to "files|[ext]"
  // and finally to "files|png".
  reader.DefineText(list, "[name]", "red");
  reader.DefineText(list, "[directory]", "files");
  EXPECT_EQ(CaptureFailure([&] { reader.CheckNoParameters(list); }).Head(),
            "Error: Text parameter \"[ext]\" not found: the attribute \"value\" of <string> uses it");
  reader.DefineText(list, "[ext]", "png");
  reader.CheckNoParameters(list);
  EXPECT_EQ(Show(list), "<string name=\"red\" value=\"files|png\"></string>");
  // The earlier call replaced the only "[ext]", so defining it again finds no place to fill.
  testsupport::ReportedFailure missing = CaptureFailure([&] { reader.DefineText(list, "[ext]", "png"); });
  EXPECT_EQ(missing.Head(), "Error: Text parameter \"[ext]\" not found: it is defined, but the template does not "
                            "hold it");
  EXPECT_EQ(missing.File(), "gui/TemplateLib.cpp");
  // Show reads through the unmarked accessors, so the tree is marked as visited explicitly.
  list->MarkAllVisited();
}

}  // namespace
