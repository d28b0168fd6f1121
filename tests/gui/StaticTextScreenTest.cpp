// The static texts of the sample game's screens, as they are to stand in its control trees, build and answer the mouse.
#include "StaticTextFixture.h"
#include "storage/PermanentStorage.h"

namespace statictext {
namespace {

// The first screen's title, greeting with the stored visits, and link to the collection.
const std::string FIRST_SCREEN_TEXT =
    "<StaticTextControl>"
    "<position x=\"400\" y=\"590\"/>"
    "<div fontName=\"title\" align=\"center\">"
    "<line>A Day by the Water</line>"
    "<line fontName=\"boom\" heightScale=\"0.8\">{span fontScale=\"0.8\"}#active-player-name# has visited #local-int:visits/0# times{/span}</line>"
    "<line/>"
    "<line fontName=\"boom\">{link normalFontName=\"boom\" activeFontName=\"title\" receiver=\"post:lua:ShowScreen\" message=\"collection\" activeSound=\"bubble\" pressedSound=\"click\"}To the collection{/link}</line>"
    "</div>"
    "</StaticTextControl>";

// The collection screen's caption with its link back to the first screen.
const std::string CAPTION_TEXT =
    "<StaticTextControl>"
    "<position x=\"790\" y=\"590\"/>"
    "<div fontName=\"title\" align=\"right\">"
    "<line>The Collection</line>"
    "<line fontName=\"boom\">{link normalFontName=\"boom\" activeFontName=\"title\" receiver=\"post:lua:ShowScreen\" message=\"first\" activeSound=\"bubble\" pressedSound=\"click\"}Back{/link}</line>"
    "</div>"
    "</StaticTextControl>";

class StaticTextScreenTest : public StaticTextTest {
 protected:
  void SetUp() override {
    StaticTextTest::SetUp();
    testsupport::AddFontOnce("boom", 1);
    if (!Render::device.DoesFontExist("title")) {
      Render::device.AddFontAlias("title", "boom");
    }
  }

  // The control of a screen's element, built through the control name table.
  StaticTextControl& Screen(const std::string& element) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _controls.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<::Control>(), xe));
    xe->CheckAllVisited();
    return *_controls.back().DynamicCast<StaticTextControl>()._object;
  }
};

TEST_F(StaticTextScreenTest, TheFirstScreenGreetsThePlayerWithTheStoredVisitsAndLinksToTheCollection) {
  // The sound system keeps its samples for the process's life: only this test loads these.
  Sound::soundSystem.LoadSample("bubble", "bubble.wav", 1);
  Sound::soundSystem.LoadSample("click", "click.wav", 2);
  PermanentStorage::SetLocalInt("visits", 3);
  StaticTextControl& control = Screen(FIRST_SCREEN_TEXT);
  control.Draw();
  EXPECT_EQ(SpanOf(control, 0, 0).GetText(), "A Day by the Water");
  EXPECT_EQ(SpanOf(control, 1, 0).GetText(), "Tester has visited 3 times");
  auto lines = control.GetDivs().front()->GetLines();
  auto linkLine = std::next(lines.begin(), 3)->DynamicCast<StaticTextLine>();
  StaticTextLink& link = *linkLine->GetSpans().front().DynamicCast<StaticTextLink>()._object;
  // The link's line lies three lines (one of them blank, one at 0.8 of the height) below the top.
  const int h = Render::device.GetFontHeight("boom");
  const int bottom = 590 - h - static_cast<int>(h * 0.8f) - h - h;
  ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(400, bottom + 2, false));
  control.MouseMove(move);
  EXPECT_TRUE(link.IsActive());
  // "bubble", the active sound, is the third sample the mixer loaded.
  EXPECT_THAT(_recorder.Calls(), testing::Contains(testing::StartsWith("BASS_SamplePlayEx(3,")));
}

TEST_F(StaticTextScreenTest, TheCollectionCaptionEndsAtItsRightEdgeAndLinksBack) {
  StaticTextControl& control = Screen(CAPTION_TEXT);
  std::vector<FPoint> points;
  control.CollectPoints(points);
  ASSERT_EQ(points.size(), 8u);
  EXPECT_EQ(points[1].GetX(), 790);
  EXPECT_EQ(points[5].GetX(), 790);
  // While another control holds the capture the link stays silent but hides the move.
  ObjectSmartPointer<MouseMoveEvent> move(
      new MouseMoveEvent(789, 590 - 2 * Render::device.GetFontHeight("boom") + 2, true));
  control.MouseMove(move);
  EXPECT_TRUE(move->IsMouseHandled());
}

}  // namespace
}  // namespace statictext
