// The sweep's shape cases: an unknown attribute or child, an element twice or left out, the root renamed.
#include "SweepShapes.h"

#include "SweepXml.h"

namespace sweep {

namespace {

// The names the cases write, which no reader knows.
const char* const UNKNOWN_ATTRIBUTE_TEXT = " sweepUnknown=\"1\"";
const char* const UNKNOWN_CHILD_TEXT = "<sweepUnknown/>";
const char* const RENAMED_ROOT = "SweepRoot";
// The element whose content a screen builds only where it names it.
const char* const TEMPLATE = "Template";
// The control whose reader marks its whole element read when a tip is due.
const char* const READ_WHOLE = "ShowTipsControl";

// The unknown child as the element's first: inside an element closed in its start tag, which then
// gets an end tag of its own.
Edit UnknownChild(const std::string& text, const ScannedElement& element) {
  if (!element.closed) {
    return {element.tagEnd, 0, UNKNOWN_CHILD_TEXT};
  }
  const std::size_t slash = text.rfind('/', element.tagEnd);
  return {slash, element.tagEnd - slash, std::string(">") + UNKNOWN_CHILD_TEXT + "</" + element.name + ">"};
}

// The root with its name, in both its tags, made RENAMED_ROOT.
std::vector<Edit> RenamedRoot(const ScannedElement& root) {
  std::vector<Edit> edits = {{root.tagAt + 1, root.name.size(), RENAMED_ROOT}};
  if (!root.closed) {
    edits.push_back({root.endTagAt + 2, root.name.size(), RENAMED_ROOT});
  }
  return edits;
}

// Whether the element stands in an element of that name (or is one).
bool Within(const ScannedXml& scanned, const ScannedElement& element, const char* name) {
  for (const ScannedElement* at = &element; at != nullptr;
       at = at->parent < 0 ? nullptr : &scanned.elements[at->parent]) {
    if (at->name == name) {
      return true;
    }
  }
  return false;
}

// A case of the element's place, not yet given its change.
Case ShapeAt(const std::string& file, bool inSave, const ScannedXml& scanned, const ScannedElement& element,
             const char* label) {
  Case made;
  made.inTemplate = Within(scanned, element, TEMPLATE);
  made.inReadWhole = Within(scanned, element, READ_WHOLE);
  made.family = Family::SHAPE;
  made.file = file;
  made.inSave = inSave;
  made.holder = element.holder;
  made.element = element.name;
  made.label = label;
  made.tagLine = element.tagLine;
  made.line = element.tagLine;
  return made;
}

// Whether the file's format leaves the case's part unread without a word, as its reader takes only what it
// names: the save and its seed beyond their variables (though the root must be <Storage>), the first
// active player's file, the field's hint texts and the layered animation's file beyond what they use
// (their roots may have any name), the root's name of a packed animation's frames, and a text block
// template of a resource list's strings (<div templateName="...">), whose block reads what it takes.
bool LeftUnreadByItsFormat(const Case& sweepCase) {
  const std::string& file = sweepCase.file;
  if (file == SAVE_FILE) {
    // What a variable holds as its value is read by its own reader.
    static const std::set<std::string> storageParts = {"Storage", "Globals", "Player", "ActivePlayer", "Variable"};
    return sweepCase.label != ROOT_RENAMED && storageParts.count(sweepCase.element) == 1;
  }
  if (file == "GameInfo.xml" || file == "local/FieldHints.xml" || file == "mults.xml") {
    return true;
  }
  // A packed animation's companion file of frames: its root may have any name.
  if (file.compare(0, 9, "textures/") == 0 && sweepCase.label == ROOT_RENAMED) {
    return true;
  }
  return file.compare(0, 10, "resources/") == 0 && sweepCase.element == "div" && sweepCase.label != ROOT_RENAMED;
}

}  // namespace

bool MustBeTold(const Case& sweepCase) {
  return sweepCase.family == Family::SHAPE &&
         (sweepCase.label == UNKNOWN_ATTRIBUTE || sweepCase.label == UNKNOWN_CHILD || sweepCase.label == ROOT_RENAMED) &&
         !sweepCase.inReadWhole && !LeftUnreadByItsFormat(sweepCase);
}

std::vector<Case> ShapeCasesOf(const std::string& file, bool inSave, const std::string& text,
                               std::set<std::string>& seen) {
  const ScannedXml scanned = ScanXml(text);
  std::vector<Case> cases;
  if (!scanned.complete || scanned.elements.empty()) {
    return cases;
  }
  const Lines lines(text);
  // A kind's first place outside a template, where the file has one, since a template may never be built.
  std::vector<const ScannedElement*> order;
  for (const bool templates : {false, true}) {
    for (const ScannedElement& element : scanned.elements) {
      if (Within(scanned, element, TEMPLATE) == templates) {
        order.push_back(&element);
      }
    }
  }
  for (const ScannedElement* at : order) {
    const ScannedElement& element = *at;
    const ScannedElement* parent = element.parent < 0 ? nullptr : &scanned.elements[element.parent];
    if (!seen.insert((parent == nullptr ? std::string() : parent->name) + '\n' + element.name).second) {
      continue;
    }
    Case unknown = ShapeAt(file, inSave, scanned, element, UNKNOWN_ATTRIBUTE);
    unknown.edits = {{element.nameEnd, 0, UNKNOWN_ATTRIBUTE_TEXT}};
    cases.push_back(unknown);
    Case child = ShapeAt(file, inSave, scanned, element, UNKNOWN_CHILD);
    child.line = element.tagEndLine;
    child.edits = {UnknownChild(text, element)};
    cases.push_back(child);
    if (parent == nullptr) {
      Case renamed = ShapeAt(file, inSave, scanned, element, ROOT_RENAMED);
      renamed.line = element.tagEndLine;
      renamed.edits = RenamedRoot(element);
      cases.push_back(renamed);
      continue;
    }
    // The copy begins on the line the element ends on, and spans as many lines as the element.
    Case twice = ShapeAt(file, inSave, scanned, element, TWICE);
    twice.line = lines.At(element.end) + lines.At(element.end - 1) - element.tagLine;
    twice.edits = {{element.end, 0, text.substr(element.tagAt, element.end - element.tagAt)}};
    cases.push_back(twice);
    Case left = ShapeAt(file, inSave, scanned, element, LEFT_OUT);
    left.tagLine = parent->tagLine;
    left.line = element.tagLine;
    left.edits = {{element.tagAt, element.end - element.tagAt, ""}};
    cases.push_back(left);
  }
  return cases;
}

}  // namespace sweep
