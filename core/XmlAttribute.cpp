// Attribute values, their list operations and their written form.
#include "core/XmlAttribute.h"

#include "core/XmlOutText.h"
#include "core/XmlUtil.h"

using pointeridentity::operator==;

// An attribute costs no more for its origin: the vtable pointer, the mark, the two compact strings, the
// origin in what was their padding, the two links, then the object's own record.
static_assert(sizeof(XmlAttribute) == 104, "an XML attribute keeps its origin in the padding before its links");

XmlAttribute::XmlAttribute(const std::string& name, const std::string& value) {
  SetName(name);
  SetValue(value);
}

// The fields are copied directly, so the name is not checked a second time. Both links of the copy
// stay null: it belongs to no list until it is inserted.
XmlAttribute::XmlAttribute(WeakObjectSmartPointer<XmlAttribute> source) {
  _name = source->_name;
  _value = source->_value;
  _origin = source->_origin;
  source->_isVisited = true;
}

// Each attribute owns the one before it, so leaving a long list to the member's own destructor
// would nest one destructor call per attribute; the chain is handed to ReleaseChain instead.
XmlAttribute::~XmlAttribute() noexcept(false) { ReleaseChain(_prevAttribute, &XmlAttribute::_prevAttribute); }

WeakObjectSmartPointer<XmlAttribute> XmlAttribute::GetSelfPointer() {
  return WeakObjectSmartPointer<XmlAttribute>(this);
}

void XmlAttribute::SetName(std::string name) {
  // An empty name means unset, so a name can be set once; the text is checked before it is stored.
  Assert(_name.length() == 0);
  XmlUtil::CheckName(name);
  _name = XmlCompactString(name);
}

void XmlAttribute::SetValue(std::string value) { SetValue(value.data(), value.size()); }

void XmlAttribute::SetValue(const char* value, std::size_t length) {
  Assert(_value.length() == 0);
  _value = XmlCompactString(value, length);
}

std::string XmlAttribute::GetName() const {
  Assert(_name.length() > 0);
  return _name;
}

WeakObjectSmartPointer<XmlAttribute> XmlAttribute::NextAttributeUnmarked() const {
  if (_nextAttribute == NULL) {
    return WeakObjectSmartPointer<XmlAttribute>();
  }
  // Goes through the virtual GetSelfPointer, so the barrier after the last attribute turns into
  // null and callers see the end of the list without knowing of barriers.
  return _nextAttribute->GetSelfPointer();
}

WeakObjectSmartPointer<XmlAttribute> XmlAttribute::GetNextAttribute() {
  WeakObjectSmartPointer<XmlAttribute> next = NextAttributeUnmarked();
  if (next != NULL) {
    next->_isVisited = true;
  }
  return next;
}

void XmlAttribute::InsertBefore(ObjectSmartPointer<XmlAttribute> newAttribute) {
  WeakObjectSmartPointer<XmlAttribute> thisAttribute(this);
  Assert(newAttribute->_nextAttribute == NULL);
  Assert(newAttribute->_prevAttribute == NULL);
  newAttribute->_nextAttribute = thisAttribute;
  // The new attribute becomes an owner of the predecessor before _prevAttribute is overwritten
  // below; in the other order the predecessor could lose its last owner. With A before this one,
  // inserting N gives A, N, this: N owns A, and this one owns N.
  newAttribute->_prevAttribute = _prevAttribute;
  if (_prevAttribute != NULL) {
    Assert(_prevAttribute->_nextAttribute == thisAttribute);
    _prevAttribute->_nextAttribute = newAttribute;
  }
  _prevAttribute = newAttribute;
}

void XmlAttribute::InsertNewBefore(ObjectSmartPointer<XmlAttribute>& newAttribute) {
  LinkNewBefore(this, newAttribute, &XmlAttribute::_prevAttribute, &XmlAttribute::_nextAttribute);
}

ObjectSmartPointer<XmlAttribute> XmlAttribute::Remove() {
  WeakObjectSmartPointer<XmlAttribute> thisAttributeWeak(this);
  // Both neighbours must exist, which the barriers at the ends of a list provide.
  Assert(_nextAttribute != NULL);
  Assert(_prevAttribute != NULL);
  Assert(_nextAttribute->_prevAttribute == thisAttributeWeak);
  Assert(_prevAttribute->_nextAttribute == thisAttributeWeak);
  // Copies the owning link before it is overwritten, so this attribute stays alive through the
  // steps below and passes to the caller.
  ObjectSmartPointer<XmlAttribute> result = _nextAttribute->_prevAttribute;
  _prevAttribute->_nextAttribute = _nextAttribute;
  _nextAttribute->_prevAttribute = _prevAttribute;
  // InsertBefore asserts that both links are null, so clearing them lets the removed attribute
  // enter a list again; it also stops owning its former predecessor.
  _nextAttribute = WeakObjectSmartPointer<XmlAttribute>();
  _prevAttribute = ObjectSmartPointer<XmlAttribute>();
  return result;
}

WeakObjectSmartPointer<XmlAttribute> XmlAttribute::Replace(ObjectSmartPointer<XmlAttribute> newAttribute) {
  WeakObjectSmartPointer<XmlAttribute> thisAttribute(this);
  Assert(newAttribute->_name == thisAttribute->_name);
  Assert(_nextAttribute->_prevAttribute == thisAttribute);
  Assert(_prevAttribute->_nextAttribute == thisAttribute);
  newAttribute->_nextAttribute = _nextAttribute;
  newAttribute->_prevAttribute = _prevAttribute;
  _prevAttribute->_nextAttribute = newAttribute;
  // This drops the list's hold on this attribute, which may die here: touch no member afterwards.
  WeakObjectSmartPointer<XmlAttribute> next = _nextAttribute;
  next->_prevAttribute = newAttribute;
  return WeakObjectSmartPointer<XmlAttribute>(newAttribute);
}

void XmlAttribute::WriteQuotedValue(WeakObjectSmartPointer<XmlOutText> out, const XmlCompactString& value) {
  XmlOutText* text = out.operator->();
  text->AppendFixed('"');
  for (char c : value) {
    // Without the cast a byte above 127 is negative where char is signed: 228 would read as -28
    // and count as below 32.
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 32) {
      // An XML parser normalises a raw tab or line feed in an attribute to a space; written as a
      // reference, the byte survives.
      text->PutCharReference(b);
    } else if (c == '"') {
      text->PutString("&quot;");
    } else {
      text->PutEscaped(c);
    }
  }
  text->AppendFixed('"');
}

void XmlAttribute::Write(WeakObjectSmartPointer<XmlOutText> out) {
  out->AppendFixed(' ');
  out->PutString(_name.data(), _name.size());
  out->AppendFixed('=');
  WriteQuotedValue(out, _value);
  _isVisited = true;
}

void XmlAttribute::WriteMarked(WeakObjectSmartPointer<XmlOutText> out) {
  if (_isVisited) {
    // The virtual call keeps a subclass's own spelling, while the unmarked branch below writes the
    // plain escaped form.
    Write(out);
    return;
  }
  out->PutString(" <<");
  out->PutString(_name.data(), _name.size());
  out->AppendFixed('=');
  WriteQuotedValue(out, _value);
  out->PutString(">>");
}
