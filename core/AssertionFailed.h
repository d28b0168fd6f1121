// The one failure reporter: log, then throw inside a catch scope or show a box and end the process.
#pragma once

#include <exception>
#include <string>

#include "platform/MessageBox.h"

// The one exception type of the engine's own code; carries the complete failure message.
class AssertionFailedException : public std::exception {
 public:
  explicit AssertionFailedException(std::string message) : _message(std::move(message)) {}
  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& Message() const { return _message; }

 private:
  std::string _message;
};

// Reports a failure: "caption: text", two line ends, "file, line N" of the check, while the engine
// builds from a data file a line naming that file's place (ReadingContext), and a line for each living
// FailureContext (the message being delivered), its control characters escaped (EscapeControlCharacters)
// alike in the log, the exception, the box and on stderr. Returns only while another exception propagates past
// every catch scope opened since (then it does nothing at all); throws AssertionFailedException inside
// a catch scope; otherwise shows a box titled with the caption and holding the rest of the message,
// and exits with code 1.
void AssertionFailed(const std::string& caption, const std::string& text, const char* file, int line);

// The same report for the checks' own call sites. Kept out of line and cold, so that a check costs
// its caller one predictable branch and builds no string unless it fails.
[[gnu::cold, gnu::noinline]] void CheckFailed(const char* caption, const char* text, const char* file, int line);
[[gnu::cold, gnu::noinline]] void CheckFailed(const char* caption, const std::string& text, const char* file,
                                              int line);

// Throws the message as AssertionFailedException when a catch scope is open; returns otherwise.
void ThrowAssertionIfCatching(const std::string& message);

// Writes the message to the log as an "ERROR" entry.
void LogAssertionFailure(const std::string& message);

// While alive, failures are thrown instead of ending the process. Nests. A scope opened while an
// exception propagates (in a destructor that unwinding runs) still catches what fails inside it,
// since its own handler takes the throw before it can leave the destructor; a failure in a
// destructor that a throw from inside the scope runs stays silent.
class AssertionCatchScope {
 public:
  AssertionCatchScope();
  ~AssertionCatchScope();
  AssertionCatchScope(const AssertionCatchScope&) = delete;
  AssertionCatchScope& operator=(const AssertionCatchScope&) = delete;

  // Whether a failure now would be thrown past a destructor that unwinding is running: an exception
  // has begun to propagate since the innermost scope opened (or, with no scope, at all).
  static bool IsUnwinding();

 private:
  int _outerUncaught;              // the enclosing scope's count, given back at the end
  static int _innermostUncaught;   // exceptions propagating when the innermost scope opened
};

// Every message box of the engine goes through this: the owner is always the main window (the
// first argument is ignored), the text and the caption show their control characters escaped
// (EscapeControlCharacters) and the open-box count is kept while the box shows.
int ShowMessageBox(HWND ignoredOwner, const char* text, const char* caption, UINT type);

extern int assertionCatchDepth;   // > 0 while a catch scope is alive
extern HWND messageBoxOwner;      // null until the main window exists
extern int openMessageBoxCount;   // boxes open right now

HWND* GetMessageBoxOwnerAddress();
int* GetOpenMessageBoxCountAddress();
int* GetAssertionCatchDepthAddress();
void SetMessageBoxOwner(HWND owner);

// The check used throughout the engine: the expression's text, the file and the line are reported.
#define Assert(condition)                                                      \
  do {                                                                         \
    if (__builtin_expect(!(condition), 0)) {                                   \
      ::CheckFailed("Assertion failed", #condition, __FILE__, __LINE__);       \
    }                                                                          \
  } while (false)

// The report for bad data: the caption "Error" and a text naming what is missing or wrong.
#define ReportError(text) ::CheckFailed("Error", (text), __FILE__, __LINE__)
