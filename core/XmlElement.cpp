// Element lists, searches, copies, visit marks and the written forms of an element.
#include "core/XmlElement.h"

#include "core/XmlOutText.h"
#include "core/XmlUtil.h"

namespace {

// Keeps an element's attributes and children in two linked lists, each closed by a barrier at both
// ends, so adding to an empty list needs no special case. Element searches walk without marks and
// then mark only what they return. Copying and plain writing set visit marks as well. IsAllVisited
// and WriteMarked use these marks to tell read parts from unread ones, so they give a true answer
// only before the element is copied or written. CreateLists has to run before anything is added.
XmlElement* AsElement(const WeakObjectSmartPointer<XmlNode>& node) {
  return dynamic_cast<XmlElement*>(node._object);
}

// The first element at or after node (walking with step), without marks.
template <class Step>
WeakObjectSmartPointer<XmlElement> FindElement(WeakObjectSmartPointer<XmlNode> node, Step step) {
  while (node != NULL) {
    if (XmlElement* element = AsElement(node)) {
      return WeakObjectSmartPointer<XmlElement>(element);
    }
    node = (node.operator->()->*step)();
  }
  return WeakObjectSmartPointer<XmlElement>();
}

// The first element at or after node with exactly that name, without marks.
WeakObjectSmartPointer<XmlElement> FindNamedElement(WeakObjectSmartPointer<XmlNode> node, const std::string& name) {
  WeakObjectSmartPointer<XmlElement> element = FindElement(node, &XmlNode::NextNodeUnmarked);
  while (element != NULL && element->_name != name) {
    // The search resumes at the node after the mismatch, because FindElement tests its starting
    // node first and would return the same element again.
    element = FindElement(element->NextNodeUnmarked(), &XmlNode::NextNodeUnmarked);
  }
  return element;
}

// Null passes through, so the getters can wrap a search that found nothing.
WeakObjectSmartPointer<XmlElement> Marked(WeakObjectSmartPointer<XmlElement> element) {
  if (element != NULL) {
    element->_isVisited = true;
  }
  return element;
}

}  // namespace

// The element's own walks use plain pointers: none of them changes the list it walks, and they run
// over every attribute and child of every document read.
#define FOR_EACH_ATTRIBUTE(a)                                                           \
  for (XmlAttribute *a = _firstAttributeBarrier->_nextAttribute._object,                \
                    *a##End = _lastAttributeBarrier._object;                            \
       a != a##End; a = a->_nextAttribute._object)
// The step reads n's link after the body has run, so a body must not unlink or release n.
#define FOR_EACH_CHILD(n)                                                                                       \
  for (XmlNode *n = _firstNodeBarrier->_nextNode._object, *n##End = _lastNodeBarrier._object; n != n##End; \
       n = n->_nextNode._object)

// A walk that reaches a barrier gets null here instead of the sentinel, which is what ends the
// loops that test for NULL.
WeakObjectSmartPointer<XmlAttribute> XmlElement::XmlAttributeBarrier::GetSelfPointer() {
  return WeakObjectSmartPointer<XmlAttribute>();
}

WeakObjectSmartPointer<XmlNode> XmlElement::XmlNodeBarrier::GetSelfPointer() {
  return WeakObjectSmartPointer<XmlNode>();
}

void XmlElement::XmlNodeBarrier::Write(WeakObjectSmartPointer<XmlOutText> /*out*/) { Assert(false); }

ObjectSmartPointer<XmlNode> XmlElement::XmlNodeBarrier::Clone() {
  Assert(false);
  return ObjectSmartPointer<XmlNode>();
}

XmlElement::XmlElement() { CreateLists(); }

XmlElement::XmlElement(const std::string& name) {
  CreateLists();
  SetName(name);
}

// The name is read directly rather than through GetName, so the source's own mark is set at the
// end. Child elements come back here through Clone, which copies and marks the subtree level by
// level.
XmlElement::XmlElement(WeakObjectSmartPointer<XmlElement> source)
    : _sourceFile(source->_sourceFile), _sourceLine(source->_sourceLine) {
  Assert(source->_name.length() > 0);
  CreateLists();
  SetName(source->_name.str());
  for (WeakObjectSmartPointer<XmlAttribute> a = source->FirstAttributeUnmarked(); a != NULL;
       a = a->NextAttributeUnmarked()) {
    AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttribute(a)));
  }
  for (WeakObjectSmartPointer<XmlNode> n = source->FirstChildUnmarked(); n != NULL; n = n->NextNodeUnmarked()) {
    if (n->IsSignificant()) {
      AddChildNode(n->Clone());
    }
  }
  source->_isVisited = true;
}

void XmlElement::CreateLists() {
  // Each pair is joined as InsertBefore joins two entries in no list, without its checks and
  // copies: every element of every document read makes these four.
  _firstAttributeBarrier._object->_nextAttribute = _lastAttributeBarrier;
  // An empty list is therefore two barriers pointing at each other, the state HasChildNodes tests
  // for.
  _lastAttributeBarrier._object->_prevAttribute = _firstAttributeBarrier;
  _firstNodeBarrier._object->_nextNode = _lastNodeBarrier;
  _lastNodeBarrier._object->_prevNode = _firstNodeBarrier;
}

void XmlElement::SetName(std::string name) {
  // A name can be given only once; an element made by the default constructor has none until then,
  // and GetName asserts that it is there.
  Assert(_name.length() == 0);
  XmlUtil::CheckName(name);
  _name = XmlCompactString(name);
}

std::string XmlElement::GetName() {
  Assert(_name.length() > 0);
  _isVisited = true;
  return _name;
}

WeakObjectSmartPointer<XmlAttribute> XmlElement::FirstAttributeUnmarked() const {
  return _firstAttributeBarrier->NextAttributeUnmarked();
}

WeakObjectSmartPointer<XmlNode> XmlElement::FirstChildUnmarked() const { return _firstNodeBarrier->NextNodeUnmarked(); }

WeakObjectSmartPointer<XmlNode> XmlElement::LastChildUnmarked() const { return _lastNodeBarrier->PrevNodeUnmarked(); }

XmlAttribute* XmlElement::FindAttribute(const char* name, std::size_t length) const {
  // Plain pointers: the list is not changed during the walk, and lookups are frequent.
  const XmlAttribute* end = _lastAttributeBarrier._object;
  for (XmlAttribute* a = _firstAttributeBarrier->_nextAttribute._object; a != end; a = a->_nextAttribute._object) {
    if (a->_name.Equals(name, length)) {
      return a;
    }
  }
  return nullptr;
}

WeakObjectSmartPointer<XmlAttribute> XmlElement::GetAttribute(const std::string& name) {
  XmlAttribute* found = FindAttribute(name.data(), name.size());
  if (found == nullptr) {
    return WeakObjectSmartPointer<XmlAttribute>();
  }
  found->_isVisited = true;
  return WeakObjectSmartPointer<XmlAttribute>(found);
}

bool XmlElement::HasAttribute(const std::string& name) const { return FindAttribute(name.data(), name.size()) != nullptr; }

bool XmlElement::HasAttributeNamed(const XmlCompactString& name) const {
  const XmlAttribute* end = _lastAttributeBarrier._object;
  for (XmlAttribute* a = _firstAttributeBarrier._object->_nextAttribute._object; a != end; a = a->_nextAttribute._object) {
    if (a->_name.Equals(name)) {
      return true;
    }
  }
  return false;
}

WeakObjectSmartPointer<XmlAttribute> XmlElement::GetFirstAttribute() { return _firstAttributeBarrier->GetNextAttribute(); }

void XmlElement::AddAttribute(ObjectSmartPointer<XmlAttribute> newAttribute) {
  // This check walks the whole list for each attribute added; AppendCheckedAttribute skips it for
  // a caller that has already made sure of the name.
  Assert(GetAttribute(newAttribute->GetName()) == NULL);
  _lastAttributeBarrier->InsertBefore(newAttribute);
}

void XmlElement::AppendCheckedAttribute(ObjectSmartPointer<XmlAttribute>& newAttribute) {
  _lastAttributeBarrier._object->InsertNewBefore(newAttribute);
}

void XmlElement::AppendNewChildNode(ObjectSmartPointer<XmlNode> node) {
  // Inserting before the last barrier is what makes this an append, also when the list is empty.
  _lastNodeBarrier._object->InsertNewBefore(node);
}

WeakObjectSmartPointer<XmlNode> XmlElement::GetFirstChildNode() { return _firstNodeBarrier->GetNextNode(); }

WeakObjectSmartPointer<XmlNode> XmlElement::GetLastChildNode() { return LastChildUnmarked(); }

WeakObjectSmartPointer<XmlElement> XmlElement::GetFirstChildElement() {
  return Marked(FindElement(FirstChildUnmarked(), &XmlNode::NextNodeUnmarked));
}

WeakObjectSmartPointer<XmlElement> XmlElement::GetFirstChildElement(const std::string& name) {
  return Marked(FindNamedElement(FirstChildUnmarked(), name));
}

WeakObjectSmartPointer<XmlElement> XmlElement::GetNextElement() {
  // The walk starts one node further on, since starting at this element would return the element
  // itself.
  return Marked(FindElement(NextNodeUnmarked(), &XmlNode::NextNodeUnmarked));
}

WeakObjectSmartPointer<XmlElement> XmlElement::GetNextElement(const std::string& name) {
  return Marked(FindNamedElement(NextNodeUnmarked(), name));
}

WeakObjectSmartPointer<XmlElement> XmlElement::GetPrevElement() {
  return Marked(FindElement(PrevNodeUnmarked(), &XmlNode::PrevNodeUnmarked));
}

WeakObjectSmartPointer<XmlElement> XmlElement::GetLastChildElement() {
  // Walking backwards from the end skips any text or comment after the last child element.
  return Marked(FindElement(LastChildUnmarked(), &XmlNode::PrevNodeUnmarked));
}

void XmlElement::AddChildNode(ObjectSmartPointer<XmlNode> node) { _lastNodeBarrier->InsertBefore(node); }

void XmlElement::AddFirstChildNode(ObjectSmartPointer<XmlNode> node) { _firstNodeBarrier->InsertAfter(node); }

ObjectSmartPointer<XmlNode> XmlElement::Clone() {
  return ObjectSmartPointer<XmlNode>(new XmlElement(WeakObjectSmartPointer<XmlElement>(this)));
}

void XmlElement::ClearAllVisited() {
  XmlVisitable::ClearVisited();
  FOR_EACH_ATTRIBUTE(a) {
    a->ClearVisited();
  }
  FOR_EACH_CHILD(n) {
    n->ClearAllVisited();
  }
}

void XmlElement::MarkAllVisited() {
  _isVisited = true;
  FOR_EACH_ATTRIBUTE(a) {
    a->_isVisited = true;
  }
  FOR_EACH_CHILD(n) {
    n->MarkAllVisited();
  }
}

// Stops at the first unread part. For example, a root whose own flag is unset still passes if its
// attributes and children were read, while the same element as a child fails at once.
bool XmlElement::IsAllVisited() {
  // Only an element inside a list must have been read itself; a root or a detached subtree counts as read.
  if (IsInList() && !_isVisited) {
    return false;
  }
  FOR_EACH_ATTRIBUTE(a) {
    if (!a->_isVisited) {
      return false;
    }
  }
  FOR_EACH_CHILD(n) {
    if (!n->IsAllVisited()) {
      return false;
    }
  }
  return true;
}

// The tag is left open, so that the caller can end it with "/>" or ">" depending on whether there
// are children.
void XmlElement::WriteStartTag(WeakObjectSmartPointer<XmlOutText> out, bool marked) {
  out->PutChar('<');
  out->PutString(_name.data(), _name.size());
  FOR_EACH_ATTRIBUTE(a) {
    if (marked) {
      a->WriteMarked(out);
    } else {
      a->Write(out);
    }
  }
}

void XmlElement::Write(WeakObjectSmartPointer<XmlOutText> out) {
  WriteStartTag(out, false);
  if (!HasChildNodes()) {
    out->PutString("/>");
  } else {
    out->PutString(">");
    out->IncreaseTab();
    FOR_EACH_CHILD(n) {
      n->Write(out);
    }
    out->DecreaseTab();
    out->PutString("</");
    out->PutString(_name.data(), _name.size());
    out->PutString(">");
  }
  // Writing counts as reading for this element, and its child elements set their own flags in the
  // same way.
  _isVisited = true;
}

void XmlElement::WriteMarked(WeakObjectSmartPointer<XmlOutText> out) {
  // An unread child is wrapped whole in an extra pair of angle brackets: an empty element b comes
  // out as <<b/>>. Its content is written plainly, without marks of its own, since the outer pair
  // covers it. Write also sets the flag, so a second marked writing would show this element as
  // read.
  if (!_isVisited && IsInList()) {
    out->PutChar('<');
    Write(out);
    out->AppendFixed('>');
    return;
  }
  // A read element, or one in no list, gets no extra brackets itself; its attributes and children
  // decide about theirs one by one.
  WriteStartTag(out, true);
  if (!HasChildNodes()) {
    out->PutString("/>");
    return;
  }
  out->AppendFixed('>');
  out->IncreaseTab();
  FOR_EACH_CHILD(n) {
    n->WriteMarked(out);
  }
  out->DecreaseTab();
  out->PutString("</");
  out->PutString(_name.data(), _name.size());
  out->AppendFixed('>');
}

#undef FOR_EACH_ATTRIBUTE
#undef FOR_EACH_CHILD
