// The strict XML reader on text in memory: one row per error, values, references and the written-back form.
#include <gtest/gtest.h>

#include "core/XmlDocumentRead.h"
#include "core/XmlElementRead.h"
#include "core/XmlOutText.h"
#include "core/XmlText.h"
#include "core/XmlUtil.h"
#include "support/ParsedXml.h"

namespace {

using Document = ObjectSmartPointer<XmlDocumentRead>;
using testsupport::ParseDocument;

// The complete failure message, or "" when the text parses.
std::string ParseFailure(const std::string& text) {
  AssertionCatchScope scope;
  try {
    Document d = ParseDocument(text);
    d->GetRoot()->MarkAllVisited();
  } catch (const AssertionFailedException& e) {
    return e.Message();
  }
  return std::string();
}

std::string WrittenBack(const std::string& text) {
  Document d = ParseDocument(text);
  return XmlToString(d);
}

struct BadInput {
  std::string input;
  std::string caption;
  std::string text;
  std::string source;  // the file of the reader that reports it
};

TEST(XmlReader, EveryErrorHasItsReaderCaptionAndText) {
  const std::string E = "Error", A = "Assertion failed";
  const BadInput cases[] = {
      {"", A, "GetCurrent() == c", "XmlInText.h"},
      {"text", A, "GetCurrent() == c", "XmlInText.h"},
      {"<a>", A, "false", "XmlElementRead.cpp"},
      {"<a", A, "in->IsSpace()", "XmlSpaceRead.cpp"},
      {"<a x='1'", A, "in->IsSpace()", "XmlSpaceRead.cpp"},
      {"<a x='1'y='2'/>", A, "in->IsSpace()", "XmlSpaceRead.cpp"},
      {"<a x/>", A, "in->GetCurrent() == '='", "XmlEqRead.cpp"},
      {"<a x=1/>", A, "in->IsQuote()", "XmlAttributeRead.cpp"},
      {"<a x='<'/>", A, "false", "XmlAttributeRead.cpp"},
      {"<a x='1", A, "false", "XmlAttributeRead.cpp"},
      {std::string("<a x='\x01'/>"), A, "false", "XmlAttributeRead.cpp"},
      {"<a x='1' x='2'/>", A, "GetAttribute(newAttribute->GetName()) == NULL", "XmlElement.cpp"},
      {"<a>b</c>", E, "Имя закрывающего тега c\nне соответствует имени открывающего тега a", "XmlElementRead.cpp"},
      {"<a>text", A, "false", "XmlTextRead.cpp"},
      {std::string("<a>\x02</a>"), A, "false", "XmlElementRead.cpp"},
      {std::string("<a>x\x02</a>"), A, "false", "XmlTextRead.cpp"},
      {"<a>&#x;</a>", A, "in->IsHex()", "XmlCharReferenceRead.cpp"},
      {"<a>&#X41;</a>", A, "in->IsDec()", "XmlCharReferenceRead.cpp"},
      {"<a>&#;</a>", A, "in->IsDec()", "XmlCharReferenceRead.cpp"},
      {"<a>&#256;</a>", A, "0 <= value && value <= 255", "XmlCharReferenceRead.cpp"},
      {"<a>&#x100;</a>", A, "0 <= value && value <= 255", "XmlCharReferenceRead.cpp"},
      {"<a>&nbsp;</a>", A, "false", "XmlCharReferenceRead.cpp"},
      {"<a>& b</a>", A, "IsFirstNameLetter()", "XmlInText.cpp"},
      {"<a>&lt</a>", A, "GetCurrent() == c", "XmlInText.h"},
      {"<a><!-- x -- y --></a>", A, "GetCurrent() == c", "XmlInText.h"},
      {"<a><!-- x", A, "false", "XmlComment.cpp"},
      {std::string("<a><!-- \x03 --></a>"), A, "false", "XmlComment.cpp"},
      {"<!DOCTYPE a><a/>", A, "GetCurrent() == c", "XmlInText.h"},
      {"<a><![CDATA[x]]></a>", A, "GetCurrent() == c", "XmlInText.h"},
      {"<a><?pi?></a>", A, "IsFirstNameLetter()", "XmlInText.cpp"},
      {"< a/>", A, "IsFirstNameLetter()", "XmlInText.cpp"},
      {"<a></ a>", A, "IsFirstNameLetter()", "XmlInText.cpp"},
      {"<a/><b/>", A, "in->GetCurrent() == in->END", "XmlDocumentRead.cpp"},
      {"<a/>text", A, "in->GetCurrent() == in->END", "XmlDocumentRead.cpp"},
      {" <?xml version='1.0'?><a/>", A, "IsFirstNameLetter()", "XmlInText.cpp"},
      {"<?xml version='1.1'?><a/>", A, "GetCurrent() == c", "XmlInText.h"},
      {"<?xml-x?><a/>", A, "in->IsSpace()", "XmlSpaceRead.cpp"},
      {"<?pi?><a/>", A, "GetCurrent() == c", "XmlInText.h"},
      {"<?xml version=1.0?><a/>", A, "in->IsQuote()", "XmlDeclarationRead.cpp"},
      {"<?xml version='1.0\"?><a/>", A, "in->GetCurrent() == _versionQuote", "XmlDeclarationRead.cpp"},
      {"<?xml version='1.0' standalone='yes'?><a/>", A, "GetCurrent() == c", "XmlInText.h"},
      {"<?xml version='1.0' encoding='1x'?><a/>", A, "in->IsFirstEncodingLetter()", "XmlDeclarationRead.cpp"},
      {"<?xml version='1.0' encoding='a:b'?><a/>", A, "in->GetCurrent() == _encodingQuote",
       "XmlDeclarationRead.cpp"},
      {"<?xml version='1.0' encoding=x?><a/>", A, "in->IsQuote()", "XmlDeclarationRead.cpp"},
      {"<?xml version ?><a/>", A, "in->GetCurrent() == '='", "XmlEqRead.cpp"},
      {"<?xml version='1.0' encoding='US-ASCII'?><a>\xE9</a>", A, "0 <= c && c <= 127", "XmlInText.cpp"},
  };
  for (const BadInput& c : cases) {
    std::string message = ParseFailure(c.input);
    std::string expected = c.caption + ": " + c.text + "\n\ncore/" + c.source + ", line ";
    EXPECT_EQ(message.substr(0, expected.size()), expected) << "input: " << c.input;
  }
}

TEST(XmlReader, ValuesDecodeReferencesAndKeepEveryOtherByte) {
  Document d = ParseDocument(
      "<a v='&#65;&#x42;&lt;&amp;&quot;&apos;&gt;\"\t\n>&#0255;&#0;'>&#65;&#x42;&lt;&amp;&quot;&apos;&gt;</a>");
  WeakObjectSmartPointer<XmlElement> a = d->GetRoot();
  std::string expected = std::string("AB<&\"'>\"\t\n>\xFF") + std::string(1, '\0');
  EXPECT_EQ(a->GetAttribute("v")->GetValue(), expected);
  EXPECT_EQ(a->GetText(), "AB<&\"'>");
  std::string cyrillic = "<a v='\xCF\xF0\xE8'>\xE2\xE5\xF2</a>";
  Document d2 = ParseDocument(cyrillic);
  EXPECT_EQ(d2->GetRoot()->GetStringAttribute("v"), "\xCF\xF0\xE8");
  EXPECT_EQ(d2->GetRoot()->GetText(), "\xE2\xE5\xF2");
  Document d3 = ParseDocument("<?xml version='1.0' encoding='windows-1251'?><a>\xE9</a>");
  EXPECT_EQ(d3->_xmlDeclaration->GetEncodingName(), "windows-1251");
  d3->GetRoot()->GetText();
}

TEST(XmlReader, LineEndsFoldToLineFeedsAndNoCarriageReturnReachesAValue) {
  Document d = ParseDocument("<a v='1\r\n2\r3'>x\r\ny\rz</a>");
  EXPECT_EQ(d->GetRoot()->GetStringAttribute("v"), "1\n2\n3");
  EXPECT_EQ(d->GetRoot()->GetText(), "x\ny\nz");
}

TEST(XmlReader, WhiteSpaceTextsAreReadAlreadyAndCommentsStay) {
  Document d = ParseDocument("<!--before--> <a>\n\t<b/>\n\t<!--inside-->\n</a>\n<!--after-->");
  WeakObjectSmartPointer<XmlElement> a = d->GetRoot();
  a->ClearAllVisited();
  EXPECT_FALSE(a->IsAllVisited());
  a->GetFirstChildElement("b");
  EXPECT_TRUE(a->IsAllVisited());
  ASSERT_EQ(d->_miscBefore->_nodes.size(), 1u);
  ASSERT_EQ(d->_miscAfter->_nodes.size(), 1u);
  EXPECT_EQ(dynamic_cast<XmlComment*>(d->_miscAfter->_nodes[0]._object)->GetValue(), "after");
  WeakObjectSmartPointer<XmlNode> space = a->FirstChildUnmarked();
  EXPECT_FALSE(space->IsSignificant());
  Document words = ParseDocument("<a> two words </a>");
  EXPECT_EQ(words->GetRoot()->GetText(), " two words ");
}

TEST(XmlReader, EmptyElementFormsAreKeptAndAChildTurnsThemIntoPairs) {
  Document d = ParseDocument("<r>\n\t<e/>\n\t<p></p>\n</r>");
  WeakObjectSmartPointer<XmlElement> r = d->GetRoot();
  WeakObjectSmartPointer<XmlElement> e = r->GetFirstChildElement("e");
  WeakObjectSmartPointer<XmlElement> p = r->GetFirstChildElement("p");
  EXPECT_TRUE(dynamic_cast<XmlElementRead*>(e._object)->_isEmpty);
  EXPECT_FALSE(dynamic_cast<XmlElementRead*>(p._object)->_isEmpty);
  EXPECT_TRUE(p->GetFirstChildNode() == NULL);
  // The end tag follows a '>' directly, so the writer starts it on a new line.
  EXPECT_EQ(XmlToString(d), "<r>\n\t<e/>\n\t<p>\n\t</p>\n</r>");
  e->AddChildNode(ObjectSmartPointer<XmlNode>(new XmlText("x")));
  p->AddChildNode(ObjectSmartPointer<XmlNode>(new XmlElement("q")));
  EXPECT_EQ(XmlToString(d), "<r>\n\t<e>x</e>\n\t<p>\n\t\t<q/>\n\t</p>\n</r>");
}

TEST(XmlReader, AReadDocumentIsWrittenBackAsItWasRead) {
  const std::string sources[] = {
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!-- head -->\n<Storage>\n\t<Player name=\"a\"/>\n</Storage>\n",
      "<?xml version = '1.0'  encoding= 'UTF-8' ?>\n<a/>",
      "<?xml\tversion='1.0' ?>\n<a/>",
      "<a  x = \"1\"\ty='it\"s'  > </a >",
      "<a x='&#65;&#x4a;&lt;&amp;&quot;&apos;&gt;'>&#65;&#x4a;&lt;&amp;&quot;&apos;&gt; more</a>",
      "<a>\n  <b/> <!--c-->text<d>e</d>\n</a>\n\n<!--tail-->\n",
      "<a/>",
      "<a> <!----> </a>",
  };
  for (const std::string& source : sources) {
    EXPECT_EQ(WrittenBack(source), source);
  }
  // Tags with nothing between them get the writer's line break and tabs.
  EXPECT_EQ(WrittenBack("<a><b><c/></b></a>"), "<a>\n\t<b>\n\t\t<c/>\n\t</b>\n</a>");
  EXPECT_EQ(WrittenBack("<a  x = '1'  ></a >"), "<a  x = '1'  >\n</a >");
  EXPECT_EQ(WrittenBack("<a><!----></a>"), "<a>\n\t<!---->\n</a>");
  // CR LF input is written back with line feeds.
  EXPECT_EQ(WrittenBack("<a>\r\n\t<b x='1'/>\r\n</a>\r\n"), "<a>\n\t<b x='1'/>\n</a>\n");
}

TEST(XmlReader, AttributesAddedLaterAreWrittenInTheWritersOwnForm) {
  Document d = ParseDocument("<a  x = '1'/>");
  d->GetRoot()->SetStringAttribute("y", "q\"");
  EXPECT_EQ(XmlToString(d), "<a  x = '1' y=\"q&quot;\"/>");
}

TEST(XmlReader, DeepNestingIsRefusedBeforeItCanExhaustTheStack) {
  const int depth = XmlInText::MAX_DEPTH;
  std::string ok;
  for (int i = 0; i < depth; ++i) ok += "<a>";
  for (int i = 0; i < depth; ++i) ok += "</a>";
  EXPECT_EQ(ParseFailure(ok), "");
  std::string tooDeep = "<a>" + ok + "</a>";
  EXPECT_NE(ParseFailure(tooDeep).find("_depth <= MAX_DEPTH"), std::string::npos);
  std::string unclosed;
  for (int i = 0; i < 1000000; ++i) unclosed += "<a>";
  EXPECT_NE(ParseFailure(unclosed).find("_depth <= MAX_DEPTH"), std::string::npos);
}

TEST(XmlReader, ManyAttributesAndLongSiblingListsAreReadAndReleased) {
  std::string many = "<a";
  for (int i = 0; i < 50000; ++i) many += " n" + std::to_string(i) + "='v'";
  many += "/>";
  Document d = ParseDocument(many);
  EXPECT_EQ(d->GetRoot()->GetStringAttribute("n49999"), "v");
  d->GetRoot()->MarkAllVisited();
  std::string dup = many.substr(0, many.size() - 2) + " n777='w'/>";
  EXPECT_NE(ParseFailure(dup).find("GetAttribute(newAttribute->GetName()) == NULL"), std::string::npos);
  std::string siblings = "<a>";
  for (int i = 0; i < 300000; ++i) siblings += "<b/>";
  siblings += "</a>";
  Document s = ParseDocument(siblings);
  s->GetRoot()->MarkAllVisited();
}

TEST(XmlReader, AReadDocumentWithUnreadPartsFailsWhenDropped) {
  EXPECT_EXIT({ ParseDocument("<a><b/></a>"); }, ::testing::ExitedWithCode(1), "_isVisited");
  EXPECT_EXIT({ ParseDocument("<a x='1'/>"); }, ::testing::ExitedWithCode(1), "_isVisited");
  ParseDocument("<a>\n</a>");  // white space and the root itself need no reading
}

}  // namespace

// Text built into XML by string keeps its markup characters as text once read back.
TEST(XmlReader, EscapedTextReadsBackAsItWas) {
  EXPECT_EQ(XmlUtil::EscapeText("plain text"), "plain text");
  EXPECT_EQ(XmlUtil::EscapeText("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
  const std::string text = "Fish & chips <3 \"quoted\" 'too'";
  Document d = ParseDocument("<e value=\"" + XmlUtil::EscapeText(text) + "\">" + XmlUtil::EscapeText(text) + "</e>");
  EXPECT_EQ(d->GetRoot()->GetStringAttribute("value"), text);
  EXPECT_EQ(d->GetRoot()->GetText(), text);
  d->GetRoot()->MarkAllVisited();
}
