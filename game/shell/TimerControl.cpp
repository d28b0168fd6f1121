// TimerControl: handing the counted time to the player before each player change.
#include "game/shell/TimerControl.h"

#include "storage/PermanentStorage.h"

TimerControl::TimerControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), PlayerChangeListener(), _time(0) {}

TimerControl::~TimerControl() noexcept(false) { BeforeDestruction(); }

// _time starts again in AfterPlayerChange, which follows every announcement of a change.
void TimerControl::BeforePlayerChange() {
  PermanentStorage::SetLocalFloat("Player in game time",
                                  PermanentStorage::GetLocalFloatOrDef("Player in game time", 0) + _time);
}
