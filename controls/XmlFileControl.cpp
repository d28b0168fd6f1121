// XmlFileControl: reading the file and building the child from its root element, with the files being built.
#include "controls/XmlFileControl.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataReports.h"
#include "core/XmlDocumentRead.h"
#include "gui/ControlContainer.h"
#include "platform/FilePath.h"

namespace {

// A file whose child is being built: its name as the data wrote it, and the path that name maps to,
// by which two spellings of one file are told alike.
struct FileBeingBuilt {
  std::string name;
  std::string path;
};

// The files being built by the XmlFileControls under construction, the outermost first.
std::vector<FileBeingBuilt> filesBeingBuilt;

// Keeps a file among those being built while its child is built.
class BuildingFile {
 public:
  explicit BuildingFile(const FileBeingBuilt& file) { filesBeingBuilt.push_back(file); }
  ~BuildingFile() { filesBeingBuilt.pop_back(); }
  BuildingFile(const BuildingFile&) = delete;
  BuildingFile& operator=(const BuildingFile&) = delete;
};

// How the files from the one at first on include each other down to the include being read, in the
// words of a rule: "a.xml includes b.xml, which includes it here".
std::string IncludeChain(std::size_t first) {
  std::string chain = filesBeingBuilt[first].name;
  for (std::size_t i = first + 1; i < filesBeingBuilt.size(); ++i) {
    chain += (i == first + 1 ? " includes " : ", which includes ") + filesBeingBuilt[i].name;
  }
  return chain + (first + 1 == filesBeingBuilt.size() ? " includes it here" : ", which includes it here");
}

}  // namespace

XmlFileControl::XmlFileControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : SingleChildControl(parent, xe) {
  WeakObjectSmartPointer<XmlElement> fileXml = xe->GetRequiredChild("file");
  const std::string name = fileXml->GetStringAttribute("name");
  const FileBeingBuilt file{name, std::filesystem::path(platform::MapPath(name)).lexically_normal().string()};
  // A file that includes itself, at once or through others, would build until the nesting runs out;
  // it is told at the include that closes the circle.
  for (std::size_t i = 0; i < filesBeingBuilt.size(); ++i) {
    if (filesBeingBuilt[i].path == file.path) {
      ReportBadAttribute(fileXml, "name", "a file not being built already, as " + IncludeChain(i));
      return;
    }
  }
  BuildingFile building(file);
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(file.name, CONTROL_TREE_FILE_LIMIT));
  SetChild(document->GetRoot());
}
