// The place of a data file that the engine is building from, named by every failure report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ObjectSmartPointer.h"

class XmlElement;

// A place of a data file kept beyond the element read there, in four bytes: what an XML attribute
// keeps of the <changes> or <defineText> that filled its value in. NONE names no place.
enum class KeptPlace : uint32_t { NONE = 0 };

// While alive, the innermost place being read: a file, a line and, for an element, its name. Lives
// on the stack only and nests; pushing and popping cost a few stores, and the text is built only
// when a failure asks for it. What the context points to must outlive it.
class ReadingContext {
 public:
  // file null: a place of no file (an element made in memory), which names nothing. line 0: the
  // file as a whole (a file that does not open, a picture), named without a line.
  ReadingContext(const char* file, int line, const char* element = nullptr, std::size_t elementLength = 0)
      : _file(file), _line(line), _element(element), _elementLength(elementLength), _outer(_innermost) {
    _innermost = this;
  }
  // The element's start tag, as the reader found it.
  explicit ReadingContext(const XmlElement& element);
  explicit ReadingContext(const WeakObjectSmartPointer<XmlElement>& element);
  // A kept place; KeptPlace::NONE names nothing, as a place in memory does.
  explicit ReadingContext(KeptPlace place);
  // Out of line: inlined, the pop was seen left out of the clean-up that a throw shares with other
  // destructors, and a context outlived its scope.
  ~ReadingContext();
  ReadingContext(const ReadingContext&) = delete;
  ReadingContext& operator=(const ReadingContext&) = delete;

  // A reader that goes through its file line by line moves its one context along.
  void SetLine(int line) { _line = line; }

  // "While reading <name> in "file", line N" (without "<name> " for a place that is no element, and
  // without ", line N" for line 0) for the innermost context that names a file; empty when none does.
  static std::string Describe();

  // A copy of the file name that lasts as long as the program, one per distinct name, for elements
  // that keep where they were read.
  static const char* InternFileName(const std::string& fileName);

  // The element's start tag as a place that lasts as long as the program, kept once however often it
  // is asked for (a template filled in a thousand times keeps one); NONE for an element of no file.
  static KeptPlace KeepPlace(const XmlElement& element);

 private:
  // "While reading <name> in "file", line N" for this context, which names a file.
  std::string Line() const;

  const char* _file;
  int _line;
  const char* _element;
  std::size_t _elementLength;
  const ReadingContext* _outer;

  static const ReadingContext* _innermost;
};
