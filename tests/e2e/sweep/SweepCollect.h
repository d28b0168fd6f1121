// The sweep's cases gathered from the data folder, the played save and the script interface, with the
// sizes the figures give.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "SweepCases.h"
#include "SweepReport.h"
#include "SweepScripts.h"

namespace sweep {

// Where the script-call cases go: the top of "start.lua", which every start runs, and the first line of
// the layered animation's "AnimationInit" in "mult.lua", which the samples menu runs (no file when the
// data has none).
struct ScriptPlaces {
  ScriptPlace start, menu;
};
ScriptPlaces FindScriptPlaces(const std::string& dataFolder);

struct CollectedCases {
  std::vector<Case> cases;
  SweepSize size;
  std::set<std::string> libraries;  // the particle and effect libraries "start.lua" loads, read leniently
};

// Every case of the data folder's files, of the played save (none when it is empty) and of the script
// interface's entries: numbers and shapes of each XML file and of the save, the names of each resource
// list, the rows of the level file, the fonts' descriptions, "settings.ini", and the calls. A class's
// methods and fields are called where objects says a script finds one of it, or where one is made by
// its constructor; a class neither is listed in the size as one that no script reaches.
CollectedCases CollectCases(const std::string& dataFolder, const std::string& playedSave,
                            const std::vector<ScriptEntry>& entries, const ScriptPlaces& places,
                            const std::map<std::string, std::vector<ScriptPlace>>& objects);

}  // namespace sweep
