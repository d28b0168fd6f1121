// The sample match-three screen's level editor data: the file list, the five dialogs with the controls and answers the field's receiver expects, and the overwrite question's host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/XmlDocument.h"
#include "core/XmlDocumentRead.h"

namespace {

// Checks the sample screen's XML as a tree of elements, without building any control from it. The
// file is parsed afresh for each test, and the helpers flatten a subtree into a list with
// CollectElements and search that list by element name and attribute. The tests compare what they
// find with the receiver names and messages written out in them. Order matters too: an element's
// place in the flattened list stands for its place in the file.
const std::string SCREEN = std::string(QUENBOR_SOURCE_DIR) + "/data/screens/match3.xml";

// Every element below xe, depth first in document order.
void CollectElements(WeakObjectSmartPointer<XmlElement> xe, std::vector<WeakObjectSmartPointer<XmlElement>>& all) {
  for (WeakObjectSmartPointer<XmlElement> child = xe->GetFirstChildElement(); child != NULL;
       child = child->GetNextElement()) {
    // An element goes in before its descendants, so <a><b/></a><c/> gives a, b, c; ReceiverIndex
    // relies on this order.
    all.push_back(child);
    CollectElements(child, all);
  }
}

class EditorSampleDataTest : public testing::Test {
 protected:
  ~EditorSampleDataTest() noexcept override {}

  void SetUp() override {
    _document = ObjectSmartPointer<XmlDocument>(new XmlDocumentRead(SCREEN));
    // A fatal failure here leaves SetUp before the root is used, and the test body is then not
    // run.
    ASSERT_TRUE(_document->GetRoot() != NULL);
    // The tests look at only some of the elements and attributes, so the whole tree is marked as
    // read to keep the rest from being told as unread.
    _document->GetRoot()->MarkAllVisited();
  }
  std::vector<WeakObjectSmartPointer<XmlElement>> Below(WeakObjectSmartPointer<XmlElement> xe) {
    std::vector<WeakObjectSmartPointer<XmlElement>> all;
    CollectElements(xe, all);
    return all;
  }
  // The first match in document order, or a null pointer if no template has the name; a Template
  // without a templateName counts as "".
  WeakObjectSmartPointer<XmlElement> Template(const std::string& name) {
    for (WeakObjectSmartPointer<XmlElement> xe : Below(_document->GetRoot())) {
      if (xe->GetName() == "Template" && xe->GetStringAttributeOrDef("templateName", "") == name) {
        return xe;
      }
    }
    return WeakObjectSmartPointer<XmlElement>();
  }
  // The position among all elements of the control registered under this receiver name, or -1.
  int ReceiverIndex(const std::string& name) {
    std::vector<WeakObjectSmartPointer<XmlElement>> all = Below(_document->GetRoot());
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i]->GetName() == "messageReceiver" && all[i]->GetStringAttribute("name") == name) {
        // The index counts elements of every kind, so it serves to compare two places, not to
        // number the receivers.
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  // The messages that the buttons below xe send to "GameField".
  std::vector<std::string> FieldMessages(WeakObjectSmartPointer<XmlElement> xe) {
    // Messages keep document order and repeats, so a test that compares the whole list also fails
    // on an extra or swapped button.
    std::vector<std::string> messages;
    for (WeakObjectSmartPointer<XmlElement> element : Below(xe)) {
      if (element->GetName() == "message" && element->GetStringAttribute("receiver") == "GameField") {
        messages.push_back(element->GetStringAttribute("value"));
      }
    }
    return messages;
  }
  // Looks only at the descendants of xe, not at xe itself. A missing attribute reads as "", so an
  // empty value would also match elements without the attribute.
  bool Holds(WeakObjectSmartPointer<XmlElement> xe, const std::string& elementName, const std::string& attribute,
             const std::string& value) {
    for (WeakObjectSmartPointer<XmlElement> element : Below(xe)) {
      if (element->GetName() == elementName && element->GetStringAttributeOrDef(attribute, "") == value) {
        return true;
      }
    }
    return false;
  }

  ObjectSmartPointer<XmlDocument> _document;
};

TEST_F(EditorSampleDataTest, TheFiveDialogsHoldTheFieldsAndAnswersTheFieldAsksFor) {
  struct Row {
    const char* name;
    const char* edit;  // the edit field's receiver name, or ""
    std::vector<std::string> answers;
  };
  const Row rows[] = {
      {"LevelNameEditTemplate", "Level name edit", {"Enter level name ok pressed", "Enter level name cancel pressed"}},
      {"SetLevelTimeTemplate", "Level time edit", {"Set level time ok pressed", "Set level time cancel pressed"}},
      {"DeleteLevelDialogTemplate", "", {"Delete level yes pressed", "Delete level no pressed"}},
      {"OverwriteLevelDialogTemplate", "", {"Overwrite level yes pressed", "Overwrite level no pressed"}},
      {"ChipsDialogSelectTemplate", "", {"Select level chips ok"}},
  };
  for (const Row& row : rows) {
    WeakObjectSmartPointer<XmlElement> dialog = Template(row.name);
    // Stops the whole test at the first missing dialog, because the helpers below walk through
    // this pointer.
    ASSERT_TRUE(dialog != NULL) << row.name;
    EXPECT_EQ(FieldMessages(dialog), row.answers) << row.name;
    if (*row.edit != '\0') {
      EXPECT_TRUE(Holds(dialog, "messageReceiver", "name", row.edit)) << row.name;
    }
  }
  // The template is searched as serialized text, so the placeholder may stand in an attribute or
  // in a text at any depth.
  EXPECT_NE(XmlNodeToString(Template("DeleteLevelDialogTemplate")).find("[filename]"), std::string::npos)
      << "the level's name goes into the question";
  // Nine variables are needed, editor_chip0 to editor_chip8.
  for (int kind = 0; kind <= 8; ++kind) {
    EXPECT_TRUE(Holds(Template("ChipsDialogSelectTemplate"), "variable", "name", "editor_chip" + std::to_string(kind)))
        << kind;
  }
}

TEST_F(EditorSampleDataTest, TheFileListAnswersADoubleClickToTheFieldAndTheQuestionCoversTheNameDialog) {
  ASSERT_GE(ReceiverIndex("File listbox"), 0);
  EXPECT_TRUE(Holds(_document->GetRoot(), "doubleClickMessage", "value", "File listbox double click"));
  const int question = ReceiverIndex("Overwrite confirmation modal dialog");
  // A missing host gives -1, so its presence is settled before the two places are compared.
  ASSERT_GE(question, 0);
  // Drawn later and asked first: the question's host comes after the name dialog's host, wherever that is.
  EXPECT_LT(ReceiverIndex("Game field modal dialog"), question);
}

}  // namespace
