// HelmetControl: the helmet's states, the eyes' frames and movement, and the ring over them.
#include "game/aquarium/HelmetControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "game/aquarium/FrameAnimationAttribute.h"
#include "graphics/ResourceManager.h"

// Draws a helmet decoration whose eyes peep out, look around and withdraw. The constructor reads
// the positions and state frames, then DeriveEyeFrames splits one eye animation among the three
// eye states in proportion to their times. Draw follows the base's state cycle: the state picks
// the share of the animation, and the progress within it picks the frame and how far the eyes have
// moved.
HelmetControl::HelmetControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : OpeningDecorControl(parent, xe, "openAnimationId"),
      _eyesAnimation(ReadFrameAnimation(xe->GetRequiredChild("animation"), "eyesAnimationId")) {
  _eyesPosition = xe->GetRequiredChild("eyesPosition")->GetPoint();
  Point moving = xe->GetRequiredChild("eyesMoving")->GetPoint();
  _eyesMoving = FPoint(static_cast<float>(moving.x), static_cast<float>(moving.y));
  _bubblesPos = xe->GetRequiredChild("bubblesPos")->GetPoint();
  _eyeDistance = xe->GetRequiredChild("eyeDistance")->GetPoint();
  _helmetRingPos = xe->GetRequiredChild("helmetRingPos")->GetPoint();
  _helmetRing = Core::resourceManager.GetTexture(xe->GetRequiredChild("animation")->GetStringAttribute("helmetRingId"));
  ReadFrames(xe, STATE_WORDS);
  DeriveEyeFrames(xe->GetRequiredChild("frames"));
}

// Sets the two frame indices at which one eye state hands over to the next. Showing and hiding
// each get the share of the animation that their time has of the "eyes" time, and "eyes" plays
// what lies between.
void HelmetControl::DeriveEyeFrames(WeakObjectSmartPointer<XmlElement> frames) {
  if (_eyesAnimation == nullptr) {
    return;
  }
  WeakObjectSmartPointer<XmlElement> show = LastFrameOf(frames, "eyes_show");
  WeakObjectSmartPointer<XmlElement> eyes = LastFrameOf(frames, "eyes");
  WeakObjectSmartPointer<XmlElement> hide = LastFrameOf(frames, "eyes_hide");
  // The eye frames are shared out by the minTimes' proportions, so "eyes" needs a length to divide by.
  if (eyes == NULL) {
    ReportHoldsNone(frames, "<frame> of the state \"eyes\"");
    return;
  }
  const float eyesTime = eyes->GetFloatAttribute("minTime");
  // Longer "eyes_show" or "eyes_hide" than "eyes" would point past the eye animation's frames.
  const DataRule<float> notLonger = AtMost(eyesTime, InWords("the \"minTime\" of the state \"eyes\""));
  // A state that is absent counts as 0 seconds: without "eyes_show" the middle part begins at
  // frame 0, and without "eyes_hide" it runs to the last frame.
  const float showTime = show == NULL ? 0.0f : ReadAttribute(show, "minTime", notLonger);
  const float hideTime = hide == NULL ? 0.0f : ReadAttribute(hide, "minTime", notLonger);
  const float last = static_cast<float>(_eyesAnimation->_frames.size() - 1);
  // With 21 frames, 2 s of "eyes" and 0.5 s each for showing and hiding, last is 20, showing ends
  // at frame 5 and hiding begins at 15.
  _eyesShowLastFrame = static_cast<int>(last * showTime / eyesTime);
  _eyesHideFirstFrame = static_cast<int>(last - last * hideTime / eyesTime);
}

// When several frames carry the state the last one wins, and its "minTime" is what counts; null if
// none does.
WeakObjectSmartPointer<XmlElement> HelmetControl::LastFrameOf(WeakObjectSmartPointer<XmlElement> frames,
                                                              const char* state) {
  WeakObjectSmartPointer<XmlElement> last;
  for (WeakObjectSmartPointer<XmlElement> frame = frames->GetFirstChildElement("frame"); frame != NULL;
       frame = frame->GetNextElement()) {
    if (frame->GetStringAttribute("state") == state) {
      last = frame;
    }
  }
  return last;
}

// The order is the layering: body, eyes, ring over the eyes, effects on top.
void HelmetControl::Draw() {
  float p = _stateCycle.GetProgress();
  int state = _stateCycle.GetState();
  DrawBodyFrame(BodyFrame(state, CLOSE_STATE, p));
  switch (state) {
    case EYES_SHOW_STATE:
      // The eyes slide from their rest place to the full _eyesMoving as the progress goes from 0
      // to 1; hiding runs the same way back.
      DrawEyes(static_cast<int>(p * static_cast<float>(_eyesShowLastFrame)), p * _eyesMoving);
      break;
    case EYES_STATE:
      // Continues where showing ended, at the full offset: with limits 5 and 15, a progress of 0.5
      // gives frame 10.
      DrawEyes(_eyesShowLastFrame + static_cast<int>(p * static_cast<float>(_eyesHideFirstFrame - _eyesShowLastFrame)),
               _eyesMoving);
      break;
    case EYES_HIDE_STATE: {
      int last = static_cast<int>(_eyesAnimation->_frames.size()) - 1;
      DrawEyes(_eyesHideFirstFrame + static_cast<int>(p * static_cast<float>(last - _eyesHideFirstFrame)),
               (1.0f - p) * _eyesMoving);
      break;
    }
    default:
      break;  // the body frame is all
  }
  if (state == EYES_SHOW_STATE || state == EYES_HIDE_STATE) {
    // The ring is not moved with the eyes: it frames the window they peep through.
    Point at = GetAbsolutePosition() + _helmetRingPos;
    _helmetRing.GetPointer()->Draw(at.x, at.y);
  }
  _effects.DrawAll();
}

// Both eyes show the same frame, so it is bound once and drawn twice, the second time _eyeDistance
// further on. The movement goes through the matrix, which keeps its fractions of a pixel.
void HelmetControl::DrawEyes(int frame, const FPoint& offset) {
  Assert(0 <= frame && frame < static_cast<int>(_eyesAnimation->_frames.size()));
  RectangleTexture& eyes = *_eyesAnimation->_frames[static_cast<size_t>(frame)];
  Render::device.BindTexture(eyes);
  Render::device.PushMatrix();
  Render::device.Translate(offset.GetX(), offset.GetY(), 0.0f);
  Point first = GetAbsolutePosition() + _eyesPosition;
  eyes.Draw(first);
  eyes.Draw(first + _eyeDistance);
  Render::device.PopMatrix();
}
