// The testers' report at exit: the logs packed into an archive and the report page opened.
#pragma once

#include <string>
#include <vector>

// Starts the program named by arguments[0] with that argument vector, without a shell and without
// waiting for it. True when it started.
typedef bool (*ProgramStarter)(const std::vector<std::string>& arguments);

// The starter the report uses; tests replace it.
extern ProgramStarter programStarter;

// The real starter: the program is looked up in the absolute folders of PATH only (never the current
// directory, also not through an empty or relative PATH entry) and started with posix_spawnp.
bool StartProgram(const std::vector<std::string>& arguments);

// The archiver's arguments: add the data folder's play logs (*.csv), log and data files to the archive.
std::vector<std::string> ArchiverArguments(const std::string& archive, const std::string& dataFolder);

// Only an http:// or https:// address is ever handed to the desktop to open.
bool IsWebAddress(const std::string& address);

// The report, when zipLog is set and level is 6 or more: "log.zip" in the documents folder's
// "Quenbor" folder is deleted and the archiver started; when it started, reportTo is opened (only a
// web address). A failure is logged and ends the report only.
void SendLogReport(bool zipLog, int level, const std::string& reportTo);
