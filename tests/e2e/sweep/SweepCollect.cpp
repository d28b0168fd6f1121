// The sweep's cases of the data folder, the played save and the script interface.
#include "SweepCollect.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "SweepShapes.h"
#include "SweepSurface.h"
#include "SweepTexts.h"
#include "support/GameLaunch.h"

namespace sweep {

namespace {

namespace fs = std::filesystem;

// The data's own files that have formats of their own, and the folders whose files do.
const char* const MAIN_SCRIPT = "start.lua";
const char* const ANIMATION_SCRIPT = "mult.lua";
// Looked up as this exact text, so a definition spaced or named otherwise counts as none and
// leaves the menu place empty.
const char* const ANIMATION_INIT = "function AnimationInit()";
const char* const LEVEL_FILE = "VmLevels.xml";
const char* const SETTINGS_FILE = "settings.ini";
// The closing slash keeps a sibling such as "resources2/" from matching the prefix.
const char* const RESOURCE_FOLDER = "resources/";
const char* const FONT_FOLDER = "fonts/";

// compare() cuts the range to the text's end, so a text shorter than start comes out unequal
// without a size check.
bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }
bool EndsWith(const std::string& text, const std::string& end) {
  // The size check has to come first: the sizes are unsigned, and the subtraction would wrap round
  // for a text shorter than end.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Lowered(std::string text) {
  // tolower() is undefined for negative values, which a plain char may hold for bytes past ASCII,
  // hence the cast there and back.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return text;
}

// Every file below the data folder, '/' between its folders, sorted.
std::vector<std::string> DataFiles(const std::string& data) {
  std::vector<std::string> files;
  std::error_code error;
  // Opening and stepping report through error instead of throwing: a folder that cannot be opened
  // gives an empty list, and a failed step ends the walk with the files found so far.
  for (fs::recursive_directory_iterator entry(data, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->is_regular_file()) {
      // generic_string() writes '/' on every platform, which the folder prefixes and the
      // whole-name comparisons in AddFileCases rely on.
      files.push_back(fs::relative(entry->path(), data).generic_string());
    }
  }
  // A directory is walked in no set order; sorting gives the cases the same order on each run over
  // the same data.
  std::sort(files.begin(), files.end());
  return files;
}

// The files a script loads through the functions named, as it names them in a text ("particles.xml").
std::set<std::string> LoadedBy(const std::string& script, const std::vector<std::string>& functions) {
  std::set<std::string> loaded;
  for (const std::string& function : functions) {
    // Only a call with a double-quoted literal right after the bracket is found:
    // LoadEffects("a.xml") is, LoadEffects(name) or LoadEffects( "a.xml") is not.
    const std::string call = function + "(\"";
    for (std::size_t at = script.find(call); at != std::string::npos; at = script.find(call, at + 1)) {
      const std::size_t start = at + call.size();
      // Without a closing quote find() gives npos, and the length stays so large that substr()
      // takes the rest of the script.
      std::string file = script.substr(start, script.find('"', start) - start);
      std::replace(file.begin(), file.end(), '\\', '/');
      loaded.insert(file);
    }
  }
  return loaded;
}

// The cases of one file of the data folder, by its kind.
void AddFileCases(const std::string& file, const std::string& text, const std::set<std::string>& files,
                  std::set<std::string>& elementKinds, CollectedCases& collected, std::vector<Kind>& kinds) {
  std::vector<Case>& cases = collected.cases;
  const auto add = [&cases](const std::vector<Case>& more) { cases.insert(cases.end(), more.begin(), more.end()); };
  // The tests are separate ifs, since one file may match several: an XML file under "resources/"
  // gets number, shape and name cases.
  if (EndsWith(file, ".xml")) {
    // kinds runs on over all files, so only its growth tells whether this file holds numbers;
    // CasesOf must append to it, not replace it.
    const std::size_t before = kinds.size();
    add(CasesOf(file, false, text, &kinds));
    collected.size.dataFiles += kinds.size() > before ? 1 : 0;
    add(ShapeCasesOf(file, false, text, elementKinds));
  }
  if (StartsWith(file, RESOURCE_FOLDER) && EndsWith(file, ".xml")) {
    // files holds lowered names, so the name asked for is lowered too: "Textures/A.PNG" finds
    // "textures/a.png".
    add(ResourceNameCasesOf(file, text, [&files](const std::string& name) { return files.count(Lowered(name)) == 1; }));
  }
  if (file == LEVEL_FILE) {
    add(LevelRowCasesOf(file, text));
  }
  if (StartsWith(file, FONT_FOLDER) && EndsWith(file, ".txt")) {
    add(FontCasesOf(file, text));
  }
  if (file == SETTINGS_FILE) {
    add(SettingsCasesOf(file, text));
  }
}

}  // namespace

ScriptPlaces FindScriptPlaces(const std::string& dataFolder) {
  ScriptPlaces places;
  places.start = {MAIN_SCRIPT, 0, 1, Drive::START};
  const std::string animation = gamelaunch::ReadFile(dataFolder + "/" + ANIMATION_SCRIPT);
  const std::size_t init = animation.find(ANIMATION_INIT);
  const std::size_t lineEnd = init == std::string::npos ? init : animation.find('\n', init);
  if (lineEnd != std::string::npos) {
    const int line = static_cast<int>(std::count(animation.begin(), animation.begin() + lineEnd, '\n')) + 2;
    places.menu = {ANIMATION_SCRIPT, lineEnd + 1, line, Drive::MENU};
  }
  return places;
}

CollectedCases CollectCases(const std::string& dataFolder, const std::string& playedSave,
                            const std::vector<ScriptEntry>& entries, const ScriptPlaces& places,
                            const std::map<std::string, std::vector<ScriptPlace>>& objects) {
  CollectedCases collected;
  const std::vector<std::string> files = DataFiles(dataFolder);
  // A set of its own for lookups; files keeps the names as spelled on disk, which opening them
  // needs where case matters.
  std::set<std::string> lowered;
  for (const std::string& file : files) {
    lowered.insert(Lowered(file));
  }
  std::vector<Kind> kinds;
  // Kept apart so that an element kind found in both the data and the save counts in both sizes.
  std::set<std::string> elementKinds, savedElementKinds;
  for (const std::string& file : files) {
    AddFileCases(file, gamelaunch::ReadFile(dataFolder + "/" + file), lowered, elementKinds, collected, kinds);
  }
  // Taken before the save is looked at, because the save's kinds go into the same vector.
  collected.size.dataKinds = static_cast<int>(kinds.size());
  collected.size.dataElementKinds = static_cast<int>(elementKinds.size());
  if (!playedSave.empty()) {
    const std::vector<Case> numbers = CasesOf(SAVE_FILE, true, playedSave, &kinds);
    const std::vector<Case> shapes = ShapeCasesOf(SAVE_FILE, true, playedSave, savedElementKinds);
    collected.cases.insert(collected.cases.end(), numbers.begin(), numbers.end());
    collected.cases.insert(collected.cases.end(), shapes.begin(), shapes.end());
    // The kinds added since the data's count was taken: 130 in all less 100 of the data leaves 30
    // for the save.
    collected.size.saveKinds = static_cast<int>(kinds.size()) - collected.size.dataKinds;
    collected.size.saveElementKinds = static_cast<int>(savedElementKinds.size());
  }
  std::set<std::string> constructed;
  for (const ScriptEntry& entry : entries) {
    if (entry.form == ScriptEntry::Form::CONSTRUCTOR) {
      constructed.insert(entry.owner);
    }
  }
  for (const std::string& className : ClassesOf(entries)) {
    // Either way of getting an object is enough, so only a class with neither lands in the list.
    if (constructed.count(className) == 0 && objects.count(className) == 0) {
      collected.size.unreachedClasses.push_back(className);
    }
  }
  const std::vector<Case> calls =
      ScriptCallCasesOf(entries, [&](const ScriptEntry& entry, ScriptPlace& place) {
        // Only methods and fields need an object to be called on; the other forms can stand at the
        // top of the start script.
        const bool onObject = entry.form == ScriptEntry::Form::METHOD || entry.form == ScriptEntry::Form::FIELD;
        const auto found = objects.find(entry.owner);
        // A class with a constructor goes to the start script even if objects knows it, as the
        // script can make its own object there.
        if (!onObject || constructed.count(entry.owner) == 1) {
          place = places.start;
        } else if (found != objects.end() && !found->second.empty()) {
          // One place is enough for a call, so the first one listed is taken.
          place = found->second.front();
        } else {
          return false;
        }
        return true;
      });
  const std::vector<Case> misuses = SaveMisuseCasesOf(places.start);
  // Calls and misuses follow the files' and the save's cases, an order that FixedPart keeps in its
  // choice.
  collected.cases.insert(collected.cases.end(), calls.begin(), calls.end());
  collected.cases.insert(collected.cases.end(), misuses.begin(), misuses.end());
  // Counts the entries given, also those for which no place was found.
  collected.size.scriptEntries = static_cast<int>(entries.size());
  collected.libraries = LoadedBy(gamelaunch::ReadFile(dataFolder + "/" + MAIN_SCRIPT), {"LoadParticles", "LoadEffects"});
  return collected;
}

}  // namespace sweep
