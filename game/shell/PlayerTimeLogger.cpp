// PlayerTimeLogger: the play-time log line.
#include "game/shell/PlayerTimeLogger.h"

#include "core/HtmlLog.h"
#include "core/Int.h"
#include "game/GameBounds.h"
#include "storage/PermanentStorage.h"

namespace {

// Whole seconds, cut toward zero.
std::string Seconds(const char* name) {
  return Int::ToString(static_cast<int>(PermanentStorage::GetOrDef<Local>(name, 0.0f, gamebounds::PLAY_SECONDS)));
}

}  // namespace

PlayerTimeLogger::PlayerTimeLogger(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe), PlayerChangeListener() {}

PlayerTimeLogger::~PlayerTimeLogger() noexcept(false) { BeforeDestruction(); }

// The cup time has no blank after its colon; readers of the log expect the line as it is.
void PlayerTimeLogger::BeforePlayerChange() {
  if (!PermanentStorage::GetGlobalBoolOrDef("betaLog", false)) {
    return;
  }
  const std::string name = PermanentStorage::GetActivePlayerName();
  const std::string total = Seconds("Total time");
  const std::string shop = Seconds("Shop time");
  const std::string gameField = Seconds("Game field time");
  const std::string cup = Seconds("Cup time");
  Core::log.Write("Player: '" + name + "'; total time: " + total + "s; shop time: " + shop +
                  "s; game field time: " + gameField + "s; cup time:" + cup + "s.");
}
