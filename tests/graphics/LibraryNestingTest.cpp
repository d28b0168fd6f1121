// The libraries' scan: tables of texts with the depth, the attributes and the levels it measures, each
// held to what TinyXML makes of the same text, and every byte in the places where the reader looks at one.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <ostream>
#include <string>

#include "NestedElements.h"
#include "graphics/LibraryNesting.h"

namespace {

const std::string BOM = "\xEF\xBB\xBF";

// The scan never counts less than the reader made; the same depth and attributes where the reader took
// the text without an error. The reader drops white-space text nodes, so its levels may be fewer. Gives
// what the reader made.
particles::LibraryNesting ExpectTheScanHoldsTheReader(const std::string& text, const particles::LibraryNesting& scan) {
  TiXmlDocument document;
  document.Parse(text.c_str());
  const particles::LibraryNesting reader = particles::ReaderTreeNesting(document);
  EXPECT_LE(reader.depth, scan.depth);
  EXPECT_LE(reader.attributes, scan.attributes);
  EXPECT_LE(reader.levels, scan.levels);
  if (!document.Error()) {
    EXPECT_EQ(reader.depth, scan.depth);
    EXPECT_EQ(reader.attributes, scan.attributes);
  }
  return reader;
}

// One element with that many attributes, each named apart.
std::string ElementWithAttributes(int count) {
  std::string element = "<e";
  for (int index = 0; index < count; ++index) {
    element += " a" + std::to_string(index) + "=''";
  }
  return element + "/>";
}

struct NestingCase {
  const char* name;
  std::string bytes;  // the file's bytes
  int depth;          // what the scan measures (up to one level past the limit)
  int reader;         // what the reader reaches; -1: not parsed (too deep to parse safely, or read past the end)
  bool followed = true;
};

const NestingCase NESTING_CASES[] = {
    {"Nested", "<a><b><c/></b></a>", 3, 3},
    {"TheIssuesHiddenQuote", "<P><1 \">" + NestedElements(3) + "<x y=\"z\"/></P>", 4, 4},
    {"TheIssuesHiddenQuoteFarTooDeep", "<P><1 \">" + NestedElements(100000) + "<x y=\"z\"/></P>", 2001, -1},
    {"AQuoteInAnUnknownNodeOfItsOwn", "<a><!x \"><b><c/></b></a>", 3, 3},
    {"AQuoteInAProcessingInstruction", "<a><?pi \"?><b><c/></b></a>", 3, 3},
    {"ASpaceAfterTheLessThanMakesAnUnknownNode", "<a>< b><c/></a>", 2, 2},
    {"ACommentHidesElements", "<a><!-- <b><c> \" --><b/></a>", 2, 2},
    {"AnUnclosedCommentEndsTheText", "<a><!-- <b><c>", 1, 1},
    {"CdataHidesElements", "<a><![CDATA[<b><c>\"]]><b/></a>", 2, 2},
    {"UnquotedValues", "<a x=1><b y=z/><b y=z><c/></b></a>", 3, 3},
    {"AQuoteInAnUnquotedValueStopsTheReader", "<a x=y\"><b><c/></b></a>", 1, 1},
    {"TheOtherQuoteInAValue", "<a x='\"'><b y=\"'\"><c/></b></a>", 3, 3},
    {"TagsInAValue", "<a x=\"<b><c>\"><d/></a>", 2, 2},
    {"AHexReferenceEndsAtTheNextSemicolonAndHidesWhatIsBetween", "<a>&#x<b><c>x41;<d/></a>", 2, 2},
    {"ADecimalReferenceEndsAtTheNextSemicolonAndHidesWhatIsBetween", "<a>&#<b>#65;<c/></a>", 2, 2},
    {"AReferenceInAValueHidesItsQuote", "<a x='&#x'<b>x41;'><c/></a>", 2, 2},
    {"AReferenceWithoutDigitsStopsTheReader", "<a>&#x<b>;<c/></a>", 1, 1},
    {"NamedReferencesAndALoneAmpersand", "<a>&amp;&lt;&quot;&apos;&gt;&<b/></a>", 2, 2},
    {"WithoutADeclarationEveryByteIsACharacter", "<a>\xE0<b><c><d/></c></a>", 4, 4},
    {"AByteOrderMarkMakesAFirstByteTakeItsCharacterWhole", BOM + "<a>\xE0<b><c><d/></c></a>", 3, 3},
    {"ADeclarationWithoutEncodingMeansUtf8", "<?xml version=\"1.0\"?><a>\xE0<b><c><d/></c></a>", 3, 3},
    {"ALowerCaseUtf8Declaration", "<?xml encoding='utf8'?><a>\xC3<b><c><d/></c></a>", 3, 3},
    {"ALegacyDeclaration", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>\xE0<b><c><d/></c></a>", 4, 4},
    {"AnEncodingWrittenWithAReference", "<?xml encoding='&#85;TF-8'?><a>\xE0<b><c><d/></c></a>", 3, 3},
    {"ADeclarationAfterARootStillSetsTheEncoding", "<a/><?xml?><b>\xE0<c><d><e/></d></b>", 3, 3},
    {"ADeclarationInsideAnElementDoesNot", "<a><?xml encoding=\"UTF-8\"?>\xE0<b><c/></b></a>", 3, 3},
    {"AUtf8CharacterHidesAQuote", BOM + "<a x='\xE0'><b><c/>'><d/></a>", 2, 2},
    {"ByteOrderMarksPassAsWhiteSpaceInTags", BOM + "<" + BOM + "a><b></b" + BOM + "><c/></a" + BOM + ">", 2, 2},
    {"DeleteAndHighBytesStartNames", "<a><\x7F><\x80x><b/></\x80x></\x7F></a>", 4, 4},
    {"CarriageReturnsAreWhiteSpace", "<a\rx='1'\r\n><b\r/></a\r>", 2, 2},
    {"AZeroByteEndsTheText", std::string("<a><b>\0<c><d>", 13), 2, 2},
    {"TextAmongTheRootsEndsTheDocument", "<a/>x<b><c/></b>", 1, 1},
    {"EveryRootIsRead", "<a/><b><c/></b>", 2, 2},
    {"AWrongEndTagStopsTheReader", "<a><b></c><d><e/></d></b></a>", 2, 2},
    {"ARepeatedAttributeStopsTheReaderWhileTheScanGoesOn", "<a x='1' x='2'><b/></a>", 2, 1},
    {"AUtf8CharacterCutByTheEndOfText", BOM + "<a>x\xF0" "ab", 1, -1, false},
    {"AUtf8CharacterCutByTheEndOfAValue", BOM + "<a b=\"\xE0\"", 1, -1, false},
    {"AUtf8CharacterThatEndsTheText", BOM + "<a>\xE0" "bc", 1, 1},
    {"TheDeepestAllowed", NestedElements(2000), 2000, 2000},
    {"OneLevelTooDeep", NestedElements(2001), 2001, -1},
    {"UnclosedFarTooDeep", NestedElements(100000).substr(0, 300000), 2001, -1},
};

// Names the case in the test's listing instead of its bytes.
void PrintTo(const NestingCase& row, std::ostream* out) { *out << row.name; }

class LibraryNestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(LibraryNestingTest, TheScanMeasuresTheDepthTheReaderReaches) {
  const NestingCase& row = GetParam();
  const std::string text = particles::ReaderText(row.bytes);
  const particles::LibraryNesting nesting = particles::MeasureNesting(text);
  EXPECT_EQ(row.depth, nesting.depth);
  EXPECT_EQ(row.followed, nesting.followed);
  if (row.reader >= 0) {
    EXPECT_EQ(row.reader, ExpectTheScanHoldsTheReader(text, nesting).depth);
  }
}

INSTANTIATE_TEST_SUITE_P(EachText, LibraryNestingTest, ::testing::ValuesIn(NESTING_CASES),
                         [](const ::testing::TestParamInfo<NestingCase>& info) {
                           return std::string(info.param.name);
                         });

// Every byte, in each place where the reader decides by one, without and with UTF-8 decoding: the scan
// counts exactly the levels the reader reaches, or refuses a text that would lead it past the end.
TEST(LibraryNesting, EveryByteInEveryPlaceTheReaderLooksAtOneIsMeasuredAsTheReaderReadsIt) {
  const std::string places[] = {
      "<a>%<b><c/></b></a>",     // text
      "<a x='%<b>'><c/></a>",    // a quoted value
      "<a x=%><b><c/></b></a>",  // an unquoted value
      "<a><%><b/></%></a>",      // a name's first byte
      "<a><b%><c/></b%></a>",    // a name's other bytes
      "<a>&#x%;<b/></a>",        // a hexadecimal reference
      "<a>&#%;<b/></a>",         // a decimal reference
      "<a><!%<b>><c/></a>",      // an unknown node
      "<a></a%><b/>",            // an end tag
      "<a>%",                    // the text's last byte
      "<?xml encoding='%'?><a>\xE0<b><c/></b></a>",  // the encoding
  };
  for (const std::string& place : places) {
    for (int byte = 1; byte < 256; ++byte) {
      for (const std::string& start : {std::string(), BOM}) {
        std::string text = start;
        for (char c : place) {
          text += c == '%' ? static_cast<char>(byte) : c;
        }
        const particles::LibraryNesting nesting = particles::MeasureNesting(text);
        if (nesting.followed) {
          SCOPED_TRACE(place + " with byte " + std::to_string(byte) + (start.empty() ? "" : " after a mark"));
          EXPECT_EQ(ExpectTheScanHoldsTheReader(text, nesting).depth, nesting.depth);
        }
      }
    }
  }
}

// The file loader's line ends: CR LF and a lone CR read as LF, and the text ends at a zero byte.
TEST(LibraryNesting, TheReaderTextFoldsLineEndsAndEndsAtAZeroByte) {
  EXPECT_EQ("a\nb\nc\n\n\nd", particles::ReaderText("a\r\nb\rc\n\r\rd"));
  EXPECT_EQ("<a/>", particles::ReaderText(std::string("<a/>\0<b>", 8)));
}

// The attributes the reader adds to an element and the levels of the nodes it makes, counted as it
// reads them, each held to TinyXML's tree where the text is short enough to parse.
struct CountCase {
  const char* name;
  std::string bytes;
  int attributes;  // the most of one element, up to one past the limit
  int levels;      // added up, up to past the limit
};

// 1999 levels of elements around that many leaves "<a/>" at level 2000: their levels add up to
// 1,999,000 and 2000 a leaf.
std::string DeepLeaves(int leaves) {
  std::string inside;
  for (int leaf = 0; leaf < leaves; ++leaf) {
    inside += "<a/>";
  }
  return NestedElements(1999, inside);
}

// That many comments, each a node of its own.
std::string Comments(int count) {
  std::string comments;
  for (int comment = 0; comment < count; ++comment) {
    comments += "<!---->";
  }
  return comments;
}

const CountCase COUNT_CASES[] = {
    {"QuotedUnquotedAndSpacedAttributes", "<a x='1' y=2 z = \"3\"><b c=''/></a>", 3, 3},
    {"TheMostAttributesAllowed", "<r>" + ElementWithAttributes(64) + ElementWithAttributes(3) + "</r>", 64, 5},
    {"OneAttributeTooManyStopsTheScan", "<r>" + ElementWithAttributes(65) + "<a/></r>", 65, 3},
    {"ARepeatedAttributeCountsOnTheScan", "<a x='1' x='2' y='3'/>", 3, 1},
    {"ADeclarationHasNoAttributesOfAnElement", "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><a/>", 0, 2},
    {"EveryKindOfNodeIsAtItsLevel", "<!--c--><a>x<!--c--><b>y<![CDATA[z]]></b><!x><?pi?></a>", 0, 18},
    {"LevelsUpToTheLimit", DeepLeaves(3000) + Comments(1000), 0, 8000000},
    {"LevelsPastTheLimitStopTheScan", DeepLeaves(3000) + Comments(1002), 0, 8000001},
};

void PrintTo(const CountCase& row, std::ostream* out) { *out << row.name; }

class LibraryCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(LibraryCountTest, TheScanCountsTheAttributesAndLevelsTheReaderMakes) {
  const CountCase& row = GetParam();
  const std::string text = particles::ReaderText(row.bytes);
  const particles::LibraryNesting nesting = particles::MeasureNesting(text);
  EXPECT_EQ(row.attributes, nesting.attributes);
  EXPECT_EQ(row.levels, nesting.levels);
  if (particles::LibraryShapeFault(text.size(), text).empty()) {
    ExpectTheScanHoldsTheReader(text, nesting);
  }
}

INSTANTIATE_TEST_SUITE_P(EachText, LibraryCountTest, ::testing::ValuesIn(COUNT_CASES),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST(LibraryNesting, TheFaultNamesTheLimitPassedOrTheCutCharacter) {
  EXPECT_EQ("", particles::LibraryShapeFault(particles::MAX_LIBRARY_BYTES, NestedElements(2000)));
  EXPECT_EQ("", particles::LibraryShapeFault(10, ElementWithAttributes(64)));
  EXPECT_EQ("larger than 4 MiB", particles::LibraryShapeFault(particles::MAX_LIBRARY_BYTES + 1, "<a/>"));
  EXPECT_EQ("elements nest deeper than 2000 levels", particles::LibraryShapeFault(10, NestedElements(2001)));
  EXPECT_EQ("an element holds more than 64 attributes", particles::LibraryShapeFault(10, ElementWithAttributes(65)));
  EXPECT_EQ("the levels of its nodes add up to more than 8000000",
            particles::LibraryShapeFault(10, DeepLeaves(3000) + Comments(1001)));
  EXPECT_EQ("a UTF-8 character runs past its end", particles::LibraryShapeFault(10, BOM + "<a>\xF0"));
}

}  // namespace
