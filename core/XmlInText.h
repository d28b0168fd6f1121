// The XML reader's input cursor: the whole input in memory, line ends folded, one character of look-ahead.
#pragma once

#include <cstdint>
#include <string>

#include "core/AssertionFailed.h"
#include "core/ObjectSmartPointer.h"
#include "core/XmlCompactString.h"
#include "core/XmlUtil.h"

// A position in the input, as GetText takes it.
class XmlInTextPosition {
 public:
  explicit XmlInTextPosition(unsigned int index) : _index(index) {}
  unsigned int Get() const { return _index; }

 private:
  unsigned int _index;
};

// What a file of one kind may hold, so that reading it costs bounded time and memory whatever it
// holds: its bytes, checked before it is read, and its elements, counted as they are read.
struct XmlFileLimit {
  std::int64_t bytes;
  int elements;
  const char* kind;  // the kind of file, as the reports name it: "a screen or template file"; null: no limit
};

class XmlInText : public virtual Interface {
 public:
  // What the cursor reports at the end; folding removes every CR, so no real character collides.
  static constexpr char END = 13;
  // Elements nested deeper than this are refused, so that no input can exhaust the stack.
  static constexpr int MAX_DEPTH = 2000;

  // The largest file the cursor takes: its positions are 32-bit, and no data file comes near it.
  static constexpr std::int64_t MAX_FILE_SIZE = 0x7FFFFFFF;

  // Reads the whole file (closed before parsing starts). A larger file is refused by name, unread. A
  // UTF-8 byte-order mark at the start is left out of the text.
  explicit XmlInText(const std::string& fileName);
  // The same for a file of a kind with a limit, which must outlive the cursor: one of more bytes is
  // refused by name, unread, and reading its element one past the limit is refused there.
  XmlInText(const std::string& fileName, const XmlFileLimit& limit);
  // Copies the characters of the range; the input is named "std::string".
  XmlInText(const char* begin, const char* end);

  char GetCurrent() const {
    if (_pos < _text.size()) {
      return _text[_pos];
    }
    Assert(_pos == _text.size());
    return END;
  }
  char GetNext() const { return _pos + 1 < _text.size() ? _text[_pos + 1] : END; }
  void Next() {
    if (_pos < _text.size()) {
      if (_text[_pos] == '\n') {
        ++_line;
      }
      ++_pos;
      return;
    }
    Assert(_pos == _text.size());
  }
  void Expect(char c) {
    if (__builtin_expect(GetCurrent() != c, 0)) {
      ReportExpected(std::string(1, c), 0);
    }
    Next();
  }
  // Reported at the first character that differs, naming the whole string and what stands there.
  void Expect(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (__builtin_expect(GetCurrent() != s[i], 0)) {
        ReportExpected(s, i);
      }
      Next();
    }
  }

  // The reader's words for its input's faults, so that a bad data file is told what is wrong. What
  // stands at the cursor: the character in quotes (after matched, the part of a string that Expect
  // has passed), a tab, a line end, a byte that is no printable character by its code, or the end.
  std::string DescribeCurrent(const std::string& matched = std::string()) const;
  // "Expected <what>, found <DescribeCurrent>".
  std::string Expected(const std::string& what, const std::string& matched = std::string()) const;
  // The current character, or the input's end, where it may not stand: "The file ends inside <place>",
  // "The byte 0x01 may not stand in <place>".
  std::string NotAllowedIn(const std::string& place) const;
  // "file", or "input" for text in memory.
  const char* InputNoun() const { return _internedFileName != nullptr ? "file" : "input"; }

  bool IsSpace() const {
    char c = GetCurrent();
    return c == ' ' || c == '\n' || c == '\t';
  }
  // Whether the character after the current one is white space.
  bool IsNextSpace() const {
    char c = GetNext();
    return c == ' ' || c == '\n' || c == '\t';
  }
  bool IsQuote() const {
    char c = GetCurrent();
    return c == '"' || c == '\'';
  }
  bool IsFirstNameLetter() const { return XmlUtil::IsFirstNameLetter(GetCurrent()); }
  bool IsSecondNameLetter() const { return XmlUtil::IsSecondNameLetter(GetCurrent()); }
  bool IsFirstEncodingLetter() const;
  bool IsSecondEncodingLetter() const;
  bool IsHex() const;
  bool IsDec() const;
  // END is no character.
  bool IsChar() const { return _pos < _text.size() && XmlUtil::IsChar(_text[_pos]); }
  int GetHexValue() const;
  int GetDecValue() const;

  XmlInTextPosition GetPosition() const { return XmlInTextPosition(_pos); }
  std::string GetText(XmlInTextPosition begin, XmlInTextPosition end) const;
  // A name must begin at the cursor; the fault is told in words.
  std::string ReadName();
  // ReadName straight into a compact string.
  void ReadNameInto(XmlCompactString& name);
  // Advances over plain characters (stopping at '<', '&', stop, or a non-character) and returns them.
  std::string ReadCharData(char stop);
  // The same advance without making a copy; GetPosition before and after delimits the run.
  void SkipCharData(char stop) {
    const std::size_t size = _text.size();
    const char* text = _text.data();
    unsigned int pos = _pos;
    int line = _line;
    while (pos < size) {
      char c = text[pos];
      if (c == '<' || c == '&' || c == stop || !XmlUtil::IsChar(c)) {
        break;
      }
      line += c == '\n';
      ++pos;
    }
    _pos = pos;
    _line = line;
  }
  // The folded input, for callers that take a run between two positions without copying it.
  const char* Data() const { return _text.data(); }
  // Advances over tabs, line feeds and spaces and returns them.
  std::string ReadSpace();
  void SkipSpace() {
    while (IsSpace()) {
      Next();
    }
  }
  void SetSevenBitEncoding();

  // A buffer that the readers of values with references reuse, so that assembling a value costs no
  // allocation once the first few have been read. One value at a time: values never nest.
  std::string& ValueBuffer() {
    _valueBuffer.clear();
    return _valueBuffer;
  }

  int GetLine() const { return _line; }
  std::string GetFileName() const { return _fileName; }
  // The file's name as elements keep it (ReadingContext::InternFileName); null for text in memory.
  const char* InternedFileName() const { return _internedFileName; }

  // Element nesting and count, kept by the element reader.
  void EnterElement();
  void LeaveElement() { --_depth; }

  std::string _fileName;
  const char* _internedFileName = nullptr;
  int _line = 1;
  std::string _text;
  unsigned int _pos = 0;
  bool _isSevenBitEncoding = false;
  int _depth = 0;
  // The elements that may still be read, and the limit they come from (null: none).
  int _elementsLeft = 0;
  const XmlFileLimit* _limit = nullptr;
  std::string _valueBuffer;

 private:
  void FoldLineEnds();
  // The report of Expect: s was expected, and its first matched characters were there.
  [[gnu::cold, gnu::noinline]] void ReportExpected(const std::string& s, std::size_t matched) const;
  // Passes a name and gives the position where it began.
  unsigned int SkipName();
  // "the byte 0x01": a byte by its code.
  static std::string ByteWords(unsigned char c);
  // Writes the text with CR LF and lone CR turned into LF; out may be begin. Returns the length.
  static std::size_t Fold(const char* begin, const char* end, char* out);
};
