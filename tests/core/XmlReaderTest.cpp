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
  // The scope covers the parse and the destruction of d alike, since both can fail an assertion.
  AssertionCatchScope scope;
  try {
    Document d = ParseDocument(text);
    // Without this, dropping d would fail on its unread nodes, and a text that parses would be
    // reported as an error.
    d->GetRoot()->MarkAllVisited();
  } catch (const AssertionFailedException& e) {
    return e.Message();
  }
  return std::string();
}

std::string WrittenBack(const std::string& text) {
  Document d = ParseDocument(text);
  // Nothing here marks the nodes, yet d is dropped on return: writing a document counts as reading
  // it.
  return XmlToString(d);
}

struct BadInput {
  std::string input;
  std::string text;    // told under the caption "Error"
  std::string source;  // the file of the reader that reports it
};

TEST(XmlReader, EveryErrorIsToldInWordsByTheReaderThatFindsIt) {
  // In Russian: the name of the closing tag c does not match the name of the opening tag a. The
  // line break is part of the message.
  const std::string MISMATCH = "Имя закрывающего тега c\nне соответствует имени открывающего тега a";
  const std::string NAME_RULE = ": a name begins with a letter, \"_\" or \":\"";
  // The source column follows the reader at work when the input goes wrong. For input that ends
  // too early, "<a" is told by XmlSpaceRead, "<a>" by XmlElementRead and "<a>text" by XmlTextRead.
  // DOCTYPE and CDATA fail in XmlInText because a comment is the only thing accepted after "<!".
  const BadInput cases[] = {
      {"", "Expected \"<\", found the end of the input", "XmlInText.cpp"},
      {"text", "Expected \"<\", found \"t\"", "XmlInText.cpp"},
      {"<a>", "The input ends inside <a>", "XmlElementRead.cpp"},
      {"<a", "Expected white space, found the end of the input", "XmlSpaceRead.cpp"},
      {"<a x='1'", "Expected white space, found the end of the input", "XmlSpaceRead.cpp"},
      {"<a x='1'y='2'/>", "Expected white space, found \"y\"", "XmlSpaceRead.cpp"},
      {"<a x/>", "Expected \"=\", found \"/\"", "XmlEqRead.cpp"},
      {"<a x=1/>", "Expected a quote (\" or ') to begin the value of \"x\", found \"1\"", "XmlAttributeRead.cpp"},
      {"<a x='<'/>", "\"<\" may not stand in the value of the attribute \"x\"", "XmlAttributeRead.cpp"},
      {"<a x='1", "The input ends inside the value of the attribute \"x\"", "XmlAttributeRead.cpp"},
      {std::string("<a x='\x01'/>"), "The byte 0x01 may not stand in the value of the attribute \"x\"",
       "XmlAttributeRead.cpp"},
      {"<a x='1' x='2'/>", "The attribute \"x\" is given twice in <a>", "XmlElementRead.cpp"},
      {"<a>b</c>", MISMATCH, "XmlElementRead.cpp"},
      {"<a>text", "The input ends inside a text", "XmlTextRead.cpp"},
      {std::string("<a>\x02</a>"), "The byte 0x02 may not stand in <a>", "XmlElementRead.cpp"},
      {std::string("<a>x\x02</a>"), "The byte 0x02 may not stand in a text", "XmlTextRead.cpp"},
      {"<a>&#x;</a>", "Expected a hexadecimal digit after \"&#x\", found \";\"", "XmlCharReferenceRead.cpp"},
      {"<a>&#X41;</a>", "Expected a decimal digit or \"x\" after \"&#\", found \"X\"", "XmlCharReferenceRead.cpp"},
      {"<a>&#;</a>", "Expected a decimal digit or \"x\" after \"&#\", found \";\"", "XmlCharReferenceRead.cpp"},
      {"<a>&#256;</a>", "The character reference \"&#256\" is above 255: a reference stands for one byte",
       "XmlCharReferenceRead.cpp"},
      {"<a>&#x100;</a>", "The character reference \"&#x100\" is above 255: a reference stands for one byte",
       "XmlCharReferenceRead.cpp"},
      {"<a>&nbsp;</a>", "The value \"entity\" is \"nbsp\": it must be \"lt\", \"gt\", \"amp\", \"quot\" or \"apos\"",
       "XmlCharReferenceRead.cpp"},
      {"<a>& b</a>", "Expected a name, found \" \"" + NAME_RULE, "XmlInText.cpp"},
      {"<a>&lt</a>", "Expected \";\", found \"<\"", "XmlInText.cpp"},
      {"<a><!-- x -- y --></a>", "Expected \">\", found \" \"", "XmlInText.cpp"},
      {"<a><!-- x", "The input ends inside a comment", "XmlComment.cpp"},
      {std::string("<a><!-- \x03 --></a>"), "The byte 0x03 may not stand in a comment", "XmlComment.cpp"},
      {"<!DOCTYPE a><a/>", "Expected \"<!--\", found \"<!D\"", "XmlInText.cpp"},
      {"<a><![CDATA[x]]></a>", "Expected \"<!--\", found \"<![\"", "XmlInText.cpp"},
      {"<a><?pi?></a>", "Expected a name, found \"?\"" + NAME_RULE, "XmlInText.cpp"},
      {"< a/>", "Expected a name, found \" \"" + NAME_RULE, "XmlInText.cpp"},
      {"<a></ a>", "Expected a name, found \" \"" + NAME_RULE, "XmlInText.cpp"},
      {"<a/><b/>", "Expected only white space and comments after the root element, found \"<\"",
       "XmlDocumentRead.cpp"},
      {"<a/>text", "Expected only white space and comments after the root element, found \"t\"",
       "XmlDocumentRead.cpp"},
      {" <?xml version='1.0'?><a/>", "Expected a name, found \"?\"" + NAME_RULE, "XmlInText.cpp"},
      {"<?xml version='1.1'?><a/>", "Expected \"1.0\", found \"1.1\"", "XmlInText.cpp"},
      {"<?xml-x?><a/>", "Expected white space, found \"-\"", "XmlSpaceRead.cpp"},
      {"<?pi?><a/>", "Expected \"<?xml\", found \"<?p\"", "XmlInText.cpp"},
      {"<?xml version=1.0?><a/>", "Expected a quote (\" or ') to begin the version, found \"1\"",
       "XmlDeclarationRead.cpp"},
      {"<?xml version='1.0\"?><a/>", "Expected the version's closing quote, found '\"'", "XmlDeclarationRead.cpp"},
      {"<?xml version='1.0' standalone='yes'?><a/>", "Expected \"encoding\", found \"s\"", "XmlInText.cpp"},
      {"<?xml version='1.0' encoding='1x'?><a/>", "Expected a letter to begin the encoding's name, found \"1\"",
       "XmlDeclarationRead.cpp"},
      {"<?xml version='1.0' encoding='a:b'?><a/>",
       "Expected the encoding's closing quote, found \":\": an encoding's name holds letters, digits, \"-\", "
       "\".\" and \"_\"",
       "XmlDeclarationRead.cpp"},
      {"<?xml version='1.0' encoding=x?><a/>", "Expected a quote (\" or ') to begin the encoding, found \"x\"",
       "XmlDeclarationRead.cpp"},
      {"<?xml version ?><a/>", "Expected \"=\", found \"?\"", "XmlEqRead.cpp"},
      {"<?xml version='1.0' encoding='US-ASCII'?><a>\xE9</a>",
       "The input declares the encoding \"us-ascii\" but holds the byte 0xE9", "XmlInText.cpp"},
  };
  for (const BadInput& c : cases) {
    std::string message = ParseFailure(c.input);
    // The line number in the reader follows this prefix and is left out of the comparison, so
    // editing a reader does not break the rows. For "<a x/>" the prefix ends in
    // "core/XmlEqRead.cpp, line ".
    std::string expected = "Error: " + c.text + "\n\ncore/" + c.source + ", line ";
    // Input that parses by mistake gives an empty message. substr at position 0 accepts that, so
    // the row fails normally and names its input.
    EXPECT_EQ(message.substr(0, expected.size()), expected) << "input: " << c.input;
  }
}

TEST(XmlReader, ValuesDecodeReferencesAndKeepEveryOtherByte) {
  // &#65; and &#x42; are A and B, and the five names give the markup characters. Leading zeros do
  // not matter: &#0255; is the byte 0xFF, the highest a reference can reach. Inside single quotes
  // a bare double quote, tab, line feed and ">" stand as they are.
  Document d = ParseDocument(
      "<a v='&#65;&#x42;&lt;&amp;&quot;&apos;&gt;\"\t\n>&#0255;&#0;'>&#65;&#x42;&lt;&amp;&quot;&apos;&gt;</a>");
  WeakObjectSmartPointer<XmlElement> a = d->GetRoot();
  // The zero byte is added by a separate constructor, because a string built from a literal ends
  // at its first zero.
  std::string expected = std::string("AB<&\"'>\"\t\n>\xFF") + std::string(1, '\0');
  EXPECT_EQ(a->GetAttribute("v")->GetValue(), expected);
  EXPECT_EQ(a->GetText(), "AB<&\"'>");
  // Bytes above 0x7F come out unchanged, with no conversion to another encoding. That holds
  // without a declaration here and with one in d3.
  std::string cyrillic = "<a v='\xCF\xF0\xE8'>\xE2\xE5\xF2</a>";
  Document d2 = ParseDocument(cyrillic);
  EXPECT_EQ(d2->GetRoot()->GetStringAttribute("v"), "\xCF\xF0\xE8");
  EXPECT_EQ(d2->GetRoot()->GetText(), "\xE2\xE5\xF2");
  Document d3 = ParseDocument("<?xml version='1.0' encoding='windows-1251'?><a>\xE9</a>");
  EXPECT_EQ(d3->_xmlDeclaration->GetEncodingName(), "windows-1251");
  // The result is not needed, but the text must be read before d3 is dropped.
  d3->GetRoot()->GetText();
}

TEST(XmlReader, LineEndsFoldToLineFeedsAndNoCarriageReturnReachesAValue) {
  // CR LF is one line end and a lone CR is another, so the value gets two line feeds from its
  // three control characters, not three.
  Document d = ParseDocument("<a v='1\r\n2\r3'>x\r\ny\rz</a>");
  EXPECT_EQ(d->GetRoot()->GetStringAttribute("v"), "1\n2\n3");
  EXPECT_EQ(d->GetRoot()->GetText(), "x\ny\nz");
}

TEST(XmlReader, WhiteSpaceTextsAreReadAlreadyAndCommentsStay) {
  Document d = ParseDocument("<!--before--> <a>\n\t<b/>\n\t<!--inside-->\n</a>\n<!--after-->");
  WeakObjectSmartPointer<XmlElement> a = d->GetRoot();
  // After clearing, b is the one node left unread, since white space and the comment still count
  // as read. That is why finding b alone turns the answer to true.
  a->ClearAllVisited();
  EXPECT_FALSE(a->IsAllVisited());
  a->GetFirstChildElement("b");
  EXPECT_TRUE(a->IsAllVisited());
  // The space between the comment and <a> is not counted: _nodes holds just the comment.
  ASSERT_EQ(d->_miscBefore->_nodes.size(), 1u);
  ASSERT_EQ(d->_miscAfter->_nodes.size(), 1u);
  EXPECT_EQ(dynamic_cast<XmlComment*>(d->_miscAfter->_nodes[0]._object)->GetValue(), "after");
  WeakObjectSmartPointer<XmlNode> space = a->FirstChildUnmarked();
  EXPECT_FALSE(space->IsSignificant());
  // White space is set apart only when a text holds nothing else. Around words it belongs to the
  // value.
  Document words = ParseDocument("<a> two words </a>");
  EXPECT_EQ(words->GetRoot()->GetText(), " two words ");
}

TEST(XmlReader, EmptyElementFormsAreKeptAndAChildTurnsThemIntoPairs) {
  Document d = ParseDocument("<r>\n\t<e/>\n\t<p></p>\n</r>");
  WeakObjectSmartPointer<XmlElement> r = d->GetRoot();
  WeakObjectSmartPointer<XmlElement> e = r->GetFirstChildElement("e");
  WeakObjectSmartPointer<XmlElement> p = r->GetFirstChildElement("p");
  // Neither element has a child, so this flag is what remembers which of the two forms was read.
  EXPECT_TRUE(dynamic_cast<XmlElementRead*>(e._object)->_isEmpty);
  EXPECT_FALSE(dynamic_cast<XmlElementRead*>(p._object)->_isEmpty);
  EXPECT_TRUE(p->GetFirstChildNode() == NULL);
  // The end tag follows a '>' directly, so the writer starts it on a new line.
  EXPECT_EQ(XmlToString(d), "<r>\n\t<e/>\n\t<p>\n\t</p>\n</r>");
  // A child overrules the form that was read, so <e/> becomes a pair of tags. Around a text no
  // line break is added, while q follows a tag directly and gets its own line, one tab deeper than
  // p.
  e->AddChildNode(ObjectSmartPointer<XmlNode>(new XmlText("x")));
  p->AddChildNode(ObjectSmartPointer<XmlNode>(new XmlElement("q")));
  EXPECT_EQ(XmlToString(d), "<r>\n\t<e>x</e>\n\t<p>\n\t\t<q/>\n\t</p>\n</r>");
}

TEST(XmlReader, AReadDocumentIsWrittenBackAsItWasRead) {
  // The rows hold details that the decoded values lose: the spaces around "=", the kind of quote,
  // the space before ">" and the spelling of references, where &#65; reads as A but is written as
  // &#65; again. In the last row one space on each side of the comment is enough to keep the
  // writer from adding line breaks.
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
  // The added line break goes between the tags. The spacing inside them, around "=" and before
  // each ">", stays as read.
  EXPECT_EQ(WrittenBack("<a  x = '1'  ></a >"), "<a  x = '1'  >\n</a >");
  // A comment that touches the tags around it is put on a line of its own, like an element.
  EXPECT_EQ(WrittenBack("<a><!----></a>"), "<a>\n\t<!---->\n</a>");
  // CR LF input is written back with line feeds.
  EXPECT_EQ(WrittenBack("<a>\r\n\t<b x='1'/>\r\n</a>\r\n"), "<a>\n\t<b x='1'/>\n</a>\n");
}

TEST(XmlReader, AttributesAddedLaterAreWrittenInTheWritersOwnForm) {
  Document d = ParseDocument("<a  x = '1'/>");
  // The value is given as plain text and escaped on writing: the quote after q comes out as
  // &quot;, because the writer puts values it forms itself between double quotes.
  d->GetRoot()->SetStringAttribute("y", "q\"");
  EXPECT_EQ(XmlToString(d), "<a  x = '1' y=\"q&quot;\"/>");
}

TEST(XmlReader, DeepNestingIsRefusedBeforeItCanExhaustTheStack) {
  // The limit is taken from the reader, but the messages below spell it as 2000, so a change of
  // MAX_DEPTH means changing them too.
  const int depth = XmlInText::MAX_DEPTH;
  std::string ok;
  for (int i = 0; i < depth; ++i) ok += "<a>";
  for (int i = 0; i < depth; ++i) ok += "</a>";
  // Exactly MAX_DEPTH levels still pass; the one extra pair around them below is the first to
  // fail.
  EXPECT_EQ(ParseFailure(ok), "");
  std::string tooDeep = "<a>" + ok + "</a>";
  EXPECT_NE(ParseFailure(tooDeep).find("Error: Elements nest deeper than 2000 levels"), std::string::npos);
  std::string unclosed;
  // None of these is closed, so the input is also wrong at its end. Getting the depth message
  // instead shows that parsing stops on the way down, long before a million levels are open.
  for (int i = 0; i < 1000000; ++i) unclosed += "<a>";
  EXPECT_NE(ParseFailure(unclosed).find("Error: Elements nest deeper than 2000 levels"), std::string::npos);
}

TEST(XmlReader, ManyAttributesAndLongSiblingListsAreReadAndReleased) {
  std::string many = "<a";
  // A duplicate check that compared each name with all those before it would need about 1.25
  // billion comparisons here, so a slow one shows.
  for (int i = 0; i < 50000; ++i) many += " n" + std::to_string(i) + "='v'";
  many += "/>";
  Document d = ParseDocument(many);
  EXPECT_EQ(d->GetRoot()->GetStringAttribute("n49999"), "v");
  d->GetRoot()->MarkAllVisited();
  // The final "/>" is cut off to make room for a second n777, with 49222 other attributes between
  // the two.
  std::string dup = many.substr(0, many.size() - 2) + " n777='w'/>";
  EXPECT_NE(ParseFailure(dup).find("Error: The attribute \"n777\" is given twice in <a>"), std::string::npos);
  std::string siblings = "<a>";
  // A release that called itself once for each following sibling would need 300000 nested calls
  // when s is dropped.
  for (int i = 0; i < 300000; ++i) siblings += "<b/>";
  siblings += "</a>";
  Document s = ParseDocument(siblings);
  s->GetRoot()->MarkAllVisited();
}

TEST(XmlReader, AReadDocumentWithUnreadPartsFailsWhenDropped) {
  // The document is a temporary dropped at the end of its statement, so the parse succeeds and the
  // failure comes from the destruction.
  EXPECT_EXIT({ ParseDocument("<a><b/></a>"); }, ::testing::ExitedWithCode(1), "_isVisited");
  EXPECT_EXIT({ ParseDocument("<a x='1'/>"); }, ::testing::ExitedWithCode(1), "_isVisited");
  // This runs in the test's own process, where a failed check would end the whole run.
  ParseDocument("<a>\n</a>");  // white space and the root itself need no reading
}

}  // namespace

// Text built into XML by string keeps its markup characters as text once read back.
TEST(XmlReader, EscapedTextReadsBackAsItWas) {
  EXPECT_EQ(XmlUtil::EscapeText("plain text"), "plain text");
  EXPECT_EQ(XmlUtil::EscapeText("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
  const std::string text = "Fish & chips <3 \"quoted\" 'too'";
  // The value stands between double quotes, so the escaped quotes are what keep it from ending
  // before the word "quoted". Between the tags they would not need escaping, but one function
  // serves both places.
  Document d = ParseDocument("<e value=\"" + XmlUtil::EscapeText(text) + "\">" + XmlUtil::EscapeText(text) + "</e>");
  EXPECT_EQ(d->GetRoot()->GetStringAttribute("value"), text);
  EXPECT_EQ(d->GetRoot()->GetText(), text);
  d->GetRoot()->MarkAllVisited();
}
