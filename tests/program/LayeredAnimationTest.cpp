// The layered animation: reading the layer set, the script's view of it, the player's steps and the clipped drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "app/Controllers.h"
#include "app/LuaInterface.h"
#include "app/RectangleTexture.h"
#include "app/ScriptMap.h"
#include "controls/LayeredAnimation.h"
#include "graphics/ParticleEffect.h"
#include "gui/ControlFactory.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RenderDeviceFixture.h"
#include "support/RunFolder.h"

namespace {

// Two 20 x 10 pictures and an effect of long-lived sparks; the script notes every step it is given.
const char* const LAYERS =
    "<Animation><LayerSet name='mult'>"
    "<Layer name='back'><Texture name='sky' texture='sky.png'/><Effect name='fx' effect='burst'/></Layer>"
    "<Layer name='front'><Texture name='hero' texture='hero.png'/><Texture name='hero' texture='sky.png'/>"
    "<Texture name='layer' texture='hero.png'/></Layer>"
    "<Other/>"
    "</LayerSet><LayerSet name='ignored'/></Animation>";

// Running this chunk again empties `steps` and `calls`, which matters because the Lua state
// outlives a single test. The trailing spaces in `calls` make the order readable as one string,
// 'reset init '. StepCount and Step exist for Eval, which can read back only numbers.
const char* const SCRIPT =
    "steps = {}\n"
    "calls = ''\n"
    "function AnimationReset() calls = calls .. 'reset ' end\n"
    "function AnimationInit() calls = calls .. 'init ' end\n"
    "function AnimationDo(dt) steps[#steps + 1] = dt end\n"
    "function StepCount() return #steps end\n"
    "function Step(i) return steps[i] end\n";

// Each test builds the control from real files in the run folder and then looks at it from three
// sides: the C++ objects of its LayerSet, the Lua global named after the set, and the log of
// device calls. The player is reached only through Core::controllerManager, so a test that needs
// steps must call AcceptPending first.
class LayeredAnimationTest : public RenderDeviceFixture {
 protected:
  ~LayeredAnimationTest() noexcept override {}
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
    // The state is opened once and TearDown leaves it open, so Lua globals carry over from one
    // test to the next within a process.
    if (ScriptMap::luaState == nullptr) {
      ScriptMap::Open();
      RegisterLuaBindings();
    }
    std::string error;
    for (const char* picture : {"sky.png", "hero.png"}) {
      // The vector holds one opaque white pixel for each of the 20 x 10 = 200 positions.
      ASSERT_TRUE(fontmaker::WritePng(testsupport::RunFolder() + picture, 20, 10, std::vector<uint32_t>(200, 0xFFFFFFFF), error))
          << error;
    }
    // The particle XML gives the bare name spark.png, while the picture itself lies under
    // textures/Particles, so that folder has to exist before the write.
    const std::string spark = testsupport::RunFolder() + "textures/Particles/spark.png";
    std::filesystem::create_directories(std::filesystem::path(spark).parent_path());
    ASSERT_TRUE(fontmaker::WritePng(spark, 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF), error)) << error;
    _folder.Write("particles.xml",
                  "<Particles><ParticleSystem name='sparks' texture='spark.png' lifeInitial='5' lifeVariation='0'"
                  " startTime='0' numOfParticles='4'><Param name='size' initial='4'/></ParticleSystem></Particles>");
    _folder.Write("effects.xml", "<Effects><Effect name='burst'><ParticleSystem name='sparks'/></Effect></Effects>");
    // The effect refers to its particle system by the name 'sparks', so the systems are loaded
    // ahead of the effects.
    Core::particleLibrary.LoadParticles(_folder.File("particles.xml"));
    Core::particleLibrary.LoadEffects(_folder.File("effects.xml"));
    WriteRunFile("mults.xml", LAYERS);
    WriteRunFile("mult.lua", SCRIPT);
    // Players of earlier tests whose controls are gone leave at the next update.
    Core::controllerManager.AcceptPending();
    Core::controllerManager.Update(0.0f);
    // Counted only after the leftovers are gone, so that a test can expect exactly one more
    // controller while its animation lives and this same number afterwards.
    _controllersBefore = Core::controllerManager.GetControllerCount();
  }
  void TearDown() override {
    // The control is released first and the base fixture is torn down last: the particle library
    // and its textures are cleared once the control has let go of them and while the device still
    // stands.
    _control = ObjectSmartPointer<Control>();
    Core::controllerManager.DeleteFinished();
    Core::particleLibrary.Clear();
    ClearParticleTextures();
    for (const char* name : {"mults.xml", "mult.lua", "sky.png", "hero.png"}) {
      std::filesystem::remove(testsupport::RunFolder() + name);
    }
    RenderDeviceFixture::TearDown();
  }

  // The files the control reads by their plain names sit in the current directory.
  static void WriteRunFile(const std::string& name, const std::string& text) {
    // Opening the stream truncates the file, so a test can replace mults.xml before another Build.
    // The temporary stream closes at the end of the statement, which leaves the text complete on
    // disk before anything reads it.
    std::ofstream(testsupport::RunFolder() + name, std::ios::binary) << text;
  }

  // The returned reference is kept alive by `_control` alone. Another Build, or clearing
  // `_control`, ends the earlier animation and every reference taken from it, unless the test
  // holds a second smart pointer.
  LayeredAnimation& Build(const std::string& element = "<LayeredAnimation><position x='0' y='0'/></LayeredAnimation>") {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    // The new control is complete before the assignment releases the old one, so for a moment both
    // exist.
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    return *_control.DynamicCast<LayeredAnimation>().operator->();
  }

  // Runs the text as a chunk and reads back the number the expression gives.
  static float Eval(const std::string& expression) {
    // The expression becomes the body of a global function that each call redefines. A condition
    // has to be turned into a number by the caller, as in "mult == nil and 1 or 0".
    ScriptMap::RunString("function Probe() return " + expression + " end");
    return ScriptMap::EvalFloatFunction("Probe", 0.0f, Between(-1.0e6, 1.0e6));
  }

  // The world positions of the corners of every quad drawn since the log was cleared.
  std::vector<std::vector<std::pair<float, float>>> DrawnQuads() const {
    std::vector<std::vector<std::pair<float, float>>> quads;
    std::vector<float> world(16, 0.0f);
    // Indices 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix.
    for (int i = 0; i < 4; ++i) world[i * 5] = 1.0f;
    for (const platform::D3DCall& call : _log->calls) {
      if ((call.name == "SetTransform" || call.name == "MultiplyTransform") && call.args.at(0) == D3DTS_WORLD) {
        if (call.name == "SetTransform") {
          world = call.values;
        } else {
          std::vector<float> product(16, 0.0f);
          // MultiplyTransform puts the new matrix on the left. With row vectors it therefore acts
          // on a vertex before the transforms already there: a scale multiplied in after a
          // translation does not scale that translation.
          for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
              for (int k = 0; k < 4; ++k) product[r * 4 + c] += call.values[r * 4 + k] * world[k * 4 + c];
          world = product;
        }
      } else if (call.name == "DrawPrimitiveUP") {
        std::vector<std::pair<float, float>> corners;
        for (const DeviceVertex& v : call.VerticesAs<DeviceVertex>()) {
          // A row vector times the matrix, with the translation in elements 12 and 13. With scale
          // 2 and translation (170, 570), the vertex (-10, -5) lands on (150, 560). The depth is
          // left out, as the quads are compared in the plane only.
          corners.emplace_back(v.x * world[0] + v.y * world[4] + world[12], v.x * world[1] + v.y * world[5] + world[13]);
        }
        quads.push_back(corners);
      }
    }
    return quads;
  }

  ObjectSmartPointer<Control> _control;
  // The number of controllers before the test builds its own animation.
  size_t _controllersBefore = 0;
};

TEST_F(LayeredAnimationTest, ReadsTheFirstSetInOrderAndRejectsAnUnknownElementInALayerOnly) {
  // The stray element stands between layers, where it is not read; move it into a layer to see it fail.
  LayeredAnimation& animation = Build();
  LayerSet& set = animation.GetLayerSet();
  EXPECT_EQ(set.name, "mult");
  ASSERT_EQ(set.layers.size(), 2u);
  EXPECT_EQ(set.layers[0]->name, "back");
  ASSERT_EQ(set.layers[1]->objects.size(), 3u);
  // Compared by address: the lookup gives the set's own layer and not a copy, and an unknown name
  // gives null.
  EXPECT_EQ(set.GetLayer("front"), set.layers[1].get());
  EXPECT_EQ(set.GetLayer("nothing"), nullptr);
  EXPECT_EQ(set.layers[1]->GetObject("hero"), set.layers[1]->objects[0].get()) << "the first of two";
  EXPECT_EQ(animation.GetInParentPos(), Point(70, 520)) << "whatever the position says";

  // Build reads the file anew, so the rewritten text takes effect with the next call.
  WriteRunFile("mults.xml", "<A><LayerSet name='m'><Layer name='l'><Sprite name='s'/></Layer></LayerSet></A>");
  EXPECT_EQ(testsupport::CaptureFailure([this] { Build(); }).Head(),
            "Error: <Sprite> may not stand in <Layer>, which holds <Texture> and <Effect>");
}

TEST_F(LayeredAnimationTest, ATextureIsCentredOnItsImageSizeAndMirrorsForGood) {
  LayeredAnimation& animation = Build();
  auto* sky = dynamic_cast<LoTexture*>(animation.GetLayerSet().layers[0]->objects[0].get());
  ASSERT_NE(sky, nullptr);
  // x and y stand for the picture's centre: half of 20 and half of 10, which puts its corner at
  // the layer's origin.
  EXPECT_EQ(sky->x, 10.0f);
  EXPECT_EQ(sky->y, 5.0f);
  EXPECT_NE(sky->texture->_filter, 0) << "linear filtering";
  // Sent twice on purpose: a command that toggled would end at false. The unknown command after it
  // has to pass without a failure or a change.
  sky->Do("WrapH");
  sky->Do("WrapH");
  sky->Do("Unknown");
  EXPECT_TRUE(sky->wrapH) << "no command mirrors it back";
  EXPECT_FALSE(sky->wrapV);
  sky->Do("WrapV");
  EXPECT_TRUE(sky->wrapV);
}

TEST_F(LayeredAnimationTest, TheScriptSeesTheSameObjectsWithNilForUnknownNames) {
  LayeredAnimation& animation = Build();
  LayerSet& set = animation.GetLayerSet();
  // The path is set name, layer name, object name. The entry `layer` inside a layer's table stands
  // for the layer itself and gives access to its own y and scale.
  ScriptMap::RunString(
      "mult.back.sky.x = 33; mult.back.layer.y = 7; mult.back.layer.scale = 2; mult.back.sky.isVisible = false\n"
      "mult.back.sky.color = Color(1, 2, 3, 4); mult.back.sky:Do('WrapH'); mult.back.sky:Do('WrapH')");
  LoTexture& sky = dynamic_cast<LoTexture&>(*set.layers[0]->objects[0]);
  EXPECT_EQ(sky.x, 33.0f);
  EXPECT_FALSE(sky.isVisible);
  EXPECT_EQ(sky.color, Color(1, 2, 3, 4));
  EXPECT_TRUE(sky.wrapH);
  EXPECT_EQ(set.layers[0]->y, 7.0f);
  EXPECT_EQ(set.layers[0]->scale, 2.0f);

  const struct {
    const char* expression;
    float value;
  } rows[] = {
      {"mult.back.layer:getObject('sky').x", 33.0f},
      {"mult.back.layer:getObject('none') == nil and 1 or 0", 1.0f},
      {"mult.front.hero.x", 10.0f},
  };
  for (const auto& row : rows) {
    // The first row reads the 33 that the script above stored, so these rows depend on that chunk
    // having run.
    EXPECT_EQ(Eval(row.expression), row.value) << row.expression;
  }
  // The table holds the last of the two objects named "hero", "getObject" the first.
  set.layers[1]->objects[0]->x = 1.0f;
  set.layers[1]->objects[1]->x = 2.0f;
  set.layers[1]->objects[2]->x = 3.0f;
  EXPECT_EQ(Eval("mult.front.hero.x"), 2.0f);
  // An object that is itself named "layer" takes the place of the layer's own entry, so this reads
  // 3 from the third object and not the layer's x.
  EXPECT_EQ(Eval("mult.front.layer.x"), 3.0f);
  // Written from C++ and read by the script, the opposite direction to the chunk above: both sides
  // share one object.
  set.layers[0]->objects[0]->x = 4.0f;
  EXPECT_EQ(Eval("mult.back.layer:getObject('sky').x"), 4.0f);
}

// A field keeps the rule its drawing needs: set outside it, it is told with the script's line and keeps
// what it held.
TEST_F(LayeredAnimationTest, AFieldTheScriptSetsOutsideItsRuleIsToldAndKeepsItsValue) {
  LayeredAnimation& animation = Build();
  const LayerObject& sky = *animation.GetLayerSet().layers[0]->objects[0];
  const AnimLayer& back = *animation.GetLayerSet().layers[0];
  const std::string coordinate = "it must be between -100000 and 100000";
  const struct {
    const char* assignment;
    std::string head;
  } rows[] = {
      {"mult.back.sky.x = 1/0", "The field \"x\" of the layer object \"sky\" is inf: " + coordinate},
      {"mult.back.sky.y = -1e300", "The field \"y\" of the layer object \"sky\" is -1e+300: " + coordinate},
      {"mult.back.sky.rotX = 100001", "The field \"rotX\" of the layer object \"sky\" is 100001: " + coordinate},
      {"mult.back.sky.rotY = -2e5", "The field \"rotY\" of the layer object \"sky\" is -200000: " + coordinate},
      {"mult.back.sky.scale = 101",
       "The field \"scale\" of the layer object \"sky\" is 101: it must be between -100 and 100"},
      {"mult.back.sky.angle = -2e6",
       "The field \"angle\" of the layer object \"sky\" is -2e+06: it must be between -1e+06 and 1e+06"},
      {"mult.back.layer.x = 1e300", "The field \"x\" of the layer \"back\" is 1e+300: " + coordinate},
      {"mult.back.layer.y = -1/0", "The field \"y\" of the layer \"back\" is -inf: " + coordinate},
      {"mult.back.layer.scale = -100.5",
       "The field \"scale\" of the layer \"back\" is -100.5: it must be between -100 and 100"},
  };
  for (const auto& row : rows) {
    const std::string script = "local unused = 1\n" + std::string(row.assignment);
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { ScriptMap::RunString(script); });
    EXPECT_EQ(failure.Head(), "Error: " + row.head) << row.assignment;
    EXPECT_NE(failure.message.find("\nWhile running the script \"[string \"local unused = 1...\"]\", line 2"),
              std::string::npos)
        << failure.message;
  }
  // After all the refused assignments each field still has its starting value: the centre (10, 5)
  // for the texture, scale 1, and zero for the rest.
  EXPECT_EQ(std::vector<float>({sky.x, sky.y, sky.rotX, sky.rotY, sky.scale, sky.angle, back.x, back.y, back.scale}),
            std::vector<float>({10.0f, 5.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f}));
  // The limits themselves belong to the range: -100000 is taken, while 100001 was refused above.
  ScriptMap::RunString(
      "mult.back.sky.x = -100000; mult.back.sky.scale = -100; mult.back.sky.angle = 1e6; mult.back.layer.y = 100000");
  EXPECT_EQ(std::vector<float>({sky.x, sky.scale, sky.angle, back.y}),
            std::vector<float>({-100000.0f, -100.0f, 1.0e6f, 100000.0f}))
      << "the bounds are kept";
}

TEST_F(LayeredAnimationTest, TheScriptIsResetThenInitialisedAndItsFirstStepIsZero) {
  Build();
  EXPECT_EQ(Eval("calls == 'reset init ' and 1 or 0"), 1.0f);
  // Building only queues the player. The exact count relies on SetUp having accepted whatever
  // earlier tests left pending.
  EXPECT_EQ(Core::controllerManager.GetPendingCount(), 1u);
  // Accepting the player already gives the script its step of zero; the update that follows adds
  // the second step, 0.25.
  Core::controllerManager.AcceptPending();
  Core::controllerManager.Update(0.25f);
  ASSERT_EQ(Eval("StepCount()"), 2.0f);
  EXPECT_EQ(Eval("Step(1)"), 0.0f);
  EXPECT_EQ(Eval("Step(2)"), 0.25f);
}

TEST_F(LayeredAnimationTest, AnEffectAdvancesWhileVisibleEvenInAHiddenLayer) {
  LayeredAnimation& animation = Build();
  AnimLayer& back = *animation.GetLayerSet().layers[0];
  auto& fx = dynamic_cast<LoEffect&>(*back.objects[1]);
  Core::controllerManager.AcceptPending();
  // Hiding the layer does not stop the effect's clock; only the effect's own flag does, as the
  // next update shows.
  back.isVisible = false;
  Core::controllerManager.Update(0.5f);
  EXPECT_FLOAT_EQ(fx.GetEffect().time, 0.5f);
  fx.isVisible = false;
  Core::controllerManager.Update(0.5f);
  EXPECT_FLOAT_EQ(fx.GetEffect().time, 0.5f) << "stands while hidden";
  fx.isVisible = true;
  Core::controllerManager.Update(0.25f);
  // 0.5 + 0.25: the half second spent hidden is not made up for afterwards.
  EXPECT_FLOAT_EQ(fx.GetEffect().time, 0.75f);
  fx.x = 30.0f;
  fx.y = 40.0f;
  // Reset rewinds the effect's time and moves it to the object's current x and y.
  fx.Do("Reset");
  EXPECT_EQ(fx.GetEffect().time, 0.0f);
  EXPECT_EQ(fx.GetEffect().positionX, 30.0f);
  EXPECT_EQ(fx.GetEffect().positionY, 40.0f);
}

TEST_F(LayeredAnimationTest, DrawsInsideTheClippedWindowAtItsFixedPlace) {
  LayeredAnimation& animation = Build();
  LayerSet& set = animation.GetLayerSet();
  // With the effect and the second layer hidden, the sky picture is the only quad left to find in
  // the log.
  set.layers[0]->objects[1]->isVisible = false;  // the effect
  set.layers[1]->isVisible = false;
  _log->Clear();
  animation.Draw();
  EXPECT_EQ(_log->Count("SetClipPlane"), 4u);
  const platform::D3DCall* plane = _log->Last("SetClipPlane");
  ASSERT_NE(plane, nullptr);
  // The last plane runs through the window's bottom edge, y = 520.
  EXPECT_FLOAT_EQ(-plane->values[3] / plane->values[1], 520.0f);
  auto quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 1u);
  const RectangleTexture& texture = *dynamic_cast<LoTexture&>(*set.layers[0]->objects[0]).texture;
  // The image's own area covers (0, 0) to (20, 10) of the layer; the quad spans the whole device texture.
  EXPECT_FLOAT_EQ(quads[0][0].first, 70.0f);
  EXPECT_FLOAT_EQ(quads[0][0].second, 520.0f);
  EXPECT_FLOAT_EQ(quads[0][3].first, 70.0f + texture._textureWidth);
  EXPECT_FLOAT_EQ(quads[0][3].second, 520.0f + texture._textureHeight);
}

TEST_F(LayeredAnimationTest, LayerScaleTurnMirrorAndPivotPlaceTheQuad) {
  LayeredAnimation& animation = Build();
  LayerSet& set = animation.GetLayerSet();
  set.layers[0]->objects[1]->isVisible = false;
  set.layers[1]->isVisible = false;
  AnimLayer& back = *set.layers[0];
  LoTexture& sky = dynamic_cast<LoTexture&>(*back.objects[0]);
  // The quad spans the device texture, whose size need not be the picture's 20 x 10, so the
  // expected far corners are worked out from the real size.
  const float P = static_cast<float>(sky.texture->_textureWidth);
  const float Q = static_cast<float>(sky.texture->_textureHeight);
  back.x = 100.0f;
  back.y = 50.0f;
  back.scale = 2.0f;
  // Puts the picture's centre on the layer's origin, so the corners in the table are relative to
  // that centre.
  sky.x = 0.0f;
  sky.y = 0.0f;
  struct Row {
    const char* what;
    float angle, rotX, rotY;
    bool wrapH;
    float x0, y0, x3, y3;  // first and last corners in the layer, before the layer's translation and scale
  };
  // Mirroring negates x about the centre: -10 becomes 10 and P - 10 becomes 10 - P. A half turn
  // negates both coordinates. A moved pivot with no turn must change nothing, so its row equals
  // the plain one.
  const Row rows[] = {
      {"plain", 0, 0, 0, false, -10, -5, P - 10, Q - 5},
      {"mirrored left-right", 0, 0, 0, true, 10, -5, 10 - P, Q - 5},
      {"pivot moved", 0, 4, 2, false, -10, -5, P - 10, Q - 5},
      {"half turn about the centre", 180, 0, 0, false, 10, 5, 10 - P, 5 - Q},
  };
  for (const Row& row : rows) {
    sky.angle = row.angle;
    sky.rotX = row.rotX;
    sky.rotY = row.rotY;
    sky.wrapH = row.wrapH;
    // Without this the quads of earlier rows would still be in the log and the count of one would
    // fail.
    _log->Clear();
    animation.Draw();
    auto quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 1u) << row.what;
    // Window place, plus layer offset, plus twice the corner: the plain row gives 70 + 100 - 20 =
    // 150, the mirrored one 70 + 100 + 20 = 190. The tolerance allows for the rounding of the half
    // turn.
    EXPECT_NEAR(quads[0][0].first, 70 + 100 + 2 * row.x0, 1e-3) << row.what;
    EXPECT_NEAR(quads[0][0].second, 520 + 50 + 2 * row.y0, 1e-3) << row.what;
    EXPECT_NEAR(quads[0][3].first, 70 + 100 + 2 * row.x3, 1e-3) << row.what;
    EXPECT_NEAR(quads[0][3].second, 520 + 50 + 2 * row.y3, 1e-3) << row.what;
  }
}

TEST_F(LayeredAnimationTest, AClosedAnimationsPlayerLeavesWithoutCallingTheScript) {
  Build();
  Core::controllerManager.AcceptPending();
  EXPECT_EQ(Core::controllerManager.GetControllerCount(), _controllersBefore + 1);
  EXPECT_EQ(Eval("StepCount()"), 1.0f);
  // This releases the only owner of the animation while its player is still in the controller
  // manager, so the player has to notice the loss by itself.
  _control = ObjectSmartPointer<Control>();
  Core::controllerManager.Update(0.1f);
  Core::controllerManager.Update(0.1f);
  // Still only the zero step from the acceptance: neither update reached AnimationDo.
  EXPECT_EQ(Eval("StepCount()"), 1.0f);
  EXPECT_EQ(Core::controllerManager.GetControllerCount(), _controllersBefore);
  EXPECT_EQ(Eval("mult == nil and 1 or 0"), 1.0f) << "no script reaches the freed set";
}

// A screen that replaces another builds its animation before the old one goes: the old set's end
// leaves the new set's global alone.
TEST_F(LayeredAnimationTest, TheGlobalOfASetBuiltSinceStaysWhenTheOlderSetGoes) {
  Build();
  // Keeps the first animation alive through the second Build, which would otherwise release it
  // when it reassigns `_control`. Both sets are named "mult" and so compete for the same global.
  ObjectSmartPointer<Control> older = _control;
  LayerSet& newer = Build().GetLayerSet();
  older = ObjectSmartPointer<Control>();
  // A value other than the starting 10, written to the newer set, shows that the global is still
  // there and leads to that set.
  newer.layers[0]->objects[0]->x = 21.0f;
  EXPECT_EQ(Eval("mult.back.sky.x"), 21.0f);
}

}  // namespace
