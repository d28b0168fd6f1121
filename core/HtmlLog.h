// The HTML log "log.htm" in the data folder: every entry opens, appends and closes the file.
#pragma once

#include <cstdio>
#include <string>

// The file is opened through platform::OpenToWrite: a link or a pipe at its name is put aside, never
// written through or waited on. A log that cannot be written at all (a folder at its name) is told
// once on stderr, naming it and the cause, and its entries are lost; the program goes on. Before
// start-up has chosen the data folder there is no log file, and entries are lost without a word.
class HtmlLog {
 public:
  // Start of the run: optionally empties the file, then appends the page head.
  void Open(bool recreate);
  // End of the run: appends the page foot.
  void Close();
  // Appends the text and one line break.
  void WriteRaw(const std::string& text);
  // A time-stamped entry in the given font colour (written into the tag unescaped).
  void WriteColor(const std::string& text, const std::string& colour);
  // A time-stamped entry in black.
  void Write(const std::string& text);
  // A time-stamped entry with a red bold title.
  void WriteError(const std::string& title, const std::string& text);
  // WriteError with the title "ERROR".
  void Error(const std::string& text);
  // The time stamp mark-up of the current local time.
  static void WriteTime(std::FILE* stream);
  // Escapes "&", "<" and ">" only.
  static std::string Escape(const std::string& text);
  // The log's file name: the data folder followed by "log.htm".
  static std::string FileName();
};

namespace Core {
extern HtmlLog log;
}  // namespace Core
