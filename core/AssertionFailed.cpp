// The failure reporter and the message-box protocol.
#include "core/AssertionFailed.h"

#include "core/FailureContext.h"
#include "core/HtmlLog.h"
#include "core/ReadingContext.h"
#include "core/ReportText.h"
#include "platform/Process.h"

int assertionCatchDepth = 0;
HWND messageBoxOwner = nullptr;
int openMessageBoxCount = 0;

HWND* GetMessageBoxOwnerAddress() { return &messageBoxOwner; }
int* GetOpenMessageBoxCountAddress() { return &openMessageBoxCount; }
int* GetAssertionCatchDepthAddress() { return &assertionCatchDepth; }
void SetMessageBoxOwner(HWND owner) { messageBoxOwner = owner; }

int AssertionCatchScope::_innermostUncaught = 0;

AssertionCatchScope::AssertionCatchScope() : _outerUncaught(_innermostUncaught) {
  ++assertionCatchDepth;
  _innermostUncaught = std::uncaught_exceptions();
}

AssertionCatchScope::~AssertionCatchScope() {
  --assertionCatchDepth;
  _innermostUncaught = _outerUncaught;
}

bool AssertionCatchScope::IsUnwinding() {
  return std::uncaught_exceptions() > (assertionCatchDepth > 0 ? _innermostUncaught : 0);
}

void ThrowAssertionIfCatching(const std::string& message) {
  if (assertionCatchDepth > 0) {
    throw AssertionFailedException(message);
  }
}

void LogAssertionFailure(const std::string& message) { Core::log.Error(message); }

int ShowMessageBox(HWND /*ignoredOwner*/, const char* text, const char* caption, UINT type) {
  const std::string shownText = EscapeControlCharacters(text);
  const std::string shownCaption = EscapeControlCharacters(caption);
  ++openMessageBoxCount;
  int result = MessageBoxA(messageBoxOwner, shownText.c_str(), shownCaption.c_str(), type);
  --openMessageBoxCount;
  return result;
}

void AssertionFailed(const std::string& caption, const std::string& text, const char* file, int line) {
  // A check that fails while the stack unwinds must neither throw past the destructor that runs it
  // (that would terminate) nor stop.
  if (AssertionCatchScope::IsUnwinding()) {
    return;
  }
  std::string body = text + "\n\n" + file + ", line " + std::to_string(line);
  // The data file's place, when the engine was building from one, so that data can be fixed
  // without a debugger; the check's own text stays first and unchanged.
  const std::string place = ReadingContext::Describe();
  if (!place.empty()) {
    body += "\n" + place;
  }
  // What the layers above were doing (the message being delivered), innermost first.
  const std::string doing = FailureContext::Describe();
  if (!doing.empty()) {
    body += "\n" + doing;
  }
  // Escaped once for every path (the log, the exception, the box or stderr): a zero byte of data would
  // cut the text there, and other control characters would reach the terminal raw.
  body = EscapeControlCharacters(body);
  const std::string message = caption + ": " + body;
  LogAssertionFailure(message);
  ThrowAssertionIfCatching(message);
  // The box shows the caption as its title, so its text does not say it again.
  ShowMessageBox(nullptr, body.c_str(), caption.c_str(), MB_ICONERROR);
  ExitProcess(1);
}

void CheckFailed(const char* caption, const char* text, const char* file, int line) {
  // Nothing is built while the stack unwinds: an allocation failure there would end the process.
  if (AssertionCatchScope::IsUnwinding()) {
    return;
  }
  AssertionFailed(caption, text, file, line);
}

void CheckFailed(const char* caption, const std::string& text, const char* file, int line) {
  if (AssertionCatchScope::IsUnwinding()) {
    return;
  }
  AssertionFailed(caption, text, file, line);
}
