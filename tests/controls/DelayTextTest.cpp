// DelayText and DelayTextBlock: reading, the block's delay, the lines' fades and placeholders.
#include "controls/DelayText.h"

#include <gtest/gtest.h>

#include "TextFontFixture.h"
#include "controls/TextCuter.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/TempFolder.h"

namespace {

// Parses <delayText> blocks, steps their time by hand and reads from the log the alpha with which
// they were drawn. A block first uses up its own delay, and only then do its lines' clocks run;
// each line waits for its own start and fades in over its time. Steps are binary fractions such as
// 0.125, so the clocks add up exactly and the instant of a start can be tested. Faulty input is
// caught inside the process by CaptureFailure.
class DelayTextTest : public TextFontTest {
 protected:
  static DelayTextBlock Block(const std::string& startTime, const std::string& lines) {
    return DelayTextBlock(
        testsupport::ParseElement("<delayText x=\"10\" y=\"20\" startTime=\"" + startTime + "\">" + lines + "</delayText>"));
  }

  // The alpha of the block's drawing, -1 when it drew nothing.
  int Drawn(DelayTextBlock& block) {
    // DrawnAlpha reads the log, so an earlier drawing has to be cleared away or a block that draws
    // nothing would not read as -1.
    _log->Clear();
    block.Draw();
    return DrawnAlpha();
  }
};

// The block's and the lines' times are waits and fades within a day, so that their sums stay finite.
TEST_F(DelayTextTest, TimesOutsideADayOrBelowZeroAreRefused) {
  const struct {
    const char* startTime;
    const char* line;
    const char* failure;
  } rows[] = {
      {"-1.0", "", "Error: The attribute \"startTime\" of <delayText> is \"-1.0\": it must be between 0 and 86400"},
      {"0.0", "<line x=\"1\" y=\"2\" font=\"boom\" text=\"a\" time=\"3.402823e+038/0x7F7FFFFF\" startTime=\"0.0\"/>",
       "Error: The attribute \"time\" of <line> is \"3.402823e+038/0x7F7FFFFF\": it must be between 0 and 86400"},
      {"0.0", "<line x=\"1\" y=\"2\" font=\"boom\" text=\"a\" time=\"0.5\" startTime=\"86400.5\"/>",
       "Error: The attribute \"startTime\" of <line> is \"86400.5\": it must be between 0 and 86400"},
  };
  for (const auto& row : rows) {
    // The whole message is compared as plain text, not as a pattern, so its dots need no escaping
    // here.
    EXPECT_EQ(testsupport::CaptureFailure([&] { Block(row.startTime, row.line); }).Head(), row.failure) << row.line;
  }
}

TEST_F(DelayTextTest, ReadsLinesInOrder) {
  DelayTextBlock block = Block("2.0", "<line x=\"1\" y=\"2\" font=\"boom\" text=\"a\" time=\"0.5\" startTime=\"1.0\"/>"
                                    "<line x=\"3\" y=\"4\" font=\"boom\" text=\"b\" align=\"Right\" vertical=\"false\" "
                                    "time=\"1.0\" startTime=\"0.0\"/>"
                                    "<line x=\"0\" y=\"0\" font=\"boom\" text=\"c\" align=\"Center\" time=\"1.0\" "
                                    "startTime=\"0.0\"/>");
  EXPECT_EQ(block.x, 10);
  EXPECT_EQ(block.y, 20);
  EXPECT_EQ(block.startTime, 2.0f);
  ASSERT_EQ(block.lines.size(), 3u);
  const DelayText& a = block.lines[0];
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(a.y, 2);
  EXPECT_EQ(a.text, "a");
  // With no align attribute the value is 0, and vertical is true unless switched off. Right is 1
  // and Center is 2, which is not the order in which the message below lists them.
  EXPECT_EQ(a.align, 0);
  EXPECT_TRUE(a.vertical);
  EXPECT_EQ(a.time, 0.5f);
  EXPECT_EQ(a.startTime, 1.0f);
  EXPECT_TRUE(a.visible);
  EXPECT_EQ(block.lines[1].align, 1);
  EXPECT_FALSE(block.lines[1].vertical);
  EXPECT_EQ(block.lines[2].align, 2);
  // The names are matched with their case: "left" is refused where "Left" is allowed.
  EXPECT_EQ(testsupport::CaptureFailure([] {
              Block("0.0", "<line x=\"0\" y=\"0\" font=\"boom\" text=\"c\" align=\"left\" time=\"1.0\" startTime=\"0.0\"/>");
            }).Head(),
            "Error: The attribute \"align\" of <line> is \"left\": it must be \"Left\", \"Center\" or \"Right\"");
}

TEST_F(DelayTextTest, ALineWaitsForTheBlockAndItsStartThenFadesIn) {
  DelayTextBlock block = Block("2.0", "<line x=\"1\" y=\"2\" font=\"boom\" text=\"Hi\" time=\"0.5\" startTime=\"1.0\"/>");
  // For 3 s of updates nothing shows: 2 s of the block's delay, then 1 s of the line's.
  for (int step = 0; step < 24; ++step) {
    EXPECT_EQ(Drawn(block), -1) << "after " << step * 0.125 << " s";
    block.Update(0.125f);
  }
  // The block's clock stops at its delay of 2 seconds, although 24 * 0.125 = 3 seconds have
  // passed. The third second went to the line's clock.
  EXPECT_EQ(block.clock, 2.0f);
  // The line's clock now stands exactly at its start of 1 second, and that still draws nothing.
  EXPECT_EQ(Drawn(block), -1);
  // Each step is a quarter of the half-second fade: 255 * 0.125 / 0.5 is about 64, then 128 and
  // 191. From the fourth step on the alpha stays at 255.
  const int fade[] = {64, 128, 191, 255, 255, 255};
  for (int expected : fade) {
    block.Update(0.125f);
    EXPECT_NEAR(Drawn(block), expected, 1) << "line clock " << block.lines[0].clock;
  }
  // The flag hides even a line that has fully faded in.
  block.lines[0].visible = false;
  EXPECT_EQ(Drawn(block), -1);
}

TEST_F(DelayTextTest, ALineWithoutFadeShowsFullyOncePastItsStart) {
  // With a time of 0 there are no values in between: the line goes from nothing at 0.5 to full
  // alpha at 0.625, the first clock past its start.
  DelayTextBlock block = Block("0.0", "<line x=\"0\" y=\"0\" font=\"boom\" text=\"Hi\" time=\"0.0\" startTime=\"0.5\"/>");
  block.Update(0.25f);
  EXPECT_EQ(Drawn(block), -1);
  block.Update(0.25f);
  EXPECT_EQ(Drawn(block), -1);  // exactly at the start
  block.Update(0.125f);
  EXPECT_EQ(Drawn(block), 255);
}

TEST_F(DelayTextTest, APlaceholderIsReplacedOnceInTheFirstLineHoldingItAndMustBeThere) {
  DelayTextBlock block = Block("0.0", "<line x=\"0\" y=\"0\" font=\"boom\" text=\"no\" time=\"0.0\" startTime=\"0.0\"/>"
                                    "<line x=\"0\" y=\"0\" font=\"boom\" text=\"%N of %N\" time=\"0.0\" startTime=\"0.0\"/>"
                                    "<line x=\"0\" y=\"0\" font=\"boom\" text=\"%N\" time=\"0.0\" startTime=\"0.0\"/>");
  EXPECT_EQ(block.ReplacePlaceholder("%N", "7"), 1);
  EXPECT_EQ(block.lines[1].text, "7 of %N");
  EXPECT_EQ(block.lines[2].text, "%N");
  EXPECT_EQ(block.ReplacePlaceholder("%N", "9"), 1);
  EXPECT_EQ(block.lines[1].text, "7 of 9");
  EXPECT_EQ(block.ReplacePlaceholder("%N", "x"), 2);
  EXPECT_EQ(block.lines[2].text, "x");
  // All placeholders are used up by now, so a further call is a failure and not a silent no-op.
  EXPECT_EQ(testsupport::CaptureFailure([&] { block.ReplacePlaceholder("%N", "y"); }).Head(),
            "Error: The text has no line that holds \"%N\"");
}

// The sample game's tide report: its lines are the wrapping of one paragraph to 300 pixels, and after
// the block's second they fade in one after another, each half a second after the one above.
TEST_F(DelayTextTest, TheSampleReportIsOneWrappedParagraphWhoseLinesFadeInInTurn) {
  DelayTextBlock block(testsupport::ParseElement(
      testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/texts/tide_report.xml")));
  std::vector<std::string> texts;
  std::string paragraph;
  for (const DelayText& line : block.lines) {
    texts.push_back(line.text);
    // Joining the lines with single spaces restores the paragraph. Cutting it again at 300 pixels
    // must give the same breaks, so a change to the wording in the file may need its lines wrapped
    // anew.
    paragraph += (paragraph.empty() ? "" : " ") + line.text;
  }
  std::vector<std::string> wrapped;
  TextCuter::CutText(300, "boom", paragraph, wrapped);
  EXPECT_EQ(wrapped, texts);
  // The table below has six columns, one for each line.
  ASSERT_EQ(block.lines.size(), 6u);

  // Which lines draw, and how strongly, at quarter-second steps after the block's start; the last
  // line has no fade.
  block.Update(1.0f);
  const std::vector<std::vector<int>> steps = {
      {128, -1, -1, -1, -1, -1},      {255, -1, -1, -1, -1, -1},      {255, 128, -1, -1, -1, -1},
      {255, 255, -1, -1, -1, -1},     {255, 255, 128, -1, -1, -1},    {255, 255, 255, -1, -1, -1},
      {255, 255, 255, 128, -1, -1},   {255, 255, 255, 255, -1, -1},   {255, 255, 255, 255, 128, -1},
      {255, 255, 255, 255, 255, -1},  {255, 255, 255, 255, 255, 255}};
  for (size_t step = 0; step < steps.size(); ++step) {
    block.Update(0.25f);
    for (size_t i = 0; i < block.lines.size(); ++i) {
      // Each line is drawn alone on a cleared log, so its alpha can't be mistaken for that of a
      // line drawn before it.
      _log->Clear();
      block.lines[i].Draw();
      // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
      EXPECT_NEAR(DrawnAlpha(), steps[step][i], 1) << "line " << i << " at " << (step + 1) * 0.25 << " s";
    }
  }
}

}  // namespace
