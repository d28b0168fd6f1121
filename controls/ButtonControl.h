// ButtonControl: the push button with normal, active, pressed and disabled looks, cross-faded, with hover and press sounds.
#pragma once

#include <string>

#include "core/UsingPointer.h"
#include "graphics/SmoothTextureChanger.h"
#include "graphics/Texture.h"
#include "gui/Control.h"
#include "gui/MousePosRememberer.h"

// Reads, after the position, "textures" (normalId, activeId, pressedId, optional disabledId), the
// optional "flashing" (period, maxAlpha) and the optional "sounds" (activeId, pressedId; without it
// "button_active" and "button_pressed"). A bare button reacts to the mouse but does nothing on a
// click. The mouse operations follow the capture rule of the interactive controls with the current
// look's opaque pixels as the hit area; every combination of state and event flags that the rule
// excludes fails "false". The disabled state is entered only by subclasses.
class ButtonControl : public Control, public MousePosRememberer {
 public:
  enum State { NORMAL_STATE = 0, ACTIVE_STATE = 1, PRESSED_STATE = 2, DISABLED_STATE = 3 };
  static constexpr float CHANGE_PERIOD = 1.0f / 7.0f;  // seconds of one cross-fade between looks

  ButtonControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  // Also keys, characters, wheel steps and right-button events: each is a move at its position.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;

  int GetState() const { return _state; }
  bool IsMouseCapturedByThis() const { return _isMouseCapturedByThis; }

 protected:
  // Each changes the look; the active and pressed ones also play their sound with the sample's own pan.
  void SetNormalState();
  void SetActiveState();
  void SetPressedState();

  // The opacity test of that look at the remembered mouse position; false outside the picture.
  bool IsMouseInNormalTexture();
  bool IsMouseInActiveTexture();
  bool IsMouseInPressedTexture();
  // Needs the disabled look.
  bool IsMouseInDisabledTexture();

  UsingPointer<Texture> _normalTexture;
  UsingPointer<Texture> _activeTexture;
  UsingPointer<Texture> _pressedTexture;
  UsingPointer<Texture> _disabledTexture;  // null when the XML names none
  int _state;
  bool _isMouseCapturedByThis;  // from the press this button captured until its release
  ObjectSmartPointer<SmoothTextureChanger> _textureChanger;  // owns what is drawn
  std::string _activeSound;
  std::string _pressedSound;

 private:
  bool IsMouseIn(const UsingPointer<Texture>& texture);
  void MoveWhileHoldingPress(WeakObjectSmartPointer<MouseMoveEvent> event);
  void MoveWhileOtherHoldsPress(WeakObjectSmartPointer<MouseMoveEvent> event);
  void MoveWithoutPress(WeakObjectSmartPointer<MouseMoveEvent> event);
  // Marks a move that nothing above claimed handled when isMouseIn holds, so that nothing beneath
  // reacts to it; whether it did. isMouseIn is asked only for an unclaimed move.
  bool TakeMoveOver(WeakObjectSmartPointer<MouseMoveEvent> event, bool (ButtonControl::*isMouseIn)());
};
