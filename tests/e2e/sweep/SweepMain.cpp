// The sweep of extremes: plays the sample game through, then puts each extreme into each kind of number of
// data/ and of the played save, one case at a time, drives the real game through every screen on each, and
// tells what became of it. scripts/sweep.sh builds and runs it; docs/testing.md tells how to read it.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SweepCases.h"
#include "SweepOutcome.h"
#include "SweepReport.h"
#include "SweepRunner.h"
#include "SweepTour.h"
#include "WinnableField.h"
#include "core/DataFolder.h"
#include "core/Float.h"

namespace {

using namespace sweep;
namespace fs = std::filesystem;

const char* const USAGE =
    "usage: quenbor_sweep [-j N] [--fixed] [--file <data file>]... [--case <name>]... [--keep] [--list]\n"
    "                     [--game <binary>] [--data <folder>] [--results <file>] [--faults <file>]\n"
    "                     [--seed N] [--hang-seconds S] [--stall-seconds S]\n"
    "  -j N             N games at once (1)\n"
    "  --fixed          only the fixed part that CI runs: a case for each folder and each kind of value\n"
    "  --file F         only the cases of that file of data/ (\"screens/aquarium.xml\"; \"save\" for the save)\n"
    "  --case NAME      only the case of that name, as the fault list writes it\n"
    "  --keep           keep the folders of the faults' runs, and of all runs with --case\n"
    "  --list           list the cases and run none\n"
    "  --results FILE   every case's result, one line each\n"
    "  --faults FILE    the fault list, as printed, also into this file\n"
    "  --seed N         the seed of the fixed part's choice (1)\n"
    "  --hang-seconds S a run still going after S seconds is a hang (10 times the plain run, 60 at least)\n"
    "  --stall-seconds S  a run taking S seconds of CPU more than the plain run is a stall (3)\n";

struct Options {
  std::string game = QUENBOR_GAME_BINARY;
  std::string data = std::string(QUENBOR_SOURCE_DIR) + "/data";
  int jobs = 1;
  bool fixed = false, keep = false, list = false;
  std::uint32_t seed = 1;
  std::vector<std::string> files, cases;
  std::string results, faults;
  double hangSeconds = 0.0, stallSeconds = 3.0;
};

// Reads the options; false for one it does not know, or one without its value.
bool ParseOptions(int argc, char** argv, Options& options) {
  const std::map<std::string, bool*> switches = {
      {"--fixed", &options.fixed}, {"--keep", &options.keep}, {"--list", &options.list}};
  const std::map<std::string, std::string*> texts = {{"--game", &options.game},
                                                     {"--data", &options.data},
                                                     {"--results", &options.results},
                                                     {"--faults", &options.faults}};
  const std::map<std::string, std::vector<std::string>*> lists = {{"--file", &options.files},
                                                                  {"--case", &options.cases}};
  const std::map<std::string, double*> seconds = {{"--hang-seconds", &options.hangSeconds},
                                                  {"--stall-seconds", &options.stallSeconds}};
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (switches.count(option) == 1) {
      *switches.at(option) = true;
      continue;
    }
    if (i + 1 >= argc) {
      return false;
    }
    const std::string value = argv[++i];
    if (texts.count(option) == 1) {
      *texts.at(option) = value;
    } else if (lists.count(option) == 1) {
      lists.at(option)->push_back(value);
    } else if (seconds.count(option) == 1) {
      *seconds.at(option) = std::atof(value.c_str());
    } else if (option == "-j") {
      options.jobs = std::max(1, std::atoi(value.c_str()));
    } else if (option == "--seed") {
      options.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    } else {
      return false;
    }
  }
  return true;
}

// Every XML file below the data folder, '/' between its folders, sorted.
std::vector<std::string> DataFiles(const std::string& data) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
    if (entry.is_regular_file() && entry.path().extension() == ".xml") {
      files.push_back(fs::relative(entry.path(), data).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

class Sweep {
 public:
  explicit Sweep(Options options) : _options(std::move(options)) {}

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
    if (!_options.list && !Play()) {
      return 2;
    }
    CollectCases();
    if (_options.list) {
      for (const Case& c : _cases) {
        std::cout << c.Name() << "\n";
      }
      return 0;
    }
    if (!RunPlain()) {
      return 2;
    }
    std::cout << "quenbor_sweep: " << _cases.size() << " cases, " << _options.jobs << " at once" << std::endl;
    RunCases();
    _size.seconds = Clock() - start;
    return Report();
  }

  static double Clock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }

  // Plays the sample game through from a first start into the folder "played"; false, with the run's
  // report, when a step does not end well.
  bool Play() {
    const std::string home = _work + "/played";
    const std::string game = GameFolder(home);
    // The per-user folder as a first start finds it, seeded from the data (GameRunTest::SeedDataFolder).
    std::error_code error;
    fs::create_directories(game, error);
    for (const char* seeded : {"Storage.xml", "GameInfo.xml"}) {
      if (!error) {
        fs::copy_file(_options.data + "/" + seeded, game + seeded, error);
      }
    }
    if (error) {
      std::cerr << "quenbor_sweep: cannot seed " << game << ": " << error.message() << "\n";
      return false;
    }
    const double start = Clock();
    for (const PlayStep& step : PlayThrough()) {
      const sweep::Run run = RunGame({_options.game, home, _options.data, step.drive, FrameBudget(step.drive), 300.0});
      if (!EndedWell(run)) {
        std::cerr << "quenbor_sweep: the play-through failed at " << step.what << " (exit code " << run.exitCode
                  << ", signal " << run.signal << "):\n" << run.errors;
        return false;
      }
      if (step.winnableLevel != nullptr && !PrepareLevel(game + "Storage.xml", step.winnableLevel)) {
        std::cerr << "quenbor_sweep: the level " << step.winnableLevel << " left in progress cannot be made winnable\n";
        return false;
      }
    }
    _played = game;
    _playedSave = ReadFile(game + "Storage.xml");
    std::printf("quenbor_sweep: played the sample game through in %.0f s\n", Clock() - start);
    return true;
  }

  // Whether a run of the play-through or the plain tour ended well: by itself, with code 0, after every
  // line of its drive came.
  static bool EndedWell(const sweep::Run& run) {
    return run.ended && run.signal == 0 && run.exitCode == 0 && run.errors.find("never came") == std::string::npos;
  }

  // The saved level in progress, of that name, made winnable by one known swap, its hint bubbles off.
  static bool PrepareLevel(const std::string& save, const std::string& level) {
    std::string storage = ReadFile(save);
    return gamerun::SwitchHintsOff(storage) && winnable::MakeWinnable(storage, Float::ToString(60.0f), level) &&
           WriteFile(save, storage);
  }

  // The tour on the played save as it is: it must end well and go all the way.
  bool RunPlain() {
    Case plain;
    plain.inSave = true;
    plain.file = SAVE_FILE;
    const sweep::Run run = RunCaseIn(_work + "/plain", plain, 600.0);
    if (!EndedWell(run)) {
      std::cerr << "quenbor_sweep: the tour on the played save failed (exit code " << run.exitCode << ", signal "
                << run.signal << "):\n" << run.errors;
      return false;
    }
    _limits.plainCpuSeconds = run.cpuSeconds;
    _limits.stallSeconds = _options.stallSeconds;
    _hangSeconds = _options.hangSeconds > 0.0 ? _options.hangSeconds : std::max(60.0, 10.0 * run.wallSeconds);
    std::printf("quenbor_sweep: the tour took %.1f s (%.1f s of CPU) on the played save\n", run.wallSeconds,
                run.cpuSeconds);
    return true;
  }

  // Whether the options take the case.
  bool Takes(const Case& c) const {
    const bool file = _options.files.empty() ||
                      std::find(_options.files.begin(), _options.files.end(), c.inSave ? "save" : c.file) !=
                          _options.files.end();
    const bool named =
        _options.cases.empty() || std::find(_options.cases.begin(), _options.cases.end(), c.Name()) != _options.cases.end();
    return file && named;
  }

  void CollectCases() {
    std::vector<Case> all;
    std::vector<Kind> kinds;
    for (const std::string& file : DataFiles(_options.data)) {
      const std::vector<Case> cases = CasesOf(file, false, ReadFile(_options.data + "/" + file), &kinds);
      all.insert(all.end(), cases.begin(), cases.end());
      _size.dataFiles += cases.empty() ? 0 : 1;
    }
    _size.dataKinds = static_cast<int>(kinds.size());
    const std::vector<Case> saved = CasesOf(SAVE_FILE, true, _playedSave, &kinds);
    all.insert(all.end(), saved.begin(), saved.end());
    _size.saveKinds = static_cast<int>(kinds.size()) - _size.dataKinds;
    if (_options.fixed) {
      all = FixedPart(all, _options.seed);
    }
    for (const Case& c : all) {
      if (Takes(c)) {
        _cases.push_back(c);
      }
    }
  }

  // Runs the tour on the case's change in the folder given.
  sweep::Run RunCaseIn(const std::string& folder, const Case& c, double timeLimit) {
    const std::string home = folder + "/home";
    const std::string game = GameFolder(home);
    // A failure here leaves the game without its save or its data, and the run tells it.
    std::error_code error;
    fs::create_directories(game, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(_played, error)) {
      if (entry.is_regular_file() && entry.path().filename() != "log.htm") {
        fs::copy_file(entry.path(), game + entry.path().filename().string(), error);
      }
    }
    std::string dataFolder = _options.data;
    if (c.inSave) {
      WriteFile(game + SAVE_FILE, c.edits.empty() ? _playedSave : Apply(c, _playedSave));
    } else {
      dataFolder = folder + "/data";
      LinkTree(_options.data, dataFolder);
      WriteFile(dataFolder + "/" + c.file, Apply(c, ReadFile(_options.data + "/" + c.file)));
    }
    const std::string tour = Tour();
    return RunGame({_options.game, home, dataFolder, tour, FrameBudget(tour), timeLimit});
  }

  void RunCases() {
    _results.resize(_cases.size());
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
    result.run = RunCaseIn(folder, c, _hangSeconds);
    result.outcome = Classify({c.file, c.inSave, c.line, c.tagLine}, result.run, _limits);
    result.done = true;
    const bool keep = _options.keep && (!_options.cases.empty() || result.outcome.verdict == Verdict::FAULT);
    if (!keep) {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _results[i] = result;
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
    PrintFigures(std::cout, _size, _results);
    PrintToldElsewhere(std::cout, _results);
    PrintFaults(std::cout, _results);
    if (!_options.faults.empty()) {
      std::ofstream out(_options.faults);
      PrintFigures(out, _size, _results);
      PrintToldElsewhere(out, _results);
      PrintFaults(out, _results);
    }
    if (!_options.results.empty()) {
      std::ofstream out(_options.results);
      for (const Result& result : _results) {
        char seconds[64];
        std::snprintf(seconds, sizeof(seconds), "\t%.2f s of CPU\t%.2f s", result.run.cpuSeconds,
                      result.run.wallSeconds);
        out << ResultLine(result) << seconds << "\n";
      }
    }
    return _faults == 0 ? 0 : 1;
  }

  Options _options;
  std::string _work;        // this sweep's folder in the temporary folder
  std::string _played;      // the played game's per-user folder
  std::string _playedSave;  // its "Storage.xml"
  std::vector<Case> _cases;
  std::vector<Result> _results;
  SweepSize _size;
  Limits _limits;
  double _hangSeconds = 60.0;
  std::mutex _mutex;  // guards what follows, and the output
  std::size_t _done = 0;
  int _faults = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << USAGE;
    return 2;
  }
  return Sweep(options).Execute();
}
