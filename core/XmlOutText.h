// The XML writer: collects the text of one file in memory, indenting tags by the last character.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlUtil.h"

class FileWrapper;

class XmlOutText : public virtual Interface {
 public:
  // Collects text in memory only (GetText); nothing is written anywhere.
  XmlOutText();
  // Opens (creates or empties) the file at once; the text reaches it when the writer is released.
  explicit XmlOutText(const std::string& fileName);
  // Writes into a file already open; the text reaches it when the writer is released.
  explicit XmlOutText(ObjectSmartPointer<FileWrapper> file);
  // Checks that every tab level and comment was closed, then writes the whole text in one call.
  ~XmlOutText() noexcept(false) override;

  // Appends a character; a '<' right after a '>' outside a comment starts a new, indented line.
  void PutChar(char c) {
    Assert(XmlUtil::IsChar(c));
    if (c == '<' && _lastChar == '>' && !_isInComment) {
      BreakLine();
    }
    _text.push_back(c);
    _lastChar = c;
  }
  void PutString(const std::string& s) { PutString(s.data(), s.size()); }
  void PutString(const char* s, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
      PutChar(s[i]);
    }
  }
  // The writers' own fixed characters (space, '=', quotes, '>'), which never start a line.
  void AppendFixed(char c) {
    _text.push_back(c);
    _lastChar = c;
  }

  // Appends a control character as the character reference "&#xNN;" (two upper-case hex digits).
  void PutCharReference(unsigned char c);
  // Appends a character, '<', '>' and '&' as their entities.
  void PutEscaped(char c);

  void BeginComment();
  void EndComment();
  void IncreaseTab();
  void DecreaseTab();
  // Remembers everything written so far as the declaration; allowed once, after some text.
  void SetDeclaration();

  const std::string& GetText() const { return _text; }

  ObjectSmartPointer<FileWrapper> _file;
  std::string _text;
  char _lastChar = 0;
  int _tabNumber = 0;
  bool _isInComment = false;
  std::string _declaration;

 private:
  void BreakLine();
};
