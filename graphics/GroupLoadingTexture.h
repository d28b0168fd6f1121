// GroupLoadingTexture: a reference-counting native texture that also belongs to named groups, each uploaded group counting as one user.
#pragma once

#include <set>
#include <string>

#include "core/DataChecks.h"
#include "core/ReadingContext.h"
#include "core/XmlElement.h"
#include "graphics/ReferenceCountingTexture.h"

template <class T>
class GroupLoadingTexture : public ReferenceCountingTexture<T> {
 public:
  // Joins every group named in "groups" (required; names separated by ";", a trailing ";" allowed).
  explicit GroupLoadingTexture(WeakObjectSmartPointer<XmlElement> element)
      : ReferenceCountingTexture<T>(element), _groups(element->GetStringAttribute("groups")) {
    // Every name is checked before the first group is joined: a texture that fails to be made must
    // not stay a member of any.
    ReadingContext context(element);
    std::set<std::string> names;
    bool anyEmpty = false;
    std::string twice;
    ForEachGroup([&names, &anyEmpty, &twice](const std::string& name) {
      anyEmpty = anyEmpty || name.empty();
      if (!name.empty() && !names.insert(name).second && twice.empty()) {
        twice = name;
      }
    });
    RequireAttribute(element, "groups", !anyEmpty, "names of groups separated by \";\", none of them empty");
    if (!twice.empty()) {
      ReportUsedTwice("Group name", twice, "in the attribute \"groups\"");
    }
    if (anyEmpty || !twice.empty()) {
      return;
    }
    ForEachGroup([this](const std::string& name) { this->AddToGroup(name); });
  }

  // Leaves its groups first, so that an uploaded group gives back its acquisition.
  ~GroupLoadingTexture() noexcept(false) override {
    ForEachGroup([this](const std::string& name) { this->RemoveFromGroup(name); });
  }

  std::string _groups;

 private:
  // Names are taken as written; an empty name (a leading ";" or two in a row) and a name twice are
  // refused by the constructor before any group is joined.
  template <class F>
  void ForEachGroup(F f) {
    size_t startPos = 0;
    while (startPos < _groups.size()) {
      size_t semiPos = _groups.find(';', startPos);
      if (semiPos == std::string::npos) {
        semiPos = _groups.size();
      }
      f(_groups.substr(startPos, semiPos - startPos));
      startPos = semiPos + 1;
    }
  }
};
