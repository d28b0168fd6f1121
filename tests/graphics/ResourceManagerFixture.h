// The resource manager on the recording device: a test animation over frame textures, and a manager emptied after every test.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/AssertionFailed.h"
#include "graphics/Animation.h"
#include "graphics/NativeTexture.h"
#include "graphics/ReferenceCountingTexture.h"
#include "graphics/ResourceManager.h"
#include "NativeTextureFixture.h"

// Frames held by hard pointers; in use, every frame is acquired once.
class FrameListAnimation : public Animation {
 public:
  explicit FrameListAnimation(std::vector<ObjectSmartPointer<Texture>> frames) : _frames(std::move(frames)) {}
  ~FrameListAnimation() noexcept(false) override = default;

  void BeginUse() override {
    for (ObjectSmartPointer<Texture>& frame : _frames) {
      frame->Acquire();
    }
  }
  void EndUse() override {
    for (ObjectSmartPointer<Texture>& frame : _frames) {
      frame->Release();
    }
  }
  UsingPointer<Texture> GetFrame(int index) override {
    Assert(0 <= index && index < size());
    return UsingPointer<Texture>(WeakObjectSmartPointer<Texture>(_frames[static_cast<size_t>(index)]));
  }
  int size() override { return static_cast<int>(_frames.size()); }

  std::vector<ObjectSmartPointer<Texture>> _frames;
};

class ResourceManagerFixture : public NativeTextureFixture {
 protected:
  using CountedTexture = ReferenceCountingTexture<AsIsNativeTexture>;

  void TearDown() override {
    ResourceManager& manager = Core::resourceManager;
    manager.Clear();
    manager._frameAnimations.Clear();
    manager._oldAnimations.Clear();
    manager._strings.clear();
    NativeTextureFixture::TearDown();
  }

  // A reference-counting texture of a plain picture, kept by the manager under id.
  ObjectSmartPointer<Texture> AddCounted(const std::string& id, const std::string& picture = "plain.png") {
    ObjectSmartPointer<Texture> texture(
        new CountedTexture(Element({{"path", WritePlain(picture, 4, 4)}, {"storage", "disk-preload"}})));
    Core::resourceManager._textures[id] = texture;
    return texture;
  }

  // An animation of count counted frames, kept by the manager under id.
  std::vector<ObjectSmartPointer<Texture>> AddAnimation(const std::string& id, int count) {
    std::vector<ObjectSmartPointer<Texture>> frames;
    for (int i = 0; i < count; ++i) {
      frames.push_back(ObjectSmartPointer<Texture>(new CountedTexture(
          Element({{"path", WritePlain(id + std::to_string(i) + ".png", 4, 4)}, {"storage", "disk-preload"}}))));
    }
    Core::resourceManager._animations[id] = ObjectSmartPointer<Animation>(new FrameListAnimation(frames));
    return frames;
  }

  static int Users(const ObjectSmartPointer<Texture>& texture) {
    return static_cast<CountedTexture*>(texture._object)->_referenceCount;
  }
};
