// TabSetControl: stacked pages, one in front; a press on an uncovered page behind brings it forward.
#pragma once

#include <string>
#include <vector>

#include "controls/OneTabControl.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "storage/PlayerChangeListener.h"

// Keeps the stacking order per player in the string variable "<receiver name> tab order" (the
// numbers of the pages in XML order, front first, separated by single blanks), read at
// construction and after a player change, written before a player change and at destruction
// only. "report tab change to <receiver>" then "set change message <text>" arm a report that the
// next change sends once. The player-change calls reach it through a listener it owns, because the
// listener's interface base is virtual and the control's are not.
class TabSetControl : public Control, public MessageReceiver {
 public:
  TabSetControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Stores the order once more before the pages go.
  ~TabSetControl() noexcept(false) override;

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  // The pages from the last of the order to the front one, which ends on top.
  void Draw() override;
  void Update(float dt) override;
  void AcceptMessage(const std::string& message) override;
  // Stores the order in the active player's variable.
  void BeforePlayerChange();
  // Reads it from the new player's variable.
  void AfterPlayerChange();

  const std::vector<int>& GetOrder() const { return _order; }
  WeakObjectSmartPointer<OneTabControl> GetTab(int number) const {
    return WeakObjectSmartPointer<OneTabControl>(_tabs.at(static_cast<size_t>(number)));
  }

 private:
  void LoadOrder();
  // The XML order: the first page of the XML in front.
  void ResetOrder();
  // Exactly the numbers 0 .. _tabCount - 1, each once.
  bool IsOrderValid();
  OneTabControl& Tab(int number) { return *_tabs[static_cast<size_t>(number)].operator->(); }
  OneTabControl& FrontTab() { return Tab(_order.front()); }
  // Brings the page to the front, plays "tab_change" and sends an armed report.
  void BringToFront(int number);

  std::vector<ObjectSmartPointer<OneTabControl>> _tabs;  // in XML order; the index is the page's number
  int _tabCount;
  std::vector<int> _order;  // page numbers, front first
  std::string _orderVariableName;
  std::string _reportTo;       // empty while no report is armed
  std::string _changeMessage;  // empty while no report is armed
  ObjectSmartPointer<PlayerChangeListener> _orderKeeper;  // tells this set of player changes
};
