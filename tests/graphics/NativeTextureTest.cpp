// Native textures on the recording device: stage states, vertices, coordinate checks, element values and the loaders' device textures.
#include <cmath>
#include <limits>

#include "graphics/AlwaysLoadedTexture.h"
#include "graphics/NativeTexture.h"
#include "graphics/ReferenceCountingTexture.h"
#include "NativeTextureFixture.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;
using Pow2Texture = AlwaysLoadedTexture<Pow2NativeTexture>;
using AsIsTexture = AlwaysLoadedTexture<AsIsNativeTexture>;

// Builds native textures from the attributes of a texture element, draws them on a recording
// device and compares what the device was told. A test writes a picture, creates a texture over
// it, draws, and then reads either the logged calls or the vertices of the last draw. The log is
// shared by the whole test, so a test that compares call lists clears it just before the draw. The
// as-is variant uses the image's own size and the power-of-two variant pads it, which is why
// expected coordinates differ between them. Later tests go below drawing, to refused attribute
// values, texel contents and freeing.
class NativeTextureTest : public NativeTextureFixture {
 protected:
  // The calls made, without the reference counting of binding.
  std::vector<std::string> DrawLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : _log->Lines()) {
      // rfind with position 0 can match at the start alone, so this drops lines that begin with
      // the prefix and keeps a line that has it further on.
      if (line.rfind("IDirect3DTexture8::", 0) != 0) {
        lines.push_back(line);
      }
    }
    return lines;
  }

  // Gives the text the log holds for one state call: the state by name, the value in decimal.
  // Stage("D3DTSS_MIPFILTER", D3DTEXF_NONE) is "SetTextureStageState(0, D3DTSS_MIPFILTER, 0)".
  static std::string Stage(const char* state, int value) {
    return std::string("SetTextureStageState(0, ") + state + ", " + std::to_string(value) + ")";
  }

  // The id the recording device gave the texture created last.
  std::string LastTextureId() const { return std::to_string(_log->Last("CreateTexture")->args.back()); }
};

// The parts of a vertex that vary between draws; ExpectVertices holds z and the diffuse colour to
// fixed values.
struct Corner {
  float x, y, u, v;
};

// Compares in the order the device got the vertices. Floats are compared exactly, so expected
// values have to be ones the draw computes without a rounding difference. Diffuse must be opaque
// white, so draws with corner colours need a check of their own.
void ExpectVertices(const std::vector<DeviceVertex>& vertices, const std::vector<Corner>& corners) {
  // A wrong count returns from this helper before vertices[i] could run past the end; the calling
  // test goes on.
  ASSERT_EQ(vertices.size(), corners.size());
  for (size_t i = 0; i < corners.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "vertex " << i);
    EXPECT_EQ(vertices[i].x, corners[i].x);
    EXPECT_EQ(vertices[i].y, corners[i].y);
    EXPECT_EQ(vertices[i].z, 0.0f);
    EXPECT_EQ(vertices[i].diffuse, 0xFFFFFFFFu);
    EXPECT_EQ(vertices[i].u, corners[i].u);
    EXPECT_EQ(vertices[i].v, corners[i].v);
  }
}

// Draws four settings twice each, as a picture and as a silhouette. The two differ in one state:
// the first colour argument is the texture for a picture and the diffuse colour for a silhouette.
TEST_F(NativeTextureTest, EveryDrawSetsTheStatesOfItsFilterAddressAndColourOperation) {
  std::string path = WritePlain("plain.png", 4, 4);
  struct Case {
    const char *filter, *address, *colorOp;
    int filterState, addressState, colorOpState, alphaOpState;
  };
  // "bilinear" gives the states of "linear", "nearest" those of "point", and "repeat" those of
  // "wrap". "add" changes the colour operation and leaves alpha modulated, while "noalpha"
  // modulates colour and takes alpha from the second argument.
  const Case cases[] = {
      {"linear", "clamp", "modulate", D3DTEXF_LINEAR, D3DTADDRESS_CLAMP, D3DTOP_MODULATE, D3DTOP_MODULATE},
      {"bilinear", "wrap", "add", D3DTEXF_LINEAR, D3DTADDRESS_WRAP, D3DTOP_ADD, D3DTOP_MODULATE},
      {"point", "repeat", "noalpha", D3DTEXF_POINT, D3DTADDRESS_WRAP, D3DTOP_MODULATE, D3DTOP_SELECTARG2},
      {"nearest", "clamp", "add", D3DTEXF_POINT, D3DTADDRESS_CLAMP, D3DTOP_ADD, D3DTOP_MODULATE},
  };
  for (const Case& c : cases) {
    for (bool silhouette : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.filter << " " << c.address << " " << c.colorOp << " " << silhouette);
      ObjectSmartPointer<Texture> texture(new AsIsTexture(Element(
          {{"path", path}, {"storage", "memory-keeping"}, {"filter", c.filter}, {"address", c.address}, {"colorOp", c.colorOp}})));
      // Read before the log is cleared, since the id comes from the logged CreateTexture call.
      std::string id = LastTextureId();
      _log->Clear();
      if (silhouette) {
        texture->DrawSilhouette(0, 0);
      } else {
        texture->Draw(0, 0);
      }
      // The whole list is compared, so an extra, missing or reordered call fails too. The closing
      // SetTexture(0, 0) shows that a finished draw unbinds its texture.
      EXPECT_EQ(DrawLines(), (std::vector<std::string>{
                                 "SetTexture(0, " + id + ")",
                                 Stage("D3DTSS_COLORARG1", silhouette ? D3DTA_DIFFUSE : D3DTA_TEXTURE),
                                 Stage("D3DTSS_MAGFILTER", c.filterState),
                                 Stage("D3DTSS_MINFILTER", c.filterState),
                                 Stage("D3DTSS_MIPFILTER", D3DTEXF_NONE),
                                 Stage("D3DTSS_ADDRESSU", c.addressState),
                                 Stage("D3DTSS_ADDRESSV", c.addressState),
                                 Stage("D3DTSS_TEXTURETRANSFORMFLAGS", D3DTTFF_COUNT2),
                                 Stage("D3DTSS_COLOROP", c.colorOpState),
                                 Stage("D3DTSS_ALPHAOP", c.alphaOpState),
                                 "SetVertexShader(322)",
                                 "DrawPrimitiveUP(5, 2, 24)",
                                 "SetTexture(0, 0)",
                             }));
    }
  }
}

TEST_F(NativeTextureTest, ThePowerOfTwoVariantScalesCoordinatesIntoItsPaddedTexture) {
  std::string path = WritePlain("plain.png", 100, 60);
  // These two pointers keep the textures alive while the cases below borrow the raw pointers.
  ObjectSmartPointer<Texture> pow2(new Pow2Texture(Element({{"path", path}, {"storage", "memory-keeping"}})));
  ObjectSmartPointer<Texture> asIs(new AsIsTexture(Element({{"path", path}, {"storage", "memory-keeping"}})));
  struct Case {
    Texture* texture;
    float fx, fy;  // the part of the device texture the image fills
  };
  // A 100 x 60 image is padded to 128 x 64, so it fills 100 / 128 = 0.78125 of the width and 60 /
  // 64 = 0.9375 of the height. Both fractions are exact in binary, which the exact comparisons
  // rely on.
  const Case cases[] = {{pow2._object, 0.78125f, 0.9375f}, {asIs._object, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fx);
    Texture& t = *c.texture;
    // The rectangle is that of the image in both variants; padding must not show in it.
    Rect rect = t.GetRectangle();
    EXPECT_EQ((std::vector<int>{rect.x, rect.y, rect.width, rect.height}), (std::vector<int>{0, 0, 100, 60}));
    t.Draw(10, 20);
    ExpectVertices(LastQuad(), {{10, 20, 0, 0}, {110, 20, c.fx, 0}, {10, 80, 0, c.fy}, {110, 80, c.fx, c.fy}});
    t.DrawSilhouette(10, 20);
    ExpectVertices(LastQuad(), {{10, 20, 0, 0}, {110, 20, c.fx, 0}, {10, 80, 0, c.fy}, {110, 80, c.fx, c.fy}});
    t.DrawAtFPoint(FPoint(1.5f, 2.5f));
    ExpectVertices(LastQuad(), {{1.5f, 2.5f, 0, 0}, {101.5f, 2.5f, c.fx, 0}, {1.5f, 62.5f, 0, c.fy}, {101.5f, 62.5f, c.fx, c.fy}});
    // A mirrored source: each coordinate is used as given.
    const FRect src(1.0f, 0.5f, 0.25f, 0.75f);
    // FRect takes start and end per axis, so u runs backwards from 1 to 0.5 and v from 0.25 to
    // 0.75. In the padded texture that is u from 0.78125 to 0.390625 and v from 0.234375 to
    // 0.703125.
    t.DrawRect(Rect(5, 6, 7, 8), src);
    ExpectVertices(LastQuad(), {{5, 6, c.fx, 0.25f * c.fy}, {12, 6, 0.5f * c.fx, 0.25f * c.fy},
                                {5, 14, c.fx, 0.75f * c.fy}, {12, 14, 0.5f * c.fx, 0.75f * c.fy}});
    t.DrawRectSilhouette(Rect(5, 6, 7, 8), src);
    ExpectVertices(LastQuad(), {{5, 6, c.fx, 0.25f * c.fy}, {12, 6, 0.5f * c.fx, 0.25f * c.fy},
                                {5, 14, c.fx, 0.75f * c.fy}, {12, 14, 0.5f * c.fx, 0.75f * c.fy}});
    // The target is an FRect here, so its numbers are edges: x from 0.5 to 10.5 and y from 1 to 2,
    // not a position with a size.
    t.DrawFloatRect(FRect(0.5f, 10.5f, 1.0f, 2.0f), src);
    ExpectVertices(LastQuad(), {{0.5f, 1, c.fx, 0.25f * c.fy}, {10.5f, 1, 0.5f * c.fx, 0.25f * c.fy},
                                {0.5f, 2, c.fx, 0.75f * c.fy}, {10.5f, 2, 0.5f * c.fx, 0.75f * c.fy}});
    // The points pair with the source corners in the order start-start, end-start, start-end,
    // end-end, whatever shape they make.
    t.DrawQuad(FPoint(5, 1), FPoint(9, 5), FPoint(1, 5), FPoint(5, 9), src);
    ExpectVertices(LastQuad(), {{5, 1, c.fx, 0.25f * c.fy}, {9, 5, 0.5f * c.fx, 0.25f * c.fy},
                                {1, 5, c.fx, 0.75f * c.fy}, {5, 9, 0.5f * c.fx, 0.75f * c.fy}});
    _log->Clear();
    // The first three points are positions and the last three their texture coordinates, which are
    // scaled like those of a quad: (1, 0) becomes (c.fx, 0). One primitive is drawn, from three
    // vertices.
    t.DrawTriangle(FPoint(0, 0), FPoint(10, 0), FPoint(0, 10), FPoint(0, 0), FPoint(1, 0), FPoint(0, 1));
    EXPECT_EQ(_log->Last("DrawPrimitiveUP")->ToString(), "DrawPrimitiveUP(5, 1, 24)");
    ExpectVertices(LastQuad(), {{0, 0, 0, 0}, {10, 0, c.fx, 0}, {0, 10, 0, c.fy}});
  }
}

TEST_F(NativeTextureTest, AColouredQuadScalesTheCornerAlphasByTheCurrentAlpha) {
  std::string path = WritePlain("plain.png", 4, 4);
  ObjectSmartPointer<Texture> texture(new AsIsTexture(Element({{"path", path}, {"storage", "memory-keeping"}})));
  const Color opaqueRed(255, 0, 0, 255);
  for (int current : {255, 128}) {
    SCOPED_TRACE(current);
    // Just the alpha of the pushed colour takes part: its black does not darken the red corners.
    // The pop after the draw leaves the colour stack as it was for the next round.
    Render::device.PushColor(Color(0, 0, 0, current));
    texture->DrawColoredQuad(FPoint(0, 0), opaqueRed, FPoint(4, 0), opaqueRed, FPoint(0, 4), opaqueRed,
                             FPoint(4, 4), opaqueRed, FRect(0, 1, 0, 1));
    Render::device.PopColor();
    for (const DeviceVertex& vertex : LastQuad()) {
      // The results are those of a product divided by 256 and cut to a whole number: 255 * 255 /
      // 256 gives 254 (0xFE) and 255 * 128 / 256 gives 127 (0x7F). Full alpha therefore loses one
      // step.
      EXPECT_EQ(vertex.diffuse, (current == 255 ? 0xFEFF0000u : 0x7FFF0000u));
    }
  }
}

// Under "clamp" a coordinate may lie from 0 to 1 + 1/2048, both included; under "wrap" the same
// draws are accepted whatever the coordinates.
TEST_F(NativeTextureTest, ClampedCoordinatesMayOvershootOneByAFractionOf2048) {
  std::string path = WritePlain("plain.png", 4, 4);
  ObjectSmartPointer<Texture> clamp(new AsIsTexture(Element({{"path", path}, {"storage", "memory-keeping"}})));
  ObjectSmartPointer<Texture> wrap(
      new AsIsTexture(Element({{"path", path}, {"storage", "memory-keeping"}, {"address", "wrap"}})));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    FRect src;
    const char* clampFailure;  // empty: accepted
  };
  // The failure text quotes the asserted expression, so rewording that expression in the draw code
  // changes these strings.
  const char* U = "Assertion failed: 0.0f <= u && u <= 1.0f + 1.0f / 2048";
  const char* V = "Assertion failed: 0.0f <= v && v <= 1.0f + 1.0f / 2048";
  // 1 + 1/2048 is 1.00048828125, which a float holds exactly, so the first case sits on the bound
  // and 1.0005 lies just past it. NaN is refused because comparisons with it are false.
  const Case cases[] = {
      {FRect(0, 1.00048828125f, 0, 1.00048828125f), ""},
      {FRect(1, 0, 1, 0), ""},
      {FRect(0, 1.0005f, 0, 1), U},
      {FRect(-0.0001f, 1, 0, 1), U},
      {FRect(0, 1, 0, 1.0005f), V},
      {FRect(0, 1, -0.0001f, 1), V},
      {FRect(nan, 1, 0, 1), U},
      {FRect(0, 1, 0, 5.0f), V},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.src.xStart << " " << c.src.xEnd << " " << c.src.yStart << " " << c.src.yEnd);
    testsupport::ReportedFailure failure = CaptureFailure([&] { clamp->DrawRect(Rect(0, 0, 4, 4), c.src); });
    EXPECT_EQ(failure.Head(), c.clampFailure);
    if (failure.failed) {
      EXPECT_EQ(failure.File(), "graphics/NativeTextureStates.cpp");
      Render::device._d3dDevice->SetTexture(0, nullptr);  // the abandoned draw left its texture bound
    }
    // Needs the 4 x 4 picture: a texture that repeats must have power-of-two sides.
    EXPECT_FALSE(CaptureFailure([&] { wrap->DrawRect(Rect(0, 0, 4, 4), c.src); }).failed);
  }
}

// Values are matched with their case, so "Linear" and "Add" are refused. Opacity levels run from 0
// to 256 with both ends allowed.
TEST_F(NativeTextureTest, ElementValuesAreExactAndWrappingNeedsPowerOfTwoSizes) {
  std::string odd = WritePlain("odd.png", 100, 60);
  std::string square = WritePlain("square.png", 64, 32);
  struct Case {
    Attributes attributes;
    std::string failure;  // empty: accepted
  };
  const std::string powers = "Error: The size of the picture \"" + odd +
                             "\" is 100 x 60: it must be a power of two on each side, as a texture that repeats "
                             "(address \"repeat\" or \"wrap\") needs";
  // The size rule holds for both storage kinds tried with the 100 x 60 picture. The 64 x 32 one
  // passes, since each side is judged by itself and they need not be equal.
  const Case cases[] = {
      {{{"path", odd}, {"storage", "memory-keeping"}, {"filter", "Linear"}},
       "Error: The attribute \"filter\" of <texture> is \"Linear\": it must be \"linear\", \"bilinear\", \"point\" or "
       "\"nearest\""},
      {{{"path", odd}, {"storage", "memory-keeping"}, {"address", "mirror"}},
       "Error: The attribute \"address\" of <texture> is \"mirror\": it must be \"clamp\", \"repeat\" or \"wrap\""},
      {{{"path", odd}, {"storage", "memory-keeping"}, {"colorOp", "Add"}},
       "Error: The attribute \"colorOp\" of <texture> is \"Add\": it must be \"modulate\", \"add\" or \"noalpha\""},
      {{{"path", odd}, {"storage", "disk"}},
       "Error: The attribute \"storage\" of <texture> is \"disk\": it must be \"memory-reverse\", \"memory-keeping\", "
       "\"disk-preload\" or \"disk-onquery\""},
      {{{"path", odd}, {"storage", "memory-keeping"}, {"address", "wrap"}}, powers},
      {{{"path", odd}, {"storage", "disk-preload"}, {"address", "repeat"}}, powers},
      {{{"path", square}, {"storage", "disk-preload"}, {"address", "repeat"}}, ""},
      {{{"path", odd}, {"storage", "memory-keeping"}, {"opacityLevel", "257"}},
       "Error: The attribute \"opacityLevel\" of <texture> is \"257\": it must be between 0 and 256"},
      {{{"path", odd}, {"storage", "memory-keeping"}, {"opacityLevel", "-1"}},
       "Error: The attribute \"opacityLevel\" of <texture> is \"-1\": it must be between 0 and 256"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    WeakObjectSmartPointer<XmlElement> element = Element(c.attributes);
    // The texture is built and destroyed inside the capture with no draw, so each refusal has to
    // come from construction, even for "disk-preload".
    EXPECT_EQ(CaptureFailure([&] { ReferenceCountingTexture<AsIsNativeTexture> texture(element); }).Head(), c.failure);
  }
}

TEST_F(NativeTextureTest, ThePowerOfTwoLoaderPadsWithTransparentBlackAndCountsTheWholeTexture) {
  samples::Picture picture = samples::TestPicture();
  std::string path = WriteTestPicture();
  ObjectSmartPointer<Texture> texture(new Pow2Texture(Element({{"path", path}, {"storage", "memory-keeping"}})));
  NativeTextureLoader& loader = *static_cast<NativeTexture*>(texture._object)->_loader._object;
  // Memory is counted for the padded size: 128 * 64 texels of 4 bytes are 32768 bytes, against
  // 24000 for the bare image. The static total equals it because no other texture is loaded here.
  EXPECT_EQ(loader._textureSize, 128 * 64 * 4);
  EXPECT_EQ(NativeTextureLoader::_currentLoaded, 32768);
  D3DSURFACE_DESC desc;
  ASSERT_EQ(loader._texture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Width, 128u);
  EXPECT_EQ(desc.Height, 64u);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(loader._texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // Texels are indexed as 128 to a row with no gap, which relies on the locked rows being 512
  // bytes apart.
  const uint32_t* texels = static_cast<const uint32_t*>(locked.pBits);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 128; ++x) {
      // The image lies at the low x and y end of the texture, and the padding to its right and
      // beyond row 59 must be zero, alpha included.
      uint32_t expected = x < 100 && y < 60 ? picture.At(x, y) : 0u;
      ASSERT_EQ(texels[y * 128 + x], expected) << x << "," << y;
    }
  }
  loader._texture->UnlockRect(0);
}

TEST_F(NativeTextureTest, ALoaderWhoseTextureIsStillHeldElsewhereFailsToFreeIt) {
  std::string path = WritePlain("plain.png", 4, 4);
  // The body runs in a child process, since the failed assertion ends it with exit code 1. The
  // extra AddRef leaves one reference, so the Release inside Unload returns 1 where 0 is required.
  // The pattern is a regular expression, hence the escaped brackets.
  EXPECT_EXIT(
      {
        AsIsTexture texture(Element({{"path", path}, {"storage", "memory-keeping"}}));
        texture._loader->_texture->AddRef();
        texture.Unload();
      },
      testing::ExitedWithCode(1), "_texture->Release\\(\\) == 0");
}

}  // namespace
