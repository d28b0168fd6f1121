// ProgressBarControl: a stored float 0..1 of the active player shown as an animated bar in a framed window.
#pragma once

#include <string>

#include "core/Color.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "storage/Variable.h"

// Five layers: background, filling, shadow, mask and frame; the bar fills the frame's transparent
// window from its first to one past its last column. A change of the value slides the bar over one
// flash period while the filled part pulses, and pulses once more at the new length; a hint shows
// how far the bar would grow as a pulsing extension; a frozen bar shows the freeze value instead of
// the variable. Every animation runs in flash periods, and a transition passes the rest of a step on.
class ProgressBarControl : public MouseTransparentControl, public MessageReceiver {
 public:
  enum State { STATE_STEADY = 0, STATE_CHANGING = 1, STATE_CHANGED = 2, STATE_HINTING = 3 };

  ProgressBarControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  // "hint value <v>", "no hint", "freeze <v>" and "unfreeze".
  void AcceptMessage(const std::string& message) override;

  // The freeze value when frozen, else the variable's value.
  float GetCurrentValue();
  // The bar's end column, relative to the control, for a value 0..1.
  int ValueToX(float value);

  int GetState() const { return _state; }
  float GetTime() const { return _time; }
  float GetDisplayedValue() const { return _displayedValue; }
  float GetHintLevel() const { return _hintLevel; }
  int GetMinTransparentX() const { return _minTransparentX; }
  int GetMaxTransparentX() const { return _maxTransparentX; }

 private:
  // Advances the state machine by t flash periods.
  void Step(float t);
  // Hinting up to the end of the current period at most; what is not used stays in t. Whether the
  // period ended.
  bool StepHinting(float& t);
  // Background beyond flashX, filling up to flashX, the pulse over staticX..flashX, the shadow and
  // mask at the end of the fill, the frame, and the optional line at staticX; columns relative.
  void DrawBar(int staticX, int flashX, float flashTime);
  void FindTransparentWindow(WeakObjectSmartPointer<XmlElement> textures);

  UsingPointer<Texture> _backgroundTexture;
  UsingPointer<Texture> _fillingTexture;
  UsingPointer<Texture> _shadowTexture;
  UsingPointer<Texture> _maskTexture;
  UsingPointer<Texture> _frameTexture;
  ObjectSmartPointer<Variable<float>> _variable;  // the active player's value 0..1
  int _minTransparentX;                            // the first column of the frame's window
  int _maxTransparentX;                            // the last column of the frame's window
  Color _flashColor;
  float _flashPeriod;    // seconds, > 0: the unit of every animation of the bar
  float _flashMaxAlpha;  // 0..1, at the peak of a pulse
  float _time;           // 0..1, the phase within the current period
  int _state;
  float _newHintValue;     // -1 for none
  float _hintTarget;       // where the extension moves to
  float _hintLevel;        // the extension's current end
  float _displayedValue;   // the value the bar shows
  float _previousValue;    // where the bar slides from while changing
  float _noHintTime;       // flash periods since the hint was removed
  float _changeSpeed;      // value units per flash period
  float _noHintDelay;      // flash periods a removed hint stays before the extension shrinks
  float _freezeValue;      // -1 when not frozen
  UsingPointer<Texture> _verticalLineTexture;  // may hold nothing
  int _verticalLineStartOffset;
  int _verticalLineFlashOffset;
};
