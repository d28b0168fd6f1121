// Reading documents from memory and from files, with the recovery from a file's ".bak" copy.
#include "core/XmlDocumentRead.h"

#include "core/Int.h"
#include "core/ReadingContext.h"
#include "core/XmlElementRead.h"
#include "platform/FileSystem.h"

XmlDocumentRead::XmlDocumentRead(const std::string& fileName) : XmlDocumentRead(fileName, Loader()) {}

XmlDocumentRead::XmlDocumentRead(const std::string& fileName, const XmlFileLimit& limit) : _limit(&limit) {
  ReadWithRecovery(fileName, Loader());
}

XmlDocumentRead::XmlDocumentRead(const std::string& fileName, const Loader& load) { ReadWithRecovery(fileName, load); }

ObjectSmartPointer<XmlInText> XmlDocumentRead::OpenText(const std::string& fileName) const {
  return ObjectSmartPointer<XmlInText>(_limit != nullptr ? new XmlInText(fileName, *_limit) : new XmlInText(fileName));
}

void XmlDocumentRead::ReadWithRecovery(const std::string& fileName, const Loader& load) {
  std::string firstFailure;
  const bool isPresent = !platform::IsMissing(fileName);
  {
    // A file that is there is opened outside the attempt's scope: one that cannot be opened or read
    // is not damaged text, so its own report ends the reading here, before anything is touched.
    ObjectSmartPointer<XmlInText> in;
    if (isPresent) {
      in = OpenText(fileName);
    }
    if (TryRead(fileName, in, load, firstFailure)) {
      return;
    }
  }
  // The failed attempt may have stored a complete root: it was never read, and must not fail the
  // destructor's check, nor stand in the way of the backup's content.
  Discard();
  const std::string backup = fileName + ".bak";
  std::string secondFailure;
  if (!TryRead(backup, WeakObjectSmartPointer<XmlInText>(), load, secondFailure)) {
    Discard();
    AssertionFailed("Error",
                    "Ошибка чтения XML документа\n[\n" + firstFailure + "\n]\n[\n" + secondFailure + "\n]",
                    __FILE__, __LINE__);
    return;
  }
  // The backup is sound: it takes the damaged file's place (failures here only mean the next
  // reading recovers again). Only a file whose text was read is deleted.
  if (isPresent) {
    DeleteFileA(fileName.c_str());
  }
  MoveFileA(backup.c_str(), fileName.c_str());
}

bool XmlDocumentRead::TryRead(const std::string& fileName, WeakObjectSmartPointer<XmlInText> in, const Loader& load,
                              std::string& failure) {
  try {
    AssertionCatchScope scope;
    if (in != NULL) {
      ReadText(in);
    } else {
      ReadFile(fileName);
    }
    if (load) {
      // Every failure of the load names at least the root's place: which file failed, and where.
      ReadingContext context(GetRoot());
      load(GetRoot());
    }
    return true;
  } catch (const AssertionFailedException& e) {
    failure = e.Message();
  }
  return false;
}

void XmlDocumentRead::ReadFile(const std::string& fileName) {
  ObjectSmartPointer<XmlInText> in = OpenText(fileName);
  ReadText(in);
}

void XmlDocumentRead::ReadText(WeakObjectSmartPointer<XmlInText> in) {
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
  if (in->GetCurrent() != in->END) {
    ReportError(in->Expected("only white space and comments after the root element"));
  }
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
