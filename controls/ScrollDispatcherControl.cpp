// ScrollDispatcherControl: the name check, the template switch and passing the panel's end state to the buttons.
#include "controls/ScrollDispatcherControl.h"

#include "controls/CommonScrollPanelControl.h"
#include "core/AssertionFailed.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"

namespace {

// Picks one of two templates from the panel's four reports and relays each end to the button that
// drives toward it. Show runs before the sends, because the receiving buttons belong to the child
// it builds.
const std::string DISPATCHER_SUFFIX = " button dispatcher";

}  // namespace

ScrollDispatcherControl::ScrollDispatcherControl(WeakObjectSmartPointer<Control> parent,
                                                 WeakObjectSmartPointer<XmlElement> xe)
    : SingleChildControl(parent, xe), MessageReceiver(xe), _isNormalShown(false) {
  WeakObjectSmartPointer<XmlElement> templates = xe->GetRequiredChild("templates");
  _normalTemplateName = templates->GetStringAttribute("normal");
  _hiddenTemplateName = templates->GetStringAttribute("hidden");

  const std::string scrollName = ScrollPanelNameOf(xe, _receiverName, DISPATCHER_SUFFIX);
  _minButtonName = scrollName + " min button";
  _maxButtonName = scrollName + " max button";
  _origin = MessageOrigin::Of(xe);

  // Set directly: Show(false) would return at once, as _isNormalShown is already false, and leave
  // no child.
  SetChild(TemplateLib::GetTemplate(_hiddenTemplateName));
}

void ScrollDispatcherControl::Show(bool isNormal) {
  // A repeated report keeps the child, and with it the press and block state of its buttons.
  if (isNormal == _isNormalShown) {
    return;
  }
  SetChild(TemplateLib::GetTemplate(isNormal ? _normalTemplateName : _hiddenTemplateName));
  _isNormalShown = isNormal;
}

void ScrollDispatcherControl::AcceptMessage(const std::string& message) {
  if (message == "pos min, max") {
    Show(false);
  } else if (message == "pos min, not max") {
    Show(true);
    // The names cross: at the minimal end the max button is blocked and the min button freed.
    MessageServer::SendMessage(_maxButtonName, "position minimal", _origin);
    MessageServer::SendMessage(_minButtonName, "position not maximal", _origin);
  } else if (message == "pos not min, max") {
    Show(true);
    MessageServer::SendMessage(_maxButtonName, "position not minimal", _origin);
    MessageServer::SendMessage(_minButtonName, "position maximal", _origin);
  } else if (message == "pos not min, not max") {
    // Both are freed explicitly, since buttons kept from an earlier report may still be blocked;
    // for new ones, which start unblocked, this changes nothing.
    Show(true);
    MessageServer::SendMessage(_maxButtonName, "position not minimal", _origin);
    MessageServer::SendMessage(_minButtonName, "position not maximal", _origin);
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}
