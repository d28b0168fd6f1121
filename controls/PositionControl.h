// PositionControl: an invisible anchor that tells its screen position to whoever asks.
#pragma once

#include <string>

#include "gui/Control.h"
#include "gui/MessageReceiver.h"

// Answers the query "get screen pos" with "x,y" in decimal integers.
class PositionControl : public MouseTransparentControl, public MessageReceiver {
 public:
  PositionControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : MouseTransparentControl(parent, xe), MessageReceiver(xe) {}

  void Draw() override {}
  void Update(float) override {}
  std::string AcceptMessageWithReply(const std::string& message) override;
};
