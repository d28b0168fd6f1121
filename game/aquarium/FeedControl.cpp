// FeedControl: reading the parts, the purchase looks, the swaying bubble and the filling and draining time bar.
#include "game/aquarium/FeedControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/Math.h"
#include "game/aquarium/DecorRules.h"
#include "graphics/ResourceManager.h"
#include "storage/PermanentStorage.h"

namespace {

// The bubble sways on a circle of about 3 pixels, a turn every 4 to 12 seconds.
Wobble BubbleWobble() { return Wobble(3.0f, 0.0f, Math::PI / 6.0f, Math::PI / 2.0f); }

// A mesh's rows count upwards from its lower edge; the feeder's rows are counted from the picture's
// top edge, so row 0 is the top.
int FromTop(int row, int rows) { return rows - row; }

}  // namespace

FeedControl::FeedControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : BaseComfortControl(parent, xe), _wobbles(MESH_CELLS * MESH_CELLS, BubbleWobble()), _cycle(CYCLE_TIME) {
  WeakObjectSmartPointer<XmlElement> usual = Child(xe, "usual");
  _usualBubble = ReadPart(usual, "bubble", "bubbleX", "bubbleY");
  _usualBase = ReadPart(usual, "base", "", "");
  WeakObjectSmartPointer<XmlElement> upgraded = Child(xe, "upgraded");
  _upgradedBubble = ReadPart(upgraded, "bubble", "bubbleX", "bubbleY");
  _timeLine = ReadPart(upgraded, "timeLine", "timeLineX", "timeLineY");
  _upgradedBase = ReadPart(upgraded, "base", "", "");
  WeakObjectSmartPointer<XmlElement> upgradedPosition = Child(xe, "upgradedPosition");
  _upgradedBase.point = upgradedPosition->GetPoint();
  _effectPoint = Child(xe, "EffPoint")->GetPoint();
  FeedControl::AfterPlayerChange();
}

FeedControl::~FeedControl() noexcept(false) { BeforeDestruction(); }

FeedControl::Part FeedControl::ReadPart(WeakObjectSmartPointer<XmlElement> element, const std::string& textureAttribute,
                                        const std::string& xAttribute, const std::string& yAttribute) {
  Part part;
  part.texture = Core::resourceManager.GetTexture(element->GetStringAttribute(textureAttribute)).GetPointer();
  part.point = xAttribute.empty() ? Point(0, 0) : decor::ReadOffset(element, xAttribute, yAttribute);
  return part;
}

ObjectSmartPointer<TextureMesh> FeedControl::NewMesh(const Part& part) {
  return ObjectSmartPointer<TextureMesh>(new TextureMesh(part.texture.GetPointer(), MESH_CELLS, MESH_CELLS, 1.0f, 1.0f));
}

void FeedControl::AfterPlayerChange() {
  BaseComfortControl::AfterPlayerChange();
  if (!_isBought) {
    return;
  }
  if (_upgrade == 1) {
    _bubbleMesh = NewMesh(_upgradedBubble);
    _timeLineMesh = NewMesh(_timeLine);
  } else {
    _bubbleMesh = NewMesh(_usualBubble);
  }
}

void FeedControl::OnBuy() {
  BaseComfortControl::OnBuy();
  _buyFlare.Start(FLARE_LIFE);
  _bubbleMesh = NewMesh(_usualBubble);
  PermanentStorage::SetLocalBool("Fish feeder bought", true);
  comfort::StartEffectAt(_effects, "BuyFeed", _effectPoint);
}

void FeedControl::OnUpgrade() {
  BaseComfortControl::OnUpgrade();
  _upgradeFlare.Start(FLARE_LIFE);
  _bubbleMesh = NewMesh(_upgradedBubble);
  _timeLineMesh = NewMesh(_timeLine);
  comfort::StartEffectAt(_effects, "UpgradeFeed", _effectPoint);
}

void FeedControl::Update(float dt) {
  if (!_isBought) {
    return;
  }
  _buyFlare.Update(dt);
  _upgradeFlare.Update(dt);
  // The third column and row stay at rest, so only the bubble's top-left part sways.
  for (int i = 0; i < MESH_CELLS; ++i) {
    for (int j = 0; j < MESH_CELLS; ++j) {
      Wobble& wobble = _wobbles[static_cast<size_t>(i * MESH_CELLS + j)];
      wobble.Update(dt);
      const int row = FromTop(j, MESH_CELLS);
      _bubbleMesh->GetPoint(i, row) = _bubbleMesh->GetBasePoint(i, row) + wobble.offset;
    }
  }
  _cycle.Advance(dt);
}

void FeedControl::Draw() {
  if (!_isBought) {
    return;
  }
  comfort::DrawPurchaseLooks(_buyFlare, _upgradeFlare, _upgrade == 1,
                             [this](bool upgraded) { DrawSet(upgraded); });
  // The effects carry screen positions of their own.
  _effects.DrawAll();
}

void FeedControl::DrawSet(bool upgraded) {
  comfort::PushTranslation(GetAbsolutePosition());
  DrawBubble(upgraded ? _upgradedBubble : _usualBubble);
  const Part& base = upgraded ? _upgradedBase : _usualBase;
  base.texture->Draw(base.point.x, base.point.y);
  if (upgraded) {
    DrawTimeLine();
  }
  Render::device.PopMatrix();
}

void FeedControl::DrawBubble(const Part& bubble) {
  comfort::PushTranslation(bubble.point);
  _bubbleMesh->Draw();
  Render::device.PopMatrix();
}

// Over the first eleventh of a cycle the bar fades in from its opaque bottom edge, its top edge before
// its middle; over the rest it drains
// to the left through a clip. A bar narrower than one pixel is not drawn: the clip needs a width.
void FeedControl::DrawTimeLine() {
  const float r = 1.0f - _cycle.GetShare();
  const Rect size = _timeLine.texture->GetRectangle();
  const int width = Math::round(static_cast<float>(size.width) * r * 1.1f);
  if (width < 1) {
    return;
  }
  comfort::PushTranslation(_timeLine.point);
  if (r * 1.1f <= 1.0f) {
    Render::device.PushClipRect(Rect(0, 0, width, size.height), CLIP_ALL);
    _timeLine.texture->Draw(0, 0);
    Render::device.PopClipRect();
  } else {
    const float k = (r * 1.1f - 1.0f) * 10.0f;
    const int row0 = k >= 0.5f ? Math::round((1.0f - 2.0f * (k - 0.5f)) * 255.0f) : 255;
    const int row1 = k >= 0.5f ? 0 : Math::round((1.0f - 2.0f * k) * 255.0f);
    for (int i = 0; i <= MESH_CELLS; ++i) {
      _timeLineMesh->GetAlpha(i, FromTop(0, MESH_CELLS)) = static_cast<uint8_t>(row0);
      _timeLineMesh->GetAlpha(i, FromTop(1, MESH_CELLS)) = static_cast<uint8_t>(row1);
    }
    _timeLineMesh->Draw();
  }
  Render::device.PopMatrix();
}
