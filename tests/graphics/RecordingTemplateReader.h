// A template reader for the resource list tests: it keeps each "div" by name for as long as its definition
// lives and fills text parameters of attribute values, as the layer that owns templates does.
#pragma once

#include <map>
#include <string>

#include "core/AssertionFailed.h"
#include "core/Object.h"
#include "core/XmlAttribute.h"
#include "graphics/TemplateReader.h"

namespace graphicstest {

class RecordingTemplateReader : public TemplateReader {
 public:
  // The text of each living "div" by its "templateName".
  std::map<std::string, std::string> definitions;

  ObjectSmartPointer<Object> ReadDefinition(WeakObjectSmartPointer<XmlElement> xe) override {
    std::string name = xe->GetStringAttribute("templateName");
    definitions[name] = xe->GetText();
    // The content counts as read once it is kept.
    xe->MarkAllVisited();
    return ObjectSmartPointer<Object>(new Definition(*this, name));
  }

  // Like the real reader, fails its check when what occurs nowhere.
  void DefineText(const ObjectSmartPointer<XmlElement>& where, const std::string& what,
                  const std::string& value) override {
    bool replaced = false;
    DefineBelow(where._object, what, value, replaced);
    Assert(replaced);
  }

  // The lists under test leave no parameter unfilled.
  void CheckNoParameters(WeakObjectSmartPointer<XmlElement>) override {}

 private:
  // Removes its name when the resources let it go.
  class Definition : public Interface {
   public:
    Definition(RecordingTemplateReader& reader, const std::string& name) : _reader(reader), _name(name) {}
    ~Definition() noexcept(false) override { _reader.definitions.erase(_name); }

   private:
    RecordingTemplateReader& _reader;
    std::string _name;
  };

  // Attribute values only: the lists and sets under test keep their parameters there. A changed
  // attribute keeps whether it was read.
  static void DefineBelow(XmlElement* element, const std::string& what, const std::string& value, bool& replaced) {
    for (WeakObjectSmartPointer<XmlAttribute> a = element->FirstAttributeUnmarked(); a != NULL;) {
      WeakObjectSmartPointer<XmlAttribute> next = a->NextAttributeUnmarked();
      std::string text = a->GetValue();
      for (std::string::size_type at = text.find(what); at != std::string::npos;
           at = text.find(what, at + value.size())) {
        text.replace(at, what.size(), value);
      }
      if (text != a->GetValue()) {
        ObjectSmartPointer<XmlAttribute> changed(new XmlAttribute(a->GetName(), text));
        changed->_isVisited = a->_isVisited;
        a->_isVisited = true;
        a->Replace(changed);
        replaced = true;
      }
      a = next;
    }
    for (WeakObjectSmartPointer<XmlNode> n = element->FirstChildUnmarked(); n != NULL; n = n->NextNodeUnmarked()) {
      if (XmlElement* child = dynamic_cast<XmlElement*>(n._object)) {
        DefineBelow(child, what, value, replaced);
      }
    }
  }
};

// The one reader of the test program, installed before any test runs.
inline RecordingTemplateReader& TheTemplateReader() {
  static RecordingTemplateReader reader;
  return reader;
}

}  // namespace graphicstest
