// Reading the declaration with the spelling it was written in.
#include "core/XmlDeclaration.h"

#include "core/XmlOutText.h"

// Parses the declaration at the cursor and keeps its spaces, equals signs and quote characters, so
// that Write can give it back as it was spelled. The constructor handles the version and hands
// over to ReadEncoding when more than the closing mark follows. Without a declaration the spelling
// fields stay unset, and Write returns before it touches them.
XmlDeclarationRead::XmlDeclarationRead(WeakObjectSmartPointer<XmlInText> inWeak) {
  XmlInText* in = inWeak.operator->();
  if (in->GetCurrent() == '<' && in->GetNext() == '?') {
    SetPresent();
    in->Expect("<?xml");
    _versionSpace = ObjectSmartPointer<XmlSpaceRead>(new XmlSpaceRead(inWeak));
    in->Expect("version");
    _versionEq = ObjectSmartPointer<XmlEqRead>(new XmlEqRead(inWeak));
    if (!in->IsQuote()) {
      ReportError(in->Expected("a quote (\" or ') to begin the version"));
    }
    _versionQuote = in->GetCurrent();
    in->Next();
    in->Expect("1.0");
    // The closing quote must be the same character as the opening one, so a version opened with "
    // and closed with ' is reported.
    if (in->GetCurrent() != _versionQuote) {
      ReportError(in->Expected("the version's closing quote"));
    }
    in->Next();
    if (in->GetCurrent() != '?') {
      // This space is taken for the one before "?>" until the next character shows otherwise;
      // ReadEncoding then moves it.
      _endSpace = ObjectSmartPointer<XmlSpaceRead>(new XmlSpaceRead(inWeak));
      if (in->GetCurrent() != '?') {
        ReadEncoding(in, inWeak);
      }
    }
    in->Expect("?>");
  }
  // Lowercasing works on a copy, so "US-ASCII" matches below while _encodingName keeps its
  // capitals for Write.
  std::string encoding = _encodingName;
  for (char& c : encoding) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  if (encoding == "us-ascii") {
    in->SetSevenBitEncoding();
  }
}

void XmlDeclarationRead::ReadEncoding(XmlInText* in, WeakObjectSmartPointer<XmlInText> inWeak) {
  _encodingSpace = _endSpace;
  _endSpace = ObjectSmartPointer<XmlSpaceRead>();
  in->Expect("encoding");
  _encodingEq = ObjectSmartPointer<XmlEqRead>(new XmlEqRead(inWeak));
  if (!in->IsQuote()) {
    ReportError(in->Expected("a quote (\" or ') to begin the encoding"));
  }
  _encodingQuote = in->GetCurrent();
  in->Next();
  if (!in->IsFirstEncodingLetter()) {
    ReportError(in->Expected("a letter to begin the encoding's name"));
  }
  // The first letter was only tested, not consumed, so the name taken from here includes it.
  XmlInTextPosition begin = in->GetPosition();
  while (in->IsSecondEncodingLetter()) {
    in->Next();
  }
  std::string name = in->GetText(begin, in->GetPosition());
  if (in->GetCurrent() != _encodingQuote) {
    ReportError(in->Expected("the encoding's closing quote") +
                ": an encoding's name holds letters, digits, \"-\", \".\" and \"_\"");
  }
  in->Next();
  SetEncoding(name);
  if (in->IsSpace()) {
    _endSpace = ObjectSmartPointer<XmlSpaceRead>(new XmlSpaceRead(inWeak));
  }
}

void XmlDeclarationRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  if (!_doesDeclarationPresent) {
    return;
  }
  out->PutString("<?xml");
  _versionSpace->Write(out);
  out->PutString("version");
  _versionEq->Write(out);
  out->AppendFixed(_versionQuote);
  out->PutString("1.0");
  out->AppendFixed(_versionQuote);
  // The encoding's space and equals sign are set only by ReadEncoding, which also sets the name,
  // so a name that is not empty guards both pointers.
  if (!_encodingName.empty()) {
    _encodingSpace->Write(out);
    out->PutString("encoding");
    _encodingEq->Write(out);
    out->AppendFixed(_encodingQuote);
    out->PutString(_encodingName);
    out->AppendFixed(_encodingQuote);
  }
  if (_endSpace != NULL) {
    _endSpace->Write(out);
  }
  out->PutString("?>");
  out->SetDeclaration();
}
