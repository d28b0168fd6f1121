// The sweep of extremes: plays the sample game through, then changes one thing a modder writes at a
// time (a number at an extreme, the shape of an XML file, a text format, a script's call), drives the real
// game on each, and tells what became of it. scripts/sweep.sh builds and runs it; docs/testing.md tells
// how to read it.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "SweepRunner.h"
#include "SweepSession.h"

namespace {

using sweep::Options;

// A number as the usage writes it: "3", "0.5".
std::string Number(double value) {
  // to_string() writes six decimals, so 3 comes as "3.000000" and 0.5 as "0.500000".
  std::string text = std::to_string(value);
  // The point stops the stripping, so zeros before it stay: "10.000000" becomes "10." and not "1".
  text.erase(text.find_last_not_of('0') + 1);
  return text.back() == '.' ? text.substr(0, text.size() - 1) : text;
}

// The limits' defaults are put in from the constants of sweep, so the text follows a change of
// them. The defaults of -j and --seed are typed in the text and have to be kept in step by hand.
std::string Usage() {
  return "usage: quenbor_sweep [-j N] [--fixed] [--file <data file>]... [--case <name>]... [--family <family>]...\n"
         "                     [--keep] [--list] [--game <binary>] [--data <folder>] [--results <file>]\n"
         "                     [--faults <file>] [--seed N] [--hang-seconds S] [--stall-factor F]\n"
         "                     [--stall-seconds S] [--memory-mb M]\n"
         "  -j N             N games at once (1)\n"
         "  --fixed          only the fixed part that CI runs: a case of each group (a folder's extreme, a\n"
         "                   family's kind of change)\n"
         "  --file F         only the cases of that file of data/ (\"screens/aquarium.xml\"; \"save\" for the save)\n"
         "  --case NAME      only the case of that name, as the fault list writes it\n"
         "  --family F       only the cases of that family: \"numbers\", \"shapes\", \"text formats\", \"script calls\"\n"
         "  --keep           keep the folders of the faults' runs, and of all runs with --case\n"
         "  --list           list the cases and run none (without the played save's)\n"
         "  --results FILE   every case's result, one line each, as it comes and in order at the end\n"
         "  --faults FILE    the figures and the fault list, as printed, also into this file\n"
         "  --seed N         the seed of the fixed part's choice (1)\n"
         "  --hang-seconds S a run still going after S seconds is a hang (" + Number(sweep::HANG_FACTOR) +
         " times the plain run, " + Number(sweep::HANG_FLOOR_SECONDS) + " at least)\n"
         "  --stall-factor F   a run taking F times the plain run's CPU, and --stall-seconds more, is a\n"
         "  --stall-seconds S  stall (" + Number(sweep::STALL_FACTOR) + " and " + Number(sweep::STALL_FLOOR_SECONDS) +
         ")\n"
         "  --memory-mb M    a run whose memory grows M MB beyond the plain run's is a fault, and stopped (" +
         std::to_string(sweep::MEMORY_BOUND_MB) + ")\n";
}

// Reads the options; false for one it does not know, or one without its value.
bool ParseOptions(int argc, char** argv, Options& options) {
  // The tables tie each option to the field it sets, by the way its value is read. A new option of
  // one of these kinds needs a row here and a line in Usage(); the loop stays as it is.
  const std::map<std::string, bool*> switches = {
      {"--fixed", &options.fixed}, {"--keep", &options.keep}, {"--list", &options.list}};
  const std::map<std::string, std::string*> texts = {{"--game", &options.game},
                                                     {"--data", &options.data},
                                                     {"--results", &options.results},
                                                     {"--faults", &options.faults}};
  // Options that may be repeated: each use adds a value, where a repeated option of the other
  // kinds overwrites the earlier one.
  const std::map<std::string, std::vector<std::string>*> lists = {
      {"--file", &options.files}, {"--case", &options.cases}, {"--family", &options.families}};
  const std::map<std::string, double*> numbers = {{"--hang-seconds", &options.hangSeconds},
                                                  {"--stall-factor", &options.stallFactor},
                                                  {"--stall-seconds", &options.stallSeconds}};
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Switches are handled before a value is asked for, so that one may stand last on the command
    // line.
    if (switches.count(option) == 1) {
      *switches.at(option) = true;
      continue;
    }
    // From here on each option needs a value. An unknown word at the end is refused here too,
    // before its name is looked at.
    if (i + 1 >= argc) {
      return false;
    }
    // Takes the next word whatever it looks like and moves i past it, so a value may begin with a
    // dash and is not read as an option itself.
    const std::string value = argv[++i];
    if (texts.count(option) == 1) {
      *texts.at(option) = value;
    } else if (lists.count(option) == 1) {
      lists.at(option)->push_back(value);
    } else if (numbers.count(option) == 1) {
      *numbers.at(option) = std::atof(value.c_str());
    } else if (option == "-j") {
      // atoi() gives 0 for a text that is no number, so "-j 0", "-j -2" and "-j x" all mean one
      // game at a time.
      options.jobs = std::max(1, std::atoi(value.c_str()));
    } else if (option == "--seed") {
      // Base 10 is set so that "010" reads as ten and not as octal eight; a text without digits
      // gives seed 0.
      options.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    } else if (option == "--memory-mb") {
      // The bound is at least 1 MB, also for a text that is no number. The 1 is a long because
      // std::max needs both arguments of one type, and atol() returns long.
      options.memoryMegabytes = std::max(1L, std::atol(value.c_str()));
    } else {
      // An unknown option is refused only after its following word was taken as a value, which
      // does no harm as the parse ends here.
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Fields set before a bad option stay set, but options is dropped here and nothing is run. A
  // command line without arguments is valid and leaves Options as it was built.
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << Usage();
    // The usage goes to the error stream and the code is 2, so that a script calling this does not
    // take it for a finished sweep.
    return 2;
  }
  // What RunSweep returns becomes the program's exit code unchanged.
  return sweep::RunSweep(options);
}
