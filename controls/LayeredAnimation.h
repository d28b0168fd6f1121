// LayeredAnimation: a scripted animation of textures and particle effects in layers, shown in a fixed clipped window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Controllers.h"
#include "core/Color.h"
#include "gui/Control.h"

class ParticleEffect;
class RectangleTexture;
class XmlElement;

// One drawable of a layer, moved by the script. Draw, Update and Do do nothing here.
class LayerObject {
 public:
  LayerObject() = default;
  virtual ~LayerObject() = default;
  LayerObject(const LayerObject&) = delete;
  LayerObject& operator=(const LayerObject&) = delete;

  virtual void Draw() {}
  // dt in seconds.
  virtual void Update(float) {}
  // A command of the script; unknown commands are ignored.
  virtual void Do(const std::string&) {}

  std::string name;
  float x = 0.0f;
  float y = 0.0f;
  float scale = 1.0f;
  float angle = 0.0f;  // degrees
  float rotX = 0.0f;   // pivot of rotation away from the image centre, unscaled image pixels
  float rotY = 0.0f;
  bool isVisible = true;
  Color color;  // kept for the script; drawing does not use it
};

// A picture centred on its own image size; "WrapH" and "WrapV" mirror it for good.
class LoTexture : public LayerObject {
 public:
  // textureName: "#" and a resource id, or an image file name.
  explicit LoTexture(const std::string& textureName);
  ~LoTexture() override;

  void Draw() override;
  void Do(const std::string& command) override;

  RectangleTexture* texture = nullptr;  // owned by the resource table for "#" names, else by _ownTexture
  bool wrapH = false;
  bool wrapV = false;

 private:
  std::unique_ptr<RectangleTexture> _ownTexture;  // a texture read from a file for this object alone
};

// An own copy of a particle effect of the library, drawn at the object's position; "Reset" restarts it there.
class LoEffect : public LayerObject {
 public:
  explicit LoEffect(const std::string& effectName);
  ~LoEffect() override;

  void Draw() override;
  // Advances the effect only while the object is visible.
  void Update(float dt) override;
  void Do(const std::string& command) override;

  const ParticleEffect& GetEffect() const { return *_effect; }

 private:
  std::unique_ptr<ParticleEffect> _effect;
};

// Objects drawn in order, moved and scaled together.
class AnimLayer {
 public:
  AnimLayer() = default;
  AnimLayer(const AnimLayer&) = delete;
  AnimLayer& operator=(const AnimLayer&) = delete;

  // Appends an object per child element: "Texture" or "Effect".
  void Load(WeakObjectSmartPointer<XmlElement> xe);
  void Draw();
  // The first object of that name, or null.
  LayerObject* GetObject(const std::string& objectName);

  bool isVisible = true;
  std::string name;
  std::vector<std::unique_ptr<LayerObject>> objects;  // in document order, fixed once loaded
  float x = 0.0f;
  float y = 0.0f;
  float scale = 1.0f;
};

// The layers of one animation, first at the bottom; the script sees them through a global named after the set.
class LayerSet {
 public:
  LayerSet() = default;
  // Takes the set's global away from the scripts, which must not reach freed layers and objects.
  ~LayerSet();
  LayerSet(const LayerSet&) = delete;
  LayerSet& operator=(const LayerSet&) = delete;

  // Reads the "LayerSet" element and exports the set to Lua.
  void Load(WeakObjectSmartPointer<XmlElement> xe);
  // Sets the global named after the set to a table of its layers and objects (references, not copies).
  void ExportToLua();
  // The first layer of that name, or null.
  AnimLayer* GetLayer(const std::string& layerName);

  std::string name;
  std::vector<std::unique_ptr<AnimLayer>> layers;  // in document order, fixed once loaded
};

// The control: the layer set of "mults.xml", moved by "mult.lua", in the window (0, 0, 300, 250) at (70, 520).
class LayeredAnimation : public MouseTransparentControl {
 public:
  static const int WINDOW_X = 70;
  static const int WINDOW_Y = 520;
  static const int WINDOW_WIDTH = 300;
  static const int WINDOW_HEIGHT = 250;

  LayeredAnimation(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float) override {}

  LayerSet& GetLayerSet() { return *_layerSet; }

 private:
  // Shared only so that the player can see when the control is gone.
  std::shared_ptr<LayerSet> _layerSet;
};

// Updates the objects of a set, then calls "AnimationDo" with the step, every frame.
class LayeredAnimationPlayer : public IController {
 public:
  // Calls "AnimationReset".
  explicit LayeredAnimationPlayer(std::weak_ptr<LayerSet> layerSet);

  void Update(float dt) override;
  // True once the control that owns the set is gone; nothing is driven and no script is called after.
  bool IsFinished() override { return _layerSet.expired(); }

 private:
  std::weak_ptr<LayerSet> _layerSet;
};
