// LongLifeStorageControl and LongLifeParentControl: the hand-over between parents, the two-update
// life of a handed-back child, parents that outlive their storage, and the checks.
#include "controls/LongLifeParentControl.h"
#include "controls/LongLifeStorageControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NoteControl.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

namespace {

using notetest::NoteControl;
using testsupport::CaptureFailure;

// Holds one storage named "store" and at most one current parent. A parent takes the stored child
// when it is created, or a fresh one made from the template, and hands it back when it is
// destroyed. The storage then keeps it for two updates.
class LongLifeTest : public testsupport::LogInTempFolder {
 protected:
  void SetUp() override {
    LogInTempFolder::SetUp();
    ControlFactory::RegisterControl("NoteControl", &ControlFactory::Construct<NoteControl>);
    TemplateLib::AddTemplate(
        "kept", testsupport::ParseElement("<NoteControl id=\"kept\"><position x=\"5\" y=\"6\"/></NoteControl>"));
    _storageControl = Build(
        "<LongLifeStorageControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"store\"/><template name=\"kept\"/>"
        "</LongLifeStorageControl>");
    // A plain pointer into the control that _storageControl owns, valid only while that one is
    // set.
    _storage = _storageControl.DynamicCast<LongLifeStorageControl>()._object;
  }
  // The parent goes first, so its child is handed back to a storage that still exists, and the
  // storage then releases it. The template and the control name are removed once nothing uses
  // them.
  void TearDown() override {
    _parent = ObjectSmartPointer<Control>();
    _storageControl = ObjectSmartPointer<Control>();
    TemplateLib::RemoveTemplate("kept");
    ControlFactory::UnregisterControl("NoteControl");
    LogInTempFolder::TearDown();
  }

  // Controls are built without a parent, so their position in the XML is also their screen
  // position.
  static ObjectSmartPointer<Control> Build(const std::string& text) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(text);
    ObjectSmartPointer<Control> control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    return control;
  }
  // The position (100, 200) is far from the (5, 6) of the note, so a note placed relative to its
  // parent would show up at once.
  static ObjectSmartPointer<Control> NewParent(const std::string& storageName = "store") {
    return Build("<LongLifeParentControl><position x=\"100\" y=\"200\"/><storage receiverName=\"" + storageName +
                 "\"/></LongLifeParentControl>");
  }
  // The one live note, which the current parent or the storage holds.
  static NoteControl& Note() {
    EXPECT_EQ(NoteControl::Live().size(), 1u);
    return *NoteControl::Live().back();
  }

  // Held through a standard container, whose destructor does not throw: the storage, then the parent.
  std::vector<ObjectSmartPointer<Control>> _slots = std::vector<ObjectSmartPointer<Control>>(2);
  // These refer to elements of _slots, which therefore has to be declared before them and must
  // keep its size of two.
  ObjectSmartPointer<Control>& _storageControl = _slots[0];
  ObjectSmartPointer<Control>& _parent = _slots[1];
  LongLifeStorageControl* _storage = nullptr;
};

// A child placed under this parent would stand at (105, 206) and move along with it. The note
// stays at (5, 6), yet it gets the parent's Draw and Update. The storage keeps no hold on a child
// it has given out.
TEST_F(LongLifeTest, AParentOfAnEmptyStorageShowsAFreshParentlessInstanceAtItsOwnScreenPosition) {
  _parent = NewParent();
  NoteControl& note = Note();
  EXPECT_EQ(note._id, "kept");
  EXPECT_TRUE(note.GetParent() == NULL);
  EXPECT_EQ(note.GetAbsolutePosition(), Point(5, 6));
  _parent->SetAbsolutePosition(Point(300, 300));
  EXPECT_EQ(note.GetAbsolutePosition(), Point(5, 6));
  _parent->Draw();
  _parent->Update(0.1f);
  EXPECT_EQ(note._draws, 1);
  EXPECT_EQ(note._updates, 1);
  EXPECT_TRUE(_storage->GetStoredChild() == NULL);
  EXPECT_EQ(_storage->GetFramesToLive(), 0);
}

TEST_F(LongLifeTest, ANewParentBeforeTheSecondUpdateGetsTheSameControlWithItsState) {
  _parent = NewParent();
  NoteControl* note = &Note();
  _parent->Draw();
  // Assigning an empty pointer destroys the parent, and its destructor hands the note to the
  // storage.
  _parent = ObjectSmartPointer<Control>();
  EXPECT_EQ(_storage->GetStoredChild()._object, note);
  EXPECT_EQ(_storage->GetFramesToLive(), 2);
  _storage->Update(0.1f);
  EXPECT_EQ(_storage->GetFramesToLive(), 1);
  _parent = NewParent();
  EXPECT_EQ(&Note(), note);
  // The draw made under the first parent is still counted, which shows that the state came along
  // with the object.
  EXPECT_EQ(note->_draws, 1);
  EXPECT_TRUE(note->GetParent() == NULL);
  EXPECT_TRUE(_storage->GetStoredChild() == NULL);
  EXPECT_EQ(_storage->GetFramesToLive(), 0);
  // Two updates would end the life of a stored child, so these would kill the note if the storage
  // still held it.
  _storage->Update(0.1f);
  _storage->Update(0.1f);
  EXPECT_EQ(&Note(), note) << "a taken child is the parent's alone";
}

// One update leaves the note alive and the second releases it. The next note is told from the old
// one by its draw count, since a new object may well get the address of a freed one.
TEST_F(LongLifeTest, AChildNobodyTakesDiesAtTheSecondUpdateAndTheNextParentGetsAFreshOne) {
  _parent = NewParent();
  NoteControl* note = &Note();
  _parent->Draw();
  _parent = ObjectSmartPointer<Control>();
  _storage->Update(0.1f);
  EXPECT_EQ(&Note(), note);
  _storage->Update(0.1f);
  EXPECT_TRUE(NoteControl::Live().empty());
  EXPECT_EQ(_storage->GetFramesToLive(), 0);
  _parent = NewParent();
  EXPECT_EQ(Note()._draws, 0);
}

// The storage is empty when the second parent comes, so that parent gets a note of its own. The
// first hand-back has counted down from 2 to 1 when the second replaces it. Without a restart at
// 2, the next update would release the second note.
TEST_F(LongLifeTest, ASecondHandBackReleasesTheFirstChildAndStartsTheCountAgain) {
  _parent = NewParent();
  ObjectSmartPointer<Control> second = NewParent();
  ASSERT_EQ(NoteControl::Live().size(), 2u);
  NoteControl* secondNote = NoteControl::Live()[1];
  _parent = ObjectSmartPointer<Control>();
  _storage->Update(0.1f);
  second = ObjectSmartPointer<Control>();
  EXPECT_EQ(&Note(), secondNote);
  EXPECT_EQ(_storage->GetFramesToLive(), 2);
  _storage->Update(0.1f);
  EXPECT_EQ(&Note(), secondNote);
  _storage->Update(0.1f);
  EXPECT_TRUE(NoteControl::Live().empty());
}

TEST_F(LongLifeTest, TheStorageNeitherDrawsNorUpdatesNorPassesInputToItsChild) {
  _parent = NewParent();
  _parent = ObjectSmartPointer<Control>();
  NoteControl& note = Note();
  _storage->Draw();
  // The move goes to (5, 6), the very position of the note, so it would reach the note if the
  // storage passed it on.
  _storage->MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(5, 6, false)));
  _storage->MouseDown(ObjectSmartPointer<MouseDownEvent>(new MouseDownEvent(false)));
  // Just one update, because a second would release the note before its counters are read.
  _storage->Update(0.1f);
  EXPECT_EQ(note._draws + note._moves + note._updates, 0);
}

// Under the holder at (1, 1) the child stands at (6, 7). Once stored it has no parent, so its own
// (5, 6) becomes its screen position.
TEST_F(LongLifeTest, AStoredChildLosesItsParent) {
  ObjectSmartPointer<Control> holder = Build("<NoteControl id=\"holder\"><position x=\"1\" y=\"1\"/></NoteControl>");
  ObjectSmartPointer<XmlElement> xe =
      testsupport::ParseElement("<NoteControl id=\"child\"><position x=\"5\" y=\"6\"/></NoteControl>");
  ObjectSmartPointer<Control> child = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(holder), xe);
  ASSERT_EQ(child->GetAbsolutePosition(), Point(6, 7));
  _storage->StoreChild(child);
  EXPECT_TRUE(child->GetParent() == NULL);
  EXPECT_EQ(child->GetAbsolutePosition(), Point(5, 6));
}

// A screen torn down may destroy the storage before a parent that uses it.
TEST_F(LongLifeTest, AParentThatOutlivesItsStorageReleasesItsChild) {
  _parent = NewParent();
  // Cleared along with the storage, so that no pointer to a destroyed control is left.
  _storage = nullptr;
  _storageControl = ObjectSmartPointer<Control>();
  EXPECT_EQ(NoteControl::Live().size(), 1u);
  // The parent's destructor finds no storage to hand the child to. It must then let the child go
  // without reporting a failure.
  testsupport::ReportedFailure failure = CaptureFailure([&] { _parent = ObjectSmartPointer<Control>(); });
  EXPECT_FALSE(failure.failed) << failure.message;
  EXPECT_TRUE(NoteControl::Live().empty());
}

TEST_F(LongLifeTest, BadStoragesAndBadHandBacksAreReported) {
  _parent = NewParent();
  EXPECT_EQ(CaptureFailure([] { NewParent("nosuch"); }).Head(), "Error: Message receiver 'nosuch' not found");
  // A receiver that does exist but is another kind of control, so the name is found and the check
  // of its type has to refuse it.
  ObjectSmartPointer<Control> other = Build(
      "<ReminderControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"other\"/></ReminderControl>");
  EXPECT_EQ(CaptureFailure([] { NewParent("other"); }).Head(),
            "Error: The attribute \"receiverName\" of <storage> is \"other\": it must be the receiver name of a "
            "<LongLifeStorageControl>");
  EXPECT_EQ(CaptureFailure([&] { _storage->StoreChild(ObjectSmartPointer<Control>()); }).Head(),
            "Assertion failed: child != NULL");
  EXPECT_EQ(CaptureFailure([] { Build("<LongLifeStorageControl><position x=\"0\" y=\"0\"/>"
                                      "<messageReceiver name=\"s2\"/><template/></LongLifeStorageControl>"); })
                .Head(),
            "Error: Required attribute \"name\" of <template> not found (an element made in memory, read from no file)");
  EXPECT_EQ(CaptureFailure([] { Build("<LongLifeParentControl><position x=\"0\" y=\"0\"/><storage/>"
                                      "</LongLifeParentControl>"); })
                .Head(),
            "Error: Required attribute \"receiverName\" of <storage> not found (an element made in memory, read from "
            "no file)");
}

// A storage accepts a template name without checking it; the failure comes when the first parent
// needs a fresh child. The "open" template fails at the same moment, because nothing fills its
// [id] placeholder.
TEST_F(LongLifeTest, AFreshChildFromAnUnknownOrUnfinishedTemplateIsReported) {
  ObjectSmartPointer<Control> storage = Build(
      "<LongLifeStorageControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"unknown\"/>"
      "<template name=\"nosuch\"/></LongLifeStorageControl>");
  EXPECT_EQ(CaptureFailure([] { NewParent("unknown"); }).Head(), "Error: Template nosuch not found");
  TemplateLib::AddTemplate("open", testsupport::ParseElement(
                                       "<NoteControl id=\"[id]\"><position x=\"0\" y=\"0\"/></NoteControl>"));
  ObjectSmartPointer<Control> openStorage = Build(
      "<LongLifeStorageControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"open\"/>"
      "<template name=\"open\"/></LongLifeStorageControl>");
  EXPECT_EQ(CaptureFailure([] { NewParent("open"); }).File(), "gui/TemplateLib.cpp");
  // TearDown removes just "kept", so this template has to be removed here.
  TemplateLib::RemoveTemplate("open");
}

}  // namespace
