// The template reader that fills the resource lists' templates through TemplateLib.
#include "gui/TemplateReaderRegistration.h"

#include "graphics/TemplateReader.h"
#include "gui/Template.h"
#include "gui/TemplateLib.h"

namespace {

// Forwards the lower layer's template requests to Template and TemplateLib, so the code behind
// SetTemplateReader needs to know only the TemplateReader interface. It holds no state of its own.
class LibraryTemplateReader : public TemplateReader {
 public:
  ObjectSmartPointer<Object> ReadDefinition(WeakObjectSmartPointer<XmlElement> xe) override {
    return ObjectSmartPointer<Object>(new Template(xe));
  }
  void DefineText(const ObjectSmartPointer<XmlElement>& where, const std::string& what,
                  const std::string& value) override {
    TemplateLib::DefineText(where, what, value);
  }
  void CheckNoParameters(WeakObjectSmartPointer<XmlElement> xml) override { TemplateLib::CheckNoParameters(xml); }
};

}  // namespace

void RegisterTemplateReader() {
  // Static because SetTemplateReader receives its address; a repeated call passes the same object
  // again.
  static LibraryTemplateReader reader;
  SetTemplateReader(&reader);
}
