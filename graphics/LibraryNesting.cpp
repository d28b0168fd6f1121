// The libraries' limits, their text as TinyXML 2.6 takes it, and the scan that follows its parser.
#include "graphics/LibraryNesting.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace particles {
namespace {

// Where the reader stops: an error, or a place from which it reads nothing more.
constexpr std::size_t STOP = std::string::npos;

// The reader's white space: the C library's, with the line ends named once more.
bool IsWhiteSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '\n' || c == '\r'; }

// The reader takes every byte from 127 up for a letter, whatever the encoding.
bool IsNameStart(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 127 || std::isalpha(byte) != 0 || c == '_';
}

bool IsNameByte(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 127 || std::isalnum(byte) != 0 || c == '_' || c == '-' || c == '.' || c == ':';
}

// The bytes the reader takes for one character by its first byte when it decodes UTF-8, whatever
// follows (its table: 0xC2 to 0xDF lead two bytes, 0xE0 to 0xEF three, 0xF0 to 0xF4 four).
std::size_t Utf8Length(char lead) {
  const unsigned char byte = static_cast<unsigned char>(lead);
  if (byte >= 0xC2 && byte <= 0xDF) {
    return 2;
  }
  if (byte >= 0xE0 && byte <= 0xEF) {
    return 3;
  }
  return byte >= 0xF0 && byte <= 0xF4 ? 4 : 1;
}

// Whether text starts with the ASCII prefix, letters in either case: the reader lowers only bytes
// below 128 (and the game never sets a locale).
bool StartsIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (std::size_t at = 0; at < prefix.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte >= 128 || std::tolower(byte) != std::tolower(static_cast<unsigned char>(prefix[at]))) {
      return false;
    }
  }
  return true;
}

// The value of a digit of a character reference, -1 for no digit.
int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (hex && c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Follows the reader's parser over a text, without recursion. Each step takes the position at which
// the reader's function of the same role starts and gives the one at which it returns; STOP where the
// reader stops or would have nothing more to read, or where a count has passed its limit. Only the open
// elements' names are kept.
class ReaderFollower {
 public:
  explicit ReaderFollower(const std::string& text) : _text(text.c_str()) {}

  LibraryNesting Follow();

 private:
  char At(std::size_t at) const { return at < _text.size() ? _text[at] : '\0'; }
  bool Starts(std::size_t at, std::string_view with) const { return _text.compare(at, with.size(), with) == 0; }
  std::size_t SkipWhiteSpace(std::size_t at) const;
  std::size_t NameEnd(std::size_t at) const;
  std::size_t CharacterEnd(std::size_t at, std::string* decoded);
  std::size_t ReferenceEnd(std::size_t at, std::string* decoded) const;
  std::size_t QuotedEnd(std::size_t at, char quote, std::string* decoded);
  std::size_t AttributeEnd(std::size_t at, std::string* value);
  std::size_t DeclarationEnd(std::size_t at, std::string* encoding);
  std::size_t StartTagEnd(std::size_t at);
  std::size_t EndTagEnd(std::size_t at);
  std::size_t TextEnd(std::size_t at);
  std::size_t NodeEnd(std::size_t at);
  void TakeEncoding(const std::string& encoding);
  // Counts a node the reader makes at the level below the open elements.
  void CountNode() { _nesting.levels += static_cast<int>(_open.size()) + 1; }
  bool OverALimit() const {
    return _nesting.depth > MAX_LIBRARY_DEPTH || _nesting.attributes > MAX_LIBRARY_ATTRIBUTES ||
           _nesting.levels > MAX_LIBRARY_LEVELS;
  }

  std::string_view _text;  // up to the first zero byte, where the reader's text ends
  bool _utf8 = false;  // the reader decodes UTF-8: it skips byte-order marks as white space and takes a
                       // character's bytes by its first byte
  bool _encodingKnown = false;  // a byte-order mark or the first declaration among the roots has set _utf8
  std::vector<std::pair<std::size_t, std::size_t>> _open;  // each open element's name: where, how long
  LibraryNesting _nesting;
};

// TiXmlBase::SkipWhiteSpace; decoding UTF-8 it passes the mark 0xEF 0xBB 0xBF and the two
// non-characters 0xEF 0xBF 0xBE and 0xEF 0xBF 0xBF as well.
std::size_t ReaderFollower::SkipWhiteSpace(std::size_t at) const {
  while (at < _text.size()) {
    if (_utf8 && (Starts(at, "\xEF\xBB\xBF") || Starts(at, "\xEF\xBF\xBE") || Starts(at, "\xEF\xBF\xBF"))) {
      at += 3;
    } else if (IsWhiteSpace(_text[at])) {
      ++at;
    } else {
      break;
    }
  }
  return at;
}

// TiXmlBase::ReadName.
std::size_t ReaderFollower::NameEnd(std::size_t at) const {
  if (!IsNameStart(At(at))) {
    return STOP;
  }
  while (IsNameByte(At(at))) {
    ++at;
  }
  return at;
}

// TiXmlBase::GetChar, the reader's step through text and quoted values. A UTF-8 character is taken
// whole by its first byte, whatever its other bytes are, a '<' or a quote among them; one that runs past
// the text's end would have the reader read beyond it, and ends the scan unfollowed.
std::size_t ReaderFollower::CharacterEnd(std::size_t at, std::string* decoded) {
  const std::size_t length = _utf8 ? Utf8Length(_text[at]) : 1;
  if (length > 1) {
    if (at + length > _text.size()) {
      _nesting.followed = false;
      return STOP;
    }
    return at + length;
  }
  if (_text[at] == '&') {
    return ReferenceEnd(at, decoded);
  }
  if (decoded != nullptr) {
    *decoded += _text[at];
  }
  return at + 1;
}

// TiXmlBase::GetEntity. A numeric reference ends at the next ';' anywhere after it, and its digits are
// read back from there to the nearest 'x' (or '#'): a later "x1;" ends a reference begun by "&#x" and
// everything between is passed over. decoded gets the byte as the reader keeps it before it knows the
// encoding (the value's low byte; nothing for an '&' that begins no reference).
std::size_t ReaderFollower::ReferenceEnd(std::size_t at, std::string* decoded) const {
  if (At(at + 1) == '#' && At(at + 2) != '\0') {
    const bool hex = At(at + 2) == 'x';
    if (hex && At(at + 3) == '\0') {
      return STOP;
    }
    const std::size_t end = _text.find(';', at + (hex ? 3 : 2));
    if (end == std::string_view::npos) {
      return STOP;
    }
    unsigned char value = 0;
    unsigned char place = 1;
    for (std::size_t digit = end - 1; _text[digit] != (hex ? 'x' : '#'); --digit) {
      const int digitValue = DigitValue(_text[digit], hex);
      if (digitValue < 0) {
        return STOP;
      }
      value = static_cast<unsigned char>(value + digitValue * place);
      place = static_cast<unsigned char>(place * (hex ? 16 : 10));
    }
    if (decoded != nullptr) {
      *decoded += static_cast<char>(value);
    }
    return end + 1;
  }
  static const std::pair<std::string_view, char> NAMED[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  for (const auto& named : NAMED) {
    if (Starts(at, named.first)) {
      if (decoded != nullptr) {
        *decoded += named.second;
      }
      return at + named.first.size();
    }
  }
  return at + 1;
}

// TiXmlBase::ReadText up to the closing quote, from just after the opening one; the reader fails a
// value that ends the text.
std::size_t ReaderFollower::QuotedEnd(std::size_t at, char quote, std::string* decoded) {
  while (at < _text.size() && _text[at] != quote) {
    at = CharacterEnd(at, decoded);
    if (at == STOP) {
      return STOP;
    }
  }
  return at + 1 < _text.size() ? at + 1 : STOP;
}

// TiXmlAttribute::Parse: a name, '=' and a value in either quote or, unquoted, up to white space, '/'
// or '>' (a quote there fails it). value gets the value as the reader keeps it.
std::size_t ReaderFollower::AttributeEnd(std::size_t at, std::string* value) {
  at = NameEnd(SkipWhiteSpace(at));
  if (at == STOP || at >= _text.size()) {
    return STOP;
  }
  at = SkipWhiteSpace(at);
  if (At(at) != '=') {
    return STOP;
  }
  at = SkipWhiteSpace(at + 1);
  if (At(at) == '\'' || At(at) == '"') {
    return QuotedEnd(at + 1, _text[at], value);
  }
  if (at >= _text.size()) {
    return STOP;
  }
  for (; at < _text.size() && !IsWhiteSpace(_text[at]) && _text[at] != '/' && _text[at] != '>'; ++at) {
    if (_text[at] == '\'' || _text[at] == '"') {
      return STOP;
    }
    if (value != nullptr) {
      *value += _text[at];
    }
  }
  return at;
}

// TiXmlDeclaration::Parse from "<?xml": attributes whose names begin with "version", "encoding" or
// "standalone" are read whole, anything else up to white space or '>'. encoding gets the last encoding
// value read.
std::size_t ReaderFollower::DeclarationEnd(std::size_t at, std::string* encoding) {
  at += 5;
  while (at < _text.size()) {
    if (_text[at] == '>') {
      return at + 1;
    }
    at = SkipWhiteSpace(at);
    const std::string_view rest = _text.substr(at);
    if (StartsIgnoringCase(rest, "version") || StartsIgnoringCase(rest, "standalone")) {
      at = AttributeEnd(at, nullptr);
    } else if (StartsIgnoringCase(rest, "encoding")) {
      encoding->clear();
      at = AttributeEnd(at, encoding);
    } else {
      while (at < _text.size() && _text[at] != '>' && !IsWhiteSpace(_text[at])) {
        ++at;
      }
    }
  }
  return STOP;
}

// TiXmlElement::Parse up to its content: the name (white space and, decoding UTF-8, byte-order marks
// may stand after the '<'), the attributes, then "/>" or '>', which opens the element.
std::size_t ReaderFollower::StartTagEnd(std::size_t at) {
  const std::size_t name = SkipWhiteSpace(at + 1);
  at = NameEnd(name);
  if (at == STOP || at >= _text.size()) {
    return STOP;
  }
  const std::size_t nameLength = at - name;
  for (int attributes = 0;; ++attributes) {
    _nesting.attributes = std::max(_nesting.attributes, attributes);
    if (_nesting.attributes > MAX_LIBRARY_ATTRIBUTES) {
      return STOP;
    }
    at = SkipWhiteSpace(at);
    if (at >= _text.size()) {
      return STOP;
    }
    if (_text[at] == '/') {
      return At(at + 1) == '>' ? at + 2 : STOP;
    }
    if (_text[at] == '>') {
      _open.emplace_back(name, nameLength);
      return at + 1;
    }
    // A repeated attribute stops the reader; the scan goes on, which can only count more.
    at = AttributeEnd(at, nullptr);
    if (at == STOP || at >= _text.size()) {
      return STOP;
    }
  }
}

// The end of TiXmlElement::Parse: "</", the open element's name, white space and '>'.
std::size_t ReaderFollower::EndTagEnd(std::size_t at) {
  const std::pair<std::size_t, std::size_t> name = _open.back();
  if (_text.compare(at + 2, name.second, _text.substr(name.first, name.second)) != 0) {
    return STOP;
  }
  at = SkipWhiteSpace(at + 2 + name.second);
  if (At(at) != '>') {
    return STOP;
  }
  _open.pop_back();
  return at + 1;
}

// TiXmlText::Parse of text in an element, up to the next '<' that it does not pass inside a character
// or a reference; the reader fails text that ends the text or whose '<' does.
std::size_t ReaderFollower::TextEnd(std::size_t at) {
  CountNode();
  while (at < _text.size() && _text[at] != '<') {
    at = IsWhiteSpace(_text[at]) ? at + 1 : CharacterEnd(at, nullptr);
    if (at == STOP) {
      return STOP;
    }
  }
  return at + 1 < _text.size() ? at : STOP;
}

// TiXmlNode::Identify and the node's Parse, from a '<': a declaration, a comment, CDATA, an unknown
// node "<!...>", an element when a letter (any byte from 127 up) or '_' follows, else an unknown node
// up to the first '>'. Only an element can open a level.
std::size_t ReaderFollower::NodeEnd(std::size_t at) {
  CountNode();
  if (StartsIgnoringCase(_text.substr(at), "<?xml")) {
    std::string encoding;
    const bool rootLevel = _open.empty();
    at = DeclarationEnd(at, &encoding);
    if (rootLevel && !_encodingKnown) {
      TakeEncoding(encoding);
    }
    return at;
  }
  if (Starts(at, "<!--")) {
    const std::size_t end = _text.find("-->", at + 4);
    return end == std::string_view::npos ? STOP : end + 3;
  }
  if (Starts(at, "<![CDATA[")) {
    const std::size_t end = _text.find("]]>", at + 9);
    return end == std::string_view::npos || end + 3 >= _text.size() ? STOP : end + 3;
  }
  if (IsNameStart(At(at + 1))) {
    _nesting.depth = std::max(_nesting.depth, static_cast<int>(_open.size()) + 1);
    return StartTagEnd(at);
  }
  const std::size_t end = _text.find('>', at + 1);
  return end == std::string_view::npos ? STOP : end + 1;
}

// The document's choice after its first declaration: UTF-8 for no encoding or one that begins with
// "UTF-8" or "UTF8" in either case, the legacy encoding otherwise. The value ends at a zero byte.
void ReaderFollower::TakeEncoding(const std::string& encoding) {
  const std::string_view value(encoding.c_str());
  _utf8 = value.empty() || StartsIgnoringCase(value, "UTF-8") || StartsIgnoringCase(value, "UTF8");
  _encodingKnown = true;
}

// TiXmlDocument::Parse with the elements' ReadValue unrolled: at the root level only nodes are read,
// and anything else ends the document; inside an element, text, nodes and its end tag.
LibraryNesting ReaderFollower::Follow() {
  if (Starts(0, "\xEF\xBB\xBF")) {
    _utf8 = true;
    _encodingKnown = true;
  }
  std::size_t at = SkipWhiteSpace(0);
  while (at < _text.size() && !OverALimit()) {
    if (_open.empty()) {
      at = _text[at] == '<' ? NodeEnd(at) : STOP;
    } else if (_text[at] != '<') {
      at = TextEnd(at);
    } else {
      at = Starts(at, "</") ? EndTagEnd(at) : NodeEnd(at);
    }
    if (at == STOP) {
      break;
    }
    at = SkipWhiteSpace(at);
  }
  return _nesting;
}

}  // namespace

std::string ReaderText(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size() && bytes[at] != '\0'; ++at) {
    if (bytes[at] == '\r') {
      text += '\n';
      if (at + 1 < bytes.size() && bytes[at + 1] == '\n') {
        ++at;
      }
    } else {
      text += bytes[at];
    }
  }
  return text;
}

LibraryNesting MeasureNesting(const std::string& text) { return ReaderFollower(text).Follow(); }

std::string LibraryShapeFault(std::size_t fileBytes, const std::string& text) {
  if (fileBytes > MAX_LIBRARY_BYTES) {
    return "larger than " + std::to_string(MAX_LIBRARY_BYTES >> 20) + " MiB";
  }
  const LibraryNesting nesting = MeasureNesting(text);
  if (nesting.depth > MAX_LIBRARY_DEPTH) {
    return "elements nest deeper than " + std::to_string(MAX_LIBRARY_DEPTH) + " levels";
  }
  if (nesting.attributes > MAX_LIBRARY_ATTRIBUTES) {
    return "an element holds more than " + std::to_string(MAX_LIBRARY_ATTRIBUTES) + " attributes";
  }
  if (nesting.levels > MAX_LIBRARY_LEVELS) {
    return "the levels of its nodes add up to more than " + std::to_string(MAX_LIBRARY_LEVELS);
  }
  if (!nesting.followed) {
    return "a UTF-8 character runs past its end";
  }
  return std::string();
}

LibraryNesting ReaderTreeNesting(const TiXmlNode& document) {
  LibraryNesting nesting;
  int depth = 1;  // the level of node: the elements above it and itself
  for (const TiXmlNode* node = document.FirstChild(); node != nullptr;) {
    nesting.levels += depth;
    if (const TiXmlElement* element = node->ToElement()) {
      nesting.depth = std::max(nesting.depth, depth);
      int attributes = 0;
      for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
           attribute = attribute->Next()) {
        ++attributes;
      }
      nesting.attributes = std::max(nesting.attributes, attributes);
    }
    if (node->FirstChild() != nullptr) {
      node = node->FirstChild();
      ++depth;
      continue;
    }
    while (node != &document && node->NextSibling() == nullptr) {
      node = node->Parent();
      --depth;
    }
    node = node == &document ? nullptr : node->NextSibling();
  }
  return nesting;
}

}  // namespace particles
