// Static-text layout, field refresh, links with their capture, sounds and message, and long texts drawn in pieces.
#include "StaticTextFixture.h"
#include "storage/PermanentStorage.h"

namespace statictext {
namespace {

// Builds controls from small mark-up texts and compares three views of the same layout: the
// corners from CollectPoints, the prints recorded while drawing, and the places where a mouse move
// makes a link active. Expected positions are computed from the device's own measurements of the
// test font, around the default anchor (400, 300), with y growing upwards and lines stacking
// downwards. The mouse helpers feed events straight into the control; presses and releases carry
// no position, so a Move has to come first to choose the link they act on.
class StaticTextLayoutTest : public StaticTextTest {
 protected:
  // A text of the sample font exactly width pixels wide, of two letters repeated.
  std::string TextOfWidth(int width) const {
    // Brute force over n copies of one letter followed by m of another, up to 29 each, returning
    // the first text that measures exactly right. Two different letter widths make odd totals such
    // as 101 reachable.
    for (char first = 'A'; first <= 'z'; ++first) {
      for (char second = 'A'; second <= 'z'; ++second) {
        for (int n = 0; n < 30; ++n) {
          for (int m = 0; m < 30; ++m) {
            std::string text = std::string(static_cast<size_t>(n), first) + std::string(static_cast<size_t>(m), second);
            // The range 'A' to 'z' also holds punctuation between 'Z' and 'a', which is filtered
            // out here. The measurement stands last, so it runs only for non-empty texts of
            // letters.
            if (!text.empty() && std::isalpha(static_cast<unsigned char>(first)) &&
                std::isalpha(static_cast<unsigned char>(second)) && Render::device.GetStringWidth(text, _a) == width) {
              return text;
            }
          }
        }
      }
    }
    // This failure does not stop the test, so a usable text still has to be returned.
    ADD_FAILURE() << "no text of width " << width;
    return "x";
  }

  // The control writes its answers, such as handled or capture confirmed, into the event. A test
  // that wants to read them passes kept, which then shares the event after the call.
  static void Move(StaticTextControl& control, int x, int y, bool captured = false,
                   ObjectSmartPointer<MouseMoveEvent>* kept = nullptr) {
    ObjectSmartPointer<MouseMoveEvent> event(new MouseMoveEvent(x, y, captured));
    control.MouseMove(event);
    if (kept != nullptr) {
      *kept = event;
    }
  }
  // Sent as a press while nobody holds the mouse; the result tells whether a link took the
  // capture.
  static bool Press(StaticTextControl& control) {
    ObjectSmartPointer<MouseDownEvent> event(new MouseDownEvent(false));
    control.MouseDown(event);
    return event->IsMouseCaptured();
  }
  static void Release(StaticTextControl& control, bool captured = true) {
    ObjectSmartPointer<MouseUpEvent> event(new MouseUpEvent(captured));
    control.MouseUp(event);
  }
  // Counts runs of every kind in a line of the first div, from 0. The chosen run must exist and be
  // a link, because the cast is not checked.
  static StaticTextLink& LinkOf(StaticTextControl& control, size_t line, size_t run) {
    auto lines = control.GetDivs().front()->GetLines();
    auto l = std::next(lines.begin(), static_cast<long>(line));
    auto spans = l->DynamicCast<StaticTextLine>()->GetSpans();
    return *std::next(spans.begin(), static_cast<long>(run))->DynamicCast<StaticTextLink>()._object;
  }
  // The $ names are replaced only when the text passes through Control. Both states use the same
  // font, so a link keeps its width when it becomes active.
  std::string Link(const std::string& text, const std::string& message = "go") const {
    return "{link normalFontName='$A' activeFontName='$A' receiver='clicks' message='" + message +
           "' activeSound='$E' pressedSound='$P'}" + text + "{/link}";
  }
};

TEST_F(StaticTextLayoutTest, LinesArePlacedByAlignmentAndACentredOddLineIsHitOnePixelLeftOfItsInk) {
  const std::string text = TextOfWidth(101);
  const int h = Render::device.GetFontHeight(_a);
  struct Case {
    std::string align;
    int inkLeft;    // relative to the anchor x = 400
    int hitLeft;
  };
  // With a width of 101, the centred ink starts at 400 - 50 = 350, as 101 / 2 drops the half,
  // while the hit box covers x from 349 to 449.
  for (const Case& c : std::vector<Case>{{"left", 0, 0}, {"right", -101, -101}, {"center", -50, -51}}) {
    SCOPED_TRACE(c.align);
    StaticTextControl& control = Control("<div fontName='$A' align='" + c.align + "'><line>" + Link(text) +
                                         "</line><line>x</line></div>");
    std::vector<FPoint> points;
    control.CollectPoints(points);
    // Four corners for each run, bottom left first, then bottom right. Two lines of one run give
    // eight, so index 4 opens the second line.
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points[0].GetX(), 400 + c.inkLeft);
    EXPECT_EQ(points[1].GetX(), 400 + c.inkLeft + 101);
    EXPECT_EQ(points[0].GetY(), 300 - h);
    EXPECT_EQ(points[2].GetY(), 300);
    EXPECT_EQ(points[4].GetY(), 300 - 2 * h);
    _log->Clear();
    control.Draw();
    std::vector<PrintedText> printed = Printed();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].x, 400 + c.inkLeft);
    EXPECT_EQ(printed[0].y, 300 - h);
    // The hit box spans [left, left + 101) and starts one pixel below the ink.
    const int bottom = 300 - h - 1;
    // Each edge is probed on both sides: the last pixel that hits and the first that misses.
    const std::vector<std::pair<Point, bool>> moves = {
        {Point(400 + c.hitLeft - 1, bottom + 2), false}, {Point(400 + c.hitLeft, bottom + 2), true},
        {Point(400 + c.hitLeft + 100, bottom + 2), true}, {Point(400 + c.hitLeft + 101, bottom + 2), false},
        {Point(400 + c.hitLeft, bottom), true},           {Point(400 + c.hitLeft, bottom - 1), false},
        {Point(400 + c.hitLeft, bottom + h - 1), true},   {Point(400 + c.hitLeft, bottom + h), false},
    };
    // The moves share one control without a reset, so a miss after a hit also proves that the link
    // is switched off again.
    for (const auto& move : moves) {
      Move(control, move.first.x, move.first.y);
      EXPECT_EQ(LinkOf(control, 0, 0).IsActive(), move.second) << move.first.x << "," << move.first.y;
    }
  }
}

TEST_F(StaticTextLayoutTest, RunsAreAdjacentAndAnOffsetSpanIsDrawnAndHitHigher) {
  const int h = Render::device.GetFontHeight(_a);
  StaticTextControl& control =
      Control("<div fontName='$A' align='left'><line>ab{span dy='3' fontScale='2.0'}cd{/span}" + Link("ef") +
              "</line></div>");
  const int ab = Render::device.GetStringWidth("ab", _a);
  // The span's scale doubles its advance, which pushes the following link to the right.
  const int cd = 2 * Render::device.GetStringWidth("cd", _a);
  std::vector<FPoint> points;
  control.CollectPoints(points);
  ASSERT_EQ(points.size(), 12u);
  EXPECT_EQ(points[4].GetX(), 400 + ab);
  EXPECT_EQ(points[4].GetY(), 300 - h + 3);
  // Top corner of the raised span: h above its bottom at 300 - h + 3, although its glyphs are
  // scaled by two.
  EXPECT_EQ(points[6].GetY(), 300 + 3);  // the line's height, not the scaled font's
  EXPECT_EQ(points[8].GetX(), 400 + ab + cd);
  _log->Clear();
  control.Draw();
  std::vector<PrintedText> printed = Printed();
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[1].x, 400 + ab);
  EXPECT_EQ(printed[1].y, 300 - h + 3);
  EXPECT_EQ(printed[2].x, 400 + ab + cd);
}

TEST_F(StaticTextLayoutTest, TwoBlocksStackAndKeepTheirOwnAlignment) {
  const int h = Render::device.GetFontHeight(_a);
  StaticTextControl& control =
      Control("<div fontName='$A' align='right'><line>a</line></div><div fontName='$A' align='left'><line>b</line></div>");
  std::vector<FPoint> points;
  control.CollectPoints(points);
  ASSERT_EQ(points.size(), 8u);
  // The right-aligned block ends at the anchor and the left-aligned one starts there, so both
  // corners have x = 400.
  EXPECT_EQ(points[1].GetX(), 400);
  EXPECT_EQ(points[4].GetX(), 400);
  EXPECT_EQ(points[4].GetY(), 300 - 2 * h);
}

TEST_F(StaticTextLayoutTest, FieldsShowTheNewValueAfterAStoreAndAfterAPlayerSwitch) {
  StaticTextControl& control =
      Control("<div fontName='$A' align='left'><line>#active-player-name#: #local-int:score/0#</line>"
              "<line>after</line></div>");
  control.Draw();
  EXPECT_EQ(SpanOf(control, 0, 0).GetText(), "Tester: 0");
  const int before = SpanOf(control, 0, 0).GetWidth();
  PermanentStorage::SetLocalInt("score", 12345);
  // Update alone leaves the old text in place; the next Draw picks up the stored value.
  control.Update(0.1f);
  EXPECT_EQ(SpanOf(control, 0, 0).GetText(), "Tester: 0");
  _log->Clear();
  control.Draw();
  EXPECT_EQ(SpanOf(control, 0, 0).GetText(), "Tester: 12345");
  EXPECT_GT(SpanOf(control, 0, 0).GetWidth(), before);
  PermanentStorage::CreatePlayer("Second");
  PermanentStorage::SetActivePlayer("Second");
  control.Draw();
  // Local values belong to a player: the new one has no score yet and shows 0, while 12345 is
  // still there after switching back.
  EXPECT_EQ(SpanOf(control, 0, 0).GetText(), "Second: 0");
  PermanentStorage::SetActivePlayer("Tester");
  control.Draw();
  EXPECT_EQ(SpanOf(control, 0, 0).GetText(), "Tester: 12345");
}

TEST_F(StaticTextLayoutTest, ALinkSoundsOnEnteringAndSendsOneMessageForAPressAndAReleaseOverIt) {
  // The name must match the receiver attribute that Link writes, or no message would arrive here.
  testsupport::RecordingReceiver receiver("clicks");
  const int h = Render::device.GetFontHeight(_a);
  StaticTextControl& control = Control("<div fontName='$A' align='left'><line>" + Link("AAAA", "a") + Link("BBBB", "b") +
                                       "</line></div>");
  const int w = Render::device.GetStringWidth("AAAA", _a);
  const int y = 300 - h + 2;
  control.Draw();
  Move(control, 400 + 1, y);
  EXPECT_TRUE(LinkOf(control, 0, 0).IsActive());
  EXPECT_EQ(Plays("enter"), 1);
  Move(control, 400 + 2, y);
  EXPECT_EQ(Plays("enter"), 0);
  Move(control, 100, 100);
  EXPECT_FALSE(LinkOf(control, 0, 0).IsActive());
  Move(control, 400 + 1, y);
  EXPECT_EQ(Plays("enter"), 1);
  // Press, drag off (normal, silent), drag back (pressed sound), release: one message.
  EXPECT_TRUE(Press(control));
  EXPECT_EQ(Plays("press"), 1);
  ObjectSmartPointer<MouseMoveEvent> move;
  Move(control, 100, 100, true, &move);
  // While dragged off, the link goes inactive but still confirms its capture, which is why coming
  // back can resume the press.
  EXPECT_TRUE(move->IsCaptureConfirmed());
  EXPECT_FALSE(LinkOf(control, 0, 0).IsActive());
  EXPECT_EQ(Plays("press") + Plays("enter"), 0);
  Move(control, 400 + 1, y, true);
  EXPECT_EQ(Plays("press"), 1);
  Release(control);
  EXPECT_EQ(receiver.messages, std::vector<std::string>{"a"});
  EXPECT_FALSE(LinkOf(control, 0, 0).IsMouseCapturedByThis());
  // Released after dragging off: nothing.
  Move(control, 400 + 1, y);
  Press(control);
  Move(control, 100, 100, true);
  Release(control);
  // Pressed on A, released on B: neither sends.
  Move(control, 400 + 1, y);
  Press(control);
  Move(control, 400 + w + 1, y, true);
  // The second link stays inactive under the pointer, because the first one still holds the
  // capture.
  EXPECT_FALSE(LinkOf(control, 0, 1).IsActive());
  Release(control);
  // The list still holds only the first click, which covers both abandoned presses above.
  EXPECT_EQ(receiver.messages, std::vector<std::string>{"a"});
  // While another control holds the capture, a move over the link is hidden but leaves it silent.
  Plays("enter");
  Plays("press");
  Move(control, 100, 100);
  ObjectSmartPointer<MouseMoveEvent> foreign;
  Move(control, 400 + 1, y, true, &foreign);
  EXPECT_TRUE(foreign->IsMouseHandled());
  EXPECT_FALSE(LinkOf(control, 0, 0).IsActive());
  EXPECT_EQ(Plays("enter") + Plays("press"), 0);
  // A press that no move made active does nothing.
  EXPECT_FALSE(Press(control));
}

TEST_F(StaticTextLayoutTest, AFieldLongerThanOneDeviceTextIsDrawnInPiecesWithOneAdvance) {
  PermanentStorage::SetLocalString("long", std::string(250, 'W'));
  StaticTextControl& control =
      Control("<div fontName='$A' align='left'><line>#local-string:long#{span}|{/span}</line></div>");
  const int w100 = Render::device.GetStringWidth(std::string(100, 'W'), _a);
  _log->Clear();
  control.Draw();
  std::vector<PrintedText> printed = Printed();
  // 250 letters give pieces of 100, 100 and 50; the fourth print is the bar in its own span.
  ASSERT_EQ(printed.size(), 4u);
  EXPECT_EQ(printed[0].glyphs, 100u);
  EXPECT_EQ(printed[1].glyphs, 100u);
  EXPECT_EQ(printed[2].glyphs, 50u);
  EXPECT_EQ(printed[0].x, 400);
  EXPECT_EQ(printed[1].x, 400 + w100);
  EXPECT_EQ(printed[2].x, 400 + 2 * w100);
  // The bar must start where the whole text ends when measured in one go, so cutting it into
  // pieces may not shift what follows.
  EXPECT_EQ(printed[3].x, 400 + Render::device.GetStringWidth(std::string(250, 'W'), _a));
  EXPECT_EQ(SpanOf(control, 0, 0).GetWidth(), Render::device.GetStringWidth(std::string(250, 'W'), _a));
}

TEST_F(StaticTextLayoutTest, TheControlIsAnInscribableChildOfAConsumerBeingBuilt) {
  // A consumer marks its build with a null first entry; the text registers behind it.
  InscribableControl::_globalChildren.push_back(WeakObjectSmartPointer<InscribableControl>());
  StaticTextControl& control = Control("<div fontName='$A'><line>ab</line></div>");
  // The list is static and shared, so it is copied and emptied before the first assertion; a
  // failing one would otherwise leave entries behind for later tests.
  std::vector<WeakObjectSmartPointer<InscribableControl>> children = InscribableControl::_globalChildren;
  InscribableControl::_globalChildren.clear();
  ASSERT_EQ(children.size(), 2u);
  std::vector<FPoint> points;
  children[1]->CollectPoints(points);
  EXPECT_EQ(children[1]._object, static_cast<InscribableControl*>(&control));
  ASSERT_EQ(points.size(), 4u);
  // The distance between two corners is compared, so the result does not depend on the div's
  // default alignment.
  EXPECT_EQ(points[1].GetX() - points[0].GetX(), Render::device.GetStringWidth("ab", _a));
}

}  // namespace
}  // namespace statictext
