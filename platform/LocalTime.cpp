// Local time from the C library unless a test fixed it.
#include "platform/LocalTime.h"

#include <ctime>

namespace platform {
namespace {
std::function<LocalTime()>& Hook() {
  static std::function<LocalTime()> hook;
  return hook;
}
}  // namespace

LocalTime GetLocalTime() {
  if (Hook()) {
    return Hook()();
  }
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                   parts.tm_hour, parts.tm_min, parts.tm_sec};
}

void SetLocalTimeHook(std::function<LocalTime()> hook) { Hook() = std::move(hook); }

}  // namespace platform
