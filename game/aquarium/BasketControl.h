// BasketControl: the basket that takes a dragged tank item for sale, or back from a cancelled purchase.
#pragma once

#include <string>

#include "core/UsingPointer.h"
#include "game/aquarium/IntoBasketMover.h"
#include "graphics/Animation.h"
#include "graphics/Texture.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "gui/MousePosRememberer.h"
#include "storage/Variable.h"

// Reads "messageReceiver", "animation" ("animationId": the lid of 2 frames or more, frame 0 closed and
// the last frame open; "time": seconds of a full opening, 0.01 to 60), "textures" ("backId", "frontId"), "placing" (the
// flight, see IntoBasketMover) and "help" ("templateName": a panel without template parameters).
// While a drag is over the basket it is active: the lid opens, "Is active?" answers "true", and the
// icon the dragged item sends with "texture " + ID is drawn under the pointer in the next idle draw
// only. "freeze" keeps that icon at the drop point (and the lid open) until "unfreeze"; "play
// animation then " + R + "/" + M flies it into the basket and then sends M to R. "show help" shows the
// help panel once per player, never during the tutorial; "hide help" drops it.
class BasketControl : public MouseTransparentControl, public MessageReceiver, public MousePosRememberer {
 public:
  BasketControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // Activates the basket when a drag is over its closed lid or its back.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;

  void AcceptMessage(const std::string& message) override;
  // "Is active?".
  std::string AcceptMessageWithReply(const std::string& message) override;

  // The lid frame that shows how far the lid is open.
  int GetLidFrame();
  float GetTime() const { return _time; }
  bool IsActive() const { return _isActive; }
  bool HasIcon() const { return _iconTexture != NULL; }
  bool HasFrozenIcon() const { return _frozenTexture != NULL; }
  bool IsFlying() const { return _mover->IsFlying(); }
  bool IsHelpShown() const { return _help != NULL; }

 private:
  // Draws the texture centred on the position (halves rounded towards zero).
  static void DrawCentred(const UsingPointer<Texture>& texture, const Point& position);
  void StartFlight(const std::string& parameter);
  void ShowHelp();

  UsingPointer<Animation> _animation;  // the lid
  UsingPointer<Texture> _backTexture;
  UsingPointer<Texture> _frontTexture;
  float _animationTime;  // seconds of a full opening or closing
  bool _isActive;        // a drag is over the basket now
  float _time;           // 0 closed .. 1 open
  UsingPointer<Texture> _iconTexture;    // drawn under the pointer in the next idle draw only
  UsingPointer<Texture> _frozenTexture;  // kept at the drop point while the sell dialog is open
  Point _frozenPosition;                 // the pointer position at "freeze"
  ObjectSmartPointer<IntoBasketMover> _mover;
  ObjectSmartPointer<Variable<bool>> _helpShown;  // per player: receiver name + " help shown"
  ObjectSmartPointer<Control> _help;              // the panel shown now, owned
  std::string _helpTemplateName;
};
