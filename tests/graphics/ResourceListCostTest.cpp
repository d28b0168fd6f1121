// What one resource list asks for in all: the decoded pixels of every picture its entries name and the
// frames of its animations, counted over the whole list, and a list past either bound told at the entry
// that passes it.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "ResourceManagerFixture.h"
#include "app/ImageLoader.h"
#include "core/CurrentDirectory.h"
#include "graphics/ResourceListCost.h"

namespace {

constexpr std::int64_t SMALL_PICTURE_BYTES = 32 * 16 * 4;  // the pixels of "plain.png"

class ResourceListCostTest : public ResourceManagerFixture {
 protected:
  void SetUp() override {
    ResourceManagerFixture::SetUp();
    // Fonts are read from the "fonts" folder of the current one, as the game's are of its data folder.
    _previousDirectory = CurrentDirectory();
    ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
    _picture = WritePlain("plain.png", 32, 16);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir(_previousDirectory.c_str()), 0);
    ResourceManagerFixture::TearDown();
  }

  // Loads <Resources> body </Resources> from a file, each entry on a line of its own.
  void Load(const std::string& body) {
    _folder.Write("list.xml", "<Resources>\n" + body + "</Resources>\n");
    Core::resourceManager.LoadFromFile(_folder.File("list.xml"));
  }

  // Empties the manager for the next list.
  static void ClearManager() {
    Core::resourceManager.Clear();
    Core::resourceManager._frameAnimations.Clear();
    Core::resourceManager._oldAnimations.Clear();
  }

  // A texture element of the picture that reads no pixels until it is used; without an id, as an
  // animation or an extension holds one.
  static std::string Texture(const std::string& path) {
    return "<texture upload=\"refcount\" storage=\"disk-preload\" path=\"" + path + "\"/>";
  }
  static std::string Texture(const std::string& id, const std::string& path) {
    return "<texture id=\"" + id + "\" upload=\"refcount\" storage=\"disk-preload\" path=\"" + path + "\"/>\n";
  }

  // A grid animation over the picture, of count cells of width x height.
  static std::string Grid(const std::string& id, const std::string& path, int width, int height, int count) {
    return "<OneTextureAnimation id=\"" + id + "\" frameWidth=\"" + std::to_string(width) + "\" frameHeight=\"" +
           std::to_string(height) + "\" count=\"" + std::to_string(count) + "\">" + Texture(path) +
           "</OneTextureAnimation>\n";
  }

  std::string _previousDirectory;
  std::string _picture;
};

// Each kind of entry asks for its pictures at their decoded size (4 bytes a pixel) and for the frames it
// makes or holds; an alias or a subset asks for nothing more, and a filled-in copy of ForEachFile's list
// counts with the list around it.
TEST_F(ResourceListCostTest, EachEntryAsksForItsPicturesPixelsAndItsFrames) {
  const std::string eight = WritePlain("f0.png", 8, 8);
  for (const char* frame : {"f1.png", "f2.png"}) {
    std::filesystem::copy_file(eight, _folder.File(frame));
  }
  ASSERT_EQ(::mkdir(_folder.File("each").c_str(), 0755), 0);
  for (const char* file : {"each/x.png", "each/y.png"}) {
    std::filesystem::copy_file(_picture, _folder.File(file));
  }
  const std::string grid = Grid("grid", _picture, 8, 8, 4);
  const struct {
    const char* name;
    std::string body;
    std::int64_t pixelBytes;
    std::int64_t frames;
  } rows[] = {
      {"a texture read ahead", "<Textures>" + Texture("a", _picture) + "</Textures>", SMALL_PICTURE_BYTES, 0},
      {"a texture kept in memory and on the device",
       "<Textures><texture id=\"a\" upload=\"always\" storage=\"memory-keeping\" path=\"" + _picture +
           "\"/></Textures>",
       SMALL_PICTURE_BYTES, 0},
      {"a texture read when used",
       "<Textures><texture id=\"a\" upload=\"refcount\" storage=\"disk-onquery\" path=\"" + _picture +
           "\"/></Textures>",
       SMALL_PICTURE_BYTES, 0},
      {"a texture and its alias", "<Textures>" + Texture("a", _picture) + "<texture id=\"b\" aliasOf=\"a\"/></Textures>",
       SMALL_PICTURE_BYTES, 0},
      {"one picture named twice", "<Textures>" + Texture("a", _picture) + Texture("b", _picture) + "</Textures>",
       2 * SMALL_PICTURE_BYTES, 0},
      {"an extension around a texture",
       "<Textures><texture id=\"a\" kind=\"extension\" x=\"0\" y=\"0\" wholeWidth=\"40\" wholeHeight=\"20\" "
       "innerWidth=\"32\" innerHeight=\"16\">" +
           Texture(_picture) + "</texture></Textures>",
       SMALL_PICTURE_BYTES, 0},
      {"a Textures2D record", "<Textures2D><texture2D id=\"a\" path=\"" + _picture + "\" upload=\"false\"/></Textures2D>",
       SMALL_PICTURE_BYTES, 0},
      {"an old animation on a sheet of its own",
       "<OldAnimations><animation id=\"a\" texture=\"" + _picture +
           "\"><frames width=\"8\" height=\"8\" count=\"4\" last=\"3\" first=\"0\"/>"
           "<playback fps=\"10\" play=\"1\" loop=\"1\" forward=\"1\" pingpong=\"0\"/></animation></OldAnimations>",
       SMALL_PICTURE_BYTES, 0},
      {"a frame animation of three files",
       "<FrameAnimations><animation id=\"a\" path=\"" + _folder.Path() +
           "\" prefix=\"f\" format=\"png\" keys=\"3\" start=\"0\" step=\"1\" upload=\"false\"/></FrameAnimations>",
       3 * 8 * 8 * 4, 3},
      {"a grid animation", "<Animations>" + grid + "</Animations>", SMALL_PICTURE_BYTES, 4},
      {"a texture set",
       "<Animations><TextureSetAnimation id=\"a\" start=\"0\" step=\"1\" count=\"3\">" +
           Texture(_folder.File("f[frameId].png")) + "</TextureSetAnimation></Animations>",
       3 * 8 * 8 * 4, 3},
      {"a subset and a join of a grid",
       "<Animations>" + grid +
           "<SubsetAnimation id=\"s\" base=\"grid\" start=\"1\" count=\"2\"/>"
           "<CutJoinAnimation id=\"j\"><part base=\"grid\" start=\"0\" count=\"2\"/>"
           "<part base=\"grid\" start=\"1\" count=\"3\"/></CutJoinAnimation></Animations>",
       SMALL_PICTURE_BYTES, 4 + 5},
      {"the copies of ForEachFile",
       "<Textures>" + Texture("a", _picture) + "</Textures><ForEachFile directory=\"" + _folder.File("each") +
           "\"><Resources><Textures>" + Texture("[name]", "[directory]\\[name].[ext]") +
           "</Textures></Resources></ForEachFile>",
       3 * SMALL_PICTURE_BYTES, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ResourceListCost list;  // holds the count beyond the list's own load
    Load(row.body);
    EXPECT_EQ(ResourceListCost::PixelBytesAsked(), row.pixelBytes);
    EXPECT_EQ(ResourceListCost::FramesAsked(), row.frames);
    ClearManager();
  }
}

TEST_F(ResourceListCostTest, AFontAsksForItsPicture) {
  ASSERT_EQ(::mkdir(_folder.File("fonts").c_str(), 0755), 0);
  const std::string name = "cost_font";
  for (const char* extension : {".png", ".txt"}) {
    std::filesystem::copy_file(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/boom" + extension,
                               _folder.File("fonts/" + name + extension));
  }
  Image size;
  ReadImageInfo(size, _folder.File("fonts/" + name + ".png"));
  ResourceListCost list;
  Load("<Fonts><font name=\"" + name + "\" track=\"1\"/></Fonts>");
  EXPECT_EQ(ResourceListCost::PixelBytesAsked(), std::int64_t{4} * size.width * size.height);
}

// Each list starts from nothing, and what is built outside every list is not counted.
TEST_F(ResourceListCostTest, EachListCountsOnItsOwn) {
  const std::string large = WritePlain("large.png", 1024, 1024);
  std::string body = "<Textures>";
  for (int i = 0; i < 16; ++i) {
    body += Texture("t" + std::to_string(i), large);
  }
  Load(body + "</Textures>");
  ClearManager();
  Load(body + "</Textures>");
  EXPECT_EQ(ResourceListCost::PixelBytesAsked(), 0);
  ResourceListCost::AskPixels(1024, 1024);
  ResourceListCost::AskFrames(1);
  EXPECT_EQ(ResourceListCost::PixelBytesAsked(), 0);
  EXPECT_EQ(ResourceListCost::FramesAsked(), 0);
}

// A list that asks for more than a bound in all ends the program with code 1 and words that name the
// bound, under the place of the entry that passes it, before that entry decodes or makes anything.
TEST_F(ResourceListCostTest, AListPastABoundIsToldAtTheEntryThatPassesIt) {
  const std::string large = WritePlain("large.png", 1024, 1024);
  std::string pictures = "<Textures>\n";
  for (int i = 0; i < 17; ++i) {
    pictures += Texture("t" + std::to_string(i), large);
  }
  const std::string cells = WritePlain("cells.png", 100, 100);
  std::string frames = "<Animations>\n";
  for (int i = 0; i < 10; ++i) {
    frames += Grid("g" + std::to_string(i), cells, 1, 1, 10000);
  }
  const struct {
    const char* name;
    std::string body;
    std::string text;
    std::string place;
  } rows[] = {
      {"pictures", pictures + "</Textures>\n",
       "The pictures of this resource list ask for more than 64 MiB of decoded pixels, the most that one resource "
       "list may ask for",
       "<texture> in \"" + _folder.File("list.xml") + "\", line 19"},
      {"frames",
       frames + "<CutJoinAnimation id=\"j\">\n<part base=\"g0\" start=\"0\" count=\"1\"/>\n</CutJoinAnimation>\n" +
           "</Animations>\n",
       "The animations of this resource list ask for more than 100000 frames, the most that one resource list may "
       "ask for",
       "<part> in \"" + _folder.File("list.xml") + "\", line 14"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EXIT(Load(row.body), testing::ExitedWithCode(1),
                testing::AllOf(testing::StartsWith("Error: " + row.text + "\n\n"),
                               testing::HasSubstr("\nWhile reading " + row.place + "\n")));
  }
}

}  // namespace
