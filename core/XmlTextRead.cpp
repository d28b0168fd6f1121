// Reading element text and writing it back in its own spelling.
#include "core/XmlTextRead.h"

#include "core/XmlOutText.h"

// Reads text up to the next '<', decoding references into the value and keeping the original
// spelling in _source if there were any. Write puts back whichever of the two matches the input.
XmlTextRead::XmlTextRead(WeakObjectSmartPointer<XmlInText> in) : XmlTextRead(*in.operator->()) {}

XmlTextRead::XmlTextRead(XmlInText& inText) {
  XmlInText* in = &inText;
  XmlInTextPosition begin = in->GetPosition();
  in->SkipCharData('<');
  if (in->GetCurrent() == '<') {
    // Plain characters only, the usual case: the value is the run itself.
    Assert(in->GetPosition().Get() > begin.Get());
    SetValue(in->Data() + begin.Get(), in->GetPosition().Get() - begin.Get());
    return;
  }
  std::string& value = in->ValueBuffer();
  // The first run is already behind the reading position, so it goes in before the loop continues.
  value.append(in->Data() + begin.Get(), in->GetPosition().Get() - begin.Get());
  bool hasReferences = false;
  while (in->GetCurrent() != '<') {
    if (in->GetCurrent() == '&') {
      value += XmlCharReferenceRead::Read(in);
      hasReferences = true;
    } else if (!in->IsChar()) {
      ReportError(in->NotAllowedIn("a text"));
      return;
    } else {
      XmlInTextPosition run = in->GetPosition();
      in->SkipCharData('<');
      value.append(in->Data() + run.Get(), in->GetPosition().Get() - run.Get());
    }
  }
  Assert(in->GetPosition().Get() > begin.Get());
  if (hasReferences) {
    // For the input "a&#65;b" the value is "aAb", while _source keeps all seven characters.
    _source = XmlCompactString(in->Data() + begin.Get(), in->GetPosition().Get() - begin.Get());
  }
  SetValue(value.data(), value.size());
}

void XmlTextRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  if (!_source.empty()) {
    out->PutString(_source.data(), _source.size());
  } else {
    // Without references the value is a plain copy of the input, so escaping it would change the
    // spelling.
    out->PutString(_value.data(), _value.size());
  }
  _isVisited = true;
}
