// The opening decorations on the recording device: the state cycle, the frames each state shows, bubbles, eyes and the diver's path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "ElementChanges.h"
#include "core/CurrentDirectory.h"
#include "core/Math.h"
#include "core/Random.h"
#include "game/aquarium/ChestControl.h"
#include "game/aquarium/CockleShellControl.h"
#include "game/aquarium/DecorStateCycle.h"
#include "game/aquarium/DiverControl.h"
#include "game/aquarium/HelmetControl.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlFactory.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RenderDeviceFixture.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace {

// Visit lengths and the step are binary fractions, so that a visit of t seconds takes t ÷ STEP updates
// exactly, and the generator's margin of at most 0.001 s below minTime never adds an update.
constexpr float STEP = 0.125f;

// One frame of a timed state, as the "frames" element lists it.
struct Frame {
  // The name as the "state" attribute takes it; the times below are in seconds.
  std::string state;
  float minTime;
  float maxTime;
};

// to_string writes six decimals and the cut keeps five characters: 0.25 becomes "0.250". Times
// must stay below 10 to keep three decimals. The broken-data test relies on this exact text, both
// in its replacements and in the errors it expects. An empty list gives an empty <frames>.
std::string FramesXml(const std::vector<Frame>& frames) {
  std::string xml = "<frames>";
  for (const Frame& frame : frames) {
    xml += "<frame state=\"" + frame.state + "\" maxTime=\"" + std::to_string(frame.maxTime).substr(0, 5) +
           "\" minTime=\"" + std::to_string(frame.minTime).substr(0, 5) + "\"/>";
  }
  return xml + "</frames>";
}

std::string PositionXml(int x, int y) {
  return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}

// The bubbles' place counts from the control's position: (100, 50) and (7, 9) give (107, 59).
std::string ShellXml(const std::string& animation, const std::vector<Frame>& frames) {
  return "<CockleShellControl>" + PositionXml(100, 50) + "<animation animationId=\"" + animation +
         "\"/><bubblesPos x=\"7\" y=\"9\"/>" + FramesXml(frames) + "</CockleShellControl>";
}

// All places are offsets from (200, 100). The first eye rests at (210, 112), the second 6 pixels
// to its right, and the ring is at (208, 110). Fully out, the eyes have moved by (4, −8).
std::string HelmetXml(const std::vector<Frame>& frames) {
  return "<HelmetControl>" + PositionXml(200, 100) +
         "<animation openAnimationId=\"helmet\" eyesAnimationId=\"eyes\" helmetRingId=\"ring\"/>"
         "<eyesPosition x=\"10\" y=\"12\"/><eyesMoving x=\"4\" y=\"-8\"/><bubblesPos x=\"1\" y=\"2\"/>"
         "<eyeDistance x=\"6\" y=\"0\"/><helmetRingPos x=\"8\" y=\"10\"/>" +
         FramesXml(frames) + "</HelmetControl>";
}

// The path's points are offsets too: the first point of DIVER_PATH, (10, 20), lies at (310, 40) on
// the screen.
std::string DiverXml(const std::string& path, const std::vector<Frame>& frames) {
  return "<DiverControl>" + PositionXml(300, 20) + "<animation openAnimationId=\"diver\"/><bubblesPath>" + path +
         "</bubblesPath>" + FramesXml(frames) + "</DiverControl>";
}

// The times are shares of one walk from 0 to 1, not seconds. The path rises to its middle point
// and comes down to the height it started from.
const char* const DIVER_PATH =
    "<point x=\"10\" y=\"20\" time=\"0.0\"/><point x=\"30\" y=\"60\" time=\"0.5\"/><point x=\"50\" y=\"20\" time=\"1.0\"/>";

// The frame animations "shell" (4 frames), "one" (1), "chest" (3), "flare" (3), "helmet" (3), "eyes" (5) and
// "diver" (4), the texture "ring", and the four bubble effects of the sample data.
class OpeningDecorTest : public RenderDeviceFixture {
 protected:
  // Spelled out as noexcept because a member whose destructor may throw would otherwise loosen the
  // implicit destructor, and an override may not be looser than the one it overrides.
  ~OpeningDecorTest() noexcept override {}

  // The order matters: textures need the device, the list needs the pictures it names, and
  // NameTextures needs the loaded animations.
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
    // A fixed seed makes each run draw the same visit lengths and bubbles.
    math::SeedRandom(2024);
    std::filesystem::create_directories(_folder.File("frames"));
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\"><texture id=\"ring\" path=\"" +
                       WriteFrame("ring.png") + "\"/></Textures><FrameAnimations>";
    for (const auto& animation : ANIMATIONS) {
      // The files count from 1, as start="1" tells the loader, while the names in _names count
      // from 0: "shell1.png" is "shell0" in the tests.
      for (int i = 1; i <= animation.second; ++i) {
        WriteFrame(animation.first + std::to_string(i) + ".png");
      }
      list += "<animation id=\"" + animation.first + "\" path=\"" + _folder.File("frames/") + "\" prefix=\"" +
              animation.first + "\" format=\"png\" keys=\"" + std::to_string(animation.second) +
              "\" start=\"1\" step=\"1\"/>";
    }
    _folder.Write("decor.xml", list + "</FrameAnimations></Resources>");
    Core::resourceManager.LoadFromFile(_folder.File("decor.xml"));
    NameTextures();
    // The particle images are looked up from the current folder, the run's folder.
    const std::string spark = testsupport::RunFolder() + "textures/Particles/spark.png";
    std::filesystem::create_directories(std::filesystem::path(spark).parent_path());
    std::string error;
    // Inside SetUp a failed ASSERT returns at once, so the effects are not loaded without their
    // picture.
    ASSERT_TRUE(fontmaker::WritePng(spark, 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF), error)) << error;
    Core::particleLibrary.LoadEffects(std::string(QUENBOR_SOURCE_DIR) + "/data/openingDecorEffects.xml");
    // Tests begin with an empty log, free of the calls that loading and naming made.
    _log->Clear();
  }

  void TearDown() override {
    // The decorations go first, since they use the effects, frames and textures that are cleared
    // after them. The update of zero length gives the observer a pass without moving time on.
    _controls.clear();
    Core::effectObserver.Update(0.0f);
    Core::particleLibrary.Clear();
    ClearParticleTextures();
    Core::resourceManager.Clear();
    Core::resourceManager._frameAnimations.Clear();
    RenderDeviceFixture::TearDown();
  }

  // An opaque 4 × 4 picture in the folder "frames"; its path.
  std::string WriteFrame(const std::string& name) {
    std::string error;
    std::string path = _folder.File("frames/" + name);
    // EXPECT and not ASSERT, because ASSERT can return only from a void function and this one
    // returns the path.
    EXPECT_TRUE(fontmaker::WritePng(path, 4, 4, std::vector<uint32_t>(16, 0xFF808080), error)) << error;
    return path;
  }

  // Learns which recorded texture id each frame and the ring have, by binding them once.
  void NameTextures() {
    for (const auto& animation : ANIMATIONS) {
      FrameAnimation* frames = Core::resourceManager._frameAnimations.Get(animation.first);
      for (size_t i = 0; i < frames->_frames.size(); ++i) {
        // Binding logs a SetTexture whose second argument is the texture's id, so the last such
        // call belongs to the frame just bound.
        Render::device.BindTexture(*frames->_frames[i]);
        _names[_log->Last("SetTexture")->args.at(1)] = animation.first + std::to_string(i);
      }
    }
    // The texture unbinds itself after drawing: its id is the first one set.
    _log->Clear();
    Core::resourceManager.GetTexture("ring").GetPointer()->Draw(0, 0);
    for (const platform::D3DCall& call : _log->calls) {
      // Id 0 means that no texture is set, so it can never stand for the ring.
      if (call.name == "SetTexture" && call.args.at(1) != 0) {
        _names[call.args.at(1)] = "ring";
        break;
      }
    }
  }

  template <class T>
  T& Build(const std::string& element) {
    // The control is built without a parent. CheckAllVisited comes after the building, when the
    // control has read what it knows, so that an attribute or element left unread in the test's
    // XML is noticed.
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _controls.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe));
    xe->CheckAllVisited();
    // The control lives in _controls. The vector may move its smart pointers as it grows, but not
    // the controls, so earlier references hold until the vector is cleared.
    return *_controls.back().DynamicCast<T>().operator->();
  }

  // What one Draw showed of the frames and the ring: "name@x,y" for each, at the lower-left corner it
  // lands on after the world translations of the call.
  std::vector<std::string> Drawn(Control& control) {
    // The calls are replayed in order, keeping the texture now bound and the translation now in
    // force. Each DrawPrimitiveUP is then named and placed by the state at that moment.
    _log->Clear();
    control.Draw();
    std::vector<std::string> drawn;
    std::string texture;
    float dx = 0;
    float dy = 0;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetTexture") {
        // Textures that were not named, such as the bubbles' spark, and the unbinding with 0 give
        // an empty name, and their draws are left out.
        auto named = _names.find(call.args.at(1));
        texture = named == _names.end() ? "" : named->second;
      } else if (call.name == "MultiplyTransform") {
        // Elements 12 and 13 are the x and y translation of a matrix stored row by row. Adding
        // them up is enough as long as the decorations only translate; a turn or a scale would
        // need the full matrix product.
        dx += call.values.at(12);
        dy += call.values.at(13);
      } else if (call.name == "SetTransform") {
        // A set transform replaces all that was added before, which is also how a restored matrix
        // brings the sum back.
        dx = call.values.at(12);
        dy = call.values.at(13);
      } else if (call.name == "DrawPrimitiveUP" && !texture.empty()) {
        std::vector<DeviceVertex> quad = call.VerticesAs<DeviceVertex>();
        float x = quad.at(0).x;
        float y = quad.at(0).y;
        // The smallest x and y are searched over all vertices, so the result does not depend on
        // the order in which the quad lists its corners.
        for (const DeviceVertex& vertex : quad) {
          x = std::min(x, vertex.x);
          y = std::min(y, vertex.y);
        }
        // Rounded to whole pixels, so that tiny float errors do not break the comparison of texts.
        drawn.push_back(texture + "@" + std::to_string(Math::round(x + dx)) + "," +
                        std::to_string(Math::round(y + dy)));
      }
    }
    return drawn;
  }

  // The body frame one Draw showed (the first frame drawn), without its place.
  std::string BodyFrame(Control& control) {
    // Relies on a decoration drawing its body before eyes, ring or flare. With nothing drawn the
    // result is an empty text, which no expected frame matches.
    std::vector<std::string> drawn = Drawn(control);
    return drawn.empty() ? "" : drawn[0].substr(0, drawn[0].find('@'));
  }

  // SetUp writes and lists the frames from these pairs and NameTextures names them, so a new
  // animation needs only an entry here. The counts decide the expected frames: with 4 frames the
  // last index is 3.
  static inline const std::vector<std::pair<std::string, int>> ANIMATIONS = {
      {"shell", 4}, {"one", 1}, {"chest", 3}, {"flare", 3}, {"helmet", 3}, {"eyes", 5}, {"diver", 4}};

  // From the recorded texture id to the frame's name with its index, or "ring".
  std::map<int64_t, std::string> _names;
  // Owns the built decorations; clearing it ends them and the references Build gave out.
  std::vector<ObjectSmartPointer<Control>> _controls;
};

// With STEP at 0.125 s the visits take 3, 9, 3 and 9 updates, each including the one that steps
// on: 24 for a full cycle.
const std::vector<Frame> SHELL_CYCLE = {
    {"idle", 0.25f, 0.25f}, {"open", 1.0f, 1.0f}, {"keep_open", 0.25f, 0.25f}, {"close", 1.0f, 1.0f}};

TEST(DecorStateCycleTest, AVisitLastsItsDrawnLengthPlusTheUpdateThatStepsOn) {
  math::SeedRandom(7);
  DecorStateCycle cycle;
  // The numbers 5 and 9 differ from the entries' indices 0 and 1, so the test would notice an
  // index given out as the state.
  cycle.AddState(5, 0.25f, 0.25f);
  cycle.AddState(9, 0.5f, 0.5f);
  std::vector<int> states;
  std::vector<float> progress;
  // State 5 runs 0.25 ÷ 0.125 = 2 updates and steps on at the third. State 9 runs 4 and steps on
  // at the fifth. The last two entries show the cycle starting over.
  for (int update = 0; update < 10; ++update) {
    states.push_back(cycle.GetState());
    progress.push_back(cycle.GetProgress());
    cycle.Advance(STEP);
  }
  EXPECT_EQ(states, (std::vector<int>{5, 5, 5, 9, 9, 9, 9, 9, 5, 5}));
  EXPECT_EQ(progress[0], 0.0f);
  EXPECT_EQ(progress[2], 1.0f) << "run out, steps on at the next update";
  EXPECT_EQ(progress[3], 0.0f) << "the stepping update's dt is not spent on the new visit";
  EXPECT_EQ(progress[7], 1.0f);
}

TEST(DecorStateCycleTest, AMaxTimeBelowMinTimeIsRaisedAndTheDrawStaysWithinTheMarginBelowMinTime) {
  math::SeedRandom(99);
  DecorStateCycle cycle;
  cycle.AddState(0, 0.5f, 0.1f);
  // The same seed again repeats the draw that AddState made. The exact match below holds only if
  // AddState draws once, and from the raised range 0.5 to 0.5.
  math::SeedRandom(99);
  const float expected = math::random(0.5f, 0.5f);
  ASSERT_EQ(cycle.GetStates().size(), 1u);
  EXPECT_EQ(cycle.GetStates()[0].maxTime, 0.5f);
  EXPECT_EQ(cycle.GetStates()[0].timer->_flareLife, expected);
  EXPECT_LE(expected, 0.5f);
  EXPECT_GE(expected, 0.499f);
}

TEST(DecorStateCycleTest, AOneEntryCycleDrawsAFreshLengthEachTimeItStepsBackOntoItself) {
  math::SeedRandom(3);
  DecorStateCycle cycle;
  cycle.AddState(0, 0.25f, 1.0f);
  std::vector<float> lengths{cycle.GetStates()[0].timer->_flareLife};
  // A length below 1 s takes at most 8 updates to run out and one to step on. 200 updates
  // therefore hold at least 22 visits after the first, enough for the check on more than 20
  // lengths.
  for (int update = 0; update < 200; ++update) {
    const FlarePosition* before = cycle.GetStates()[0].timer.operator->();
    cycle.Advance(STEP);
    // Stepping on puts a new timer in the entry. The index cannot show this, as it stays 0 in a
    // cycle of one entry.
    if (cycle.GetStates()[0].timer.operator->() != before) {
      lengths.push_back(cycle.GetStates()[0].timer->_flareLife);
    }
    EXPECT_EQ(cycle.GetIndex(), 0u);
  }
  ASSERT_GT(lengths.size(), 20u);
  for (float length : lengths) {
    EXPECT_GE(length, 0.25f);
    EXPECT_LT(length, 1.0f);
  }
  // The two iterators are compared, not the lengths. If all lengths were equal, both searches
  // would return the first element, so a difference proves that at least two lengths differ.
  EXPECT_NE(std::min_element(lengths.begin(), lengths.end()), std::max_element(lengths.begin(), lengths.end()));
}

TEST_F(OpeningDecorTest, OpeningRunsTheFramesForwardToTheLastOnItsLastDrawAndClosingRunsThemBack) {
  auto& shell = Build<CockleShellControl>(ShellXml("shell", SHELL_CYCLE));
  std::map<int, std::vector<std::string>> byState;
  // One full cycle of 24 updates. Each frame is drawn before its update, so the first entry of a
  // state is at p = 0 and its last at p = 1.
  for (int update = 0; update < 24; ++update) {
    byState[shell.GetStateCycle().GetState()].push_back(BodyFrame(shell));
    shell.Update(STEP);
  }
  EXPECT_EQ(byState[CockleShellControl::IDLE_STATE].front(), "shell0");
  const std::vector<std::string>& open = byState[CockleShellControl::OPEN_STATE];
  ASSERT_EQ(open.size(), 9u) << "eight updates of 1 s and the one that steps on";
  EXPECT_EQ(open.front(), "shell0");
  EXPECT_EQ(open.back(), "shell3");
  // With 4 frames the index is p × 3 cut down to a whole number: 7 ÷ 8 × 3 = 2.625 gives frame 2,
  // and only p = 1 gives frame 3.
  EXPECT_EQ(open[open.size() - 2], "shell2") << "the last frame only at p = 1";
  // Sorting the names as text equals sorting by frame, as the indices have one digit.
  EXPECT_TRUE(std::is_sorted(open.begin(), open.end()));
  EXPECT_EQ(byState[CockleShellControl::KEEP_OPEN_STATE], (std::vector<std::string>(3, "shell3")));
  const std::vector<std::string>& close = byState[CockleShellControl::CLOSE_STATE];
  ASSERT_EQ(close.size(), 9u);
  EXPECT_EQ(close.front(), "shell3");
  EXPECT_EQ(close.back(), "shell0");
  EXPECT_TRUE(std::is_sorted(close.rbegin(), close.rend()));
  // The 24 updates have brought the shell back to the start of idle.
  EXPECT_EQ(Drawn(shell).at(0), "shell0@100,50") << "at the control's position";
}

// With one frame the last index is 0, so every progress must lead to frame 0, both when running
// forward and when running back. An index one too high would ask for a frame that does not exist.
TEST_F(OpeningDecorTest, WithOneFrameEveryStateOfEveryDecorationShowsFrameZero) {
  const std::vector<Frame> everyChestState = {
      {"idle", 0.25f, 0.25f}, {"open", 0.25f, 0.25f}, {"keep_open", 0.25f, 0.25f}, {"flare", 0.25f, 0.25f},
      {"close", 0.25f, 0.25f}};
  std::vector<Control*> decorations = {
      &Build<CockleShellControl>(ShellXml("one", SHELL_CYCLE)),
      &Build<ChestControl>("<ChestControl>" + PositionXml(0, 0) +
                           "<animation openAnimationId=\"one\" flareAnimationId=\"one\"/><flarePos x=\"0\" y=\"0\"/>"
                           "<bubblesPos x=\"0\" y=\"0\"/>" +
                           FramesXml(everyChestState) + "</ChestControl>"),
      &Build<DiverControl>("<DiverControl>" + PositionXml(0, 0) + "<animation openAnimationId=\"one\"/><bubblesPath>" +
                           DIVER_PATH + "</bubblesPath>" + FramesXml({{"idle", 0.25f, 0.25f}, {"move", 0.5f, 0.5f}}) +
                           "</DiverControl>")};
  for (Control* decoration : decorations) {
    // 40 updates cover more than a full cycle of each: 24 for the shell, 5 × 3 = 15 for the chest
    // and 3 + 5 = 8 for the diver.
    for (int update = 0; update < 40; ++update) {
      for (const std::string& drawn : Drawn(*decoration)) {
        EXPECT_EQ(drawn.substr(0, 5), "one0@") << update;
      }
      decoration->Update(STEP);
    }
  }
}

// In the second row "open" is reached from "close", so no bubbles start although the cycle also
// holds "idle". In the third each visit takes 3 updates, so a step to "open" comes every 6.
TEST_F(OpeningDecorTest, OnlyAStepFromIdleStraightToOpenStartsBubblesAtTheBubblesPosition) {
  struct Row {
    std::vector<Frame> frames;
    size_t bubbles;  // after 40 updates of 0.125 s
  };
  const Row rows[] = {
      {{{"idle", 0.25f, 0.25f}}, 0},
      {{{"idle", 0.25f, 0.25f}, {"close", 0.25f, 0.25f}, {"open", 0.25f, 0.25f}}, 0},
      {{{"idle", 0.25f, 0.25f}, {"open", 0.25f, 0.25f}}, 7},  // a step to "open" at updates 3, 9, ... 39
  };
  for (const Row& row : rows) {
    // Drops the shell of the row before, together with its effects.
    _controls.clear();
    auto& shell = Build<CockleShellControl>(ShellXml("shell", row.frames));
    for (int update = 0; update < 40; ++update) {
      shell.Update(STEP);
    }
    const std::vector<ParticleEffect*>& effects = shell.GetEffects().GetEffects();
    ASSERT_EQ(effects.size(), row.bubbles) << row.frames.size();
    for (ParticleEffect* effect : effects) {
      EXPECT_EQ(effect->positionX, 107.0f);
      EXPECT_EQ(effect->positionY, 59.0f);
    }
  }
}

// "flare" is the first entry, so the chest starts in it. The body shows its last frame, chest2,
// and the flare lies at (40 + 5, 30 + 6).
TEST_F(OpeningDecorTest, TheChestFlashesOverItsOpenBodyAtTheFlarePosition) {
  auto& chest = Build<ChestControl>(
      "<ChestControl>" + PositionXml(40, 30) +
      "<animation openAnimationId=\"chest\" flareAnimationId=\"flare\"/><flarePos x=\"5\" y=\"6\"/>"
      "<bubblesPos x=\"0\" y=\"0\"/>" +
      FramesXml({{"flare", 0.5f, 0.5f}, {"idle", 0.25f, 0.25f}}) + "</ChestControl>");
  EXPECT_EQ(Drawn(chest), (std::vector<std::string>{"chest2@40,30", "flare0@45,36"}));
  // Four updates of 0.125 s use up the 0.5 s exactly. The visit is still drawn at p = 1, and the
  // fifth update steps to idle, where the flare is gone and the body is closed.
  for (int update = 0; update < 4; ++update) {
    chest.Update(STEP);
  }
  EXPECT_EQ(Drawn(chest), (std::vector<std::string>{"chest2@40,30", "flare2@45,36"})) << "p = 1";
  chest.Update(STEP);
  EXPECT_EQ(Drawn(chest), (std::vector<std::string>{"chest0@40,30"}));
}

TEST_F(OpeningDecorTest, TheEyesPeepOutAndBackAndTheRingIsDrawnOverThemOnlyWhileTheyComeAndGo) {
  auto& helmet = Build<HelmetControl>(HelmetXml({{"idle", 0.25f, 0.25f},
                                                 {"open", 0.25f, 0.25f},
                                                 {"eyes_show", 0.25f, 0.25f},
                                                 {"eyes", 0.5f, 0.5f},
                                                 {"eyes_hide", 0.25f, 0.25f},
                                                 {"close", 0.25f, 0.25f}}));
  // The eye frames have indices 0 to 4. Showing takes half as long as "eyes" and so gets the first
  // half, up to frame 2, while hiding starts at frame 2 and ends at 4.
  EXPECT_EQ(helmet.GetEyesShowLastFrame(), 2);  // 4 × 0.25 ÷ 0.5
  EXPECT_EQ(helmet.GetEyesHideFirstFrame(), 2);  // 4 − 4 × 0.25 ÷ 0.5
  std::map<int, std::vector<std::vector<std::string>>> byState;
  // Five visits of 3 updates and one of 5 make 20, exactly one cycle, so each state is seen in
  // full and the helmet opens once.
  for (int update = 0; update < 20; ++update) {
    byState[helmet.GetStateCycle().GetState()].push_back(Drawn(helmet));
    helmet.Update(STEP);
  }
  for (const auto& state : byState) {
    const bool ringShown = state.first == HelmetControl::EYES_SHOW_STATE || state.first == HelmetControl::EYES_HIDE_STATE;
    for (const std::vector<std::string>& drawn : state.second) {
      // The ring must be the last thing drawn, which puts it over the eyes.
      EXPECT_EQ(drawn.back() == "ring@208,110", ringShown) << state.first;
    }
  }
  using Draws = std::vector<std::string>;
  // The eyes at (210, 112) and 6 pixels right, moved by eyesMoving (4, −8) times the share shown.
  EXPECT_EQ(byState[HelmetControl::EYES_SHOW_STATE].front(),
            (Draws{"helmet2@200,100", "eyes0@210,112", "eyes0@216,112", "ring@208,110"}));
  // At p = 1 the eyes are fully out: (210 + 4, 112 − 8) = (214, 104). The state "eyes" then goes
  // on from the same place and frame, without a jump.
  EXPECT_EQ(byState[HelmetControl::EYES_SHOW_STATE].back(),
            (Draws{"helmet2@200,100", "eyes2@214,104", "eyes2@220,104", "ring@208,110"}));
  EXPECT_EQ(byState[HelmetControl::EYES_STATE].front(), (Draws{"helmet2@200,100", "eyes2@214,104", "eyes2@220,104"}));
  // At the end of hiding the eyes are back at their resting place, but on the last frame, 4, and
  // not on frame 0.
  EXPECT_EQ(byState[HelmetControl::EYES_HIDE_STATE].back(),
            (Draws{"helmet2@200,100", "eyes4@210,112", "eyes4@216,112", "ring@208,110"}));
  EXPECT_EQ(byState[HelmetControl::CLOSE_STATE].back(), (Draws{"helmet0@200,100"}));
  EXPECT_EQ(helmet.GetEffects().GetEffects().size(), 1u) << "one opening";
}

TEST_F(OpeningDecorTest, TheDiversBubblesFollowTheWalkStandStillBetweenWalksAndGoBackToThePathStart) {
  auto& diver = Build<DiverControl>(DiverXml(DIVER_PATH, {{"idle", 0.25f, 0.25f}, {"move", 1.0f, 1.0f}}));
  ParticleEffect* bubbles = diver.GetBubblesEffect();
  ASSERT_NE(bubbles, nullptr);
  // Reads the effect's place anew at each call. The pointer is good as long as the diver lives.
  auto at = [bubbles] { return std::vector<float>{bubbles->positionX, bubbles->positionY}; };
  EXPECT_EQ(at(), (std::vector<float>{310, 40})) << "the path's start";
  std::vector<std::vector<float>> walked;
  std::vector<float> lastOfWalk;
  // A cycle takes 3 updates of idle and 9 of walking. 30 updates hold two full walks, starting at
  // 3 and 15, and the start of a third at 27, so the return to the path's start is seen again.
  for (int update = 0; update < 30; ++update) {
    const int state = diver.GetStateCycle().GetState();
    const float p = diver.GetStateCycle().GetProgress();
    // Read ahead of BodyFrame, which draws the diver: the idle check below compares the place on
    // both sides of that draw.
    std::vector<float> before = at();
    EXPECT_EQ(BodyFrame(diver), "diver" + std::to_string(state == DiverControl::IDLE_STATE ? 0 : static_cast<int>(p * 3)));
    if (state == DiverControl::IDLE_STATE) {
      EXPECT_EQ(at(), before) << "still during idle, update " << update;
    } else {
      // Comparing floats exactly is sound here, as a new visit starts at 0 and a visit that has
      // run out stands at 1.
      if (p == 0.0f) {
        EXPECT_EQ(at(), (std::vector<float>{310, 40})) << "a new walk starts at the path's start, update " << update;
      }
      if (p == 1.0f) {
        lastOfWalk = at();
      }
      walked.push_back(at());
    }
    diver.Update(STEP);
    // The observer follows the diver, so the effect is moved on in the same step, after the diver
    // has had its update.
    Core::effectObserver.Update(STEP);
  }
  EXPECT_EQ(lastOfWalk, (std::vector<float>{350, 40})) << "the path's end at p = 1";
  // The walk passes near (330, 80) at its middle. The limit of 75 leaves room for a curve or a
  // step that does not touch the point exactly.
  EXPECT_NE(std::find_if(walked.begin(), walked.end(), [](const std::vector<float>& point) { return point[1] > 75; }),
            walked.end())
      << "up towards the middle point (330, 80)";
  EXPECT_EQ(diver.GetEffects().GetEffects().size(), 1u) << "the diver starts no other effect";
}

TEST_F(OpeningDecorTest, BrokenDataIsReportedWhenTheDecorationIsBuilt) {
  struct Row {
    std::string xml;
    std::string head;
  };
  // A valid list, which the replacements below spoil in one place each and the last check builds
  // unchanged.
  const std::vector<Frame> eyes = {{"eyes_show", 0.25f, 0.25f}, {"eyes", 0.5f, 0.5f}, {"eyes_hide", 0.25f, 0.25f}};
  // Texts FramesXml cannot write, such as a float with its hex form, are put in with Changed. The
  // eyes must not take longer to come or go than "eyes" lasts: 0.75 s against 0.5 s would lead to
  // frame 4 × 0.75 ÷ 0.5 = 6, past the last index 4. The row with two "eyes_hide" frames shows
  // that a later frame is checked as well.
  const Row rows[] = {
      {ShellXml("shell", {}), "Error: <frames> holds no element"},
      {changetest::Changed(ShellXml("shell", SHELL_CYCLE), "<frames>", "<frames><pause/>"),
       "Error: <pause> may not stand in <frames>, which holds <frame>"},
      {ShellXml("shell", {{"idle", 0.25f, 0.25f}, {"opened", 0.25f, 0.25f}}),
       "Error: The attribute \"state\" of <frame> is \"opened\": it must be \"idle\", \"open\", \"keep_open\" or "
       "\"close\""},
      {ShellXml("missing", SHELL_CYCLE), "Error: Resource 'missing' not found"},
      {HelmetXml({{"eyes_show", 0.25f, 0.25f}, {"eyes_hide", 0.25f, 0.25f}}),
       "Error: <frames> holds no <frame> of the state \"eyes\""},
      {HelmetXml({{"eyes_show", 0.25f, 0.25f}, {"eyes", 0.0f, 0.5f}, {"eyes_hide", 0.25f, 0.25f}}),
       "Error: The attribute \"minTime\" of <frame> is \"0.000\": it must be between 0.001 and 3600"},
      {changetest::Changed(HelmetXml(eyes), "minTime=\"0.500\"", "minTime=\"1.401298e-045/0x00000001\""),
       "Error: The attribute \"minTime\" of <frame> is \"1.401298e-045/0x00000001\": it must be between 0.001 and "
       "3600"},
      {changetest::Changed(HelmetXml(eyes), "maxTime=\"0.500\"", "maxTime=\"3.402823e+038/0x7F7FFFFF\""),
       "Error: The attribute \"maxTime\" of <frame> is \"3.402823e+038/0x7F7FFFFF\": it must be between 0.001 and "
       "3600"},
      {HelmetXml({{"eyes_show", 0.75f, 0.75f}, {"eyes", 0.5f, 0.5f}, {"eyes_hide", 0.25f, 0.25f}}),
       "Error: The attribute \"minTime\" of <frame> is \"0.750\": it must be the \"minTime\" of the state \"eyes\" "
       "or less"},
      {HelmetXml({{"eyes_show", 0.25f, 0.25f}, {"eyes", 0.5f, 0.5f}, {"eyes_hide", 0.5f, 0.5f}, {"eyes_hide", 0.75f, 0.75f}}),
       "Error: The attribute \"minTime\" of <frame> is \"0.750\": it must be the \"minTime\" of the state \"eyes\" "
       "or less"},
      {DiverXml("<point x=\"0\" y=\"0\" time=\"0.0\"/><point x=\"1\" y=\"1\" time=\"1.5\"/>", {{"idle", 0.25f, 0.25f}}),
       "Error: The attribute \"time\" of <point> is \"1.5\": it must be between 0 and 1"},
      {DiverXml("<point x=\"2147483647\" y=\"0\" time=\"0.0\"/>", {{"idle", 0.25f, 0.25f}}),
       "Error: The attribute \"x\" of <point> is \"2147483647\": it must be between -16777216 and 16777216"},
      {DiverXml("<point x=\"0\" y=\"0\" time=\"0.0\"/><spot x=\"1\" y=\"1\" time=\"1.0\"/>", {{"idle", 0.25f, 0.25f}}),
       "Error: <spot> may not stand in <bubblesPath>, which holds <point>"},
  };
  for (const Row& row : rows) {
    // Build<Control> fits every row, whichever decoration its XML names.
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build<Control>(row.xml); }).Head(), row.head) << row.xml;
    _controls.clear();
  }
  // The unspoiled list must build, or the helmet rows might fail for a reason shared by them all.
  EXPECT_FALSE(testsupport::CaptureFailure([&] { Build<HelmetControl>(HelmetXml(eyes)); }).failed);
}

TEST_F(OpeningDecorTest, TheSampleDecorationsBuildFromTheScenerySamplesAndPlayWithTheirBubbles) {
  // The test wants the sample data alone, so the controls, effects and particle textures of SetUp
  // go first.
  _controls.clear();
  Core::particleLibrary.Clear();
  ClearParticleTextures();
  const std::string previous = CurrentDirectory();
  // The sample lists name their files from the data folder, so it has to be the current folder
  // while they load and play. The last line of the test goes back, for the tests that follow in
  // the same process.
  ASSERT_EQ(::chdir((std::string(QUENBOR_SOURCE_DIR) + "/data").c_str()), 0);
  Core::resourceManager.LoadFromFile("resources\\opening_decor.xml");
  Core::particleLibrary.LoadParticles("particles.xml");
  Core::particleLibrary.LoadEffects("openingDecorEffects.xml");
  // Held to the end of the loop: the elements it walks are weak pointers into this tree.
  ObjectSmartPointer<XmlElement> part = testsupport::ParseElement(testsupport::ReadWholeFile("screens/parts/scenery.xml"));
  std::vector<std::string> built;
  // Each decoration of the part file is built on its own: the file also holds other scenery.
  for (WeakObjectSmartPointer<XmlElement> element = part->GetFirstChildElement("children")->GetFirstChildElement();
       element != NULL; element = element->GetNextElement()) {
    std::string name = element->GetName();
    if (name == "CockleShellControl" || name == "ChestControl" || name == "HelmetControl" || name == "DiverControl") {
      _controls.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), element));
      built.push_back(name);
    }
  }
  // Elements of other scenery were never read, so they are marked as visited to keep them from
  // counting as unknown.
  part->MarkAllVisited();
  // Sorted, so that the order in the part file does not matter. The comparison then asks for
  // exactly one of each kind.
  std::sort(built.begin(), built.end());
  EXPECT_EQ(built, (std::vector<std::string>{"ChestControl", "CockleShellControl", "DiverControl", "HelmetControl"}));
  size_t mostEffects = 0;
  // 1500 updates at 50 a second play 30 s.
  for (int update = 0; update < 1500; ++update) {
    for (ObjectSmartPointer<Control>& control : _controls) {
      control->Update(1.0f / 50);
      control->Draw();
    }
    Core::effectObserver.Update(1.0f / 50);
    // Bubbles come and go, so the highest count is kept, not the last. The diver's own effect
    // accounts for one, so a second one must come from an opening.
    mostEffects = std::max(mostEffects, Core::effectObserver.GetEffectCount());
  }
  EXPECT_GT(mostEffects, 1u) << "some opening let out bubbles beside the diver's";
  ASSERT_EQ(::chdir(previous.c_str()), 0);
}

}  // namespace
