// FishControl drawing on the recording device: depth, fog colour, mirroring, turn sway, sold bubble, shadow, and the device left as found.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "FishPlaces.h"
#include "core/Float.h"
#include "support/FailureCapture.h"

namespace {

using fishtest::F;
using fishtest::FishElement;
using fishtest::SavedFish;
using testsupport::CaptureFailure;

// One draw call with the device state it was made in.
struct FishDrawn {
  // Matrices here work on row vectors, so the translation sits in _41, _42 and _43. At relies on
  // that layout.
  D3DXMATRIX world;
  std::vector<DeviceVertex> vertices;
  DWORD fogOn;
  DWORD fogColor;
  DWORD sourceBlend;
  DWORD destinationBlend;

  // Where a point of the quad's own plane lands.
  D3DXVECTOR3 At(float x, float y) const {
    // Multiplies the row vector (x, y, 0, 1) by the world matrix, so the third row plays no part
    // and there is no perspective divide. At(0, 0) is therefore the plain translation, which the
    // tests read as the fish's drawn place.
    return D3DXVECTOR3(x * world._11 + y * world._21 + world._41, x * world._12 + y * world._22 + world._42,
                       x * world._13 + y * world._23 + world._43);
  }
  // The drawn length of one unit along the quad's x axis; negative when the picture is mirrored.
  float ScaleX() const { return world._11; }
  // The diffuse colour is packed with alpha in the top byte, so an opaque vertex gives 255.
  // Reading with at() makes a draw that recorded no vertices throw instead of returning rubbish.
  int Alpha() const { return static_cast<int>(vertices.at(0).diffuse >> 24); }
  // The quad's own width and its left edge.
  float Width() const { return vertices.at(1).x - vertices.at(0).x; }
  // Width and Left count on vertex 0 lying on the quad's left edge and vertex 1 on its right. Both
  // are in the quad's own units, before the world matrix scales or mirrors them.
  float Left() const { return vertices.at(0).x; }
};

// Replay starts from this colour and ExpectDeviceAsFound demands it again afterwards, so it has to
// equal the fog colour the device holds once SetUp is done.
const DWORD START_FOG = 0xFF012F8D;  // red 1, green 47, blue 141

// Judges a fish's drawing by the calls that reach the recording device. DrawFish clears the log,
// draws, lets Replay rebuild the matrix and render states behind each draw call, and then checks
// that the device is back in its starting state. Replay's starting values, the states SetUp leaves
// and those ExpectDeviceAsFound compares must agree; change one and the others have to follow.
class FishDrawingTest : public fishtest::FishTest {
 protected:
  // Draws the fish and replays the recorded calls into the draws with their states; then checks that
  // the device is back as it was found.
  std::vector<FishDrawn> DrawFish(FishControl& fish) {
    // The reset comes before the log is cleared, so it is not recorded, and Replay can begin from
    // an identity matrix just as the device does.
    Render::device.LoadIdentity();
    _log->Clear();
    fish.Draw();
    // The draws are read before the checks, which use the device again. The log itself is kept,
    // because DepthShifts reads it after this method has returned.
    std::vector<FishDrawn> draws = Replay();
    ExpectDeviceAsFound();
    return draws;
  }

  // Walks the log once with a single running state and copies that state at each draw. Body,
  // bubble and shadow thus each keep the matrix, fog and blending that were current at their own
  // call.
  std::vector<FishDrawn> Replay() const {
    std::vector<FishDrawn> draws;
    FishDrawn state;
    D3DXMatrixIdentity(&state.world);
    // A state the fish does not set keeps its value from here, so these must be the values the
    // device really holds before the drawing.
    state.fogOn = FALSE;
    state.fogColor = START_FOG;
    state.sourceBlend = D3DBLEND_SRCALPHA;
    state.destinationBlend = D3DBLEND_INVSRCALPHA;
    for (const platform::D3DCall& call : _log->calls) {
      // Transforms of the view, the projection or a texture are passed over; the tests look at
      // world positions.
      if (call.name == "SetTransform" && call.args.at(0) == D3DTS_WORLD) {
        state.world = Matrix(call.values);
      } else if (call.name == "MultiplyTransform" && call.args.at(0) == D3DTS_WORLD) {
        // The new matrix goes on the left, as Direct3D defines it, so it acts on a point before
        // the earlier ones. After a move to x = 400, a scale of 0.5 takes the local point -32 to
        // -16 and then to 384; the reverse order would give 184.
        state.world = Matrix(call.values) * state.world;
      } else if (call.name == "SetRenderState") {
        DWORD value = static_cast<DWORD>(call.args.at(1));
        switch (call.args.at(0)) {
          case D3DRS_FOGENABLE: state.fogOn = value; break;
          case D3DRS_FOGCOLOR: state.fogColor = value; break;
          case D3DRS_SRCBLEND: state.sourceBlend = value; break;
          case D3DRS_DESTBLEND: state.destinationBlend = value; break;
          default: break;
        }
      } else if (call.name == "DrawPrimitiveUP") {
        state.vertices = call.VerticesAs<DeviceVertex>();
        // push_back stores a copy, so states set later do not change draws already collected.
        draws.push_back(state);
      }
    }
    return draws;
  }

  // The sixteen recorded floats run row by row: index 12 becomes row 3, column 0, which is the x
  // translation. A call recorded with fewer values throws in at().
  static D3DXMATRIX Matrix(const std::vector<float>& values) {
    D3DXMATRIX m;
    for (int i = 0; i < 16; ++i) {
      m.m[i / 4][i % 4] = values.at(i);
    }
    return m;
  }

  // The depth translations (x = y = 0, z != 0) the drawing made, in order.
  std::vector<float> DepthShifts() const {
    std::vector<float> shifts;
    for (const platform::D3DCall& call : _log->calls) {
      // Picks out pure moves along z. A move that also shifts x or y is left out, and so is a
      // matrix whose first element is not 1, such as one that scales x.
      if (call.name == "MultiplyTransform" && call.values.size() == 16 && call.values[12] == 0.0f &&
          call.values[13] == 0.0f && call.values[14] != 0.0f && call.values[0] == 1.0f) {
        shifts.push_back(call.values[14]);
      }
    }
    return shifts;
  }

  // Every stack at its bottom, fog, blending and the world matrix as before the fish drew.
  void ExpectDeviceAsFound() {
    // BeginScene and EndScene serve as the probe here: an entry left on the colour or alpha stack
    // shows up as a captured failure.
    EXPECT_FALSE(CaptureFailure([] {
                   Render::device.BeginScene();
                   Render::device.EndScene();
                 }).failed)
        << "the colour and alpha stacks are at their bottoms";
    // A pop on an empty stack has to fail. If the drawing left a matrix behind, the pop succeeds
    // and the expectation reports which stack it was.
    for (int mode : {0, 1}) {
      Render::device.SetMatrixMode(mode);
      EXPECT_TRUE(CaptureFailure([] { Render::device.PopMatrix(); }).failed) << "matrix stack " << mode << " is empty";
    }
    // The loop ends with mode 1 selected. Mode 0 is put back so that a test's next DrawFish works
    // on the same stack as its first.
    Render::device.SetMatrixMode(0);
    EXPECT_EQ(Render::device.GetCurrentColor(), 0xFFFFFFFFu);
    D3DXMATRIX world;
    Render::device._d3dDevice->GetTransform(D3DTS_WORLD, &world);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // The comparison is bitwise, with no tolerance. A matrix undone by inverse arithmetic could
    // fail through rounding, or through a -0.0; one restored from a saved copy passes.
    EXPECT_EQ(0, std::memcmp(&world, &identity, sizeof world)) << "the world matrix is back";
    EXPECT_EQ(FALSE, RenderState(D3DRS_FOGENABLE));
    EXPECT_EQ(START_FOG, RenderState(D3DRS_FOGCOLOR));
    EXPECT_EQ(static_cast<DWORD>(D3DBLEND_SRCALPHA), RenderState(D3DRS_SRCBLEND));
    EXPECT_EQ(static_cast<DWORD>(D3DBLEND_INVSRCALPHA), RenderState(D3DRS_DESTBLEND));
  }

  static DWORD RenderState(D3DRENDERSTATETYPE state) {
    DWORD value = 0;
    Render::device._d3dDevice->GetRenderState(state, &value);
    return value;
  }

  void SetUp() override {
    // The base class creates the device, so it has to run before the render states below are set.
    FishTest::SetUp();
    // As the game's frame starts: the usual blending.
    Render::device._d3dDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    Render::device._d3dDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  }
};

// The swim band of the test tank is y 100..500.
const float SWIM_MIN_Y = 100.0f;

TEST_F(FishDrawingTest, DepthGivesTheFogDepthTheScaleAndTheEffectsDepth) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    int level;
    float fogFactor;
    float z;
    float scale;
    float effectsZ;
  };
  const Case cases[] = {
      {200, 0.0f, -999.9f, 1.0f, -999.9f},
      {0, 0.8f, 599.94f, 0.5f, -200.06f},
  };
  for (const Case& c : cases) {
    // Position, destination and old place share one level, so the fish's depth does not depend on
    // how far it has swum.
    FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING, {400, 300, c.level}, {200, 300, c.level},
                                           {600, 300, c.level}));
    EXPECT_NEAR(c.fogFactor, fish.GetFogFactor(), 1e-6f) << c.level;
    std::vector<FishDrawn> draws = DrawFish(fish);
    ASSERT_EQ(2u, draws.size()) << "body and shadow";
    const FishDrawn& body = draws[0];
    D3DXVECTOR3 origin = body.At(0.0f, 0.0f);
    EXPECT_NEAR(400.0f, origin.x, 1e-3f) << c.level;
    EXPECT_NEAR(fish.ProjectY(300.0f, c.level * 0.005f), origin.y, 1e-3f) << c.level;
    EXPECT_NEAR(c.z, origin.z, 0.01f) << c.level;
    EXPECT_NEAR(c.scale, body.ScaleX(), 1e-6f) << c.level;
    // The offset is the same at both depths because the shrinking is done by the matrix, not by
    // the vertices.
    EXPECT_EQ(-32.0f, body.Left()) << "drawn at minus half the frame's width";
    EXPECT_EQ(TRUE, body.fogOn);
    std::vector<float> shifts = DepthShifts();
    ASSERT_FALSE(shifts.empty());
    // The last depth move of the drawing is the one made for the effects. In the far case it
    // brings them 800 nearer than the body: 599.94 - 800 = -200.06.
    EXPECT_NEAR(c.effectsZ, shifts.back(), 0.01f) << c.level;
  }
}

TEST_F(FishDrawingTest, TheFogColourMovesFromTheDevicesColourTowardTheTopColourByHeight) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    float y;
    DWORD fog;
  };
  // The weight is t = (y - 100) / 400, applied to each channel, with the fraction cut off: at y
  // 300 green is 47 + 153 * 0.5 = 123.5, stored as 123.
  const Case cases[] = {
      {SWIM_MIN_Y, START_FOG},
      {300.0f, 0xFF407BAA},  // t = 0.5: red 64, green 123, blue 170
      {500.0f, 0xFF7FC8C8},  // the band's top: red 127, green 200, blue 200
  };
  for (const Case& c : cases) {
    FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING, {400, c.y, 100}, {200, c.y, 100}, {600, c.y, 100}));
    std::vector<FishDrawn> draws = DrawFish(fish);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(c.fog, draws[0].fogColor) << c.y;
  }
}

TEST_F(FishDrawingTest, AFishSwimmingRightIsMirroredAndCarriesItsCloudOnTheRight) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    const char* name;
    float destX;
    bool mirrored;
    float cloudSide;
  };
  const Case cases[] = {
      {"swimming right", 600.0f, true, 1.0f},
      {"swimming left", 200.0f, false, 0.0f},
      {"destination at the draw point", 400.0f, false, 0.0f},
  };
  for (const Case& c : cases) {
    // The old place mirrors the destination about the fish at x 400: destination 600 gives old
    // place 200. In the third case all three places coincide, and a destination that is not
    // strictly to the right leaves the picture unmirrored.
    FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING, {400, 300, 200}, {c.destX, 300, 200},
                                           {800.0f - c.destX, 300, 200}));
    std::vector<FishDrawn> draws = DrawFish(fish);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(c.mirrored, draws[0].ScaleX() < 0.0f) << c.name;
    EXPECT_EQ(c.cloudSide, fish.GetCloudSide()) << c.name;
    // The head: half a width ahead and three quarters of the height up.
    float ahead = c.mirrored ? 32.0f : (c.destX < 400.0f ? -32.0f : 0.0f);
    EXPECT_NEAR(400.0f + ahead, fish.GetHeadPoint().GetX(), 1e-3f) << c.name;
    // Level 200 is depth 1, where the scale is 1, so the 40 pixel high picture puts the head 30
    // above the fish's point.
    EXPECT_NEAR(fish.ProjectY(300.0f, 1.0f) + 30.0f, fish.GetHeadPoint().GetY(), 1e-3f) << c.name;
  }
}

TEST_F(FishDrawingTest, MidTurnBodyAndShadowSwayTogetherWithNoTiltAtTheHalfwayDepth) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    const char* name;
    float destX;
    float oldX;
    float k;  // the sway's direction on the screen
  };
  const Case cases[] = {
      {"turning to the left, mirrored", 200.0f, 600.0f, 1.0f},
      {"turning to the right", 600.0f, 200.0f, -1.0f},
  };
  for (const Case& c : cases) {
    // From level 100 to 200; a turn of 2 s, halfway through.
    FishControl& fish = MakeFish(SavedFish(FishStates::TURNING, {400, 180, 100}, {c.destX, 180, 200},
                                           {c.oldX, 180, 100}, "", "0.5", 0.3f, 1.0f));
    // The expected values below hold for the middle of the turn, so a different duration would
    // invalidate them; the test stops here in that case.
    ASSERT_FLOAT_EQ(2.0f, fish.GetTurnDuration());
    // Halfway from level 100 to level 200 is level 150, and 150 * 0.005 = 0.75. That gives scale
    // 0.875 and a sway of 50 * 0.875 = 43.75 pixels, so the body stands at x 443.75 or 356.25.
    const float slid = 0.75f;
    const float scale = (slid + 1.0f) * 0.5f;
    EXPECT_NEAR(0.8f * 0.25f * 0.25f, fish.GetFogFactor(), 1e-6f) << c.name;
    std::vector<FishDrawn> draws = DrawFish(fish);
    ASSERT_EQ(2u, draws.size()) << c.name;
    const FishDrawn& body = draws[0];
    const FishDrawn& shadow = draws[1];
    EXPECT_EQ(c.k > 0.0f, body.ScaleX() < 0.0f) << c.name << ": the old direction's orientation";
    EXPECT_NEAR(scale, std::fabs(body.ScaleX()), 1e-5f) << c.name;
    EXPECT_NEAR(0.0f, body.world._12, 1e-5f) << c.name << ": no tilt";
    EXPECT_NEAR(400.0f + c.k * 50.0f * scale, body.At(0.0f, 0.0f).x, 1e-3f) << c.name;
    EXPECT_NEAR(fish.ProjectY(180.0f, slid), body.At(0.0f, 0.0f).y, 1e-3f) << c.name;
    EXPECT_NEAR(400.0f + c.k * 50.0f * scale, shadow.At(0.0f, 0.0f).x, 1e-3f) << c.name;
    // The shadow's floor line rises with distance, from y 100 at the front by up to 200 at the
    // back. At depth 0.75 it is 100 + 0.25 * 200 = 150.
    EXPECT_NEAR(SWIM_MIN_Y + (1.0f - slid) * 200.0f, shadow.At(0.0f, 0.0f).y, 1e-3f) << c.name;
  }
}

TEST_F(FishDrawingTest, TheShadowFadesOverTheFirst130PixelsAboveTheFloor) {
  struct Case {
    const char* name;
    const char* tank;
    float height;
    size_t draws;
    int alpha;
  };
  // Alpha is 255 * (1 - height / 130), cut to a whole number: 65 pixels up gives 127.5, so 127. At
  // 130 the shadow is still drawn, though invisible, hence two draws. An alpha of -1 marks the
  // case with no shadow to inspect.
  const Case cases[] = {
      {"at the floor", "", 0.0f, 2, 255},
      {"65 pixels up", "", 65.0f, 2, 127},
      {"130 pixels up", "", 130.0f, 2, 0},
      {"shadows off", " showShadow=\"false\"", 65.0f, 1, -1},
  };
  for (const Case& c : cases) {
    LoadTank(std::string("gameMode=\"true\"") + c.tank);
    float y = SWIM_MIN_Y + c.height;
    FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING, {400, y, 200}, {200, y, 200}, {600, y, 200}));
    std::vector<FishDrawn> draws = DrawFish(fish);
    ASSERT_EQ(c.draws, draws.size()) << c.name;
    if (c.alpha >= 0) {
      const FishDrawn& shadow = draws.back();
      EXPECT_EQ(c.alpha, shadow.Alpha()) << c.name;
      EXPECT_NEAR(SWIM_MIN_Y, shadow.At(0.0f, 0.0f).y, 1e-3f) << c.name << ": the floor line of the front";
      // The tolerance of half a pixel leaves room for an odd picture width halved in whole
      // numbers.
      EXPECT_NEAR(-0.5f * shadow.Width(), shadow.Left(), 0.5f) << c.name << ": centred under the fish";
    }
    // Each case needs a tank with its own attributes. The fish go first because the tank is their
    // parent, the same order as in the fixture's TearDown.
    _fish.clear();
    DropTank();
  }
}

TEST_F(FishDrawingTest, ASoldFishIsWrappedInAnAdditiveBubbleThatFadesInAndRises) {
  LoadTank("gameMode=\"true\"");
  FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING, {400, 300, 200}, {200, 300, 200}, {600, 300, 200}));
  fish.MarkSold();
  // With p = 0.05 the bubble's alpha is 10 * 0.05 = 0.5, stored as 127. A later moment would reach
  // full alpha and no longer show the fade.
  fish.Update(0.095f);  // a twentieth of the 1.9 s exit
  std::vector<FishDrawn> draws = DrawFish(fish);
  ASSERT_EQ(3u, draws.size()) << "body, bubble and shadow";
  const FishDrawn& body = draws[0];
  const FishDrawn& bubble = draws[1];
  EXPECT_EQ(static_cast<DWORD>(D3DBLEND_INVSRCALPHA), body.destinationBlend);
  EXPECT_EQ(static_cast<DWORD>(D3DBLEND_SRCALPHA), bubble.sourceBlend);
  // A destination factor of ONE adds the bubble's light to what is behind it, while the body just
  // before it still uses the usual blending.
  EXPECT_EQ(static_cast<DWORD>(D3DBLEND_ONE), bubble.destinationBlend);
  EXPECT_EQ(127, bubble.Alpha()) << "alpha 10 p";
  EXPECT_NEAR(1.1f * 64.0f, bubble.Width() * bubble.ScaleX(), 1e-3f) << "1.1 times the fish's width";
  Rect bubbleRect = Core::resourceManager.GetTexture("bubble_blue")->GetRectangle();
  float p = 0.05f;
  // The rise is quadratic in p and aims half a bubble's height above the top edge at 600. With p
  // squared at 0.0025 the fish has so far climbed 0.75 pixels plus 0.0025 of that half height.
  float drawY = (600.0f + static_cast<float>(bubbleRect.height / 2) - 300.0f) * p * p + 300.0f;
  EXPECT_NEAR(drawY, body.At(0.0f, 0.0f).y, 1e-2f) << "rising toward the top edge";
  EXPECT_NEAR(drawY + 20.0f, bubble.At(0.0f, 0.0f).y, 1e-2f) << "centred on the fish, half its height up";
  EXPECT_NEAR(-0.5f * bubble.Width(), bubble.Left(), 0.5f);
}

TEST_F(FishDrawingTest, AFollowerWaitingForItsDiveShowsOnlyItsShadowBeforeItsLeader) {
  LoadTank();
  FishControl& leader = MakeFish(FishElement("zebra", false, false, "1.0"));
  ASSERT_TRUE(leader.HasState(FishStates::ENTERING));
  ASSERT_EQ(3u, leader.GetFollowers().size());
  std::vector<FishDrawn> draws = DrawFish(leader);
  ASSERT_EQ(5u, draws.size()) << "three follower shadows, then the leader's body and shadow";
  // The zebra kind has no pictures of its own here: FishElement gives every kind that is neither
  // hippocampus nor jumping the goldfish pictures, so the shadow's width is taken from
  // goldfish_shadow.
  Rect shadowRect = Core::resourceManager.GetTexture("goldfish_shadow")->GetRectangle();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(static_cast<float>(shadowRect.width), draws[i].Width()) << "draw " << i;
  }
  // Index 3 follows the three follower shadows. Its width of 64, the body frame's, shows that no
  // follower body was drawn in between.
  EXPECT_EQ(64.0f, draws[3].Width()) << "the leader's body";
  EXPECT_NEAR(leader.ProjectY(600.0f, leader.GetDepth()), draws[3].At(0.0f, 0.0f).y, 1e-3f)
      << "the dive starts at the top edge";
}

}  // namespace
