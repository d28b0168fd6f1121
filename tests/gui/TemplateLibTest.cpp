// Templates: the parameter syntax, one-pass text substitution, element definition and removal, changes, the build check and registration lifetime.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TemplateXml.h"
#include "core/DataChecks.h"
#include "core/ReadingContext.h"
#include "core/XmlDocumentRead.h"
#include "graphics/ResourceManager.h"
#include "gui/Template.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"

using testsupport::ParseElement;
using templatetest::Show;
using testsupport::CaptureFailure;

namespace {

// Exercises the template library on small XML trees, from the syntax of parameter names up to
// whole <Template> elements. Content is parsed from text, altered in place by DefineText,
// DefineElement, RemoveElementParameter or ApplyChanges, and compared through Show or by the head
// of the failure. Registered templates sit in one static table that AddTemplate and the Template
// objects fill, so TearDown empties it along with the string resources. Elements keep track of
// what was read of them, and a test that leaves parts unread has to mark them before the tree is
// released.
class TemplateLibTest : public testsupport::LogInTempFolder {
 protected:
  void TearDown() override {
    // Cleared directly and not through RemoveTemplate, which asserts that the name exists; a test
    // may have failed at any point before this.
    TemplateLib::_allTemplates.clear();
    Core::resourceManager._strings.clear();
    LogInTempFolder::TearDown();
  }

  // The failure head of work on a content, which is marked read afterwards so that it may go.
  static std::string FailureOn(const ObjectSmartPointer<XmlElement>& content, const std::function<void()>& work) {
    // The head is taken before the marking and is empty when the work succeeds, which the rows
    // that expect "" rely on.
    std::string head = CaptureFailure(work).Head();
    content->MarkAllVisited();
    return head;
  }
};

TEST_F(TemplateLibTest, ElementParameterNamesAreUnderscoredAtBothEndsAndMalformedOnesFail) {
  // The second text has three meanings: empty for a valid parameter, "false" for an ordinary
  // element name, and otherwise the expected failure. An underscore inside a name is harmless, as
  // in "a_b". One at either end claims to be a parameter, so "ab_" and "_ab" fail and are not
  // taken for ordinary names.
  const std::pair<const char*, const char*> cases[] = {
      {"_text_", ""},
      {"_FishScrollBackChildren_", ""},
      {"_a_", ""},
      {"text", "false"},
      {"a_b", "false"},
      {"", "Error: The name of an element parameter is \"\": it must be a name between single underscores, \"_name_\""},
      {"_",
       "Error: The element name is <_>: it must be an element parameter, a name between single underscores, "
       "\"_name_\", as it begins or ends with \"_\""},
      {"__",
       "Error: The element name is <__>: it must be an element parameter, a name between single underscores, "
       "\"_name_\", as it begins or ends with \"_\""},
      {"__a_",
       "Error: The element name is <__a_>: it must be an element parameter, a name between single underscores, "
       "\"_name_\", as it begins or ends with \"_\""},
      {"_a__",
       "Error: The element name is <_a__>: it must be an element parameter, a name between single underscores, "
       "\"_name_\", as it begins or ends with \"_\""},
      {"ab_",
       "Error: The element name is <ab_>: it must be an element parameter, a name between single underscores, "
       "\"_name_\", as it begins or ends with \"_\""},
      {"_ab",
       "Error: The element name is <_ab>: it must be an element parameter, a name between single underscores, "
       "\"_name_\", as it begins or ends with \"_\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // Reset for every row, so that an answer of true cannot be left over from the row before.
    bool answer = false;
    std::string failure = CaptureFailure([&] { answer = TemplateLib::IsElementParameter(c.first); }).Head();
    // Turned into a std::string because comparing two character pointers would compare addresses
    // and not the texts.
    if (std::string(c.second) == "false") {
      EXPECT_FALSE(answer);
      EXPECT_EQ(failure, "");
    } else if (*c.second == '\0') {
      EXPECT_TRUE(answer);
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_EQ(failure, c.second);
    }
  }
}

TEST_F(TemplateLibTest, TextParametersAreOneBracketedNameAndOtherBracketsFail) {
  // Here "true" and "false" stand for an answer without a failure, and other texts are the
  // expected failure. A text without brackets is simply no parameter. As soon as it holds a
  // bracket it must be exactly one name in brackets, so an empty name, text around it or a second
  // pair fails.
  const std::pair<const char*, const char*> cases[] = {
      {"[a]", "true"},
      {"[tankId]", "true"},
      {"tankId", "false"},
      {"[]",
       "Error: The value \"template\" is \"[]\": it must be a text parameter, a name in brackets, \"[name]\""},
      {"x[a]",
       "Error: The value \"template\" is \"x[a]\": it must be a text parameter, a name in brackets, \"[name]\""},
      {"[a][b]",
       "Error: The value \"template\" is \"[a][b]\": it must be a text parameter, a name in brackets, \"[name]\""},
      {"[a]x",
       "Error: The value \"template\" is \"[a]x\": it must be a text parameter, a name in brackets, \"[name]\""},
      {"[ab",
       "Error: The value \"template\" is \"[ab\": it must be a text parameter, a name in brackets, \"[name]\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    bool answer = false;
    std::string failure = CaptureFailure([&] { answer = TemplateLib::IsTextParameter(c.first); }).Head();
    // Both plain answers must come without a failure; the remaining rows compare the message
    // alone, as the answer was then not given.
    if (std::string(c.second) == "true" || std::string(c.second) == "false") {
      EXPECT_EQ(answer, std::string(c.second) == "true");
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_EQ(failure, c.second);
    }
  }
}

TEST_F(TemplateLibTest, DefineTextReplacesEveryOccurrenceInOnePassAndNeverExaminesAValueAgain) {
  // One substitution: the tree, the parameter with its brackets, the value for it, and the tree as
  // Show prints it afterwards.
  struct Case {
    const char* content;
    const char* what;
    const char* value;
    const char* result;
  };
  // Replacing [a] by "x[a]" must end with "x[a]": searching the inserted value again would go on
  // without end. In the fourth row the inserted [b] stays as a parameter for a later definition.
  // An empty value is allowed and turns "([a])" into "()". In the last row the "template"
  // attribute of <defineText> keeps its [a], since it names a parameter, while "instance" uses one
  // and is replaced.
  const Case cases[] = {
      {"<a v=\"[tankId] Utility dispatcher\"/>", "[tankId]", "3", "<a v=\"3 Utility dispatcher\"></a>"},
      {"<a v=\"[a]-[a]\"/>", "[a]", "1", "<a v=\"1-1\"></a>"},
      {"<a v=\"[a]\"/>", "[a]", "x[a]", "<a v=\"x[a]\"></a>"},
      {"<a v=\"[a][b]\">[b] [a]</a>", "[a]", "[b]", "<a v=\"[b][b]\">[b] [b]</a>"},
      {"<a><b w=\"[a]\" x=\"[c]\"><c>([a])</c></b><!-- [a] --></a>", "[a]", "",
       "<a><b w=\"\" x=\"[c]\"><c>()</c></b></a>"},
      {"<a><defineText template=\"[a]\" instance=\"[a]\"/></a>", "[a]", "7",
       "<a><defineText template=\"[a]\" instance=\"7\"></defineText></a>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    ObjectSmartPointer<XmlElement> content = ParseElement(c.content);
    // Alters the tree itself and gives nothing back, so the comparison below looks at the same
    // element.
    TemplateLib::DefineText(content, c.what, c.value);
    EXPECT_EQ(Show(content), c.result);
    // Nothing has read this tree in the normal way, so without the marking its parts would still
    // count as unread.
    content->MarkAllVisited();
  }
}

TEST_F(TemplateLibTest, DefineTextFailsForAMissingParameterOrBadBrackets) {
  // In the second row [a] stands only as the name in a <defineText>, which does not count as a
  // use, so it is not found. The last three rows show that a bad bracket is reported first, even
  // in "]x[a]", where the wanted parameter does exist.
  const std::pair<const char*, const char*> cases[] = {
      {"<a v=\"[b]\">[c]</a>",
       "Error: Text parameter \"[a]\" not found: it is defined, but the template does not hold it"},
      {"<a><defineText template=\"[a]\"/></a>",
       "Error: Text parameter \"[a]\" not found: it is defined, but the template does not hold it"},
      {"<a v=\"x]\"/>",
       "Error: A text of the template is \"x]\": it must be a text whose brackets pair around names, \"[name]\""},
      {"<a v=\"[x\"/>",
       "Error: A text of the template is \"[x\": it must be a text whose brackets pair around names, \"[name]\""},
      {"<a v=\"]x[a]\"/>",
       "Error: A text of the template is \"]x[a]\": it must be a text whose brackets pair around names, \"[name]\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    ObjectSmartPointer<XmlElement> content = ParseElement(c.first);
    EXPECT_EQ(FailureOn(content, [&] { TemplateLib::DefineText(content, "[a]", "1"); }), c.second);
  }
  ObjectSmartPointer<XmlElement> content = ParseElement("<a v=\"[a]\"/>");
  // IsTextParameter merely answers false for a name without brackets, but here such a name is an
  // error, because the caller has to mean a parameter.
  EXPECT_EQ(FailureOn(content, [&] { TemplateLib::DefineText(content, "a", "1"); }),
            "Error: The value \"template\" is \"a\": it must be a text parameter, a name in brackets, \"[name]\"");
  // A missing tree is a programming mistake and ends in an assertion, unlike the faults in data
  // above, which give an "Error:" text. The valid content is passed along just so that FailureOn
  // has something to mark.
  EXPECT_EQ(FailureOn(content, [&] { TemplateLib::DefineText(ObjectSmartPointer<XmlElement>(), "[a]", "1"); }),
            "Assertion failed: where != NULL");
}

TEST_F(TemplateLibTest, DefineElementGivesEveryOccurrenceItsOwnCopyAndRemoveDropsThemAll) {
  // The parameter stands at two depths, so the search has to go through the whole tree and not
  // stop at the first place it finds.
  ObjectSmartPointer<XmlElement> content = ParseElement("<a><_item_/><b><_item_/></b></a>");
  ObjectSmartPointer<XmlElement> by = ParseElement("<item v=\"[n]\"><_item_/></item>");
  TemplateLib::DefineElement(content, "_item_", by);
  // The replacement holds its own parameter: inserted once, never searched again.
  EXPECT_EQ(Show(content), "<a><item v=\"[n]\"><_item_></_item_></item><b><item v=\"[n]\"><_item_></_item_></item></b></a>");
  // Raw pointers are enough, as they are only compared while the tree still holds both elements.
  XmlElement* first = content->FirstChildUnmarked().DynamicCast<XmlElement>()._object;
  XmlElement* second =
      content->LastChildUnmarked().DynamicCast<XmlElement>()->FirstChildUnmarked().DynamicCast<XmlElement>()._object;
  // Two places sharing one element would let a later change to one show up in the other, so the
  // copies must differ from each other.
  EXPECT_NE(first, second);
  // The element passed in stays with the caller and is not moved into the tree.
  EXPECT_NE(first, by._object);

  // The parameters left now are the ones inside the two inserted copies, and a single call drops
  // both.
  TemplateLib::RemoveElementParameter(content, "_item_");
  EXPECT_EQ(Show(content), "<a><item v=\"[n]\"></item><b><item v=\"[n]\"></item></b></a>");
  // With none left, a second removal is an error and not a silent no-op, so a misspelt name is
  // noticed.
  EXPECT_EQ(FailureOn(content, [&] { TemplateLib::RemoveElementParameter(content, "_item_"); }),
            "Error: Element parameter <_item_> not found: it is removed, but the template does not hold it");
  EXPECT_EQ(FailureOn(content, [&] { TemplateLib::DefineElement(content, "_item_", by); }),
            "Error: Element parameter <_item_> not found: it is defined, but the template does not hold it");
  // An ordinary element name is refused before the tree is searched, hence the message about the
  // name and not one about a missing parameter.
  EXPECT_EQ(FailureOn(content, [&] { TemplateLib::DefineElement(content, "item", by); }),
            "Error: The value \"template\" is \"item\": it must be an element parameter, a name between single "
            "underscores, \"_name_\"");
  // The content does not hold <_x_> either, yet the bracket is what gets reported: the replacement
  // is checked before the place for it is looked up.
  ObjectSmartPointer<XmlElement> bad = ParseElement("<item v=\"[]\"/>");
  EXPECT_EQ(FailureOn(content, [&] { TemplateLib::DefineElement(content, "_x_", bad); }),
            "Error: A text of the template is \"[]\": it must be a text whose brackets pair around names, \"[name]\"");
  content->MarkAllVisited();
  by->MarkAllVisited();
  // These replacements were copied or refused but not read, so they need marking like the content.
  bad->MarkAllVisited();
}

TEST_F(TemplateLibTest, ChangesApplyAttributesThenChildrenInOrderWithNestedChangesInTheirPlace) {
  // Serves the instanceResourceName of the last definition, which names a string resource in place
  // of giving the text.
  Core::resourceManager._strings["greeting"] = "Hello";
  // Serves instanceTemplateName: every <_row_> is to become a copy of this template, still with
  // its [label] open.
  TemplateLib::AddTemplate("row", ParseElement("<row text=\"[label]\"/>"));
  // The brackets stand inside a longer attribute value and in an element's text, and <_gone_>
  // stands twice so that its removal has to take out both.
  ObjectSmartPointer<XmlElement> content =
      ParseElement("<screen id=\"[tankId] Utility dispatcher\"><_rows_/><_extra_/><_gone_/><_gone_/><t>[greet]</t></screen>");
  // The order carries the result. The attribute turns [tankId] into 3 first. <_rows_> then brings
  // in two <_row_> elements, which the next definition can find only because they are now there,
  // and each becomes a row with [label]. The nested <changes> runs at its own place and fills that
  // label with L in both. Were it moved to the front, [label] would not yet exist and the step
  // would fail.
  ObjectSmartPointer<XmlElement> changes = ParseElement(
      "<changes tankId=\"3\">"
      "<defineElement template=\"_rows_\"><list><_row_/><_row_/></list></defineElement>"
      "<defineElement template=\"_row_\" instanceTemplateName=\"row\"/>"
      "<changes><defineText template=\"[label]\" instance=\"L\"/></changes>"
      "<defineElement template=\"_extra_\"><x/></defineElement>"
      "<defineElement template=\"_gone_\" remove=\"true\"/>"
      "<defineText template=\"[greet]\" instanceResourceName=\"greeting\"/>"
      "</changes>");
  TemplateLib::ApplyChanges(changes, content);
  EXPECT_EQ(Show(content),
            "<screen id=\"3 Utility dispatcher\"><list><row text=\"L\"></row><row text=\"L\"></row></list><x></x>"
            "<t>Hello</t></screen>");
  // Applying the changes reads every part of them, so a leftover attribute or child can be noticed
  // as unused.
  EXPECT_TRUE(changes->IsAllVisited());
  // Passes without a failure, which proves that no parameter is left open in the tree.
  TemplateLib::CheckNoParameters(content);
  // The registered row is unchanged by the instances made of it.
  EXPECT_EQ(Show(TemplateLib::GetTemplate("row")), "<row text=\"[label]\"></row>");
  // A null changes does nothing and reports nothing.
  TemplateLib::ApplyChanges(WeakObjectSmartPointer<XmlElement>(), content);
  content->MarkAllVisited();
}

TEST_F(TemplateLibTest, ChangesThatCannotBeAppliedFailWithTheirTexts) {
  // All rows work on the same content, with one [a] and one <_a_>. In the second row the attribute
  // a="1" has already used up [a], so the <defineText> after it finds none. The message names
  // where the definition stands, an attribute of <changes> or a child element. A <defineElement>
  // needs one source out of three: a child, a template name or remove="true".
  const std::pair<const char*, const char*> cases[] = {
      {"<changes a=\"1\" b=\"2\"/>",
       "Error: Text parameter \"[b]\" not found: the attribute \"b\" of <changes> defines it, but the template does "
       "not hold it"},
      {"<changes a=\"1\"><defineText template=\"[a]\" instance=\"2\"/></changes>",
       "Error: Text parameter \"[a]\" not found: <defineText> defines it, but the template does not hold it"},
      {"<changes><defineText template=\"[a]\"/></changes>",
       "Error: The attribute \"instance\" of <defineText> is not given: it must be given when \"instanceResourceName\" "
       "is not"},
      {"<changes><defineText template=\"a\" instance=\"2\"/></changes>",
       "Error: The value \"template\" is \"a\": it must be a text parameter, a name in brackets, \"[name]\""},
      {"<changes><defineElement template=\"_b_\" remove=\"true\"/></changes>",
       "Error: Element parameter <_b_> not found: <defineElement> removes it, but the template does not hold it"},
      {"<changes><defineElement template=\"_b_\"><b/></defineElement></changes>",
       "Error: Element parameter <_b_> not found: <defineElement> defines it, but the template does not hold it"},
      {"<changes><defineText template=\"[a]\" instanceResourceName=\"nothing\"/></changes>",
       "Error: String resource nothing not found"},
      {"<changes><define template=\"[a]\" instance=\"2\"/></changes>",
       "Error: <define> may not stand in <changes>, which holds <defineText>, <defineElement> and <changes>"},
      {"<changes><defineElement template=\"_a_\" instanceTemplateName=\"none\"/></changes>",
       "Error: Template none not found"},
      {"<changes><defineElement template=\"_a_\"/></changes>",
       "Error: <defineElement> holds no element, and gives no \"instanceTemplateName\" and no remove=\"true\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // Parsed anew for each row, because changes may already have altered the tree before the
    // failing step, as with a="1" b="2".
    ObjectSmartPointer<XmlElement> content = ParseElement("<a v=\"[a]\"><_a_/></a>");
    ObjectSmartPointer<XmlElement> changes = ParseElement(c.first);
    EXPECT_EQ(FailureOn(content, [&] { TemplateLib::ApplyChanges(changes, content); }), c.second);
    // A failure leaves the rest of the changes unread, and FailureOn marks the content alone.
    changes->MarkAllVisited();
  }
}

// A fault in a value that changes fill in is told where the value was written: at the <changes> or the
// <defineText> that gave it, at the outer change that gave it to an inner one, and in a copy too. A
// value of the element's own is told at the element, and the report itself is as it was.
TEST_F(TemplateLibTest, AFaultInAValueThatChangesFillInIsToldWhereTheValueWasWritten) {
  _folder.Write("screen.xml",
                "<root>\n"
                "  <content>\n"
                "    <e i=\"[i]\" r=\"[r]\" c=\"[c]\" x=\"[x]\" y=\"0\" n=\"7\" s=\"[s]\"/>\n"
                "    <changes><defineText template=\"[s]\" instance=\"[v]\"/></changes>\n"
                "  </content>\n"
                "  <changes i=\"abc\" r=\"9\"\n"
                "           x=\"16777217\" v=\"-1\">\n"
                "    <defineText template=\"[c]\" instance=\"red\"/>\n"
                "  </changes>\n"
                "</root>\n");
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(_folder.File("screen.xml")));
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  // A copy is changed and the document's own tree stays as it was read. The places have to survive
  // this copying as well.
  ObjectSmartPointer<XmlElement> content(new XmlElement(root->GetFirstChildElement("content")));
  TemplateLib::ApplyChanges(root->GetFirstChildElement("changes"), content);
  // The content now applies the <changes> it holds itself: [s] becomes the "-1" that came from
  // outside.
  TemplateLib::ApplyChanges(content->GetFirstChildElement("changes"), content);
  WeakObjectSmartPointer<XmlElement> e = content->GetFirstChildElement("e");
  // Made after both changes, so it starts with values that are already filled in and must take
  // their places over with them.
  ObjectSmartPointer<XmlElement> copy(new XmlElement(e));
  // Builds the expected sentence for an element and a line; the path differs from run to run
  // because it lies in the temporary folder.
  const auto placeOf = [this](const std::string& element, int line) {
    return "While reading <" + element + "> in \"" + _folder.File("screen.xml") + "\", line " + std::to_string(line);
  };
  const struct {
    const char* what;
    std::function<void()> read;
    std::string head;  // the report's beginning, as it was before
    std::string place;
  } rows[] = {
      {"an int of <changes>", [&] { e->GetIntAttribute("i"); }, "Error: \"abc\" is not an int",
       placeOf("changes", 6)},
      {"a rule broken by a value of <changes>", [&] { ReadAttribute(e, "r", Between(0, 5)); },
       "Error: The attribute \"r\" of <e> is \"9\": it must be between 0 and 5", placeOf("changes", 6)},
      {"a point beyond the floats", [&] { e->GetPoint(); },
       "Error: The attribute \"x\" of <e> is \"16777217\": it must be between -16777216 and 16777216",
       placeOf("changes", 6)},
      {"a colour of <defineText>", [&] { e->GetColorAttribute("c"); }, "Error: ", placeOf("defineText", 8)},
      {"a value the outer changes gave the inner ones", [&] { ReadAttribute(e, "s", AtLeast(0)); },
       "Error: The attribute \"s\" of <e> is \"-1\": it must be 0 or more", placeOf("changes", 6)},
      {"a copy", [&] { copy->GetIntAttribute("i"); }, "Error: \"abc\" is not an int", placeOf("changes", 6)},
      {"a value of the element's own", [&] { ReadAttribute(e, "n", Between(0, 5)); },
       "Error: The attribute \"n\" of <e> is \"7\": it must be between 0 and 5", placeOf("e", 3)},
  };
  for (const auto& row : rows) {
    const testsupport::ReportedFailure failure = CaptureFailure(row.read);
    EXPECT_EQ(failure.Place(), row.place) << row.what;
    // Compared by its beginning, since the colour row gives no more than "Error: ".
    EXPECT_THAT(failure.Head(), testing::StartsWith(row.head)) << row.what;
  }
  // The failed reads must leave no place behind, or the next report would name an element that is
  // no longer being read.
  EXPECT_EQ(ReadingContext::Describe(), "");
  // The copy, the changed content and the document's tree are separate, so each has to be marked
  // on its own.
  copy->MarkAllVisited();
  content->MarkAllVisited();
  root->MarkAllVisited();
}

TEST_F(TemplateLibTest, XmlAboutToBeBuiltMayHoldOnlyOneFrameIdPerAttributeValue) {
  // An empty second text means that the tree passes. [frameId] may stay open in an attribute, once
  // per value, but not in an element's text. Comments are skipped, so the [x] in one does no harm.
  // The "template" of a <defineText> may hold a parameter, but it must be exactly one bracketed
  // name, so "[a]x" and "x[a]" fail.
  const std::pair<const char*, const char*> cases[] = {
      {"<a path=\"walk[frameId].png\"><b/>text<!-- [x] --></a>", ""},
      {"<a><defineText template=\"[a]\" instance=\"1\"/></a>", ""},
      {"<a path=\"[frameId][frameId]\"/>",
       "Error: The attribute \"path\" of <a> is \"[frameId][frameId]\": it must be a text whose brackets pair, "
       "with \"[frameId]\" once at most"},
      {"<a path=\"[frame]\"/>",
       "Error: Text parameter \"[frame]\" not found: the attribute \"path\" of <a> uses it"},
      {"<a path=\"[frameId] [n]\"/>",
       "Error: Text parameter \"[n]\" not found: the attribute \"path\" of <a> uses it"},
      {"<a path=\"x]\"/>",
       "Error: The attribute \"path\" of <a> is \"x]\": it must be a text whose brackets pair, with \"[frameId]\" once "
       "at most"},
      {"<a>x]</a>", "Error: The text of <a> is \"x]\": it must be a text whose brackets pair"},
      {"<a>[frameId]</a>", "Error: Text parameter \"[frameId]\" not found: the text of <a> uses it"},
      {"<a><_b_/></a>", "Error: Element parameter <_b_> not found"},
      {"<a><defineText template=\"[a]x\"/></a>",
       "Error: The attribute \"template\" of <defineText> is \"[a]x\": it must be a text parameter, a name in "
       "brackets, \"[name]\""},
      {"<a><defineText template=\"x[a]\"/></a>",
       "Error: The attribute \"template\" of <defineText> is \"x[a]\": it must be a text parameter, a name in "
       "brackets, \"[name]\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    ObjectSmartPointer<XmlElement> content = ParseElement(c.first);
    EXPECT_EQ(FailureOn(content, [&] { TemplateLib::CheckNoParameters(content); }), c.second);
  }
}

TEST_F(TemplateLibTest, RegistrationChecksTheNameAndTheParameterSyntax) {
  // Shared by two rows, one with an attribute and one with a child: both would be lost when the
  // parameter is replaced.
  const char* const NOT_EMPTY =
      "Error: The element parameter <_a_> is an element with attributes or children: it must be empty, as it stands "
      "for a whole element";
  // Registration checks the form of parameters and not their absence, so the first row passes with
  // three of them open and a stray bracket in a comment. This is the opposite of
  // CheckNoParameters, which wants them gone.
  const std::pair<const char*, const char*> cases[] = {
      {"<a v=\"[a] [b]\"><_a_/>[c]<!-- ] --></a>", ""},
      {"<a><_a_ x=\"1\"/></a>", NOT_EMPTY},
      {"<a><_a_><b/></_a_></a>", NOT_EMPTY},
      {"<a v=\"[]\"/>",
       "Error: A text of the template is \"[]\": it must be a text whose brackets pair around names, \"[name]\""},
      {"<a>]</a>",
       "Error: A text of the template is \"]\": it must be a text whose brackets pair around names, \"[name]\""},
      {"<a><_/></a>",
       "Error: The element name is <_>: it must be an element parameter, a name between single underscores, "
       "\"_name_\", as it begins or ends with \"_\""},
      {"<a><__a_/></a>",
       "Error: The element name is <__a_>: it must be an element parameter, a name between single underscores, "
       "\"_name_\", as it begins or ends with \"_\""},
      {"<a><ab_/></a>",
       "Error: The element name is <ab_>: it must be an element parameter, a name between single underscores, "
       "\"_name_\", as it begins or ends with \"_\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    ObjectSmartPointer<XmlElement> content = ParseElement(c.first);
    EXPECT_EQ(FailureOn(content, [&] { TemplateLib::AddTemplate("t", content); }), c.second);
    // Each row registers under the same name, so a row that succeeds would make the next one fail
    // for a name used twice.
    TemplateLib::_allTemplates.clear();
  }
  // Takes the name that the first row below tries to use again.
  TemplateLib::AddTemplate("t", ParseElement("<a/>"));
  // Brackets are refused in a template's name, even a single one that pairs with nothing.
  const std::pair<const char*, const char*> names[] = {
      {"t", "Error: Template name \"t\" is used twice"},
      {"t[", "Error: The value \"template name\" is \"t[\": it must be a name without \"[\" or \"]\""},
      {"t]", "Error: The value \"template name\" is \"t]\": it must be a name without \"[\" or \"]\""},
  };
  for (const auto& c : names) {
    SCOPED_TRACE(c.first);
    ObjectSmartPointer<XmlElement> content = ParseElement("<b/>");
    EXPECT_EQ(FailureOn(content, [&] { TemplateLib::AddTemplate(c.first, content); }), c.second);
  }
  // Removing an unknown template is a mistake in the calling code and asserts, while copying one
  // can be caused by a wrong name in data and gives an ordinary error.
  EXPECT_EQ(CaptureFailure([] { TemplateLib::RemoveTemplate("u"); }).Head(), "Assertion failed: i != _allTemplates.end()");
  EXPECT_EQ(CaptureFailure([] { TemplateLib::CopyTemplate("u"); }).Head(), "Error: Template u not found");
}

TEST_F(TemplateLibTest, ATemplateHoldsItsNameWhileItLivesAndDerivedCopiesStayIndependent) {
  // Shows three ways to make a template: plain content, a <base> with <changes>, where the base is
  // named or written inside, and any other element that carries a templateName and is itself the
  // content.
  ObjectSmartPointer<XmlElement> tree = ParseElement(
      "<tree>"
      "<Template templateName=\"base\"><box v=\"[v]\"><_inner_/></box></Template>"
      "<Template templateName=\"derived\"><base templateName=\"base\"/>"
      "<changes v=\"1\"><defineElement template=\"_inner_\"><i/></defineElement></changes></Template>"
      "<Template templateName=\"own\"><base><own w=\"[w]\"/></base><changes w=\"2\"/></Template>"
      "<div templateName=\"text\" width=\"10\">Paused</div>"
      "</tree>");
  WeakObjectSmartPointer<XmlElement> element = tree->GetFirstChildElement();
  {
    // The base has to be registered first, because the next element looks it up by name while it
    // is being constructed.
    ObjectSmartPointer<Template> base(new Template(element));
    element = element->GetNextElement();
    ObjectSmartPointer<Template> derived(new Template(element));
    element = element->GetNextElement();
    ObjectSmartPointer<Template> own(new Template(element));
    element = element->GetNextElement();
    // Built from the <div> itself and not from a <Template> around it.
    ObjectSmartPointer<Template> div(new Template(element));
    // The four constructors have read everything in the tree, the <changes> included, so no
    // marking is needed in this test.
    EXPECT_TRUE(tree->IsAllVisited());
    EXPECT_EQ(Show(TemplateLib::GetTemplate("derived")), "<box v=\"1\"><i></i></box>");
    EXPECT_EQ(Show(TemplateLib::GetTemplate("own")), "<own w=\"2\"></own>");
    // The stored copy has lost the templateName attribute, so elements made from it do not carry
    // it, while the next check shows that the source keeps it.
    EXPECT_EQ(Show(TemplateLib::GetTemplate("text")), "<div width=\"10\">Paused</div>");
    EXPECT_EQ(Show(element), "<div templateName=\"text\" width=\"10\">Paused</div>");

    // Letting go of the object takes its name out of the table.
    base = ObjectSmartPointer<Template>();
    EXPECT_EQ(CaptureFailure([] { TemplateLib::GetTemplate("base"); }).Head(), "Error: Template base not found");
    // The derived template was made from a copy with the changes already applied, so it does not
    // need its base any longer.
    EXPECT_EQ(Show(TemplateLib::GetTemplate("derived")), "<box v=\"1\"><i></i></box>");
    // The name is free again.
    ObjectSmartPointer<XmlElement> again = ParseElement("<Template templateName=\"base\"><other/></Template>");
    ObjectSmartPointer<Template> second(new Template(again));
    EXPECT_EQ(Show(TemplateLib::GetTemplate("base")), "<other></other>");
  }
  // Leaving the block above released the remaining objects, and with them went the last names.
  EXPECT_TRUE(TemplateLib::_allTemplates.empty());
}

TEST_F(TemplateLibTest, TheFirstFormLeavesChangesUnreadAndABaseNeedsContent) {
  // With no <base>, the first element is the template, and the <changes> beside it is not applied.
  ObjectSmartPointer<XmlElement> first = ParseElement("<Template templateName=\"t\"><a v=\"[v]\"/><changes v=\"1\"/></Template>");
  {
    ObjectSmartPointer<Template> t(new Template(first));
    EXPECT_EQ(Show(TemplateLib::GetTemplate("t")), "<a v=\"[v]\"></a>");
    // The skipped <changes> stays unread, which is how a misplaced one can be noticed later.
    EXPECT_FALSE(first->IsAllVisited());
  }
  // Needed because the <changes> is still unread; the other parts were read by the constructor.
  first->MarkAllVisited();
  // A <base> needs either a child or a templateName, and this one has neither.
  ObjectSmartPointer<XmlElement> empty = ParseElement("<Template templateName=\"u\"><base/></Template>");
  EXPECT_EQ(FailureOn(empty, [&] { ObjectSmartPointer<Template> t(new Template(empty)); }),
            "Error: <base> holds no element and names no template");
  // A constructor that fails must not leave its name behind, or a second attempt would be refused
  // as a name used twice.
  EXPECT_EQ(TemplateLib::_allTemplates.count("u"), 0u);
  // The same check for a <Template> that is empty altogether, which has its own message.
  ObjectSmartPointer<XmlElement> none = ParseElement("<Template templateName=\"v\"/>");
  EXPECT_EQ(FailureOn(none, [&] { ObjectSmartPointer<Template> t(new Template(none)); }),
            "Error: <Template> holds no element");
  EXPECT_EQ(TemplateLib::_allTemplates.count("v"), 0u);
}

}  // namespace
