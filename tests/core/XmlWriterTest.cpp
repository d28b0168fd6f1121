// The XML writer: exact text of trees made in memory, escapes, indentation and the unread report's marks.
#include <gtest/gtest.h>

#include "MadeXml.h"
#include "core/XmlComment.h"
#include "core/XmlDocument.h"
#include "core/XmlOutText.h"
#include "core/XmlText.h"

namespace {

using coretest::Element;
using coretest::NewElement;
using coretest::NewText;

std::string Written(const Element& element) { return XmlNodeToString(element); }

// The marked form goes through an XmlOutText made here, not through XmlNodeToString, so it shows
// the unread marks; the text is taken while the writer still lives.
std::string WrittenMarked(const Element& element) {
  ObjectSmartPointer<XmlOutText> out(new XmlOutText);
  element->WriteMarked(out);
  return out->GetText();
}

TEST(XmlWriter, AnEmptyRootDocumentIsOneEmptyElementTag) {
  ObjectSmartPointer<XmlDocument> d(new XmlDocument(NewElement("Storage")));
  EXPECT_EQ(XmlToString(d), "<Storage/>");
}

TEST(XmlWriter, ChildrenGoOnePerLineOneTabDeeperAndTextStaysOnItsLine) {
  Element a = NewElement("a");
  a->AddChildNode(NewElement("b"));
  Element c = NewElement("c");
  c->AddChildNode(NewText("x"));
  a->AddChildNode(c);
  EXPECT_EQ(Written(a), "<a>\n\t<b/>\n\t<c>x</c>\n</a>");
  // Mixed content: no break comes between "t" and <n/>, since the character before the "<" is no
  // ">". The closing </m> does follow a ">", so it goes on its own line, one tab deep.
  Element deep = NewElement("r");
  Element m = NewElement("m");
  m->AddChildNode(NewText("t"));
  m->AddChildNode(NewElement("n"));
  deep->AddChildNode(m);
  EXPECT_EQ(Written(deep), "<r>\n\t<m>t<n/>\n\t</m>\n</r>");
  // Writing a tree made in memory leaves it with no unread part.
  EXPECT_TRUE(a->IsAllVisited());
  deep->MarkAllVisited();
}

TEST(XmlWriter, AttributeAndTextEscapes) {
  struct Case {
    std::string value;
    std::string attribute;
    std::string text;
  };
  // Each value is written both ways. An attribute turns tab and line feed into numeric references
  // and escapes the double quote, while text keeps all three as they are; both escape the carriage
  // return. Bytes 7F and E9 pass unchanged. The last two strings are built with a length, without
  // which the zero byte would give an empty string.
  const Case cases[] = {
      {"\t\"&", "&#x09;&quot;&amp;", "\t\"&amp;"},
      {"<>'", "&lt;&gt;'", "&lt;&gt;'"},
      {"a\r\nb", "a&#x0D;&#x0A;b", "a&#x0D;\nb"},
      {std::string("\x01\x1F\x7F\xE9", 4), "&#x01;&#x1F;\x7F\xE9", "&#x01;&#x1F;\x7F\xE9"},
      {std::string(1, '\0'), "&#x00;", "&#x00;"},
  };
  for (const Case& c : cases) {
    Element e = NewElement("e");
    e->AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttribute("v", c.value)));
    e->AddChildNode(NewText(c.value));
    EXPECT_EQ(Written(e), "<e v=\"" + c.attribute + "\">" + c.text + "</e>");
  }
}

TEST(XmlWriter, TheWriterRefusesControlCharactersAndUnbalancedTabsOrComments) {
  struct Case {
    const char* name;
    void (*run)(XmlOutText&);
    // A regular expression looked for anywhere in the failure's message, hence the escaped
    // parentheses.
    const char* check;
  };
  const Case cases[] = {
      {"carriage return", [](XmlOutText& out) { out.PutChar('\r'); }, "XmlUtil::IsChar\\(c\\)"},
      {"decrease at zero", [](XmlOutText& out) { out.DecreaseTab(); }, "_tabNumber > 0"},
      {"end without begin", [](XmlOutText& out) { out.EndComment(); }, "_isInComment"},
      {"two begins",
       [](XmlOutText& out) {
         out.BeginComment();
         out.BeginComment();
       },
       "!_isInComment"},
      {"declaration before text", [](XmlOutText& out) { out.SetDeclaration(); }, "!_declaration.empty\\(\\)"},
      {"second declaration",
       [](XmlOutText& out) {
         out.PutString("<?xml?>");
         out.SetDeclaration();
         out.SetDeclaration();
       },
       "_declaration.empty\\(\\)"},
  };
  for (const Case& c : cases) {
    // While this scope lives a failed check throws AssertionFailedException, so one process can
    // run all the rows.
    AssertionCatchScope scope;
    ObjectSmartPointer<XmlOutText> out(new XmlOutText);
    try {
      c.run(*out.operator->());
      ADD_FAILURE() << c.name;
    } catch (const AssertionFailedException& e) {
      EXPECT_TRUE(testing::internal::RE::PartialMatch(e.Message(), c.check)) << c.name << ": " << e.Message();
    }
    // A writer must be back at tab zero when it is destroyed, as the exit check below shows, and
    // the "two begins" row leaves its comment open; both fields are reset so that the destructor
    // starts from a balanced state.
    out->_tabNumber = 0;
    out->_isInComment = false;
  }
  // No catch scope here: the writer is destroyed at the end of the block with one tab still open,
  // and that ends the child process with code 1.
  EXPECT_EXIT(
      {
        ObjectSmartPointer<XmlOutText> out(new XmlOutText);
        out->IncreaseTab();
      },
      ::testing::ExitedWithCode(1), "_tabNumber == 0");
}

TEST(XmlWriter, ALessThanAfterAGreaterThanBreaksTheLineExceptInsideAComment) {
  ObjectSmartPointer<XmlOutText> out(new XmlOutText);
  out->PutString("<a>");
  out->IncreaseTab();
  out->IncreaseTab();
  out->PutString("<b>");
  // Within the comment "<c>" follows a ">" and still stays on the line; after it, the "x" before
  // "<d>" is what prevents a break.
  out->BeginComment();
  out->PutString("<c>");
  out->EndComment();
  out->PutString("x<d>");
  out->DecreaseTab();
  out->DecreaseTab();
  EXPECT_EQ(out->GetText(), "<a>\n\t\t<b><c>x<d>");
}

TEST(XmlWriter, TheUnreadReportEnclosesWhatWasNotRead) {
  Element root = NewElement("root");
  root->AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttribute("read", "1")));
  root->AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttribute("unread", "a&b")));
  Element seen = NewElement("seen");
  seen->AddChildNode(NewText("words"));
  root->AddChildNode(seen);
  Element missed = NewElement("missed");
  missed->AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttribute("k", "v")));
  root->AddChildNode(missed);
  // Clears the marks first, so that only the two lookups below count as reading. Finding "seen"
  // marks that element but not its text, so "words" is enclosed alone, while "missed" is enclosed
  // whole, with no separate marks round its attribute.
  root->ClearAllVisited();
  root->GetAttribute("read");
  root->GetFirstChildElement("seen");
  EXPECT_EQ(WrittenMarked(root),
            "<root read=\"1\" <<unread=\"a&amp;b\">>>\n"
            "\t<seen> <<words>> </seen>\n"
            "\t<<missed k=\"v\"/>>\n"
            "</root>");
  EXPECT_TRUE(root->IsAllVisited() == false);  // the unread attribute keeps its clear mark
  root->MarkAllVisited();
}

}  // namespace
