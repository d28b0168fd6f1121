// ShopNotes: the shop's boxed one-off texts and the warning after many purchases of one kind, shared by the shop's icons.
#pragma once

#include <string>

#include "core/XmlElement.h"

// Read from an element with "messagesFileName", "textWidth" (1 to 16384 pixels), "x", "y" (-16384 to
// 16384) and "visibleTime" (0 to 3600 seconds; 0 shows the box until it is closed).
struct SpecialMessageSettings {
  SpecialMessageSettings() = default;
  explicit SpecialMessageSettings(WeakObjectSmartPointer<XmlElement> xe);

  std::string messagesFileName;
  int textWidth = 0;  // pixels
  int x = 0;
  int y = 0;
  float visibleTime = 0.0f;  // seconds
};

// Shows the text of "Special"/<messageName> of the messages file in an instance of
// "SpecialMessageTemplate" on "ShopTipsScreen2", y shifted by yOffset; nothing while a receiver
// "SpecialMessage" exists. The text's lines are escaped as they go into the template's XML.
void ShowSpecialMessage(const SpecialMessageSettings& settings, const std::string& messageName, int yOffset);

// Counts a purchase of the kind id in the current tank ("<tank> LastBuying", "<tank> SameBuying"):
// the 5th, 10th... purchase of one kind in a row shows "needDifferent", 100 higher up the screen
// while the tips panel "ShopTips" is there.
void CountSamePurchase(const SpecialMessageSettings& settings, const std::string& id);

// Text made safe to stand between XML tags: "&", "<" and ">" become entities; the rest is unchanged.
std::string EscapeSpecialMessageText(const std::string& text);
