// libFuzzer target: any screen file either builds as a control tree or is reported as bad data in words,
// naming its file, and so is what fails while the messages it posted are delivered and while the tree is
// released. The tree is loaded as the game's scripts load a screen, over the sample data with every
// resource list, particle system and effect the game loads by the time its screens show.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzEngine.h"
#include "FuzzFolder.h"
#include "app/ScriptMap.h"
#include "controls/ControlLibraryRegistration.h"
#include "core/DataFolder.h"
#include "game/GameControlRegistration.h"
#include "gui/ControlContainer.h"
#include "gui/MessageServer.h"
#include "gui/TemplateReaderRegistration.h"
#include "platform/MessageBox.h"
#include "storage/PermanentStorage.h"

namespace {

namespace fs = std::filesystem;

// The input's name among the sample screens, as a script names a screen, and as reports name it.
const char* const INPUT_FILE = "screens\\fuzz.xml";
const char* const INPUT_NAME = "fuzz.xml";

// Every script function that a sample screen names as a receiver ("lua:...").
const char* const SCRIPT_FUNCTIONS[] = {
    "AddProgress",       "AquariumNews",      "ArmIntroEnd",       "CollectionShown",     "EarnMoney",
    "ExitGame",          "FillNames",         "HintPanelClosed",   "LevelSettled",        "LightIntroLabel",
    "MoneyChanged",      "MotionDarken",      "MotionGone",        "MotionPanel",         "MotionShown",
    "NameChosen",        "OpenDialog",        "PlayersScreenGone", "PlayersScreenShown",  "ProgressScreenShown",
    "RebuildMatchThree", "ShowAquarium",      "ShowHintPanel",     "ShowMainMenu",        "ShowMainMenuFromTank",
    "ShowMatchThree",    "ShowMoneyScreen",   "ShowMusicVolume",   "ShowNote",            "ShowOtherTankScreen",
    "ShowPlayersDialog", "ShowScreen",        "ShowShop",          "StartTicker",         "SwitchPlayer",
    "ToggleProgressFreeze", "ToggleProgressHint", "ToggleSamplePicture",
};

fuzzsupport::RecordingEngine engine;

// The sample data seen through links, but for the files a run writes; "screens" is a folder of its own
// that links each sample screen and holds the input beside them.
void LinkSampleData(const std::string& folder) {
  fuzzsupport::LinkEntries(fuzzsupport::SAMPLE_DATA, folder, {"Storage.xml", "log.htm", "screens"});
  fs::create_directory(folder + "screens");
  fuzzsupport::LinkEntries(fuzzsupport::SAMPLE_DATA / "screens", folder + "screens/", {});
}

// What the sample screens draw and play, on the recording device and mixer: the lists, particle systems
// and effects that the main script loads at the start, and the tank's lists that it loads before the
// first screen with a tank, so that every control of the sample screens finds what it names.
void LoadSampleResources() {
  engine.Start();
  RegisterTemplateReader();
  for (const char* list : {"startup.xml", "resources.xml", "match3.xml", "scenery.xml", "opening_decor.xml",
                           "match3_timer.xml", "logo.xml", "match3_effects.xml", "match3_hints.xml",
                           "match3_frame.xml", "match3_input.xml", "match3_flow.xml", "match3_field.xml",
                           "match3_statistics.xml", "tank.xml", "shop.xml", "aquarium.xml", "economy.xml",
                           "comfort_flow.xml", "comfort_light.xml", "comfort_feed.xml"}) {
    Core::resourceManager.LoadFromFile(std::string("resources\\") + list);
  }
  for (const char* particles :
       {"particles.xml", "timerParticles.xml", "match3Particles.xml", "statisticParticles.xml"}) {
    Core::particleLibrary.LoadParticles(particles);
  }
  for (const char* effects : {"effects.xml", "effectsInPlace.xml", "openingDecorEffects.xml", "comfortFlowEffects.xml",
                              "comfortLightEffects.xml", "timerEffects.xml", "match3Effects.xml",
                              "statisticEffects.xml", "comfortFeedEffects.xml", "fishEffects.xml"}) {
    Core::particleLibrary.LoadEffects(effects);
  }
  ScriptMap::Open();
  // The script functions the sample screens call, doing nothing: a screen is built as far as its own
  // data goes, whatever the game's scripts would do next. The match-three field asks three for numbers.
  std::string stubs =
      "function LevelTime(fileTime) return fileTime end function TimeBonusK(levelTime) return 7 end "
      "function ScoreBonusK(unused) return 1.5 end ";
  for (const char* name : SCRIPT_FUNCTIONS) {
    stubs += std::string("function ") + name + "(message) end ";
  }
  ScriptMap::RunString(stubs);
}

// The passes of posted messages delivered after a build or a release: as many as the game's next entries
// make, so that what a delivery posts in turn is delivered too, and a receiver that posts to itself
// leaves the rest to the next input.
constexpr int DELIVERY_PASSES = 16;

// Delivers what the build posted, as the ends of the game's entries do, pass by pass; a delivery that
// fails in words is dropped, and the rest of its pass are delivered.
void DeliverPostedMessages() {
  for (int pass = 0; pass < DELIVERY_PASSES; ++pass) {
    while (!fuzzsupport::RequireDataErrorsInWords(INPUT_NAME, [] { MessageServer::ProcessPostedMessages(); })) {
    }
  }
}

// The last screen goes first; then the engine, as every target releases it at exit.
void ReleaseEverything() {
  Core::rootContainer = ObjectSmartPointer<ControlContainer>();
  fuzzsupport::ReleaseEngine();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetHeadlessMessageBoxes(true);
  fuzzsupport::AbortOnUncaughtReports();
  RegisterControlLibrary();
  RegisterGameControls();
  LinkSampleData(fuzzsupport::ScratchFolder());
  // A player with the variables that the main script gives every player.
  const char storage[] =
      "<Storage><Globals/><Player name=\"Fuzz\">"
      "<Variable name=\"Money\" type=\"int\" value=\"100\"/>"
      "<Variable name=\"Want tutorial\" type=\"bool\" value=\"true\"/>"
      "<Variable name=\"inLove\" type=\"bool\" value=\"false\"/>"
      "<Variable name=\"Current Tank\" type=\"string\" value=\"1\"/>"
      "<Variable name=\"1 Cup\" type=\"string\" value=\"None\"/>"
      "<Variable name=\"2 Cup\" type=\"string\" value=\"None\"/>"
      "<Variable name=\"3 Cup\" type=\"string\" value=\"None\"/>"
      "<Variable name=\"LevelNumber\" type=\"int\" value=\"1\"/>"
      "<Variable name=\"Lap Number\" type=\"int\" value=\"0\"/>"
      "<Variable name=\"Menu scene\" type=\"string\" value=\"1\"/>"
      "</Player><ActivePlayer name=\"Fuzz\"/></Storage>";
  fuzzsupport::EnterScratchData(storage);
  LoadSampleResources();
  std::atexit(ReleaseEverything);
  Core::dataFolder = "/nonexistent-quenbor-fuzz/";  // an unwritable log: failures are not logged
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::WriteInput(fuzzsupport::ScratchFolder() + "screens/fuzz.xml", data, size);
  fuzzsupport::RequireDataErrorsInWords(INPUT_NAME, [] { LoadControlTree(INPUT_FILE); });
  DeliverPostedMessages();
  // The messages that the tree's controls and definitions send and post as they go.
  fuzzsupport::RequireDataErrorsInWords(INPUT_NAME,
                                        [] { Core::rootContainer = ObjectSmartPointer<ControlContainer>(); });
  DeliverPostedMessages();
  engine.ClearCalls();
  return 0;
}
