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

// Every test writes a list as a file and loads it through the one process-wide manager, with
// sounds going to a recorder. What a list loads therefore stays until something clears it. Tests
// either inspect the manager's maps after a good load or run a bad load in a death-test child,
// whose exit leaves this process's manager as it was.
class ResourceListsTest : public ResourceManagerFixture {
 protected:
  void SetUp() override {
    ResourceManagerFixture::SetUp();
    // A report left by an earlier run could satisfy a search meant for this test's own report. The
    // result is ignored because usually there is no such file.
    std::remove(Report().c_str());
    // The recorder must be in place before any list is loaded, since lists hand their samples and
    // tracks straight to the global sound system.
    _sound.Open();
    // The size matters to the expected messages: 32 x 16 bounds the frame sizes and counts that an
    // old animation may ask for.
    _picture = WritePlain("plain.png", 32, 16);
  }
  void TearDown() override {
    // Closing also rebuilds the global sound system, so the next test can load samples and tracks
    // under ids used here. The base class empties the resource manager afterwards.
    _sound.Close();
    std::remove(Report().c_str());
    ResourceManagerFixture::TearDown();
  }

  // Loads <Resources> body </Resources> from a file.
  void Load(const std::string& body) {
    _folder.Write("list.xml", "<Resources>" + body + "</Resources>");
    // Nothing is cleared first, so two loads in one test add up, and an id used by both counts as
    // used twice.
    Core::resourceManager.LoadFromFile(_folder.File("list.xml"));
  }

  // A folder below the test's own with these empty files.
  std::string Folder(const std::string& name, std::initializer_list<const char*> files) {
    // This is EXPECT and not ASSERT because an ASSERT macro returns without a value, which a
    // function returning a string cannot do. A folder name can be used only once in a test, since
    // mkdir fails on a folder that exists.
    EXPECT_EQ(::mkdir(_folder.File(name).c_str(), 0755), 0);
    for (const char* file : files) {
      // The files can be empty because the per-file lists here use only the folder, the name and
      // the extension.
      _folder.Write(name + "/" + file, "");
    }
    return _folder.File(name);
  }

  // The texture states its own upload and storage, so it loads in a section without defaults and
  // clashes with a section that sets "upload" too. The extra attributes are put right behind the
  // closing quote of the path, so they must begin with a space.
  std::string Texture(const std::string& id, const std::string& more = "") {
    return "<texture id=\"" + id + "\" upload=\"refcount\" storage=\"disk-preload\" path=\"" + _picture + "\"" + more + "/>";
  }
  // The sheet comes first in the list because the animation refers to it as "#sheet". With the
  // default width the 32 x 16 sheet has 4 x 2 = 8 cells of 8 x 8, which is the upper bound for
  // "count". Each such list defines "sheet" and "a" anew, so both must be cleared before another
  // one is loaded in the same process.
  std::string OldAnimation(const std::string& frames, const std::string& playback, const std::string& fps = "10",
                           const std::string& width = "8") {
    return "<Textures2D><texture2D id=\"sheet\" path=\"" + _picture +
           "\"/></Textures2D><OldAnimations><animation id=\"a\" texture=\"#sheet\"><frames width=\"" + width +
           "\" height=\"8\" " + frames + "/><playback fps=\"" + fps + "\" " + playback +
           "/></animation></OldAnimations>";
  }

  // A frame animation of that many keys, loaded when it is asked for.
  std::string FrameAnimationList(const std::string& keys) {
    // The path is the test's own folder, where SetUp wrote "plain.png". With upload="false" the
    // entry is only registered, and the bounds of "keys" are still checked while the list is read.
    return "<FrameAnimations><animation id=\"frames\" path=\"" + _folder.Path() +
           "\" prefix=\"plain\" format=\"png\" keys=\"" + keys + "\" start=\"0\" step=\"1\" upload=\"false\"/>"
           "</FrameAnimations>";
  }

  // The report of unread parts goes to the data folder, which death-test children share with this
  // process.
  static std::string Report() { return Core::dataFolder + "not-visited-marked.xml"; }

  // A reference to the global manager, the same object that the base class empties in TearDown.
  ResourceManager& _manager = Core::resourceManager;
  resourcelists::RecordedSound _sound;
  std::string _picture;
};

// The empty list is loaded in this process, while the wrong root ends a death-test child, so the
// test can go on after it.
TEST_F(ResourceListsTest, AnEmptyListLoadsNothingAndTheRootMustBeResources) {
  Load("");
  EXPECT_TRUE(_manager._textures.empty());
  _folder.Write("textures.xml", "<Textures/>");
  EXPECT_EXIT(_manager.LoadFromFile(_folder.File("textures.xml")), testing::ExitedWithCode(1),
              "Error: The root of a resource list is <Textures>: it must be <Resources>\n");
}

TEST_F(ResourceListsTest, SectionAttributesAreDefaultsOfTheNonAliasTexturesAndAnAliasSharesItsTexture) {
  // Texture "a" has neither upload nor storage of its own and can only get them from its section.
  // The second section sets no defaults, so "c" brings its own.
  Load("<Textures upload=\"refcount\" storage=\"disk-preload\">"
       "<texture id=\"a\" path=\"" + _picture + "\"/><texture id=\"b\" aliasOf=\"a\"/></Textures>"
       "<Textures>" + Texture("c") + "</Textures>");
  // This must be asserted before the lookups below, because indexing the map with a missing id
  // would add an empty entry.
  ASSERT_EQ(_manager._textures.count("b"), 1u);
  // Comparing the raw object pointers shows that the alias holds the same texture and not a second
  // one of the same picture.
  EXPECT_EQ(_manager._textures["b"]._object, _manager._textures["a"]._object);
  // The counting type is the proof that the section's upload="refcount" reached the texture.
  EXPECT_NE(dynamic_cast<CountedTexture*>(_manager._textures["a"]._object), nullptr);
  EXPECT_EQ(_manager._textures["c"]->GetRectangle().width, 32);
}

TEST_F(ResourceListsTest, SamplesAliasesAndTracksReachTheSoundSystem) {
  // Six entries lead to four loads, as the two aliases load nothing. An alias may have any element
  // name, here "anything", because "aliasOf" decides how it is read.
  Load("<Sounds><sample id=\"click\" path=\"ui\\click.wav\" mix=\"2\"/>"
       "<sampleEx id=\"bubble\" path=\"bubble.wav\" mix=\"1\" volume=\"80\"/>"
       "<anything id=\"press\" aliasOf=\"click\"/><sampleEx id=\"again\" aliasOf=\"bubble\"/></Sounds>"
       "<Music><track id=\"theme\" path=\"music\\theme.wav\"/><track id=\"game\" path=\"game.wav\" tag=\"Game\"/></Music>");
  // ElementsAre fixes both number and order: samples before tracks, as in the list. Paths gain the
  // "sound\" prefix, and the fifth argument of a sample load is its "mix", 2 for "click" and 1 for
  // "bubble".
  EXPECT_THAT(_sound.Loads(), ElementsAre("BASS_SampleLoad(0, \"sound\\ui\\click.wav\", 0, 0, 2, 0)",
                                          "BASS_SampleLoad(0, \"sound\\bubble.wav\", 0, 0, 1, 0)",
                                          "BASS_StreamCreateFile(0, \"sound\\music\\theme.wav\", 0, 0, 4)",
                                          "BASS_StreamCreateFile(0, \"sound\\game.wav\", 0, 0, 4)"));
  // The aliases play their samples.
  EXPECT_EQ(testsupport::CaptureFailure([] {
              // Each alias is played by the call that fits its target: "press" stands for a sample
              // and "again" for a sampleEx. An empty head means that neither call reported a
              // failure.
              Sound::soundSystem.PlaySample("press");
              Sound::soundSystem.PlaySampleEx("again", Sound::SoundSystemImpl::DEFAULT_PAN, false);
            }).Head(),
            "");
}

TEST_F(ResourceListsTest, ForEachFileLoadsTheListOncePerFileWithLowerCaseNameAndLastExtension) {
  // "a.b.Png" shows that the split is at the last dot, giving the name "a.b" and the extension
  // "png". "Red.PNG" shows that both parts are turned to lower case, while the folder is passed on
  // unchanged.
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
  // Of the two entries only the div needs a kept object; the string lives in the manager's string
  // map.
  EXPECT_EQ(_manager._keptObjects.size(), 1u);
  EXPECT_EQ(graphicstest::TheTemplateReader().definitions["pause"], "[Paused]");
  _manager.Clear();
  // Clearing the manager must also take the template out of the reader, which outlives the
  // manager's contents.
  EXPECT_TRUE(graphicstest::TheTemplateReader().definitions.empty());
}

TEST_F(ResourceListsTest, OlderKindsLoadWhenAskedAndOldAnimationsStartAtTheirFirstOrLastFrame) {
  Load("<Textures2D><texture2D id=\"now\" path=\"" + _picture + "\"/>"
       "<texture2D id=\"later\" path=\"" + _picture + "\" needInMemory=\"false\" upload=\"false\" group=\"g\"/></Textures2D>" +
       FrameAnimationList("1"));
  // "now" leaves out needInMemory and upload, so this checks the defaults: it is loaded at once
  // and has its mask. "later" turns both off and stays unloaded, with only its entry and group
  // known.
  EXPECT_TRUE(_manager._textures2D._resource["now"].loaded);
  EXPECT_NE(_manager._textures2D._resource["now"].resource->_mask, nullptr);
  EXPECT_FALSE(_manager._textures2D._resource["later"].loaded);
  EXPECT_EQ(_manager._textures2D._resource["later"].group, "g");
  EXPECT_FALSE(_manager._frameAnimations._resource["frames"].loaded);

  struct Case {
    const char* playback;
    int current, direction, flags;
  };
  // With first="1" and last="3", forward="1" starts at frame 1 and steps by 1, while forward="0"
  // starts at frame 3 and steps by -1.
  const Case cases[] = {
      {"play=\"1\" loop=\"1\" forward=\"1\" pingpong=\"0\"", 1, 1, 4},
      {"play=\"0\" loop=\"0\" forward=\"0\" pingpong=\"1\"", 3, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playback);
    // Both stores must be emptied because each round's list uses the ids "sheet" and "a" again,
    // and a repeated Texture2D id ends the program.
    _manager._textures2D.Clear();
    _manager._oldAnimations.Clear();
    Load(OldAnimation("count=\"4\" last=\"3\" first=\"1\"", c.playback));
    ::OldAnimation* animation = _manager._oldAnimations.Get("a");
    EXPECT_EQ(animation->current, c.current);
    EXPECT_EQ(animation->direction, c.direction);
    EXPECT_EQ(animation->flags, c.flags);
    // At 10 frames a second one frame lasts 1 / 10 = 0.1 seconds.
    EXPECT_FLOAT_EQ(animation->frameTime, 0.1f);
  }
}

// A bad list ends the program with code 1 and a report that says in words what is wrong, naming the
// element it was reading, the list and the line.
TEST_F(ResourceListsTest, BadListsAreReportedInWordsWithTheirPlace) {
  // These playback and frame attributes are valid, so a row that combines them with one bad value
  // can fail only for that value.
  const std::string old = "play=\"1\" loop=\"1\" forward=\"1\" pingpong=\"0\"";
  const std::string oldFrames = "count=\"4\" last=\"3\" first=\"0\"";
  // The folders are made here, before any child starts, so the children find them on disk. One
  // holds no file, the other a file without a dot.
  const std::string empty = Folder("empty", {});
  const std::string noDot = Folder("nodot", {"README"});
  const std::string grid = "<OneTextureAnimation id=\"a\" frameWidth=\"8\" frameHeight=\"8\" count=\"1\">" +
                           Texture("") + "</OneTextureAnimation>";
  struct Case {
    std::string body;     // inside <Resources>
    std::string element;  // the element the report's place names
    std::string text;     // the report's head after "Error: "
  };
  // Number rows sit just outside a bound, such as 0 and 1001 for an "fps" of 1 to 1000. Some
  // bounds depend on other values: with count="4" the attributes "first" and "last" go up to 4 - 1
  // = 3, and "width" goes up to the sheet's 32. Alias and duplicate rows depend on the order of
  // entries, since an alias finds only what was loaded before it.
  const Case cases[] = {
      {"<Pictures/>", "Pictures",
       "<Pictures> may not stand in <Resources>, which holds <Fonts>, <Textures>, <Animations>, <Music>, <Sounds>, "
       "<Strings>, <ForEachFile>, <Textures2D>, <FrameAnimations> and <OldAnimations>"},
      {"<Fonts><typeface name=\"a\" track=\"1\"/></Fonts>", "typeface",
       "<typeface> may not stand in <Fonts>, which holds <font>"},
      {"<Music><song id=\"a\" path=\"a.wav\"/></Music>", "song",
       "<song> may not stand in <Music>, which holds <track>"},
      {"<Fonts><font name=\"b\" aliasOf=\"a\"/></Fonts>", "font",
       "Font \"b\" is an alias of \"a\", which names no font loaded before it"},
      {"<Sounds><noise id=\"a\" path=\"a.wav\" mix=\"1\"/></Sounds>", "noise",
       "<noise> may not stand in <Sounds>, which holds <sample>, <sampleEx> and elements with \"aliasOf\""},
      {"<Sounds><sample id=\"a\" path=\"a.wav\"/></Sounds>", "sample",
       "Required attribute \"mix\" of <sample> not found"},
      {"<Strings><text name=\"a\" value=\"b\"/></Strings>", "text",
       "<text> may not stand in <Strings>, which holds <string> and <div>"},
      {"<Strings><string name=\"a\" value=\"b\"/><string name=\"a\" value=\"c\"/></Strings>", "string",
       "String name \"a\" is used twice"},
      {"<Textures><texture id=\"b\" aliasOf=\"a\"/></Textures>", "texture",
       "Texture \"b\" is an alias of \"a\", which names no texture loaded before it"},
      {"<Textures upload=\"always\">" + Texture("a") + "</Textures>", "texture",
       "Attribute \"upload\" is used twice by the texture \"a\" and its <Textures> section"},
      {"<Textures>" + Texture("a") + Texture("a") + "</Textures>", "texture", "Texture id \"a\" is used twice"},
      {"<Animations><SubsetAnimation id=\"a\" base=\"none\" start=\"0\" count=\"1\"/></Animations>",
       "SubsetAnimation", "Animation none not found"},
      {"<Animations>" + grid + grid + "</Animations>", "OneTextureAnimation", "Animation id \"a\" is used twice"},
      {"<ForEachFile directory=\"" + empty + "\">" + EACH_FILE + "</ForEachFile>", "ForEachFile",
       "The attribute \"directory\" of <ForEachFile> is \"" + empty + "\": it must be a folder that holds a file"},
      {"<ForEachFile directory=\"" + noDot + "\">" + EACH_FILE + "</ForEachFile>", "ForEachFile",
       "The file \"README\" in the folder \"" + noDot +
           "\" has no \".\" before an extension: <ForEachFile> gives the name and the extension apart"},
      {"<ForEachFile directory=\"" + noDot + "\"/>", "ForEachFile",
       "<ForEachFile> holds no element"},
      {"<Textures2D><texture2D id=\"a\" path=\"" + _picture + "\" opacityLevel=\"257\"/></Textures2D>", "texture2D",
       "The attribute \"opacityLevel\" of <texture2D> is \"257\": it must be between 0 and 256"},
      // A picture that tells no size is read, so that the image loader says why.
      {"<Textures2D><texture2D id=\"a\" path=\"" + _folder.File("missing.jpg") + "\" upload=\"false\"/></Textures2D>",
       "texture2D", "Cannot open file " + _folder.File("missing.jpg") + "\nNo such file or directory"},
      {"<Textures2D><texture2D id=\"a\" path=\"" + _picture + "\"/><texture2D id=\"a\" path=\"" + _picture +
           "\"/></Textures2D>",
       "texture2D", "Texture2D id \"a\" is used twice"},
      {OldAnimation("count=\"4\" last=\"4\" first=\"0\"", old), "frames",
       "The attribute \"last\" of <frames> is \"4\": it must be between 0 and 3"},
      {OldAnimation("count=\"4\" last=\"3\" first=\"-1\"", old), "frames",
       "The attribute \"first\" of <frames> is \"-1\": it must be between 0 and 3"},
      {OldAnimation("count=\"0\" last=\"0\" first=\"0\"", old), "frames",
       "The attribute \"count\" of <frames> is \"0\": it must be between 1 and 8"},
      {OldAnimation("count=\"9\" last=\"0\" first=\"0\"", old), "frames",
       "The attribute \"count\" of <frames> is \"9\": it must be between 1 and 8"},
      {OldAnimation(oldFrames, old, "10", "33"), "frames",
       "The attribute \"width\" of <frames> is \"33\": it must be between 1 and 32"},
      {OldAnimation(oldFrames, old, "0"), "playback",
       "The attribute \"fps\" of <playback> is \"0\": it must be between 1 and 1000"},
      {OldAnimation(oldFrames, old, "1001"), "playback",
       "The attribute \"fps\" of <playback> is \"1001\": it must be between 1 and 1000"},
      {FrameAnimationList("0"), "animation",
       "The attribute \"keys\" of <animation> is \"0\": it must be between 1 and 10000"},
      {FrameAnimationList("10001"), "animation",
       "The attribute \"keys\" of <animation> is \"10001\": it must be between 1 and 10000"},
      {"<Fonts><font name=\"a\" track=\"256\"/></Fonts>", "font",
       "The attribute \"track\" of <font> is \"256\": it must be between -255 and 255"},
      {OldAnimation(oldFrames, "play=\"true\" loop=\"1\" forward=\"1\" pingpong=\"0\""), "playback",
       "\"true\" is not a 0/1 flag: a flag is \"1\" or \"0\""},
  };
  // Each row runs in its own child, so the ids that rows share, such as "a", do not collide.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string place = "\nWhile reading <" + c.element + "> in \"" + _folder.File("list.xml") + "\", line 1";
    // The text is compared literally, as brackets and dots would have a meaning in a regular
    // expression. The blank line after it makes sure that the message ends there and says nothing
    // more.
    EXPECT_EXIT(Load(c.body), testing::ExitedWithCode(1),
                testing::AllOf(testing::StartsWith("Error: " + c.text + "\n\n"), testing::HasSubstr(place)));
  }
}

// The per-file list must use each of its three parameters and hold no other square bracket (but a
// texture set's frame number), before the template reader fills them in.
TEST_F(ResourceListsTest, APerFileListThatLacksAParameterOrHoldsAnotherIsReportedInWords) {
  const std::string folder = Folder("parameters", {"a.b"});
  // This breaks off inside the value attribute, and each case closes it in its own way. It already
  // uses [name], so a case must add only [directory] and [ext] to be complete.
  const std::string strings = "<Resources><Strings><string name=\"[name]\" value=\"";
  // The first case lacks one parameter. The other two use all three, so they can fail only for the
  // extra bracket: an unknown [x] in an attribute, and a lone closing bracket in an element's
  // text.
  const std::pair<std::string, std::string> cases[] = {
      {strings + "[directory]\"/></Strings></Resources>", "The list of <ForEachFile> uses no [ext]"},
      {strings + "[directory][ext][x]\"/></Strings></Resources>",
       "The list of <ForEachFile> holds a square bracket that belongs to none of its parameters, in "
       "\"[directory][ext][x]\""},
      {strings + "[directory]\">[ext]]</string></Strings></Resources>",
       "The list of <ForEachFile> holds a square bracket that belongs to none of its parameters, in \"[ext]]\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // The place named is the inner <Resources>, because the list is checked as a whole before it
    // is filled in, not string by string.
    EXPECT_EXIT(Load("<ForEachFile directory=\"" + folder + "\">" + c.first + "</ForEachFile>"),
                testing::ExitedWithCode(1),
                testing::AllOf(testing::StartsWith("Error: " + c.second + "\n\n"),
                               testing::HasSubstr("\nWhile reading <Resources> in \"" + _folder.File("list.xml"))));
  }
  // A texture set's frame number is left to the set.
  Load("<ForEachFile directory=\"" + folder + "\">" + strings + "[directory]|[ext]|[frameId]\"/></Strings></Resources>" +
       "</ForEachFile>");
  // The file "a.b" gives the name "a" and the extension "b", and [frameId] comes through unfilled.
  EXPECT_EQ(_manager._strings["a"], folder + "|b|[frameId]");
}

TEST_F(ResourceListsTest, UnreadPartsOfAListAreMarkedInTheReport) {
  // Each list loads but has one part that nothing reads. The "filter" default is unread because
  // its section holds only an alias, and aliases take no defaults. "opacityLevel" is unread
  // because the picture is not needed in memory. The second <Resources/> is unread because only
  // the first element of <ForEachFile> is used as the list.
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
    // The error output only names the report file; the marked part itself stands in that file.
    EXPECT_EXIT(Load(c.first), testing::ExitedWithCode(1), reported ? "not-visited-marked.xml" : c.second);
    if (reported) {
      // The child has ended by now, so the report it wrote is complete and can be read here.
      std::string report = testsupport::ReadWholeFile(Report());
      EXPECT_NE(report.find(c.second), std::string::npos) << report;
      // Removed after each row, so that the next one cannot pass on this row's report.
      std::remove(Report().c_str());
    }
  }
}

}  // namespace
