// One sweep: the played save, the plain runs of each drive, the cases, their runs and the report.
#include "SweepSession.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "SweepCases.h"
#include "SweepCollect.h"
#include "SweepReport.h"
#include "SweepRunner.h"
#include "SweepShapes.h"
#include "SweepSurface.h"
#include "SweepTour.h"
#include "StorageText.h"
#include "WinnableField.h"
#include "core/DataFolder.h"
#include "core/Float.h"
#include "support/GameLaunch.h"

namespace sweep {

namespace {

namespace fs = std::filesystem;

double Clock() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The drive lines of a case's drive.
std::string DriveLines(Drive drive) {
  switch (drive) {
    case Drive::TOUR: return Tour();
    case Drive::START: return ToTheMainMenu();
    case Drive::MENU: return ToTheSamplesMenu();
  }
  return std::string();
}

// Whether a plain run ended well: by itself, with code 0, after every line of its drive came.
bool EndedWell(const Run& run) {
  return run.ended && run.signal == 0 && run.exitCode == 0 && AllDriveLinesCame(run.errors);
}

// The saved level in progress, of that name, made winnable by one known swap, its hint bubbles off.
bool PrepareLevel(const std::string& save, const std::string& level) {
  std::string storage = gamelaunch::ReadFile(save);
  return gamerun::SwitchHintsOff(storage) && winnable::MakeWinnable(storage, Float::ToString(60.0f), level) &&
         gamelaunch::WriteFile(save, storage);
}

// The ending of a save's backup, which a start puts in the save's place when the save does not load.
const char* const BACKUP_ENDING = ".bak";

// What the plain run of a drive took, and the save it left.
struct Plain {
  Limits limits;
  double wallSeconds = 0.0;
  std::string save;
};

class Sweep {
 public:
  explicit Sweep(const Options& options) : _options(options) {}

  int Execute() {
    std::error_code error;
    std::string folder = (fs::temp_directory_path(error) / "quenbor-sweep-XXXXXX").string();
    if (error || mkdtemp(&folder[0]) == nullptr) {
      std::cerr << "quenbor_sweep: cannot make a work folder in " << folder << "\n";
      return 2;
    }
    _work = folder;
    Core::dataFolder = _work + "/";
    const int code = RunIn();
    if (!_options.keep) {
      std::error_code ignored;
      fs::remove_all(_work, ignored);
    }
    return code;
  }

 private:
  int RunIn() {
    const double start = Clock();
    std::string error;
    if (!ReadScriptSurface(_entries, error)) {
      std::cerr << "quenbor_sweep: the script interface cannot be read: " << error << "\n";
      return 2;
    }
    if (!FindObjects() || (!_options.list && !Play())) {
      return 2;
    }
    Collect();
    if (_options.list) {
      for (const Case& c : _cases) {
        std::cout << c.Name() << "\n";
      }
      return 0;
    }
    if (!RunPlains()) {
      return 2;
    }
    std::cout << "quenbor_sweep: " << _cases.size() << " cases, " << _options.jobs << " at once" << std::endl;
    RunCases();
    _size.seconds = Clock() - start;
    return Report();
  }

  // A home folder below folder holding the played game's per-user files, or, for a first start, none:
  // the game copies the data folder's "Storage.xml" and "GameInfo.xml" there itself. Empty when it
  // cannot be made.
  std::string HomeIn(const std::string& folder, bool fresh) {
    const std::string home = folder + "/home";
    const std::string game = GameFolder(home);
    std::error_code error;
    if (fresh) {
      fs::create_directories(home, error);
      return error ? std::string() : home;
    }
    fs::create_directories(game, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(_played, error)) {
      if (entry.is_regular_file() && entry.path().filename() != "log.htm") {
        fs::copy_file(entry.path(), game + entry.path().filename().string(), error);
      }
    }
    return error ? std::string() : home;
  }

  // Runs the drive in the home on the data folder, within the plain run's limits (none for a plain run).
  Run RunDrive(const std::string& home, const std::string& dataFolder, const std::string& drive, const Plain* plain,
               double timeLimit) {
    GameRun game{_options.game, home, dataFolder, drive, FrameBudget(drive), timeLimit, 0};
    if (plain != nullptr) {
      game.timeLimitSeconds = _options.hangSeconds > 0.0
                                  ? _options.hangSeconds
                                  : std::max(HANG_FLOOR_SECONDS, HANG_FACTOR * plain->wallSeconds);
      game.memoryLimitKilobytes = plain->limits.MemoryLimitKilobytes();
    }
    return RunGame(game);
  }

  // Plays the sample game through from a first start into the folder "played"; false, with the run's
  // report, when a step does not end well.
  bool Play() {
    const std::string home = _work + "/played";
    const std::string seeded = gamelaunch::SeedGameFolder(home, _options.data);
    if (!seeded.empty()) {
      std::cerr << "quenbor_sweep: " << seeded << "\n";
      return false;
    }
    const std::string game = GameFolder(home);
    const double start = Clock();
    for (const PlayStep& step : PlayThrough()) {
      const Run run = RunDrive(home, _options.data, step.drive, nullptr, PLAY_STEP_SECONDS);
      if (!EndedWell(run)) {
        std::cerr << "quenbor_sweep: the play-through failed at " << step.what << " (exit code " << run.exitCode
                  << ", signal " << run.signal << "):\n" << run.errors;
        return false;
      }
      if (step.winnableLevel != nullptr && !PrepareLevel(game + SAVE_FILE, step.winnableLevel)) {
        std::cerr << "quenbor_sweep: the level " << step.winnableLevel << " left in progress cannot be made winnable\n";
        return false;
      }
    }
    _played = game;
    _playedSave = gamelaunch::ReadFile(game + SAVE_FILE);
    _activePlayer = gamerun::ActivePlayerIn(_playedSave);
    std::printf("quenbor_sweep: played the sample game through in %.0f s\n", Clock() - start);
    return true;
  }

  // Finds where scripts reach an object of each class of the interface: a probe in "start.lua" and in
  // the layered animation's "mult.lua" on a first start that goes to the samples menu.
  bool FindObjects() {
    _places = FindScriptPlaces(_options.data);
    const std::string folder = _work + "/objects";
    const std::string data = folder + "/data";
    const std::vector<std::string> classes = ClassesOf(_entries);
    LinkTree(_options.data, data);
    for (const ScriptPlace& place : {_places.start, _places.menu}) {
      if (!place.file.empty()) {
        const std::string text = gamelaunch::ReadFile(_options.data + "/" + place.file);
        gamelaunch::WriteFile(data + "/" + place.file,
                              text.substr(0, place.at) + ObjectProbe(classes, place.file) + text.substr(place.at));
      }
    }
    const std::string home = HomeIn(folder, true);
    const Run run = RunDrive(home, data, ToTheSamplesMenu(), nullptr, PLAIN_RUN_SECONDS);
    if (!EndedWell(run)) {
      std::cerr << "quenbor_sweep: the probe for the script interface's objects failed (exit code " << run.exitCode
                << ", signal " << run.signal << "):\n" << run.errors;
      return false;
    }
    const std::string log = gamelaunch::ReadFile(GameFolder(home) + "log.htm");
    for (const std::string& className : classes) {
      for (const ScriptPlace& place : {_places.start, _places.menu}) {
        if (!place.file.empty() && log.find(FoundWords(className, place.file)) != std::string::npos) {
          _objects[className].push_back(place);
        }
      }
    }
    return true;
  }

  void Collect() {
    CollectedCases collected = CollectCases(_options.data, _playedSave, _entries, _places,
                                            _objects);
    _size = collected.size;
    _libraries = collected.libraries;
    std::vector<Case> all = _options.fixed ? FixedPart(collected.cases, _options.seed) : collected.cases;
    for (const Case& c : all) {
      if (Takes(c)) {
        _cases.push_back(c);
      }
    }
  }

  // Whether the options take the case.
  bool Takes(const Case& c) const {
    const auto among = [](const std::vector<std::string>& list, const std::string& item) {
      return list.empty() || std::find(list.begin(), list.end(), item) != list.end();
    };
    return among(_options.files, c.inSave ? "save" : c.file) && among(_options.cases, c.Name()) &&
           among(_options.families, FamilyWords(c.family));
  }

  // The plain run of a drive: the played save and the data as they are. read gains the files it opened.
  bool RunPlain(const char* what, Drive drive, bool fresh, Plain& plain, std::set<std::string>* read) {
    const std::string folder = _work + "/plain-" + std::to_string(static_cast<int>(drive)) + (fresh ? "-fresh" : "");
    const std::string home = HomeIn(folder, fresh);
    ReadWatch watch(_options.data);
    const Run run = RunDrive(home, _options.data, fresh ? FreshStart() : DriveLines(drive), nullptr, PLAIN_RUN_SECONDS);
    if (read != nullptr) {
      *read = watch.Opened();
    }
    if (!EndedWell(run)) {
      std::cerr << "quenbor_sweep: " << what << " failed (exit code " << run.exitCode << ", signal " << run.signal
                << "):\n" << run.errors;
      return false;
    }
    plain.limits.plainCpuSeconds = run.cpuSeconds;
    plain.limits.plainPeakKilobytes = run.peakKilobytes;
    plain.limits.stallFactor = _options.stallFactor;
    plain.limits.stallFloorSeconds = _options.stallSeconds;
    plain.limits.memoryBoundKilobytes = _options.memoryMegabytes * 1024;
    plain.wallSeconds = run.wallSeconds;
    plain.save = gamelaunch::ReadFile(GameFolder(home) + SAVE_FILE);
    std::printf("quenbor_sweep: %s took %.1f s (%.1f s of CPU, %ld MB at its peak)\n", what, run.wallSeconds,
                run.cpuSeconds, run.peakKilobytes / 1024);
    return true;
  }

  bool RunPlains() {
    return RunPlain("the tour on the played save", Drive::TOUR, false, _plain[Drive::TOUR], &_tourReads) &&
           RunPlain("a fresh start", Drive::TOUR, true, _fresh, &_freshReads) &&
           RunPlain("the start to the main menu", Drive::START, false, _plain[Drive::START], nullptr) &&
           RunPlain("the start to the samples menu", Drive::MENU, false, _plain[Drive::MENU], nullptr);
  }

  // A copy of the data in the folder with the case's change made (none for a change of the save).
  std::string DataFor(const std::string& folder, const Case& c) {
    if (c.inSave) {
      return _options.data;
    }
    const std::string data = folder + "/data";
    LinkTree(_options.data, data);
    gamelaunch::WriteFile(data + "/" + c.file, Apply(c, gamelaunch::ReadFile(_options.data + "/" + c.file)));
    return data;
  }

  // Runs the case in its folder and settles what it comes to: on the played save with its drive, then
  // for a data file that ran, again on a fresh start; for a script's call that ran and stored something,
  // a later start through the tour.
  Outcome RunCase(const Case& c, const std::string& folder, Run& run) {
    const ValuePlace place{c.file, c.inSave, c.line, c.tagLine, c.family == Family::SHAPE && c.label == LEFT_OUT};
    const std::string data = DataFor(folder, c);
    const std::string home = HomeIn(folder, false);
    if (c.inSave) {
      // Without its backup, a save that does not load is told rather than given the backup's place.
      gamelaunch::WriteFile(GameFolder(home) + SAVE_FILE, Apply(c, _playedSave));
      std::remove((GameFolder(home) + SAVE_FILE + BACKUP_ENDING).c_str());
    }
    const Plain& plain = _plain.at(c.drive);
    run = RunDrive(home, data, DriveLines(c.drive), &plain, 0.0);
    Outcome outcome = Classify(place, run, plain.limits);
    if (c.family == Family::SCRIPT) {
      return SettleCall(outcome, place, home, plain, run);
    }
    if (c.inSave) {
      return Settled(outcome, IsReadInSave(c), MustBeTold(c));
    }
    if (outcome.verdict == Verdict::RAN && _freshReads.count(c.file) == 1) {
      const std::string freshHome = HomeIn(folder + "/fresh", true);
      run = RunDrive(freshHome, data, FreshStart(), &_fresh, 0.0);
      const Outcome fresh = Classify(place, run, _fresh.limits);
      if (fresh.verdict != Verdict::RAN) {
        Outcome onFresh = fresh;
        onFresh.detail = "on a fresh start" + (fresh.detail.empty() ? std::string() : ": " + fresh.detail);
        return onFresh;
      }
    }
    const bool read = (_tourReads.count(c.file) == 1 || _freshReads.count(c.file) == 1) && !c.inTemplate;
    return Settled(outcome, read, MustBeTold(c) && _libraries.count(c.file) == 0);
  }

  // Whether the game reads the case's place of the save: all but another player's variables, which
  // it reads only when that player is chosen, and the chip sets still to draw, which it reads only as
  // a level begins, while every drive resumes the level the played save holds in progress.
  bool IsReadInSave(const Case& c) const {
    const std::string owner = "Player ";
    const std::string unreadOnTheDrives = "/ChipSets";
    if (c.holder.size() >= unreadOnTheDrives.size() &&
        c.holder.compare(c.holder.size() - unreadOnTheDrives.size(), std::string::npos, unreadOnTheDrives) == 0) {
      return false;
    }
    if (c.holder.compare(0, owner.size(), owner) != 0) {
      return true;
    }
    return c.holder.compare(owner.size(), _activePlayer.size() + 1, _activePlayer + "/") == 0;
  }

  // A script's call that ran: not reached when its object was not there; else, when it left the save
  // other than the plain run of its drive does, the tour of a later start on that save alone (without
  // the backup it would fall back on) with the data as it is must run too.
  Outcome SettleCall(const Outcome& outcome, const ValuePlace& place, const std::string& home, const Plain& plain,
                     Run& run) {
    if (outcome.verdict != Verdict::RAN) {
      return outcome;
    }
    if (gamelaunch::ReadFile(GameFolder(home) + "log.htm").find(NO_OBJECT_HERE) != std::string::npos) {
      return Settled(outcome, false, false);
    }
    if (gamelaunch::ReadFile(GameFolder(home) + SAVE_FILE) == plain.save) {
      return outcome;
    }
    const Plain& tour = _plain.at(Drive::TOUR);
    std::remove((GameFolder(home) + SAVE_FILE + BACKUP_ENDING).c_str());
    run = RunDrive(home, _options.data, Tour(), &tour, 0.0);
    return AfterLaterStart(outcome, Classify(place, run, tour.limits));
  }

  // A result's line with its deciding run's CPU seconds, seconds and peak memory.
  static std::string ResultFigures(const Result& result) {
    char figures[96];
    std::snprintf(figures, sizeof(figures), "\t%.2f s of CPU\t%.2f s\t%ld MB", result.run.cpuSeconds,
                  result.run.wallSeconds, result.run.peakKilobytes / 1024);
    return ResultLine(result) + figures;
  }

  void RunCases() {
    _results.resize(_cases.size());
    if (!_options.results.empty()) {
      _resultsFile.open(_options.results);
    }
    std::atomic<std::size_t> next(0);
    std::vector<std::thread> workers;
    for (int j = 0; j < _options.jobs; ++j) {
      workers.emplace_back([this, &next]() {
        for (std::size_t i = next++; i < _cases.size(); i = next++) {
          RunOne(i);
        }
      });
    }
    for (std::thread& worker : workers) {
      worker.join();
    }
  }

  void RunOne(std::size_t i) {
    const Case& c = _cases[i];
    const std::string folder = _work + "/case-" + std::to_string(i);
    Result result;
    result.sweepCase = c;
    result.outcome = RunCase(c, folder, result.run);
    result.done = true;
    const bool keep = _options.keep && (!_options.cases.empty() || result.outcome.verdict == Verdict::FAULT);
    if (!keep) {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _results[i] = result;
    if (_resultsFile.is_open()) {
      _resultsFile << ResultFigures(result) << std::endl;
    }
    ++_done;
    _faults += result.outcome.verdict == Verdict::FAULT ? 1 : 0;
    if (_cases.size() <= 100 || result.outcome.verdict == Verdict::FAULT) {
      std::cout << "[" << _done << "/" << _cases.size() << "] " << ResultLine(result)
                << (keep ? "\n    kept in " + folder : std::string()) << std::endl;
    }
    if (_cases.size() > 100 && _done % 100 == 0) {
      std::cout << "quenbor_sweep: " << _done << " of " << _cases.size() << " cases, " << _faults << " faults"
                << std::endl;
    }
  }

  int Report() {
    _size.jobs = _options.jobs;
    std::cout << "\n";
    PrintAll(std::cout, _size, _results);
    if (!_options.faults.empty()) {
      std::ofstream out(_options.faults);
      PrintAll(out, _size, _results);
    }
    if (_resultsFile.is_open()) {
      // In the cases' order at the end, as they came before.
      _resultsFile.close();
      std::ofstream out(_options.results);
      for (const Result& result : _results) {
        out << ResultFigures(result) << "\n";
      }
    }
    return _faults == 0 ? 0 : 1;
  }

  const Options _options;
  std::string _work;        // this sweep's folder in the temporary folder
  std::string _played;      // the played game's per-user folder
  std::string _playedSave;  // its "Storage.xml"
  std::string _activePlayer;  // the one whose variables the game reads
  std::vector<ScriptEntry> _entries;
  ScriptPlaces _places;
  std::map<std::string, std::vector<ScriptPlace>> _objects;  // where scripts reach an object of each class
  std::set<std::string> _libraries;                          // the particle and effect libraries, read leniently
  std::map<Drive, Plain> _plain;
  Plain _fresh;
  std::set<std::string> _tourReads, _freshReads;  // the data files the plain tour and a fresh start read
  std::vector<Case> _cases;
  std::vector<Result> _results;
  SweepSize _size;
  std::mutex _mutex;  // guards what follows, and the output
  std::ofstream _resultsFile;  // every result as it comes, with --results
  std::size_t _done = 0;
  int _faults = 0;
};

}  // namespace

int RunSweep(const Options& options) { return Sweep(options).Execute(); }

}  // namespace sweep
