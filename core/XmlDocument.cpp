// Documents: construction, copying, writing and the safe save sequence.
#include "core/XmlDocument.h"

#include <cerrno>
#include <cstring>

#include "core/FileWrapper.h"
#include "core/XmlOutText.h"
#include "platform/FileSystem.h"

XmlDocument::XmlDocument(ObjectSmartPointer<XmlElement> root) {
  Assert(root != NULL);
  _xmlDeclaration = ObjectSmartPointer<XmlDeclaration>(new XmlDeclaration);
  _miscBefore = ObjectSmartPointer<XmlMisc>(new XmlMisc);
  _root = root;
  _miscAfter = ObjectSmartPointer<XmlMisc>(new XmlMisc);
}

XmlDocument::XmlDocument(ObjectSmartPointer<XmlDocument> source) {
  _xmlDeclaration = ObjectSmartPointer<XmlDeclaration>(new XmlDeclaration(source->_xmlDeclaration));
  _miscBefore = ObjectSmartPointer<XmlMisc>(new XmlMisc(source->_miscBefore));
  _root = ObjectSmartPointer<XmlElement>(new XmlElement(source->_root));
  _miscAfter = ObjectSmartPointer<XmlMisc>(new XmlMisc(source->_miscAfter));
}

void XmlDocument::Write(WeakObjectSmartPointer<XmlOutText> out) {
  _xmlDeclaration->Write(out);
  _miscBefore->Write(out);
  _root->Write(out);
  _miscAfter->Write(out);
}

namespace {

// Gives the file its second name as the backup, in place of the backup of the save before. Why that
// failed; empty when it was made.
std::string KeepBackup(const std::string& fileName) {
  const std::string backup = fileName + ".bak";
  // A file or a link an earlier save left goes; anything else stays, and its cause is the one told.
  int removeError = 0;
  if (DeleteFileA(backup.c_str()) == FALSE && errno != ENOENT) {
    removeError = errno;
  }
  if (platform::LinkOrCopyFile(fileName, backup)) {
    return std::string();
  }
  return std::strerror(removeError != 0 ? removeError : errno);
}

}  // namespace

// The file keeps its name, whole, until the new text replaces it in one step: the current text
// first gets a second name as the backup, the new text is written beside it and put on the disk, and
// only then renamed over the file. A save stopped at any point leaves a complete file under its name
// (or, when there was none yet, the backup of an earlier save, which the reader falls back to).
std::string XmlDocument::Save(const std::string& fileName) {
  const std::string backupFailure = platform::FileExists(fileName) ? KeepBackup(fileName) : std::string();
  ObjectSmartPointer<FileWrapper> file(new FileWrapper(FileWrapper::TemporaryFor{fileName}));
  const std::string fresh = file->GetFileName();
  {
    ObjectSmartPointer<XmlOutText> out(new XmlOutText(file));
    file = ObjectSmartPointer<FileWrapper>();  // the writer's release closes the file
    Write(out);
  }
  if (!platform::SyncFileAndFolder(fresh)) {
    AssertionFailed("Error", "Не удалось записать " + fresh + ": " + std::strerror(errno), __FILE__, __LINE__);
    return backupFailure;
  }
  if (!platform::ReplaceFile(fresh, fileName)) {
    AssertionFailed("Error", "Не удалось переименовать " + fresh + " в " + fileName + ": " + std::strerror(errno),
                    __FILE__, __LINE__);
    return backupFailure;
  }
  // And the folder once more, so that the new name itself survives a power loss.
  platform::SyncFileAndFolder(fileName);
  return backupFailure;
}

std::string XmlToString(WeakObjectSmartPointer<XmlDocument> document) {
  ObjectSmartPointer<XmlOutText> out(new XmlOutText);
  document->Write(out);
  return out->GetText();
}

std::string XmlNodeToString(WeakObjectSmartPointer<XmlNode> node) {
  ObjectSmartPointer<XmlOutText> out(new XmlOutText);
  node->Write(out);
  return out->GetText();
}
