// The HTML log. A log that cannot be written never stops the program: it is told once on stderr.
#include "core/HtmlLog.h"

#include <cstdio>
#include <set>
#include <utility>

#include "core/DataFolder.h"
#include "platform/FilePath.h"
#include "platform/LocalTime.h"

namespace Core {
HtmlLog log;
}  // namespace Core

namespace {

// The log files already told to be unwritable: each is told once a run, not once an entry.
std::set<std::string> toldUnwritable;

// Opens the log in the mode ("ab" or "wb"); null, told once for the file, when it cannot be opened,
// and null, untold, while the data folder is not chosen yet.
platform::FileHandle OpenLog(const char* mode) {
  if (!Core::isDataFolderChosen) {
    return platform::FileHandle();
  }
  const std::string fileName = HtmlLog::FileName();
  platform::OpenedFile opened = platform::OpenToWrite(fileName, mode);
  if (opened.handle == nullptr && toldUnwritable.insert(fileName).second) {
    std::fprintf(stderr, "Cannot write the log %s: %s; the game goes on without it\n", fileName.c_str(),
                 opened.cause.c_str());
    std::fflush(stderr);
  }
  return std::move(opened.handle);
}

// Opens the log for appending; null when it cannot be opened.
platform::FileHandle OpenForAppend() { return OpenLog("ab"); }

void WriteText(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

std::string TwoDigits(int value) {
  std::string digits = std::to_string(value);
  return value < 10 ? "0" + digits : digits;
}

}  // namespace

std::string HtmlLog::FileName() { return Core::dataFolder + "log.htm"; }

void HtmlLog::Open(bool recreate) {
  if (recreate) {
    OpenLog("wb");  // emptied, and closed again at once
  }
  WriteRaw("<Html><Title>Log File</Title>");
  WriteRaw("<Body BgColor = Cornsilk>");
}

void HtmlLog::Close() { WriteRaw("</Body> </Html>"); }

void HtmlLog::WriteRaw(const std::string& text) {
  platform::FileHandle file = OpenForAppend();
  if (file == nullptr) {
    return;
  }
  WriteText(file.get(), text + "\n");
}

void HtmlLog::WriteTime(std::FILE* stream) {
  platform::LocalTime now = platform::GetLocalTime();
  WriteText(stream, "<B><Font Size = 2 Color = DarkGreen Face = Verdana>");
  WriteText(stream, "<" + TwoDigits(now.day) + "." + TwoDigits(now.month) + "." + std::to_string(now.year) +
                        " - " + TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" +
                        TwoDigits(now.second) + "> \n");
  WriteText(stream, "</Font></B>");
}

void HtmlLog::WriteColor(const std::string& text, const std::string& colour) {
  platform::FileHandle file = OpenForAppend();
  if (file == nullptr) {
    return;
  }
  WriteTime(file.get());
  WriteText(file.get(), "<Font Size = 2 Color = " + colour + " Face = Verdana>" + Escape(text) + "</Font><BR>");
}

void HtmlLog::Write(const std::string& text) { WriteColor(text, "Black"); }

void HtmlLog::WriteError(const std::string& title, const std::string& text) {
  platform::FileHandle file = OpenForAppend();
  if (file == nullptr) {
    return;
  }
  WriteTime(file.get());
  WriteText(file.get(), "<B><Font Size = 2 Color = Red Face = Verdana>" + Escape(title) + " : " + "</B></Font>" +
                      "<Font Size = 2 Color = Black Face = Verdana>" + Escape(text) + "</Font><BR>");
}

void HtmlLog::Error(const std::string& text) { WriteError("ERROR", text); }

std::string HtmlLog::Escape(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c; break;
    }
  }
  return escaped;
}
