// FieldStatisticStandIn: the won level's statistics receiver as a bare stand-in that answers the field at once.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "gui/ReceiverAndMessage.h"

// Invisible. The field tells it "continue" once the won level is settled; it answers with its child
// "answer" (receiver and message), which the sample screen points at the field's "StatButtonOk".
class FieldStatisticStandIn : public MouseTransparentControl, public MessageReceiver {
 public:
  FieldStatisticStandIn(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~FieldStatisticStandIn() noexcept(false) override = default;

  void Draw() override {}
  void Update(float) override {}
  void AcceptMessage(const std::string& message) override;

 private:
  ObjectSmartPointer<ReceiverAndMessage> _answer;
};
