// libFuzzer target: any input either parses or is reported, also read while an exception propagates;
// what parses writes back and parses again.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "FuzzFolder.h"
#include "FuzzReports.h"
#include "core/DataFolder.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlOutText.h"
#include "platform/MessageBox.h"

namespace {

// Every object of one input must be gone when it is done: leaks and lost nodes show up here.
void CheckNothingLeft() {
  if (Object::Root()._nextObject != &Object::Root()) {
    std::abort();
  }
}

std::string ParseAndWrite(const char* begin, const char* end, bool* parsed) {
  AssertionCatchScope scope;
  *parsed = false;
  try {
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(begin, end));
    std::string text = XmlToString(document);  // writing marks the whole tree
    *parsed = true;
    return text;
  } catch (const AssertionFailedException&) {
    return std::string();
  }
}

// What a destructor does with the input while an exception propagates, where a failed check cannot
// be reported: the file read by the reader, whose own catch scopes stop it at its first failure, and
// the input's first line set as an element's name, whose check stops where it fails.
struct ReadingWhileUnwinding {
  const std::string* path;
  std::string name;
  ~ReadingWhileUnwinding() noexcept(false) {
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(*path));
    if (document->GetRoot() != NULL) {
      document->GetRoot()->MarkAllVisited();
    }
    ObjectSmartPointer<XmlElement> element(new XmlElement(name));
  }
};

void ReadWhileUnwinding(const uint8_t* data, size_t size) {
  static const std::string path = fuzzsupport::ScratchFolder() + "input.xml";
  fuzzsupport::WriteInput(path, data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    ReadingWhileUnwinding reading{&path, text.substr(0, text.find('\n'))};
    throw std::runtime_error("unwinding");
  } catch (const std::runtime_error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetHeadlessMessageBoxes(true);
  fuzzsupport::AbortOnUncaughtReports();
  Core::dataFolder = "/nonexistent-quenbor-fuzz/";  // an unwritable log: failures are not logged
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* begin = reinterpret_cast<const char*>(data);
  bool parsed = false;
  std::string written = ParseAndWrite(begin, begin + size, &parsed);
  CheckNothingLeft();
  ReadWhileUnwinding(data, size);
  CheckNothingLeft();
  if (!parsed) {
    return 0;
  }
  // The written form must read again and write identically (the writer's line breaks are stable).
  bool again = false;
  std::string rewritten = ParseAndWrite(written.data(), written.data() + written.size(), &again);
  CheckNothingLeft();
  if (!again || rewritten != written) {
    std::abort();
  }
  return 0;
}
