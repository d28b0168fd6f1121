// ScrollDispatcherControl: shows a scroll panel's buttons only while its content does not fit, and tells them the ends.
#pragma once

#include <string>

#include "gui/MessageOrigin.h"
#include "gui/MessageReceiver.h"
#include "gui/SingleChildControl.h"

// Registered as P + " button dispatcher", it hears panel P's "pos [not ]min, [not ]max" reports.
// Its one child is built from the "hidden" template while the panel stands at both ends at once,
// else from the "normal" one, whose buttons must register as P + " min button" and
// P + " max button"; the child is rebuilt only when the template changes, and the buttons of the
// normal one are told the panel's end state at every report. The panel itself must lie outside the
// dispatcher: its report arrives during its update, when the child may be replaced.
class ScrollDispatcherControl : public SingleChildControl, public MessageReceiver {
 public:
  ScrollDispatcherControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void AcceptMessage(const std::string& message) override;

  bool IsNormalShown() const { return _isNormalShown; }

 private:
  // Builds the child from the template unless the shown one is already of that kind.
  void Show(bool isNormal);

  bool _isNormalShown;
  std::string _normalTemplateName;
  std::string _hiddenTemplateName;
  std::string _minButtonName;
  std::string _maxButtonName;
  MessageOrigin _origin;  // its element: the messages to the buttons name it when one is missing
};
