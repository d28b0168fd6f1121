// MoneyEffectControl: the receiver "Money effect" that floats money texts up from where they are sent.
#pragma once

#include <string>

#include "graphics/EffectCollection.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"

// A message is text + "," + x + "," + y, x and y decimal screen coordinates; the text rises from
// (x, y) in the font "money23" and fades. Queries are not served.
class MoneyEffectControl : public MouseTransparentControl, public MessageReceiver {
 public:
  struct FloatingMoney {
    std::string text;
    int x;
    int y;
  };

  MoneyEffectControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void AcceptMessage(const std::string& message) override;
  // The message's text and coordinates; a message without two commas, or with a coordinate that is not
  // an int, is told in words.
  static FloatingMoney SplitMessage(const std::string& message);
  void Draw() override;
  // Drops the texts that have finished.
  void Update(float dt) override;

  size_t GetEffectCount() const { return _effects.GetCount(); }

 private:
  static constexpr int LAYER = 1;

  EffectCollection _effects;
};
