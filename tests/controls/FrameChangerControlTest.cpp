// FrameChangerControl: frame times and the cross-fade, skipping by a click, the last frame, and fades without a replace time.
#include "controls/FrameChangerControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NoteControl.h"
#include "gui/ControlFactory.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RenderDeviceFixture.h"

namespace {

using Lines = std::vector<std::string>;

// One list shared by the notes, which append to it, and the fixture's Draw, which clears it first.
// The order of the entries is the drawing order, so a later entry lies on top.
Lines& Drawn() {
  static Lines drawn;
  return drawn;
}

// A note that writes its id, the device's alpha byte and its absolute position when drawn.
class AlphaNote : public notetest::NoteControl {
 public:
  AlphaNote(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) : NoteControl(parent, xe) {}
  // The alpha is read from the device's current colour, whose top byte it is, so the entry shows
  // the fade that the frame changer had set at the time of this draw.
  void Draw() override {
    NoteControl::Draw();
    // With the places used here this is 100 + 10 + 1 and 100 + 20 + 2, the (111, 122) of the
    // expected lines: changer, frame and note added up.
    const Point at = GetAbsolutePosition();
    Drawn().push_back(_id + "@" + std::to_string(Render::device.GetCurrentColor() >> 24) + " " +
                      std::to_string(at.x) + "," + std::to_string(at.y));
  }
};

// The attribute string must bring the pause, which a frame cannot do without. Ids should differ
// within a changer, as Note returns the first match.
std::string Frame(const std::string& id, const std::string& attributes) {
  return "<frame " + attributes + "><position x=\"10\" y=\"20\"/><children><AlphaNote id=\"" + id +
         "\"><position x=\"1\" y=\"2\"/></AlphaNote></children></frame>";
}

// Builds a lone frame changer with no parent and steps it by hand, so the tests decide each
// update, draw and press themselves.
class FrameChangerTest : public RenderDeviceFixture {
 protected:
  ~FrameChangerTest() noexcept override {}
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    // The notes read their alpha from the device, so it has to exist before anything is drawn; the
    // registration lets the factory build <AlphaNote> children from the XML.
    CreateDevice();
    ControlFactory::RegisterControl("AlphaNote", &ControlFactory::Construct<AlphaNote>);
  }
  void TearDown() override {
    // The control goes first, while its registration and the device are still there.
    _control = ObjectSmartPointer<Control>();
    ControlFactory::UnregisterControl("AlphaNote");
    RenderDeviceFixture::TearDown();
  }

  // The returned reference is good until the next Build or the end of the test, as _control owns
  // the object and another Build replaces it.
  FrameChangerControl& Build(const std::string& attributes, const std::string& frames) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<FrameChangerControl " + attributes + "><position x=\"100\" y=\"100\"/>" + frames + "</FrameChangerControl>");
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    // Called after construction, once the control has read what it knows, so an element or
    // attribute that it left unread does not go unnoticed.
    xe->CheckAllVisited();
    return *_control.DynamicCast<FrameChangerControl>()._object;
  }

  // Returns a copy, so a result is not changed by the next draw.
  Lines Draw() {
    Drawn().clear();
    _control->Draw();
    return Drawn();
  }

  // A press as the root delivers it; whether the frame changer or someone before it holds it afterwards.
  bool Press(bool capturedBefore = false) {
    // The argument sets whether the event arrives already captured. A true result therefore proves
    // that the changer took the press only when the argument was false.
    ObjectSmartPointer<MouseDownEvent> event(new MouseDownEvent(capturedBefore));
    _control->MouseDown(event);
    return event->IsMouseCaptured();
  }

  static notetest::NoteControl& Note(const std::string& id) {
    // Searches the notes alive now, which includes those of frames not yet shown or already over.
    for (notetest::NoteControl* note : notetest::NoteControl::Live()) {
      if (note->_id == id) {
        return *note;
      }
    }
    // An unknown id ends the test with an exception, which spares the callers a null check.
    throw std::runtime_error("no note " + id);
  }

  ObjectSmartPointer<Control> _control;
};

TEST_F(FrameChangerTest, AFrameShowsAloneThenFadesOutOverTheNextWhoseTimeAlreadyRuns) {
  FrameChangerControl& changer = Build("replaceTime=\"1.0\"", Frame("a", "pause=\"2.0\"") + Frame("b", "pause=\"3.0\""));
  struct Row {
    float at;  // seconds of updates so far
    int frame;
    Lines drawn;
  };
  // Frame a has 2 s and fades over its last one: at 1.25 s it has 0.75 s left, and 0.75 * 255
  // gives alpha 191. The next frame is drawn first at full alpha, with the fading one over it. At
  // exactly 2.0 s frame 0 is still current with alpha 0; it hands over on the following update.
  // Frame b, the last, fades out over nothing.
  const Row rows[] = {
      {0.0f, 0, {"a@255 111,122"}},
      {0.75f, 0, {"a@255 111,122"}},
      {1.0f, 0, {"b@255 111,122", "a@255 111,122"}},
      {1.25f, 0, {"b@255 111,122", "a@191 111,122"}},
      {1.75f, 0, {"b@255 111,122", "a@63 111,122"}},
      {2.0f, 0, {"b@255 111,122", "a@0 111,122"}},
      {2.25f, 1, {"b@255 111,122"}},
      {3.0f, 1, {"b@255 111,122"}},
      {3.25f, 1, {"b@191 111,122"}},
      {4.0f, 1, {"b@0 111,122"}},
      {4.25f, 2, {}},
  };
  float at = 0;
  for (const Row& row : rows) {
    // Quarter seconds add up without rounding, so the exact comparisons of times here are
    // reliable.
    for (; at < row.at; at += 0.25f) {
      changer.Update(0.25f);
    }
    EXPECT_EQ(changer.GetCurrentFrame(), row.frame) << row.at;
    EXPECT_EQ(Draw(), row.drawn) << row.at;
    if (row.at == 2.25f) {
      // Frame b ran from 1.0 s to 2.25 s, so 3.0 - 1.25 = 1.75 s are left, and its note got the
      // five updates of that stretch.
      EXPECT_EQ(changer.GetTimeLeft(1), 1.75f) << "frame 1 counted from 1 s on";
      EXPECT_EQ(Note("b")._updates, 5);
    }
  }
  // The current frame is now 2, the number of frames, which marks the end: no note is updated and
  // the index does not grow further.
  const int updates = Note("b")._updates;
  changer.Update(0.25f);
  EXPECT_EQ(Note("b")._updates, updates) << "nothing is touched after the last frame";
  EXPECT_EQ(changer.GetCurrentFrame(), 2);
}

TEST_F(FrameChangerTest, AClickOnASkippableFrameJumpsToTheNextAndAnyOtherClickIsOnlySwallowed) {
  FrameChangerControl& changer = Build("replaceTime=\"1.0\"", Frame("a", "pause=\"2.0\" skiped=\"true\"") +
                                                              Frame("b", "pause=\"3.0\"") +
                                                              Frame("c", "pause=\"3.0\" skiped=\"true\""));
  EXPECT_TRUE(Press());
  EXPECT_EQ(changer.GetCurrentFrame(), 1);
  // Frame 1 loses the 1 s of the skipped cross-fade, 3.0 - 1.0 = 2.0. The tolerance is there
  // because the skip runs the time out in steps rather than setting it.
  EXPECT_NEAR(changer.GetTimeLeft(1), 2.0f, 0.051f) << "the skipped fade ran frame 1's time";
  const float left = changer.GetTimeLeft(1);
  // Frame b is not skippable: the press is taken, but neither the frame nor its time changes.
  EXPECT_TRUE(Press());
  EXPECT_EQ(changer.GetCurrentFrame(), 1);
  EXPECT_EQ(changer.GetTimeLeft(1), left);
  EXPECT_TRUE(Press(true)) << "a press taken before stays taken";
  // Nine steps make 2.25 s, one step more than the roughly 2 s that b has left, because a frame
  // hands over only once its time has fallen below 0.
  for (int step = 0; step < 9; ++step) {
    changer.Update(0.25f);
  }
  ASSERT_EQ(changer.GetCurrentFrame(), 2);
  // The last frame cannot be skipped: the click is swallowed while it has time left.
  EXPECT_TRUE(Press());
  EXPECT_EQ(changer.GetCurrentFrame(), 2);
  // Frame c already spent part of its 3 s under b's fade, so another 3 s is more than enough to
  // end it.
  for (int step = 0; step < 12; ++step) {
    changer.Update(0.25f);
  }
  ASSERT_EQ(changer.GetCurrentFrame(), 3);
  EXPECT_FALSE(Press()) << "after the last frame a press goes on";
}

TEST_F(FrameChangerTest, WithStayOnLastFrameTheLastFrameStaysAndKeepsItsControlsUpdated) {
  FrameChangerControl& changer =
      Build("replaceTime=\"0.5\" stayLastFrame=\"true\"", Frame("a", "pause=\"1.0\"") + Frame("b", "pause=\"1.0\""));
  for (int step = 0; step < 40; ++step) {
    changer.Update(0.25f);
  }
  EXPECT_EQ(changer.GetCurrentFrame(), 1);
  EXPECT_EQ(Draw(), Lines{"b@255 111,122"});
  // Frame a's time comes down to the 0.5 s cross-fade after two updates; b gets the other 38 of
  // the 40. Its time goes on falling to 1.0 - 38 * 0.25 = -8.5 s, yet it is drawn at full alpha.
  EXPECT_EQ(Note("b")._updates, 38);
  EXPECT_LT(changer.GetTimeLeft(1), 0.0f);
  EXPECT_FALSE(Press()) << "the last frame has no time left";
}

// With no cross-fade the fade would divide by zero on the update that brings the time left to 0.
TEST_F(FrameChangerTest, WithoutAReplaceTimeAFrameShowsAloneUntilItHandsOver) {
  FrameChangerControl& changer = Build("", Frame("a", "pause=\"1.0\"") + Frame("b", "pause=\"1.0\""));
  changer.Update(0.5f);
  changer.Update(0.5f);
  // The time left is exactly 0 and frame 0 is still current. Only the next update takes it below 0
  // and hands over, with no draw that shows both frames.
  EXPECT_EQ(changer.GetTimeLeft(0), 0.0f);
  EXPECT_EQ(Draw(), Lines{"a@255 111,122"});
  changer.Update(0.5f);
  EXPECT_EQ(changer.GetCurrentFrame(), 1);
  EXPECT_EQ(Draw(), Lines{"b@255 111,122"});
}

// A click runs a skippable frame out in steps, so a pause is held to an hour; a cross-fade is a wait.
TEST_F(FrameChangerTest, AFrameWithoutPauseOrWithTimesOutsideTheirRulesFails) {
  // Only the failure itself is checked here, not its text, unlike the rows below.
  EXPECT_TRUE(testsupport::CaptureFailure([this] { Build("", Frame("a", "skiped=\"true\"")); }).failed);
  // Values just above the hour and below 0 for the pause, and a negative cross-fade beside a valid
  // pause, so each message comes from one attribute.
  const struct {
    const char* attributes;
    const char* frame;
    const char* failure;
  } rows[] = {
      {"", "skiped=\"true\" pause=\"3600.5\"",
       "Error: The attribute \"pause\" of <frame> is \"3600.5\": it must be between 0 and 3600"},
      {"", "pause=\"-1.0\"", "Error: The attribute \"pause\" of <frame> is \"-1.0\": it must be between 0 and 3600"},
      {"replaceTime=\"-0.5\"", "pause=\"1.0\"",
       "Error: The attribute \"replaceTime\" of <FrameChangerControl> is \"-0.5\": it must be between 0 and 86400"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(row.attributes, Frame("a", row.frame)); }).Head(), row.failure)
        << row.frame;
  }
  // The upper limit itself is allowed, and building alone does not run any of the time.
  EXPECT_EQ(Build("", Frame("a", "skiped=\"true\" pause=\"3600.0\"")).GetTimeLeft(0), 3600.0f) << "an hour is kept";
}

}  // namespace
