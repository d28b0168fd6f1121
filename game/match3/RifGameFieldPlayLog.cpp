// RifGameFieldControl: the per-player play log, one semicolon-separated row per won level.
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "core/DataFolder.h"
#include "core/HtmlLog.h"
#include "core/Int.h"
#include "core/Math.h"
#include "game/GameBounds.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/TimeMultiplier.h"
#include "platform/FilePath.h"
#include "storage/PermanentStorage.h"

namespace {

// The column titles in the Windows-1251 code page, written byte for byte.
const char* const HEADER =
    "\xe2\xf0\xe5\xec\xff \xed\xe0\xf7\xe0\xeb\xe0; "  // время начала;
    "\xe8\xec\xff \xf3\xf0\xee\xe2\xed\xff; "  // имя уровня;
    "\xe2\xf0\xe5\xec\xff \xed\xe0 \xf3\xf0\xee\xe2\xe5\xed\xfc; "  // время на уровень;
    "\xef\xee\xf2\xf0\xe0\xf7\xe5\xed\xee\xe5 \xe2\xf0\xe5\xec\xff \xed\xe0 \xf3\xf0\xee\xe2\xe5\xed\xfc \xe2 %; "  // потраченое время на уровень в %;
    "\xef\xee\xf2\xf0\xe0\xf7\xe5\xed\xee\xe5 \xe2\xf0\xe5\xec\xff \xed\xe0 \xf3\xf0\xee\xe2\xe5\xed\xfc; "  // потраченое время на уровень;
    "\xea\xee\xeb\xe8\xf7\xe5\xf1\xf2\xe2\xee \xec\xee\xeb\xed\xe8\xe9; "  // количество молний;
    "\xe4\xe5\xed\xfc\xe3\xe8 \xe7\xe0 \xec\xe0\xf2\xf7\xe8 \xe8 \xe8\xf1\xef\xee\xeb\xfc\xe7\xee\xe2\xe0\xed\xe8\xe5 \xe1\xee\xed\xf3\xf1\xee\xe2; "  // деньги за матчи и использование бонусов;
    "\xe4\xe5\xed\xfc\xe3\xe8 \xe7\xe0 \xe7\xe0\xec\xea\xe8 \xe8 \xee\xf7\xe8\xf9\xe5\xed\xfb\xe5 \xea\xeb\xe5\xf2\xea\xe8; "  // деньги за замки и очищеные клетки;
    "\xe1\xee\xed\xf3\xf1 \xe7\xe0 \xe2\xf0\xe5\xec\xff; "  // бонус за время;
    "\xe1\xee\xed\xf3\xf1 \xe7\xe0 \xea\xf3\xe1\xea\xe8; "  // бонус за кубки;
    "\xe4\xe5\xed\xe5\xe3 \xe7\xe0 \xf3\xf0\xee\xe2\xe5\xed\xfc; "  // денег за уровень;
    "\xf0\xe5\xf8\xe0\xf4\xf4\xeb\xee\xe2; "  // решаффлов;
    "\xed\xe5\xf3\xe4\xe0\xf7\xed\xfb\xf5 \xef\xee\xef\xfb\xf2\xee\xea; ";  // неудачных попыток;

// The file name used for a player whose name has no safe character left.
const char* const NAMELESS_PLAYER = "player";

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + Int::ToString(value); }

}  // namespace

std::string RifGameFieldControl::SafeFileName(const std::string& name) {
  std::string kept;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool isControl = u < 0x20 || u == 0x7f;
    const bool isReserved = std::string("/\\:*?\"<>|").find(c) != std::string::npos;
    if (!isControl && !isReserved) {
      kept += c;
    }
  }
  // No ".." may remain, not even one that the removals above have joined.
  for (size_t at = kept.find(".."); at != std::string::npos; at = kept.find("..")) {
    kept.erase(at, 2);
  }
  if (kept.find_first_not_of(". ") == std::string::npos) {
    return NAMELESS_PLAYER;
  }
  return kept;
}

std::string RifGameFieldControl::FormatPlayLogTime(const std::tm& time) {
  return TwoDigits(time.tm_mday) + "." + TwoDigits(time.tm_mon + 1) + "." + Int::ToString(time.tm_year + 1900) +
         " - " + TwoDigits(time.tm_hour) + ":" + TwoDigits(time.tm_min) + ":" + TwoDigits(time.tm_sec);
}

void RifGameFieldControl::WritePlayLogRow() {
  if (!PermanentStorage::GetGlobalBoolOrDef("betaLog", false)) {
    return;
  }
  const std::string path = Core::dataFolder + SafeFileName(PermanentStorage::GetActivePlayerName()) + ".csv";
  platform::OpenedFile opened = platform::OpenToWrite(path, "a");
  if (opened.handle == nullptr) {
    Core::log.Error("The play log \"" + path + "\" cannot be opened: " + opened.cause);
    return;
  }
  std::FILE* file = opened.handle.get();
  // Judged by the file opened, not by a look at the name before: the opener may have made the file
  // afresh in place of what stood there.
  if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) == 0) {
    std::fputs(HEADER, file);
    std::fputs("\n", file);
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const float factor = _timeMultiplier->GetFactor();
  const float progress = _gameTimeCounter->GetProgress();
  const float levelTime = static_cast<float>(_levelTime);
  const float scoreMul = PermanentStorage::GetLocalFloat("LevelScoreBonusMul");
  // The paint's money, as the settlement has just stored its shares.
  const int golden = gamebounds::CeiledAmount(PermanentStorage::GetLocalFloat("goldenCountMul") *
                                              static_cast<float>(PermanentStorage::GetLocalInt("goldenCountInt")));
  const int silver = gamebounds::CeiledAmount(PermanentStorage::GetLocalFloat("silverCountMul") *
                                              static_cast<float>(PermanentStorage::GetLocalInt("silverCountInt")));
  const int values[] = {
      Math::round(factor * levelTime),
      Math::round((1.0f - progress) * 100.0f),
      Math::round((1.0f - factor * progress) * levelTime),
      _lightningCount,
      gamebounds::CeiledAmount(scoreMul * _pieceScoreSum),
      gamebounds::AddAmounts(gamebounds::CeiledAmount(scoreMul * _lockScoreSum), gamebounds::AddAmounts(golden, silver)),
      gamebounds::CeiledAmount(PermanentStorage::GetLocalFloat("TimeCountMul") * progress * 100.0f),
      GetCupBonus(),
      PermanentStorage::GetLocalInt("Level money"),
      _reshuffleCount,
      PermanentStorage::GetLocalIntOrDef("Levels lost", 0)};
  std::string row = FormatPlayLogTime(local) + "; " + _levelName + "; ";
  for (int value : values) {
    row += Int::ToString(value) + "; ";
  }
  row += "\n";
  std::fputs(row.c_str(), file);
}
