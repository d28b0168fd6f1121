// MoneyEffectControl: splitting a money-effect message and keeping its floating texts.
#include "game/aquarium/MoneyEffectControl.h"

#include "core/DataReports.h"
#include "core/Int.h"

namespace {

const float DRIFT_DISTANCE = 20.0f;  // pixels over the whole life
const float LIFE_TIME = 1.0f;        // seconds
const float SIZE_FACTOR = 1.5f;
const float ALPHA_FACTOR = 1.5f;

}  // namespace

MoneyEffectControl::MoneyEffectControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {}

MoneyEffectControl::FloatingMoney MoneyEffectControl::SplitMessage(const std::string& message) {
  const size_t firstCommaPos = message.find(',');
  if (firstCommaPos == std::string::npos || message.find(',', firstCommaPos + 1) == std::string::npos) {
    ReportBadValue("message", Quoted(message), "a text, \",\", x, \",\" and y, as a money effect takes");
    return FloatingMoney{message, 0, 0};
  }
  // The coordinates are split off from the end: the text is framed by the money prefix and suffix
  // resources, and either may hold a comma of its own.
  const size_t yCommaPos = message.rfind(',');
  const size_t xCommaPos = message.rfind(',', yCommaPos - 1);
  return FloatingMoney{message.substr(0, xCommaPos),
                       Int::Parse(message.substr(xCommaPos + 1, yCommaPos - xCommaPos - 1)),
                       Int::Parse(message.substr(yCommaPos + 1))};
}

void MoneyEffectControl::AcceptMessage(const std::string& message) {
  const FloatingMoney money = SplitMessage(message);
  _effects.Add(LAYER, ObjectSmartPointer<EffectBase>(new FloatingTextEffect(
                          static_cast<float>(money.x), static_cast<float>(money.y), money.text, DRIFT_DISTANCE,
                          LIFE_TIME, SIZE_FACTOR, "money23", ALPHA_FACTOR)));
}

void MoneyEffectControl::Draw() { _effects.Draw(LAYER); }

void MoneyEffectControl::Update(float dt) { _effects.Update(dt); }
