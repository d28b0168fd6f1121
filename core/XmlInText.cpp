// Loading and folding the reader's input, and the cursor's multi-character steps.
#include "core/XmlInText.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/FileWrapper.h"
#include "core/ReadingContext.h"

// Loads a whole input into memory, folds its line ends and moves a cursor over the result. Folding
// leaves no carriage return in the text, which frees that character to stand for the end in
// GetCurrent. Position and line move together, so a step that may pass a line feed has to count
// it, as Next does. The wording helpers describe what stands at the cursor, so they must be called
// before it moves on.
XmlInText::XmlInText(const std::string& fileName) : XmlInText(fileName, XmlFileLimit{MAX_FILE_SIZE, 0, nullptr}) {}

XmlInText::XmlInText(const std::string& fileName, const XmlFileLimit& limit) {
  // The address is kept, not a copy. The one-argument constructor passes a temporary, but with a
  // null kind, so that address is never stored.
  if (limit.kind != nullptr) {
    _limit = &limit;
    _elementsLeft = limit.elements;
  }
  {
    ObjectSmartPointer<FileWrapper> file(new FileWrapper(fileName, "rb"));
    file->Seek(0, SEEK_END);
    const std::int64_t size = file->Tell();
    file->Seek(0, SEEK_SET);
    // Both size checks come before the buffer is allocated, so a refused file costs no memory. A
    // file of exactly the permitted size passes.
    if (size > MAX_FILE_SIZE) {
      // Composed in Russian, as the engine's file reader has always composed a file it cannot read:
      // logs and testers' reports are searched for these words, so they stay as they are.
      ReportError("Не удалось прочитать файл " + fileName + "\n" + std::strerror(EFBIG));
      return;
    }
    if (_limit != nullptr && size > _limit->bytes) {
      ReportError("The file " + fileName + " is " + std::to_string(size) + " bytes long, more than the " +
                  std::to_string(_limit->bytes) + " that " + _limit->kind + " may hold");
      return;
    }
    _text.assign(static_cast<std::size_t>(size), '\0');
    if (size > 0) {
      file->Read(_text);
    }
  }
  // A byte-order mark that an editor put before the first '<' is no part of the text: read past it.
  static const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";
  // A text shorter than three bytes just compares unequal, so an empty file needs no check of its
  // own.
  if (_text.compare(0, 3, BYTE_ORDER_MARK) == 0) {
    _text.erase(0, 3);
  }
  _fileName = fileName;
  _internedFileName = ReadingContext::InternFileName(fileName);
  FoldLineEnds();
}

XmlInText::XmlInText(const char* begin, const char* end) : _fileName("std::string") {
  // Copied and folded in one pass: the text of a data file is megabytes.
  _text.resize(static_cast<std::size_t>(end - begin));
  _text.resize(Fold(begin, end, &_text[0]));
  _pos = 0;
  _line = 1;
  _isSevenBitEncoding = false;
}

// Output never gets ahead of input, which is what lets FoldLineEnds fold the text onto itself;
// memmove is needed for the overlap. For example, the six characters a CR LF b CR c become the
// five a LF b LF c.
std::size_t XmlInText::Fold(const char* begin, const char* end, char* out) {
  // Runs between carriage returns move in one block each.
  std::size_t written = 0;
  const char* p = begin;
  while (p != end) {
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
    const char* runEnd = cr == nullptr ? end : cr;
    std::memmove(out + written, p, static_cast<std::size_t>(runEnd - p));
    written += static_cast<std::size_t>(runEnd - p);
    if (cr == nullptr) {
      break;
    }
    out[written++] = '\n';
    p = cr + 1;
    // The test against end comes first because a CR may be the last character of the range.
    if (p != end && *p == '\n') {
      ++p;
    }
  }
  return written;
}

void XmlInText::FoldLineEnds() {
  _text.resize(Fold(_text.data(), _text.data() + _text.size(), &_text[0]));
  _pos = 0;
  _line = 1;
  _isSevenBitEncoding = false;
}

bool XmlInText::IsFirstEncodingLetter() const {
  char c = GetCurrent();
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool XmlInText::IsSecondEncodingLetter() const {
  char c = GetCurrent();
  return IsFirstEncodingLetter() || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

bool XmlInText::IsHex() const {
  char c = GetCurrent();
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool XmlInText::IsDec() const {
  char c = GetCurrent();
  return c >= '0' && c <= '9';
}

// The cursor must stand on a hex digit, as IsHex tells; 'b' gives 'b' - 'a' + 10 = 11.
int XmlInText::GetHexValue() const {
  char c = GetCurrent();
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  Assert(false);
  return 0;
}

int XmlInText::GetDecValue() const {
  char c = GetCurrent();
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  Assert(false);
  return 0;
}

// The character at end is not included, so equal positions give an empty string.
std::string XmlInText::GetText(XmlInTextPosition begin, XmlInTextPosition end) const {
  Assert(begin.Get() <= end.Get());
  return _text.substr(begin.Get(), end.Get() - begin.Get());
}

// Leaves the cursor on the first character that is no name letter, so callers take the name as the
// run from the returned position to _pos.
unsigned int XmlInText::SkipName() {
  if (!IsFirstNameLetter()) {
    ReportError(Expected("a name") + ": a name begins with a letter, \"_\" or \":\"");
  }
  unsigned int begin = _pos;
  ++_pos;  // name letters are no line feeds, so the line stays
  while (_pos < _text.size() && XmlUtil::IsSecondNameLetter(_text[_pos])) {
    ++_pos;
  }
  return begin;
}

std::string XmlInText::ReadName() {
  unsigned int begin = SkipName();
  return _text.substr(begin, _pos - begin);
}

void XmlInText::ReadNameInto(XmlCompactString& name) {
  unsigned int begin = SkipName();
  name = XmlCompactString(_text.data() + begin, _pos - begin);
}

std::string XmlInText::ReadCharData(char stop) {
  unsigned int begin = _pos;
  SkipCharData(stop);
  return _text.substr(begin, _pos - begin);
}

std::string XmlInText::ReadSpace() {
  unsigned int begin = _pos;
  // Goes through Next because white space may hold line feeds, which must be counted.
  while (IsSpace()) {
    Next();
  }
  return _text.substr(begin, _pos - begin);
}

void XmlInText::SetSevenBitEncoding() {
  Assert(!_isSevenBitEncoding);
  _isSevenBitEncoding = true;
  // Checks the entire text, including what the cursor has already passed, and reports just the
  // first byte above 127.
  for (char ch : _text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c > 127) {
      ReportError(std::string("The ") + InputNoun() + " declares the encoding \"us-ascii\" but holds " + ByteWords(c));
      return;
    }
  }
}

void XmlInText::EnterElement() {
  ++_depth;
  // Level 2000 is still accepted and level 2001 is reported.
  if (_depth > MAX_DEPTH) {
    ReportError("Elements nest deeper than " + std::to_string(MAX_DEPTH) + " levels");
  }
  // Counts elements in total: LeaveElement gives back depth but not this. With a limit of 3 the
  // counter goes 2, 1, 0, and the fourth element takes it to -1.
  if (_limit != nullptr && --_elementsLeft < 0) {
    ReportError("The file holds more than " + std::to_string(_limit->elements) + " elements, the most that " +
                _limit->kind + " may hold");
  }
}

// When Expect fails partway, the part already matched is joined to the offending character:
// expecting "<?xml" but meeting "<?xsl" shows "<?xs". A tab, line end or unprintable byte is put
// in words after the matched part instead.
std::string XmlInText::DescribeCurrent(const std::string& matched) const {
  const std::string before = matched.empty() ? std::string() : "\"" + matched + "\" and ";
  if (_pos >= _text.size()) {
    return before + "the end of the " + InputNoun();
  }
  const char c = _text[_pos];
  if (c == '\t') {
    return before + "a tab";
  }
  if (c == '\n') {
    return before + "the end of the line";
  }
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 32 || u > 126) {
    return before + ByteWords(u);
  }
  // A double quote is shown between apostrophes, so that it does not close its own quotes.
  const char quote = c == '"' || matched.find('"') != std::string::npos ? '\'' : '"';
  return quote + matched + c + quote;
}

void XmlInText::ReportExpected(const std::string& s, std::size_t matched) const {
  ReportError(Expected("\"" + s + "\"", s.substr(0, matched)));
}

std::string XmlInText::Expected(const std::string& what, const std::string& matched) const {
  return "Expected " + what + ", found " + DescribeCurrent(matched);
}

std::string XmlInText::NotAllowedIn(const std::string& place) const {
  if (_pos >= _text.size()) {
    return std::string("The ") + InputNoun() + " ends inside " + place;
  }
  std::string what = DescribeCurrent();
  // Descriptions in words begin in lower case and here open a sentence, so their first letter is
  // raised; a quoted character stays as it is.
  if (what.compare(0, 4, "the ") == 0 || what.compare(0, 2, "a ") == 0) {
    what[0] = static_cast<char>(what[0] - 'a' + 'A');
  }
  return what + " may not stand in " + place;
}

std::string XmlInText::ByteWords(unsigned char c) {
  static const char HEX[] = "0123456789ABCDEF";
  // The high four bits give the first digit and the low four the second, so 31 becomes 0x1F.
  return std::string("the byte 0x") + HEX[c >> 4] + HEX[c & 15];
}
