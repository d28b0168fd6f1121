// The sweep's own reading of an XML text: every element with the bytes and lines of its tags, its
// attributes and what holds it, so that a case can change one place of the text and leave every other
// byte as it was.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sweep {

// The 1-based line of every byte offset of a text.
class Lines {
 public:
  explicit Lines(const std::string& text);
  int At(std::size_t offset) const;

 private:
  std::vector<std::size_t> _starts;  // of the lines after the first
};

struct ScannedAttribute {
  std::string name, value;
  std::size_t nameAt = 0;  // the name's first byte
  std::size_t at = 0;      // the value's first byte, past its quote
};

// One element of the text.
struct ScannedElement {
  std::string name;
  std::vector<ScannedAttribute> attributes;
  // The "name" of the <Variable> that is or holds it, after its owner's element and the owner's "name"
  // ("Player Zoe/Money"); empty outside a <Variable>.
  std::string holder;
  int parent = -1;            // its index among the elements; -1 for a root
  int tag = 0;                // its start tag's number in the text, from 1
  std::size_t tagAt = 0;      // the '<' of its start tag
  std::size_t nameEnd = 0;    // past its name in the start tag
  std::size_t tagEnd = 0;     // past the '>' of its start tag
  std::size_t endTagAt = 0;   // the '<' of its end tag; tagEnd for an element closed in its start tag
  std::size_t end = 0;        // past the '>' of its end tag; tagEnd for an element closed in its start tag
  int tagLine = 0;            // the line its start tag begins on
  int tagEndLine = 0;         // the line its start tag ends on
  bool closed = false;        // "<a/>"

  // The attribute of that name; null when there is none.
  const ScannedAttribute* Attribute(const std::string& attributeName) const;
};

// The elements of a text in the order of their start tags. Comments, processing instructions, CDATA and
// text between tags are passed over. A text that stops making sense as XML ends the list there, and
// complete tells whether it did not.
struct ScannedXml {
  std::vector<ScannedElement> elements;
  bool complete = true;
};
ScannedXml ScanXml(const std::string& text);

}  // namespace sweep
