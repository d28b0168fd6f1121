// XmlFileControl: the control tree of another XML file as the only child.
#pragma once

#include "gui/SingleChildControl.h"

// "file"/"name" is the file; its root element is a control element like any other in a tree. The
// document lives only while the child is built, and the whole file must be read by it. A file that
// does not read falls back to its ".bak" copy. The file is held to CONTROL_TREE_FILE_LIMIT, as a
// screen is. Template parameters in the file are not looked at. A file may not include itself, at once
// or through other files: the include that closes the circle is told, at its <file>.
class XmlFileControl : public SingleChildControl {
 public:
  XmlFileControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
};
