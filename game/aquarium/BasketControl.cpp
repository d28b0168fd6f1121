// BasketControl: the lid, the hit test of a drag, the icons, the flight and the help panel.
#include "game/aquarium/BasketControl.h"

#include <algorithm>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/String.h"
#include "game/aquarium/DecorRules.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"

namespace {

// The drawing position of a texture centred on a point.
Point CentredCorner(const UsingPointer<Texture>& texture, const Point& position) {
  // Integer halves: a texture 65 wide centred on x 100 starts at 68.
  const Rect rect = texture->GetRectangle();
  return Point(position.x - rect.width / 2, position.y - rect.height / 2);
}

}  // namespace

// The MessageReceiver base is built before the body runs, so _receiverName can already serve in
// the name of the stored help flag. The basket starts closed, without icon, flight or help panel.
BasketControl::BasketControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      MessageReceiver(xe),
      _animationTime(0.0f),
      _isActive(false),
      _time(0.0f),
      _frozenPosition(0, 0) {
  WeakObjectSmartPointer<XmlElement> animation = xe->GetRequiredChild("animation");
  _animation = Core::resourceManager.GetAnimation(animation->GetStringAttribute("animationId")).GetPointer();
  // The lid's inner frames share its opening: closed, open and one between at least.
  RequireAttribute(animation, "animationId", _animation->size() >= 2, "an animation of 2 frames or more");
  // Each step's share of the opening is divided by it.
  _animationTime = ReadAttribute(animation, "time", decor::ANIMATION_TIME);
  WeakObjectSmartPointer<XmlElement> textures = xe->GetRequiredChild("textures");
  _backTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("backId"));
  _frontTexture = Core::resourceManager.GetTexture(textures->GetStringAttribute("frontId"));
  _mover = ObjectSmartPointer<IntoBasketMover>(new IntoBasketMover(xe->GetRequiredChild("placing")));
  _helpShown = ObjectSmartPointer<Variable<bool>>(
      new PermanentVariableOrDef<Local, bool>(_receiverName + " help shown", false));
  _helpTemplateName = xe->GetRequiredChild("help")->GetStringAttribute("templateName");
}

void BasketControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Remembered for each event, handled or not: the idle draw and "freeze" both take their position
  // from it.
  RememberMousePos(event->GetMousePos());
  const bool wasActive = _isActive;
  // The state is worked out anew with each event, so a drag that leaves the basket, ends or is
  // handled by another control makes it inactive without a message of its own.
  _isActive = false;
  if (event->IsMouseCaptured() && !event->IsMouseHandled()) {
    const Point at = GetAbsolutePosition();
    const Point local(event->GetMousePos().x - at.x, event->GetMousePos().y - at.y);
    // The test uses frame 0 whatever frame is drawn, so the opening lid does not change the area
    // that accepts the drag.
    if (_animation->GetFrame(0)->IsPointOpaque(local) || _backTexture->IsPointOpaque(local)) {
      event->SetMouseHandled();
      _isActive = true;
    }
  }
  // Only the step from inactive to active plays the sound; further moves over the basket stay
  // silent.
  if (!wasActive && _isActive) {
    Sound::soundSystem.PlaySampleEx("basket_open", Sound::SoundSystemImpl::DEFAULT_PAN, false);
  }
}

void BasketControl::Update(float dt) {
  if (_isActive) {
    // With an opening time of 0.5 seconds, a step of 0.1 adds 0.2, so the lid is open after five
    // steps. The bounds keep _time from 0 to 1, as GetLidFrame expects.
    _time = std::min(1.0f, _time + dt / _animationTime);
  } else if (_frozenTexture == NULL) {
    _time = std::max(0.0f, _time - dt / _animationTime);
  }
  _mover->Update(dt);
  if (_help != NULL) {
    _help->Update(dt);
  }
}

int BasketControl::GetLidFrame() {
  if (_time <= 0.0f) {
    return 0;
  }
  if (_time >= 1.0f) {
    return _animation->size() - 1;
  }
  Assert(_animation->size() >= 2);
  // The closed and open frames are kept for the exact ends, and the inner ones share the rest.
  // With 5 frames, a time of 0.5 gives 1 + 1 = 2 and 0.99 gives 1 + 2 = 3; with 2 frames, a partly
  // open lid shows frame 1.
  const int keyId = 1 + static_cast<int>(static_cast<float>(_animation->size() - 2) * _time);
  Assert(0 < keyId && keyId < _animation->size());
  return keyId;
}

void BasketControl::DrawCentred(const UsingPointer<Texture>& texture, const Point& position) {
  const Point corner = CentredCorner(texture, position);
  texture->Draw(corner.x, corner.y);
}

void BasketControl::Draw() {
  const Point at = GetAbsolutePosition();
  _backTexture->Draw(at.x, at.y);
  UsingPointer<Texture> lid = _animation->GetFrame(GetLidFrame());
  // In flight the lid is drawn behind the front and the flying icon takes the place of the dragged
  // and frozen ones. At rest the lid lies over the front.
  if (_mover->IsFlying()) {
    lid->Draw(at.x, at.y);
    // Past the range the icon has sunk behind the front.
    if (_mover->GetTime() > _mover->GetRange()) {
      _mover->Draw(at);
      _frontTexture->Draw(at.x, at.y);
    } else {
      _frontTexture->Draw(at.x, at.y);
      _mover->Draw(at);
    }
  } else {
    _frontTexture->Draw(at.x, at.y);
    lid->Draw(at.x, at.y);
    if (_iconTexture != NULL) {
      DrawCentred(_iconTexture, GetLastMousePos());
      // The dragged item sends its icon again with every move it wants it shown in.
      _iconTexture = WeakObjectSmartPointer<Texture>();
    }
    // Unlike the dragged icon, the frozen one survives its drawing and stays until "unfreeze".
    if (_frozenTexture != NULL) {
      DrawCentred(_frozenTexture, _frozenPosition);
    }
  }
  if (_help != NULL) {
    _help->Draw();
  }
}

void BasketControl::AcceptMessage(const std::string& message) {
  std::string parameter = message;
  // The head is cut from the copy in place, leaving the texture ID. The later test for "play
  // animation then " relies on a failed cut leaving the copy whole.
  if (String::IsHeadCut(parameter, "texture ")) {
    _iconTexture = Core::resourceManager.GetTexture(parameter);
  } else if (message == "freeze") {
    // Needs a "texture" message since the last idle draw, because that draw clears the icon.
    Assert(_iconTexture != NULL);
    Assert(_frozenTexture == NULL);
    _frozenTexture = _iconTexture;
    _iconTexture = WeakObjectSmartPointer<Texture>();
    // A copy of the position, so later mouse moves do not carry the frozen icon along.
    _frozenPosition = GetLastMousePos();
  } else if (message == "unfreeze") {
    Assert(_frozenTexture != NULL);
    _frozenTexture = WeakObjectSmartPointer<Texture>();
  } else if (String::IsHeadCut(parameter, "play animation then ")) {
    StartFlight(parameter);
  } else if (message == "show help") {
    ShowHelp();
  } else if (message == "hide help") {
    _help = ObjectSmartPointer<Control>();
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

std::string BasketControl::AcceptMessageWithReply(const std::string& message) {
  if (message == "Is active?") {
    return _isActive ? "true" : "false";
  }
  return MessageReceiver::AcceptMessageWithReply(message);
}

void BasketControl::StartFlight(const std::string& parameter) {
  // The first slash divides the two parts, so the message itself may contain more: "shop/sold/now"
  // sends "sold/now" to "shop".
  const size_t slashPos = parameter.find('/');
  Assert(slashPos != std::string::npos);
  const std::string receiver = parameter.substr(0, slashPos);
  Assert(receiver != "");
  Assert(_frozenTexture != NULL);
  const Point corner = CentredCorner(_frozenTexture, _frozenPosition);
  const Point at = GetAbsolutePosition();
  // The flight is reckoned from the basket's corner, which Draw adds again. A 40 by 20 icon frozen
  // at (300, 200) has its corner at (280, 190); with the basket at (250, 150) it starts from (30,
  // 40). The frozen icon is kept until "unfreeze".
  _mover->Start(_frozenTexture, Point(corner.x - at.x, corner.y - at.y), receiver, parameter.substr(slashPos + 1));
}

void BasketControl::ShowHelp() {
  // The tutorial case leaves the flag unset, so the help can still appear once the tutorial is
  // over.
  if (_helpShown->GetValue() || PermanentStorage::GetLocalBool("Want tutorial")) {
    return;
  }
  // Stored as the panel opens, so "hide help" does not make it available again.
  _helpShown->SetValue(true);
  _help = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(this),
                                        TemplateLib::GetTemplate(_helpTemplateName));
}
