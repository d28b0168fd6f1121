// The stack of data-file places being read, and the lasting file names elements point to.
#include "core/ReadingContext.h"

#include <unordered_set>

#include "core/XmlElement.h"

const ReadingContext* ReadingContext::_innermost = nullptr;

ReadingContext::ReadingContext(const XmlElement& element)
    : ReadingContext(element.SourceFile(), element.SourceLine(), element.NameUnmarked().data(),
                     element.NameUnmarked().size()) {}

ReadingContext::ReadingContext(const WeakObjectSmartPointer<XmlElement>& element)
    : ReadingContext(*element.operator->()) {}

ReadingContext::~ReadingContext() { _innermost = _outer; }

std::string ReadingContext::Describe() {
  const ReadingContext* context = _innermost;
  while (context != nullptr && context->_file == nullptr) {
    context = context->_outer;
  }
  if (context == nullptr) {
    return std::string();
  }
  std::string text = "While reading ";
  if (context->_element != nullptr) {
    text += "<" + std::string(context->_element, context->_elementLength) + "> in ";
  }
  text += "\"" + std::string(context->_file) + "\"";
  return context->_line > 0 ? text + ", line " + std::to_string(context->_line) : text;
}

const char* ReadingContext::InternFileName(const std::string& fileName) {
  // Never destroyed: elements kept by static objects may still point into it while the program ends.
  static auto* const names = new std::unordered_set<std::string>();
  return names->insert(fileName).first->c_str();
}
