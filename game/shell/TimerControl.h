// TimerControl: sums the time its control tree runs and adds it to the outgoing player's "Player in game time".
#pragma once

#include "gui/Control.h"
#include "storage/PlayerChangeListener.h"

// Every player change (a commit to disk counts as one) gives the time since the last one to the
// player active before it, so each player receives only his own time, and once.
class TimerControl : public MouseTransparentControl, public PlayerChangeListener {
 public:
  TimerControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Gives the time left to the active player.
  ~TimerControl() noexcept(false) override;

  void Draw() override {}
  void Update(float dt) override { _time += dt; }

  void BeforePlayerChange() override;
  void AfterPlayerChange() override { _time = 0; }

  float GetTime() const { return _time; }

 private:
  float _time;  // seconds since construction or the last player change
};
