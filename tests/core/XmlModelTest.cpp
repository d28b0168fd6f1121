// The XML tree: lists, searches, visit marks, copies and the destructor's check on unread nodes.
#include <gtest/gtest.h>

#include "MadeXml.h"
#include "core/XmlComment.h"
#include "core/XmlDocument.h"
#include "core/XmlOutText.h"
#include "core/XmlText.h"

namespace {

using coretest::Element;
using coretest::NewElement;
using coretest::NewText;

ObjectSmartPointer<XmlAttribute> NewAttribute(const std::string& name, const std::string& value) {
  return ObjectSmartPointer<XmlAttribute>(new XmlAttribute(name, value));
}

// The names of an element's children in order ("#" for a text), without marking anything.
std::string ChildNames(const XmlElement& element) {
  std::string names;
  // A NULL next node ends the walk, so an element without children gives an empty string. Marks
  // stay as they were, which matters because tests look at them after calling this.
  for (WeakObjectSmartPointer<XmlNode> n = element.FirstChildUnmarked(); n != NULL; n = n->NextNodeUnmarked()) {
    // A node that does not cast to XmlElement becomes "#", so a comment shows up just like a text.
    // A space follows the last entry too: children b and z give "b z ".
    XmlElement* e = dynamic_cast<XmlElement*>(n._object);
    names += e != nullptr ? e->_name : "#";
    names += ' ';
  }
  return names;
}

// <a>, white space, <b/>, a text, <c/>, white space, <b x="1"/>, </a>
Element SampleTree() {
  Element a = NewElement("a");
  a->AddChildNode(NewText("\n\t"));
  a->AddChildNode(NewElement("b"));
  a->AddChildNode(NewText("word"));
  a->AddChildNode(NewElement("c"));
  a->AddChildNode(NewText(" "));
  Element b2 = NewElement("b");
  b2->AddAttribute(NewAttribute("x", "1"));
  a->AddChildNode(b2);
  return a;
}

ObjectSmartPointer<XmlComment> NewComment(const std::string& text) {
  // XmlComment takes its text from a reader, so the markup is put around it first. XmlInText is
  // handed raw pointers into source, which is declared before it and so outlives it.
  std::string source = "<!--" + text + "-->";
  ObjectSmartPointer<XmlInText> in(new XmlInText(source.data(), source.data() + source.size()));
  return ObjectSmartPointer<XmlComment>(new XmlComment(WeakObjectSmartPointer<XmlInText>(in)));
}

bool IsMarked(const WeakObjectSmartPointer<XmlNode>& node) { return node->_isVisited; }

TEST(XmlModel, NamesAreCheckedAsXmlNames) {
  for (const char* good : {"a", "_a", ":a", "a.b-c:1", "Z9"}) {
    Element e = NewElement(good);
    EXPECT_EQ(e->_name, good);
  }
  // check is a regular expression matched against part of the failure message, so the brackets and
  // stars of the quoted condition are escaped.
  struct Bad {
    std::string name;
    const char* check;
  };
  // The rows stop at different points: "" has no first letter at all, "1a" and "-a" have a wrong
  // one, "a b" and the byte 0xE9 fail further on. A hyphen is refused only in front, since
  // "a.b-c:1" above is a good name.
  for (const Bad& bad : {Bad{"", "i != name.end\\(\\)"}, Bad{"1a", "IsFirstNameLetter\\(\\*i\\)"},
                         Bad{"-a", "IsFirstNameLetter\\(\\*i\\)"}, Bad{"a b", "IsSecondNameLetter\\(\\*i\\)"},
                         Bad{"a\xE9", "IsSecondNameLetter\\(\\*i\\)"}}) {
    // While the scope lives, a failed assertion arrives as an exception. Without one it ends the
    // process, which the exit tests further down rely on.
    AssertionCatchScope scope;
    try {
      NewElement(bad.name);
      ADD_FAILURE() << bad.name;
    } catch (const AssertionFailedException& e) {
      EXPECT_TRUE(testing::internal::RE::PartialMatch(e.Message(), bad.check)) << e.Message();
      EXPECT_NE(e.Message().find("XmlUtil"), std::string::npos);
    }
  }
}

TEST(XmlModel, AnElementWithoutAttributesOrChildren) {
  Element e = NewElement("e");
  EXPECT_TRUE(e->GetFirstAttribute() == NULL);
  EXPECT_TRUE(e->GetAttribute("x") == NULL);
  EXPECT_FALSE(e->HasAttribute("x"));
  EXPECT_TRUE(e->GetFirstChildNode() == NULL);
  EXPECT_TRUE(e->GetLastChildNode() == NULL);
  EXPECT_TRUE(e->GetFirstChildElement() == NULL);
  EXPECT_TRUE(e->GetLastChildElement() == NULL);
  EXPECT_TRUE(e->IsAllVisited());  // a root counts as visited itself
}

TEST(XmlModel, OnlyASearchResultIsMarkedAndAPresenceTestMarksNothing) {
  Element a = SampleTree();
  // Clearing gives a known start, so a mark found below on an element, an attribute or "word" was
  // set by a call in this test.
  a->ClearAllVisited();
  EXPECT_FALSE(a->IsAllVisited());
  EXPECT_TRUE(a->HasAttribute("x") == false);
  WeakObjectSmartPointer<XmlElement> c = a->GetFirstChildElement("c");
  ASSERT_TRUE(c != NULL);
  EXPECT_EQ(c->_name, "c");
  EXPECT_TRUE(c->_isVisited);
  // Passed over and not marked: the first b and the text "word"; white space is always marked.
  WeakObjectSmartPointer<XmlNode> n = a->FirstChildUnmarked();
  EXPECT_TRUE(IsMarked(n));
  n = n->NextNodeUnmarked();
  EXPECT_FALSE(IsMarked(n));
  n = n->NextNodeUnmarked();
  EXPECT_FALSE(IsMarked(n));
  // The search from c passes over the white space and stops at the last child, so b2 is the second
  // b.
  WeakObjectSmartPointer<XmlElement> b2 = c->GetNextElement("b");
  ASSERT_TRUE(b2 != NULL);
  EXPECT_TRUE(b2->_isVisited);
  EXPECT_TRUE(b2->HasAttribute("x"));
  // HasAttribute has just found x and left it unread; GetAttribute on the next line is what marks
  // it.
  EXPECT_FALSE(b2->FirstAttributeUnmarked()->_isVisited);
  EXPECT_EQ(b2->GetAttribute("x")->GetValue(), "1");
  EXPECT_TRUE(b2->FirstAttributeUnmarked()->_isVisited);
  EXPECT_TRUE(b2->GetNextElement() == NULL);
  EXPECT_FALSE(a->IsAllVisited());
  WeakObjectSmartPointer<XmlElement> b1 = a->GetFirstChildElement("b");
  EXPECT_EQ(b1->GetNextElement("b")._object, b2._object);
  EXPECT_EQ(b2->GetPrevElement()._object, c._object);
  EXPECT_EQ(a->GetLastChildElement()._object, b2._object);
  EXPECT_FALSE(a->IsAllVisited());  // the text "word" is still unread
  // The steps go from the leading white space to the first b and on to "word". GetNextNode marks
  // what it returns, so the results can be dropped.
  a->GetFirstChildNode()->GetNextNode()->GetNextNode();
  EXPECT_TRUE(a->IsAllVisited());
}

TEST(XmlModel, TheElementsOwnMarkCountsOnlyWhileItIsInAList) {
  Element a = NewElement("a");
  a->ClearAllVisited();
  // a is in no list, so its own cleared mark is ignored, and there is nothing below it to be
  // unread.
  EXPECT_TRUE(a->IsAllVisited());
  Element b = NewElement("b");
  a->AddChildNode(b);
  b->ClearAllVisited();
  // The same cleared mark counts for b, which is now a child, and through b it makes a unread as
  // well.
  EXPECT_FALSE(b->IsAllVisited());
  EXPECT_FALSE(a->IsAllVisited());
  // Called for its effect: asking for the name marks b.
  b->GetName();
  EXPECT_TRUE(b->IsAllVisited());
  EXPECT_TRUE(a->IsAllVisited());
  a->MarkAllVisited();
}

TEST(XmlModel, MarkingReachesEveryAttributeAndChild) {
  Element a = SampleTree();
  a->ClearAllVisited();
  // The call has to go down two levels, because x belongs to the second b and not to a.
  a->MarkAllVisited();
  EXPECT_TRUE(a->IsAllVisited());
  a->ClearAllVisited();
  EXPECT_FALSE(a->IsAllVisited());
  // The destructor checks the marks, so the tree just cleared is marked again before the test
  // ends.
  a->MarkAllVisited();
}

TEST(XmlModel, GettersTowardsTheEndMarkWhatTheyReturnAndGettersTowardsTheStartDoNot) {
  Element a = SampleTree();
  a->ClearAllVisited();
  WeakObjectSmartPointer<XmlNode> last = a->GetLastChildNode();
  EXPECT_FALSE(IsMarked(last));
  WeakObjectSmartPointer<XmlNode> before = last->GetPrevNode();
  EXPECT_TRUE(IsMarked(before));  // white space, marked from the start
  EXPECT_FALSE(IsMarked(before->GetPrevNode()));
  WeakObjectSmartPointer<XmlNode> first = a->GetFirstChildNode();
  EXPECT_TRUE(IsMarked(first));
  // first is white space and marked anyway. The node after it is the first b, cleared above, so
  // its mark shows that GetNextNode sets one.
  EXPECT_TRUE(IsMarked(first->GetNextNode()));
  a->MarkAllVisited();
}

TEST(XmlModel, InsertRemoveAndReplaceKeepTheListInOrder) {
  Element a = NewElement("a");
  a->AddFirstChildNode(NewElement("m"));
  EXPECT_EQ(ChildNames(*a.operator->()), "m ");
  a->AddChildNode(NewElement("z"));
  a->AddFirstChildNode(NewElement("b"));
  EXPECT_EQ(ChildNames(*a.operator->()), "b m z ");
  WeakObjectSmartPointer<XmlElement> m = a->GetFirstChildElement("m");
  // Both inserts are made on m, which must be in a list itself; the same call on an unlinked node
  // fails its check.
  m->InsertAfter(NewElement("n"));
  m->InsertBefore(NewElement("l"));
  EXPECT_EQ(ChildNames(*a.operator->()), "b l m n z ");
  // removed keeps m alive outside the tree. Its links are NULL again, which AddChildNode demands
  // of a new node, so m could be added elsewhere.
  ObjectSmartPointer<XmlNode> removed = m->Remove();
  EXPECT_EQ(ChildNames(*a.operator->()), "b l n z ");
  EXPECT_TRUE(removed->_nextNode == NULL);
  EXPECT_TRUE(removed->_prevNode == NULL);
  WeakObjectSmartPointer<XmlElement> n = a->GetFirstChildElement("n");
  WeakObjectSmartPointer<XmlNode> r = n->Replace(NewElement("r"));
  EXPECT_EQ(ChildNames(*a.operator->()), "b l r z ");
  EXPECT_EQ(dynamic_cast<XmlElement*>(r._object)->_name, "r");
  // The weak pointer keeps its _info record after the object is gone, and the count of -1 there
  // tells that it is dead. n may still be asked this, but not dereferenced.
  EXPECT_EQ(n._info->_hardLinkCount, -1);  // n died, carrying the mark of the search that found it
  a->MarkAllVisited();
}

TEST(XmlModel, ARemovedUnreadChildMayBeDroppedButAReplacedUnreadOneMayNot) {
  {
    Element a = NewElement("a");
    a->AddChildNode(NewElement("b"));
    a->ClearAllVisited();
    // The unmarked getter leaves b unread when it is dropped at the brace below. No catch scope is
    // active, so a failed check would end the process.
    ObjectSmartPointer<XmlNode> b = a->LastChildUnmarked()->Remove();
  }
  Element a = NewElement("a");
  a->AddChildNode(NewElement("b"));
  a->ClearAllVisited();
  // Held on the heap: a pointer whose object fails its destruction must not be touched again.
  auto* held = new ObjectSmartPointer<XmlNode>;
  {
    WeakObjectSmartPointer<XmlNode> b = a->LastChildUnmarked();
    *held = b->_nextNode->_prevNode;  // hold it across the replacement
    // The tree gives b up here, and held is what keeps it alive until the delete below.
    b->Replace(NewElement("c"));
  }
  AssertionCatchScope scope;
  try {
    // This comes after the scope is set up, so the failing destructor throws into this try instead
    // of ending the process.
    delete held;
    ADD_FAILURE() << "an unread replaced node was destroyed silently";
  } catch (const AssertionFailedException& e) {
    EXPECT_NE(e.Message().find("_isVisited"), std::string::npos) << e.Message();
  }
  a->MarkAllVisited();
}

TEST(XmlModel, DestroyingATreeWithAnUnreadChildFails) {
  // The block runs in a child process, because a failed assertion outside a catch scope exits with
  // code 1. It fails at the block's closing brace, when a is destroyed.
  EXPECT_EXIT(
      {
        Element a = SampleTree();
        a->ClearAllVisited();
      },
      ::testing::ExitedWithCode(1), "Assertion failed: _isVisited");
  // No clearing is needed: a new attribute starts unread, and a single one on the root is enough
  // to fail.
  EXPECT_EXIT(
      {
        Element a = NewElement("a");
        a->AddAttribute(NewAttribute("x", "1"));
      },
      ::testing::ExitedWithCode(1), "Assertion failed: _isVisited");
}

TEST(XmlModel, ListMisuseFails) {
  struct Case {
    const char* name;
    void (*run)();
    const char* check;
  };
  const Case cases[] = {
      {"insert a linked node",
       [] {
         Element a = NewElement("a");
         Element b = NewElement("b");
         a->AddChildNode(b);
         // Marking first leaves nothing unread in the tree when the exception from the next insert
         // unwinds past a.
         a->MarkAllVisited();
         a->AddChildNode(b);
       },
       "newNode->_nextNode == NULL"},
      {"remove a root", [] { NewElement("a")->Remove(); }, "_nextNode != NULL"},
      {"insert after a node in no list", [] { NewElement("a")->InsertAfter(NewElement("b")); }, "_nextNode != NULL"},
      {"duplicate attribute",
       [] {
         Element a = NewElement("a");
         a->AddAttribute(NewAttribute("x", "1"));
         // The check looks the name up with GetAttribute, which marks what it finds, so the first
         // x counts as read by the time the exception is thrown.
         a->AddAttribute(NewAttribute("x", "2"));
       },
       "GetAttribute\\(newAttribute->GetName\\(\\)\\) == NULL"},
      {"replace with another name",
       [] {
         Element a = NewElement("a");
         a->AddAttribute(NewAttribute("x", "1"));
         // An attribute gives way only to one of the same name: x to y fails even though a has no
         // y.
         a->GetAttribute("x")->Replace(NewAttribute("y", "1"));
       },
       "newAttribute->_name == thisAttribute->_name"},
      {"barrier write",
       [] {
         ObjectSmartPointer<XmlOutText> out(new XmlOutText);
         ObjectSmartPointer<XmlNode>(new XmlElement::XmlNodeBarrier)->Write(out);
       },
       "Assertion failed: false"},
      {"null document root", [] { XmlDocument d{Element()}; }, "root != NULL"},
      {"second name",
       [] {
         // NewElement has named a already, and SetName accepts a name only while the old one is
         // empty.
         Element a = NewElement("a");
         a->SetName("b");
       },
       "_name.length\\(\\) == 0"},
  };
  for (const Case& c : cases) {
    AssertionCatchScope scope;
    try {
      c.run();
      ADD_FAILURE() << c.name;
    } catch (const AssertionFailedException& e) {
      EXPECT_TRUE(testing::internal::RE::PartialMatch(e.Message(), c.check)) << c.name << ": " << e.Message();
    }
  }
}

TEST(XmlModel, ACopyLeavesOutWhiteSpaceAndMarksTheWholeSource) {
  Element a = SampleTree();
  a->AddChildNode(NewComment("note"));
  a->ClearAllVisited();
  ObjectSmartPointer<XmlNode> copy = a->Clone();
  // The marks were cleared just before, so it is Clone that marked the elements, the word and the
  // attribute.
  EXPECT_TRUE(a->IsAllVisited());
  XmlElement* c = dynamic_cast<XmlElement*>(copy._object);
  ASSERT_NE(c, nullptr);
  // The first "#" is the text "word" and the last one the comment. The two pieces of white space
  // in the source's list are gone.
  EXPECT_EQ(ChildNames(*c), "b # c b # ");
  EXPECT_EQ(ChildNames(*a.operator->()), "# b # c # b # ");
  EXPECT_FALSE(c->FirstChildUnmarked()->_isVisited);  // the copy's own marks are clear
  EXPECT_FALSE(c->IsAllVisited());
  // The copy is checked like its source when it is dropped, and its marks are still clear.
  copy->MarkAllVisited();
}

TEST(XmlModel, ADocumentMadeFromAnElementHasNoDeclarationAndItsCopySharesComments) {
  Element root = NewElement("Storage");
  ObjectSmartPointer<XmlDocument> d(new XmlDocument(root));
  // _xmlDeclaration is an object even when there is no declaration, so IsPresent has to be asked;
  // a NULL test would not tell.
  EXPECT_FALSE(d->_xmlDeclaration->IsPresent());
  EXPECT_TRUE(d->_miscBefore->_nodes.empty());
  // Cleared so that the test after GetRoot can show that handing out the root does not mark it.
  root->ClearAllVisited();
  EXPECT_EQ(d->GetRoot()._object, root._object);
  EXPECT_FALSE(root->_isVisited);
  d->_miscAfter->AddComment(NewComment("after"));
  ObjectSmartPointer<XmlDocument> copy(new XmlDocument(d));
  // One comment object hangs in both documents, so a change to it would be seen in both. The root
  // is a separate object in each.
  EXPECT_EQ(copy->_miscAfter->_nodes[0]._object, d->_miscAfter->_nodes[0]._object);
  EXPECT_NE(copy->_root._object, d->_root._object);
  // Copying the document clones the root, and that marks the source.
  EXPECT_TRUE(root->_isVisited);
}

}  // namespace
