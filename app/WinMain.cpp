// WinMain: start-up, the Application's run, shutdown and the report, in that order.
#include "app/WinMain.h"

#include <cfenv>
#include <memory>

#include "app/Application.h"
#include "app/DataFolders.h"
#include "app/DirectXVersion.h"
#include "app/InstanceLock.h"
#include "app/LogReport.h"
#include "app/ProgramLifetime.h"
#include "app/StartupSettings.h"
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "core/HtmlLog.h"
#include "core/Object.h"
#include "storage/PermanentStorage.h"

namespace {

// Left empty on purpose: nothing is opened unless the stored "reportTo" names a web page.
const char DEFAULT_REPORT_ADDRESS[] = "";

// Invalid operations, division by zero and overflow stop the game where they happen. Underflow
// stays masked: a result that rounds to zero is harmless, and easing maths produces it routinely.
// Calls into the C libraries (SDL, GL, the mixer, the image decoders, Lua) mask these traps again.
void EnableFloatTraps() { feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW); }

}  // namespace

int WinMain(HINSTANCE instance, int showCommand, int argc, const char* const* argv) {
  // The settings say which folder holds the data files; its lock is taken before anything in it is
  // read or copied, so that one folder has one running game. Until the folder is chosen, nothing is
  // written anywhere: the folder the game starts in is often the installed data.
  Core::isDataFolderChosen = false;
  StartupSettings settings = ReadStartupSettings();
  ChooseDataFolder(settings.useAppData);
  InstanceLock instanceLock(DataFolderLockFile());
  if (instanceLock.IsHeldElsewhere()) {
    return 0;
  }
  if (!CheckDirectXVersion()) {
    ShowMessageBox(NULL, "Required DirectX 8.0 or latest", "DirectX Version:", MB_ICONERROR);
    return 0;
  }
  EnableFloatTraps();

  PrepareDataFolder(settings.useAppData, instanceLock);
  Core::log.Open(settings.recreateLog);
  PermanentStorage::Load();
  // The settings file wins over the stored value on every start.
  PermanentStorage::SetGlobalBool("dev", settings.dev);
  bool fullScreen = PermanentStorage::GetGlobalBoolOrDef("isFullScreen", false);
  bool screensaver = IsScreensaverSwitch(argc, argv);
  PermanentStorage::SetGlobalBool("temp:ScreensaverMode", screensaver);
  if (screensaver) {
    fullScreen = true;
  }

  std::unique_ptr<Application> application(new Application(instance, showCommand, fullScreen));
  application->Run();
  ProgramLifetime* lifetime = GetProgramLifetime();
  if (lifetime != nullptr) {
    lifetime->Shutdown();
  }
  application.reset();

  // Read while the storage is loaded; each read stores its default, so the defaults are saved too.
  bool zipLog = PermanentStorage::GetGlobalBoolOrDef("zipLog", false);
  int level = PermanentStorage::GetLocalIntOrDef("LevelNumber", 1);
  std::string reportTo = PermanentStorage::GetGlobalStringOrDef("reportTo", DEFAULT_REPORT_ADDRESS);
  PermanentStorage::Unload();
  if (lifetime != nullptr) {
    lifetime->AfterStorageUnloaded();
  }
  Core::log.WriteColor("Application shutdown!", "DarkBlue");
  SendLogReport(zipLog, level, reportTo);
  CheckAllObjectsDestroyed();
  Core::log.WriteRaw("</Body> </Html>");
  return 0;
}
