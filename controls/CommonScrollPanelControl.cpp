// CommonScrollPanelControl and its two axes: stepping, settling on checkpoints, end reports and the kept state.
#include "controls/CommonScrollPanelControl.h"

#include <algorithm>
#include <cstdlib>

#include "controls/ControlDataChecks.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentVariable.h"
#include "storage/SimpleVariable.h"

namespace {

// Slides a container along one axis, driven by press and release messages and moved in whole units
// by Update. Messages set the direction, the press time and a signed count of checkpoints still to
// reach. Update turns elapsed time into a step, lets Settle finish the way after a release,
// reports the ends and stores the result through SetPos. The base constructor fills the
// checkpoints, which the derived constructor then needs for CreatePosVariable; updates and
// messages may come only after that, because both read the position. The motion state goes to and
// from its variables around a player change.
const std::string SET_Y = "set Y ";

// The most checkpoints a panel may stop at.
constexpr int MAX_CHECKPOINTS = 10000;
// A speed in pixels a second: the steps it makes, and a position moved by one, stay within the
// coordinates.
constexpr DataRule<int> SPEED = bounds::SIDE;

// Mode 0 keeps the value in the object alone, so name goes unused; the other mode keeps it under
// that name, with defaultValue for when nothing is stored.
template <class T>
ObjectSmartPointer<Variable<T>> MakeVariable(int storageMode, const std::string& name, T defaultValue) {
  if (storageMode == 0) {
    return ObjectSmartPointer<Variable<T>>(new SimpleVariable<T>(defaultValue));
  }
  return ObjectSmartPointer<Variable<T>>(new PermanentVariableOrDef<Local, T>(name, defaultValue));
}

}  // namespace

// The order matters: the speed and the four state variables must exist before AfterPlayerChange
// reads and checks them at the end. The position variable is left to the derived constructor,
// which knows the axis.
CommonScrollPanelControl::CommonScrollPanelControl(WeakObjectSmartPointer<Control> parent,
                                                   WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe),
      MessageReceiver(xe),
      PlayerChangeListener(),
      _speed(0),
      _direction(0),
      _prevDirection(0),
      _time(0.0f),
      _nCheckpointsToGo(0),
      _pressTime(0.0f),
      _storageMode(0) {
  _minButtonName = _receiverName + " min button";
  _maxButtonName = _receiverName + " max button";
  if (xe->GetBoolAttributeOrDef("isButtonDispatcher", false)) {
    _dispatcherName = _receiverName + " button dispatcher";
  }

  _origin = MessageOrigin::Of(xe);
  _speed = ReadAttribute(xe, "speed", SPEED);
  if (xe->HasAttribute("speedsTemplate")) {
    ReadSpeedCurve(xe->GetStringAttribute("speedsTemplate"));
  }

  static constexpr DataWord<int> STORAGE_MODE_WORDS[] = {{"object", 0}, {"local", 1}};
  _storageMode = ReadChoice(xe, "storageMode", STORAGE_MODE_WORDS);
  _directionVariable = MakeVariable<int>(_storageMode, _receiverName + " current direction", 0);
  _prevDirectionVariable = MakeVariable<int>(_storageMode, _receiverName + " previous direction", 0);
  _timeVariable = MakeVariable<float>(_storageMode, _receiverName + " time", 0.0f);
  _nCheckpointsToGoVariable = MakeVariable<int>(_storageMode, _receiverName + " checkpoints to go", 0);

  WeakObjectSmartPointer<XmlElement> checkpoints = xe->GetRequiredChild("checkpoints");
  const int base = ReadAttribute(checkpoints, "base", bounds::COORDINATE);
  const int difference = CheckAttribute(checkpoints, "difference",
                                        ReadAttribute(checkpoints, "difference", bounds::COORDINATE), OtherThan(0));
  const int amount = ReadAttribute(checkpoints, "amount", Between(1, MAX_CHECKPOINTS));
  // Every checkpoint is a position: the last, reckoned in 64 bits, lies within the coordinates too.
  const bool fits = std::llabs(base + static_cast<long long>(amount - 1) * difference) <= bounds::MAX_PIXELS;
  // With base 100, difference -50 and amount 5 the last checkpoint is 100 + 4 * -50 = -100.
  const std::string within =
      "such that the last checkpoint lies within " + DataNumberText(bounds::MAX_PIXELS) + " pixels";
  RequireAttribute(checkpoints, "amount", fits, within.c_str());
  // When the range check fails only the base goes in: the sum in the loop cannot overflow, and the
  // set is never empty, which GetPos relies on. The set sorts, so a negative difference still
  // leaves the lowest checkpoint at begin().
  for (int i = 0; i < (fits ? amount : 1); ++i) {
    _checkpoints.insert(base + i * difference);
  }

  AfterPlayerChange();
}

CommonScrollPanelControl::~CommonScrollPanelControl() noexcept(false) { BeforeDestruction(); }

std::string ScrollPanelNameOf(WeakObjectSmartPointer<XmlElement> xe, const std::string& receiverName,
                              const std::string& suffix) {
  // The min keeps the unsigned subtraction from wrapping when the name is shorter than the suffix.
  // "list min button" with " min button" gives 15 - 11 = 4, hence "list"; a name equal to the
  // suffix gives 0 and is reported.
  const std::size_t panelLength = receiverName.length() - std::min(receiverName.length(), suffix.length());
  if (!(panelLength > 0 && receiverName.compare(panelLength, std::string::npos, suffix) == 0)) {
    ReportBadAttribute(xe->GetRequiredChild("messageReceiver"), "name",
                       "the scroll panel's name followed by \"" + suffix + "\"");
    return std::string();
  }
  return receiverName.substr(0, panelLength);
}

void CommonScrollPanelControl::ReadSpeedCurve(const std::string& templateName) {
  // The entry at time 0 carries the base speed, so the lookup in Update finds an entry at or
  // before any press time, and a released panel, whose press time is 0, goes at the base speed.
  _speeds[0.0f] = _speed;
  WeakObjectSmartPointer<XmlElement> xml = TemplateLib::GetTemplate(templateName);
  // Marks left by an earlier reading of the same template would hide unread parts from the check
  // at the end.
  xml->ClearAllVisited();
  xml->_isVisited = true;
  float prevTime = 0.0f;
  int prevSpeed = _speed;
  const bool isWhole = ReadEachChild(xml, "pair", [&](WeakObjectSmartPointer<XmlElement> pair) {
    const float time =
        ReadAttribute(pair, "time", Above(prevTime, InWords("the time of the <pair> before it (0 for the first)")));
    const std::string prevSpeedWords = "the speed before it (" + Int::ToString(prevSpeed) + ")";
    const int speed =
        CheckAttribute(pair, "speed", ReadAttribute(pair, "speed", SPEED), Above(prevSpeed, InWords(prevSpeedWords.c_str())));
    _speeds[time] = speed;
    prevTime = time;
    prevSpeed = speed;
  });
  // A misplaced child was reported; the unread parts of the rest would only repeat it.
  if (isWhole) {
    xml->CheckAllVisited();
  }
}

// Only the default position is checked against the checkpoints here; a stored one that differs is
// brought into range by GetPos.
void CommonScrollPanelControl::CreatePosVariable(WeakObjectSmartPointer<XmlElement> xe, int defaultPos) {
  Assert(_posVariable == NULL);
  // The checkpoints are what the data sets against the panel's place: told at their base, which moves them all.
  const int first = *_checkpoints.begin();
  const int last = *_checkpoints.rbegin();
  const std::string hold = "such that the checkpoints (" + Int::ToString(first) + " to " + Int::ToString(last) +
                           ") hold the panel's position " + Int::ToString(defaultPos);
  RequireAttribute(xe->GetRequiredChild("checkpoints"), "base", first <= defaultPos && defaultPos <= last,
                   hold.c_str());
  if (_storageMode == 0) {
    _posVariable = ObjectSmartPointer<Variable<int>>(new SimpleVariable<int>(defaultPos));
  } else if (_storageMode == 1) {
    _posVariable =
        ObjectSmartPointer<Variable<int>>(new PermanentVariableOrDef<Local, int>(_receiverName + " pos", defaultPos));
  } else {
    Assert(false);
  }
}

// A stored position outside the checkpoints comes from data whose checkpoints have changed since it
// was stored; it is read as the nearest end, and the variable keeps its value until the next write.
int CommonScrollPanelControl::GetPos() {
  const int pos = _posVariable->GetValue();
  return std::min(std::max(pos, *_checkpoints.begin()), *_checkpoints.rbegin());
}

// Moves the control and stores the position together. Callers must pass a position within the
// checkpoints, as GetPos and the clamping in Update and Settle do.
void CommonScrollPanelControl::SetPos(int pos) {
  Assert(*_checkpoints.begin() <= pos && pos <= *_checkpoints.rbegin());
  SetAxisPosition(pos);
  _posVariable->SetValue(pos);
}

void CommonScrollPanelControl::Update(float dt) {
  if (_direction != 0) {
    _pressTime += dt;
  }
  if (!_speeds.empty()) {
    Assert(_pressTime >= 0.0f);
    // upper_bound finds the first entry later than the press time, and one step back is the entry
    // in force. With entries at 0, 1 and 2.5 seconds, a press time of 1.5 uses the one at 1.
    std::map<float, int>::iterator i = _speeds.upper_bound(_pressTime);
    Assert(i != _speeds.begin());
    --i;
    Assert(i->first <= _pressTime);
    _speed = i->second;
  }

  const int pos = GetPos();
  // Only whole units are travelled and the rest of the time is carried over. At speed 100 and dt
  // 0.016 the first update moves 1 and keeps 0.006 s; the next has 0.022 s, moves 2 and keeps
  // 0.002 s. Without the carry, short frames would slow the panel or stop it.
  const float t = dt + _time;
  const int n = static_cast<int>(_speed * t);
  int newPos = pos + _direction * n;
  // The float remainder may round a hair below zero; the kept time never is.
  _time = std::max(t - static_cast<float>(n) / _speed, 0.0f);
  newPos = std::min(std::max(newPos, *_checkpoints.begin()), *_checkpoints.rbegin());

  // While a direction is held, checkpoints passed use up the count left from earlier releases. The
  // range includes pos but not newPos, so steps 90 to 100 to 110 count checkpoint 100 once, in the
  // second step. The branch below mirrors this for the way back.
  if (newPos > pos) {
    Assert(_direction == 1);
    Assert(_nCheckpointsToGo >= 0);
    for (auto c = _checkpoints.lower_bound(pos); c != _checkpoints.end() && *c < newPos; ++c) {
      _nCheckpointsToGo = std::max(_nCheckpointsToGo - 1, 0);
    }
  } else if (newPos < pos) {
    Assert(_direction == -1);
    Assert(_nCheckpointsToGo <= 0);
    for (auto c = _checkpoints.upper_bound(newPos); c != _checkpoints.end() && *c <= pos; ++c) {
      _nCheckpointsToGo = std::min(_nCheckpointsToGo + 1, 0);
    }
  }
  // With no direction held the step above was zero, so the whole movement of this update comes
  // from Settle.
  if (_direction == 0) {
    newPos = Settle(pos, n);
  }

  // Reported before the position is stored: should a receiver message the panel during the send,
  // AcceptMessage writes back the old position, and SetPos below still puts the new one in place.
  ReportPosition(newPos == *_checkpoints.begin(), newPos == *_checkpoints.rbegin());
  SetPos(newPos);
  FixedChildrenListControl::Update(dt);
}

// n is the distance available in this update. The panel passes checkpoints until the count reaches
// 0 and stops exactly on that one: from 95 with n 10 and a count of 1 it stops at 100, while a
// count of 2 takes it to 105 with 1 to go. At an end the clamp holds it, even with a count left
// over.
int CommonScrollPanelControl::Settle(int pos, int n) {
  if (_prevDirection == 1) {
    if (_nCheckpointsToGo > 0) {
      int newPos = pos + n;
      for (auto c = _checkpoints.upper_bound(pos); c != _checkpoints.end() && *c <= pos + n; ++c) {
        if (--_nCheckpointsToGo == 0) {
          newPos = *c;
          break;
        }
      }
      return std::min(newPos, *_checkpoints.rbegin());
    }
    Assert(_nCheckpointsToGo == 0);
  } else if (_prevDirection == -1) {
    if (_nCheckpointsToGo < 0) {
      int newPos = pos - n;
      // The iterator steps back before it is read, so the checkpoint at pos itself is skipped and
      // begin() is still examined. From 105 with n 10 and a count of -1, this finds 100 and stops
      // there.
      for (auto c = _checkpoints.lower_bound(pos); c != _checkpoints.begin();) {
        --c;
        if (*c < pos - n) {
          break;
        }
        if (++_nCheckpointsToGo == 0) {
          newPos = *c;
          break;
        }
      }
      return std::max(newPos, *_checkpoints.begin());
    }
    Assert(_nCheckpointsToGo == 0);
  } else {
    return pos;
  }
  // At rest after a release. A position stored under other checkpoints may lie between two of the
  // present ones; it rests there, as a default position does, until the next release.
  return pos;
}

// The names cross over: the max button moves the panel toward the first checkpoint, so it is the
// one told about the minimal position, and the min button about the maximal. With a single
// checkpoint both ends are reported at once.
void CommonScrollPanelControl::ReportPosition(bool isMin, bool isMax) {
  if (_dispatcherName.empty()) {
    SendIfChanged(_maxButtonName, isMin ? "position minimal" : "position not minimal", _lastMaxButtonMessage);
    SendIfChanged(_minButtonName, isMax ? "position maximal" : "position not maximal", _lastMinButtonMessage);
    return;
  }
  const std::string message = std::string(isMin ? "pos min, " : "pos not min, ") + (isMax ? "max" : "not max");
  SendIfChanged(_dispatcherName, message, _lastDispatcherMessage);
}

void CommonScrollPanelControl::SendIfChanged(const std::string& receiver, const std::string& message,
                                             std::string& lastMessage) {
  // The last message starts empty, so the first report goes out. It is recorded before the send,
  // so a nested report of the same state is not sent again.
  if (message != lastMessage) {
    lastMessage = message;
    MessageServer::SendMessage(receiver, message, _origin);
  }
}

// No message moves the panel by itself; the position read here is written back at the end, which
// also returns a panel displaced by "set Y" to its stored place.
void CommonScrollPanelControl::AcceptMessage(const std::string& message) {
  const int pos = GetPos();
  if (message == "min pressed") {
    if (_direction != 1) {
      _direction = 1;
      _time = 0.0f;
      // A count left from releases in this direction is kept and one pointing the other way is
      // dropped, so two quick clicks from rest add up to two checkpoints, and a reversal starts
      // from 0.
      _nCheckpointsToGo = std::max(_nCheckpointsToGo, 0);
    }
    _pressTime = 0.0f;
  } else if (message == "min not pressed") {
    // A release counts only if its direction is the one held. After a direct switch from "min
    // pressed" to "max pressed", a late "min not pressed" only restarts the press time.
    if (_direction == 1) {
      _direction = 0;
      _prevDirection = 1;
      _nCheckpointsToGo = _nCheckpointsToGo > 0 ? _nCheckpointsToGo + 1 : 1;
    }
    _pressTime = 0.0f;
  } else if (message == "max pressed") {
    if (_direction != -1) {
      _direction = -1;
      _time = 0.0f;
      _nCheckpointsToGo = std::min(_nCheckpointsToGo, 0);
    }
    _pressTime = 0.0f;
  } else if (message == "max not pressed") {
    if (_direction == -1) {
      _direction = 0;
      _prevDirection = -1;
      _nCheckpointsToGo = _nCheckpointsToGo < 0 ? _nCheckpointsToGo - 1 : -1;
    }
    _pressTime = 0.0f;
  } else {
    MessageReceiver::AcceptMessage(message);
  }
  SetPos(pos);
}

// A wheel step over content that a child claimed is one press and release: one checkpoint on.
void CommonScrollPanelControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Taken before the children see the event, to tell a claim made by a child of this panel from
  // one made earlier elsewhere.
  const bool wasHandled = event->IsMouseHandled();
  FixedChildrenListControl::MouseMove(event);
  if (event->IsMouseCaptured() || wasHandled || !event->IsMouseHandled() || !event.InstanceOf<MouseWheelEvent>()) {
    return;
  }
  WeakObjectSmartPointer<MouseWheelEvent> wheel = event.DynamicCast<MouseWheelEvent>();
  // A scroll panel nested inside this one has already used the step, so the outer one must not
  // move as well.
  if (wheel->IsHandled()) {
    return;
  }
  // No update runs between the two messages, so they only raise the count by one; the movement
  // follows in later updates.
  if (wheel->IsUp()) {
    AcceptMessage("max pressed");
    AcceptMessage("max not pressed");
  } else {
    AcceptMessage("min pressed");
    AcceptMessage("min not pressed");
  }
  wheel->SetHandled();
}

// The position is not saved here, since SetPos stores it whenever it changes.
void CommonScrollPanelControl::BeforePlayerChange() {
  _directionVariable->SetValue(_direction);
  _prevDirectionVariable->SetValue(_prevDirection);
  _timeVariable->SetValue(_time);
  _nCheckpointsToGoVariable->SetValue(_nCheckpointsToGo);
}

// Motion state outside these ranges, or a count of checkpoints to go that points against the last
// release, can only come from a damaged or foreign store; the panel then starts at rest instead of
// failing at every start.
void CommonScrollPanelControl::AfterPlayerChange() {
  _direction = _directionVariable->GetValue();
  _prevDirection = _prevDirectionVariable->GetValue();
  _time = _timeVariable->GetValue();
  _nCheckpointsToGo = _nCheckpointsToGoVariable->GetValue();
  // A count of 2 with a last release of -1 is refused, for example: Settle would fail its
  // assertion on it. So is a positive count while -1 is held, because that press would have
  // cleared it.
  const bool isValid = -1 <= _direction && _direction <= 1 && -1 <= _prevDirection && _prevDirection <= 1 &&
                       0.0f <= _time && _time < _speed &&
                       (_nCheckpointsToGo == 0 || (_nCheckpointsToGo > 0 && _prevDirection == 1 && _direction != -1) ||
                        (_nCheckpointsToGo < 0 && _prevDirection == -1 && _direction != 1));
  if (!isValid) {
    _direction = 0;
    _prevDirection = 0;
    _time = 0.0f;
    _nCheckpointsToGo = 0;
  }
}

// The element's own x is the default position. A stored position shows only once an update or a
// message calls SetPos.
HScrollPanelControl::HScrollPanelControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : CommonScrollPanelControl(parent, xe) {
  CreatePosVariable(xe, _position.x);
}

void HScrollPanelControl::SetAxisPosition(int position) { _position.x = position; }

VScrollPanelControl::VScrollPanelControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : CommonScrollPanelControl(parent, xe) {
  CreatePosVariable(xe, _position.y);
}

void VScrollPanelControl::SetAxisPosition(int position) { _position.y = position; }

void VScrollPanelControl::AcceptMessage(const std::string& message) {
  // Handled before the base class, whose closing SetPos would undo the move at once. The value is
  // neither clamped nor stored.
  if (message.compare(0, SET_Y.size(), SET_Y) == 0) {
    SetAxisPosition(Int::Parse(message.substr(SET_Y.size())));
  } else {
    CommonScrollPanelControl::AcceptMessage(message);
  }
}

std::string VScrollPanelControl::AcceptMessageWithReply(const std::string& message) {
  // Answers with the drawn position: after "set Y 40" it is "40" while GetPos still gives the
  // stored one.
  if (message == "get Y") {
    return Int::ToString(_position.y);
  }
  return CommonScrollPanelControl::AcceptMessageWithReply(message);
}
