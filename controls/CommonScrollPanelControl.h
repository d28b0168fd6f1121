// CommonScrollPanelControl, HScrollPanelControl and VScrollPanelControl: containers that move along one axis between
// checkpoints.
#pragma once

#include <map>
#include <set>
#include <string>

#include "gui/FixedChildrenListControl.h"
#include "gui/MessageOrigin.h"
#include "gui/MessageReceiver.h"
#include "storage/PlayerChangeListener.h"
#include "storage/Variable.h"

// The panel moves on "min pressed" / "min not pressed" (direction +1, toward the last checkpoint)
// and "max pressed" / "max not pressed" (direction -1, toward the first). While a direction is held
// it moves at the speed of its speed curve for the time held; after a release it goes on at the base
// speed until it stands on the first checkpoint beyond the release point. After every update it
// tells its buttons P + " min button" / P + " max button", or its dispatcher
// P + " button dispatcher", whether it stands at an end, each only when that changed.
// With "local" storage the position and the motion state are the active player's.
class CommonScrollPanelControl : public FixedChildrenListControl, public MessageReceiver, public PlayerChangeListener {
 public:
  CommonScrollPanelControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Saves the motion state first, while the panel is whole.
  ~CommonScrollPanelControl() noexcept(false) override;

  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Update(float dt) override;
  // Moves the control itself on its axis; the other coordinate never changes.
  virtual void SetAxisPosition(int position) = 0;

  void AcceptMessage(const std::string& message) override;

  void BeforePlayerChange() override;
  void AfterPlayerChange() override;

  // The stored position, held between the first and the last checkpoint.
  int GetPos();
  void SetPos(int position);

  int GetSpeed() const { return _speed; }
  int GetDirection() const { return _direction; }
  int GetPrevDirection() const { return _prevDirection; }
  float GetTime() const { return _time; }
  int GetCheckpointsToGo() const { return _nCheckpointsToGo; }
  const std::set<int>& GetCheckpoints() const { return _checkpoints; }

 protected:
  // Called once by the derived constructor with its element and the control's coordinate on its axis,
  // which the checkpoints must hold.
  void CreatePosVariable(WeakObjectSmartPointer<XmlElement> xe, int defaultPos);

 private:
  void ReadSpeedCurve(const std::string& templateName);
  void ReportPosition(bool isMin, bool isMax);
  // Step 6 of an update: goes on toward the next checkpoint after a release.
  int Settle(int pos, int n);
  // Sends the message to the receiver when it differs from the last one sent there.
  void SendIfChanged(const std::string& receiver, const std::string& message, std::string& lastMessage);

  int _speed;  // units per second, > 0; replaced every update by the speed curve, if any
  std::string _minButtonName;
  std::string _maxButtonName;
  std::string _dispatcherName;  // empty when the reports go to the two buttons
  MessageOrigin _origin;        // the panel's element: the reports name it when a button is missing
  std::set<int> _checkpoints;
  std::map<float, int> _speeds;  // press time (s) to speed; empty without a curve
  ObjectSmartPointer<Variable<int>> _posVariable;
  ObjectSmartPointer<Variable<int>> _directionVariable;
  ObjectSmartPointer<Variable<int>> _prevDirectionVariable;
  ObjectSmartPointer<Variable<float>> _timeVariable;
  ObjectSmartPointer<Variable<int>> _nCheckpointsToGoVariable;
  int _direction;         // held: +1, -1 or 0
  int _prevDirection;     // released last: +1, -1 or 0
  float _time;            // seconds not yet turned into whole units; 0 <= _time < 1/_speed after an update
  int _nCheckpointsToGo;  // > 0 after a release of +1, < 0 after a release of -1
  std::string _lastMaxButtonMessage;
  std::string _lastMinButtonMessage;
  std::string _lastDispatcherMessage;
  float _pressTime;  // seconds since the last direction message
  int _storageMode;  // 0 "object", 1 "local"
};

// The name P of the scroll panel that a button or dispatcher xe serves, whose receiver name
// receiverName is P + suffix (" min button", " button dispatcher"); a receiver name that is not,
// with a P that is not empty, is a bad "name" of xe's <messageReceiver>, and gives an empty P.
std::string ScrollPanelNameOf(WeakObjectSmartPointer<XmlElement> xe, const std::string& receiverName,
                              const std::string& suffix);

// Moves along x.
class HScrollPanelControl : public CommonScrollPanelControl {
 public:
  HScrollPanelControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  void SetAxisPosition(int position) override;
};

// Moves along y; also takes "set Y <y>", which moves only the drawn panel until the next update or
// message puts it back at its stored position, and answers "get Y".
class VScrollPanelControl : public CommonScrollPanelControl {
 public:
  VScrollPanelControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  void SetAxisPosition(int position) override;
  void AcceptMessage(const std::string& message) override;
  std::string AcceptMessageWithReply(const std::string& message) override;
};
