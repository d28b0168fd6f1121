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

// Parses one element by recursive descent and later writes it back with the white space and tag
// form it had. Construction does all the reading: name, attributes, then either "/>" or content
// and an end tag, where content builds further elements through the same constructor. The steps
// share one cursor, and each leaves it on the character the next one tests, so their order is
// fixed.
XmlElementRead::XmlElementRead(WeakObjectSmartPointer<XmlInText> in) : XmlElementRead(*in.operator->()) {}

XmlElementRead::XmlElementRead(XmlInText& in) {
  // File and line are taken before '<' is passed, so a start tag spread over several lines is
  // known by its first one.
  _sourceFile = in.InternedFileName();
  _sourceLine = in.GetLine();
  in.EnterElement();
  in.Expect('<');
  SetName(in.ReadName());
  ReadAttributes(in);
  if (in.GetCurrent() == '/') {
    // Remembered because an element without children may have been written either way, and Write
    // has to reproduce the form.
    _isEmpty = true;
    in.Expect('/');
    in.Expect('>');
  } else {
    _isEmpty = false;
    in.Expect('>');
    ReadContent(in);
    ReadEndTag(in);
  }
  in.LeaveElement();
}

// Stops on '>' or '/' without passing it, since the constructor decides by that character whether
// content follows.
void XmlElementRead::ReadAttributes(XmlInText& in) {
  std::unordered_set<std::string> names;
  std::size_t count = 0;
  while (in.GetCurrent() != '>' && in.GetCurrent() != '/') {
    XmlInTextPosition space = in.GetPosition();
    XmlSpaceRead::Skip(&in);
    // Points into the cursor's own text and has no terminator of its own, hence the separate
    // length.
    const char* spaceText = in.Data() + space.Get();
    const std::size_t spaceLength = in.GetPosition().Get() - space.Get();
    if (in.GetCurrent() == '>' || in.GetCurrent() == '/') {
      // White space followed by the tag's end belongs to no attribute, so it is kept on the
      // element.
      _startTagSpace = XmlCompactString(spaceText, spaceLength);
      break;
    }
    ObjectSmartPointer<XmlAttribute> attribute(new XmlAttributeRead(spaceText, spaceLength, in));
    // Many attributes would make the element's own duplicate walk quadratic; beyond a few, a set
    // finds a duplicate at once.
    bool isNew = false;
    // Attributes 1 to 15 are checked by walking the element. The 16th first loads the set with the
    // names already attached, and from then on the insertion alone tells whether a name is new.
    if (++count < LINEAR_ATTRIBUTE_CHECK) {
      isNew = !HasAttributeNamed(attribute._object->_name);
    } else {
      if (count == LINEAR_ATTRIBUTE_CHECK) {
        for (WeakObjectSmartPointer<XmlAttribute> a = FirstAttributeUnmarked(); a != NULL;
             a = a->NextAttributeUnmarked()) {
          names.insert(a->_name.str());
        }
      }
      isNew = names.insert(attribute._object->_name.str()).second;
    }
    if (!isNew) {
      ReportError("The attribute \"" + attribute._object->_name.str() + "\" is given twice in <" + _name.str() + ">");
      continue;
    }
    AppendCheckedAttribute(attribute);
  }
}

// One character of look-ahead picks the kind of node. At "</" it returns with both characters
// unread, because ReadEndTag expects them.
void XmlElementRead::ReadContent(XmlInText& in) {
  for (;;) {
    char c = in.GetCurrent();
    if (c == '<') {
      char next = in.GetNext();
      if (next == '/') {
        return;
      }
      if (next == '!') {
        AppendNewChildNode(ObjectSmartPointer<XmlNode>(new XmlComment(in)));
      } else {
        AppendNewChildNode(ObjectSmartPointer<XmlNode>(new XmlElementRead(in)));
      }
    } else if (!in.IsChar()) {
      // Reached at a forbidden character and also at the end of the input, where IsChar is false
      // as well.
      ReportError(in.NotAllowedIn("<" + _name.str() + ">"));
      return;
    } else {
      AppendNewChildNode(ObjectSmartPointer<XmlNode>(new XmlTextRead(in)));
    }
  }
}

void XmlElementRead::ReadEndTag(XmlInText& in) {
  in.Expect('<');
  in.Expect('/');
  std::string endName = in.ReadName();
  if (endName != _name) {
    AssertionFailed("Error",
                    "Имя закрывающего тега " + endName + "\n" + "не соответствует имени открывающего тега " + _name,
                    __FILE__, __LINE__);
  }
  // White space is accepted only here, after the name; directly after "</" ReadName would report
  // it.
  if (in.IsSpace()) {
    XmlInTextPosition space = in.GetPosition();
    XmlSpaceRead::Skip(&in);
    _endTagSpace = XmlCompactString(in.Data() + space.Get(), in.GetPosition().Get() - space.Get());
  }
  in.Expect('>');
}

void XmlElementRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  WriteStartTag(out, false);
  out->PutString(_startTagSpace.data(), _startTagSpace.size());
  // An element read as empty that has since gained a child needs a full end tag, so the remembered
  // form counts only while there are no children.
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
    out->PutString(_name.data(), _name.size());
    out->PutString(_endTagSpace.data(), _endTagSpace.size());
    out->PutString(">");
  }
  _isVisited = true;
}
