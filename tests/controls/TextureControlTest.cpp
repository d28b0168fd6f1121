// Texture controls built from XML, drawn on the GL device, and answering single events: hit test, cursor, capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>

#include "TextureControlFixture.h"
#include "app/SoundSystem.h"
#include "controls/MovableTextureControl.h"
#include "controls/StaticTextureControl.h"
#include "core/XmlDocumentRead.h"
#include "graphics/NativeTexture.h"
#include "graphics/ReferenceCountingTexture.h"
#include "platform/BassRecorder.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;
using texturetest::Probe;
using texturetest::ProbeElement;
using texturetest::TextureElement;

// Looping over both names checks that a rule holds alike for the texture that stays put and for
// the one that can be dragged.
const char* const CLASSES[] = {"StaticTextureControl", "MovableTextureControl"};

// Tests reach a control in two ways. Build puts a parentless one into _control, and Move, Press
// and Release then hand single events to it, so Build must run first. The tree tests go through
// the base fixture's loaders instead and leave _control empty.
class TextureControlTest : public texturetest::TextureControlTest {
 protected:
  // The control is gone by TearDown; its pointer's destructor may not throw here.
  ~TextureControlTest() noexcept override {}
  void TearDown() override {
    // Assigning an empty pointer lets go of the control before the base fixture takes its own
    // state down. In the other order the control would outlive that state.
    _control = ObjectSmartPointer<Control>();
    texturetest::TextureControlTest::TearDown();
  }

  // Builds one control without a parent, as the factory builds it from its element.
  void Build(const std::string& element) {
    // The document is read straight from the string's memory as a begin and end pair, so no file
    // is involved. That is why the expected failures speak of an element made in memory.
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(element.data(), element.data() + element.size()));
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), document->GetRoot());
    // This has to follow the construction, because attributes count as visited only once the
    // control's constructor has read them. An attribute that is left over fails here, inside
    // Build.
    document->GetRoot()->CheckAllVisited();
  }

  // One move at (x, y) delivered to the control alone; the event afterwards.
  ObjectSmartPointer<MouseMoveEvent> Move(int x, int y, bool captured, bool handledAbove = false) {
    // The event is owned here and lent to the control as a weak pointer. Returning it lets the
    // caller read the flags that the control set.
    ObjectSmartPointer<MouseMoveEvent> event(new MouseMoveEvent(x, y, captured));
    // Marking the event before delivery plays the part of a control higher up that has already
    // claimed the move.
    if (handledAbove) {
      event->SetMouseHandled();
    }
    _control->MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(event));
    return event;
  }
  // The argument is the capture state before delivery and the result the state after it.
  // Press(false) returning true means that this control took the press, while Press(true)
  // returning true means that it left another's press alone.
  bool Press(bool captured) {
    ObjectSmartPointer<MouseDownEvent> event(new MouseDownEvent(captured));
    _control->MouseDown(WeakObjectSmartPointer<MouseDownEvent>(event));
    return event->IsMouseCaptured();
  }
  // Read the result the other way round from Press: Release(true) returning false means that the
  // control gave up its own hold, and true means that the press belongs to another control.
  bool Release(bool captured) {
    ObjectSmartPointer<MouseUpEvent> event(new MouseUpEvent(captured));
    _control->MouseUp(WeakObjectSmartPointer<MouseUpEvent>(event));
    return event->IsMouseCaptured();
  }

  // The use count of a texture loaded on use.
  static int UseCount(const std::string& id) {
    Texture* texture = Core::resourceManager.FindTexture(id).operator->();
    // The pointer form of the cast gives null on a mismatch, so the other native texture kind can
    // be tried next.
    if (auto* asIs = dynamic_cast<ReferenceCountingTexture<AsIsNativeTexture>*>(texture)) {
      return asIs->_referenceCount;
    }
    // The reference form throws std::bad_cast if the texture is of neither kind. The test then
    // fails instead of reading a wrong count.
    return dynamic_cast<ReferenceCountingTexture<Pow2NativeTexture>&>(*texture)._referenceCount;
  }

  ObjectSmartPointer<Control> _control;
};

TEST_F(TextureControlTest, ATreeOfTextureControlsLoadsWithEveryPartReadAndHoldsItsTexturesWhileItLives) {
  for (const char* className : CLASSES) {
    // The outer texture carries a nested texture and a probe, so the load covers a texture control
    // both as a parent and as a child.
    LoadOnFloor(TextureElement(
        className, "counted", 30, 40,
        TextureElement("StaticTextureControl", "animation_frame:cells/-1", 1, 2) + ProbeElement("child", 3, 4, 5, 6)));
    auto& texture = ChildOf<SingleTextureControl>("floor");
    EXPECT_EQ(texture.GetInParentPos(), Point(30, 40)) << className;
    EXPECT_EQ(Probe("child").GetParent().operator->(), &texture) << className;
    EXPECT_EQ(UseCount("counted"), 1) << className;
    // Dropping the root container destroys the whole tree, and with it the hold on the texture.
    // The count returns to 0, so the second class also starts from 0 and can expect exactly 1.
    // Nothing may use the texture reference after this line.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    EXPECT_EQ(UseCount("counted"), 0) << className;
  }
}

TEST_F(TextureControlTest, AMissingOrUnknownTextureFailsWhileTheControlIsBuilt) {
  // Each row breaks one part of an otherwise complete element. The row with id instead of
  // textureId expects the same message as an empty <texture>, because a wrongly named attribute
  // does not stand in for the required one.
  struct Row {
    const char* element;  // after the class name
    const char* failure;
  };
  // "{}" stands for the class name.
  const Row rows[] = {
      {"<position x=\"0\" y=\"0\"/>",
       "Error: <{}> holds no <texture> (an element made in memory, read from no file)"},
      {"<position x=\"0\" y=\"0\"/><texture/>",
       "Error: Required attribute \"textureId\" of <texture> not found (an element made in memory, read from no file)"},
      {"<position x=\"0\" y=\"0\"/><texture id=\"atlas\"/>",
       "Error: Required attribute \"textureId\" of <texture> not found (an element made in memory, read from no file)"},
      {"<position x=\"0\" y=\"0\"/><texture textureId=\"nosuch\"/>", "Error: Texture nosuch not found"},
      {"<texture textureId=\"atlas\"/>",
       "Error: <{}> holds no <position> (an element made in memory, read from no file)"},
  };
  for (const char* className : CLASSES) {
    for (const Row& row : rows) {
      std::string element = std::string("<") + className + ">" + row.element + "</" + className + ">";
      testsupport::ReportedFailure failure = CaptureFailure([&] { Build(element); });
      EXPECT_TRUE(failure.failed) << element;
      std::string expected = row.failure;
      // Only the first "{}" is replaced, which is enough because no row holds more than one. Rows
      // without it, such as the unknown texture, are compared as they stand.
      if (expected.find("{}") != std::string::npos) {
        expected.replace(expected.find("{}"), 2, className);
      }
      EXPECT_EQ(failure.Head(), expected) << element;
    }
  }
}

TEST_F(TextureControlTest, AnAttributeThatTheTextureElementDoesNotUseIsReportedUnread) {
  for (const char* className : CLASSES) {
    std::string element = std::string("<") + className +
                          "><position x=\"0\" y=\"0\"/><texture textureId=\"atlas\" alpha=\"1\"/></" + className + ">";
    // The control itself builds, since position and textureId are valid. The failure comes from
    // the visited check at the end of Build.
    testsupport::ReportedFailure failure = CaptureFailure([&] { Build(element); });
    EXPECT_NE(failure.Head().find("not-visited-marked.xml"), std::string::npos) << failure.message;
    // The failure only names the report file, so the attribute has to be looked up in the file's
    // text, where the unread one stands between double angle brackets.
    EXPECT_NE(_folder.Read("not-visited-marked.xml").find("<<alpha=\"1\">>"), std::string::npos)
        << _folder.Read("not-visited-marked.xml");
  }
}

// The test picture at (100, 100) with two children: an atlas cell over its hole and the whole atlas
// reaching out of its left edge.
TEST_F(TextureControlTest, TheTextureIsDrawnAtTheAbsolutePositionUnderTheChildren) {
  const samples::Picture picture = samples::TestPicture();
  // Cell 5 in rows of four gives column 5 % 4 = 1 and row 3 - 5 / 4 = 2, which are the numbers the
  // expected colour is taken from below.
  const int cell = 5;  // in reading order: column 1, row 2 counted from the bottom
  for (const char* className : CLASSES) {
    LoadTree(
        TextureElement(className, "test_picture", 100, 100,
                       TextureElement("StaticTextureControl", "animation_frame:cells/" + std::to_string(cell), 60, 5) +
                           TextureElement("MovableTextureControl", "atlas", -30, 40)));
    // The second class draws the same picture over the first one's.
    Root().Draw();
    ReadBack();
    // The area starts at x = 100 - 30 = 70, where the atlas sticks out, and is 130 wide to reach
    // the picture's right edge. Its height of 104 is the atlas offset 40 plus its 64 rows.
    ExpectArea(70, 100, 130, 104, [&](int column, int row) -> D3DCOLOR {
      int x = column - 30, y = row;  // inside the picture
      // Children are tested before the picture because they are drawn over it. The atlas covers x
      // from -30 to 33 and the cell x from 60 to 75, so the two never compete for a pixel.
      if (x < 34 && y >= 40) {
        return samples::AtlasCellColor((x + 30) / samples::ATLAS_CELL, (y - 40) / samples::ATLAS_CELL);
      }
      if (x >= 60 && x < 76 && y >= 5 && y < 21) {
        return samples::AtlasCellColor(cell % 4, 3 - cell / 4);
      }
      // The range tests must come first: they stop the expression before picture.At is asked for a
      // pixel outside the picture. An alpha byte of 0 leaves the background visible.
      if (x < 0 || y >= 60 || (picture.At(x, y) >> 24) == 0) {
        return GREY;
      }
      return picture.At(x, y);
    });
  }
}

TEST_F(TextureControlTest, AMoveOnAnOpaquePixelIsClaimedAndOnlyAnIdleMovableTextureShowsTheActiveCursor) {
  // The captured and handledAbove fields go into the event, and handled and cursor are what it
  // must show afterwards. A hole behaves like the outside, so a move there stays free for whatever
  // lies beneath.
  struct Row {
    const char* className;
    int x, y;
    bool captured, handledAbove;
    bool handled, cursor;
    const char* what;
  };
  const Row rows[] = {
      {"StaticTextureControl", 50, 30, false, false, true, false, "opaque"},
      {"StaticTextureControl", 75, 15, false, false, false, false, "hole"},
      {"StaticTextureControl", 50, 30, true, false, true, false, "opaque, another control's press"},
      {"StaticTextureControl", 50, 30, false, true, true, false, "opaque, claimed above"},
      {"MovableTextureControl", 50, 30, false, false, true, true, "opaque"},
      {"MovableTextureControl", 75, 15, false, false, false, false, "hole"},
      {"MovableTextureControl", 100, 30, false, false, false, false, "outside"},
      {"MovableTextureControl", 50, 30, true, false, true, false, "opaque, another control's press"},
      {"MovableTextureControl", 50, 30, false, true, true, false, "opaque, claimed above"},
  };
  for (const Row& row : rows) {
    // A new control for each row keeps the position remembered from one move out of the next row.
    // At (0, 0) without a parent, mouse coordinates are also picture coordinates.
    Build(TextureElement(row.className, "test_picture", 0, 0));
    ObjectSmartPointer<MouseMoveEvent> event = Move(row.x, row.y, row.captured, row.handledAbove);
    EXPECT_EQ(event->IsMouseHandled(), row.handled) << row.className << ", " << row.what;
    EXPECT_EQ(event->IsCursorSet(), row.cursor) << row.className << ", " << row.what;
    // No press was made in this test, so even a move marked as captured belongs to someone else
    // and must not be confirmed.
    EXPECT_FALSE(event->IsCaptureConfirmed()) << row.className << ", " << row.what;
  }
}

TEST_F(TextureControlTest, AHeldTextureConfirmsEveryMoveAndADraggedOneShowsThePressedCursorWithoutClaimingTheMove) {
  for (const char* className : CLASSES) {
    Build(TextureElement(className, "test_picture", 0, 0));
    // The press carries no coordinates, so the control grabs at the point of the last move, here
    // (50, 30).
    Move(50, 30, false);
    // The assertion stops the test here, because the captured move and the release below make
    // sense only once the press has been taken.
    ASSERT_TRUE(Press(false)) << className;
    ObjectSmartPointer<MouseMoveEvent> event = Move(90, 50, true);
    EXPECT_TRUE(event->IsCaptureConfirmed()) << className;
    bool movable = std::string(className) == "MovableTextureControl";
    EXPECT_EQ(event->IsCursorSet(), movable) << className;
    EXPECT_FALSE(event->IsMouseHandled()) << className;
    // The pointer went from (50, 30) to (90, 50), so the movable control shifts by (40, 20) while
    // the static one stays at the origin.
    EXPECT_EQ(_control->GetInParentPos(), movable ? Point(40, 20) : Point(0, 0)) << className;
    EXPECT_FALSE(Release(true)) << className;
    // A press that another control holds goes by.
    Move(90, 50, false);
    EXPECT_TRUE(Press(true)) << className;
    EXPECT_TRUE(Release(true)) << className;
  }
}

// The capture bookkeeping: a press needs a move seen first, and an uncaptured event while this
// control believes it holds the press is a broken delivery.
TEST_F(TextureControlTest, EventsThatContradictTheCaptureBookkeepingFail) {
  // The events are stored as functions so that they run later, inside the failure capture, and not
  // while the table is being filled.
  struct Row {
    const char* className;
    std::function<void()> events;
    const char* failure;
  };
  // This brings a control to the state in which it holds the press. Each event that follows it in
  // the table is uncaptured and so contradicts that state.
  auto held = [this] {
    Move(50, 30, false);
    Press(false);
  };
  const Row rows[] = {
      {"StaticTextureControl", [this] { Press(false); }, "Assertion failed: _isSet"},
      {"MovableTextureControl", [this] { Press(false); }, "Assertion failed: _isSet"},
      {"StaticTextureControl", [&] { held(), Press(false); }, "Assertion failed: !_isMouseCapturedByThis"},
      {"StaticTextureControl", [&] { held(), Release(false); }, "Assertion failed: !_isMouseCapturedByThis"},
      {"StaticTextureControl", [&] { held(), Move(50, 30, false); }, "Assertion failed: !_isMouseCapturedByThis"},
      {"MovableTextureControl", [&] { held(), Press(false); }, "Assertion failed: !_isInDragging"},
      {"MovableTextureControl", [&] { held(), Release(false); }, "Assertion failed: !_isInDragging"},
      {"MovableTextureControl", [&] { held(), Move(50, 30, false); }, "Assertion failed: !_isInDragging"},
  };
  for (const Row& row : rows) {
    // Building outside the capture keeps a construction error from passing as the expected
    // assertion. It also replaces the control that the previous row left in the middle of a press.
    Build(TextureElement(row.className, "test_picture", 0, 0));
    testsupport::ReportedFailure failure = CaptureFailure(row.events);
    EXPECT_EQ(failure.Head(), row.failure) << row.className;
  }
}

// The sample data's list and a screen of texture controls on it, loaded as the game loads its first screen.
class SampleScreenTest : public GLPixelFixture {
 protected:
  void SetUp() override {
    GLPixelFixture::SetUp();
    // The data is copied into the test's own folder, so the test can write its screen file beside
    // it and leave the source tree alone.
    std::filesystem::copy(std::string(QUENBOR_SOURCE_DIR) + "/data", _folder.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The list's samples and track load on the recording sound layer.
    _previousBass = platform::SetBassBackend(&_bass);
    // Init comes after the backend swap, so its sound calls land in the recorder and not in a real
    // device.
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
  }
  void TearDown() override {
    // The tree goes first because its controls hold textures that belong to the resource manager,
    // which is emptied next.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    Core::resourceManager.Clear();
    Core::resourceManager._frameAnimations.Clear();
    Core::resourceManager._oldAnimations.Clear();
    Core::resourceManager._strings.clear();
    // A fresh sound system forgets the list's names, so that another list may use them again.
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    // The global object is rebuilt in its own storage. A live object has to stand there again,
    // since later tests use it and the program destroys it once more at exit.
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    // The old backend returns only after the sound system was freed and rebuilt, so those calls
    // still reach the recorder. It must return before the fixture dies, because _bass is a member
    // of it.
    platform::SetBassBackend(_previousBass);
    GLPixelFixture::TearDown();
  }

  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

TEST_F(SampleScreenTest, AScreenOfTextureControlsOnTheSampleListLoadsAndDraws) {
  Begin();
  // The list must be loaded before the tree, since a control looks up its texture while it is
  // built and fails if the name is unknown.
  Core::resourceManager.LoadFromFile("resources\\resources.xml");
  _folder.Write("first.xml",
                "<ControlContainer>" +
                    TextureElement("StaticTextureControl", "picture", 350, 270,
                                   TextureElement("MovableTextureControl", "animation_frame:walk/1", 20, 20)) +
                    "</ControlContainer>");
  LoadControlTree(Core::dataFolder + "first.xml");
  Core::rootContainer->Update(1.0f / 60);
  Core::rootContainer->Draw();
  ReadBack();
  const samples::Picture picture = samples::TestPicture();
  // Screen points are written as the control's corner plus a point in the picture. The hole at
  // (75, 15) must show the background on this loaded screen too.
  EXPECT_EQ(At(350 + 50, 270 + 30), picture.At(50, 30));
  EXPECT_EQ(At(350 + 75, 270 + 15), GREY);
  // The child at (20, 20) shows frame index 1, whose colour is number 2 in the samples. The two
  // points lie 15 pixels apart on both axes, so the frame is checked near opposite corners.
  EXPECT_EQ(At(350 + 20, 270 + 20), samples::WalkFrameColor(2));
  EXPECT_EQ(At(350 + 35, 270 + 35), samples::WalkFrameColor(2));
}

}  // namespace
