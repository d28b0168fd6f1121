// ExtendedWaterPlantControl: a floor item of picture layers that sway as meshes, rock, glow or stand still.
#pragma once

#include <string>
#include <vector>

#include "core/ObjectSmartPointer.h"
#include "core/Point.h"
#include "core/UsingPointer.h"
#include "game/aquarium/BottomControl.h"
#include "graphics/FlarePosition.h"
#include "graphics/Texture.h"
#include "graphics/TextureMesh.h"
#include "graphics/Wobble.h"

// One picture of a plant. Two or more wobble lists make a mesh layer (the swaying mesh first, the
// still lower strip second), exactly one a rotation layer; without wobbles a layer with a flare timer
// glows additively, one without stands still.
struct PlantLayer {
  std::vector<ObjectSmartPointer<TextureMesh>> _meshes;
  std::vector<std::vector<Wobble>> _wobbles;  // mesh: [column][row]; rotation: one list of one
  int _x = 0;
  int _y = 0;
  int _bottomStaticLine = 0;
  float _maxShift = 0.0f;
  std::string _textureId;
  int _pivotX = 0;
  int _pivotY = 0;
  bool _cyclic = false;
  float _angle = 0.0f;  // degrees
  ObjectSmartPointer<FlarePosition> _flare;

  bool IsMesh() const { return _wobbles.size() >= 2; }
  bool IsRotation() const { return _wobbles.size() == 1; }
  bool IsFlare() const { return _wobbles.empty() && _flare != NULL; }
};

// Built from "layers" (one "mesh", "rotation", "flare" or "static" element per layer, drawn in
// order), the optional "disallowed" sign centre (without it the plant is fixed: it ignores the mouse
// and is never saved), "canBeMirrored" and "mirror", and for a purchase "createInDragging" ("x",
// "y", "replyTo"), which starts the plant dragging under that mouse position. A right-click mirrors it
// or plays "not_allow". Dragged outside the floor band, it shows the "placement_disallowed" sign.
class ExtendedWaterPlantControl : public BottomControl {
 public:
  // The kinds of layer, each an element of <layers>.
  enum class LayerKind { MESH, ROTATION, FLARE, STATIC };

  ExtendedWaterPlantControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;
  // Null while fixed and while a purchase is not placed yet; an owned plant is saved at its rest
  // position, also while it is dragged or waits on the basket, so that a save then cannot lose it.
  ObjectSmartPointer<XmlElement> SaveToXml() override;
  std::string GetKindName() override { return PLANT_KIND; }
  float GetX() override { return static_cast<float>(_position.x); }
  float GetY() override { return static_cast<float>(_position.y - _groundLine); }
  // The first layer with a positive extent decides, times the perspective scale.
  float GetWidth() override;
  float GetHeight() override;
  bool IsUnderMouse() override;
  // "mirror" flips the plant when it may be mirrored, else plays "not_allow".
  void AcceptTankMessage(const std::string& message) override;
  bool HitTest(int x, int y) override;

  bool IsFixed() const { return _isFixed; }
  bool IsMirrored() const { return _isMirrored; }
  const std::vector<PlantLayer>& GetLayers() const { return _layers; }
  // Whether the "not allowed" sign shows now: dragged where a release would not leave the plant,
  // unless over an active basket.
  bool IsSignShown();
  // The alpha multiplier a flare layer is drawn with now: 0 between flares.
  static float FlareAlpha(const FlarePosition& flare);

 private:
  void ReadLayer(WeakObjectSmartPointer<XmlElement> xe, LayerKind kind);
  void StartPurchaseDrag(WeakObjectSmartPointer<XmlElement> xe);
  void DrawLayer(PlantLayer& layer);

  std::vector<PlantLayer> _layers;
  bool _isFixed;
  Point _disallowedCenter;
  UsingPointer<Texture> _disallowedTexture;
  bool _canBeMirrored;
  bool _isMirrored;
};
