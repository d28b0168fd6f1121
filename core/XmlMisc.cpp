// The plain list of comments around the root.
#include "core/XmlMisc.h"

XmlMisc::XmlMisc(WeakObjectSmartPointer<XmlMisc> source) : _nodes(source->_nodes) {}

void XmlMisc::AddComment(ObjectSmartPointer<XmlComment> comment) {
  Assert(comment != NULL);
  _nodes.push_back(comment);
}

void XmlMisc::Write(WeakObjectSmartPointer<XmlOutText> out) {
  for (ObjectSmartPointer<XmlNode>& node : _nodes) {
    node->Write(out);
  }
}
