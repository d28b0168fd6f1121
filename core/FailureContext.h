// What a layer above was doing when a check failed, told by every failure report.
#pragma once

#include <string>

// While alive, one line that every failure report adds after the data file's place: a layer above the
// core fills it with what it is doing (the message being delivered), and the core needs to know
// nothing of it. Lives on the stack only and nests; pushing and popping cost a few stores, and the
// line is built only when a failure asks for it. What the context points to must outlive it.
class FailureContext {
 public:
  // Gives the line for subject; called only while the context is alive.
  typedef std::string (*Describer)(const void* subject);

  FailureContext(Describer describe, const void* subject)
      : _describe(describe), _subject(subject), _outer(_innermost) {
    _innermost = this;
  }
  // Out of line, as ReadingContext's: inlined, the pop was seen left out of the clean-up that a throw
  // shares with other destructors, and a context outlived its scope.
  ~FailureContext();
  FailureContext(const FailureContext&) = delete;
  FailureContext& operator=(const FailureContext&) = delete;

  // The line of each living context, the innermost first, joined by line ends; empty when none lives.
  static std::string Describe();
  // The subject of the innermost living context that describe tells; null when none lives. The layer
  // that made the context learns from it what is under way, at no cost to the context itself.
  static const void* InnermostSubject(Describer describe);

 private:
  Describer _describe;
  const void* _subject;
  const FailureContext* _outer;

  static const FailureContext* _innermost;
};
