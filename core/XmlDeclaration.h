// The declaration at the head of an XML document, and the reader's form that keeps its spelling.
#pragma once

#include <string>

#include "core/XmlReadUnits.h"

class XmlDeclaration : public virtual Interface {
 public:
  XmlDeclaration() = default;
  explicit XmlDeclaration(WeakObjectSmartPointer<XmlDeclaration> source);

  // Writes '<?xml version="1.0" ...?>' when present.
  virtual void Write(WeakObjectSmartPointer<XmlOutText> out);

  void SetPresent();
  void SetEncoding(const std::string& name);
  std::string GetEncodingName() const { return _encodingName; }
  bool IsPresent() const { return _doesDeclarationPresent; }

  bool _doesDeclarationPresent = false;
  std::string _encodingName;
};

class XmlDeclarationRead : public XmlDeclaration {
 public:
  // Reads a declaration only when the input starts with "<?"; otherwise consumes nothing.
  explicit XmlDeclarationRead(WeakObjectSmartPointer<XmlInText> in);

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  ObjectSmartPointer<XmlSpaceRead> _versionSpace;
  ObjectSmartPointer<XmlEqRead> _versionEq;
  char _versionQuote = 0;
  ObjectSmartPointer<XmlSpaceRead> _encodingSpace;
  ObjectSmartPointer<XmlEqRead> _encodingEq;
  char _encodingQuote = 0;
  ObjectSmartPointer<XmlSpaceRead> _endSpace;

 private:
  void ReadEncoding(XmlInText* in, WeakObjectSmartPointer<XmlInText> inWeak);
};
