// The five animation kinds on the recording device: frame numbering, grid and packed cutting, the companion file, use counts and the checks.
#include <unistd.h>

#include <string>
#include <vector>

#include "core/DataFolder.h"
#include "graphics/AnimationFactory.h"
#include "graphics/OwningAnimation.h"
#include "graphics/PartialTexture.h"
#include "graphics/SourceAnimations.h"
#include "graphics/TextureSetAnimation.h"
#include "graphics/TransparentExtensionTexture.h"
#include "ResourceManagerFixture.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

using testsupport::CaptureFailure;
using testsupport::ParseElement;

namespace {

// Builds animations from XML text through the real factory and looks into their frames. Parsed
// elements are owned by _xml and animations made with Add by the resource manager, so the pointers
// handed to the tests are non-owning and last as long as those entries do.
class AnimationKindsTest : public ResourceManagerFixture {
 protected:
  void SetUp() override {
    ResourceManagerFixture::SetUp();
  }
  void TearDown() override {
    // Builds that fail on purpose leave attributes unread, so the elements are marked as read
    // before they are released.
    for (ObjectSmartPointer<XmlElement>& xml : _xml) {
      xml->MarkAllVisited();
    }
    _xml.clear();
    // The death tests leave this report behind in the data folder. Where no report was written,
    // the failed removal is ignored.
    std::remove(Report().c_str());
    ResourceManagerFixture::TearDown();
  }

  // The element of the text, kept to the end of the test.
  WeakObjectSmartPointer<XmlElement> Xml(const std::string& text) {
    // The vector keeps the owning pointer, and the caller gets a weak one. Clearing _xml earlier
    // would leave that one without its element.
    _xml.push_back(ParseElement(text));
    return WeakObjectSmartPointer<XmlElement>(_xml.back());
  }

  // A reference-counting texture element of the picture.
  std::string TextureXml(const std::string& path, const std::string& more = "") {
    // The extra attributes are appended directly after the path, so the text in more has to bring
    // its own leading blank.
    return "<texture upload=\"refcount\" storage=\"disk-preload\" path=\"" + path + "\"" + more + "/>";
  }

  // The animation of the text's element, which stands in an <Animations> section.
  ObjectSmartPointer<Animation> Created(const std::string& text) {
    // The factory receives the section as well as the element, and its message for an unknown
    // element names the section.
    WeakObjectSmartPointer<XmlElement> section = Xml("<Animations>" + text + "</Animations>");
    return CreateAnimationFromXml(section, section->GetFirstChildElement());
  }

  // An animation of the element, kept by the manager under id.
  Animation* Add(const std::string& id, const std::string& text) {
    ObjectSmartPointer<Animation> animation = Created(text);
    // The map entry keeps the animation alive after the local pointer is gone. The id is also what
    // the base attribute of subsets and cut-join parts refers to.
    Core::resourceManager._animations[id] = animation;
    return animation._object;
  }

  std::string TextureSet(int start, int step, int count, const std::string& texture) {
    return "<TextureSetAnimation start=\"" + std::to_string(start) + "\" step=\"" + std::to_string(step) +
           "\" count=\"" + std::to_string(count) + "\">" + texture + "</TextureSetAnimation>";
  }

  // A grid animation of frameWidth x frameHeight cells over a width x height picture.
  std::string Grid(int width, int height, int frameWidth, int frameHeight, int count) {
    // The picture always has the same name, so a second grid in a test overwrites the file of the
    // first.
    return "<OneTextureAnimation frameWidth=\"" + std::to_string(frameWidth) + "\" frameHeight=\"" +
           std::to_string(frameHeight) + "\" count=\"" + std::to_string(count) + "\">" +
           TextureXml(WritePlain("grid.png", width, height)) + "</OneTextureAnimation>";
  }

  // Gives null when the frame is of another kind. The use passed in ends on return, so the result
  // stays usable because the animation still holds the frame.
  static PartialTexture* Partial(UsingPointer<Texture> frame) {
    return dynamic_cast<PartialTexture*>(frame.GetPointer()._object);
  }
  // The frame is read from the member and not through GetFrame, which asserts when the animation
  // is not in use; this way a count of 0 can be seen too. The cast is unchecked, so the animation
  // must be an OwningAnimation.
  static int PartialUsers(Animation* animation, int i) {
    return static_cast<OwningAnimation*>(animation)->frames[i].DynamicCast<PartialTexture>()->_referenceCount;
  }

  // Reports of unread data are written to the data folder, which death-test children share with this
  // process.
  static std::string Report() { return Core::dataFolder + "not-visited-marked.xml"; }
  static std::string ReportText() { return testsupport::ReadWholeFile(Report()); }

  std::vector<ObjectSmartPointer<XmlElement>> _xml;
};

TEST_F(AnimationKindsTest, SetFrameNumbersArePaddedToTheLargestDigitCount) {
  struct Case {
    int start, step, count;
    std::vector<const char*> ids;
  };
  // The width comes from the longest number in the set, whichever end it stands at: 8, 9, 10 need
  // two digits and give 08, 09, 10, while 10, 5, 0 count down and give 10, 05, 00. With 95 and 100
  // it is three digits, hence 095.
  const Case cases[] = {
      {8, 1, 3, {"08", "09", "10"}},
      {10, -5, 3, {"10", "05", "00"}},
      {0, 1, 3, {"0", "1", "2"}},
      {95, 5, 2, {"095", "100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids.front());
    // Each frame's picture has its own width, so the frame shows which file it was built from.
    for (size_t i = 0; i < c.ids.size(); ++i) {
      WritePlain(std::string("f") + c.ids[i] + ".png", static_cast<int>(i) + 1, 2);
    }
    Animation* animation = Add("set", TextureSet(c.start, c.step, c.count, TextureXml(_folder.File("f[frameId].png"))));
    UsingPointer<Animation> use(animation);
    ASSERT_EQ(animation->size(), c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(animation->GetFrame(i).GetPointer()->GetRectangle().width, i + 1) << i;
    }
    // The use is given up before the map is cleared, because the map holds the owning pointer to
    // the animation.
    use = WeakObjectSmartPointer<Animation>();
    Core::resourceManager._animations.clear();
    for (const char* id : c.ids) {
      // Rows share numbers, such as 10 in the first two. Without the removal a wrongly numbered
      // frame could find a picture left by an earlier row.
      std::remove(_folder.File(std::string("f") + id + ".png").c_str());
    }
  }
  // The minus sign counts as a character: -10 takes 3 and -1 takes 2.
  EXPECT_EQ(TextureSetAnimation::DigitCount(-10), 3);
  EXPECT_EQ(TextureSetAnimation::DigitCount(-1), 2);
  EXPECT_EQ(TextureSetAnimation::DigitCount(100), 3);
}

TEST_F(AnimationKindsTest, BadTextureSetsAreReportedInWords) {
  WritePlain("f0.png", 2, 2);
  const std::string texture = TextureXml(_folder.File("f[frameId].png"));
  // The last number is worked out from start, count and step: 0 + 1 x -1 = -1 falls below the
  // range, and 2147483600 + 1 x 100 = 2147483700 passes the largest int. The message must show
  // that true sum, so the calculation may not wrap around.
  const std::pair<std::string, std::string> cases[] = {
      {TextureSet(0, -1, 2, texture),
       "Error: The last frame's number, start + (count - 1) x step, is -1: it must be between 0 and 2147483647"},
      {TextureSet(2147483600, 100, 2, texture),
       "Error: The last frame's number, start + (count - 1) x step, is 2147483700: it must be between 0 and "
       "2147483647"},
      {TextureSet(-1, 1, 2, texture),
       "Error: The attribute \"start\" of <TextureSetAnimation> is \"-1\": it must be 0 or more"},
      {TextureSet(0, 0, 2, texture), "Error: The attribute \"step\" of <TextureSetAnimation> is \"0\": it must be other than 0"},
      {TextureSet(0, 1, 0, texture),
       "Error: The attribute \"count\" of <TextureSetAnimation> is \"0\": it must be between 1 and 10000"},
      {TextureSet(0, 1, 10001, texture),
       "Error: The attribute \"count\" of <TextureSetAnimation> is \"10001\": it must be between 1 and 10000"},
      // A set's texture must hold "[frameId]", and no other square bracket.
      {TextureSet(0, 1, 1, TextureXml(_folder.File("f0.png"))),
       "Error: The <texture> of <TextureSetAnimation> uses no [frameId]"},
      {TextureSet(0, 1, 1, TextureXml(_folder.File("f[frameId].png]"))),
       "Error: The <texture> of <TextureSetAnimation> holds a square bracket that belongs to none of its parameters, "
       "in \"" + _folder.File("f[frameId].png]") + "\""},
      {"<TextureSetAnimation start=\"0\" step=\"1\" count=\"1\"/>",
       "Error: <TextureSetAnimation> holds no <texture> (an element made in memory, read from no "
       "file)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(CaptureFailure([&] { Created(c.first); }).Head(), c.second);
  }
}

TEST_F(AnimationKindsTest, AnAttributeThatTheTextureFactoryDoesNotReadFailsTheSetFrame) {
  WritePlain("f0.png", 2, 2);
  // The id is an attribute the texture factory does not ask for. The report shows it as "frame0",
  // so the frame number had already been put in when the unread data was looked for.
  std::string text = TextureSet(0, 1, 1, TextureXml(_folder.File("f[frameId].png"), " id=\"frame[frameId]\""));
  // The build ends the process, so it runs in a child. The pattern is matched against the child's
  // error output, and the report itself is read afterwards from the shared data folder.
  EXPECT_EXIT(Created(text), testing::ExitedWithCode(1), "not-visited-marked.xml");
  EXPECT_NE(ReportText().find("<<id=\"frame0\">>"), std::string::npos) << ReportText();
}

TEST_F(AnimationKindsTest, AGridIsCutFromTheTopLeftInReadingOrderAndMustHoldEveryFrame) {
  Animation* grid = Add("grid", Grid(200, 64, 64, 32, 6));
  UsingPointer<Animation> use(grid);
  // The picture holds 200 / 64 = 3 whole columns, with 8 pixels left over at the right, and 64 /
  // 32 = 2 rows. y counts from the bottom, so the top row, which comes first, has y = 32.
  const int cells[6][2] = {{0, 32}, {64, 32}, {128, 32}, {0, 0}, {64, 0}, {128, 0}};
  ASSERT_EQ(grid->size(), 6);
  for (int i = 0; i < 6; ++i) {
    PartialTexture* frame = Partial(grid->GetFrame(i));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->_x, cells[i][0]) << i;
    EXPECT_EQ(frame->_y, cells[i][1]) << i;
    EXPECT_EQ(frame->_width, 64);
    EXPECT_EQ(frame->_height, 32);
  }
  // The last frame through the manager's frame names.
  EXPECT_EQ(Partial(Core::resourceManager.GetTexture("animation_frame:grid/-1"))->_x, 128);
  use = WeakObjectSmartPointer<Animation>();
  // The limit is 3 columns x 2 rows = 6, so a seventh frame is refused when the animation is
  // built, not when the frame is fetched.
  EXPECT_EQ(CaptureFailure([this] { Created(Grid(200, 64, 64, 32, 7)); }).Head(),
            "Error: The attribute \"count\" of <OneTextureAnimation> is \"7\": it must be between 1 and 6");
  // A cell one pixel wider than the picture is reported by its width, not as a count that does not
  // fit.
  EXPECT_EQ(CaptureFailure([this] { Created(Grid(200, 64, 201, 32, 1)); }).Head(),
            "Error: The attribute \"frameWidth\" of <OneTextureAnimation> is \"201\": it must be between 1 and 200");
}

TEST_F(AnimationKindsTest, PackedFramesTurnTheCompanionsTopDownValuesUpwardAndKeepTheirWholeSize) {
  WritePlain("packed.png", 64, 64);
  // The element below names the picture alone; the companion is found beside it under the same
  // name with the ending xml.
  _folder.Write("packed.xml",
                "<frames count=\"2\">"
                "<frame width=\"10\" height=\"6\" x=\"0\" y=\"0\" frameWidth=\"20\" frameHeight=\"16\" innerX=\"3\" innerY=\"2\"/>"
                "<frame width=\"4\" height=\"8\" x=\"10\" y=\"20\" frameWidth=\"8\" frameHeight=\"12\" innerX=\"0\" innerY=\"4\"/>"
                "</frames>");
  Animation* packed = Add("packed", "<PackedOneTextureAnimation>" + TextureXml(_folder.File("packed.png")) +
                                        "</PackedOneTextureAnimation>");
  UsingPointer<Animation> use(packed);
  ASSERT_EQ(packed->size(), 2);
  // The companion measures y from the top and the textures from the bottom. For the first frame, y
  // is 64 - 0 - 6 = 58 in the picture and 16 - 2 - 6 = 8 inside the whole frame; for the second,
  // 64 - 20 - 8 = 36 and 12 - 4 - 8 = 0. The x values stay as they are.
  const int expected[2][8] = {
      // partial x, y, width, height; inner x, y; whole width, height
      {0, 58, 10, 6, 3, 8, 20, 16},
      {10, 36, 4, 8, 0, 0, 8, 12},
  };
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // A packed frame has two layers: the outer one gives the whole size and the place of the image
    // in it, and its base is the part cut from the picture.
    auto* frame = dynamic_cast<TransparentExtensionTexture*>(packed->GetFrame(i).GetPointer()._object);
    ASSERT_NE(frame, nullptr);
    auto* image = dynamic_cast<PartialTexture*>(frame->_base._object);
    ASSERT_NE(image, nullptr);
    const int actual[8] = {image->_x,  image->_y,  image->_width,      image->_height,
                           frame->_x, frame->_y, frame->_wholeWidth, frame->_wholeHeight};
    EXPECT_EQ(std::vector<int>(actual, actual + 8), std::vector<int>(expected[i], expected[i] + 8));
    // To its users the frame has the whole width, 20 and 8, and not the 10 and 4 that were cut
    // out.
    EXPECT_EQ(frame->GetRectangle().width, expected[i][6]);
  }
}

TEST_F(AnimationKindsTest, ACompanionWithAnotherFrameCountFailsAndUnreadContentIsReported) {
  WritePlain("packed.png", 64, 64);
  const std::string frame =
      "<frame width=\"1\" height=\"1\" x=\"0\" y=\"0\" frameWidth=\"1\" frameHeight=\"1\" innerX=\"0\" innerY=\"0\"/>";
  const std::string animation =
      "<PackedOneTextureAnimation>" + TextureXml(_folder.File("packed.png")) + "</PackedOneTextureAnimation>";
  // The second member is a pattern for the child's error output. Its closing line break pins the
  // end of the message, so a count of 1 cannot match a longer number. The height 65 is one more
  // than the 64 rows of the picture.
  const std::pair<std::string, const char*> companions[] = {
      {"<frames count=\"2\">" + frame + "</frames>",
       "Error: The attribute \"count\" of <frames> is \"2\": it must be the number of <frame> elements, 1\n"},
      {"<frames count=\"1\">" + frame + frame + "</frames>",
       "Error: The attribute \"count\" of <frames> is \"1\": it must be the number of <frame> elements, 2\n"},
      {"<frames count=\"0\"/>", "Error: <frames> holds no <frame>\n"},
      {"<frames count=\"1\">" + std::string("<frame width=\"1\" height=\"65\" x=\"0\" y=\"0\" frameWidth=\"1\" "
                                              "frameHeight=\"65\" innerX=\"0\" innerY=\"0\"/>") + "</frames>",
       "Error: The attribute \"height\" of <frame> is \"65\": it must be between 1 and 64\n"},
      // The whole frame and the place in it are sizes and offsets within the coordinates.
      {"<frames count=\"1\">" + std::string("<frame width=\"1\" height=\"1\" x=\"0\" y=\"0\" frameWidth=\"100001\" "
                                              "frameHeight=\"1\" innerX=\"0\" innerY=\"0\"/>") + "</frames>",
       "Error: The attribute \"frameWidth\" of <frame> is \"100001\": it must be between 1 and 100000\n"},
      {"<frames count=\"1\">" + std::string("<frame width=\"1\" height=\"1\" x=\"0\" y=\"0\" frameWidth=\"1\" "
                                              "frameHeight=\"1\" innerX=\"2147483647\" innerY=\"0\"/>") + "</frames>",
       "Error: The attribute \"innerX\" of <frame> is \"2147483647\": it must be between 0 and 100000\n"},
  };
  for (const auto& companion : companions) {
    SCOPED_TRACE(companion.first);
    // The companion is rewritten before the child starts, because the child reads it from disk
    // while building the animation.
    _folder.Write("packed.xml", companion.first);
    EXPECT_EXIT(Created(animation), testing::ExitedWithCode(1), companion.second);
  }
  // The count and the frame are valid here, so the build gets as far as the check for unread
  // content. Both an unknown attribute and an unknown element must be reported.
  _folder.Write("packed.xml", "<frames count=\"1\" name=\"walk\">" + frame + "<note/></frames>");
  EXPECT_EXIT(Created(animation), testing::ExitedWithCode(1), "not-visited-marked.xml");
  std::string report = ReportText();
  EXPECT_NE(report.find("<<name=\"walk\">>"), std::string::npos) << report;
  EXPECT_NE(report.find("<<note/>>"), std::string::npos) << report;
}

TEST_F(AnimationKindsTest, AnOwningAnimationHoldsItsFramesInUseWhileAnyUserHoldsIt) {
  Animation* grid = Add("grid", Grid(64, 32, 32, 32, 2));
  // The source is fetched through the concrete type, so its users can be counted while the
  // animation itself is unused.
  ObjectSmartPointer<Texture> source = static_cast<OneTextureAnimation*>(grid)->source;
  EXPECT_EQ(Users(source), 0);
  {
    UsingPointer<Animation> first(grid);
    {
      // A second user raises the animation's own count to 2. When he leaves, the first still holds
      // it, so the frames checked next must remain in use, each counted once.
      UsingPointer<Animation> second(grid);
      EXPECT_EQ(grid->_referenceCount, 2);
    }
    EXPECT_EQ(PartialUsers(grid, 0), 1);
    EXPECT_EQ(PartialUsers(grid, 1), 1);
    // Each loaded frame holds the source once.
    EXPECT_EQ(Users(source), 2);
  }
  // With the last user gone the frames are released, and through them the source; the animation
  // itself stays in the manager.
  EXPECT_EQ(PartialUsers(grid, 0), 0);
  EXPECT_EQ(Users(source), 0);
  // The first two calls fail because nobody uses the animation. The other two take a use of their
  // own, so that the check of the position is reached, just below and just above the valid range 0
  // to 1.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[grid] { grid->size(); }, "Assertion failed: _using.size() > 0"},
      {[grid] { grid->GetFrame(0); }, "Assertion failed: _using.size() > 0"},
      {[grid] { UsingPointer<Animation> use(grid); grid->GetFrame(-1); }, "Assertion failed: 0 <= pos && pos < _size"},
      {[grid] { UsingPointer<Animation> use(grid); grid->GetFrame(2); }, "Assertion failed: 0 <= pos && pos < _size"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaptureFailure(c.first).Head(), c.second);
  }
}

TEST_F(AnimationKindsTest, ASubsetHoldsItsBaseInUseAndIndexesFromItsStart) {
  // Four cells of 32 pixels start at x = 0, 32, 64 and 96, so x tells which base frame the subset
  // gives.
  Animation* grid = Add("grid", Grid(128, 32, 32, 32, 4));
  Animation* subset = Add("subset", "<SubsetAnimation base=\"grid\" start=\"1\" count=\"2\"/>");
  {
    UsingPointer<Animation> use(subset);
    // Using the subset takes one use of its base, which the test itself never does here.
    EXPECT_EQ(grid->_referenceCount, 1);
    EXPECT_EQ(subset->size(), 2);
    // Index 0 is base frame 0 + 1, at x = 32, and index 1 is base frame 2, at x = 64.
    EXPECT_EQ(Partial(subset->GetFrame(0))->_x, 32);
    EXPECT_EQ(Partial(subset->GetFrame(1))->_x, 64);
    EXPECT_EQ(CaptureFailure([subset] { subset->GetFrame(-1); }).Head(),
              "Assertion failed: 0 <= index && index < _count");
    // Index 2 would be base frame 3, which exists, but it lies outside the subset's own count of
    // 2.
    EXPECT_EQ(CaptureFailure([subset] { subset->GetFrame(2); }).Head(),
              "Assertion failed: 0 <= index && index < _count");
  }
  EXPECT_EQ(grid->_referenceCount, 0);
  EXPECT_EQ(PartialUsers(grid, 1), 0);
  // Frames past the base are told when the base is taken into use, at the subset's element, and leave
  // nothing in use.
  Animation* beyond = Add("beyond", "<SubsetAnimation base=\"grid\" start=\"3\" count=\"2\"/>");
  // 3 + 2 = 5 passes the base's 4 frames. Building the subset succeeded; the error comes with the
  // first use.
  const testsupport::ReportedFailure past = CaptureFailure([beyond] { UsingPointer<Animation> use(beyond); });
  EXPECT_EQ(past.Head(),
            "Error: The attribute \"count\" of <SubsetAnimation> is \"2\": it must be such that the frames from "
            "\"start\" lie within the 4 of its animation");
  EXPECT_EQ(grid->_referenceCount, 0);
  EXPECT_EQ(beyond->_referenceCount, 0);
  // This is the largest subset allowed from start 2, as 2 + 2 = 4 equals the size of the base.
  // Index 1 is base frame 3, at x = 96.
  Animation* whole = Add("whole", "<SubsetAnimation base=\"grid\" start=\"2\" count=\"2\"/>");
  // The temporary use lasts to the end of the full expression, so _x is read while the frame is
  // still held.
  EXPECT_EQ(Partial(UsingPointer<Animation>(whole).GetPointer()->GetFrame(1))->_x, 96) << "the base's last frame";
  // These fail while the element is read, the unknown base included. With start at the largest int
  // there is no room for a count at all, which keeps start + count from overflowing.
  const std::pair<const char*, const char*> cases[] = {
      {"<SubsetAnimation base=\"none\" start=\"0\" count=\"1\"/>", "Error: Animation none not found"},
      {"<SubsetAnimation base=\"grid\" start=\"-1\" count=\"1\"/>",
       "Error: The attribute \"start\" of <SubsetAnimation> is \"-1\": it must be 0 or more"},
      {"<SubsetAnimation base=\"grid\" start=\"0\" count=\"0\"/>",
       "Error: The attribute \"count\" of <SubsetAnimation> is \"0\": it must be between 1 and the largest int less "
       "\"start\""},
      {"<SubsetAnimation base=\"grid\" start=\"2147483647\" count=\"2\"/>",
       "Error: The attribute \"count\" of <SubsetAnimation> is \"2\": it must be between 1 and the largest int less "
       "\"start\""},
      {"<Animation base=\"grid\" start=\"0\" count=\"1\"/>",
       "Error: <Animation> may not stand in <Animations>, which holds <SubsetAnimation>, <TextureSetAnimation>, "
       "<OneTextureAnimation>, <PackedOneTextureAnimation> and <CutJoinAnimation>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(CaptureFailure([&] { Created(c.first); }).Head(), c.second);
  }
}

TEST_F(AnimationKindsTest, ACutJoinHoldsThePartsFramesButNotTheirAnimations) {
  // The fixture returns the textures of each animation, so frames can be compared by identity and
  // their users counted one by one.
  std::vector<ObjectSmartPointer<Texture>> first = AddAnimation("first", 4);
  std::vector<ObjectSmartPointer<Texture>> second = AddAnimation("second", 4);
  Animation* join = Add("join",
                        "<CutJoinAnimation><part base=\"first\" start=\"1\" count=\"2\"/>"
                        "<part base=\"second\" start=\"0\" count=\"3\"/></CutJoinAnimation>");
  {
    UsingPointer<Animation> use(join);
    ASSERT_EQ(join->size(), 5);
    // The parts follow each other in the order of their elements: frames 1 and 2 of the first,
    // then 0 to 2 of the second, 2 + 3 = 5 in all.
    const Texture* expected[5] = {first[1]._object, first[2]._object, second[0]._object, second[1]._object,
                                  second[2]._object};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(join->GetFrame(i).GetPointer()._object, expected[i]) << i;
    }
    // Unlike a subset, the join does not keep its parts' animations in use. It holds the chosen
    // textures themselves, so frame 0 of the first and frame 3 of the second have no user.
    EXPECT_EQ(Core::resourceManager._animations["first"]->_referenceCount, 0);
    EXPECT_EQ(Users(first[0]), 0);
    EXPECT_EQ(Users(first[1]), 1);
    EXPECT_EQ(Users(second[2]), 1);
    EXPECT_EQ(Users(second[3]), 0);
    EXPECT_EQ(CaptureFailure([join] { join->GetFrame(5); }).Head(),
              "Assertion failed: 0 <= index && index < (int)_using.size()");
  }
  EXPECT_EQ(Users(first[1]), 0);
  EXPECT_EQ(Users(second[0]), 0);
  // The size is taken from the frames in use, so an unused join has none to give and asserts
  // instead of returning 0.
  EXPECT_EQ(CaptureFailure([join] { join->size(); }).Head(), "Assertion failed: _using.size() > 0");
  // The first part is valid and its four frames are taken before the second fails with 3 + 2 = 5
  // over 4. The failure must therefore undo uses already made, and leave the join unused.
  Animation* past = Add("past",
                        "<CutJoinAnimation><part base=\"first\" start=\"0\" count=\"4\"/>"
                        "<part base=\"second\" start=\"3\" count=\"2\"/></CutJoinAnimation>");
  EXPECT_EQ(CaptureFailure([past] { UsingPointer<Animation> use(past); }).Head(),
            "Error: The attribute \"count\" of <part> is \"2\": it must be such that the frames from \"start\" lie "
            "within the 4 of its animation");
  EXPECT_EQ(past->_referenceCount, 0);
  EXPECT_EQ(Users(first[3]), 0) << "the frames taken before are given back";
  // These are refused when the join is built: no part at all, a child of another name after a
  // valid part, and a start or count out of range.
  const std::pair<const char*, const char*> cases[] = {
      {"<CutJoinAnimation/>", "Error: <CutJoinAnimation> holds no element"},
      {"<CutJoinAnimation><part base=\"first\" start=\"0\" count=\"1\"/><piece/></CutJoinAnimation>",
       "Error: <piece> may not stand in <CutJoinAnimation>, which holds <part>"},
      {"<CutJoinAnimation><part base=\"first\" start=\"-1\" count=\"1\"/></CutJoinAnimation>",
       "Error: The attribute \"start\" of <part> is \"-1\": it must be 0 or more"},
      {"<CutJoinAnimation><part base=\"first\" start=\"0\" count=\"0\"/></CutJoinAnimation>",
       "Error: The attribute \"count\" of <part> is \"0\": it must be between 1 and the largest int less \"start\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(CaptureFailure([&] { Created(c.first); }).Head(), c.second);
  }
}

}  // namespace
