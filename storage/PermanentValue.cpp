// Stored values: typed access, listener references and the Variable element form.
#include "storage/PermanentValue.h"

#include "core/Bool.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/Int.h"

namespace {

// The words of the attribute "type", in the order its report lists them.
constexpr DataWord<PermanentValue::Type> TYPE_WORDS[] = {{"int", PermanentValue::INT_TYPE},
                                                         {"bool", PermanentValue::BOOL_TYPE},
                                                         {"float", PermanentValue::FLOAT_TYPE},
                                                         {"string", PermanentValue::STRING_TYPE},
                                                         {"xml", PermanentValue::XML_TYPE}};

}  // namespace

PermanentValue::PermanentValue() : _int(0), _bool(false), _float(0.0f), _type(INVALID_TYPE) {}

PermanentValue::PermanentValue(int value) : _int(value), _bool(false), _float(0.0f), _type(INT_TYPE) {}

PermanentValue::PermanentValue(bool value) : _int(0), _bool(value), _float(0.0f), _type(BOOL_TYPE) {}

PermanentValue::PermanentValue(float value) : _int(0), _bool(false), _float(value), _type(FLOAT_TYPE) {}

PermanentValue::PermanentValue(const std::string& value)
    : _int(0), _bool(false), _float(0.0f), _string(value), _type(STRING_TYPE) {}

PermanentValue::PermanentValue(const ObjectSmartPointer<XmlElement>& value)
    : _int(0), _bool(false), _float(0.0f), _type(XML_TYPE) {
  // Checked first because the next lines dereference it; MarkXmlVisited likewise relies on
  // XML_TYPE meaning that _xml is set.
  Assert(value != NULL);
  _xml = value;
  _xml->MarkAllVisited();
}

// The copy shares the stored element and takes its own reference on each listener, so a listener
// held by one value counts 2 once that value is copied.
PermanentValue::PermanentValue(const PermanentValue& copy)
    : _int(copy._int),
      _bool(copy._bool),
      _float(copy._float),
      _string(copy._string),
      _xml(copy._xml),
      _type(copy._type),
      _listeners(copy._listeners),
      _sourceFile(copy._sourceFile),
      _sourceLine(copy._sourceLine) {}

PermanentValue& PermanentValue::operator=(const PermanentValue& copy) {
  // Without this test the clear below would empty the source's own listener set before it is
  // copied.
  if (this == &copy) {
    return *this;
  }
  // A listener held by this value alone falls from 1 to 0 here, so its OnValueChanged runs while
  // the old datum is still in place. A source without listeners leaves the set empty, and views
  // must register again.
  _listeners.clear();
  _int = copy._int;
  _bool = copy._bool;
  _float = copy._float;
  _string = copy._string;
  _xml = copy._xml;
  _type = copy._type;
  _listeners = copy._listeners;
  _sourceFile = copy._sourceFile;
  _sourceLine = copy._sourceLine;
  return *this;
}

// Destroying _listeners gives the references back, so OnValueChanged can run from here.
PermanentValue::~PermanentValue() noexcept(false) {}

int PermanentValue::GetInt() const {
  // ReadAs reports a wrong kind before it calls a getter but lets INVALID_TYPE through, so a value
  // without a type is stopped here.
  Assert(_type == INT_TYPE);
  return _int;
}

bool PermanentValue::GetBool() const {
  Assert(_type == BOOL_TYPE);
  return _bool;
}

float PermanentValue::GetFloat() const {
  Assert(_type == FLOAT_TYPE);
  return _float;
}

std::string PermanentValue::GetString() const {
  Assert(_type == STRING_TYPE);
  return _string;
}

WeakObjectSmartPointer<XmlElement> PermanentValue::GetXml() const {
  Assert(_type == XML_TYPE);
  return WeakObjectSmartPointer<XmlElement>(_xml);
}

void PermanentValue::AddListener(const ListenerReference& listener) {
  // A set would quietly ignore a second insert; the check makes a double registration fail
  // instead.
  Assert(_listeners.find(listener) == _listeners.end());
  _listeners.insert(listener);
}

// The caller's reference counts too: with one held here and one in the argument, erasing takes the
// listener from 2 to 1, and OnValueChanged waits until the argument goes.
void PermanentValue::RemoveListener(const ListenerReference& listener) { Assert(_listeners.erase(listener) == 1); }

// The datum stays, so a view that loses its cache here may read back an equal value and register
// again.
void PermanentValue::ReleaseListeners() { _listeners.clear(); }

void PermanentValue::MarkXmlVisited() {
  if (_type == XML_TYPE) {
    _xml->MarkAllVisited();
  }
}

void PermanentValue::ReadFromXml(const WeakObjectSmartPointer<XmlElement>& variableXml) {
  Assert(_type == INVALID_TYPE);
  const Type type = ReadChoice(variableXml, "type", TYPE_WORDS);
  switch (type) {
    case INT_TYPE: _int = Int::Parse(variableXml->GetStringAttribute("value")); break;
    case BOOL_TYPE: _bool = Bool::Parse(variableXml->GetStringAttribute("value")); break;
    case FLOAT_TYPE: _float = Float::Parse(variableXml->GetStringAttribute("value")); break;
    case STRING_TYPE: _string = variableXml->GetStringAttribute("value"); break;
    case XML_TYPE: {
      WeakObjectSmartPointer<XmlElement> element = GetRequiredFirstChild(variableXml);
      // Leaves the value with INVALID_TYPE and no source place.
      if (element == NULL) {
        return;
      }
      // The value gets its own copy, unlike the constructor, which shares the element it is given.
      _xml = ObjectSmartPointer<XmlElement>(new XmlElement(element));
      break;
    }
    case INVALID_TYPE: break;
  }
  // Set last: a value that failed to read keeps no type.
  _type = type;
  // ReadAs and ReportUnusable open a ReadingContext with this place, so later reports can name the
  // element.
  _sourceFile = variableXml->SourceFile();
  _sourceLine = variableXml->SourceLine();
}

std::string PermanentValue::ValueText() const {
  switch (_type) {
    case INT_TYPE: return Int::ToString(_int);
    case BOOL_TYPE: return Bool::ToString(_bool);
    case FLOAT_TYPE: return Float::ToString(_float);
    case STRING_TYPE: return _string;
    case XML_TYPE: return "xml";
    case INVALID_TYPE: break;
  }
  return std::string();
}

void PermanentValue::WriteToXml(const WeakObjectSmartPointer<XmlElement>& variableXml) const {
  switch (_type) {
    case INT_TYPE:
      // The type words must match TYPE_WORDS, or ReadFromXml could not choose the type again.
      variableXml->SetStringAttribute("type", "int");
      variableXml->SetStringAttribute("value", Int::ToString(_int));
      break;
    case BOOL_TYPE:
      variableXml->SetStringAttribute("type", "bool");
      variableXml->SetStringAttribute("value", Bool::ToString(_bool));
      break;
    case FLOAT_TYPE:
      variableXml->SetStringAttribute("type", "float");
      variableXml->SetStringAttribute("value", Float::ToString(_float));
      break;
    case STRING_TYPE:
      variableXml->SetStringAttribute("type", "string");
      variableXml->SetStringAttribute("value", _string);
      break;
    case XML_TYPE:
      variableXml->SetStringAttribute("type", "xml");
      // Adding a copy leaves _xml with this value, so later changes to it do not reach the written
      // tree.
      variableXml->AddChildNode(ObjectSmartPointer<XmlNode>(new XmlElement(WeakObjectSmartPointer<XmlElement>(_xml))));
      break;
    default:
      Assert(false);
  }
}
