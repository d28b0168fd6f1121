// What a layer above was doing when a check failed, told by every failure report.
#pragma once

#include <string>

// While alive, one line that every failure report adds after the data file's place: a layer above the
// core fills it with what it is doing (the message being delivered), and the core needs to know
// nothing of it. Lives on the stack only and nests; pushing and popping cost a few stores, and the
// line is built only when a failure asks for it. What the context points to must outlive it, unless
// the context has a keeper: then what it points to may belong to an engine object that the work under
// way destroys, and before such an object dies (BeforeAnObjectDies) the keeper makes the subject hold
// copies of it. The copies are made once a context, and only when an object dies while it lives.
class FailureContext {
 public:
  // Gives the line for subject; called only while the context is alive.
  typedef std::string (*Describer)(const void* subject);
  // Makes subject hold its own copies of what it points to; called at most once.
  typedef void (*Keeper)(void* subject);

  FailureContext(Describer describe, const void* subject)
      : _describe(describe), _keep(nullptr), _subject(subject), _outer(_innermost) {
    _innermost = this;
  }
  FailureContext(Describer describe, Keeper keep, void* subject)
      : _describe(describe), _keep(keep), _subject(subject), _outer(_innermost) {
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

  // Called right before an engine object is destroyed: the living contexts not kept yet keep their
  // subjects. A load and a test when none lives or the innermost has kept its subject already.
  static void BeforeAnObjectDies() {
    if (_innermost != nullptr && !_innermost->_kept) {
      KeepSubjects();
    }
  }

 private:
  [[gnu::noinline]] static void KeepSubjects();

  Describer _describe;
  Keeper _keep;  // null: what the subject points to outlives the context
  const void* _subject;  // non-const when given with a keeper
  const FailureContext* _outer;
  // Set once this context and every one outside it have kept their subjects.
  mutable bool _kept = false;

  static const FailureContext* _innermost;
};
