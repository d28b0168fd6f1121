// Pixel tests of native textures on the OpenGL device: both variants upright and identical, silhouettes, the texture-less alpha of "noalpha".
#include <string>

#include "BitmapFontMaker.h"
#include "SamplePictures.h"
#include "core/XmlElement.h"
#include "graphics/AlwaysLoadedTexture.h"
#include "graphics/NativeTexture.h"
#include "support/GLPixelFixture.h"

namespace {

using Pow2Texture = AlwaysLoadedTexture<Pow2NativeTexture>;
using AsIsTexture = AlwaysLoadedTexture<AsIsNativeTexture>;

// Draws one test picture through both native texture variants and compares the frame read back
// with the picture, pixel by pixel. SetUp writes the file, Element describes it with a chosen
// colour operation, and ExpectPicture checks one drawn copy. In each test the textures live in an
// inner block that ends after ReadBack, and the comparisons then work on the pixels already read.
class NativeTextureGLTest : public GLPixelFixture {
 protected:
  void SetUp() override {
    GLPixelFixture::SetUp();
    std::string error;
    // An ASSERT, since without the file no texture here could be loaded.
    ASSERT_TRUE(fontmaker::WritePng(_folder.File("test_picture.png"), _picture.width, _picture.height,
                                    _picture.pixels, error))
        << error;
  }

  void TearDown() override {
    // Marking comes before clearing, because a texture reads only the attributes it needs and the
    // others would still count as unread.
    for (ObjectSmartPointer<XmlElement>& element : _elements) {
      element->MarkAllVisited();
    }
    _elements.clear();
    GLPixelFixture::TearDown();
  }

  // A point-filtered texture element of the test picture with this colour operation.
  WeakObjectSmartPointer<XmlElement> Element(const char* colorOp = "modulate") {
    ObjectSmartPointer<XmlElement> element(new XmlElement("texture"));
    element->SetStringAttribute("path", "test_picture.png");
    element->SetStringAttribute("storage", "memory-reverse");
    // Point filtering keeps neighbouring pixels from blending, which the exact colour comparison
    // relies on.
    element->SetStringAttribute("filter", "point");
    element->SetStringAttribute("colorOp", colorOp);
    // The caller gets only a weak pointer, so this list is what keeps the element alive until
    // TearDown.
    _elements.push_back(element);
    return WeakObjectSmartPointer<XmlElement>(element);
  }

  // Expects the picture at (x, y): transparent pixels show `transparent`, opaque ones opaque(pixel),
  // and the clear colour lies around it.
  template <class Opaque>
  void ExpectPicture(int x, int y, D3DCOLOR transparent, Opaque opaque) {
    ExpectArea(x, y, _picture.width, _picture.height, [&](int column, int row) {
      D3DCOLOR pixel = _picture.At(column, row);
      // The top byte is the alpha. Only an alpha of exactly 0 counts as transparent; a pixel with
      // alpha 1 would already go to opaque().
      return pixel >> 24 == 0 ? transparent : opaque(pixel);
    });
  }

  samples::Picture _picture = samples::TestPicture();
  std::vector<ObjectSmartPointer<XmlElement>> _elements;
};

TEST_F(NativeTextureGLTest, BothVariantsDrawThePictureUprightAndAlikeWithOrWithoutForcedPowersOfTwo) {
  for (bool pow2 : {false, true}) {
    SCOPED_TRACE(pow2);
    // Set before the textures are made, so that both are built under the setting of this round.
    PermanentStorage::SetGlobalBool("force pow2", pow2);
    Begin();
    {
      Pow2Texture padded(Element());
      AsIsTexture asIs(Element());
      padded.Draw(100, 100);
      asIs.Draw(300, 100);
      // Rect takes a corner and a size, FRect a horizontal range and then a vertical one. Both
      // calls therefore cover 100 by 60 pixels, the picture's own size: 300 to 400 across and 300
      // to 360 down in the second.
      padded.DrawRect(Rect(100, 300, 100, 60), FRect(0, 1, 0, 1));
      asIs.DrawFloatRect(FRect(300, 400, 300, 360), FRect(0, 1, 0, 1));
      ReadBack();
    }
    auto same = [](D3DCOLOR pixel) { return pixel; };
    for (const Point& at : {Point(100, 100), Point(300, 100), Point(100, 300), Point(300, 300)}) {
      SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
      ExpectPicture(at.x, at.y, GREY, same);
    }
  }
}

TEST_F(NativeTextureGLTest, ASilhouetteFillsTheShapeWithTheCurrentColour) {
  Begin();
  {
    Pow2Texture texture(Element());
    // The pushed colour replaces the picture's own in every pixel that is not transparent, hence
    // the constant 0xFFFF00FF below. It is popped again so that later drawing does not inherit it.
    Render::device.PushColor(Color(255, 0, 255));
    texture.DrawSilhouette(200, 200);
    Render::device.PopColor();
    ReadBack();
  }
  ExpectPicture(200, 200, GREY, [](D3DCOLOR) { return 0xFFFF00FFu; });
}

TEST_F(NativeTextureGLTest, WithNoAlphaTheDrawnAlphaIsTheVertexAlphaAlone) {
  Begin();
  {
    // With "modulate" the clear colour shows through the transparent pixels; here they must cover
    // it, which proves that the texture's alpha took no part.
    AsIsTexture texture(Element("noalpha"));
    texture.Draw(200, 200);
    ReadBack();
  }
  // The transparent parts keep their colour (black) and become opaque.
  ExpectPicture(200, 200, 0xFF000000u, [](D3DCOLOR pixel) { return pixel; });
}

}  // namespace
