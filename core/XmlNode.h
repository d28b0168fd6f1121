// The visit mark shared by XML nodes and attributes, and the node with its sibling links.
#pragma once

#include "core/ObjectSmartPointer.h"

class XmlOutText;

// Everything a loader reads carries a mark, so that unread data can be found and reported.
class XmlVisitable : public virtual Interface {
 public:
  XmlVisitable() = default;
  // An unread entry may not be destroyed while it still belongs to a tree.
  ~XmlVisitable() noexcept(false) override;

  virtual void ClearVisited();

  bool _isVisited = false;
};

// An entry of an element's child list (or a document root, which is in no list). A list is owned
// from its tail: each node holds its previous node hard and its next node weakly.
class XmlNode : public XmlVisitable {
 public:
  XmlNode() = default;
  ~XmlNode() noexcept(false) override;

  // The entry itself; a barrier answers null, which ends every walk.
  virtual WeakObjectSmartPointer<XmlNode> GetSelfPointer();
  // Writes the node and marks it.
  virtual void Write(WeakObjectSmartPointer<XmlOutText> out) = 0;
  // A deep copy; the source is marked.
  virtual ObjectSmartPointer<XmlNode> Clone() = 0;
  virtual void ClearAllVisited();
  virtual void MarkAllVisited();
  virtual bool IsAllVisited();
  // False for white space only texts, which are never copied.
  virtual bool IsSignificant();
  // Writes the node with its unread parts enclosed in "<<" and ">>".
  virtual void WriteMarked(WeakObjectSmartPointer<XmlOutText> out);

  // The next sibling (null after the last), marked.
  WeakObjectSmartPointer<XmlNode> GetNextNode();
  // The previous sibling (null before the first), not marked.
  WeakObjectSmartPointer<XmlNode> GetPrevNode();
  // The neighbours without marking them.
  WeakObjectSmartPointer<XmlNode> NextNodeUnmarked() const;
  WeakObjectSmartPointer<XmlNode> PrevNodeUnmarked() const;

  // Links a node that is in no list before or after this one.
  void InsertBefore(ObjectSmartPointer<XmlNode> newNode);
  void InsertAfter(ObjectSmartPointer<XmlNode> newNode);
  // InsertBefore for a node made just now, which is in no list, before this node, which is in one.
  // Readers append hundreds of thousands of such nodes: they meet every check of InsertBefore by
  // construction, and are spared the checked accesses and the copies of the argument. The list
  // takes over newNode's link: newNode is null afterwards.
  void InsertNewBefore(ObjectSmartPointer<XmlNode>& newNode);
  // Unlinks this node; the result keeps it alive.
  ObjectSmartPointer<XmlNode> Remove();
  // Puts newNode in this node's place; this node keeps its links and so still needs its mark.
  WeakObjectSmartPointer<XmlNode> Replace(ObjectSmartPointer<XmlNode> newNode);

  bool IsInList() const { return _nextNode != NULL || _prevNode != NULL; }

  WeakObjectSmartPointer<XmlNode> _nextNode;
  ObjectSmartPointer<XmlNode> _prevNode;
};

// Moves a link from one pointer to another that is null: the link now stands in "to" and the count
// it stands for in the object's record is left as it is. List surgery on hundreds of thousands of
// entries would otherwise touch each entry's record twice per step for nothing.
template <class P>
void MoveLink(P& to, P& from) {
  to._object = from._object;
  to._info = from._info;
  from._object = nullptr;
  from._info = nullptr;
}

// Links newEntry, made just now and in no list, before entry, which is in one; the list takes over
// newEntry's link. The links between entry and its previous entry become newEntry's own.
template <class T, class PrevLink, class NextLink>
void LinkNewBefore(T* entry, ObjectSmartPointer<T>& newEntry, PrevLink prevLink, NextLink nextLink) {
  T* fresh = newEntry._object;
  T* previous = (entry->*prevLink)._object;
  MoveLink(fresh->*nextLink, previous->*nextLink);
  MoveLink(fresh->*prevLink, entry->*prevLink);
  previous->*nextLink = newEntry;
  MoveLink(entry->*prevLink, newEntry);
}

// Drops a hard link to the tail of a chain owned backwards, one entry at a time instead of one
// nested destructor per entry, so that a long list never exhausts the stack.
template <class T, class Link>
void ReleaseChain(ObjectSmartPointer<T>& tail, Link link) {
  ObjectSmartPointer<T> entry;
  MoveLink(entry, tail);
  while (entry != NULL && entry._info->_hardLinkCount == 1) {
    ObjectSmartPointer<T> previous;
    MoveLink(previous, entry._object->*link);
    {
      ObjectSmartPointer<T> last;
      MoveLink(last, entry);
    }  // the entry dies here, its own chain already taken
    MoveLink(entry, previous);
  }
}
