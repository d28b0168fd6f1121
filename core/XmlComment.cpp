// Comments: reading, copying and writing them unescaped.
#include "core/XmlComment.h"

#include "core/XmlOutText.h"

XmlComment::XmlComment(WeakObjectSmartPointer<XmlInText> in) : XmlComment(*in.operator->()) {}

XmlComment::XmlComment(XmlInText& inText) {
  _isVisited = true;
  XmlInText* in = &inText;
  in->Expect("<!--");
  XmlInTextPosition begin = in->GetPosition();
  // The first two hyphens in a row must close the comment: a--b stops after a, and Expect then
  // finds b where '>' must stand. So a value read here holds no double hyphen and does not end in
  // a hyphen.
  while (!(in->GetCurrent() == '-' && in->GetNext() == '-')) {
    if (!in->IsChar()) {
      ReportError(in->NotAllowedIn("a comment"));
      return;
    }
    in->Next();
  }
  _value = in->GetText(begin, in->GetPosition());
  in->Next();
  in->Next();
  in->Expect('>');
}

XmlComment::XmlComment(WeakObjectSmartPointer<XmlComment> source) : _value(source->_value) { _isVisited = true; }

void XmlComment::ClearVisited() {}

ObjectSmartPointer<XmlNode> XmlComment::Clone() {
  return ObjectSmartPointer<XmlNode>(new XmlComment(WeakObjectSmartPointer<XmlComment>(this)));
}

void XmlComment::Write(WeakObjectSmartPointer<XmlOutText> out) {
  out->PutString("<!--");
  out->BeginComment();
  // Not escaped, since XML recognises no references inside a comment: an escaped character would
  // be read back as its spelling.
  out->PutString(_value);
  out->EndComment();
  out->PutString("-->");
}
