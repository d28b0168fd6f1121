// ProgressBarControl: reading the looks, the frame's window, the flash-period state machine and the layered drawing.
#include "controls/ProgressBarControl.h"

#include <algorithm>
#include <cmath>

#include "app/RenderDevice.h"
#include "controls/ControlDataChecks.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/Math.h"
#include "core/String.h"
#include "graphics/ResourceManager.h"
#include "storage/PermanentVariable.h"

namespace {

// Shows a stored value from 0 to 1 as a bar, with clip rectangles cutting out the filled and the
// flashing part. The constructor measures the frame's window, and ValueToX maps values to columns
// in it. Update passes the time, in flash periods, to Step, which compares the stored value with
// the displayed one and moves between the steady, changing, changed and hinting states. Messages
// only set the hint and freeze fields, where -1 means none, and later steps act on them. Draw
// turns the state into two columns for DrawBar.
const std::string HINT_VALUE = "hint value ";
const std::string FREEZE = "freeze ";

}  // namespace

ProgressBarControl::ProgressBarControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      MessageReceiver(xe),
      _minTransparentX(0),
      _maxTransparentX(0),
      _flashPeriod(1.0f),
      _flashMaxAlpha(0.0f),
      _time(0.0f),
      _state(STATE_STEADY),
      _newHintValue(-1.0f),
      _hintTarget(0.0f),
      _hintLevel(0.0f),
      _displayedValue(0.0f),
      _previousValue(0.0f),
      _noHintTime(0.0f),
      _changeSpeed(0.0f),
      _noHintDelay(0.0f),
      _freezeValue(-1.0f),
      _verticalLineStartOffset(0),
      _verticalLineFlashOffset(0) {
  WeakObjectSmartPointer<XmlElement> textures = xe->GetRequiredChild("textures");
  _backgroundTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("backgroundId"));
  _fillingTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("fillingId"));
  _shadowTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("shadowId"));
  _maskTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("maskId"));
  _frameTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("frameId"));

  WeakObjectSmartPointer<XmlElement> variable = xe->GetRequiredChild("variable");
  std::string name = variable->GetStringAttribute("name");
  if (variable->HasAttribute("defaultValue")) {
    // Any default is sound: a value is held to 0..1 where it is shown (GetCurrentValue).
    _variable = ObjectSmartPointer<Variable<float>>(
        new PermanentVariableOrDef<Local, float>(name, variable->GetFloatAttribute("defaultValue")));
  } else {
    _variable = ObjectSmartPointer<Variable<float>>(new PermanentVariable<Local, float>(name));
  }
  // Starting at the current value keeps the first update from seeing a change and flashing.
  _displayedValue = GetCurrentValue();
  _state = STATE_STEADY;
  _noHintTime = 0.0f;
  _newHintValue = -1.0f;

  WeakObjectSmartPointer<XmlElement> flash = xe->GetRequiredChild("flash");
  _flashColor = flash->GetColorAttribute("color");
  _flashPeriod = ReadAttribute(flash, "period", bounds::PERIOD);
  _flashMaxAlpha = ReadAttribute(flash, "maxAlpha", bounds::ALPHA);

  WeakObjectSmartPointer<XmlElement> change = xe->GetRequiredChild("change");
  // The hint moves by the speed, in bars a period, toward its target: a speed below 0 would drive it
  // off the bar.
  _changeSpeed = ReadAttribute(change, "speed", bounds::CHANGE_SPEED);
  _noHintDelay = ReadAttribute(change, "noHintDelay", bounds::DURATION);

  WeakObjectSmartPointer<XmlElement> verticalLine = xe->GetFirstChildElement("verticalLine");
  if (verticalLine != NULL) {
    _verticalLineTexture = Core::resourceManager.GetTexture(verticalLine->GetStringAttribute("textureId"));
    _verticalLineStartOffset = ReadAttribute(verticalLine, "startOffset", bounds::COORDINATE);
    _verticalLineFlashOffset = ReadAttribute(verticalLine, "flashOffset", bounds::COORDINATE);
  }

  FindTransparentWindow(textures);
}

void ProgressBarControl::FindTransparentWindow(WeakObjectSmartPointer<XmlElement> textures) {
  Rect backgroundRect = _backgroundTexture->GetRectangle();
  Rect fillingRect = _fillingTexture->GetRectangle();
  Rect shadowRect = _shadowTexture->GetRectangle();
  Rect maskRect = _maskTexture->GetRectangle();
  Rect frameRect = _frameTexture->GetRectangle();
  CheckTextureFits(textures, "fillingId", fillingRect, "backgroundId", backgroundRect);
  CheckTextureFits(textures, "frameId", frameRect, "backgroundId", backgroundRect);
  // DrawBar puts the shadow and the mask at one common point level with the background's top, so
  // the mask is checked against both.
  CheckTextureFits(textures, "maskId", maskRect, "shadowId", shadowRect);
  CheckTextureFits(textures, "maskId", maskRect, "backgroundId", backgroundRect, TextureFit::SAME_HEIGHT);

  // The window's left edge is the leftmost opaque-to-transparent step, its right edge the rightmost
  // transparent-to-opaque one, over all rows.
  _minTransparentX = frameRect.width;
  // Going right to left, the last write is the leftmost step. In a frame 20 wide, opaque in
  // columns 0 to 3 and 16 to 19 and transparent between, this finds 4 and the next loop 15. The
  // scan stops at 1 because it looks at the column to the left.
  for (int x = frameRect.width - 1; x >= 1; --x) {
    for (int y = 0; y < frameRect.height; ++y) {
      if (_frameTexture->IsPointTransparent(Point(x, y)) && _frameTexture->IsPointOpaque(Point(x - 1, y))) {
        _minTransparentX = x;
      }
    }
  }
  _maxTransparentX = -1;
  for (int x = 0; x <= frameRect.width - 2; ++x) {
    for (int y = 0; y < frameRect.height; ++y) {
      if (_frameTexture->IsPointTransparent(Point(x, y)) && _frameTexture->IsPointOpaque(Point(x + 1, y))) {
        _maxTransparentX = x;
      }
    }
  }
  // Either edge missing leaves the first at the width or the second at -1, below the first.
  RequireAttribute(textures, "frameId", _minTransparentX < frameRect.width && _minTransparentX <= _maxTransparentX,
                   "a frame with a transparent window between opaque edges");
}

float ProgressBarControl::GetCurrentValue() {
  // A frozen value hides the variable, so changes to it go unnoticed until "unfreeze". Comparing
  // with -1 exactly works because the field is set to that very constant.
  if (_freezeValue != -1.0f) {
    return _freezeValue;
  }
  float value = _variable->GetValue();
  // The stored value comes from a file anyone can edit; one outside 0..1 (or not a number) would
  // fail at every draw, so the nearest end is shown instead.
  if (!(value >= 0.0f)) {
    return 0.0f;
  }
  return std::min(value, 1.0f);
}

int ProgressBarControl::ValueToX(float value) {
  Assert(0.0f <= value && value <= 1.0f);
  return _minTransparentX + static_cast<int>(static_cast<float>(_maxTransparentX - _minTransparentX + 1) * value);
}

void ProgressBarControl::Update(float dt) {
  Assert(dt > 0.0f);
  // With a period of 2, a dt of 0.5 becomes a step of 0.25.
  Step(dt / _flashPeriod);
}

// One call may run through several states: "continue" goes on with the time left in t, "return"
// ends the step. The steady state uses no time itself, so a change it finds starts with the whole
// of t.
void ProgressBarControl::Step(float t) {
  Assert(t >= 0.0f);
  for (;;) {
    switch (_state) {
      case STATE_STEADY: {
        float value = GetCurrentValue();
        if (value != _displayedValue) {
          _time = 0.0f;
          // A change too small to move the edge skips the sliding period and only flashes: in a
          // window from 4 to 15, 0.50 and 0.51 both give column 10.
          if (ValueToX(value) == ValueToX(_displayedValue)) {
            _state = STATE_CHANGED;
          } else {
            _previousValue = _displayedValue;
            _state = STATE_CHANGING;
          }
          _displayedValue = value;
          continue;
        }
        // A hint below the value (the value has grown past it since the hint was set) has nothing
        // to show: the bar stays steady instead of failing at every update.
        if (_newHintValue != -1.0f && _freezeValue == -1.0f && _newHintValue >= value &&
            ValueToX(_newHintValue) > ValueToX(value)) {
          _state = STATE_HINTING;
          _time = 0.0f;
          // The extension grows out of the current value instead of jumping to the hint.
          _hintLevel = value;
          _hintTarget = _newHintValue;
          continue;
        }
        return;
      }
      case STATE_CHANGING:
      case STATE_CHANGED:
        Assert(0.0f <= _time && _time < 1.0f);
        _time += t;
        if (_time < 1.0f) {
          return;
        }
        // The surplus goes to the next state: _time 0.75 and t 0.5 make 1.25, so 0.25 is left for
        // it.
        t = _time - 1.0f;
        _time = 0.0f;
        _state = _state == STATE_CHANGING ? STATE_CHANGED : STATE_STEADY;
        continue;
      case STATE_HINTING:
        if (!StepHinting(t)) {
          return;
        }
        continue;
      default:
        Assert(false);
        return;
    }
  }
}

// Uses t up to the end of the current period, leaves the rest in t and returns true if the period
// ended. Changes of state wait for that moment, when the flash has faded to nothing, so that it is
// not cut off midway.
bool ProgressBarControl::StepHinting(float& t) {
  Assert(0.0f <= _time && _time < 1.0f);
  // Only the share of the step that falls in this period moves the extension; the rest goes on.
  const bool endsPeriod = t >= 1.0f - _time;
  const float share = endsPeriod ? 1.0f - _time : t;
  t = endsPeriod ? t - share : 0.0f;
  if (_newHintValue == -1.0f) {
    // The wait is counted in flash periods, as share is. Until it is over the old target stays, so
    // the extension does not shrink at once.
    _noHintTime += share;
    if (_noHintTime >= _noHintDelay) {
      _hintTarget = GetCurrentValue();
    }
  } else if (GetCurrentValue() == _displayedValue) {
    _hintTarget = _newHintValue;
  }
  // The min and max below stop the level exactly at its target, which the equality test for going
  // back to steady relies on.
  float move = share * _changeSpeed;
  if (_hintLevel < _hintTarget) {
    _hintLevel = std::min(_hintLevel + move, _hintTarget);
  } else {
    _hintLevel = std::max(_hintLevel - move, _hintTarget);
  }
  if (!endsPeriod) {
    _time += share;
    return false;
  }
  _time = 0.0f;
  float value = GetCurrentValue();
  if (value != _displayedValue) {
    // The stored value changed during the hint. If it lands on the column the extension has
    // reached, only the flash is left to show; otherwise the bar slides on from the extension, not
    // from the old value.
    if (ValueToX(value) == ValueToX(_hintLevel)) {
      _state = STATE_CHANGED;
    } else {
      _state = STATE_CHANGING;
      _previousValue = _hintLevel;
    }
    _displayedValue = value;
  } else if (_newHintValue == -1.0f && _hintLevel == value) {
    // The hint ends only when it was withdrawn and the extension has drawn back completely to the
    // value.
    _state = STATE_STEADY;
  }
  return true;
}

void ProgressBarControl::AcceptMessage(const std::string& message) {
  if (String::StartsWith(message, HINT_VALUE)) {
    _newHintValue = Float::Parse(message.substr(HINT_VALUE.size()));
    Assert(0.0f <= _newHintValue && _newHintValue <= 1.0f);
    // While frozen, the hint is not compared with the value, as GetCurrentValue would return the
    // frozen one.
    if (_freezeValue == -1.0f) {
      float variableValue = GetCurrentValue();
      Assert(_newHintValue >= variableValue);
    }
  } else if (message == "no hint") {
    _newHintValue = -1.0f;
    // The wait before the extension draws back starts over with each "no hint".
    _noHintTime = 0.0f;
  } else if (String::StartsWith(message, FREEZE)) {
    // Freezes do not nest: a second one before "unfreeze" fails.
    Assert(_freezeValue == -1);
    _freezeValue = Float::Parse(message.substr(FREEZE.size()));
    Assert(0.0f <= _freezeValue && _freezeValue <= 1.0f);
  } else if (message == "unfreeze") {
    Assert(_freezeValue >= 0.0f);
    // If the stored value differs from the one displayed, the next step treats it as an ordinary
    // change.
    _freezeValue = -1.0f;
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void ProgressBarControl::Draw() {
  switch (_state) {
    case STATE_STEADY: {
      int x = ValueToX(_displayedValue);
      // Equal columns leave no flashing part.
      DrawBar(x, x, 0.0f);
      return;
    }
    case STATE_CHANGING: {
      Assert(0.0f <= _time && _time <= 1.0f);
      // Kept between its ends, so that rounding never leaves 0..1.
      float low = std::min(_previousValue, _displayedValue);
      float high = std::max(_previousValue, _displayedValue);
      // From 0.2 to 0.6 at _time 0.5 this gives 0.4. The whole filled part flashes during a
      // change, since the static column is that of 0.
      float sliding = std::min(std::max(_previousValue + (_displayedValue - _previousValue) * _time, low), high);
      DrawBar(ValueToX(0.0f), ValueToX(sliding), _time);
      return;
    }
    case STATE_CHANGED:
      Assert(0.0f <= _time && _time <= 1.0f);
      DrawBar(ValueToX(0.0f), ValueToX(_displayedValue), _time);
      return;
    case STATE_HINTING:
      Assert(0.0f <= _time && _time <= 1.0f);
      // Here only the extension beyond the displayed value flashes.
      DrawBar(ValueToX(_displayedValue), ValueToX(_hintLevel), _time);
      return;
    default:
      Assert(false);
  }
}

// Both columns count from the background's left edge, and staticX may not lie left of the window.
void ProgressBarControl::DrawBar(int staticX, int flashX, float flashTime) {
  // After "no hint" the level follows the stored value and may sink below the displayed one before
  // the period ends; the flashing part is then empty.
  flashX = std::max(flashX, staticX);
  int staticRange = staticX - _minTransparentX;
  int flashRange = flashX - _minTransparentX;
  Assert(0 <= staticRange && staticRange <= flashRange);
  Assert(0.0f <= flashTime && flashTime <= 1.0f);
  Point at = GetAbsolutePosition();
  Rect rect = _backgroundTexture->GetRectangle();
  int x = at.x + rect.x;
  int y = at.y + rect.y;

  Render::device.PushClipRect(Rect(x + flashX, y, rect.width - flashX, rect.height), CLIP_LEFT_RIGHT);
  _backgroundTexture->Draw(at.x, at.y);
  Render::device.PopClipRect();

  // The filling starts one column left of the window and ends before flashX: with 4 and 10 it
  // covers columns 3 to 9.
  Rect filled(x + _minTransparentX - 1, y, flashX - _minTransparentX + 1, rect.height);
  Render::device.PushClipRect(filled, CLIP_LEFT_RIGHT);
  _fillingTexture->Draw(at.x, at.y);
  Render::device.PopClipRect();

  if (staticX < flashX) {
    Render::device.PushClipRect(Rect(x + staticX, y, flashX - staticX, rect.height), CLIP_LEFT_RIGHT);
    // The alpha is 0 at _time 0, reaches _flashMaxAlpha at 0.5 and is back at 0 at 1, so
    // successive periods join without a jump.
    Render::device.PushAlpha((0.5f - 0.5f * std::cos(2.0f * Math::NEAREST_PI * _time)) * _flashMaxAlpha);
    Render::device.PushColor(_flashColor);
    Render::device.SetBlendMode(RenderDevice::BLEND_ADDITIVE);
    _fillingTexture->DrawSilhouette(at.x, at.y);
    // The states are undone in the reverse order of setting them, so that later layers draw
    // normally.
    Render::device.SetBlendMode(RenderDevice::BLEND_NORMAL);
    Render::device.PopColor();
    Render::device.PopAlpha();
    Render::device.PopClipRect();
  }

  Render::device.PushClipRect(filled, CLIP_LEFT_RIGHT);
  // The right edge of the mask is lined up with flashX, so shadow and mask travel with the end of
  // the bar; the clip cuts off what sticks out on the left.
  int maskX = x + flashX - _maskTexture->GetRectangle().width;
  _shadowTexture->Draw(maskX, y);
  _maskTexture->Draw(maskX, y);
  Render::device.PopClipRect();

  // The frame comes after the filling and covers the column drawn outside the window.
  _frameTexture->Draw(at.x, at.y);

  // The line needs the static part to reach the start offset and the flashing part to leave it
  // room: with width 3, flash offset 2 and staticX 20, flashX must be at least 25.
  if (_verticalLineTexture != NULL && staticX >= _verticalLineStartOffset &&
      flashX >= _verticalLineTexture->GetRectangle().width + _verticalLineFlashOffset + staticX) {
    _verticalLineTexture->Draw(at.x + staticX, at.y);
  }
}
