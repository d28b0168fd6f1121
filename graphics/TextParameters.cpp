// TextParameters: the parameters an element's values and texts hold.
#include "graphics/TextParameters.h"

#include "core/AssertionFailed.h"
#include "core/ReadingContext.h"
#include "core/XmlText.h"

namespace {

// Every attribute value and text of the element and below it, comments left out.
void CollectTexts(const XmlElement& element, std::vector<std::string>& texts) {
  for (WeakObjectSmartPointer<XmlAttribute> a = element.FirstAttributeUnmarked(); a != NULL;
       a = a->NextAttributeUnmarked()) {
    texts.push_back(a->GetValue());
  }
  // Children are walked in document order, going down into each element before its next sibling;
  // nodes that are neither elements nor texts add nothing.
  for (WeakObjectSmartPointer<XmlNode> n = element.FirstChildUnmarked(); n != NULL; n = n->NextNodeUnmarked()) {
    if (const XmlElement* child = dynamic_cast<const XmlElement*>(n._object)) {
      CollectTexts(*child, texts);
    } else if (const XmlText* text = dynamic_cast<const XmlText*>(n._object)) {
      texts.push_back(text->GetValue());
    }
  }
}

// The text with every occurrence of what taken out.
std::string Without(std::string text, const std::string& what) {
  // The search goes on from the cut and never looks back across it: taking "[a]" out of "[[a]a]"
  // leaves "[a]". The text to take out must not be empty, or the loop would find it at the same
  // place forever.
  for (std::string::size_type at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.erase(at, what.size());
  }
  return text;
}

}  // namespace

bool HoldsTextParameters(WeakObjectSmartPointer<XmlElement> element, const std::vector<std::string>& required,
                         const std::vector<std::string>& allowed, const std::string& owner) {
  std::vector<std::string> texts;
  CollectTexts(*element.operator->(), texts);
  std::string fault;
  for (const std::string& parameter : required) {
    bool found = false;
    for (const std::string& text : texts) {
      found = found || text.find(parameter) != std::string::npos;
    }
    // Only the first fault is kept, so a missing required parameter is told before a stray
    // bracket.
    if (!found && fault.empty()) {
      fault = " uses no " + parameter;
    }
  }
  for (const std::string& text : texts) {
    // The known parameters are cut from a copy, so that the message can quote the whole text. With
    // "[id]" known, "a[id]b[x]" becomes "ab[x]", and the brackets left over are the fault.
    std::string rest = text;
    for (const std::vector<std::string>* known : {&required, &allowed}) {
      for (const std::string& parameter : *known) {
        rest = Without(rest, parameter);
      }
    }
    if (fault.empty() && rest.find_first_of("[]") != std::string::npos) {
      fault = " holds a square bracket that belongs to none of its parameters, in \"" + text + "\"";
    }
  }
  if (!fault.empty()) {
    // The context is opened before the report so that the error is told at the element's place.
    ReadingContext context(element);
    ReportError(owner + fault);
    return false;
  }
  return true;
}
