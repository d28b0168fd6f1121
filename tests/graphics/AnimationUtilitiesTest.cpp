// Animation utilities: the frame service's play modes, the cross-fading changer, the texture mesh and the flare timer.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/Random.h"
#include "graphics/AnimationService.h"
#include "graphics/FlarePosition.h"
#include "graphics/FRect.h"
#include "graphics/SmoothTextureChanger.h"
#include "graphics/TextureMesh.h"
#include "support/FailureCapture.h"
#include "support/GeneratedWav.h"
#include "support/ParsedXml.h"
#include "support/RenderDeviceFixture.h"
#include "support/SoundSystemFixture.h"

namespace {

using testsupport::CaptureFailure;

// Writes each draw into a shared journal with the alpha of the device's current colour.
class JournalTexture : public Texture {
 public:
  // The journal is kept by reference, so it must outlive the texture. The default size of 64 by 32
  // is what gives the mesh test its round numbers: a 2 by 2 grid has cells of 32 by 16.
  JournalTexture(std::string name, std::vector<std::string>& journal, int width = 64, int height = 32)
      : _name(std::move(name)), _journal(journal), _width(width), _height(height) {}
  // Acquire and Release only keep a balance. A count of 0 means that nobody holds the texture any
  // longer, which the queue test uses to see a dropped entry being released.
  void Acquire() override { ++users; }
  void Release() override { --users; }
  void Load() override {}
  void Unload() override {}
  Rect GetRectangle() override { return Rect(0, 0, _width, _height); }
  void DrawTriangle(const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FPoint&) override {}
  // Only part of the quad is recorded: the first and fourth corners cut to whole numbers, the
  // first corner's alpha and the start of the source rectangle. A wrong second or third corner, or
  // a wrong source end, would go unnoticed here.
  void DrawColoredQuad(const FPoint& p1, const Color& c1, const FPoint&, const Color&, const FPoint&, const Color&,
                       const FPoint& p4, const Color&, const FRect& src) override {
    _journal.push_back("quad " + std::to_string(int(p1.GetX())) + "," + std::to_string(int(p1.GetY())) + " " +
                       std::to_string(int(p4.GetX())) + "," + std::to_string(int(p4.GetY())) + " alpha " +
                       std::to_string(int(c1.alpha)) + " u " + std::to_string(src.xStart) + " v " +
                       std::to_string(src.yStart));
  }
  void DrawQuad(const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FRect&) override {}
  void DrawFloatRect(const FRect&, const FRect&) override {}
  void DrawRect(const Rect&, const FRect&) override {}
  void DrawAtFPoint(const FPoint&) override {}
  // A plain draw carries no colour of its own, so the alpha comes from the top byte of the
  // device's current colour. The caller must have set that colour before drawing, and the position
  // is not recorded.
  void Draw(int, int) override {
    _journal.push_back(_name + " " + std::to_string(Render::device.GetCurrentColor() >> 24));
  }
  void DrawRectSilhouette(const Rect&, const FRect&) override {}
  void DrawSilhouette(int, int) override {}
  bool IsPointOpaque(const Point&) override { return false; }
  bool IsPointTransparent(const Point&) override { return true; }

  int users = 0;

 private:
  std::string _name;
  std::vector<std::string>& _journal;
  int _width;
  int _height;
};

// Frames that are never drawn: only the count matters to the service.
class CountAnimation : public Animation {
 public:
  explicit CountAnimation(int count) : _count(count) {}
  void BeginUse() override {}
  void EndUse() override {}
  UsingPointer<Texture> GetFrame(int) override { return UsingPointer<Texture>(); }
  int size() override { return _count; }

 private:
  int _count;
};

class AnimationServiceTest : public testsupport::LogInTempFolder {};

// 10 frames a second in the mode; the animation must outlive the service.
ObjectSmartPointer<AnimationService> Service(const ObjectSmartPointer<Animation>& animation, int mode) {
  // The service gets only a weak pointer, so the caller keeps the strong one for as long as it
  // uses the returned service.
  ObjectSmartPointer<AnimationService> service(new AnimationService(WeakObjectSmartPointer<Animation>(animation)));
  service->SetFps(10.0f);
  service->SetPlayMode(mode);
  return service;
}

// Three frames are enough to tell the modes apart: 0 runs up and holds the last frame, 2 runs up
// and back and stops on frame 0, 4 wraps from 2 to 0, and 6 keeps turning round at both ends
// without showing an end frame twice.
TEST_F(AnimationServiceTest, EachModeVisitsItsFramesInOrder) {
  struct Row {
    int mode;
    std::vector<int> frames;  // after each 0.1 s step
    bool playingAtEnd;
  } rows[] = {
      {0, {1, 2, 2, 2}, false},
      {2, {1, 2, 1, 0, 0}, false},
      {4, {1, 2, 0, 1, 2, 0}, true},
      {6, {1, 2, 1, 0, 1, 2, 1}, true},
  };
  for (const Row& row : rows) {
    // Each row gets a new animation and service, so no frame or direction is carried over from the
    // mode before.
    ObjectSmartPointer<Animation> animation(new CountAnimation(3));
    ObjectSmartPointer<AnimationService> service = Service(animation, row.mode);
    std::vector<int> seen;
    for (std::size_t i = 0; i < row.frames.size(); ++i) {
      // A frame lasts 0.1 s, and the step is a little longer so that rounding cannot leave it just
      // short of the boundary. The excess adds up to only 0.0007 s over the longest row of seven
      // steps, far too little to skip a frame.
      service->Update(0.1001f);
      seen.push_back(service->_currentFrame);
    }
    EXPECT_EQ(row.frames, seen) << "mode " << row.mode;
    EXPECT_EQ(row.playingAtEnd, service->_playing) << "mode " << row.mode;
  }
}

TEST_F(AnimationServiceTest, OnceModeStopsOnTheLastFrameAndLongStepsTakeSeveralFrames) {
  ObjectSmartPointer<Animation> animation(new CountAnimation(5));
  ObjectSmartPointer<AnimationService> once = Service(animation, 0);
  // At 10 frames a second, 0.45 s holds four whole frames, which leads from 0 to 4, the last of
  // five. Reaching it is enough to end the play.
  once->Update(0.45f);
  EXPECT_EQ(4, once->_currentFrame);
  EXPECT_FALSE(once->_playing);
  ObjectSmartPointer<AnimationService> looping = Service(animation, 4);
  // Three whole frames fit into 0.35 s, so one update must advance three times, not once.
  looping->Update(0.35f);
  EXPECT_EQ(3, looping->_currentFrame);
  // The copy constructor takes over the position: a copy made in the middle of a run stands on
  // frame 3, not on the first frame.
  ObjectSmartPointer<AnimationService> copy(new AnimationService(*looping._object));
  EXPECT_EQ(3, copy->_currentFrame);
  EXPECT_EQ(3, animation->_referenceCount);
}

// Each case lies just outside a rule: 0.5 frames a second would make a frame last 2 s where 1 s is
// the limit, frame 5 is one past the end of five frames, and a step of 0 is refused because time
// must advance. The cases share one service, so each is judged by its own message alone.
TEST_F(AnimationServiceTest, BadRatesModesAndFramesFail) {
  ObjectSmartPointer<Animation> animation(new CountAnimation(5));
  ObjectSmartPointer<AnimationService> service = Service(animation, 0);
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { service->SetFps(0.5f); }, "Assertion failed: 0 < _oneFrameTime && _oneFrameTime <= 1"},
      {[&] { service->SetPlayMode(1); }, "Assertion failed: false"},
      {[&] { service->SetFirstFrame(5); }, "Assertion failed: 0 <= _firstFrame && _firstFrame < _animation->size()"},
      {[&] { service->SetLastFrame(-1); }, "Assertion failed: 0 <= _lastFrame && _lastFrame < _animation->size()"},
      {[&] { service->Update(0.0f); }, "Assertion failed: dt > 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.second, CaptureFailure(c.first).Head());
  }
}

// The journal is declared before the textures that refer to it, so it is destroyed after them. The
// device is created in SetUp because each recorded draw reads the device's colour.
class SmoothTextureChangerTest : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
    for (const char* name : {"A", "B", "C"}) {
      _textures.push_back(ObjectSmartPointer<Texture>(new JournalTexture(name, _journal)));
    }
  }
  WeakObjectSmartPointer<Texture> T(int i) { return WeakObjectSmartPointer<Texture>(_textures[i]); }
  // Clearing first leaves just the calls of this one draw, in drawing order, so the first entry
  // lies beneath the second.
  std::vector<std::string> Drawn(SmoothTextureChanger& changer) {
    _journal.clear();
    changer.Draw(0, 0);
    return _journal;
  }

  std::vector<std::string> _journal;
  std::vector<ObjectSmartPointer<Texture>> _textures;
};

// With a fade of 0.5 s, the new texture has a share of 0.4 after 0.2 s and 0.6 after 0.3 s. The
// larger share is drawn first and opaque, with the smaller one blended over it, so the two swap
// places at the half: A under B at first, then B under A at 0.4, which is alpha 102.
TEST_F(SmoothTextureChangerTest, ACrossFadeKeepsTheLargerShareOpaque) {
  SmoothTextureChanger changer(T(0), 0.5f);
  changer.ChangeTexture(T(0));
  // Asking for the texture already shown queues nothing, so no fade of a texture into itself is
  // started.
  EXPECT_TRUE(changer._nextTextures.empty());
  changer.ChangeTexture(T(1));
  // The device truncates alpha x 255: the float share 0.4 after 0.2 s lies just below it (101).
  changer.Update(0.2f);
  EXPECT_EQ((std::vector<std::string>{"A 255", "B 101"}), Drawn(changer));
  changer.Update(0.1f);
  EXPECT_EQ((std::vector<std::string>{"B 255", "A 102"}), Drawn(changer));
  // The total is now 0.51 s, just past the fade, so rounding cannot leave a last trace of A to be
  // drawn.
  changer.Update(0.21f);
  EXPECT_EQ((std::vector<std::string>{"B 255"}), Drawn(changer));
}

// The queue grows to B, C and is then cut back to B by the third call, instead of becoming B, C,
// B. C's user count falls to 0, which shows that the dropped entry gave up its hold.
TEST_F(SmoothTextureChangerTest, QueuingATextureAgainDropsWhatFollowedIt) {
  SmoothTextureChanger changer(T(0), 0.5f);
  changer.ChangeTexture(T(1));
  changer.ChangeTexture(T(2));
  changer.ChangeTexture(T(1));
  // The size is asserted and not merely expected, because front() on an empty queue is undefined.
  ASSERT_EQ(1u, changer._nextTextures.size());
  EXPECT_EQ(_textures[1]._object, changer._nextTextures.front()._pointer._object);
  EXPECT_EQ(0, static_cast<JournalTexture*>(_textures[2]._object)->users);
}

TEST_F(SmoothTextureChangerTest, APulseStartsOnePeriodLaterAndPeaksHalfWay) {
  SmoothTextureChanger changer(T(0), 0.5f);
  // The period is 1 s and the peak share 0.8. During the first period B is drawn with alpha 0, and
  // at the peak its alpha is 0.8 x 255 = 204, while A stays opaque beneath it.
  changer.SetFlashing(T(0), T(1), 1.0f, 0.8f);
  changer.Update(0.5f);
  EXPECT_EQ((std::vector<std::string>{"A 255", "B 0"}), Drawn(changer));
  // The phase wraps in this update, which starts the pulse half a period in: its peak.
  changer.Update(0.5f);
  EXPECT_EQ((std::vector<std::string>{"A 255", "B 204"}), Drawn(changer));
  // A change starts from the pulse as shown.
  changer.ChangeTexture(T(2));
  EXPECT_FLOAT_EQ(0.8f, changer._currentTextureShare);
  EXPECT_EQ(2u, changer._nextTextures.size());
}

// A 2 by 2 grid over 64 by 32 has three points each way, spaced 32 and 16 apart. The expected
// quads also fix the drawing order: down the first column, then down the second.
TEST_F(SmoothTextureChangerTest, TextureMeshDrawsItsCellsFromTheBaseGrid) {
  TextureMesh mesh(T(0), 2, 2, 1.0f, 1.0f);
  EXPECT_EQ(FPoint(32, 16), mesh.GetBasePoint(1, 1));
  EXPECT_EQ(Rect(0, 0, 64, 32).IsEqualToHW(mesh._bounds), true);
  EXPECT_EQ(0, mesh._bounds.x);
  EXPECT_EQ(0, mesh._bounds.y);
  // Both getters return references into the mesh, so assigning through them changes the next draw.
  // Alpha 10 at (0, 0) shows in the first quad, and the moved point (2, 2) is the far corner of
  // the last one alone.
  mesh.GetAlpha(0, 0) = 10;
  mesh.GetPoint(2, 2) = FPoint(70, 40);
  _journal.clear();
  mesh.Draw();
  EXPECT_EQ((std::vector<std::string>{"quad 0,0 32,16 alpha 10 u 0.000000 v 0.000000",
                                      "quad 0,16 32,32 alpha 255 u 0.000000 v 0.500000",
                                      "quad 32,0 64,16 alpha 255 u 0.500000 v 0.000000",
                                      "quad 32,16 70,40 alpha 255 u 0.500000 v 0.500000"}),
            _journal);
  mesh.ResetPoints();
  EXPECT_EQ(FPoint(64, 32), mesh.GetPoint(2, 2));
  // Two columns have points 0 to 2, so index 3 is the first one outside.
  EXPECT_EQ("Assertion failed: 0 <= i && i <= _columns && 0 <= j && j <= _rows",
            CaptureFailure([&] { mesh.GetPoint(3, 0); }).Head());
}

// The sound file must be written before LoadSample is called, and the recorder is cleared last so
// that the calls made while setting up are not taken for flares.
class FlarePositionTest : public testsupport::SoundSystemFixture {
 protected:
  void SetUp() override {
    SoundSystemFixture::SetUp();
    _folder.Write("sound/flare.wav", testsupport::ToneWav(22050, 2205, 0.5));
    Sound::soundSystem.Init(WINDOW);
    Sound::soundSystem.LoadSample("flare", "flare.wav", 1);
    _recorder.ClearCalls();
  }
  void TearDown() override {
    Sound::soundSystem.Free();
    SoundSystemFixture::TearDown();
  }
  int Plays() {
    int count = 0;
    // Each call counts once: what one Plays() has taken is not seen by the next, so a result above
    // 0 belongs to the update just made. The rfind at position 0 is a test for a prefix.
    for (const std::string& call : TakeCalls()) {
      count += call.rfind("BASS_SamplePlayEx", 0) == 0 ? 1 : 0;
    }
    return count;
  }
};

// The flares run from about 3 to 4 s and from 6 to 7 s. A third would start at 9 s, so the 8 s
// simulated here hold exactly two starts.
TEST_F(FlarePositionTest, FlaresAlternateWithPausesAndPlayTheirSampleAtEachStart) {
  ObjectSmartPointer<XmlElement> element = testsupport::ParseElement(
      "<flare flareLife=\"1.0\" flareOnce=\"false\" minFlarePause=\"2.0\" maxFlarePause=\"2.0\" "
      "beforeFirstFlare=\"3.0\"/>");
  FlarePosition flare{WeakObjectSmartPointer<XmlElement>(element)};
  flare.SetSampleName("flare");
  std::vector<int> flaringTenths;
  int plays = 0;
  std::vector<int> playTenths;
  for (int tenth = 1; tenth <= 80; ++tenth) {
    flare.Update(0.1f);
    if (flare.IsFlaring()) {
      flaringTenths.push_back(tenth);
    }
    int now = Plays();
    if (now > 0) {
      playTenths.push_back(tenth);
    }
    plays += now;
  }
  // A pause of 1.999 to 2 s, so the second flare starts at 6 s, give or take the steps' rounding.
  ASSERT_FALSE(flaringTenths.empty());
  EXPECT_NEAR(30, flaringTenths.front(), 1);
  EXPECT_EQ(2, plays);
  ASSERT_EQ(2u, playTenths.size());
  EXPECT_EQ(31, playTenths[0]);
  EXPECT_NEAR(61, playTenths[1], 1);
  for (int tenth : flaringTenths) {
    // The second window reaches one step further than the first, since the random part of the
    // pause and the rounding of sixty steps both shift it.
    EXPECT_TRUE((tenth >= 30 && tenth <= 40) || (tenth >= 60 && tenth <= 71)) << tenth;
  }
}

// The times are held to a day, in words, whether they come from an element or from an owner that read
// them; an element's flare lasts a millisecond at least, since its progress divides by it.
TEST(FlarePositionChecksTest, TimesOutsideADayOrAFlareTooShortToDivideByAreRefusedInWords) {
  struct Case {
    const char* attributes;
    const char* failure;
  };
  // Each row has one bad value and keeps the others valid, so the message can name only that one.
  // Only beforeFirstFlare may be negative, down to a whole day; its row misses that bound by half
  // a second.
  const Case cases[] = {
      {"flareLife=\"0.0\" minFlarePause=\"0.0\" maxFlarePause=\"0.0\" beforeFirstFlare=\"0.0\"",
       "Error: The attribute \"flareLife\" of <flare> is \"0.0\": it must be between 0.001 and 86400"},
      {"flareLife=\"1.401298e-045/0x00000001\" minFlarePause=\"0.0\" maxFlarePause=\"0.0\" beforeFirstFlare=\"0.0\"",
       "Error: The attribute \"flareLife\" of <flare> is \"1.401298e-045/0x00000001\": it must be between 0.001 and "
       "86400"},
      {"flareLife=\"1.0\" minFlarePause=\"-1.0\" maxFlarePause=\"0.0\" beforeFirstFlare=\"0.0\"",
       "Error: The attribute \"minFlarePause\" of <flare> is \"-1.0\": it must be between 0 and 86400"},
      {"flareLife=\"1.0\" minFlarePause=\"0.0\" maxFlarePause=\"3.402823e+038/0x7F7FFFFF\" beforeFirstFlare=\"0.0\"",
       "Error: The attribute \"maxFlarePause\" of <flare> is \"3.402823e+038/0x7F7FFFFF\": it must be between 0 and "
       "86400"},
      {"flareLife=\"1.0\" minFlarePause=\"0.0\" maxFlarePause=\"0.0\" beforeFirstFlare=\"-86400.5\"",
       "Error: The attribute \"beforeFirstFlare\" of <flare> is \"-86400.5\": it must be between -86400 and 86400"},
  };
  for (const Case& c : cases) {
    ObjectSmartPointer<XmlElement> element =
        testsupport::ParseElement(std::string("<flare flareOnce=\"true\" ") + c.attributes + "/>");
    EXPECT_EQ(CaptureFailure([&] { FlarePosition{WeakObjectSmartPointer<XmlElement>(element)}; }).Head(), c.failure)
        << c.attributes;
    element->MarkAllVisited();
  }
  // Values given by an owner are refused with a message that speaks of a value, not an attribute,
  // and here the life may go down to 0 instead of 0.001.
  EXPECT_EQ(CaptureFailure([] { FlarePosition(std::numeric_limits<float>::infinity(), true, 0, 0, 0); }).Head(),
            "Error: The value \"flareLife\" is inf: it must be between 0 and 86400");
  EXPECT_EQ(CaptureFailure([] { FlarePosition(1.0f, false, 0.0f, -2.0f, 0.0f); }).Head(),
            "Error: The value \"maxFlarePause\" is -2: it must be between 0 and 86400");
  // The bounds themselves are allowed. The life of 86400 and the start at -86400 add up to a
  // counter of exactly 0.
  FlarePosition longest(86400.0f, false, 86400.0f, 86400.0f, -86400.0f);
  EXPECT_EQ(longest._flareCounter, 0.0f) << "a day each way is kept";
}

// The flare waits 2 s and lasts 1 s. After 2.5 s it is half through, and after 3.1 s it has ended
// 0.1 s ago, which is the -0.1 kept as the overshoot.
TEST(FlarePositionProgressTest, ProgressRisesThroughAFlareAndIsOneInPauses) {
  math::SeedRandom(1);
  FlarePosition flare(1.0f, true, 0.0f, 0.0f, 2.0f);
  EXPECT_EQ(1.0f, flare.GetFlareProgress());
  flare.Update(2.5f);
  EXPECT_FLOAT_EQ(0.5f, flare.GetFlareProgress());
  flare.Update(0.6f);
  EXPECT_TRUE(flare._flareEnded);
  EXPECT_NEAR(-0.1f, flare._lastFlareEnd, 1e-5f);
  float counter = flare._flareCounter;
  flare.Update(1.0f);
  EXPECT_EQ(counter, flare._flareCounter) << "once: it stays ended";
}

}  // namespace
