// Documents: construction, copying, writing and the safe save sequence.
#include "core/XmlDocument.h"

#include "core/XmlOutText.h"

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

std::string XmlToString(WeakObjectSmartPointer<XmlDocument> document) {
  ObjectSmartPointer<XmlOutText> out(new XmlOutText);
  document->Write(out);
  return out->GetText();
}

std::string XmlToString(WeakObjectSmartPointer<XmlNode> node) {
  ObjectSmartPointer<XmlOutText> out(new XmlOutText);
  node->Write(out);
  return out->GetText();
}
