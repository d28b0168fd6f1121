// SliderControl: a horizontal slider bound to a stored float rate in 0..1, drawn as bar back, filled front and button.
#pragma once

#include "controls/CaptureRule.h"
#include "core/UsingPointer.h"
#include "graphics/SmoothTextureChanger.h"
#include "graphics/Texture.h"
#include "gui/Control.h"
#include "gui/MousePosRememberer.h"
#include "storage/Variable.h"

// The value is always a whole-pixel button place: every press, move and draw starts from the
// button x of the stored rate and writes the rate of the x it arrived at back. The user drags the
// button, or presses the bar to make the button jump under the mouse and drags from there.
class SliderControl : public Control, public MousePosRememberer {
 public:
  SliderControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;

  // The button's left edge relative to the slider for the stored rate.
  int GetButtonX();
  // Stores the rate of that button place, unless the stored rate already stands there.
  void SetButtonX(int buttonX);

  bool IsMouseCapturedByThis() const { return _captureRule.IsMouseCapturedByThis(); }
  bool IsActive() const { return _isActive; }

 private:
  // Over the opaque pixels of the back or of the button at buttonX, in the active or normal looks.
  bool IsMouseInActive(int buttonX);
  bool IsMouseInNormal(int buttonX);
  bool IsMouseInActiveButton(int buttonX);
  // The remembered mouse position relative to the slider.
  Point MouseInSlider();
  int ClampButtonX(int buttonX) const;
  // Whether a press takes the slider: an active slider lies under the mouse, a normal one does not.
  bool IsPressOnSlider(int buttonX);
  void SetActive();
  void SetNormal();
  // The looks' pictures agree: the fronts lie on their backs, the active back covers the normal one.
  void CheckCover(WeakObjectSmartPointer<XmlElement> textures, const Rect& rect);

  UsingPointer<Texture> _backNormalTexture;
  UsingPointer<Texture> _backActiveTexture;
  UsingPointer<Texture> _frontNormalTexture;
  UsingPointer<Texture> _frontActiveTexture;
  UsingPointer<Texture> _buttonNormalTexture;
  UsingPointer<Texture> _buttonActiveTexture;
  int _buttonMinX;          // leftmost button x, relative to the slider
  int _buttonMaxX;          // rightmost; above _buttonMinX
  int _buttonRange;         // the front shows up to this far right of the button's left edge
  int _buttonDefaultDragX;  // the button's point put under the mouse by a press on the bar
  int _buttonDragX;         // the grab point within the button during a drag
  CaptureRule _captureRule;
  bool _isActive;  // the active looks show: hovered or dragged
  ObjectSmartPointer<SmoothTextureChanger> _backChanger;
  ObjectSmartPointer<SmoothTextureChanger> _frontChanger;
  ObjectSmartPointer<SmoothTextureChanger> _buttonChanger;
  ObjectSmartPointer<Variable<float>> _variable;  // the rate 0..1
  int _buttonY;                                   // the button's lower edge, relative to the slider
};
