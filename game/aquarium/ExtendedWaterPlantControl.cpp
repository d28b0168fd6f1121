// ExtendedWaterPlantControl: reading the layers, their sway, drawing with fog and mirroring, hit test, saving and the purchase start.
#include "game/aquarium/ExtendedWaterPlantControl.h"

#include <algorithm>
#include <cmath>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/FPoint.h"
#include "core/Math.h"
#include "core/ReadingContext.h"
#include "graphics/ResourceManager.h"

namespace {

// The most cells a swaying mesh may have along each side.
constexpr int MAX_MESH_CELLS = 64;
// The widest sway of a mesh layer's top, in pixels, and the widest rocking of a rotation layer, in
// degrees (for a cyclic one, its turning speed's factor).
constexpr float MAX_SWAY = 200.0f;
constexpr float MAX_ROCK = bounds::TURN_DEGREES;

using LayerKind = ExtendedWaterPlantControl::LayerKind;

// The element names of the layers.
constexpr DataWord<LayerKind> LAYER_WORDS[] = {{"mesh", LayerKind::MESH},
                                               {"rotation", LayerKind::ROTATION},
                                               {"flare", LayerKind::FLARE},
                                               {"static", LayerKind::STATIC}};

// The child joins the parent before it is filled. The returned pointer shares that same element,
// so attributes the caller sets afterwards still land in the tree.
ObjectSmartPointer<XmlElement> NewChild(const ObjectSmartPointer<XmlElement>& parent, const std::string& name) {
  ObjectSmartPointer<XmlElement> child(new XmlElement(name));
  parent->AddChildNode(child);
  return child;
}

// A rotation layer stands on its pivot, so only half its picture counts.
int LayerExtent(const PlantLayer& layer, bool horizontal) {
  // The first mesh is enough here: both meshes of a mesh layer are built from the same picture, so
  // its whole height counts, the still strip included.
  const Rect size = layer._meshes.front()->GetTexture()->GetRectangle();
  const int full = horizontal ? size.width : size.height;
  const int offset = horizontal ? layer._x : layer._y;
  // A picture 100 wide at x = -20 reaches 80 as a static layer but only 30 as a rotation layer.
  // The result may be 0 or negative when the offset is negative.
  return (layer.IsRotation() ? full / 2 : full) + offset;
}

// The first layer that reaches out from the plant's corner gives its size; 0 when none does.
float FirstScaledExtent(const std::vector<PlantLayer>& layers, bool horizontal, float scale) {
  // Width and height are searched separately, so they may come from different layers. With extents
  // -5 and 120 and a scale of 0.5, the first layer is skipped and the result is 60.
  for (const PlantLayer& layer : layers) {
    const int extent = LayerExtent(layer, horizontal);
    if (extent > 0) {
      return static_cast<float>(extent) * scale;
    }
  }
  return 0.0f;
}

}  // namespace

// The steps depend on their order. The layers come first because a purchase is centred by their
// size, and "disallowed" comes before "createInDragging" because only it clears _isFixed; while
// that is set, MouseDown ignores the press that starts the drag.
ExtendedWaterPlantControl::ExtendedWaterPlantControl(WeakObjectSmartPointer<Control> parent,
                                                     WeakObjectSmartPointer<XmlElement> xe)
    : BottomControl(parent, xe),
      _isFixed(true),
      _disallowedCenter(0, 0),
      _disallowedTexture(Core::resourceManager.GetTexture("placement_disallowed")),
      _canBeMirrored(xe->GetBoolAttributeOrDef("canBeMirrored", false)),
      _isMirrored(xe->GetBoolAttributeOrDef("mirror", false)) {
  ReadChildren(xe->GetRequiredChild("layers"), ChildCount::ANY, LAYER_WORDS,
               [this](WeakObjectSmartPointer<XmlElement> layer, LayerKind kind) { ReadLayer(layer, kind); });
  WeakObjectSmartPointer<XmlElement> disallowed = xe->GetFirstChildElement("disallowed");
  if (disallowed != NULL) {
    _disallowedCenter.x = ReadAttribute(disallowed, "centerX", TANK_COORDINATE);
    _disallowedCenter.y = ReadAttribute(disallowed, "centerY", TANK_COORDINATE);
    _isFixed = false;
  }
  WeakObjectSmartPointer<XmlElement> createInDragging = xe->GetFirstChildElement("createInDragging");
  if (createInDragging != NULL) {
    if (_isFixed) {
      // A fixed plant never takes the mouse, so a purchase of it could never be placed.
      ReportMisplacedChild(xe, createInDragging, "no <disallowed>: a plant without it is fixed");
      return;
    }
    StartPurchaseDrag(createInDragging);
  }
}

// The kind itself is not stored. Each branch fills _wobbles and _flare so that IsMesh, IsRotation
// and IsFlare recognise the layer later, and a new kind must stay distinguishable by these tests.
void ExtendedWaterPlantControl::ReadLayer(WeakObjectSmartPointer<XmlElement> xe, LayerKind kind) {
  ReadingContext context(xe);
  _layers.emplace_back();
  PlantLayer& layer = _layers.back();
  layer._textureId = xe->GetStringAttribute("textureId");
  layer._x = ReadAttribute(xe, "x", TANK_COORDINATE);
  layer._y = ReadAttribute(xe, "y", TANK_COORDINATE);
  UsingPointer<Texture> texture = Core::resourceManager.GetTexture(layer._textureId);
  WeakObjectSmartPointer<Texture> picture = texture.GetPointer();
  if (kind == LayerKind::MESH) {
    // The still strip and the swaying mesh share the picture's height at this row.
    layer._bottomStaticLine =
        ReadAttribute(xe, "bottomStaticLine", Between(0, picture->GetRectangle().height));
    // The lower limit of 1 matters: one column has two vertex columns and so two wobble lists, the
    // fewest that IsMesh accepts.
    const int rows = ReadAttribute(xe, "meshHeight", Between(1, MAX_MESH_CELLS));
    const int columns = ReadAttribute(xe, "meshWidth", Between(1, MAX_MESH_CELLS));
    layer._maxShift = ReadAttribute(xe, "maxShift", Between(0.0f, MAX_SWAY));
    // The share of the picture given to the still strip. With a height of 200 and a line at 50 the
    // split is 0.25: the strip takes 0 to 0.25, the swaying mesh 0.25 to 1.
    const float split = static_cast<float>(layer._bottomStaticLine) / static_cast<float>(picture->GetRectangle().height);
    ObjectSmartPointer<TextureMesh> swaying(new TextureMesh(picture, columns, rows, 0.0f, 1.0f, split, 1.0f));
    // The swaying mesh must go in first: Update moves the front mesh, and SaveToXml takes the cell
    // counts from it. The still strip has one cell only.
    layer._meshes.push_back(swaying);
    layer._meshes.push_back(ObjectSmartPointer<TextureMesh>(new TextureMesh(picture, 1, 1, 0.0f, 1.0f, 0.0f, split)));
    const float h = static_cast<float>(swaying->_bounds.height);
    const float line = static_cast<float>(layer._bottomStaticLine);
    // Both loops include their upper bound, because a mesh of n cells has n + 1 vertices along a
    // side.
    for (int i = 0; i <= columns; ++i) {
      layer._wobbles.emplace_back();
      for (int j = 0; j <= rows; ++j) {
        const float by = swaying->GetBasePoint(i, j).GetY();
        if (by <= line) {
          // A still vertex gets a wobble of zero size instead of none, so that the list indices
          // stay equal to the mesh's column and row in Update.
          layer._wobbles.back().push_back(Wobble(0.0f, 0.0f, 0.0f, 0.0f));
        } else {
          // The sway grows from the still line upward; by > line implies h > line.
          const float a = layer._maxShift * std::sqrt((by - line) / (h - line));
          layer._wobbles.back().push_back(Wobble(a, a, 0.0f, Math::NEAREST_PI / 2.0f));
        }
      }
    }
  } else if (kind == LayerKind::ROTATION) {
    layer._pivotX = ReadAttribute(xe, "pivotX", TANK_COORDINATE);
    layer._pivotY = ReadAttribute(xe, "pivotY", TANK_COORDINATE);
    layer._maxShift = ReadAttribute(xe, "maxShift", Between(0.0f, MAX_ROCK));
    layer._cyclic = xe->GetBoolAttribute("cyclic");
    layer._meshes.push_back(ObjectSmartPointer<TextureMesh>(new TextureMesh(picture, 1, 1, 1.0f, 1.0f)));
    // A cyclic layer takes only the speed range from its wobble, never the offset, so its size is
    // 0. It still needs the wobble, as a single list is what marks a rotation layer.
    const float a = layer._cyclic ? 0.0f : layer._maxShift;
    layer._wobbles.push_back({Wobble(a, 0.0f, Math::NEAREST_PI / 6.0f, Math::NEAREST_PI / 2.0f)});
  } else if (kind == LayerKind::FLARE) {
    // The timer reads its settings from the layer's own element, and SaveToXml writes them back
    // onto the same kind of element.
    layer._flare = ObjectSmartPointer<FlarePosition>(new FlarePosition(xe));
    layer._meshes.push_back(ObjectSmartPointer<TextureMesh>(new TextureMesh(picture, 1, 1, 1.0f, 1.0f)));
  } else {
    layer._meshes.push_back(ObjectSmartPointer<TextureMesh>(new TextureMesh(picture, 1, 1, 1.0f, 1.0f)));
  }
}

// The purchase is taken wherever the synthesised press falls, so the plant's own press starts the drag.
void ExtendedWaterPlantControl::StartPurchaseDrag(WeakObjectSmartPointer<XmlElement> xe) {
  // Read into a local first, since C++ leaves open which of two calls in one argument list runs
  // first.
  const int x = ReadAttribute(xe, "x", TANK_COORDINATE);
  const Point m(x, ReadAttribute(xe, "y", TANK_COORDINATE));
  RememberMousePos(m);
  // A name here also marks the plant as a purchase not placed yet, which SaveToXml leaves out.
  _replyTo = xe->GetStringAttribute("replyTo");
  if (_replyTo.empty()) {
    ReportBadAttribute(xe, "replyTo", "the name of the icon the purchase reports to");
    return;
  }
  const Point p = GetParentAbsolutePosition();
  // The lowest y allowed for the plant, in absolute coordinates like the mouse; the position
  // itself is relative to the parent, hence the subtraction of p.y below.
  const int floor = p.y + _groundLine + BAND_FRONT;
  int h = static_cast<int>(GetHeight());
  // A first estimate of the height. The perspective scale goes with the position, so the plant is
  // put at about the right y before its size is measured again and the final position set. With
  // m.y 100, h 60, floor 90 and p.y 10, the result is max(70, 90) - 10 = 80.
  _position.y = std::max(m.y - h / 2, floor) - p.y;
  const int w = static_cast<int>(GetWidth());
  h = static_cast<int>(GetHeight());
  _position.x = m.x - w / 2 - p.x;
  _position.y = std::max(m.y - h / 2, floor) - p.y;
  ObjectSmartPointer<MouseDownEvent> press(new MouseDownEvent(false));
  WeakObjectSmartPointer<MouseDownEvent> mouseEvent(press);
  // During construction this call reaches this class's MouseDown, which passes the press on
  // because _isFixed is already false. The press has to end up captured, or the drag has not
  // begun.
  MouseDown(mouseEvent);
  Assert(mouseEvent->IsMouseCaptured());
}

void ExtendedWaterPlantControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (!_isFixed) {
    BottomControl::MouseDown(event);
  }
}

void ExtendedWaterPlantControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  if (!_isFixed) {
    BottomControl::MouseUp(event);
  }
}

void ExtendedWaterPlantControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  if (!_isFixed) {
    BottomControl::MouseMove(event);
  }
}

float ExtendedWaterPlantControl::GetWidth() { return FirstScaledExtent(_layers, true, GetScale()); }

float ExtendedWaterPlantControl::GetHeight() { return FirstScaledExtent(_layers, false, GetScale()); }

// Undoes the steps of Draw to find the picture point under the position. Each layer's picture is
// tested at rest: the sway of a mesh is not followed, and a flare layer counts even while its glow
// is gone.
bool ExtendedWaterPlantControl::HitTest(int x, int y) {
  if (_isMirrored) {
    // Dividing by the scale gives back the width in picture pixels. A width of 40 at scale 0.5 is
    // 80, so x = 10 becomes 70.
    x = static_cast<int>(GetWidth() / GetScale()) - x;
  }
  for (const PlantLayer& layer : _layers) {
    // Adding _groundLine reverses the downward shift that Draw applies to all layers.
    const FPoint local(static_cast<float>(x - layer._x), static_cast<float>(y + _groundLine - layer._y));
    WeakObjectSmartPointer<Texture> texture = layer._meshes.front()->GetTexture();
    Point tested(static_cast<int>(local._x), static_cast<int>(local._y));
    if (layer.IsRotation()) {
      // The layer's position is where its pivot sits, so the point is turned back around it, then
      // moved by the pivot into the picture. A point exactly on the layer's position gives the
      // pivot at any angle.
      const FPoint turned = local.Rotate(-layer._angle * Math::NEAREST_PI / 180.0f);
      tested = Point(static_cast<int>(turned._x) + layer._pivotX, static_cast<int>(turned._y) + layer._pivotY);
    }
    if (texture->IsPointOpaque(tested)) {
      return true;
    }
  }
  return false;
}

bool ExtendedWaterPlantControl::IsUnderMouse() {
  // A plant that never saw the mouse (a fixed one) is under no mouse position.
  if (!_isSet) {
    return false;
  }
  const Point m = GetLastMousePos();
  const Point absolute = GetAbsolutePosition();
  return HitTest(m.x - absolute.x, m.y - absolute.y);
}

void ExtendedWaterPlantControl::AcceptTankMessage(const std::string& message) {
  if (message != "mirror") {
    return;
  }
  // The flag guards only the flipping: a plant read with "mirror" set is drawn mirrored whether or
  // not it may be mirrored.
  if (_canBeMirrored) {
    _isMirrored = !_isMirrored;
  } else {
    Sound::soundSystem.PlaySample("not_allow");
  }
}

void ExtendedWaterPlantControl::Update(float dt) {
  BottomControl::Update(dt);
  for (PlantLayer& layer : _layers) {
    if (layer.IsMesh()) {
      TextureMesh& mesh = *layer._meshes.front().operator->();
      for (size_t i = 0; i < layer._wobbles.size(); ++i) {
        for (size_t j = 0; j < layer._wobbles[i].size(); ++j) {
          Wobble& wobble = layer._wobbles[i][j];
          wobble.Update(dt);
          const int column = static_cast<int>(i);
          const int row = static_cast<int>(j);
          const FPoint base = mesh.GetBasePoint(column, row);
          // Each vertex is set from its base point, not its last place, so offsets never add up.
          // The vertical sway is damped: base (40, 90) with offset (10, -10) gives (50, 87).
          mesh.GetPoint(column, row) = FPoint(base._x + wobble.offset._x, base._y + 0.3f * wobble.offset._y);
        }
      }
    } else if (layer.IsRotation()) {
      Wobble& wobble = layer._wobbles.front().front();
      wobble.Update(dt);
      if (layer._cyclic) {
        // A new speed is drawn at each update, so the turning is slightly uneven, and the angle
        // keeps growing without being wrapped. A speed of 1 with maxShift 30 and dt 0.1 adds 3
        // degrees.
        layer._angle += math::random(wobble.minSpeed, wobble.maxSpeed) * layer._maxShift * dt;
      } else {
        layer._angle = wobble.offset._x;
      }
    } else if (layer.IsFlare()) {
      layer._flare->Update(dt);
    }
  }
}

// The share runs from 0 to 1 through a flare and stands at 1 between flares, so the glow rises and
// falls once per flare and is gone in between.
float ExtendedWaterPlantControl::FlareAlpha(const FlarePosition& flare) {
  // With a life of 2 seconds, 2 remaining gives share 0 and alpha 0, 1 remaining gives 0.5 and
  // alpha 1, and 0.5 remaining gives 0.75 and about 0.71. A life of 0 skips the division and gives
  // 0.
  const float remaining = flare._flareCounter;
  float share = 1.0f;
  if (flare._flareLife > 0 && 0 <= remaining && remaining <= flare._flareLife) {
    share = 1.0f - remaining / flare._flareLife;
  }
  // sin(pi) in single precision is a hair below 0.
  return std::max(0.0f, std::sin(share * Math::NEAREST_PI));
}

bool ExtendedWaterPlantControl::IsSignShown() {
  return _isInDragging && !_isOverBasket && !CanStandAt(_position);
}

void ExtendedWaterPlantControl::Draw() {
  // This return also suppresses the sign, not just the layers.
  if (_isOverBasket || ((_isSelling || _isCancellingPurchase) && _isIconShowing)) {
    return;
  }
  const Point absolute = GetAbsolutePosition();
  const float scale = GetScale();
  Render::device.PushMatrix();
  // The device's linear fog turns this depth into the plant's fog amount.
  Render::device.Translate(0.0f, 0.0f, GetFogRate() * 1999.8f - 999.9f);
  Render::device.Translate(static_cast<float>(absolute.x), static_cast<float>(absolute.y), 0.0f);
  if (_isMirrored) {
    // Mirrors about the plant's middle. The step stands outside the scaling below, so it needs the
    // scaled width: at width 60, x = 10 moves to -20, flips to 20 and ends at 50.
    const float half = GetWidth() * 0.5f;
    Render::device.Translate(half, 0.0f, 0.0f);
    Render::device.ScaleXYZ(-1.0f, 1.0f, 1.0f);
    Render::device.Translate(-half, 0.0f, 0.0f);
  }
  Render::device.ScaleXYZ(scale, scale, 1.0f);
  // Applied inside the scaling, this puts the picture's height _groundLine onto the plant's
  // position at any scale, so the plant keeps its footing as its size changes.
  Render::device.Translate(0.0f, static_cast<float>(-_groundLine), 0.0f);
  for (PlantLayer& layer : _layers) {
    Render::device.PushMatrix();
    Render::device.Translate(static_cast<float>(layer._x), static_cast<float>(layer._y), 0.0f);
    DrawLayer(layer);
    Render::device.PopMatrix();
  }
  // The matrix is restored before the sign is drawn, so the sign keeps its own size and is neither
  // mirrored nor moved in depth.
  Render::device.PopMatrix();
  if (IsSignShown()) {
    const Rect sign = _disallowedTexture.GetPointer()->GetRectangle();
    // Only the centre follows the scale: at 0.5, a centre of 60 and a sign 40 wide give 30 - 20 =
    // 10.
    const int x = static_cast<int>(scale * static_cast<float>(_disallowedCenter.x) - static_cast<float>(sign.width) / 2.0f);
    const int y =
        static_cast<int>(scale * static_cast<float>(_disallowedCenter.y) - static_cast<float>(sign.height) / 2.0f);
    _disallowedTexture.GetPointer()->Draw(absolute.x + x, absolute.y + y);
  }
}

// Moves the current matrix without restoring it, so the caller must push and pop around each call.
void ExtendedWaterPlantControl::DrawLayer(PlantLayer& layer) {
  IDirect3DDevice8* device = Render::device._d3dDevice;
  if (layer.IsFlare()) {
    // Additive blending, which only brightens what lies behind. The usual blending must be set
    // again below, or whatever is drawn next would glow too. This branch returns without turning
    // the fog on.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    Render::device.PushAlpha(FlareAlpha(*layer._flare.operator->()));
    layer._meshes.front()->Draw();
    Render::device.PopAlpha();
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    return;
  }
  device->SetRenderState(D3DRS_FOGENABLE, TRUE);
  if (layer.IsMesh()) {
    layer._meshes[1]->Draw();
    // Lifts the swaying mesh by the height of the still strip, so that the two meet at the line.
    Render::device.Translate(0.0f, static_cast<float>(layer._bottomStaticLine), 0.0f);
    layer._meshes[0]->Draw();
  } else if (layer.IsRotation()) {
    // The later call acts on the picture first: it is shifted so that its pivot lies at the
    // origin, then turned. Swapping the two would turn it around its corner and no longer match
    // HitTest.
    Render::device.Rotate(&RenderDevice::Z_AXIS, layer._angle);
    Render::device.Translate(static_cast<float>(-layer._pivotX), static_cast<float>(-layer._pivotY), 0.0f);
    layer._meshes.front()->Draw();
  } else {
    layer._meshes.front()->Draw();
  }
  device->SetRenderState(D3DRS_FOGENABLE, FALSE);
}

ObjectSmartPointer<XmlElement> ExtendedWaterPlantControl::SaveToXml() {
  if (_isFixed || !_replyTo.empty()) {
    return ObjectSmartPointer<XmlElement>();
  }
  // The names written from here on must match those the constructor and ReadLayer read, or a saved
  // plant cannot be rebuilt.
  ObjectSmartPointer<XmlElement> xml(new XmlElement("ExtendedWaterPlantControl"));
  ObjectSmartPointer<XmlElement> position = NewChild(xml, "position");
  position->SetIntAttribute("x", _restPosition.x);
  position->SetIntAttribute("y", _restPosition.y);
  NewChild(xml, "shopItem")->SetStringAttribute("tankItemId", _tankItemId);
  NewChild(xml, "fog")->SetBoolAttribute("enabled", _isFogEnabled);
  NewChild(xml, "ground")->SetIntAttribute("groundLine", _groundLine);
  NewChild(xml, "icon")->SetStringAttribute("textureId", _iconTextureId);
  xml->SetBoolAttribute("canBeMirrored", _canBeMirrored);
  xml->SetBoolAttribute("mirror", _isMirrored);
  ObjectSmartPointer<XmlElement> layers = NewChild(xml, "layers");
  // The order is kept, as it decides both what covers what and which layer gives the size. Wobble
  // states and the current angle are not written, so a restored rotation layer starts from angle
  // 0.
  for (const PlantLayer& layer : _layers) {
    ObjectSmartPointer<XmlElement> element;
    if (layer.IsMesh()) {
      element = NewChild(layers, "mesh");
      element->SetFloatAttribute("maxShift", layer._maxShift);
      element->SetIntAttribute("bottomStaticLine", layer._bottomStaticLine);
      element->SetIntAttribute("meshWidth", layer._meshes.front()->_columns);
      element->SetIntAttribute("meshHeight", layer._meshes.front()->_rows);
    } else if (layer.IsRotation()) {
      element = NewChild(layers, "rotation");
      element->SetFloatAttribute("maxShift", layer._maxShift);
      element->SetBoolAttribute("cyclic", layer._cyclic);
      element->SetIntAttribute("pivotX", layer._pivotX);
      element->SetIntAttribute("pivotY", layer._pivotY);
    } else if (layer.IsFlare()) {
      element = NewChild(layers, "flare");
      layer._flare->WriteAttributes(element);
    } else {
      element = NewChild(layers, "static");
    }
    element->SetStringAttribute("textureId", layer._textureId);
    element->SetIntAttribute("x", layer._x);
    element->SetIntAttribute("y", layer._y);
  }
  // Written even for a centre of (0, 0): its mere presence keeps the restored plant movable, while
  // without it the plant would come back fixed. No "createInDragging" is written, so loading
  // starts no drag.
  ObjectSmartPointer<XmlElement> disallowed = NewChild(xml, "disallowed");
  disallowed->SetIntAttribute("centerX", _disallowedCenter.x);
  disallowed->SetIntAttribute("centerY", _disallowedCenter.y);
  return xml;
}
