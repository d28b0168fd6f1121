// Partial and extension textures and the texture factory on the recording device: classes, coordinate mapping, opacity at the edges and the checks.
#include <typeinfo>

#include "graphics/AlwaysLoadedTexture.h"
#include "graphics/GroupLoadingTexture.h"
#include "graphics/PartialTexture.h"
#include "graphics/TextureFactory.h"
#include "graphics/TransparentExtensionTexture.h"
#include "ResourceManagerFixture.h"
#include "storage/PermanentStorage.h"
#include "support/FailureCapture.h"

namespace {

// Builds textures from elements through the factory, or directly in one case, and checks which
// class results, which vertices reach the recording device and what the opacity questions answer.
// A partial texture maps its own coordinates into a rectangle of a base that it finds in the
// manager by id, so the base has to be added first. An extension texture places an inner texture
// inside a larger transparent canvas. Both must be acquired before they can answer about opacity,
// and that also keeps the texture beneath them in use. Some tests recreate the device to switch
// the power-of-two requirement.
class TextureKindsTest : public ResourceManagerFixture {
 protected:
  void TearDown() override {
    // The setting lives in global storage and not in the fixture, so leaving it on would change
    // the devices of later tests.
    PermanentStorage::SetGlobalBool("force pow2", false);
    ResourceManagerFixture::TearDown();
  }

  // The device again, with or without the power-of-two requirement.
  void RecreateDevice(bool pow2) {
    // The setting must change between the release and the creation, because the new device takes
    // its requirement from it.
    Render::device.Release();
    PermanentStorage::SetGlobalBool("force pow2", pow2);
    CreateDevice();
    ASSERT_EQ(Render::device.PowerOfTwoTexturesRequired(), pow2);
  }

  // A 100 x 100 base texture kept as "base": opaque only at (10, 20) and (39, 59).
  ObjectSmartPointer<Texture> AddBase() {
    std::vector<uint32_t> pixels(100 * 100, 0x00000000);
    // The index is row * 100 + column, so 2010 is column 10 in row 20 and 5939 is column 39 in row
    // 59. These are the opposite corner pixels of the 30 x 40 rectangle at (10, 20) that the
    // partial textures use: 10 + 30 - 1 = 39 and 20 + 40 - 1 = 59.
    pixels[20 * 100 + 10] = 0xFF00FF00;
    pixels[59 * 100 + 39] = 0xFF0000FF;
    WritePicture("base.png", 100, 100, pixels);
    ObjectSmartPointer<Texture> base = CreateTextureFromXml(Element(
        {{"upload", "refcount"}, {"storage", "memory-keeping"}, {"path", _folder.File("base.png")}}));
    // Partial elements name their base by this id, so AddBase has to run before one of them is
    // given to the factory.
    Core::resourceManager._textures["base"] = base;
    return base;
  }

  WeakObjectSmartPointer<XmlElement> PartialElement(int x, int y, int width, int height) {
    return Element({{"kind", "partial"}, {"x", std::to_string(x)}, {"y", std::to_string(y)},
                    {"width", std::to_string(width)}, {"height", std::to_string(height)}, {"base", "base"}});
  }

  // An extension element (x 5, y 5, inner 10 x 10, whole 20 x 20) around a 10 x 10 picture that is
  // opaque in its left half.
  WeakObjectSmartPointer<XmlElement> ExtensionElement(int x = 5) {
    std::vector<uint32_t> pixels(100, 0x00000000);
    for (int row = 0; row < 10; ++row) {
      for (int column = 0; column < 5; ++column) {
        // Columns 0 to 4 become opaque in each of the ten rows, and columns 5 to 9 keep an alpha
        // of 0.
        pixels[static_cast<size_t>(row * 10 + column)] = 0xFFFF0000;
      }
    }
    WritePicture("inner.png", 10, 10, pixels);
    WeakObjectSmartPointer<XmlElement> element =
        Element({{"kind", "extension"}, {"x", std::to_string(x)}, {"y", "5"}, {"wholeWidth", "20"},
                 {"wholeHeight", "20"}, {"innerWidth", "10"}, {"innerHeight", "10"}});
    ObjectSmartPointer<XmlElement> inner(new XmlElement("texture"));
    inner->SetStringAttribute("upload", "refcount");
    inner->SetStringAttribute("storage", "memory-keeping");
    inner->SetStringAttribute("path", _folder.File("inner.png"));
    // The inner texture is a child element with its own upload and storage attributes. An
    // extension element without such a child is refused.
    element->AddChildNode(inner);
    return element;
  }

  static void ExpectRect(const Rect& r, int x, int y, int width, int height) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
  }

  static void ExpectUV(const std::vector<DeviceVertex>& quad, float u0, float u1, float v0, float v1) {
    // Stops the helper before it would index past the end of a shorter vertex list.
    ASSERT_EQ(quad.size(), 4u);
    // The corners come in the order low-low, high-low, low-high, high-high, so the first and the
    // last vertex are opposite corners of the quad.
    const float expected[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(quad[i].u, expected[i][0]) << i;
      EXPECT_FLOAT_EQ(quad[i].v, expected[i][1]) << i;
    }
  }
};

TEST_F(TextureKindsTest, KindUploadAndThePowerOfTwoFlagChooseTheClass) {
  std::string path = WritePlain("plain.png", 4, 4);
  struct Case {
    const char* kind;  // null: no kind attribute
    const char* upload;
    bool pow2;
    const std::type_info& type;
  };
  // The kind is compared exactly. "Partial" with a capital and "native " with a trailing space
  // match no special kind and give a native texture, just like a missing attribute.
  const Case cases[] = {
      {nullptr, "always", false, typeid(AlwaysLoadedTexture<AsIsNativeTexture>)},
      {"native", "always", true, typeid(AlwaysLoadedTexture<Pow2NativeTexture>)},
      {nullptr, "manual", false, typeid(GroupLoadingTexture<AsIsNativeTexture>)},
      {"native", "manual", true, typeid(GroupLoadingTexture<Pow2NativeTexture>)},
      {"Partial", "refcount", false, typeid(ReferenceCountingTexture<AsIsNativeTexture>)},
      {"native ", "refcount", true, typeid(ReferenceCountingTexture<Pow2NativeTexture>)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind ? c.kind : "(none)") + " " + c.upload + (c.pow2 ? " pow2" : ""));
    // The choice between the as-is and the power-of-two class depends on the current device, so
    // each case needs a device made with its own flag.
    RecreateDevice(c.pow2);
    WeakObjectSmartPointer<XmlElement> element =
        Element({{"upload", c.upload}, {"storage", "disk-preload"}, {"path", path}, {"groups", "tank"}});
    if (c.kind != nullptr) {
      element->SetStringAttribute("kind", c.kind);
    }
    ObjectSmartPointer<Texture> texture = CreateTextureFromXml(element);
    // typeid of the object itself gives its exact dynamic class, so a class derived from the
    // expected one would not pass.
    EXPECT_EQ(typeid(*texture._object), c.type);
  }
  AddBase();
  ObjectSmartPointer<Texture> partial = CreateTextureFromXml(PartialElement(0, 0, 1, 1));
  EXPECT_EQ(typeid(*partial._object), typeid(PartialTexture));
  ObjectSmartPointer<Texture> extension = CreateTextureFromXml(ExtensionElement());
  EXPECT_EQ(typeid(*extension._object), typeid(TransparentExtensionTexture));
}

TEST_F(TextureKindsTest, AMissingOrUnknownUploadFails) {
  std::string path = WritePlain("plain.png", 4, 4);
  testsupport::ReportedFailure unknown = testsupport::CaptureFailure(
      [&] { CreateTextureFromXml(Element({{"upload", "Always"}, {"storage", "disk-preload"}, {"path", path}})); });
  EXPECT_EQ(unknown.Head(),
            "Error: The attribute \"upload\" of <texture> is \"Always\": it must be \"always\", \"manual\" or "
            "\"refcount\"");
  EXPECT_EQ(unknown.File(), "graphics/TextureFactory.cpp");
  // The last character of this kind is the digit 1, so it is not "partial". The element is treated
  // as a native texture, which is why the missing upload attribute is what gets reported.
  WeakObjectSmartPointer<XmlElement> missing = Element({{"kind", "partia1"}, {"storage", "disk-preload"}, {"path", path}});
  // A missing attribute is reported by the element accessor that finds none.
  EXPECT_EXIT(CreateTextureFromXml(missing), testing::ExitedWithCode(1),
              "Error: Required attribute \"upload\" of <texture> not found");
}

TEST_F(TextureKindsTest, APartialTextureDrawsItsRectangleOfTheBase) {
  for (bool pow2 : {false, true}) {
    SCOPED_TRACE(pow2 ? "power of two" : "as is");
    RecreateDevice(pow2);
    ObjectSmartPointer<Texture> base = AddBase();
    ObjectSmartPointer<Texture> partial = CreateTextureFromXml(PartialElement(10, 20, 30, 40));
    // The partial texture is drawn without being acquired itself, so this use keeps the base
    // loaded through all the draws below.
    base->Acquire();
    // A 100 x 100 image in a 128 x 128 device texture scales the coordinates once more.
    const float f = pow2 ? 100.0f / 128.0f : 1.0f;
    partial->Draw(0, 0);
    // The rectangle starts at (10, 20) and ends at (40, 60) in a base of 100 x 100, which gives
    // 0.1 to 0.4 and 0.2 to 0.6. With powers of two, 0.1 becomes 0.1 * 100 / 128 = 0.078125.
    ExpectUV(LastQuad(), 0.1f * f, 0.4f * f, 0.2f * f, 0.6f * f);
    partial->DrawAtFPoint(FPoint(1.5f, 2.5f));
    ExpectUV(LastQuad(), 0.1f * f, 0.4f * f, 0.2f * f, 0.6f * f);
    // The last vertex is the far corner: 1.5 + 30 = 31.5 and 2.5 + 40 = 42.5. Fractions of a pixel
    // are kept.
    EXPECT_FLOAT_EQ(LastQuad()[3].x, 31.5f);
    EXPECT_FLOAT_EQ(LastQuad()[3].y, 42.5f);
    partial->DrawRect(Rect(0, 0, 10, 10), FRect(0.5f, 1.0f, 0.0f, 0.25f));
    // The source is a fraction of the partial rectangle and not of the base: x starts at (10 + 0.5
    // * 30) / 100 = 0.25 and y ends at (20 + 0.25 * 40) / 100 = 0.3.
    ExpectUV(LastQuad(), 0.25f * f, 0.4f * f, 0.2f * f, 0.3f * f);
    partial->DrawTriangle(FPoint(0, 0), FPoint(1, 0), FPoint(0, 1), FPoint(0, 0), FPoint(1, 0), FPoint(0.5f, 1.0f));
    std::vector<DeviceVertex> triangle = LastQuad();
    ASSERT_EQ(triangle.size(), 3u);
    // Triangle corners are mapped in the same way, so (0.5, 1) becomes (0.25, 0.6) before the
    // device's scaling.
    EXPECT_FLOAT_EQ(triangle[2].u, 0.25f * f);
    EXPECT_FLOAT_EQ(triangle[2].v, 0.6f * f);
    ExpectRect(partial->GetRectangle(), 0, 0, 30, 40);
    base->Release();
    // The table gives up this base before the next pass releases the device and adds another one
    // under the same id.
    Core::resourceManager._textures.clear();
  }
}

TEST_F(TextureKindsTest, APartialTextureRefusesMirroredOrOutsideSources) {
  AddBase();
  PartialTexture partial(Core::resourceManager.FindTexture("base"), 10, 20, 30, 40);
  const char* xText = "Assertion failed: 0.0f <= src.xStart && src.xStart <= src.xEnd && src.xEnd <= 1.0f";
  const char* yText = "Assertion failed: 0.0f <= src.yStart && src.yStart <= src.yEnd && src.yEnd <= 1.0f";
  // The values are x start, x end, y start and y end. The first and fourth case are mirrored, with
  // the start after the end, and the others leave the range from 0 to 1.
  const std::pair<FRect, const char*> cases[] = {
      {FRect(1, 0, 0, 1), xText}, {FRect(-0.1f, 1, 0, 1), xText}, {FRect(0, 1.1f, 0, 1), xText},
      {FRect(0, 1, 1, 0), yText}, {FRect(0, 1, 0, 1.5f), yText},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testsupport::CaptureFailure([&] { partial.DrawRect(Rect(0, 0, 5, 5), c.first); }).Head(), c.second);
  }
  // This partial texture was never acquired, and it answers opacity questions only while it is in
  // use.
  EXPECT_EQ(testsupport::CaptureFailure([&] { partial.IsPointOpaque(Point(0, 0)); }).Head(),
            "Assertion failed: _using != NULL");
  EXPECT_EQ(testsupport::CaptureFailure([&] { partial.GetInnerRectangle(); }).Head(), "Assertion failed: false");
}

TEST_F(TextureKindsTest, APartialTextureAnswersOpacityFromItsBaseInsideItsRectangleOnly) {
  ObjectSmartPointer<Texture> base = AddBase();
  ObjectSmartPointer<Texture> partial = CreateTextureFromXml(PartialElement(10, 20, 30, 40));
  partial->Acquire();
  partial->Acquire();
  EXPECT_EQ(static_cast<CountedTexture*>(base._object)->_referenceCount, 1);  // once, however many users
  struct Case {
    Point p;
    bool opaque, transparent;
  };
  // (0, 0) falls on base pixel (10, 20) and (29, 39) on (39, 59), the two opaque ones. Points
  // outside the rectangle are neither opaque nor transparent, so both answers are false and one is
  // not the negation of the other.
  const Case cases[] = {
      {Point(0, 0), true, false},     {Point(1, 0), false, true},     {Point(29, 39), true, false},
      {Point(30, 0), false, false},   {Point(0, 40), false, false},   {Point(-1, 0), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(partial->IsPointOpaque(c.p), c.opaque);
    EXPECT_EQ(partial->IsPointTransparent(c.p), c.transparent);
  }
  partial->Release();
  partial->Release();
  // The base is given back with the last of the two users, not with the first.
  EXPECT_EQ(static_cast<CountedTexture*>(base._object)->_referenceCount, 0);
}

TEST_F(TextureKindsTest, AnExtensionTextureDrawsWholeAndHasATransparentMargin) {
  ObjectSmartPointer<Texture> extension = CreateTextureFromXml(ExtensionElement());
  ExpectRect(extension->GetRectangle(), 0, 0, 20, 20);
  ExpectRect(extension->GetInnerRectangle(), 5, 5, 10, 10);
  extension->Acquire();
  struct Case {
    Point p;
    bool opaque, transparent;
  };
  // The inner picture covers 5 to 14 on both axes. (6, 6) is its column 1 and opaque, (11, 6) is
  // its column 6 and transparent, and (15, 6) is the first margin column on the right. (20, 19)
  // lies outside the 20 x 20 canvas, where both answers are false.
  const Case cases[] = {
      {Point(1, 1), false, true},    {Point(25, 1), false, false}, {Point(6, 6), true, false},
      {Point(11, 6), false, true},   {Point(15, 6), false, true},  {Point(19, 19), false, true},
      {Point(20, 19), false, false}, {Point(5, 14), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(extension->IsPointOpaque(c.p), c.opaque);
    EXPECT_EQ(extension->IsPointTransparent(c.p), c.transparent);
  }
  extension->Draw(100, 100);
  // Only the inner picture is sent to the device: it starts at 100 + 5 = 105 and ends at 105 + 10
  // = 115. The margin produces no vertices.
  EXPECT_FLOAT_EQ(LastQuad()[0].x, 105.0f);
  EXPECT_FLOAT_EQ(LastQuad()[0].y, 105.0f);
  EXPECT_FLOAT_EQ(LastQuad()[3].x, 115.0f);
  extension->DrawAtFPoint(FPoint(0.5f, 1.5f));
  EXPECT_FLOAT_EQ(LastQuad()[0].x, 5.5f);
  EXPECT_FLOAT_EQ(LastQuad()[0].y, 6.5f);
  // An extension texture supports only the two draws at a position. A caller that needs a source
  // rectangle, a free quad, a triangle or a silhouette runs into an assertion.
  const std::pair<const char*, std::function<void()>> refused[] = {
      {"DrawRect", [&] { extension->DrawRect(Rect(0, 0, 1, 1), FRect(0, 1, 0, 1)); }},
      {"DrawFloatRect", [&] { extension->DrawFloatRect(FRect(0, 1, 0, 1), FRect(0, 1, 0, 1)); }},
      {"DrawQuad", [&] { extension->DrawQuad(FPoint(), FPoint(), FPoint(), FPoint(), FRect(0, 1, 0, 1)); }},
      {"DrawTriangle", [&] { extension->DrawTriangle(FPoint(), FPoint(), FPoint(), FPoint(), FPoint(), FPoint()); }},
      {"DrawRectSilhouette", [&] { extension->DrawRectSilhouette(Rect(0, 0, 1, 1), FRect(0, 1, 0, 1)); }},
  };
  for (const auto& c : refused) {
    testsupport::ReportedFailure failure = testsupport::CaptureFailure(c.second);
    EXPECT_EQ(failure.Head(), "Assertion failed: false") << c.first;
    // The file name shows that the extension texture refuses the call itself and does not pass it
    // on to its inner texture.
    EXPECT_EQ(failure.File(), "graphics/TransparentExtensionTexture.cpp") << c.first;
  }
  extension->Release();
  // After the last release the texture has no inner texture in use, so even a point in the margin
  // is no longer answered.
  EXPECT_EQ(testsupport::CaptureFailure([&] { extension->IsPointTransparent(Point(1, 1)); }).Head(),
            "Assertion failed: _using != NULL");
}

TEST_F(TextureKindsTest, ElementsThatDoNotFitOrLackTheirPartsFail) {
  std::string path = WritePlain("plain.png", 4, 4);
  AddBase();
  struct Case {
    const char* name;
    std::function<WeakObjectSmartPointer<XmlElement>()> element;
    const char* report;
  };
  // The largest x of an extension is the whole width less the inner width, 20 - 10 = 10, so 11 is
  // the first value refused. For the other numbers the limit of 100000 keeps a sum such as x +
  // width far inside the range of int, and sizes start at 1 while positions start at 0.
  const Case cases[] = {
      {"inner too wide", [&] { return ExtensionElement(11); },
       "Error: The attribute \"x\" of <texture> is \"11\": it must be between 0 and 10\n"},
      {"no inner texture",
       [&] { return Element({{"kind", "extension"}, {"x", "0"}, {"y", "0"}, {"wholeWidth", "2"}, {"wholeHeight", "2"},
                             {"innerWidth", "1"}, {"innerHeight", "1"}}); },
       "Error: <texture> holds no <texture>"},
      {"negative x", [&] { return PartialElement(-1, 0, 1, 1); },
       "Error: The attribute \"x\" of <texture> is \"-1\": it must be between 0 and 100000\n"},
      {"far x", [&] { return PartialElement(2147483647, 0, 1, 1); },
       "Error: The attribute \"x\" of <texture> is \"2147483647\": it must be between 0 and 100000\n"},
      {"empty height", [&] { return PartialElement(0, 0, 1, 0); },
       "Error: The attribute \"height\" of <texture> is \"0\": it must be between 1 and 100000\n"},
      {"whole too wide",
       [&] { return Element({{"kind", "extension"}, {"x", "0"}, {"y", "0"}, {"wholeWidth", "100001"},
                             {"wholeHeight", "2"}, {"innerWidth", "1"}, {"innerHeight", "1"}}); },
       "Error: The attribute \"wholeWidth\" of <texture> is \"100001\": it must be between 1 and 100000\n"},
      {"unknown base",
       [&] { return Element({{"kind", "partial"}, {"x", "0"}, {"y", "0"}, {"width", "1"}, {"height", "1"}, {"base", "sea"}}); },
       "Error: Texture sea not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The element is built before the exit check, so only a failure inside the factory can satisfy
    // it.
    WeakObjectSmartPointer<XmlElement> element = c.element();
    EXPECT_EXIT(CreateTextureFromXml(element), testing::ExitedWithCode(1), c.report);
  }
}

}  // namespace
