// MutableChildrenListControl: a stack of children made from templates and removed by messages at run time.
#pragma once

#include <list>
#include <string>

#include "gui/Control.h"
#include "gui/MessageReceiver.h"

// Index 0 is the bottom child, drawn first; the top child is drawn last and sees input first.
// A child is built by "template <name>", any number of "defineText [key] <value>", then one of
// "create top instance", "create bottom instance", "create instance before <index>" and
// "create instance replacing <index>"; "erase top child", "erase bottom child", "erase child at
// <index>" and "clear children list" remove children. Children may be added from inside a call into
// them (the walk goes on over a list whose places stay valid), but not removed.
class MutableChildrenListControl : public Control, public MessageReceiver {
 public:
  MutableChildrenListControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~MutableChildrenListControl() noexcept(false) override;

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;
  void AcceptMessage(const std::string& message) override;

  const std::list<ObjectSmartPointer<Control>>& GetChildren() const { return _children; }

 private:
  using ChildList = std::list<ObjectSmartPointer<Control>>;

  // The place of the child at index, walking from the bottom.
  ChildList::iterator At(int index);
  // Builds the prepared copy into a control placed before where, and drops the copy.
  void CreateInstance(ChildList::iterator where);
  void DefineText(const std::string& keyAndValue);
  void Erase(ChildList::iterator where);
  // Calls call on every child, bottom to top or top to bottom, with the walk marked.
  template <class Call>
  void Walk(bool topFirst, Call call);

  ChildList _children;                          // bottom first
  ObjectSmartPointer<XmlElement> _currentTemplate;  // the copy being prepared; null between instances
  bool _isControlFlowInside;
};
