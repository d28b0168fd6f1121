// The resource manager on the recording device: lookups and their error texts, animation frames, group upload and release, lists and the shutdown clear.
#include "graphics/GroupLoadingTexture.h"
#include "ResourceManagerFixture.h"
#include "support/FailureCapture.h"

namespace {

using GroupTexture = GroupLoadingTexture<AsIsNativeTexture>;

// Checks the global resource manager by filling its tables by hand or from a small list file, then
// calling lookups, group moves and the clear. The results are read from the returned pointers, the
// use counts, the device textures and the text of a failure. Failures matched as exits happen in a
// child process, so the tables stay as they were for the lines that follow, while captured
// failures happen in the test's own process and leave their partial work behind. The group tests
// add records of the older kinds to one group, which has to be uploaded before it can be released.
class ResourceManagerTest : public ResourceManagerFixture {
 protected:
  // A reference to the global object, so what a test writes here is also what free functions such
  // as GetStringResource read.
  ResourceManager& _manager = Core::resourceManager;
};

// The ids asked for mostly exist in another table or in another letter case: "bg" is a texture,
// "title" a string and "walk" an animation. A lookup that fell back to a different table or
// ignored case would find something and not exit.
TEST_F(ResourceManagerTest, MissingResourcesEndTheProgramWithTheirErrorTexts) {
  AddCounted("bg");
  _manager._strings["title"] = "Aquarium";
  AddAnimation("walk", 2);
  struct Case {
    const char* lookup;
    std::function<void()> call;
    const char* report;
  };
  // With two frames the valid numbers run from -2 to 1, so 2 and -3 are the first ones outside at
  // either end. For rectangle textures the report shows the id without its hash, which leaves an
  // empty id for "#".
  const Case cases[] = {
      {"string", [this] { _manager.GetString("Title"); }, "Error: String resource Title not found"},
      {"string resource", [] { GetStringResource("bg"); }, "Error: String resource bg not found"},
      {"find texture", [this] { _manager.FindTexture("title"); }, "Error: Texture title not found"},
      {"get texture", [this] { _manager.GetTexture("walk"); }, "Error: Texture walk not found"},
      {"rectangle by id", [this] { _manager.GetRectangleTexture("#bg"); }, "Error: Resource 'bg' not found"},
      {"rectangle resource", [] { GetRectangleTextureResource("#"); }, "Error: Resource '' not found"},
      {"frame animations", [this] { _manager._frameAnimations.Get("walk"); }, "Error: Resource 'walk' not found"},
      {"find animation", [this] { _manager.FindAnimation("bg"); }, "Error: Animation bg not found"},
      {"get animation", [this] { _manager.GetAnimation("Walk"); }, "Error: Animation Walk not found"},
      {"frame of a missing animation", [this] { _manager.GetTexture("animation_frame:bg/0"); },
       "Error: Animation bg not found"},
      {"frame without a slash", [this] { _manager.GetTexture("animation_frame:walk"); },
       "Error: The value \"texture\" is \"animation_frame:walk\": it must be \"animation_frame:<animation>/<frame>\""},
      {"frame past the end", [this] { _manager.GetTexture("animation_frame:walk/2"); },
       "Error: The value \"texture\" is \"animation_frame:walk/2\": it must be \"animation_frame:<animation>/<frame>\" "
       "with a frame between -2 and 1"},
      {"frame before the start", [this] { _manager.GetTexture("animation_frame:walk/-3"); },
       "Error: The value \"texture\" is \"animation_frame:walk/-3\": it must be \"animation_frame:<animation>/<frame>\" "
       "with a frame between -2 and 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lookup);
    // The expected text is matched as a regular expression, so the literal report goes through
    // Pattern first. The two line ends after it make the match fail when the report carries on
    // beyond the expected text.
    EXPECT_EXIT(c.call(), testing::ExitedWithCode(1), testsupport::Pattern(c.report) + "\n\n");
  }
}

TEST_F(ResourceManagerTest, AFrameTextThatIsNotAPlainIntegerFailsInTheParser) {
  AddAnimation("walk", 2);
  // With two frames the number 1 is in range, so "+1", "1x" and "01" can only be refused for their
  // form and not by the range check.
  for (const char* frame : {"+1", "", "1x", "01", "- 1"}) {
    SCOPED_TRACE(frame);
    testsupport::ReportedFailure failure =
        testsupport::CaptureFailure([this, frame] { _manager.GetTexture(std::string("animation_frame:walk/") + frame); });
    // The source file that reported the failure is compared, which tells the parser's refusal from
    // the manager's own message about a wrong frame.
    EXPECT_TRUE(failure.failed);
    EXPECT_NE(failure.File().find("core/Int.cpp"), std::string::npos) << failure.message;
  }
}

TEST_F(ResourceManagerTest, AnimationFramesCountFromTheStartOrWithNegativeNumbersFromTheEnd) {
  std::vector<ObjectSmartPointer<Texture>> frames = AddAnimation("walk", 3);
  // A negative number is added to the count of frames: with three frames -1 gives 3 - 1 = 2 and -3
  // gives 0.
  const std::pair<const char*, int> cases[] = {{"0", 0}, {"2", 2}, {"-1", 2}, {"-3", 0}, {"-2", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    {
      UsingPointer<Texture> frame = _manager.GetTexture(std::string("animation_frame:walk/") + c.first);
      EXPECT_EQ(frame.GetPointer()._object, frames[static_cast<size_t>(c.second)]._object);
      // The animation was in use only during the call; the caller's holder alone keeps its frame.
      EXPECT_EQ(_manager._animations["walk"]->_referenceCount, 0);
      // Exactly the frame asked for has a user. A count on another frame would mean that the
      // animation was still being held after the lookup.
      for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(Users(frames[i]), static_cast<int>(i) == c.second ? 1 : 0) << i;
      }
    }
    // The holder went out of scope at the brace above and gave its use back.
    EXPECT_EQ(Users(frames[static_cast<size_t>(c.second)]), 0);
  }
  // An animation id that is also a texture id does not meet the texture.
  ObjectSmartPointer<Texture> walk = AddCounted("walk");
  EXPECT_EQ(_manager.GetTexture("animation_frame:walk/0").GetPointer()._object, frames[0]._object);
}

TEST_F(ResourceManagerTest, TexturesAndAnimationsAreInUseWhileTheirHoldersLast) {
  ObjectSmartPointer<Texture> fish = AddCounted("fish");
  // Both ids lead to one object, so a use taken through "goldfish" is counted on fish.
  _manager._textures["goldfish"] = fish;  // an alias
  std::vector<ObjectSmartPointer<Texture>> frames = AddAnimation("swim", 2);
  {
    UsingPointer<Texture> held = _manager.GetTexture("goldfish");
    UsingPointer<Animation> swim = _manager.GetAnimation("swim");
    EXPECT_EQ(held.GetPointer()._object, fish._object);
    // FindTexture hands out the texture without taking a use, which is why the count on the next
    // line is still 1.
    EXPECT_EQ(_manager.FindTexture("fish")._object, fish._object);
    EXPECT_EQ(Users(fish), 1);
    // Holding an animation takes a use of its frames: two frames with one user each make 2.
    EXPECT_EQ(Users(frames[0]) + Users(frames[1]), 2);
    EXPECT_EQ(swim.GetPointer()->size(), 2);
  }
  EXPECT_EQ(Users(fish), 0);
  EXPECT_EQ(Users(frames[0]) + Users(frames[1]), 0);
  EXPECT_EQ(_manager.FindAnimation("swim")->_referenceCount, 0);
}

// The leading hash decides who owns the result. With it the manager returns the record from its
// own table, and without it the text is a file path and the caller receives a new texture that it
// must delete.
TEST_F(ResourceManagerTest, ARectangleTextureIsARecordByHashAndIdOrANewUploadedTextureOfAFile) {
  std::string path = WritePlain("sky.png", 8, 4);
  RectangleTexture* record = new RectangleTexture();
  _manager._textures2D.Add({"sky", record}, path, "Common");
  EXPECT_EQ(_manager.GetRectangleTexture("#sky"), record);
  EXPECT_EQ(GetRectangleTextureResource("#sky"), record);
  EXPECT_EQ(record->_tex, nullptr);  // a lookup uploads nothing

  RectangleTexture* owned = _manager.GetRectangleTexture(path);
  EXPECT_NE(owned->_tex, nullptr);
  EXPECT_EQ(owned->_imageWidth, 8);
  EXPECT_EQ(owned->_imageHeight, 4);
  delete owned;
  // The texture made from the file never entered the table, which still holds only "sky". Deleting
  // it above therefore leaves no dangling record.
  EXPECT_EQ(_manager._textures2D._resource.size(), 1u);
}

TEST_F(ResourceManagerTest, IdsAreUniqueWithinATableButTablesAreSeparate) {
  _manager._textures2D.Add({"a", new RectangleTexture()}, "a.png", "Common");
  _manager._oldAnimations.Add({"a", new OldAnimation()}, "None", "Common");
  // The second Add of "a" is stopped by the assertion before it can replace the first record. The
  // parentheses are escaped because the text is a regular expression.
  EXPECT_EXIT(_manager._textures2D.Add({"a", nullptr}, "b.png", "Common"), testing::ExitedWithCode(1),
              "Assertion failed: _resource.find\\(resource.first\\) == _resource.end\\(\\)");
  // Uploading an unknown id, or a single record, follows the loaded flag.
  _manager._textures2D.Upload("nothing");
  // The record was added with a path to which no picture had been written, so it gets a real file
  // before its first upload.
  _manager._textures2D._resource["a"].path = WritePlain("a.png", 4, 4);
  _manager._textures2D.Upload("a");
  EXPECT_TRUE(_manager._textures2D._resource["a"].loaded);
  EXPECT_NE(_manager._textures2D.Get("a")->_tex, nullptr);
  // If the loaded flag were ignored, this upload would have to open a file that does not exist.
  _manager._textures2D._resource["a"].path = "gone.png";
  _manager._textures2D.Upload("a");  // loaded already: the file is not read again
}

// Puts a rectangle texture and a two-frame animation into the group "tank", and a second rectangle
// texture into "Common" to show that moving one group leaves the other alone. No reference-counted
// texture is in "tank" until a test calls AddFish, and without one the last step of a group move
// fails.
class ResourceGroupTest : public ResourceManagerTest {
 protected:
  void SetUp() override {
    ResourceManagerTest::SetUp();
    // The fixture keeps the pointers it hands to the tables only to look at the records' device
    // textures later.
    _background = new RectangleTexture();
    _manager._textures2D.Add({"bg", _background}, WritePlain("bg.png", 8, 8), "tank");
    _other = new RectangleTexture();
    _manager._textures2D.Add({"other", _other}, WritePlain("other.png", 8, 8), "Common");
    WritePlain("walk0.png", 4, 4);
    WritePlain("walk1.png", 4, 4);
    _walk = new FrameAnimation(_folder.Path(), "walk", "png", 2, 0, 1, false);
    _manager._frameAnimations.Add({"walk", _walk}, _folder.Path(), "tank");
  }

  // The texture joins "tank" in its constructor through its groups attribute, and its picture is
  // loaded when that group is uploaded.
  void AddFish() {
    _manager._textures["fish"] = ObjectSmartPointer<Texture>(
        new GroupTexture(Element({{"path", WritePlain("fish.png", 4, 4)}, {"storage", "disk-preload"}, {"groups", "tank"}})));
  }

  // Needs AddFish first, since a failed lookup ends the program. FindTexture takes no use, so
  // asking does not itself load the picture, and the cast holds because AddFish stores a texture
  // built on NativeTexture.
  bool FishLoaded() {
    return static_cast<NativeTexture*>(_manager.FindTexture("fish")._object)->_loader->_texture != NULL;
  }
  bool FramesLoaded() const { return _walk->_frames[0]->_tex != nullptr && _walk->_frames[1]->_tex != nullptr; }
  // This is not the negation of FramesLoaded: with one frame loaded and one not, both answer
  // false, so a half-finished move fails either check.
  bool FramesReleased() const { return _walk->_frames[0]->_tex == nullptr && _walk->_frames[1]->_tex == nullptr; }

  RectangleTexture* _background = nullptr;
  RectangleTexture* _other = nullptr;
  FrameAnimation* _walk = nullptr;
};

TEST_F(ResourceGroupTest, AGroupUploadLoadsItsRecordsAndTexturesAndItsReleaseGivesThemBack) {
  AddFish();
  _manager.UploadGroup("tank");
  EXPECT_TRUE(_manager._textures2D._resource["bg"].loaded);
  EXPECT_NE(_background->_tex, nullptr);
  EXPECT_FALSE(_manager._textures2D._resource["other"].loaded);
  EXPECT_EQ(_other->_tex, nullptr);
  EXPECT_TRUE(_manager._frameAnimations._resource["walk"].loaded);
  EXPECT_TRUE(FramesLoaded());
  EXPECT_TRUE(FishLoaded());
  // The refused second upload runs in the child process, so here the group is still uploaded once
  // and one release is enough.
  EXPECT_EXIT(_manager.UploadGroup("tank"), testing::ExitedWithCode(1),
              "Error: Texture group \"tank\" is uploaded already\n");

  _manager.ReleaseGroup("tank");
  EXPECT_FALSE(_manager._textures2D._resource["bg"].loaded);
  EXPECT_EQ(_background->_tex, nullptr);
  EXPECT_FALSE(_manager._frameAnimations._resource["walk"].loaded);
  EXPECT_TRUE(FramesReleased());
  EXPECT_FALSE(FishLoaded());
  EXPECT_EXIT(_manager.ReleaseGroup("tank"), testing::ExitedWithCode(1),
              "Error: Texture group \"tank\" is not uploaded\n");
  // Released, the group uploads again.
  _manager.UploadGroup("tank");
  EXPECT_TRUE(FramesLoaded());
  // The set of loaded groups is static and outlives the fixture, so the name is taken out of it
  // again.
  _manager.ReleaseGroup("tank");
}

// No AddFish here, so "tank" has records of the older kinds but no member texture. Those records
// are moved before the failure and are not moved back.
TEST_F(ResourceGroupTest, AGroupWithoutATextureFailsInItsLastStepAfterTheOlderKindsMoved) {
  testsupport::ReportedFailure upload = testsupport::CaptureFailure([this] { _manager.UploadGroup("tank"); });
  EXPECT_EQ(upload.Head(), "Error: Texture group \"tank\" not found");
  EXPECT_NE(_background->_tex, nullptr);
  EXPECT_TRUE(FramesLoaded());

  _manager._frameAnimations._resource["walk"].loaded = true;
  testsupport::ReportedFailure release = testsupport::CaptureFailure([this] { _manager.ReleaseGroup("tank"); });
  EXPECT_EQ(release.Head(), "Error: Texture group \"tank\" not found");
  EXPECT_EQ(_background->_tex, nullptr);
  EXPECT_TRUE(FramesReleased());
}

TEST_F(ResourceGroupTest, ARecordLoadedAlreadyIsNotReadAgainByItsGroup) {
  AddFish();
  _manager._textures2D._resource["bg"].loaded = true;
  // Only the flag says that the record is loaded. An attempt to read it would meet a missing file,
  // and _tex staying null shows that there was none.
  _manager._textures2D._resource["bg"].path = "missing.png";
  _manager.UploadGroup("tank");
  EXPECT_EQ(_background->_tex, nullptr);
  // The release must also get past a record that is marked as loaded but has no device texture.
  _manager.ReleaseGroup("tank");
}

TEST_F(ResourceGroupTest, ClearKeepsStringsAndFrameAnimationsWhoseTexturesOutliveTheDevice) {
  AddFish();
  AddAnimation("swim", 1);
  _manager._strings["title"] = "Aquarium";
  _manager._keptObjects.push_back(ObjectSmartPointer<Object>(new XmlElement("div")));
  _manager.UploadGroup("tank");

  _manager.Clear();
  // No group release for "tank" follows the clear, so its name is removed from the static set by
  // hand.
  Texture::_loadedGroups.clear();
  EXPECT_TRUE(_manager._textures2D._resource.empty());
  EXPECT_TRUE(_manager._textures.empty());
  EXPECT_TRUE(_manager._animations.empty());
  EXPECT_TRUE(_manager._keptObjects.empty());
  EXPECT_EQ(_manager.GetString("title"), "Aquarium");
  EXPECT_EQ(GetStringResource("title"), "Aquarium");
  EXPECT_EXIT(_manager.FindTexture("fish"), testing::ExitedWithCode(1), "Error: Texture fish not found");
  EXPECT_EXIT(_manager.GetAnimation("swim"), testing::ExitedWithCode(1), "Error: Animation swim not found");
  // Without loaded frames here, the check for released frames below would pass without proving
  // anything.
  ASSERT_TRUE(FramesLoaded());

  // At shutdown the device goes before the frame animations: their textures are cut loose from it,
  // and a release afterwards touches no device.
  Render::device.Release();
  // Counted after the device is gone, so that the calls of its own release are not mistaken for
  // calls made by the frames.
  size_t calls = _log->calls.size();
  _manager._frameAnimations.ReleaseGroup("tank");
  EXPECT_TRUE(FramesReleased());
  EXPECT_EQ(_log->calls.size(), calls);
  _manager._frameAnimations.ReleaseGroup("tank");  // nothing is released twice
}

TEST_F(ResourceManagerTest, AListFileIsParsedAndItsRootMustBeAResourcesElement) {
  _folder.Write("empty.xml", "<Resources/>");
  _manager.LoadFromFile(_folder.File("empty.xml"));
  _folder.Write("textures.xml", "<Textures/>");
  EXPECT_EXIT(_manager.LoadFromFile(_folder.File("textures.xml")), testing::ExitedWithCode(1),
              "Error: The root of a resource list is <Textures>: it must be <Resources>\n");
  _folder.Write("unknown.xml", "<Resources><Pictures/></Resources>");
  // The match is a search within the output, so the text can stop after the first permitted name
  // and leave the rest of that list open.
  EXPECT_EXIT(_manager.LoadFromFile(_folder.File("unknown.xml")), testing::ExitedWithCode(1),
              "Error: <Pictures> may not stand in <Resources>, which holds <Fonts>, ");
  _folder.Write("attribute.xml", "<Resources name=\"x\"/>");
  // An attribute that the loader never reads ends the program, and the report names the file
  // not-visited-marked.xml.
  EXPECT_EXIT(_manager.LoadFromFile(_folder.File("attribute.xml")), testing::ExitedWithCode(1), "not-visited-marked.xml");
  EXPECT_EXIT(_manager.LoadFromFile(_folder.File("none.xml")), testing::ExitedWithCode(1), "none.xml");
}

}  // namespace
