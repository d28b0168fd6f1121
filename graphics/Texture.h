// Texture: the engine's interface of a drawable image, and the registry of named texture groups.
#pragma once

#include <map>
#include <set>
#include <string>

#include "core/Color.h"
#include "core/FPoint.h"
#include "core/Object.h"
#include "core/ObjectSmartPointer.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "graphics/FRect.h"

class Texture;

// Orders group members by the identity of their texture; a raw pointer finds its member directly.
struct TextureIdentityOrder {
  using is_transparent = void;
  bool operator()(const WeakObjectSmartPointer<Texture>& a, const WeakObjectSmartPointer<Texture>& b) const {
    return a._object < b._object;
  }
  bool operator()(const WeakObjectSmartPointer<Texture>& a, const Texture* b) const { return a._object < b; }
  bool operator()(const Texture* a, const WeakObjectSmartPointer<Texture>& b) const { return a < b._object; }
};

// Texture coordinates 0..1 always address the image, whatever the size of its device texture;
// (0, 0) is the image's bottom-left corner. Positions are in the render device's 2D world.
class Texture : public virtual Interface {
 public:
  using MemberSet = std::set<WeakObjectSmartPointer<Texture>, TextureIdentityOrder>;

  Texture() = default;
  ~Texture() noexcept(false) override = default;

  // One more user, one user less: the upload policy decides what that loads.
  virtual void Acquire() = 0;
  virtual void Release() = 0;
  // Put the pixels on the device, take them off.
  virtual void Load() = 0;
  virtual void Unload() = 0;
  // (0, 0, width, height) of the image in pixels.
  virtual Rect GetRectangle() = 0;
  // The visible inner part; only textures padded around another texture have one.
  virtual Rect GetInnerRectangle();
  virtual void DrawTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& t1,
                            const FPoint& t2, const FPoint& t3) = 0;
  // Corners in strip order: bottom-left, bottom-right, top-left, top-right for an upright quad.
  virtual void DrawColoredQuad(const FPoint& p1, const Color& c1, const FPoint& p2, const Color& c2,
                               const FPoint& p3, const Color& c3, const FPoint& p4, const Color& c4,
                               const FRect& src) = 0;
  virtual void DrawQuad(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4,
                        const FRect& src) = 0;
  virtual void DrawFloatRect(const FRect& dst, const FRect& src) = 0;
  virtual void DrawRect(const Rect& dst, const FRect& src) = 0;
  // The whole image, unscaled, with its bottom-left corner at the position.
  virtual void DrawAtFPoint(const FPoint& p) = 0;
  virtual void Draw(int x, int y) = 0;
  // As DrawRect and Draw, filled with the current colour where the image is (a shadow).
  virtual void DrawRectSilhouette(const Rect& dst, const FRect& src) = 0;
  virtual void DrawSilhouette(int x, int y) = 0;
  // Hit tests; false for a point outside the image.
  virtual bool IsPointOpaque(const Point& p) = 0;
  virtual bool IsPointTransparent(const Point& p) = 0;

  // Membership of a named group (names are exact and case-sensitive). A texture that joins a group
  // while the group is uploaded is acquired at once, and one that leaves it then is released, so
  // that the group's release later matches exactly the acquisitions it made.
  void AddToGroup(const std::string& groupName);
  void RemoveFromGroup(const std::string& groupName);
  // Acquire or release every member of an existing group once, in identity order. A group without
  // a texture, an upload of an uploaded group and a release of one not uploaded are data errors.
  static void UploadGroup(const std::string& groupName);
  static void ReleaseGroup(const std::string& groupName);
  // Whether the group has a texture and its upload state is the one given; else that data error.
  static bool IsGroupReady(const std::string& groupName, bool uploaded);

  // Members are weak: membership keeps no texture alive. A group is present while it has members.
  static std::map<std::string, MemberSet> _groupMembers;
  // The names of the uploaded groups.
  static std::set<std::string> _loadedGroups;
};
