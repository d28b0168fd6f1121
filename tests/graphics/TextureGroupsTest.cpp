// Upload policies and texture groups on the recording device: counting, group membership, uploads and releases, and their checks.
#include "graphics/AlwaysLoadedTexture.h"
#include "graphics/GroupLoadingTexture.h"
#include "graphics/NativeTexture.h"
#include "NativeTextureFixture.h"

namespace {

using GroupTexture = GroupLoadingTexture<AsIsNativeTexture>;
using CountedTexture = ReferenceCountingTexture<Pow2NativeTexture>;

// Checks when textures of the different upload policies load and unload their picture, by reading
// the use count and the loader's device texture directly. A group texture joins its groups when it
// is constructed and leaves them when it is destroyed. Uploading a group takes one use of each
// member and releasing it gives that use back, so group uses and ordinary uses add up in the same
// count. Membership and the loaded groups are static in Texture and therefore shared by all
// textures in the process.
class TextureGroupsTest : public NativeTextureFixture {
 protected:
  void SetUp() override {
    NativeTextureFixture::SetUp();
    _path = WritePlain("plain.png", 4, 4);
  }

  WeakObjectSmartPointer<XmlElement> Grouped(const std::string& groups) {
    return Element({{"path", _path}, {"storage", "disk-preload"}, {"groups", groups}});
  }

  static bool IsMember(const std::string& group, Texture* texture) {
    // Searches with find and not with the index operator, which would add an empty group to the
    // static map and spoil the size checks.
    auto found = Texture::_groupMembers.find(group);
    return found != Texture::_groupMembers.end() && found->second.find(texture) != found->second.end();
  }

  static bool IsLoaded(Texture& texture) { return static_cast<NativeTexture&>(texture)._loader->_texture != NULL; }

  std::string _path;
};

TEST_F(TextureGroupsTest, GroupNamesAreSplitAtSemicolonsAndTakenExactly) {
  struct Case {
    const char* groups;
    std::vector<std::string> names;
  };
  // One semicolon after the last name is allowed, and an empty text means no group. Letter case
  // and leading spaces belong to the name, so "Fish" and "fish" are two groups.
  const Case cases[] = {
      {"fish;weed", {"fish", "weed"}}, {"fish;", {"fish"}}, {"", {}}, {"Fish;fish", {"Fish", "fish"}}, {" fish", {" fish"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups);
    {
      GroupTexture texture(Grouped(c.groups));
      EXPECT_EQ(Texture::_groupMembers.size(), c.names.size());
      for (const std::string& name : c.names) {
        EXPECT_TRUE(IsMember(name, &texture)) << name;
      }
    }
    // Destroying the texture removes it from its groups, and a group left without members
    // disappears from the map.
    EXPECT_TRUE(Texture::_groupMembers.empty());
  }
  const std::string emptyName = "\": it must be names of groups separated by \";\", none of them empty\n";
  // An empty name is refused at the start and in the middle, although a semicolon at the end
  // passed above. A repeated name has its own message, because a texture may be in a group only
  // once.
  const std::pair<const char*, std::string> bad[] = {
      {";fish", "The attribute \"groups\" of <texture> is \";fish" + emptyName},
      {"fish;;weed", "The attribute \"groups\" of <texture> is \"fish;;weed" + emptyName},
      {";", "The attribute \"groups\" of <texture> is \";" + emptyName},
      {"fish;weed;fish", "Group name \"fish\" is used twice in the attribute \"groups\"\n"}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.first);
    WeakObjectSmartPointer<XmlElement> element = Grouped(c.first);
    EXPECT_EXIT(GroupTexture texture(element), testing::ExitedWithCode(1), "Error: " + c.second);
  }
}

// The count of b goes 1 with "tank", 2 with "menu", 3 with the control, then back to 2, 1 and 0.
// Its picture is unloaded only at 0, whichever holder leaves last.
TEST_F(TextureGroupsTest, AGroupUploadAcquiresEveryMemberOnceAndItsReleaseGivesThemBack) {
  GroupTexture a(Grouped("tank"));
  GroupTexture b(Grouped("tank;menu"));
  EXPECT_FALSE(IsLoaded(a));
  Texture::UploadGroup("tank");
  EXPECT_EQ(a._referenceCount, 1);
  EXPECT_EQ(b._referenceCount, 1);
  EXPECT_TRUE(IsLoaded(a) && IsLoaded(b));
  Texture::UploadGroup("menu");  // b only counts
  EXPECT_EQ(b._referenceCount, 2);
  b.Acquire();  // a control holds b
  Texture::ReleaseGroup("tank");
  EXPECT_FALSE(IsLoaded(a));
  EXPECT_EQ(b._referenceCount, 2);
  Texture::ReleaseGroup("menu");
  EXPECT_TRUE(IsLoaded(b));  // the control still holds it
  b.Release();
  EXPECT_FALSE(IsLoaded(b));
  EXPECT_TRUE(Texture::_loadedGroups.empty());
}

TEST_F(TextureGroupsTest, ATextureJoiningOrLeavingAnUploadedGroupIsAcquiredOrReleasedWithIt) {
  GroupTexture early(Grouped("tank"));
  Texture::UploadGroup("tank");
  {
    // The group is uploaded already, so joining it in the constructor takes the group's use at
    // once and loads the picture.
    GroupTexture late(Grouped("tank"));
    EXPECT_EQ(late._referenceCount, 1);
    EXPECT_TRUE(IsLoaded(late));
  }  // leaving gives back the group's acquisition, so destruction finds the count at 0
  {
    GroupTexture late(Grouped("tank"));
    Texture::ReleaseGroup("tank");  // releases each member once, never once too often
    EXPECT_EQ(late._referenceCount, 0);
    EXPECT_EQ(early._referenceCount, 0);
    EXPECT_FALSE(IsLoaded(late) || IsLoaded(early));
  }
}

TEST_F(TextureGroupsTest, ReferenceCountingLoadsWhileAcquiredAndAlwaysLoadedIgnoresUsers) {
  CountedTexture counted(Element({{"path", _path}, {"storage", "memory-keeping"}}));
  EXPECT_FALSE(IsLoaded(counted));
  counted.Acquire();
  counted.Acquire();
  // Only the step from 0 to 1 users creates a device texture; the second Acquire just counts.
  EXPECT_EQ(_log->Count("CreateTexture"), 1u);
  counted.Release();
  EXPECT_TRUE(IsLoaded(counted));
  counted.Release();
  EXPECT_FALSE(IsLoaded(counted));
  {
    AlwaysLoadedTexture<AsIsNativeTexture> always(Element({{"path", _path}, {"storage", "memory-keeping"}}));
    EXPECT_EQ(always._state, 1);
    EXPECT_TRUE(IsLoaded(always));
    // Releasing without an earlier Acquire is accepted here because this policy keeps no count. A
    // reference-counting texture fails an assertion in the same case.
    always.Release();
    always.Release();
    always.Acquire();
    EXPECT_TRUE(IsLoaded(always));
    // One creation belongs to the counted texture and one to this texture, so the calls above
    // created nothing more.
    EXPECT_EQ(_log->Count("CreateTexture"), 2u);
  }
  EXPECT_EQ(NativeTextureLoader::_currentLoaded, 0);
}

TEST_F(TextureGroupsTest, GroupAndCountingRulesAreChecked) {
  GroupTexture member(Grouped("tank"));
  CountedTexture counted(Element({{"path", _path}, {"storage", "disk-onquery"}}));
  EXPECT_EXIT(Texture::UploadGroup("Tank"), testing::ExitedWithCode(1), "Error: Texture group \"Tank\" not found\n");
  EXPECT_EXIT(Texture::ReleaseGroup("tank"), testing::ExitedWithCode(1),
              "Error: Texture group \"tank\" is not uploaded\n");
  // Both uploads run in the child process. The first has to succeed there, and "tank" stays not
  // uploaded in the test itself.
  EXPECT_EXIT(
      {
        Texture::UploadGroup("tank");
        Texture::UploadGroup("tank");
      },
      testing::ExitedWithCode(1), "Error: Texture group \"tank\" is uploaded already\n");
  // The member joined "tank" in its constructor, so adding it again breaks the rule that a group
  // holds a texture once.
  EXPECT_EXIT(member.AddToGroup("tank"), testing::ExitedWithCode(1), "memberSet.find\\(this\\) == memberSet.end\\(\\)");
  EXPECT_EXIT(member.RemoveFromGroup("menu"), testing::ExitedWithCode(1),
              "memberSet.find\\(this\\) != memberSet.end\\(\\)");
  EXPECT_EXIT(counted.Release(), testing::ExitedWithCode(1), "_referenceCount > 0");
  // The texture is destroyed at the end of the block with one user left, and its destructor
  // insists on a count of 0.
  EXPECT_EXIT(
      {
        CountedTexture held(Element({{"path", _path}, {"storage", "disk-onquery"}}));
        held.Acquire();
      },
      testing::ExitedWithCode(1), "_referenceCount == 0");
  EXPECT_EXIT(member.GetInnerRectangle(), testing::ExitedWithCode(1), "Assertion failed: false");
}

}  // namespace
