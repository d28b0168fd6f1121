// The pieces of source spelling that the XML reader keeps so that a document is written back as read.
#pragma once

#include <string>
#include <vector>

#include "core/XmlInText.h"

class XmlOutText;

// A part of a document's misc section: white space or a comment.
class XmlMiscReadUnit : public virtual Interface {
 public:
  virtual void Write(WeakObjectSmartPointer<XmlOutText> out) = 0;
};

// A part of an attribute value or a text: plain characters or one character reference.
class XmlTextReadUnit : public virtual Interface {
 public:
  virtual void AddValue(std::string& value) = 0;
  virtual void Write(WeakObjectSmartPointer<XmlOutText> out) = 0;
};

// One maximal run of tabs, line feeds and spaces.
class XmlSpaceRead : public XmlMiscReadUnit {
 public:
  explicit XmlSpaceRead(WeakObjectSmartPointer<XmlInText> in);
  void Write(WeakObjectSmartPointer<XmlOutText> out) override;
  // The production itself: the run, which must not be empty.
  static std::string Read(XmlInText* in);
  // The same production without a copy of the run.
  static void Skip(XmlInText* in);

  std::string _value;
};

// An '=' with the white space written around it.
class XmlEqRead : public virtual Interface {
 public:
  explicit XmlEqRead(WeakObjectSmartPointer<XmlInText> in);
  void Write(WeakObjectSmartPointer<XmlOutText> out);
  // The production itself: the '=' with its white space, as written.
  static std::string Read(XmlInText* in);

  ObjectSmartPointer<XmlSpaceRead> _spaceBefore;
  ObjectSmartPointer<XmlSpaceRead> _spaceAfter;
};

// A run of plain characters, up to '<', '&', the stop character or a non-character.
class XmlCharDataRead : public XmlTextReadUnit {
 public:
  XmlCharDataRead(WeakObjectSmartPointer<XmlInText> in, char stop);
  void AddValue(std::string& value) override { value += _value; }
  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  std::string _value;
};

// A character or entity reference, kept as written together with the byte it stands for.
class XmlCharReferenceRead : public XmlTextReadUnit {
 public:
  explicit XmlCharReferenceRead(WeakObjectSmartPointer<XmlInText> in);
  void AddValue(std::string& value) override { value += _char; }
  void Write(WeakObjectSmartPointer<XmlOutText> out) override;
  // The production itself: passes the reference and returns the byte it stands for.
  static char Read(XmlInText* in);

  std::string _text;
  char _char = 0;

 private:
  // The value of "&#x..." or "&#..." after the '#'; each step must stay within a byte. begin: the
  // reference's '&', for the words of one that does not.
  static int ReadNumber(XmlInText* in, bool isHex, XmlInTextPosition begin);
};
