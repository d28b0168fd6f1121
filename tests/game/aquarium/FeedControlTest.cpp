// The fish feeder on the recording device: the stored flag, the purchase looks, the swaying bubble and the time bar.
#include "game/aquarium/FeedControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ComfortFeedPictures.h"
#include "ElementChanges.h"
#include "SceneryFixture.h"
#include "core/CurrentDirectory.h"
#include "graphics/ParticleSystem.h"
#include "graphics/ParticleEffect.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace {

using scenerytest::DrawnAlpha;
using scenerytest::Quad;
using testsupport::RecordingReceiver;

// The feeder at (100, 50): its usual bubble 20 × 16 at (4, 10) and base 30 × 10 at (0, 0); the upgraded
// bubble 22 × 16 at (6, 12), base 32 × 10 at (−5, 0) and time bar 20 × 8 at (40, 2). Each part has its
// own size, so that a drawn width names it.
const char* const FEEDER =
    "<FeedControl><position x=\"100\" y=\"50\"/><messageReceiver name=\"Feeder\"/>"
    "<cost usual=\"30\" upgraded=\"50\"/><sounds buy=\"buyS\" upgrade=\"upS\"/>"
    "<utility buyValue=\"30\" upgradeValue=\"50\" receiver=\"Utility\" buyHintServer=\"Hints\"/>"
    "<icon textureId=\"feed_icon\"/><zOrderControl/><hartsAround x=\"5\" y=\"6\"/>"
    "<usual bubble=\"feed_bubble\" base=\"feed_base\" bubbleX=\"4\" bubbleY=\"10\"/>"
    "<upgraded bubble=\"feed_bubble_up\" base=\"feed_base_up\" timeLine=\"feed_time\" bubbleX=\"6\" bubbleY=\"12\" "
    "timeLineX=\"40\" timeLineY=\"2\"/>"
    "<upgradedPosition x=\"-5\" y=\"0\"/><EffPoint x=\"300\" y=\"200\"/></FeedControl>";

constexpr float BAR_LEFT = 140.0f;  // the feeder's x + the time bar's x
constexpr float BAR_WIDTH = 20.0f;

class FeedControlTest : public scenerytest::SceneryTest {
 protected:
  ~FeedControlTest() noexcept override {}

  void SetUp() override {
    SceneryTest::SetUp();
    const struct {
      const char* id;
      int width, height;
    } pictures[] = {{"feed_bubble", 20, 16}, {"feed_base", 30, 10},     {"feed_bubble_up", 22, 16},
                    {"feed_base_up", 32, 10}, {"feed_time", 20, 8}};
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const auto& picture : pictures) {
      Picture(std::string(picture.id) + ".png", picture.width, picture.height);
      list += "<texture id=\"" + std::string(picture.id) + "\" path=\"" + _folder.Path() + picture.id + ".png\"/>";
    }
    _folder.Write("feeder.xml", list + "</Textures></Resources>");
    Core::resourceManager.LoadFromFile(_folder.File("feeder.xml"));
    Core::resourceManager._strings["MoneyPrefix"] = "$";
    Core::resourceManager._strings["MoneySuffix"] = "";
    for (const char* name : {"Utility", "Hints", "not enough money", "Money effect", "Feeder icon position",
                             "Feeder context help"}) {
      // Each answers every query with a point.
      _sinks.push_back(std::make_unique<RecordingReceiver>(name));
      _sinks.back()->answer = [](const std::string&) { return std::string("12,34"); };
    }
    Core::particleLibrary.effects["BuyFeed"] = ParticleEffect();
    Core::particleLibrary.effects["UpgradeFeed"] = ParticleEffect();
    PermanentStorage::SetLocalInt("Money", 100);
  }

  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    Core::effectObserver.Update(0.0f);
    Core::particleLibrary.Clear();
    _sinks.clear();
    Core::resourceManager._strings.clear();
    SceneryTest::TearDown();
  }

  FeedControl& Feeder(const std::string& state = "None") {
    _control = ObjectSmartPointer<Control>();
    PermanentStorage::SetLocalString("Feeder", state);
    return Build<FeedControl>(FEEDER);
  }

  static void Send(const std::string& message) { MessageServer::SendMessage("Feeder", message); }

  // Time in steps the bubble's sway accepts (it ignores steps above 0.1 s).
  static void Run(FeedControl& feeder, float seconds) {
    for (; seconds > 0.05f; seconds -= 0.05f) {
      feeder.Update(0.05f);
    }
    feeder.Update(seconds);
  }

  // The destination blend of each draw of the last Drawn().
  std::vector<int64_t> DrawBlends() const {
    std::vector<int64_t> blends;
    int64_t blend = D3DBLEND_INVSRCALPHA;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetRenderState" && call.args.at(0) == D3DRS_DESTBLEND) {
        blend = call.args.at(1);
      } else if (call.name == "DrawPrimitiveUP") {
        blends.push_back(blend);
      }
    }
    return blends;
  }

  int64_t LastBlend() const {
    int64_t blend = -1;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetRenderState" && call.args.at(0) == D3DRS_DESTBLEND) {
        blend = call.args.at(1);
      }
    }
    return blend;
  }

  // The quads of the time bar: those that lie right of the bubble and base.
  static std::vector<Quad> BarQuads(const std::vector<Quad>& quads) {
    std::vector<Quad> bar;
    for (const Quad& quad : quads) {
      if (quad.left >= BAR_LEFT - 0.01f) {
        bar.push_back(quad);
      }
    }
    return bar;
  }

  std::vector<std::unique_ptr<RecordingReceiver>> _sinks;
};

TEST_F(FeedControlTest, BuyingSetsTheFeederFlagOfTheActivePlayerOnly) {
  PermanentStorage::CreatePlayer("Anna");
  PermanentStorage::SetLocalInt("Money", 100);
  PermanentStorage::SetLocalBool("Fish feeder bought", false);
  PermanentStorage::SetActivePlayer("Tester");
  Feeder();
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Fish feeder bought"));
  Send("Buy");
  EXPECT_TRUE(PermanentStorage::GetLocalBool("Fish feeder bought"));
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 70);
  PermanentStorage::SetActivePlayer("Anna");
  EXPECT_FALSE(PermanentStorage::GetLocalBool("Fish feeder bought"));
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 100);
  // Anna has not bought it: nothing is drawn for her.
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(FeedControlTest, NothingIsDrawnOrAnimatedBeforeBuying) {
  FeedControl& feeder = Feeder();
  Run(feeder, 1.0f);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_TRUE(feeder.GetBubbleMesh() == NULL);
}

TEST_F(FeedControlTest, ABoughtFeederFadesInAndFlashesAdditivelyThenShowsTheUsualSet) {
  FeedControl& feeder = Feeder();
  Send("Buy");
  ASSERT_EQ(feeder.GetEffects().GetEffects().size(), 1u);
  EXPECT_EQ(feeder.GetEffects().GetEffects()[0]->positionX, 300.0f);
  EXPECT_EQ(feeder.GetEffects().GetEffects()[0]->positionY, 200.0f);
  const struct {
    float seconds;  // since the purchase
    int fadeIn;     // the alpha byte of the base, drawn first
    int flash;      // the alpha byte of the base drawn again additively; −1 for none
  } rows[] = {{0.5f, 127, 191}, {1.5f, 255, 191}, {2.5f, 255, -1}};
  float elapsed = 0.0f;
  for (const auto& row : rows) {
    Run(feeder, row.seconds - elapsed);
    elapsed = row.seconds;
    const std::vector<Quad> quads = Drawn();
    const std::vector<int64_t> blends = DrawBlends();
    // Four bubble cells and the base, and once more for the flash.
    const size_t sets = row.flash < 0 ? 1 : 2;
    ASSERT_EQ(quads.size(), 5 * sets) << row.seconds;
    EXPECT_FLOAT_EQ(quads[4].Width(), 30.0f);
    EXPECT_FLOAT_EQ(quads[4].left, 100.0f);
    EXPECT_NEAR(quads[4].alphas[0], row.fadeIn, 1) << row.seconds;
    EXPECT_EQ(blends[4], D3DBLEND_INVSRCALPHA);
    if (row.flash >= 0) {
      EXPECT_NEAR(quads[9].alphas[0], row.flash, 1) << row.seconds;
      EXPECT_EQ(blends[9], D3DBLEND_ONE);
      EXPECT_EQ(LastBlend(), D3DBLEND_INVSRCALPHA);
    }
  }
}

TEST_F(FeedControlTest, AnUpgradeCrossFadesFromTheUsualToTheUpgradedSetAndFlashes) {
  FeedControl& feeder = Feeder("Bought");
  Send("Upgrade");
  EXPECT_EQ(feeder.GetUpgrade(), 1);
  Run(feeder, 0.5f);  // s = 0.25
  std::vector<Quad> quads = Drawn();
  std::vector<int64_t> blends = DrawBlends();
  // The usual bubble and base at 1 − 2s; the upgraded bubble, base and fading bar at 2s; the upgraded set again.
  ASSERT_EQ(quads.size(), 5u + 9u + 9u);
  EXPECT_FLOAT_EQ(quads[4].Width(), 30.0f);
  EXPECT_NEAR(quads[4].alphas[0], 127, 1);
  EXPECT_FLOAT_EQ(quads[9].Width(), 32.0f);
  EXPECT_FLOAT_EQ(quads[9].left, 95.0f);
  EXPECT_NEAR(quads[9].alphas[0], 127, 1);
  EXPECT_EQ(blends[9], D3DBLEND_INVSRCALPHA);
  EXPECT_NEAR(quads[18].alphas[0], 191, 1);
  EXPECT_EQ(blends[18], D3DBLEND_ONE);
  EXPECT_EQ(LastBlend(), D3DBLEND_INVSRCALPHA);
  Run(feeder, 1.0f);  // s = 0.75: only the upgraded set, full, and its flash
  quads = Drawn();
  ASSERT_EQ(quads.size(), 2u * 6u);  // the bar is draining now: one clipped quad
  EXPECT_FLOAT_EQ(quads[4].Width(), 32.0f);
  EXPECT_NEAR(quads[4].alphas[0], 255, 1);
  Run(feeder, 1.0f);
  EXPECT_EQ(Drawn().size(), 6u);
}

// r = 1 − t / 10: over the first eleventh the bar's rows fade in, the top row (row 0) over the first
// half of it and the middle row over the second; the bottom row is always opaque.
TEST_F(FeedControlTest, TheTimeBarFadesInRowByRowOverTheFirstEleventhOfItsCycle) {
  const struct {
    float seconds;
    int row0, row1;
  } rows[] = {
      {0.0f, 0, 0},              // k = 1
      {0.25f, 140, 0},           // k = 0.725: (1 − 2 × 0.225) × 255 = 140.25
      {0.4545455f, 255, 0},      // k = 0.5: the top edge is opaque
      {0.7f, 255, 138},          // k = 0.23: (1 − 0.46) × 255 = 137.7
      {0.9090f, 255, 255},       // k ≈ 0: the whole bar
  };
  for (const auto& row : rows) {
    FeedControl& feeder = Feeder("Upgraded");
    if (row.seconds > 0.0f) {
      feeder.Update(row.seconds);
    }
    const std::vector<Quad> bar = BarQuads(Drawn());
    ASSERT_EQ(bar.size(), 4u) << row.seconds;
    // Cells (0, 0), (0, 1), (1, 0), (1, 1); each lists its lower then its upper corners.
    for (size_t cell = 0; cell < 4; ++cell) {
      const bool upper = cell % 2 == 1;
      // The mesh's rows count upwards: the bar's bottom edge is its row 0 and stays opaque.
      const int lower = upper ? row.row1 : 255;
      const int higher = upper ? row.row0 : row.row1;
      EXPECT_EQ(bar[cell].alphas, (std::vector<int>{DrawnAlpha(lower), DrawnAlpha(lower), DrawnAlpha(higher),
                                                    DrawnAlpha(higher)}))
          << row.seconds << " cell " << cell;
    }
    EXPECT_TRUE(CallsOf("SetClipPlane").empty());
  }
}

TEST_F(FeedControlTest, TheTimeBarThenDrainsToTheLeftAndIsNotDrawnBelowOnePixel) {
  const struct {
    float seconds;
    int width;  // W × r × 1.1 rounded half away from zero; 0 draws nothing
  } rows[] = {{1.0f, 20}, {5.0f, 11}, {9.0f, 2}, {9.76f, 1}, {9.78f, 0}, {9.99f, 0}};
  for (const auto& row : rows) {
    FeedControl& feeder = Feeder("Upgraded");
    feeder.Update(row.seconds);
    const std::vector<Quad> bar = BarQuads(Drawn());
    if (row.width == 0) {
      EXPECT_TRUE(bar.empty()) << row.seconds;
      EXPECT_TRUE(CallsOf("SetClipPlane").empty());
      continue;
    }
    ASSERT_EQ(bar.size(), 1u) << row.seconds;
    EXPECT_FLOAT_EQ(bar[0].Width(), BAR_WIDTH);
    // One of the four planes cuts at the drained width: a x + d = 0 there.
    bool cut = false;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetClipPlane" && std::fabs(call.values[0]) > 0.5f) {
        cut = cut || std::fabs(-call.values[3] / call.values[0] - (BAR_LEFT + row.width)) < 0.01f;
      }
    }
    EXPECT_TRUE(cut) << row.seconds;
  }
  // The cycle wraps: at 10.25 s the bar fades in again.
  FeedControl& feeder = Feeder("Upgraded");
  feeder.Update(5.0f);
  feeder.Update(5.25f);
  EXPECT_EQ(BarQuads(Drawn()).size(), 4u);
}

TEST_F(FeedControlTest, TheBubbleSwaysWithinThreePixelsWhileItsRightColumnAndBottomRowStay) {
  FeedControl& feeder = Feeder("Bought");
  WeakObjectSmartPointer<TextureMesh> mesh = feeder.GetBubbleMesh();
  ASSERT_TRUE(mesh != NULL);
  for (int step = 0; step < 200; ++step) {
    feeder.Update(0.05f);
    for (int i = 0; i <= 2; ++i) {
      for (int j = 0; j <= 2; ++j) {
        const FPoint rest = mesh->GetBasePoint(i, j);
        const FPoint at = mesh->GetPoint(i, j);
        const float moved = std::hypot(at.GetX() - rest.GetX(), at.GetY() - rest.GetY());
        // The mesh's rows count upwards: row 0 is the bubble's bottom edge.
        if (i == 2 || j == 0) {
          EXPECT_EQ(moved, 0.0f) << i << "," << j;
        } else {
          EXPECT_LE(moved, 3.0f + 1e-4f) << i << "," << j;
          EXPECT_GT(moved, 2.9f) << i << "," << j;
        }
      }
    }
  }
}

TEST_F(FeedControlTest, APlayerChangeRebuildsTheMeshesForTheNewPlayersState) {
  PermanentStorage::CreatePlayer("Anna");
  PermanentStorage::SetLocalString("Feeder", "Bought");
  PermanentStorage::SetActivePlayer("Tester");
  FeedControl& feeder = Feeder("Upgraded");
  PermanentStorage::SetActivePlayer("Anna");
  // The bar's mesh of the earlier player stays unused: only the usual set is drawn.
  EXPECT_EQ(Drawn().size(), 5u);
  EXPECT_EQ(feeder.GetBubbleMesh()->GetTexture()->GetRectangle().width, 20);
}

// The feeder as the sample screens place it: its bubble on the hopper, its time bar under it.
const char* const SAMPLE_FEEDER =
    "<FeedControl><position x=\"620\" y=\"130\"/><messageReceiver name=\"Feeder\"/>"
    "<cost usual=\"30\" upgraded=\"50\"/><sounds buy=\"buyS\" upgrade=\"upS\"/>"
    "<utility buyValue=\"30\" upgradeValue=\"50\" receiver=\"Utility\" buyHintServer=\"Hints\"/>"
    "<icon textureId=\"comfort_icon_feed\"/><zOrderControl/><hartsAround x=\"-70\" y=\"300\"/>"
    "<usual bubble=\"feed_bubble\" base=\"feed_base\" bubbleX=\"4\" bubbleY=\"20\"/>"
    "<upgraded bubble=\"feed_bubble_upgraded\" base=\"feed_base_upgraded\" timeLine=\"feed_time_line\" "
    "bubbleX=\"6\" bubbleY=\"24\" timeLineX=\"4\" timeLineY=\"-10\"/>"
    "<upgradedPosition x=\"-4\" y=\"0\"/><EffPoint x=\"644\" y=\"150\"/></FeedControl>";

TEST_F(FeedControlTest, TheSampleFeederIsBoughtAndUpgradedWithTheSamplePicturesAndEffects) {
  Core::particleLibrary.Clear();
  // Read from the data folder as the game reads them, the particle pictures beside them.
  const std::string previous = CurrentDirectory();
  ASSERT_EQ(::chdir((std::string(QUENBOR_SOURCE_DIR) + "/data").c_str()), 0);
  testing::internal::CaptureStderr();
  Core::particleLibrary.LoadParticles("particles.xml");
  Core::particleLibrary.LoadEffects("comfortFeedEffects.xml");
  // The sample list has pictures of the same names as the set-up's.
  Core::resourceManager.Clear();
  Core::resourceManager.LoadFromFile("resources\\comfort_feed.xml");
  FeedControl& feeder = Build<FeedControl>(SAMPLE_FEEDER);
  Send("Buy");
  Send("Upgrade");
  Run(feeder, 3.0f);
  const std::vector<Quad> quads = Drawn();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (const char* name : {"BuyFeed", "UpgradeFeed"}) {
    ASSERT_EQ(Core::particleLibrary.effects.count(name), 1u) << name;
    EXPECT_EQ(Core::particleLibrary.effects[name].systems.size(), 2u) << name;
  }
  // The bubble's four cells on the hopper, the hopper, the time bar; then the effects.
  ASSERT_GE(quads.size(), 6u);
  EXPECT_FLOAT_EQ(quads[3].right, 620.0f + 6.0f + samples::FEED_UPGRADED_BUBBLE_WIDTH);
  EXPECT_FLOAT_EQ(quads[4].Width(), static_cast<float>(samples::FEED_UPGRADED_BASE_WIDTH));
  EXPECT_FLOAT_EQ(quads[5].Width(), static_cast<float>(samples::FEED_TIME_LINE_WIDTH));
  EXPECT_FLOAT_EQ(quads[5].bottom, 120.0f);
  _control = ObjectSmartPointer<Control>();
  Core::effectObserver.Update(0.0f);
  ClearParticleTextures();
  ASSERT_EQ(::chdir(previous.c_str()), 0);
}

// A part's offset beyond any screen is told in words as the feeder is built.
TEST_F(FeedControlTest, OffsetsBeyondAScreenAreToldInWords) {
  PermanentStorage::SetLocalString("Feeder", "None");
  changetest::ExpectEachToldInWords(
      FEEDER,
      {{"bubbleX=\"4\"", "bubbleX=\"2147483647\"",
        "The attribute \"bubbleX\" of <usual> is \"2147483647\": it must be between -16384 and 16384"},
       {"timeLineY=\"2\"", "timeLineY=\"-2147483648\"",
        "The attribute \"timeLineY\" of <upgraded> is \"-2147483648\": it must be between -16384 and 16384"}},
      [this](const std::string& element) {
        _control = ObjectSmartPointer<Control>();
        Build<FeedControl>(element);
      });
}

}  // namespace
