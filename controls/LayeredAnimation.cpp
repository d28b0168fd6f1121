// LayeredAnimation: reading "mults.xml", running "mult.lua", the player's step and the clipped drawing of the layers.
#include "controls/LayeredAnimation.h"

#include "app/RectangleTexture.h"
#include "app/RenderDevice.h"
#include "app/ScriptMap.h"
#include "controls/LayerSetScripts.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/XmlDocumentRead.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"

// ---------------------------------------------------------------------------------------------
// LoTexture

LoTexture::LoTexture(const std::string& textureName) {
  texture = Core::resourceManager.GetRectangleTexture(textureName);
  if (textureName.empty() || textureName[0] != '#') {
    // A picture read from its file belongs to no resource table; this object frees it.
    _ownTexture.reset(texture);
  }
  texture->_filter = 1;
  // An unmoved picture has its top left corner at the layer's origin: an image of 100 by 40 gets
  // its centre at (50, 20). The script may overwrite both values later.
  x = texture->_imageWidth * 0.5f;
  y = texture->_imageHeight * 0.5f;
}

// Defined here because the header only declares RectangleTexture, and the unique_ptr needs the
// complete type to delete it.
LoTexture::~LoTexture() = default;

void LoTexture::Do(const std::string& command) {
  if (command == "WrapH") {
    wrapH = true;
  } else if (command == "WrapV") {
    wrapV = true;
  }
}

void LoTexture::Draw() {
  Render::device.BindTexture(*texture);
  // The corner is measured from the pivot, not from the centre. With an image width of 100, rotX
  // 10 and scale 1 it is -60, and the translation below adds x + 10, so without rotation the left
  // edge stays at x - 50 whatever the pivot.
  float x0 = -0.5f * (2.0f * rotX + texture->_imageWidth) * scale;
  float y0 = -0.5f * (2.0f * rotY + texture->_imageHeight) * scale;
  // The quad takes the texture's size because it is drawn with texture coordinates from 0 to 1;
  // the centring above uses the image size, which may differ from it.
  float width = texture->_textureWidth * scale;
  float height = texture->_textureHeight * scale;
  // Negating both the corner and the extent mirrors the quad about the pivot: a quad from -60 to
  // 68 becomes one from 60 to -68. With rotX at 0 this is a mirror about the image centre.
  if (wrapH) {
    x0 = -x0;
    width = -width;
  }
  if (wrapV) {
    y0 = -y0;
    height = -height;
  }
  Render::device.PushMatrix();
  // Moving to the pivot before rotating makes the picture turn about it. The pivot is in unscaled
  // pixels, hence the factor scale.
  Render::device.Translate(x + scale * rotX, y + scale * rotY, 0.0f);
  Render::device.Rotate(&RenderDevice::Z_AXIS, angle);
  Render::device.DrawQuad(D3DXVECTOR3(x0, y0, 0.0f), D3DXVECTOR3(x0 + width, y0, 0.0f),
                          D3DXVECTOR3(x0, y0 + height, 0.0f), D3DXVECTOR3(x0 + width, y0 + height, 0.0f), 0.0f,
                          1.0f, 0.0f, 1.0f);
  Render::device.PopMatrix();
}

// ---------------------------------------------------------------------------------------------
// LoEffect

LoEffect::LoEffect(const std::string& effectName)
    : _effect(new ParticleEffect(Core::particleLibrary.FindEffect(effectName))) {
  _effect->Reset();
}

// Defined here for the same reason as the destructor of LoTexture: ParticleEffect is complete only
// in this file.
LoEffect::~LoEffect() = default;

void LoEffect::Update(float dt) {
  if (isVisible) {
    _effect->Update(dt);
  }
}

void LoEffect::Do(const std::string& command) {
  if (command == "Reset") {
    // The position is copied first, so that it is already the object's current one when the effect
    // restarts, and not the one of the last drawing.
    _effect->positionX = x;
    _effect->positionY = y;
    _effect->Reset();
  }
}

void LoEffect::Draw() {
  // The script may have moved the object since the last frame, so the position is copied at every
  // drawing. The object's own scale and angle play no part here.
  _effect->positionX = x;
  _effect->positionY = y;
  _effect->Draw();
}

// ---------------------------------------------------------------------------------------------
// AnimLayer and LayerSet

void AnimLayer::Load(WeakObjectSmartPointer<XmlElement> xe) {
  for (WeakObjectSmartPointer<XmlElement> child = xe->GetFirstChildElement(); child != NULL;
       child = child->GetNextElement()) {
    const std::string kind = child->GetName();
    const std::string objectName = child->GetStringAttribute("name");
    std::unique_ptr<LayerObject> object;
    if (kind == "Texture") {
      object.reset(new LoTexture(child->GetStringAttribute("texture")));
    } else if (kind == "Effect") {
      object.reset(new LoEffect(child->GetStringAttribute("effect")));
    } else {
      // Once reported, the child is skipped before anything is appended, so the list holds no null
      // objects; Draw, GetObject and the player dereference its entries without a test.
      ReportMisplacedChild(xe, child, "<Texture> and <Effect>");
      continue;
    }
    object->name = objectName;
    objects.push_back(std::move(object));
  }
}

void AnimLayer::Draw() {
  if (!isVisible) {
    return;
  }
  for (const std::unique_ptr<LayerObject>& object : objects) {
    // Each object starts from the layer's transform afresh. The translation comes before the
    // scaling, so the layer's scale enlarges the objects' offsets but not its own: an object at x
    // = 10 in a layer at x = 100 with scale 2 stands at 120.
    Render::device.PushMatrix();
    Render::device.Translate(x, y, 0.0f);
    Render::device.Scale(scale);
    if (object->isVisible) {
      object->Draw();
    }
    Render::device.PopMatrix();
  }
}

LayerObject* AnimLayer::GetObject(const std::string& objectName) {
  for (const std::unique_ptr<LayerObject>& object : objects) {
    if (object->name == objectName) {
      return object.get();
    }
  }
  return nullptr;
}

void LayerSet::Load(WeakObjectSmartPointer<XmlElement> xe) {
  name = xe->GetStringAttribute("name");
  for (WeakObjectSmartPointer<XmlElement> layerXml = xe->GetFirstChildElement("Layer"); layerXml != NULL;
       layerXml = layerXml->GetNextElement("Layer")) {
    std::unique_ptr<AnimLayer> layer(new AnimLayer);
    layer->name = layerXml->GetStringAttribute("name");
    layer->Load(layerXml);
    layers.push_back(std::move(layer));
  }
  // Comes last because the exported table is made from the name and the layers read above.
  ExportToLua();
}

void LayerSet::ExportToLua() {
  if (GetLayerSetScripts() != nullptr) {
    GetLayerSetScripts()->Export(*this);
  }
}

LayerSet::~LayerSet() {
  // The members are still alive while this body runs, so the scripts' side can still read the
  // set's name and layers.
  if (GetLayerSetScripts() != nullptr) {
    GetLayerSetScripts()->Forget(*this);
  }
}

AnimLayer* LayerSet::GetLayer(const std::string& layerName) {
  for (const std::unique_ptr<AnimLayer>& layer : layers) {
    if (layer->name == layerName) {
      return layer.get();
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// LayeredAnimation and its player

LayeredAnimation::LayeredAnimation(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), _layerSet(new LayerSet) {
  _position = Point(WINDOW_X, WINDOW_Y);
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead("mults.xml"));
  _layerSet->Load(document->GetRoot()->GetRequiredChild("LayerSet"));
  // Later sets and elements of other names in the file are ignored, not mistakes.
  document->GetRoot()->MarkAllVisited();
  // The script runs after Load has exported the set, so its top-level code can already use the
  // set's global, and before the calls below, which name functions of the scripts.
  ScriptMap::RunFile("mult.lua");
  // The player's constructor calls "AnimationReset", so that function runs before "AnimationInit".
  Core::controllerManager.addController(new LayeredAnimationPlayer(_layerSet));
  ScriptMap::CallFunction("AnimationInit");
}

void LayeredAnimation::Draw() {
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(_position.x), static_cast<float>(_position.y), 0.0f);
  // The clip rectangle is pushed after the translation and popped before the matrix, so the two
  // are undone in reverse order.
  Render::device.PushClipRect(Rect(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT), CLIP_ALL);
  for (const std::unique_ptr<AnimLayer>& layer : _layerSet->layers) {
    layer->Draw();
  }
  Render::device.PopClipRect();
  Render::device.PopMatrix();
}

LayeredAnimationPlayer::LayeredAnimationPlayer(std::weak_ptr<LayerSet> layerSet)
    : IController("noname"), _layerSet(std::move(layerSet)) {
  ScriptMap::CallFunction("AnimationReset");
}

void LayeredAnimationPlayer::Update(float dt) {
  // The locked pointer keeps the set and its objects alive to the end of this step, even if the
  // script call below leads to the control being destroyed.
  std::shared_ptr<LayerSet> layerSet = _layerSet.lock();
  if (layerSet == nullptr) {
    return;
  }
  // A hidden layer's objects are updated too; the layer's visibility only stops its drawing.
  for (const std::unique_ptr<AnimLayer>& layer : layerSet->layers) {
    for (const std::unique_ptr<LayerObject>& object : layer->objects) {
      object->Update(dt);
    }
  }
  // Called after the updates, so what the script changes here shows in the next drawing and
  // reaches the objects' Update one step later.
  ScriptMap::CallFunctionWithFloat("AnimationDo", dt);
}
