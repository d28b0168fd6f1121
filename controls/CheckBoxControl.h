// CheckBoxControl: a two-state toggle bound to a stored bool variable, with cross-faded looks.
#pragma once

#include "controls/CaptureRule.h"
#include "core/Rect.h"
#include "core/UsingPointer.h"
#include "graphics/SmoothTextureChanger.h"
#include "graphics/Texture.h"
#include "gui/Control.h"
#include "gui/MousePosRememberer.h"
#include "storage/Variable.h"

// The checked state lives only in the variable; the look (unchecked or checked, normal or active
// under the mouse) follows it at the next mouse move. The hit area is the bounding box of every
// pixel opaque in any of the four looks, transparent pixels inside it included. A toggle needs the
// press and the release inside that box.
class CheckBoxControl : public Control, public MousePosRememberer {
 public:
  CheckBoxControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;

  // Whether the remembered mouse position lies in the hit box at the absolute position.
  bool IsMouseInside();
  // Writes the variable and plays "checkbox_change".
  void SetValue(bool value);

  bool IsMouseCapturedByThis() const { return _captureRule.IsMouseCapturedByThis(); }
  Rect GetHitRect() const { return _hitRect; }
  // The look shown, or being faded to last.
  WeakObjectSmartPointer<Texture> GetShownTexture() const;

  UsingPointer<Texture> _uncheckedNormalTexture;
  UsingPointer<Texture> _uncheckedActiveTexture;
  UsingPointer<Texture> _checkedNormalTexture;
  UsingPointer<Texture> _checkedActiveTexture;

 private:
  // The look for the value, active while hovered.
  void ShowLook(bool value, bool hovered);
  void ComputeHitRect();

  CaptureRule _captureRule;
  ObjectSmartPointer<SmoothTextureChanger> _textureChanger;  // cross-fades of 1/7 s
  Rect _hitRect;                                             // relative to the control's position
  ObjectSmartPointer<Variable<bool>> _variable;
};
