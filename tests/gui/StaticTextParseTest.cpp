// The static-text mark-up: attribute texts, runs and tags, fields, and the block elements with their failures.
#include "StaticTextFixture.h"
#include "graphics/ResourceManager.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentStorage.h"

using testing::HasSubstr;
using testsupport::CaptureFailure;

namespace statictext {
namespace {

// Checks how static-text mark-up is read, from the smallest part upward: the attribute text of a
// tag, the runs of one line, the fields inside a run, and finally whole trees of blocks, lines and
// templates. Tables pair an input with the result or with a piece of the failure message, and
// SCOPED_TRACE names the row that went wrong. Runs takes one line through parsing and drawing and
// writes its runs as a short string, and RunsFailure takes the same path for its message. Tests of
// whole trees build a control through the fixture instead. Stored variables, templates and strings
// must be set before the mark-up that uses them is built.
TEST(StaticTextAttributes, EachAttributeIsOneSpaceANameAndAQuotedValueWithNothingElse) {
  // The second string is the expected "name=value;" list. The last row shows that the pairs come
  // out in the order of their names and not as written: b='2' a='1' gives "a=1;b=2;". A value in
  // one kind of quote may hold the other kind, and an empty text gives no pairs.
  const std::vector<std::pair<std::string, std::string>> good = {
      {"", ""},
      {" a='1'", "a=1;"},
      {" a='1' b=\"2\"", "a=1;b=2;"},
      {" x='say \"hi\"'", "x=say \"hi\";"},
      {" x=\"it's\"", "x=it's;"},
      {" _n:s.1-2=''", "_n:s.1-2=;"},
      {" b='2' a='1'", "a=1;b=2;"},
  };
  for (const auto& c : good) {
    SCOPED_TRACE(c.first);
    std::string shown;
    // Joining the pairs into one string lets a single comparison cover names, values, order and
    // number, so an extra or a lost attribute fails too.
    for (const auto& a : StaticTextSpanOrLink::ParseAttributes(c.first)) {
      shown += a.first + "=" + a.second + ";";
    }
    EXPECT_EQ(shown, c.second);
  }
  // The rows but the last break the pattern itself: no leading space, two spaces, a trailing
  // space, spaces around "=", missing or unclosed quotes, or a name that begins with a digit. The
  // last one reads well but repeats a name, so it gets a message of its own.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"a='1'", "The attributes \"a='1'\" of a span or link do not read as name='value' pairs, each after one space"},
      {" a='1'  b='2'",
       "The attributes \" a='1'  b='2'\" of a span or link do not read as name='value' pairs, each after one space"},
      {" a='1' ",
       "The attributes \" a='1' \" of a span or link do not read as name='value' pairs, each after one space"},
      {" a = '1'",
       "The attributes \" a = '1'\" of a span or link do not read as name='value' pairs, each after one space"},
      {" a= '1'",
       "The attributes \" a= '1'\" of a span or link do not read as name='value' pairs, each after one space"},
      {" a=1", "The attributes \" a=1\" of a span or link do not read as name='value' pairs, each after one space"},
      {" a", "The attributes \" a\" of a span or link do not read as name='value' pairs, each after one space"},
      {" a=", "The attributes \" a=\" of a span or link do not read as name='value' pairs, each after one space"},
      {" a='1", "The attributes \" a='1\" of a span or link do not read as name='value' pairs, each after one space"},
      {" 1a='1'",
       "The attributes \" 1a='1'\" of a span or link do not read as name='value' pairs, each after one space"},
      {" a='1' a='2'", "Attribute \"a\" is used twice in the attributes \" a='1' a='2'\" of a span or link"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.first);
    EXPECT_THAT(CaptureFailure([&] { StaticTextSpanOrLink::ParseAttributes(c.first); }).Head(), HasSubstr(c.second));
  }
}

// A line's runs: "s" for a span, "l" for a link, then the span's text once built.
class StaticTextParseTest : public StaticTextTest {
 protected:
  // Parses the mark-up into a line made from an empty <line/>, draws it once and lists its runs. A
  // failure in either the parsing or the drawing leaves through here, which is why RunsFailure can
  // cover both.
  std::string Runs(const std::string& markup) {
    ObjectSmartPointer<XmlElement> lineXml = testsupport::ParseElement("<line/>");
    StaticTextLine line(lineXml, Format());
    line.Parse(Fonts(markup));
    Point pen(0, 500);
    // The draw must come before the loop below, because GetText is to be asked for a text that is
    // already built, with its fields filled in.
    line.Draw(pen);
    std::string shown;
    for (const auto& run : line.GetSpans()) {
      // A link is written without its text, so rows with links prove where the line is cut but not
      // what the link shows.
      if (run.InstanceOf<StaticTextLink>()) {
        shown += "[l]";
      } else {
        shown += "[s:" + run.DynamicCast<StaticTextSpan>()->GetText() + "]";
      }
    }
    return shown;
  }
  // Gives the whole message and not its head, as some rows look for the source file that refused a
  // value, such as core/Int.cpp. An empty result means that nothing failed.
  std::string RunsFailure(const std::string& markup) {
    return CaptureFailure([&] { Runs(markup); }).message;
  }
};

// A complete opening tag: a link has to give all six attributes, so tests of other matters append
// just the text and {/link} to it.
const std::string LINK = "{link normalFontName='$A' activeFontName='$B' receiver='clicks' message='m' "
                         "activeSound='enter' pressedSound='press'}";

TEST_F(StaticTextParseTest, ALineIsCutIntoPlainAndTaggedRuns) {
  // The row with #local-int:n# gives no default, so the variable must exist before the loop
  // starts.
  PermanentStorage::SetLocalInt("n", 7);
  // "FAILS" marks rows that need to fail with whatever message: "spanx" must not pass for "span"
  // with something after it. Spaces next to a tag stay in the plain runs, so "a {span}b{/span} c"
  // gives "a ", "b" and " c". The \xe9 bytes show that characters above ASCII pass unchanged and
  // are not taken for control characters.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "[s:plain]"},
      {"a {span}b{/span} c", "[s:a ][s:b][s: c]"},
      {"{span fontScale='2.0'}x{/span}", "[s:x]"},
      {"{spanx='1'}y{/span}", "FAILS"},
      {"{spanx}y{/span}", "FAILS"},
      {LINK + "go{/link}", "[l]"},
      {LINK + "go{/link} on", "[l][s: on]"},
      {LINK + "A{/link}" + LINK + "B{/link}", "[l][l]"},
      {"n=#local-int:n#!", "[s:n=7!]"},
      {"\xe9t\xe9", "[s:\xe9t\xe9]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    if (c.second == "FAILS") {
      EXPECT_NE(RunsFailure(c.first), "");
    } else {
      EXPECT_EQ(Runs(c.first), c.second);
    }
  }
}

TEST_F(StaticTextParseTest, EveryBrokenMarkupFailsWithItsOwnCheck) {
  // The fields a text may hold, as a broken field's report lists them.
  const std::string fields =
      ": it must be \"#active-player-name#\", \"#local-int:name#\" or \"#local-string:name#\" (each name may end "
      "in \"/default\")";
  // Once a tag is opened, the report quotes the text from behind that tag: "{span}x" is reported
  // as "x". Spans do not nest, so an inner {span} counts as a missing {/span}. The text with the
  // zero byte is given its length of 3, since a plain literal would end at that byte. Numbers with
  // a leading zero, such as 03 and 01, are refused by the integer reader. The last row has neither
  // a stored value nor a default to fall back on.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a}b", "Error: The text line's mark-up \"a}b\" holds a \"}\" that no \"{\" opens"},
      {"a{b", "Error: The text line's mark-up \"a{b\" holds a brace that pairs with none"},
      {"a}{b", "Error: The text line's mark-up \"a}{b\" holds a brace that pairs with none"},
      {"{b}x{/b}",
       "Error: The text line's mark-up \"{b}x{/b}\" begins a tag that is neither {span ...} nor {link ...}"},
      {"{span}x", "Error: The text line's mark-up \"x\" does not close {span} with {/span}"},
      {"{span}x{", "Error: The text line's mark-up \"x{\" does not close {span} with {/span}"},
      {"{span}x}{/span}", "Error: The text line's mark-up \"x}{/span}\" does not close {span} with {/span}"},
      {"{span}x{/link}", "Error: The text line's mark-up \"x{/link}\" does not close {span} with {/span}"},
      {"{span}x{span}y{/span}{/span}",
       "Error: The text line's mark-up \"x{span}y{/span}{/span}\" does not close {span} with {/span}"},
      {"{span}{/span}", "Error: A span or link of a text line has no text"},
      {"a\tb", "Error: The text \"a\\x09b\" holds a control character (code 9)"},
      {std::string("A\0B", 3), "Error: The text \"A\\0B\" holds a control character (code 0)"},
      {"{span heightScale='2.0'}x{/span}",
       "Error: The name of an attribute of a span is \"heightScale\": it must be \"fontName\", \"fontScale\" or "
       "\"dy\""},
      {"{span align='left'}x{/span}",
       "Error: The name of an attribute of a span is \"align\": it must be \"fontName\", \"fontScale\" or \"dy\""},
      {"{span fontName='nofont'}x{/span}", "Error: Font nofont not found"},
      {"{span dy='03'}x{/span}", "core/Int.cpp"},
      {"{span fontScale='big'}x{/span}", "core/Float.cpp"},
      {"{span fontScale='-0.8'}x{/span}", "Error: The value \"fontScale\" is -0.8: it must be between 0.01 and 100"},
      {"{span fontScale='100.5'}x{/span}", "Error: The value \"fontScale\" is 100.5: it must be between 0.01 and 100"},
      {"{span dy='100001'}x{/span}", "Error: The value \"dy\" is 100001: it must be between -100000 and 100000"},
      {"{span a='1'}x{/span}",
       "Error: The name of an attribute of a span is \"a\": it must be \"fontName\", \"fontScale\" or \"dy\""},
      {"{link normalFontName='$A'}x{/link}",
       "Error: The value \"activeFontName\" is not given: it must be given, as every attribute of a link is"},
      {"{link normalFontName='$A' activeFontName='$B' receiver='r' message='m' activeSound='s' pressedSound='p' "
       "dy='1'}x{/link}",
       "Error: The name of an attribute of a link is \"dy\": it must be \"normalFontName\", \"activeFontName\", "
       "\"receiver\", \"message\", \"activeSound\" or \"pressedSound\""},
      {"{link normalFontName='$A' activeFontName='$B' receiver='null' message='m' activeSound='s' pressedSound='p'}"
       "x{/link}",
       "Error: The value \"message\" is \"m\": it must be \"null\" when the receiver is \"null\""},
      {"a#b", "Error: The text of a span or link is \"a#b\": it must be a text whose \"#\" pair around its fields"},
      {"a#", "Error: The text of a span or link is \"a#\": it must be a text whose \"#\" pair around its fields"},
      {"a##b", "Error: The value \"text field\" is \"##\"" + fields},
      {"#player-name#", "Error: The value \"text field\" is \"#player-name#\"" + fields},
      {"#local-float:x#", "Error: The value \"text field\" is \"#local-float:x#\"" + fields},
      {"#Local-int:x/1#", "Error: The value \"text field\" is \"#Local-int:x/1#\"" + fields},
      {"#local-int:a:b/x/y#", "core/Int.cpp"},
      {"#local-int:n/01#", "core/Int.cpp"},
      {"#local-string:title#", " does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // A substring is enough here because some rows expect just a file name or the end of a
    // message.
    EXPECT_THAT(RunsFailure(c.first), HasSubstr(c.second));
  }
}

TEST_F(StaticTextParseTest, FieldsNameTheirVariableUpToTheFirstSlashAndDefaultToTheRest) {
  PermanentStorage::SetLocalInt("a:b", 5);
  // The kind ends at the first colon, and further colons belong to the name: this reads the
  // variable "a:b".
  EXPECT_EQ(Runs("#local-int:a:b#"), "[s:5]");
  // The name ends at the first slash, so "s:t/x/y:z" splits into the name "s:t" and the default
  // "x/y:z", whose own slash and colon are kept.
  EXPECT_EQ(Runs("#local-string:s:t/x/y:z#"), "[s:x/y:z]");
  // Showing a default also stores it: the variable did not exist before the line was drawn and
  // holds the default afterwards.
  EXPECT_EQ(PermanentStorage::GetLocalString("s:t"), "x/y:z");
  EXPECT_EQ(Runs("Score: #local-int:score/0#"), "[s:Score: 0]");
  // The same holds for an int, whose default 0 is stored as a real value and not left out as if it
  // were nothing.
  EXPECT_EQ(PermanentStorage::GetLocalInt("score"), 0);
  EXPECT_EQ(Runs("#local-int:neg/-12#"), "[s:-12]");
  // No player is made in this test, so the name comes from the fixture's set-up.
  EXPECT_EQ(Runs("Hi #active-player-name#!"), "[s:Hi Tester!]");
}

TEST_F(StaticTextParseTest, AStoredValueIsShownAsItIsAndNeverReadAsMarkup) {
  // Read as mark-up, this name would open a span and hold a field of an unknown kind, so it would
  // either be cut apart or fail.
  PermanentStorage::CreatePlayer("{span}#x#{/span}");
  PermanentStorage::SetActivePlayer("{span}#x#{/span}");
  // In a line's own mark-up the first brace would fail as one that nothing opens, and the lone "#"
  // as one without a partner.
  PermanentStorage::SetLocalString("s", "}{link}#");
  // One single run proves the order: the line is cut into tags and fields first and the values are
  // put in last, with no second reading.
  EXPECT_EQ(Runs("#active-player-name#|#local-string:s#"), "[s:{span}#x#{/span}|}{link}#]");
}

TEST_F(StaticTextParseTest, BlocksAndLinesFailWithTheirOwnChecks) {
  // Each text is the inside of a control, so the empty row is a control without a block. The outer
  // <div> must name its font, while the last row's inner <div> may leave it out and fails for its
  // scale alone. The row with "a}" shows that a fault two blocks deep still reaches the caller
  // with the line's own message.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "<StaticTextControl> holds no <div>"},
      {"<div><line>x</line></div>", "Required attribute \"fontName\" of <div> not found"},
      {"<div fontName='nofont'><line>x</line></div>", "Font nofont not found"},
      {"<div fontName='$A' align='middle'><line>x</line></div>",
       "Error: The value \"align\" is \"middle\": it must be \"left\", \"center\" or \"right\""},
      {"<div fontName='$A'/>", "Error: <div> holds no element"},
      {"<div fontName='$A'><p>x</p></div>", "Error: <p> may not stand in <div>, which holds <line> and <div>"},
      {"<div fontName='$A' resourceName='none'/>", "Template none not found"},
      {"<div fontName='$A' resourceName='notdiv'/>",
       "Error: The root of the template \"notdiv\" is <line>: it must be <div>"},
      {"<div fontName='$A'><line><b/></line></div>", "Error: <line> must hold a text and nothing else"},
      {"<div fontName='$A'><line resourceName='missing'/></div>", "missing"},
      {"<div fontName='$A'><div fontName='$B'><line>a}</line></div></div>",
       "Error: The text line's mark-up \"a}\" holds a \"}\" that no \"{\" opens"},
      // A scale of a block or a line is what its use needs: neither a vanishing nor a negative one.
      {"<div fontName='$A' fontScale='3.402823e+038/0x7F7FFFFF'><line>x</line></div>",
       "Error: The attribute \"fontScale\" of <div> is \"3.402823e+038/0x7F7FFFFF\": it must be between 0.01 and 100"},
      {"<div fontName='$A' heightScale='-0.8'><line>x</line></div>",
       "Error: The attribute \"heightScale\" of <div> is \"-0.8\": it must be between 0.01 and 100"},
      {"<div fontName='$A'><line heightScale='-0.8'>x</line></div>",
       "Error: The attribute \"heightScale\" of <line> is \"-0.8\": it must be between 0.01 and 100"},
      {"<div fontName='$A'><line fontScale='1.401298e-045/0x00000001'>x</line></div>",
       "Error: The attribute \"fontScale\" of <line> is \"1.401298e-045/0x00000001\": it must be between 0.01 and 100"},
      {"<div fontName='$A'><div fontScale='0.009'><line>x</line></div></div>",
       "Error: The attribute \"fontScale\" of <div> is \"0.009\": it must be between 0.01 and 100"},
  };
  // The "notdiv" row needs a template that exists but has the wrong root. Without this it would
  // fail as not found, like the row for "none".
  TemplateLib::AddTemplate("notdiv", testsupport::ParseElement("<line>x</line>"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    std::string failure = ControlFailure(c.first);
    // Asked separately so that a row which wrongly builds is told apart from one that fails with
    // another text.
    EXPECT_NE(failure, "");
    EXPECT_THAT(failure, HasSubstr(c.second));
  }
  // The template table is static and outlives the test. The EXPECT checks above do not return on a
  // mismatch, so this line is reached after a wrong row too.
  TemplateLib::RemoveTemplate("notdiv");
}

TEST_F(StaticTextParseTest, FormatsAreInheritedAndChangedByFontScaleAndHeightInThatOrder) {
  // Every expected height is counted from this one, the height of the first font, including the
  // rows whose font is the second.
  const int h = Render::device.GetFontHeight(_a);
  StaticTextControl& control = Control(
      "<div fontName='$A' heightScale='2.0' align='right'>"
      "<line>a</line>"
      "<line fontName='$B'>b</line>"
      "<line fontName='$B' heightScale='0.5' fontScale='3.0'>c</line>"
      "<div fontScale='2.0' heightScale='1.5'><line>d</line></div>"
      "<line>{span fontName='$B' fontScale='2.0' dy='3'}e{/span}</line>"
      "</div>");
  // What one format should hold. A scale of 1 and a dy of 0 stand for values that the tree does
  // not set.
  struct Expected {
    std::string font;
    float scale;
    int height;
    int dy;
  };
  // A height scale replaces the inherited one and does not multiply it: line c asks for 0.5 under
  // a block of 2.0 and gets h / 2, where a product would give h. The nested block likewise gets
  // 1.5 times h and not 3 times. The font scales 2.0 and 3.0 leave the height alone, and so does a
  // change of font, as line b shows by keeping 2 * h. Integer division rounds down, so for h = 15
  // the value h * 3 / 2 is 22.
  const std::vector<Expected> expected = {{_a, 1, 2 * h, 0}, {_b, 1, 2 * h, 0}, {_b, 3, h / 2, 0}, {_a, 2, h * 3 / 2, 0},
                                          {_b, 2, 2 * h, 3}};
  std::vector<ObjectSmartPointer<TextFormat>> formats;
  // Takes the format of the first run of every entry. An entry that is not a line is taken for a
  // block, and its first line is used.
  for (const auto& entry : control.GetDivs().front()->GetLines()) {
    if (entry.InstanceOf<StaticTextLine>()) {
      formats.push_back(entry.DynamicCast<StaticTextLine>()->GetSpans().front().DynamicCast<StaticTextSpan>()->GetFormat());
    } else {
      auto nested = entry.DynamicCast<StaticTextDiv>()->GetLines().front().DynamicCast<StaticTextLine>();
      formats.push_back(nested->GetSpans().front().DynamicCast<StaticTextSpan>()->GetFormat());
    }
  }
  // Must stop the test on a difference, because the loop below uses one index for both lists.
  ASSERT_EQ(formats.size(), expected.size());
  for (size_t i = 0; i < formats.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(formats[i]->GetFontName(), expected[i].font);
    EXPECT_EQ(formats[i]->GetFontScale(), expected[i].scale);
    EXPECT_EQ(formats[i]->GetHeight(), expected[i].height);
    EXPECT_EQ(formats[i]->GetDy(), expected[i].dy);
    // The alignment is given once, on the outer block, and has to reach the nested block and the
    // span as well.
    EXPECT_TRUE(formats[i]->IsRightAlign());
  }
}

TEST_F(StaticTextParseTest, AFormatIsNeverChangedAndTheHeightScaleNeedsNoOffset) {
  ObjectSmartPointer<TextFormat> base = Format("center");
  // Each With call gives a new format, so the base can be shared by many lines while a span moves
  // or renames its own.
  ObjectSmartPointer<TextFormat> moved = base->WithDy(2);
  ObjectSmartPointer<TextFormat> renamed = moved->WithFontName(_b);
  EXPECT_EQ(base->GetDy(), 0);
  EXPECT_EQ(base->GetFontName(), _a);
  // The copy is made from the moved format, so it keeps the dy of 2 and the centring and differs
  // in the font alone.
  EXPECT_EQ(renamed->GetDy(), 2);
  EXPECT_TRUE(renamed->IsCenterAlign());
  // A height scale may be set only while dy is 0. Code that derives formats therefore has to
  // settle the height before it moves a run.
  EXPECT_THAT(CaptureFailure([&] { moved->WithHeightScale(2); }).Head(), HasSubstr("_dy == 0"));
  // The product is cut down to a whole number and not rounded: a font height of 15 would give 37
  // from 37.5.
  EXPECT_EQ(base->WithHeightScale(2.5f)->GetHeight(), static_cast<int>(Render::device.GetFontHeight(_a) * 2.5f));
}

TEST_F(StaticTextParseTest, ResourceLinesTemplatesAndBlankLinesTakeTheirPlaces) {
  // The greeting carries a tag of its own, which shows that a string resource is read as mark-up
  // and gives two runs. The empty string has to act as a blank line.
  ObjectSmartPointer<XmlElement> strings = testsupport::ParseElement(
      "<Strings><string name='greeting' value='Hello {span}you{/span}'/><string name='empty' value=''/></Strings>");
  Core::resourceManager.LoadStrings(strings);
  // AddTemplate takes the element as it stands, so the font placeholder is replaced here by hand.
  TemplateLib::AddTemplate("block", testsupport::ParseElement(Fonts("<div fontName='$B'><line>t</line><line/></div>")));
  // The fourth line has both a resource and a text of its own, and the text wins. The block with a
  // resource takes its content from the template, so its "unread" line must leave no trace.
  StaticTextControl& control = Control(
      "<div fontName='$A' align='left'>"
      "<line resourceName='greeting'/>"
      "<line/>"
      "<line resourceName='empty'/>"
      "<line resourceName='greeting'>own</line>"
      "<div resourceName='block'><line>unread</line></div>"
      "</div>");
  std::vector<FPoint> points;
  // Four points come from each drawn run, so run number n, counted from 0, starts at index 4 * n.
  // The sixteen points below thus rule out a run from the "unread" line.
  control.CollectPoints(points);
  const int h = Render::device.GetFontHeight(_a);
  // Runs: "Hello ", "you", then "own", then the template's "t"; the blank lines only move the pen.
  ASSERT_EQ(points.size(), 4u * 4u);
  EXPECT_EQ(points[0].GetY(), 300 - h);
  // Index 8 is the third run, "own". It stands on the fourth line, since the blank line and the
  // empty resource each take up one height.
  EXPECT_EQ(points[8].GetY(), 300 - 4 * h);
  // The template's line follows directly as the fifth, so a nested block goes on from the pen
  // position the lines before it left.
  EXPECT_EQ(points[12].GetY(), 300 - 5 * h);
  EXPECT_EQ(SpanOf(control, 0, 1).GetText(), "you");
  EXPECT_EQ(SpanOf(control, 3, 0).GetText(), "own");
  // Four lines and one block: the blank lines stay as entries although they draw nothing.
  EXPECT_EQ(control.GetDivs().front()->GetLines().size(), 5u);
  // Templates and strings are shared by the whole process, so they are taken out again before
  // another test registers the same names.
  TemplateLib::RemoveTemplate("block");
  Core::resourceManager.Clear();
}

}  // namespace
}  // namespace statictext
