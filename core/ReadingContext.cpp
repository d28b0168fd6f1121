// The stack of data-file places being read, the lasting file names elements point to, and kept places.
#include "core/ReadingContext.h"

#include <cstring>
#include <map>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/XmlElement.h"

const ReadingContext* ReadingContext::_innermost = nullptr;

namespace {

// A kept place: a kept file name, the line, and the element's kept name.
struct Place {
  const char* file;
  int line;
  const char* element;
};

// Every kept place, a KeptPlace being its index plus one. Never destroyed, as the file names: a
// template kept by a static object may still be read while the program ends.
std::vector<Place>& KeptPlaces() {
  static auto* const places = new std::vector<Place>();
  return *places;
}

}  // namespace

ReadingContext::ReadingContext(const XmlElement& element)
    : ReadingContext(element.SourceFile(), element.SourceLine(), element.NameUnmarked().data(),
                     element.NameUnmarked().size()) {}

ReadingContext::ReadingContext(const WeakObjectSmartPointer<XmlElement>& element)
    : ReadingContext(*element.operator->()) {}

ReadingContext::ReadingContext(KeptPlace place) : ReadingContext(nullptr, 0) {
  if (place != KeptPlace::NONE) {
    const Place& kept = KeptPlaces()[static_cast<uint32_t>(place) - 1];
    _file = kept.file;
    _line = kept.line;
    _element = kept.element;
    _elementLength = std::char_traits<char>::length(kept.element);
  }
}

ReadingContext::~ReadingContext() { _innermost = _outer; }

std::string ReadingContext::Describe() {
  const ReadingContext* context = _innermost;
  while (context != nullptr && context->_file == nullptr) {
    context = context->_outer;
  }
  if (context == nullptr) {
    return std::string();
  }
  std::string text = context->Line();
  // A file read for another one (a screen's part, a font's description) is told with the place there
  // that brought it in.
  for (const ReadingContext* outer = context->_outer; outer != nullptr; outer = outer->_outer) {
    if (outer->_file != nullptr && std::strcmp(outer->_file, context->_file) != 0) {
      text += "\n" + outer->Line();
      break;
    }
  }
  return text;
}

std::string ReadingContext::Line() const {
  std::string text = "While reading ";
  if (_element != nullptr) {
    text += "<" + std::string(_element, _elementLength) + "> in ";
  }
  text += "\"" + std::string(_file) + "\"";
  return _line > 0 ? text + ", line " + std::to_string(_line) : text;
}

const char* ReadingContext::InternFileName(const std::string& fileName) {
  // Never destroyed: elements kept by static objects may still point into it while the program ends.
  static auto* const names = new std::unordered_set<std::string>();
  return names->insert(fileName).first->c_str();
}

KeptPlace ReadingContext::KeepPlace(const XmlElement& element) {
  if (element.SourceFile() == nullptr) {
    return KeptPlace::NONE;
  }
  // Never destroyed, as the places themselves.
  static auto* const byPlace = new std::map<std::tuple<const char*, int, std::string>, KeptPlace>();
  auto key = std::make_tuple(element.SourceFile(), element.SourceLine(), element.NameUnmarked().str());
  auto found = byPlace->find(key);
  if (found != byPlace->end()) {
    return found->second;
  }
  // The element's name is kept with the file names, for the program's life.
  KeptPlaces().push_back({element.SourceFile(), element.SourceLine(), InternFileName(std::get<2>(key))});
  const KeptPlace place = static_cast<KeptPlace>(KeptPlaces().size());
  byPlace->emplace(std::move(key), place);
  return place;
}
