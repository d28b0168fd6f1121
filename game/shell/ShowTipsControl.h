// ShowTipsControl: the invisible control that picks one tip when it is built and shows it after a pause.
#pragma once

#include <string>
#include <vector>

#include "core/Point.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"

// Whether a lies below half of b and below half of c.
bool IsLessThanHalfOfBoth(float a, float b, float c);

// The decision is taken once, at construction: a tip is due when the player's tips are on, the
// tutorial is off, the player is past level 2 and the show-next bool is set (which construction
// always clears). Special tips (an indicator lagging behind, first cup, first lightning, first lost
// level, second cup missing) come before the regular ones, which are shown one per due occasion in
// the order of the tips file. The chosen tip appears once, after "pauseBeforeShow" seconds of
// unpaused updates, as an instance of "ShopTipsTemplate" on "ShopTipsScreen".
class ShowTipsControl : public MouseTransparentControl, public MessageReceiver {
 public:
  ShowTipsControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override {}
  void Update(float dt) override;
  // "Pause" stops the countdown, "Continue" lets it run again.
  void AcceptMessage(const std::string& message) override;

  // The text of the special tip that applies now, marking it as given; false when none applies.
  bool ChooseSpecialTip(std::string& text);

  float GetPauseBeforeShow() const { return _pauseBeforeShow; }
  const std::vector<std::string>& GetTipLines() const { return _tipLines; }
  const std::string& GetCurrentTip() const { return _currentTip; }
  bool IsPaused() const { return _isPaused; }

 private:
  void ChooseTip(WeakObjectSmartPointer<XmlElement> options);
  // The text of the regular tip after _currentTip, which becomes its id; false when "Order" is used up.
  bool ChooseRegularTip(std::string& text);
  // The id of the special tip that applies now, or empty.
  std::string ChooseSpecialTipId();
  void CutTip(const std::string& text);
  void ShowTip();

  std::string _messagesFile;
  std::string _varShowTips;  // per-player bool: tips are on
  std::string _varShowNext;  // per-player bool: a tip is due
  // Seconds until the tip shows; 0 when no tip is due, below 0 once it has been shown.
  float _pauseBeforeShow;
  float _visibleTime;  // seconds, handed to the tip's template
  Point _tipPosition;
  int _textWidth;  // pixels
  std::vector<std::string> _tipLines;
  std::string _currentTip;  // id of the regular tip chosen, or the one read when none was
  bool _isPaused;
};
