// TabSetControl: building the pages, the stacking order and its storage, bringing a page forward, the change report.
#include "controls/TabSetControl.h"

#include <algorithm>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/String.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

namespace {

const std::string REPORT_TAB_CHANGE_TO = "report tab change to ";
const std::string SET_CHANGE_MESSAGE = "set change message ";

// A page number as Int::Parse accepts it: digits without a leading zero. Longer texts cannot name a
// page anyway.
bool IsPageNumberText(const std::string& text) {
  if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1)) {
    return false;
  }
  return std::all_of(text.begin(), text.end(), [](char c) { return '0' <= c && c <= '9'; });
}

// Hands the player changes to the tab set that owns it.
class OrderKeeper : public PlayerChangeListener {
 public:
  explicit OrderKeeper(TabSetControl* tabSet) : _tabSet(tabSet) {}
  void BeforePlayerChange() override { _tabSet->BeforePlayerChange(); }
  void AfterPlayerChange() override { _tabSet->AfterPlayerChange(); }

 private:
  TabSetControl* _tabSet;  // the owner, which outlives the listener
};

}  // namespace

TabSetControl::TabSetControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe), MessageReceiver(xe), _tabCount(0), _orderVariableName(_receiverName + " tab order") {
  WeakObjectSmartPointer<XmlElement> tabsXml = xe->GetRequiredChild("tabs");
  WeakObjectSmartPointer<XmlElement> oneTabXml = GetRequiredFirstChild(tabsXml);
  for (; oneTabXml != NULL; oneTabXml = oneTabXml->GetNextElement()) {
    ObjectSmartPointer<Control> control =
        ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(this), oneTabXml);
    if (!control.InstanceOf<OneTabControl>()) {
      ReportMisplacedChild(tabsXml, oneTabXml, "<OneTabControl>");
      return;
    }
    _tabs.push_back(control.DynamicCast<OneTabControl>());
    ++_tabCount;
    Assert(_tabCount > 0);
  }
  LoadOrder();
  _orderKeeper = ObjectSmartPointer<PlayerChangeListener>(new OrderKeeper(this));
}

TabSetControl::~TabSetControl() noexcept(false) {
  _orderKeeper->BeforeDestruction();
  _orderKeeper = ObjectSmartPointer<PlayerChangeListener>();
  for (ObjectSmartPointer<OneTabControl>& tab : _tabs) {
    tab = ObjectSmartPointer<OneTabControl>();
  }
}

void TabSetControl::LoadOrder() {
  if (!PermanentStorage::IsLocalNameDefined(_orderVariableName)) {
    ResetOrder();
    return;
  }
  _order.clear();
  std::string order = PermanentStorage::GetLocalString(_orderVariableName) + " ";
  size_t beginPos = 0;
  while (beginPos < order.length()) {
    size_t endPos = order.find(' ', beginPos);
    Assert(endPos != std::string::npos);
    Assert(endPos < order.length());
    Assert(endPos >= beginPos);
    std::string piece = order.substr(beginPos, endPos - beginPos);
    // The variable lives in a file that players and tools may edit; a piece that is no number (a
    // letter, an empty piece between two blanks) would fail at every start of the screen, so the
    // whole order counts as unfit, like one that no longer matches the pages.
    if (!IsPageNumberText(piece)) {
      ResetOrder();
      return;
    }
    _order.push_back(Int::Parse(piece));
    beginPos = endPos + 1;
  }
  if (!IsOrderValid()) {
    ResetOrder();
  }
}

void TabSetControl::ResetOrder() {
  _order.clear();
  for (int number = 0; number < _tabCount; ++number) {
    _order.push_back(number);
  }
  Assert(IsOrderValid());
}

bool TabSetControl::IsOrderValid() {
  Assert(_tabCount > 0);
  if (_order.size() != static_cast<size_t>(_tabCount)) {
    return false;
  }
  std::vector<int> sorted = _order;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    return false;
  }
  return sorted.front() == 0 && sorted.back() == _tabCount - 1;
}

void TabSetControl::BeforePlayerChange() {
  Assert(IsOrderValid());
  std::string order;
  for (int number : _order) {
    order += " " + Int::ToString(number);
  }
  Assert(order.length() > 0);
  PermanentStorage::SetLocalString(_orderVariableName, order.substr(1));
}

void TabSetControl::AfterPlayerChange() { LoadOrder(); }

void TabSetControl::AcceptMessage(const std::string& message) {
  if (String::StartsWith(message, REPORT_TAB_CHANGE_TO)) {
    Assert(_reportTo.empty());
    _reportTo = message.substr(REPORT_TAB_CHANGE_TO.size());
    Assert(!_reportTo.empty());
  } else if (String::StartsWith(message, SET_CHANGE_MESSAGE)) {
    Assert(!_reportTo.empty());
    Assert(_changeMessage.empty());
    _changeMessage = message.substr(SET_CHANGE_MESSAGE.size());
    Assert(!_changeMessage.empty());
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void TabSetControl::BringToFront(int number) {
  FrontTab()._state = OneTabControl::REAR_STATE;
  _order.erase(std::find(_order.begin(), _order.end(), number));
  _order.insert(_order.begin(), number);
  FrontTab()._state = OneTabControl::FRONT_STATE;
  Sound::soundSystem.PlaySample("tab_change");
  if (!_changeMessage.empty()) {
    // Disarmed before sending, so that the receiver may arm the next report from its handler.
    const std::string receiver = _reportTo;
    const std::string message = _changeMessage;
    _reportTo.clear();
    _changeMessage.clear();
    MessageServer::SendMessage(receiver, message);
  }
}

void TabSetControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  FrontTab()._state = OneTabControl::FRONT_STATE;
  // The walk follows the order as it was; once a page has come forward the press is captured and
  // the pages after it only see a captured event.
  const std::vector<int> order = _order;
  for (int number : order) {
    bool wasCaptured = event->IsMouseCaptured();
    Tab(number).MouseDown(event);
    if (!wasCaptured && event->IsMouseCaptured() && number != _order.front()) {
      BringToFront(number);
    }
  }
  FrontTab()._state = OneTabControl::REAR_STATE;
}

void TabSetControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  FrontTab()._state = OneTabControl::FRONT_STATE;
  for (int number : _order) {
    Tab(number).MouseUp(event);
  }
  FrontTab()._state = OneTabControl::REAR_STATE;
}

void TabSetControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  FrontTab()._state = OneTabControl::FRONT_STATE;
  for (int number : _order) {
    Tab(number).MouseMove(event);
  }
  FrontTab()._state = OneTabControl::REAR_STATE;
}

void TabSetControl::Draw() {
  FrontTab()._state = OneTabControl::FRONT_STATE;
  for (auto number = _order.rbegin(); number != _order.rend(); ++number) {
    Tab(*number).Draw();
  }
  FrontTab()._state = OneTabControl::REAR_STATE;
}

void TabSetControl::Update(float dt) {
  for (int number : _order) {
    Tab(number).Update(dt);
  }
}
