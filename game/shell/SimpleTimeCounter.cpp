// SimpleTimeCounter: the counting step and the creation and destruction log lines.
#include "game/shell/SimpleTimeCounter.h"

#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/HtmlLog.h"
#include "game/GameBounds.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"

namespace {

void WriteBetaLog(const std::string& text) {
  if (text != "" && PermanentStorage::GetGlobalBoolOrDef("betaLog", false)) {
    Core::log.Write(text);
  }
}

}  // namespace

SimpleTimeCounter::SimpleTimeCounter(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe) {
  WeakObjectSmartPointer<XmlElement> variable = xe->GetRequiredChild("variable");
  const std::string name = variable->GetStringAttribute("name");
  _variable = ObjectSmartPointer<Variable<float>>(
      new PermanentVariableOrDef<Local, float>(name, ReadAttribute(variable, "defaultValue", gamebounds::PLAY_SECONDS)));
  WeakObjectSmartPointer<XmlElement> logMessages = xe->GetRequiredChild("logMessages");
  std::string onCreate = logMessages->GetStringAttribute("onCreate");
  _onDestroy = logMessages->GetStringAttribute("onDestroy");
  WriteBetaLog(onCreate);
}

SimpleTimeCounter::~SimpleTimeCounter() noexcept(false) { WriteBetaLog(_onDestroy); }

void SimpleTimeCounter::Update(float dt) {
  // The time scale may be set to 0 to stop the game: that stops the counting too.
  Assert(dt >= 0);
  if (dt == 0) {
    return;
  }
  _variable->SetValue(_variable->GetValue() + dt);
}
