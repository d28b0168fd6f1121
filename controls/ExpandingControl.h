// ExpandingControl: a hint panel that grows in on "show", shrinks away on "hide" and can be dragged while shown.
#pragma once

#include <string>

#include "controls/DirectArrow.h"
#include "controls/TextureContainer.h"
#include "graphics/FlarePosition.h"
#include "graphics/TextureMesh.h"
#include "graphics/ValueChangers.h"
#include "gui/DelayedMessageQueue.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/MessageReceiver.h"
#include "gui/MousePosRememberer.h"

// The body is a cap texture at the bottom and a body texture above it whose lower half stretches so
// that the panel is "height" pixels tall; container textures and the children lie on top. While it
// shows or hides, the panel moves along its path, fades by its alpha curve and scales about the
// cap's centre. The arrow points from its own screen point and does not follow a drag.
//
// "show" is allowed only while invisible; every "hide" queues the close message after the hide
// time, and one from the visible state also starts the hiding. The visible time (since
// construction) and the wait time (outside clicks are ignored until it has run out, counted while
// the panel is not invisible) are set once. The mouse reaches the panel and its children only while
// it is visible: a press on the panel picks it up, and a release after a move drops it; a press
// elsewhere hides it.
class ExpandingControl : public FixedChildrenListControl, public MousePosRememberer, public MessageReceiver {
 public:
  enum State { INVISIBLE_STATE = 0, SHOWING_STATE = 1, VISIBLE_STATE = 2, HIDING_STATE = 3 };

  ExpandingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~ExpandingControl() noexcept(false) override;

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;
  void AcceptMessage(const std::string& message) override;

  int GetState() const { return _state; }
  bool IsInDragging() const { return _isInDragging; }
  float GetShowTime() const { return _showTime; }
  float GetHideTime() const { return _hideTime; }
  float GetWaitTime() const { return _waitTime; }
  const DirectArrow& GetArrow() const { return _arrow; }
  // The share of the running show or hide that is done: 0 to 1 while showing, 1 to 0 while hiding.
  float GetProgress() const;

 private:
  void Show();
  void Hide();
  // Whether the remembered mouse lies on the panel; never for a panel that is not movable.
  bool IsMouseInside();

  TextureContainer _textures;
  PathMover _path;
  ScaleChanger _alpha;
  ScaleChanger _scale;
  bool _movable;
  float _visibleTime;  // seconds until the panel hides itself; 0 or less: never
  UsingPointer<Texture> _bodyTexture;
  UsingPointer<Texture> _capTexture;
  int _height;  // of the whole panel, cap included
  float _showTime;
  float _hideTime;
  float _waitTime;  // outside clicks hide the panel only once this is 0 or less
  DirectArrow _arrow;
  AddressedMessage _onClose;
  bool _hasPause;
  std::string _pauseName;  // told "Pause hint" and "Continue hint"

  int _state;
  ObjectSmartPointer<FlarePosition> _flare;  // the running show or hide; null before the first
  ObjectSmartPointer<TextureMesh> _mesh;
  bool _isInDragging;
  Point _dragOffset;  // mouse minus absolute position at the press
  Point _dragStartMousePos;
  bool _moved;  // the mouse has left _dragStartMousePos since the press
  DelayedMessageQueue _queue;
};
