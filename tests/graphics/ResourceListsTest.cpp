// Resource lists on the recording device and the recording sound layer: every section, its defaults and aliases, per-file lists, and the strict failures with their reports.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "RecordingTemplateReader.h"
#include "ResourceListSupport.h"
#include "ResourceManagerFixture.h"
#include "core/DataFolder.h"
#include "support/FailureCapture.h"

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// A per-file list that uses all three parameters.
const std::string EACH_FILE =
    "<Resources><Strings><string name=\"[name]\" value=\"[directory]|[name]|[ext]\"/></Strings></Resources>";

class ResourceListsTest : public ResourceManagerFixture {
 protected:
  void SetUp() override {
    ResourceManagerFixture::SetUp();
    std::remove(Report().c_str());
    _sound.Open();
    _picture = WritePlain("plain.png", 32, 16);
  }
  void TearDown() override {
    _sound.Close();
    std::remove(Report().c_str());
    ResourceManagerFixture::TearDown();
  }

  // Loads <Resources> body </Resources> from a file.
  void Load(const std::string& body) {
    _folder.Write("list.xml", "<Resources>" + body + "</Resources>");
    Core::resourceManager.LoadFromFile(_folder.File("list.xml"));
  }

  // A folder below the test's own with these empty files.
  std::string Folder(const std::string& name, std::initializer_list<const char*> files) {
    EXPECT_EQ(::mkdir(_folder.File(name).c_str(), 0755), 0);
    for (const char* file : files) {
      _folder.Write(name + "/" + file, "");
    }
    return _folder.File(name);
  }

  std::string Texture(const std::string& id, const std::string& more = "") {
    return "<texture id=\"" + id + "\" upload=\"refcount\" storage=\"disk-preload\" path=\"" + _picture + "\"" + more + "/>";
  }
  std::string OldAnimation(const std::string& frames, const std::string& playback, const std::string& fps = "10") {
    return "<Textures2D><texture2D id=\"sheet\" path=\"" + _picture +
           "\"/></Textures2D><OldAnimations><animation id=\"a\" texture=\"#sheet\"><frames width=\"8\" height=\"8\" " +
           frames + "/><playback fps=\"" + fps + "\" " + playback + "/></animation></OldAnimations>";
  }

  // The report of unread parts goes to the data folder, which death-test children share with this
  // process.
  static std::string Report() { return Core::dataFolder + "not-visited-marked.xml"; }

  ResourceManager& _manager = Core::resourceManager;
  resourcelists::RecordedSound _sound;
  std::string _picture;
};

TEST_F(ResourceListsTest, AnEmptyListLoadsNothingAndTheRootMustBeResources) {
  Load("");
  EXPECT_TRUE(_manager._textures.empty());
  _folder.Write("textures.xml", "<Textures/>");
  EXPECT_EXIT(_manager.LoadFromFile(_folder.File("textures.xml")), testing::ExitedWithCode(1),
              "Assertion failed: root->GetName\\(\\) == \"Resources\"");
}

TEST_F(ResourceListsTest, SectionAttributesAreDefaultsOfTheNonAliasTexturesAndAnAliasSharesItsTexture) {
  Load("<Textures upload=\"refcount\" storage=\"disk-preload\">"
       "<texture id=\"a\" path=\"" + _picture + "\"/><texture id=\"b\" aliasOf=\"a\"/></Textures>"
       "<Textures>" + Texture("c") + "</Textures>");
  ASSERT_EQ(_manager._textures.count("b"), 1u);
  EXPECT_EQ(_manager._textures["b"]._object, _manager._textures["a"]._object);
  EXPECT_NE(dynamic_cast<CountedTexture*>(_manager._textures["a"]._object), nullptr);
  EXPECT_EQ(_manager._textures["c"]->GetRectangle().width, 32);
}

TEST_F(ResourceListsTest, SamplesAliasesAndTracksReachTheSoundSystem) {
  Load("<Sounds><sample id=\"click\" path=\"ui\\click.wav\" mix=\"2\"/>"
       "<sampleEx id=\"bubble\" path=\"bubble.wav\" mix=\"1\" volume=\"80\"/>"
       "<anything id=\"press\" aliasOf=\"click\"/><sampleEx id=\"again\" aliasOf=\"bubble\"/></Sounds>"
       "<Music><track id=\"theme\" path=\"music\\theme.wav\"/><track id=\"game\" path=\"game.wav\" tag=\"Game\"/></Music>");
  EXPECT_THAT(_sound.Loads(), ElementsAre("BASS_SampleLoad(0, \"sound\\ui\\click.wav\", 0, 0, 2, 0)",
                                          "BASS_SampleLoad(0, \"sound\\bubble.wav\", 0, 0, 1, 0)",
                                          "BASS_StreamCreateFile(0, \"sound\\music\\theme.wav\", 0, 0, 4)",
                                          "BASS_StreamCreateFile(0, \"sound\\game.wav\", 0, 0, 4)"));
  // The aliases play their samples.
  EXPECT_EQ(testsupport::CaptureFailure([] {
              Sound::soundSystem.PlaySample("press");
              Sound::soundSystem.PlaySampleEx("again", Sound::SoundSystemImpl::DEFAULT_PAN, false);
            }).Head(),
            "");
}

TEST_F(ResourceListsTest, ForEachFileLoadsTheListOncePerFileWithLowerCaseNameAndLastExtension) {
  std::string folder = Folder("files", {"Red.PNG", "a.b.Png", "plain.txt"});
  Load("<ForEachFile directory=\"" + folder + "\">" + EACH_FILE + "</ForEachFile>");
  EXPECT_EQ(_manager._strings.size(), 3u);
  EXPECT_EQ(_manager._strings["red"], folder + "|red|png");
  EXPECT_EQ(_manager._strings["a.b"], folder + "|a.b|png");
  EXPECT_EQ(_manager._strings["plain"], folder + "|plain|txt");
}

TEST_F(ResourceListsTest, StringsAndDivTemplatesLiveUntilTheManagerIsCleared) {
  Load("<Strings><string name=\"Paused\" value=\"Paused\"/><div templateName=\"pause\" width=\"5\">[Paused]</div></Strings>");
  EXPECT_EQ(_manager.GetString("Paused"), "Paused");
  EXPECT_EQ(_manager._keptObjects.size(), 1u);
  EXPECT_EQ(graphicstest::TheTemplateReader().definitions["pause"], "[Paused]");
  _manager.Clear();
  EXPECT_TRUE(graphicstest::TheTemplateReader().definitions.empty());
}

TEST_F(ResourceListsTest, OlderKindsLoadWhenAskedAndOldAnimationsStartAtTheirFirstOrLastFrame) {
  Load("<Textures2D><texture2D id=\"now\" path=\"" + _picture + "\"/>"
       "<texture2D id=\"later\" path=\"" + _picture + "\" needInMemory=\"false\" upload=\"false\" group=\"g\"/></Textures2D>"
       "<FrameAnimations><animation id=\"frames\" path=\"" + _folder.Path() +
       "\" prefix=\"plain\" format=\"png\" keys=\"1\" start=\"0\" step=\"1\" upload=\"false\"/></FrameAnimations>");
  EXPECT_TRUE(_manager._textures2D._resource["now"].loaded);
  EXPECT_NE(_manager._textures2D._resource["now"].resource->_mask, nullptr);
  EXPECT_FALSE(_manager._textures2D._resource["later"].loaded);
  EXPECT_EQ(_manager._textures2D._resource["later"].group, "g");
  EXPECT_FALSE(_manager._frameAnimations._resource["frames"].loaded);

  struct Case {
    const char* playback;
    int current, direction, flags;
  };
  const Case cases[] = {
      {"play=\"1\" loop=\"1\" forward=\"1\" pingpong=\"0\"", 1, 1, 4},
      {"play=\"0\" loop=\"0\" forward=\"0\" pingpong=\"1\"", 3, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playback);
    _manager._textures2D.Clear();
    _manager._oldAnimations.Clear();
    Load(OldAnimation("count=\"4\" last=\"3\" first=\"1\"", c.playback));
    ::OldAnimation* animation = _manager._oldAnimations.Get("a");
    EXPECT_EQ(animation->current, c.current);
    EXPECT_EQ(animation->direction, c.direction);
    EXPECT_EQ(animation->flags, c.flags);
    EXPECT_FLOAT_EQ(animation->frameTime, 0.1f);
  }
}

TEST_F(ResourceListsTest, BadListsFailWithTheirTexts) {
  const std::string old = "play=\"1\" loop=\"1\" forward=\"1\" pingpong=\"0\"";
  const std::pair<std::string, const char*> cases[] = {
      {"<Pictures/>", "Assertion failed: false"},
      {"<Fonts><typeface name=\"a\" track=\"1\"/></Fonts>", "Assertion failed: fontXml->GetName\\(\\) == \"font\""},
      {"<Music><song id=\"a\" path=\"a.wav\"/></Music>", "Assertion failed: trackXml->GetName\\(\\) == \"track\""},
      {"<Fonts><font name=\"b\" aliasOf=\"a\"/></Fonts>",
       "Assertion failed: _fonts.find\\(oldName\\) != _fonts.end\\(\\)"},
      {"<Sounds><noise id=\"a\" path=\"a.wav\" mix=\"1\"/></Sounds>", "Assertion failed: false"},
      {"<Sounds><sample id=\"a\" path=\"a.wav\"/></Sounds>", "Assertion failed: _object != NULL"},
      {"<Strings><text name=\"a\" value=\"b\"/></Strings>", "Assertion failed: false"},
      {"<Strings><string name=\"a\" value=\"b\"/><string name=\"a\" value=\"c\"/></Strings>",
       "Assertion failed: _strings.find\\(name\\) == _strings.end\\(\\)"},
      {"<Textures><texture id=\"b\" aliasOf=\"a\"/></Textures>",
       "Assertion failed: _textures.find\\(aliasOf\\) != _textures.end\\(\\)"},
      {"<Textures upload=\"always\">" + Texture("a") + "</Textures>",
       "Assertion failed: !textureXml->HasAttribute\\(attributeName\\)"},
      {"<Textures>" + Texture("a") + Texture("a") + "</Textures>",
       "Assertion failed: _textures.find\\(id\\) == _textures.end\\(\\)"},
      {"<Animations><SubsetAnimation id=\"a\" base=\"none\" start=\"0\" count=\"1\"/></Animations>",
       "Assertion failed: i != _animations.end\\(\\)"},
      {"<ForEachFile directory=\"" + Folder("empty", {}) + "\">" + EACH_FILE + "</ForEachFile>",
       "Assertion failed: files.size\\(\\) != 0"},
      {"<ForEachFile directory=\"" + Folder("nodot", {"README"}) + "\">" + EACH_FILE + "</ForEachFile>",
       "Assertion failed: extPos != std::string::npos"},
      // Every one of the three parameters must occur in the per-file list: the template reader's own check.
      {"<ForEachFile directory=\"" + Folder("noext", {"a.b"}) +
           "\"><Resources><Strings><string name=\"[name]\" value=\"[directory]\"/></Strings></Resources></ForEachFile>",
       "Assertion failed: replaced"},
      {"<Textures2D><texture2D id=\"a\" path=\"" + _picture + "\" opacityLevel=\"257\"/></Textures2D>",
       "Assertion failed: 0 <= res->_opacityLevel && res->_opacityLevel <= 256"},
      {"<Textures2D><texture2D id=\"a\" path=\"" + _picture + "\"/><texture2D id=\"a\" path=\"" + _picture +
           "\"/></Textures2D>",
       "Assertion failed: _resource.find\\(resource.first\\) == _resource.end\\(\\)"},
      {OldAnimation("count=\"4\" last=\"4\" first=\"0\"", old), "Assertion failed: 0 <= iFrame && iFrame < _iFramesCount"},
      {OldAnimation("count=\"4\" last=\"3\" first=\"-1\"", old), "Assertion failed: 0 <= iFrame && iFrame < _iFramesCount"},
      {OldAnimation("count=\"4\" last=\"3\" first=\"0\"", "play=\"true\" loop=\"1\" forward=\"1\" pingpong=\"0\""),
       "Assertion failed: false\n\ncore/Bool.cpp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EXIT(Load(c.first), testing::ExitedWithCode(1), c.second);
  }
  // A rate of 0 frames a second would divide by zero.
  EXPECT_EXIT(Load(OldAnimation("count=\"4\" last=\"3\" first=\"0\"", old, "0")), testing::ExitedWithCode(1),
              "Assertion failed: fps > 0");
  // A twice-defined animation.
  std::string grid = "<OneTextureAnimation id=\"a\" frameWidth=\"8\" frameHeight=\"8\" count=\"1\">" + Texture("") +
                     "</OneTextureAnimation>";
  EXPECT_EXIT(Load("<Animations>" + grid + grid + "</Animations>"), testing::ExitedWithCode(1),
              "Assertion failed: _animations.find\\(id\\) == _animations.end\\(\\)");
}

TEST_F(ResourceListsTest, UnreadPartsOfAListAreMarkedInTheReport) {
  const std::pair<std::string, const char*> cases[] = {
      {"<Textures>" + Texture("a") + "</Textures><Textures filter=\"point\"><texture id=\"b\" aliasOf=\"a\"/></Textures>",
       "<<filter=\"point\">>"},
      {"<Textures><picture id=\"a\"/></Textures>", "<<picture id=\"a\"/>>"},
      {"<Textures2D><texture2D id=\"a\" path=\"" + _picture + "\" needInMemory=\"false\" opacityLevel=\"5\"/></Textures2D>",
       "<<opacityLevel=\"5\">>"},
      {"<Strings><string name=\"a\" value=\"b\" note=\"c\"/></Strings>", "<<note=\"c\">>"},
      {"<ForEachFile directory=\"" + Folder("one", {"x.y"}) + "\">" + EACH_FILE + "<Resources/></ForEachFile>",
       "<<Resources/>>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    bool reported = std::string(c.second).rfind("<<", 0) == 0;
    EXPECT_EXIT(Load(c.first), testing::ExitedWithCode(1), reported ? "not-visited-marked.xml" : c.second);
    if (reported) {
      std::string report = testsupport::ReadWholeFile(Report());
      EXPECT_NE(report.find(c.second), std::string::npos) << report;
      std::remove(Report().c_str());
    }
  }
}

}  // namespace
