// Documents: construction, copying, writing and the safe save sequence.
#include "core/XmlDocument.h"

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

void XmlDocument::Save(const std::string& fileName) {
  const std::string backup = fileName + ".bak";
  const std::string fresh = fileName + ".new";
  // A save cut short between the two last moves leaves only the backup: bring it back first.
  MoveFileA(backup.c_str(), fileName.c_str());
  DeleteFileA(backup.c_str());
  MoveFileA(fileName.c_str(), backup.c_str());
  {
    ObjectSmartPointer<XmlOutText> out(new XmlOutText(fresh));
    Write(out);
  }
  // The new text must be on the disk before its name takes the place of the old one, so that a
  // power loss cannot leave an empty file under the real name.
  platform::SyncFileAndFolder(fresh);
  if (!MoveFileA(fresh.c_str(), fileName.c_str())) {
    AssertionFailed("Error", "Не удалось переименовать " + fresh + " в " + fileName, __FILE__, __LINE__);
    return;
  }
  // And the folder once more, so that the new name itself survives a power loss.
  platform::SyncFileAndFolder(fileName);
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
