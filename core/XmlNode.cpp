// Visit marks, sibling links and the list operations of XML nodes.
#include "core/XmlNode.h"

using pointeridentity::operator==;

// Keeps sibling lists in which the hard _prevNode links own the nodes and the weak _nextNode links
// only lead forward. Each link operation has to change both directions together, so most of them
// assert that the neighbours agree first. Walking with GetNextNode sets the visit mark that the
// destructor demands, which is how a node dropped from a list unread gets noticed.
XmlVisitable::~XmlVisitable() noexcept(false) { Assert(_isVisited); }

void XmlVisitable::ClearVisited() { _isVisited = false; }

XmlNode::~XmlNode() noexcept(false) {
  // A node outside every list (removed, never inserted, or a document root) may always go.
  if (_nextNode == NULL && _prevNode == NULL) {
    // The base class destructor asserts this mark after this body has run, so it has to be set
    // here.
    _isVisited = true;
  }
  ReleaseChain(_prevNode, &XmlNode::_prevNode);
}

WeakObjectSmartPointer<XmlNode> XmlNode::GetSelfPointer() { return WeakObjectSmartPointer<XmlNode>(this); }

void XmlNode::ClearAllVisited() { ClearVisited(); }

void XmlNode::MarkAllVisited() { _isVisited = true; }

bool XmlNode::IsAllVisited() { return _isVisited; }

bool XmlNode::IsSignificant() { return true; }

void XmlNode::WriteMarked(WeakObjectSmartPointer<XmlOutText> out) { Write(out); }

WeakObjectSmartPointer<XmlNode> XmlNode::NextNodeUnmarked() const {
  if (_nextNode == NULL) {
    return WeakObjectSmartPointer<XmlNode>();
  }
  // The call is virtual, so a barrier answers null here although _nextNode is set.
  return _nextNode->GetSelfPointer();
}

WeakObjectSmartPointer<XmlNode> XmlNode::PrevNodeUnmarked() const {
  if (_prevNode == NULL) {
    return WeakObjectSmartPointer<XmlNode>();
  }
  return _prevNode->GetSelfPointer();
}

WeakObjectSmartPointer<XmlNode> XmlNode::GetNextNode() {
  WeakObjectSmartPointer<XmlNode> next = NextNodeUnmarked();
  if (next != NULL) {
    next->_isVisited = true;
  }
  return next;
}

WeakObjectSmartPointer<XmlNode> XmlNode::GetPrevNode() { return PrevNodeUnmarked(); }

void XmlNode::InsertBefore(ObjectSmartPointer<XmlNode> newNode) {
  WeakObjectSmartPointer<XmlNode> thisNode(this);
  Assert(newNode->_nextNode == NULL);
  Assert(newNode->_prevNode == NULL);
  newNode->_nextNode = thisNode;
  // newNode must hold the previous node before _prevNode is overwritten below, or that node and
  // the chain behind it could die.
  newNode->_prevNode = _prevNode;
  if (_prevNode != NULL) {
    Assert(_prevNode->_nextNode == thisNode);
    _prevNode->_nextNode = newNode;
  }
  _prevNode = newNode;
}

void XmlNode::InsertNewBefore(ObjectSmartPointer<XmlNode>& newNode) {
  LinkNewBefore(this, newNode, &XmlNode::_prevNode, &XmlNode::_nextNode);
}

void XmlNode::InsertAfter(ObjectSmartPointer<XmlNode> newNode) {
  // The insertion goes through the next node, whose _prevNode is the owning link, so this node
  // needs a follower.
  Assert(_nextNode != NULL);
  _nextNode->InsertBefore(newNode);
}

ObjectSmartPointer<XmlNode> XmlNode::Remove() {
  WeakObjectSmartPointer<XmlNode> thisNodeWeak(this);
  Assert(_nextNode != NULL);
  Assert(_prevNode != NULL);
  Assert(_nextNode->_prevNode == thisNodeWeak);
  Assert(_prevNode->_nextNode == thisNodeWeak);
  // The hard link to this node sits in the next node; the copy keeps this node alive when that
  // link is overwritten.
  ObjectSmartPointer<XmlNode> result = _nextNode->_prevNode;
  _prevNode->_nextNode = _nextNode;
  _nextNode->_prevNode = _prevNode;
  // With both links null, the destructor lets the node go without a visit mark.
  _nextNode = WeakObjectSmartPointer<XmlNode>();
  _prevNode = ObjectSmartPointer<XmlNode>();
  return result;
}

WeakObjectSmartPointer<XmlNode> XmlNode::Replace(ObjectSmartPointer<XmlNode> newNode) {
  WeakObjectSmartPointer<XmlNode> thisNode(this);
  Assert(_nextNode != NULL);
  Assert(_prevNode != NULL);
  Assert(_nextNode->_prevNode == thisNode);
  Assert(_prevNode->_nextNode == thisNode);
  newNode->_nextNode = _nextNode;
  newNode->_prevNode = _prevNode;
  _prevNode->_nextNode = newNode;
  // This drops the list's hold on this node, which may die here: touch no member afterwards.
  WeakObjectSmartPointer<XmlNode> next = _nextNode;
  next->_prevNode = newNode;
  return WeakObjectSmartPointer<XmlNode>(newNode);
}
