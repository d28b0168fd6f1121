// Reading documents from memory and from files, with the recovery from a file's ".bak" copy.
#include "core/XmlDocumentRead.h"

#include "core/Int.h"
#include "core/XmlElementRead.h"
#include "platform/FileSystem.h"

XmlDocumentRead::XmlDocumentRead(const std::string& fileName) {
  std::string firstFailure;
  try {
    AssertionCatchScope scope;
    ReadFile(fileName);
    return;
  } catch (const AssertionFailedException& first) {
    firstFailure = first.Message();
  }
  // The failed attempt may have stored a complete root: it was never read, and must not fail the
  // destructor's check, nor stand in the way of the backup's content.
  Discard();
  const std::string backup = fileName + ".bak";
  std::string secondFailure;
  try {
    AssertionCatchScope scope;
    ReadFile(backup);
  } catch (const AssertionFailedException& second) {
    secondFailure = second.Message();
  }
  if (!secondFailure.empty()) {
    Discard();
    AssertionFailed("Error",
                    "Ошибка чтения XML документа\n[\n" + firstFailure + "\n]\n[\n" + secondFailure + "\n]",
                    __FILE__, __LINE__);
    return;
  }
  // The backup is sound: it takes the damaged file's place (failures here only mean the next
  // reading recovers again).
  DeleteFileA(fileName.c_str());
  MoveFileA(backup.c_str(), fileName.c_str());
}

void XmlDocumentRead::ReadFile(const std::string& fileName) {
  ObjectSmartPointer<XmlInText> in(new XmlInText(fileName));
  std::string failure;
  try {
    AssertionCatchScope scope;
    Read(in);
    return;
  } catch (const AssertionFailedException& e) {
    failure = e.Message();
  }
  AssertionFailed("Error",
                  "Ошибка в строке " + Int::ToString(in->GetLine()) + " файла " + in->GetFileName() + "\n" + failure,
                  __FILE__, __LINE__);
}

XmlDocumentRead::XmlDocumentRead(const char* begin, const char* end) {
  ObjectSmartPointer<XmlInText> in(new XmlInText(begin, end));
  Read(in);
}

void XmlDocumentRead::Read(WeakObjectSmartPointer<XmlInText> in) {
  _xmlDeclaration = ObjectSmartPointer<XmlDeclaration>(new XmlDeclarationRead(in));
  _miscBefore = ObjectSmartPointer<XmlMisc>(new XmlMiscRead(in));
  _root = ObjectSmartPointer<XmlElement>(new XmlElementRead(in));
  _miscAfter = ObjectSmartPointer<XmlMisc>(new XmlMiscRead(in));
  Assert(in->GetCurrent() == in->END);
}

void XmlDocumentRead::Discard() {
  if (_root != NULL) {
    _root->MarkAllVisited();
  }
  _miscAfter = ObjectSmartPointer<XmlMisc>();
  _root = ObjectSmartPointer<XmlElement>();
  _miscBefore = ObjectSmartPointer<XmlMisc>();
  _xmlDeclaration = ObjectSmartPointer<XmlDeclaration>();
}
