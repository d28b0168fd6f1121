// Reading an element (start tag, attributes, content, end tag) and writing it back as it was read.
#include "core/XmlElementRead.h"

#include <unordered_set>

#include "core/XmlAttributeRead.h"
#include "core/XmlComment.h"
#include "core/XmlOutText.h"
#include "core/XmlTextRead.h"

namespace {
// Up to this many attributes a duplicate is found by the element's own walk; beyond it by a set.
constexpr std::size_t LINEAR_ATTRIBUTE_CHECK = 16;
}  // namespace

XmlElementRead::XmlElementRead(WeakObjectSmartPointer<XmlInText> inWeak) {
  XmlInText* in = inWeak.operator->();
  in->EnterElement();
  in->Expect('<');
  SetName(in->ReadName());
  ReadAttributes(in, inWeak);
  if (in->GetCurrent() == '/') {
    _isEmpty = true;
    in->Expect('/');
    in->Expect('>');
  } else {
    _isEmpty = false;
    in->Expect('>');
    ReadContent(in, inWeak);
    ReadEndTag(in, inWeak);
  }
  in->LeaveElement();
}

void XmlElementRead::ReadAttributes(XmlInText* in, WeakObjectSmartPointer<XmlInText> inWeak) {
  std::unordered_set<std::string> names;
  std::size_t count = 0;
  while (in->GetCurrent() != '>' && in->GetCurrent() != '/') {
    _startTagSpace = ObjectSmartPointer<XmlSpaceRead>(new XmlSpaceRead(inWeak));
    if (in->GetCurrent() == '>' || in->GetCurrent() == '/') {
      break;
    }
    ObjectSmartPointer<XmlAttribute> attribute(new XmlAttributeRead(_startTagSpace, inWeak));
    _startTagSpace = ObjectSmartPointer<XmlSpaceRead>();
    // Many attributes would make the element's own duplicate walk quadratic; beyond a few, a set
    // finds a duplicate at once, and the element's check then reports it in its own words.
    if (++count < LINEAR_ATTRIBUTE_CHECK) {
      AddAttribute(attribute);
      continue;
    }
    if (count == LINEAR_ATTRIBUTE_CHECK) {
      for (WeakObjectSmartPointer<XmlAttribute> a = FirstAttributeUnmarked(); a != NULL; a = a->NextAttributeUnmarked()) {
        names.insert(a->_name);
      }
    }
    if (names.insert(attribute->_name).second) {
      AppendCheckedAttribute(attribute);
    } else {
      AddAttribute(attribute);
    }
  }
}

void XmlElementRead::ReadContent(XmlInText* in, WeakObjectSmartPointer<XmlInText> inWeak) {
  for (;;) {
    char c = in->GetCurrent();
    if (c == '<') {
      char next = in->GetNext();
      if (next == '/') {
        return;
      }
      if (next == '!') {
        AddChildNode(ObjectSmartPointer<XmlNode>(new XmlComment(inWeak)));
      } else {
        AddChildNode(ObjectSmartPointer<XmlNode>(new XmlElementRead(inWeak)));
      }
    } else if (!in->IsChar()) {
      Assert(false);
    } else {
      AddChildNode(ObjectSmartPointer<XmlNode>(new XmlTextRead(inWeak)));
    }
  }
}

void XmlElementRead::ReadEndTag(XmlInText* in, WeakObjectSmartPointer<XmlInText> inWeak) {
  in->Expect('<');
  in->Expect('/');
  std::string endName = in->ReadName();
  if (endName != _name) {
    AssertionFailed("Error",
                    "Имя закрывающего тега " + endName + "\n" + "не соответствует имени открывающего тега " + _name,
                    __FILE__, __LINE__);
  }
  if (in->IsSpace()) {
    _endTagSpace = ObjectSmartPointer<XmlSpaceRead>(new XmlSpaceRead(inWeak));
  }
  in->Expect('>');
}

void XmlElementRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  WriteStartTag(out, false);
  if (_startTagSpace != NULL) {
    _startTagSpace->Write(out);
  }
  if (_isEmpty && !HasChildNodes()) {
    out->PutString("/>");
  } else {
    out->PutString(">");
    out->IncreaseTab();
    for (WeakObjectSmartPointer<XmlNode> n = FirstChildUnmarked(); n != NULL; n = n->NextNodeUnmarked()) {
      n->Write(out);
    }
    out->DecreaseTab();
    out->PutString("</");
    out->PutString(_name);
    if (_endTagSpace != NULL) {
      _endTagSpace->Write(out);
    }
    out->PutString(">");
  }
  _isVisited = true;
}
