// ListboxControl: a scrolled list of text values with one active value, built from templates.
#pragma once

#include <set>
#include <string>

#include "gui/MessageReceiver.h"
#include "gui/ReceiverAndMessage.h"
#include "gui/SingleChildControl.h"

// The child is a copy of the scroll template, which must register a VScrollPanelControl as
// N + " vScroll" holding a MutableChildrenListControl N + " mutable"; the list box reaches both only by
// messages. Item k (in value order) stands at k * itemDistance inside the panel; its slot is
// (k * D - panel y) / D with D = -itemDistance. The active item is kept within the slots
// minActiveIndex .. maxActiveIndex: scrolling moves the active value, keys scroll the panel.
// Filling: "clear", one "add normal <value>" per value, then "set active <value>".
class ListboxControl : public SingleChildControl, public MessageReceiver {
 public:
  ListboxControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Update(float dt) override;

  void AcceptMessage(const std::string& message) override;
  std::string AcceptMessageWithReply(const std::string& message) override;

  const std::string& GetActiveValue() const { return _activeValue; }

 private:
  // std::string compares its bytes as unsigned values, so windows-1251 letters come after ASCII and
  // a prefix comes before the longer value.
  using ValueSet = std::set<std::string>;

  void CreateEmptyScroll();
  // Builds the scroll part around the active value, then its items.
  void CreateScroll();
  // Rebuilds the items only; the panel stays where it is.
  void CreateItems();
  // Copies the scroll template, defines its parameters and makes it the child.
  void SetScroll(const std::string& difference, const std::string& amount, const std::string& scrollY);
  void ProcessKey(WeakObjectSmartPointer<KeyDownEvent> event);
  // The panel's drawn y.
  int GetScrollY();
  int GetActiveIndex();
  void SendToScroll(const std::string& message);

  std::string _activeItemTemplateName;
  std::string _normalItemTemplateName;
  std::string _scrollTemplateName;
  std::string _vScrollName;
  std::string _mutableListName;
  int _itemDistance;  // < 0: from one item's slot to the next
  int _minActiveIndex;
  int _maxActiveIndex;
  ValueSet _values;
  std::string _activeValue;     // empty when there is none
  std::string _newActiveValue;  // clicked during the current release
  bool _isDoubleClick;          // the last press was a double click
  AddressedMessage _doubleClick;
};
