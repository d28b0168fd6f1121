// Pixel test of the texture kinds on the OpenGL device: one texture of each kind, read from a file through the factory, drawn where its rectangles say.
#include <string>

#include "BitmapFontMaker.h"
#include "SamplePictures.h"
#include "core/XmlDocumentRead.h"
#include "graphics/ResourceManager.h"
#include "graphics/TextureFactory.h"
#include "storage/PermanentStorage.h"
#include "support/GLPixelFixture.h"

namespace {

// The native atlas, the cell of its second column and third row, and the margin picture on a
// 40 x 24 canvas with its bottom-left corner at (8, 4).
const char* const TEXTURE_LIST =
    "<TextureList>\n"
    "  <texture id=\"atlas\" upload=\"always\" storage=\"memory-reverse\" filter=\"point\" path=\"atlas.png\"/>\n"
    "  <texture id=\"cell\" kind=\"partial\" base=\"atlas\" x=\"16\" y=\"32\" width=\"16\" height=\"16\"/>\n"
    "  <texture id=\"framed\" kind=\"extension\" x=\"8\" y=\"4\" wholeWidth=\"40\" wholeHeight=\"24\"\n"
    "           innerWidth=\"24\" innerHeight=\"16\">\n"
    "    <texture upload=\"refcount\" storage=\"memory-reverse\" filter=\"point\" path=\"margin_picture.png\"/>\n"
    "  </texture>\n"
    "</TextureList>\n";

class TextureKindsGLTest : public GLPixelFixture {
 protected:
  void SetUp() override {
    GLPixelFixture::SetUp();
    std::string error;
    for (const auto& picture : {std::make_pair("atlas.png", samples::AtlasPicture()),
                                std::make_pair("margin_picture.png", samples::MarginPicture())}) {
      ASSERT_TRUE(fontmaker::WritePng(_folder.File(picture.first), picture.second.width, picture.second.height,
                                      picture.second.pixels, error))
          << error;
    }
    _folder.Write("textures.xml", TEXTURE_LIST);
  }

  void TearDown() override {
    Core::resourceManager.Clear();
    PermanentStorage::SetGlobalBool("force pow2", false);
    GLPixelFixture::TearDown();
  }

  // Every texture of the file, built by the factory and kept by the manager under its id.
  void LoadTextures() {
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(_folder.File("textures.xml")));
    for (WeakObjectSmartPointer<XmlElement> element = document->GetRoot()->GetFirstChildElement("texture");
         element != NULL; element = element->GetNextElement("texture")) {
      std::string id = element->GetStringAttribute("id");
      Core::resourceManager._textures[id] = CreateTextureFromXml(element);
    }
    document->GetRoot()->CheckAllVisited();
  }

  void DrawAndCheck(bool pow2) {
    PermanentStorage::SetGlobalBool("force pow2", pow2);
    Begin();
    ASSERT_EQ(Render::device.PowerOfTwoTexturesRequired(), pow2);
    LoadTextures();
    {
      ResourceManager& manager = Core::resourceManager;
      UsingPointer<Texture> atlas = manager.GetTexture("atlas");
      UsingPointer<Texture> cell = manager.GetTexture("cell");
      UsingPointer<Texture> framed = manager.GetTexture("framed");
      atlas.GetPointer()->Draw(100, 100);
      cell.GetPointer()->Draw(300, 300);
      framed.GetPointer()->Draw(500, 200);
      ReadBack();
    }
    ExpectArea(100, 100, 64, 64, [](int column, int row) {
      return samples::AtlasCellColor(column / samples::ATLAS_CELL, row / samples::ATLAS_CELL);
    });
    ExpectArea(300, 300, 16, 16, [](int, int) { return samples::AtlasCellColor(1, 2); });
    ExpectArea(500, 200, 40, 24, [](int column, int row) {
      bool inner = column >= 8 && column < 32 && row >= 4 && row < 20;
      return !inner ? GREY : column < 20 ? samples::MARGIN_LEFT_COLOR : samples::MARGIN_RIGHT_COLOR;
    });
  }
};

TEST_F(TextureKindsGLTest, EachKindFromAFileDrawsItsAtlasCellAndItsMarginWhereItsRectanglesSay) {
  DrawAndCheck(false);
}

TEST_F(TextureKindsGLTest, WithForcedPowersOfTwoThePaddedInnerPictureAndTheAtlasDrawTheSame) { DrawAndCheck(true); }

}  // namespace
