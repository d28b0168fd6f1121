// XmlElement::CheckAllVisited: what a loader left unread, named with its file and line, and marked in a copy.
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "core/FileWrapper.h"
#include "core/XmlElement.h"
#include "core/XmlOutText.h"
#include "core/XmlText.h"
#include "platform/FilePath.h"

namespace {

// The copy with every unread part marked, in the data folder beside the log.
const char MARKED_COPY[] = "not-visited-marked.xml";

// The first part left unread, in the order of the file.
struct UnreadPart {
  const XmlElement* place = nullptr;  // the element whose start tag gives the line
  std::string what;                   // the part in words
};

// Finds the first unread part at or below element, as XmlElement::IsAllVisited counts them; marks nothing.
bool FindUnread(XmlElement& element, UnreadPart& found) {
  const std::string tag = "<" + element.NameUnmarked().str() + ">";
  if (!element._isVisited && element.IsInList()) {
    found = {&element, "the element " + tag};
    return true;
  }
  for (WeakObjectSmartPointer<XmlAttribute> a = element.FirstAttributeUnmarked(); a != NULL;
       a = a->NextAttributeUnmarked()) {
    if (!a->_isVisited) {
      found = {&element, "the attribute \"" + a->NameUnmarked().str() + "\" of " + tag};
      return true;
    }
  }
  for (WeakObjectSmartPointer<XmlNode> n = element.FirstChildUnmarked(); n != NULL; n = n->NextNodeUnmarked()) {
    if (XmlElement* child = dynamic_cast<XmlElement*>(n._object)) {
      if (FindUnread(*child, found)) {
        return true;
      }
    } else if (!n->IsAllVisited()) {
      found = {&element, std::string(dynamic_cast<XmlText*>(n._object) != nullptr ? "a text" : "a comment") +
                             " inside " + tag};
      return true;
    }
  }
  return false;
}

// Writes the element, its unread parts marked (which marks the unread elements and texts), to the file
// in text mode. Empty when it was written, else the cause.
std::string WriteMarkedCopy(XmlElement& element, const std::string& fileName) {
  std::string text;
  {
    ObjectSmartPointer<XmlOutText> out(new XmlOutText);
    element.WriteMarked(out);
    text = out->GetText();
  }
  const std::string bytes = TextModeLineEnds(text.data(), text.size());
  std::string cause;
  return platform::WriteWholeFile(fileName, bytes, cause) ? std::string() : cause;
}

}  // namespace

void XmlElement::CheckAllVisited() {
  if (IsAllVisited()) {
    return;
  }
  UnreadPart unread;
  if (!FindUnread(*this, unread)) {
    unread = {this, "a part of <" + _name.str() + ">"};
  }
  const XmlElement* place = unread.place->SourceFile() != nullptr ? unread.place : this;
  std::string text;
  if (place->SourceFile() != nullptr) {
    text = std::string(place->SourceFile()) + ", line " + std::to_string(place->SourceLine()) + ": ";
  }
  text += unread.what + " was not read; ";
  const std::string copy = Core::dataFolder + MARKED_COPY;
  const std::string copyFailure = WriteMarkedCopy(*this, copy);
  if (copyFailure.empty()) {
    text += "every unread part is marked << and >> in " + copy;
  } else {
    text += "the copy with every unread part marked << and >> could not be written to " + copy + " (" + copyFailure +
            ")";
  }
  AssertionFailed("Error", text, __FILE__, __LINE__);
}
