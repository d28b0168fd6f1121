// Texture: the base inner rectangle, and the group registry with its upload and release.
#include "graphics/Texture.h"

#include "core/AssertionFailed.h"
#include "core/DataReports.h"

std::map<std::string, Texture::MemberSet> Texture::_groupMembers;
std::set<std::string> Texture::_loadedGroups;

// Only a texture class that has an inner rectangle may be asked for it; one that does not override
// this fails the check.
Rect Texture::GetInnerRectangle() {
  Assert(false);
  return Rect();
}

void Texture::AddToGroup(const std::string& groupName) {
  // The first member creates the group's entry.
  MemberSet& memberSet = _groupMembers[groupName];
  Assert(memberSet.find(this) == memberSet.end());
  memberSet.insert(WeakObjectSmartPointer<Texture>(this));
  if (_loadedGroups.find(groupName) != _loadedGroups.end()) {
    Acquire();
  }
}

void Texture::RemoveFromGroup(const std::string& groupName) {
  auto group = _groupMembers.find(groupName);
  // A group without an entry is an empty set; looking it up must not create one.
  static const MemberSet noMembers;
  const MemberSet& memberSet = group == _groupMembers.end() ? noMembers : group->second;
  Assert(memberSet.find(this) != memberSet.end());
  group->second.erase(group->second.find(this));
  // The empty entry is removed because IsGroupReady takes an entry as proof that the group has a
  // texture. The uploaded mark stays, so a texture that joins the same name later is still
  // acquired at once.
  if (group->second.empty()) {
    _groupMembers.erase(group);
  }
  if (_loadedGroups.find(groupName) != _loadedGroups.end()) {
    Release();
  }
}

// A group without members is reported first, whatever its upload state, so each call reports at
// most one error.
bool Texture::IsGroupReady(const std::string& groupName, bool uploaded) {
  if (_groupMembers.find(groupName) == _groupMembers.end()) {
    ReportNotFound("Texture group", Quoted(groupName));
    return false;
  }
  // True when the actual state differs from the wanted one: an uploaded group asked for with
  // uploaded false is reported as uploaded already.
  if ((_loadedGroups.find(groupName) != _loadedGroups.end()) != uploaded) {
    ReportError("Texture group " + Quoted(groupName) + (uploaded ? " is not uploaded" : " is uploaded already"));
    return false;
  }
  return true;
}

void Texture::UploadGroup(const std::string& groupName) {
  if (!IsGroupReady(groupName, false)) {
    return;
  }
  // The check above has found the entry, so this lookup cannot create an empty group.
  for (const WeakObjectSmartPointer<Texture>& member : _groupMembers[groupName]) {
    member->Acquire();
  }
  _loadedGroups.insert(groupName);
}

void Texture::ReleaseGroup(const std::string& groupName) {
  if (!IsGroupReady(groupName, true)) {
    return;
  }
  for (const WeakObjectSmartPointer<Texture>& member : _groupMembers[groupName]) {
    member->Release();
  }
  // Without this, textures joining later would still be acquired and a new upload would be
  // refused.
  _loadedGroups.erase(groupName);
}
