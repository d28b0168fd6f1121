// Reading an attribute and writing it back in its own spelling.
#include "core/XmlAttributeRead.h"

#include "core/XmlOutText.h"

XmlAttributeRead::XmlAttributeRead(std::string space, WeakObjectSmartPointer<XmlInText> in)
    : XmlAttributeRead(space.data(), space.size(), *in.operator->()) {}

// A value without references is scanned as one run and stored from the input; anything else is
// pieced together in the loop. _spelling stays null only when the space is one blank, the '='
// stands bare and the quote is a double one, the form Write can rebuild by itself.
XmlAttributeRead::XmlAttributeRead(const char* space, std::size_t spaceLength, XmlInText& inText) {
  XmlInText* in = &inText;
  in->ReadNameInto(_name);
  const bool usualSpace = spaceLength == 1 && space[0] == ' ';
  // The usual '=' is passed at once; anything else goes through the full production.
  std::string eq;
  // An eq left empty means a bare '='; white space on either side of it sends the reader to
  // XmlEqRead.
  if (in->GetCurrent() == '=' && !in->IsNextSpace()) {
    in->Next();
  } else {
    eq = XmlEqRead::Read(in);
  }
  if (!in->IsQuote()) {
    ReportError(in->Expected("a quote (\" or ') to begin the value of \"" + _name.str() + "\""));
  }
  const char quote = in->GetCurrent();
  in->Next();
  XmlInTextPosition begin = in->GetPosition();
  in->SkipCharData(quote);
  XmlInTextPosition plainEnd = in->GetPosition();
  if (in->GetCurrent() == quote) {
    // A plain value: taken straight from the input.
    SetValue(in->Data() + begin.Get(), plainEnd.Get() - begin.Get());
    in->Next();
    if (!usualSpace || !eq.empty() || quote != '"') {
      _spelling.reset(new Spelling);
      _spelling->space = XmlCompactString(space, spaceLength);
      _spelling->eq = eq.empty() ? XmlCompactString("=") : XmlCompactString(eq);
      _spelling->quote = quote;
    }
    return;
  }
  // The pieces are appended without clearing, so the buffer must arrive empty. For x&#65;y the run
  // x, the decoded A and the run y make xAy, while the source text is kept for writing.
  std::string& value = in->ValueBuffer();
  value.append(in->Data() + begin.Get(), plainEnd.Get() - begin.Get());
  bool hasReferences = false;
  while (in->GetCurrent() != quote) {
    char c = in->GetCurrent();
    if (c == '&') {
      value += XmlCharReferenceRead::Read(in);
      hasReferences = true;
    } else if (c == '<' || !in->IsChar()) {
      ReportError(in->NotAllowedIn("the value of the attribute \"" + _name.str() + "\""));
      return;
    } else {
      XmlInTextPosition run = in->GetPosition();
      in->SkipCharData(quote);
      value.append(in->Data() + run.Get(), in->GetPosition().Get() - run.Get());
    }
  }
  _spelling.reset(new Spelling);
  _spelling->space = XmlCompactString(space, spaceLength);
  _spelling->eq = eq.empty() ? XmlCompactString("=") : XmlCompactString(eq);
  _spelling->quote = quote;
  _spelling->hasReferences = hasReferences;
  if (hasReferences) {
    // Taken while the position is still on the closing quote, and begin lies just after the
    // opening one, so the source excludes both quotes.
    _spelling->source = XmlCompactString(in->Data() + begin.Get(), in->GetPosition().Get() - begin.Get());
  }
  in->Next();
  SetValue(value.data(), value.size());
}

// The text goes back unescaped, as it was accepted in this form between these quotes. A value read
// in single quotes may hold a double quote, so the quote character has to be kept with it.
void XmlAttributeRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  if (_spelling == nullptr) {
    out->AppendFixed(' ');
    out->PutString(_name.data(), _name.size());
    out->AppendFixed('=');
    out->AppendFixed('"');
    out->PutString(_value.data(), _value.size());
    out->AppendFixed('"');
  } else {
    out->PutString(_spelling->space.data(), _spelling->space.size());
    out->PutString(_name.data(), _name.size());
    out->PutString(_spelling->eq.data(), _spelling->eq.size());
    out->AppendFixed(_spelling->quote);
    if (_spelling->hasReferences) {
      // _value holds the decoded bytes; writing those could put a bare ampersand or '<' into the
      // output.
      out->PutString(_spelling->source.data(), _spelling->source.size());
    } else {
      out->PutString(_value.data(), _value.size());
    }
    out->AppendFixed(_spelling->quote);
  }
  _isVisited = true;
}
