// GroupLoadingTexture: a reference-counting native texture that also belongs to named groups, each uploaded group counting as one user.
#pragma once

#include <string>

#include "core/AssertionFailed.h"
#include "core/XmlElement.h"
#include "graphics/ReferenceCountingTexture.h"

template <class T>
class GroupLoadingTexture : public ReferenceCountingTexture<T> {
 public:
  // Joins every group named in "groups" (required; names separated by ";", a trailing ";" allowed).
  explicit GroupLoadingTexture(WeakObjectSmartPointer<XmlElement> element)
      : ReferenceCountingTexture<T>(element), _groups(element->GetStringAttribute("groups")) {
    ForEachGroup([this](const std::string& name) { this->AddToGroup(name); });
  }

  // Leaves its groups first, so that an uploaded group gives back its acquisition.
  ~GroupLoadingTexture() noexcept(false) override {
    ForEachGroup([this](const std::string& name) { this->RemoveFromGroup(name); });
  }

  std::string _groups;

 private:
  // Names are taken as written; an empty name (a leading ";" or two in a row) fails.
  template <class F>
  void ForEachGroup(F f) {
    size_t startPos = 0;
    while (startPos < _groups.size()) {
      size_t semiPos = _groups.find(';', startPos);
      if (semiPos == std::string::npos) {
        semiPos = _groups.size();
      }
      Assert(startPos < semiPos);
      f(_groups.substr(startPos, semiPos - startPos));
      startPos = semiPos + 1;
    }
  }
};
