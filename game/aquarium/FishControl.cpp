// FishControl: construction from a template or a saved element, the accessors and the saved element.
#include "game/aquarium/FishControl.h"

#include <algorithm>
#include <initializer_list>

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/Math.h"
#include "core/VolumeObject.h"
#include "core/XmlElement.h"
#include "game/aquarium/DecorRules.h"
#include "game/aquarium/ZOrderControl.h"
#include "graphics/ResourceManager.h"
#include "storage/PermanentStorage.h"
#include "storage/PlayerChangeListener.h"

namespace {

// Seconds of a turn: slow or far fish turn slowly; a fish at rest takes the longest turn.
float TurnDuration(float turnFactor, float speed, float depthTerm) {
  if (speed <= 0.0f) {
    return 2.0f;
  }
  return std::min(std::max(turnFactor / (speed * 0.02f) / depthTerm, 0.25f), 2.0f);
}

// How far from the tank's corner a saved fish may be, in pixels: a fish swims past the box of its
// tank (TANK_COORDINATE) at times, never many screens beyond it, where its sums would lose their pixels.
const float FISH_REACH = 10000.0f;
const DataRule<float> FISH_X = Between(-FISH_REACH, FISH_REACH);
const DataRule<float> FISH_Y = Between(-FISH_REACH, FISH_REACH);
// The depth levels, 0 at the back.
const DataRule<int> DEPTH_LEVEL = Between(0, FishTrajectory::DEPTH_LEVELS - 1);
// A speed of the fish's own making, pixels per second: a burst on top of the top speed stays below it.
const DataRule<float> SAVED_SPEED = Between(0.0f, 10000.0f);
// A tilt, radians: half a turn either way at most.
const DataRule<float> TILT = Between(-Math::NEAREST_PI, InWords("-pi"), Math::NEAREST_PI, InWords("pi"));

// A saved height, which enters at the tank's floor when it lies below it: a fish never swims below the
// floor, which the climb eases from and the drawing divides by. A fish saved in one tank may enter
// another of the same layout, and a swim may end a hair below the floor.
float ReadHeight(WeakObjectSmartPointer<XmlElement> element, const std::string& name, float floor) {
  return std::max(floor, ReadAttribute(element, name, FISH_Y));
}

FishPoint ReadPoint(WeakObjectSmartPointer<XmlElement> element, float floor) {
  FishPoint point;
  point.z = ReadAttribute(element, "z", DEPTH_LEVEL);
  point.y = ReadHeight(element, "y", floor);
  point.x = ReadAttribute(element, "x", FISH_X);
  return point;
}

ObjectSmartPointer<XmlElement> WritePoint(const std::string& name, const FishPoint& point) {
  ObjectSmartPointer<XmlElement> element(new XmlElement(name));
  element->SetFloatAttribute("x", point.x);
  element->SetFloatAttribute("y", point.y);
  element->SetIntAttribute("z", point.z);
  return element;
}

// Marks as read the attributes of the element that its reader knows and the fish's state leaves unused;
// an attribute of another name stays unread, for the check of the whole element to name.
void MarkKnownAttributes(WeakObjectSmartPointer<XmlElement> element, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    element->GetAttribute(name);
  }
}

// The same for a child element that the fish reads in another state only, with all it holds.
void MarkKnownChild(WeakObjectSmartPointer<XmlElement> element, const char* name) {
  WeakObjectSmartPointer<XmlElement> child = element->GetFirstChildElement(name);
  if (child != NULL) {
    child->MarkAllVisited();
  }
}

ObjectSmartPointer<XmlElement> WriteFlare(const std::string& name, const FlarePosition& flare) {
  ObjectSmartPointer<XmlElement> element(new XmlElement(name));
  flare.WriteAttributes(element);
  return element;
}

}  // namespace

// The list still holds the effect while it runs: the observer deletes an effect once it has finished.
bool FishControl::IsRunning(const ParticleEffectList& list, const ParticleEffect* effect) {
  if (effect == nullptr) {
    return false;
  }
  const std::vector<ParticleEffect*>& effects = list.GetEffects();
  return std::find(effects.begin(), effects.end(), effect) != effects.end();
}

FishControl::FishControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : ZOrderClientControl(parent, xe), FishStates(0), FishTrajectory(FindZOrder(parent)) {
  _speedCurve.AddKey(0.0f, 0.0f);
  _speedCurve.AddKey(0.25f, 1.0f);
  _speedCurve.AddKey(1.0f, 0.0f);
  _speedCurve.CalculateGradient();
  WeakObjectSmartPointer<XmlElement> animations = xe->GetRequiredChild("animations");
  ReadAnimations(animations);
  ReadFishInfo(xe->GetRequiredChild("fishInfo"));
  if (_isHippocampus) {
    _jumpId = animations->GetStringAttribute("jump");
    _jumpAnimation = Core::resourceManager.GetAnimation(_jumpId).GetPointer();
  }
  _bubbleTexture = Core::resourceManager.GetTexture("bubble_blue").GetPointer();
  _pauseFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(_accTime, false, _minPause, _maxPause, 0.0f));

  WeakObjectSmartPointer<XmlElement> state = xe->GetFirstChildElement("state");
  if (state != NULL) {
    ReadState(state);
  } else {
    if (_tank->IsGameMode()) {
      StartSwimmingAtOnce();
    } else {
      StartEntering();
    }
    _angle = 0.0f;
    _speed = 50.0f;
    _animation = _sideAnimation;
    _frame = 0;
  }
  _isObject = false;
  SetFrameTexture();
  _cycleEnded = false;
  Update(0.0f);
  MarkUnusedParts(xe);

  if (_schoolWeight == 1.0f) {
    if (GetParent().InstanceOf<ZOrderControl>()) {
      BuildFollowers(xe);
    } else {
      _followers.clear();
      AddState(SCHOOLING);
    }
  }
}

// A fish that goes with its cloud still showing (sold and risen away, or its tank gone) lets the
// tank choose the next wish; otherwise no wish would show again until the next rebuild.
FishControl::~FishControl() noexcept(false) {
  if (_wishes != NULL && !PermanentStorage::GetActivePlayerName().empty()) {
    PermanentStorage::SetLocalBool("FishWishVisible", false);
  }
}

void FishControl::MarkUnusedParts(WeakObjectSmartPointer<XmlElement> xe) {
  // A fish that is no hippocampus never jumps: a "jump" named all the same is not needed.
  MarkKnownAttributes(xe->GetRequiredChild("animations"), {"jump"});
  WeakObjectSmartPointer<XmlElement> state = xe->GetFirstChildElement("state");
  if (state == NULL) {
    return;
  }
  // The parts of a courting, dancing or jumping fish's saved form, in a fish saved doing none of that.
  MarkKnownAttributes(state, {"studyStartSpeed", "studyStartDist", "waiting", "studyX", "studyY", "studyAngle",
                              "hippoSpeed"});
  MarkKnownChild(state, "studyAction");
  MarkKnownChild(state, "jumpAction");
}

void FishControl::ReadAnimations(WeakObjectSmartPointer<XmlElement> animations) {
  _sideId = animations->GetStringAttribute("side");
  _frontId = animations->GetStringAttribute("front");
  _backId = animations->GetStringAttribute("back");
  _shadowId = animations->GetStringAttribute("shadow");
  _sideAnimation = Core::resourceManager.GetAnimation(_sideId).GetPointer();
  _frontAnimation = Core::resourceManager.GetAnimation(_frontId).GetPointer();
  _backAnimation = Core::resourceManager.GetAnimation(_backId).GetPointer();
  _shadowTexture = Core::resourceManager.GetTexture(_shadowId).GetPointer();
}

void FishControl::ReadFishInfo(WeakObjectSmartPointer<XmlElement> fishInfo) {
  _kindName = fishInfo->GetStringAttribute("templateId");
  _isHippocampus = fishInfo->GetBoolAttributeOrDef("hippocampus", false);
  if (_isHippocampus) {
    _enterAngleCurve.AddKey(0.0f, -Math::PI / 4.0f);
    _enterAngleCurve.AddKey(1.0f, 0.0f);
  } else {
    _enterAngleCurve.AddKey(0.0f, Math::PI / 2.0f);
    _enterAngleCurve.AddKey(0.85f, 0.0f);
    _enterAngleCurve.AddKey(1.0f, 0.0f);
  }
  _enterAngleCurve.CalculateGradient();
  _acceleration = ReadAttribute(fishInfo, "acceleration", Between(0.0f, 5000.0f));
  // A burst's length divides its progress; a climb's angle is below a right one, whose tangent is none.
  _accTime = ReadAttributeOrDef(fishInfo, "accTime", 1.0f, decor::ANIMATION_TIME);
  _maxAngle = ReadAttribute(fishInfo, "maxAngle", Between(0.0f, 1.5f));
  _maxPause = ReadAttribute(fishInfo, "maxPause", decor::WAIT_TIME);
  _minPause = ReadAttribute(fishInfo, "minPause", Between(0.0f, _maxPause, "maxPause"));
  _minAction = ReadAttribute(fishInfo, "minAction", Between(0, 100));
  // A school's leg lasts its length divided by the cruising speed.
  _minSpeed = ReadAttribute(fishInfo, "minSpeed", Between(1.0f, _maxSpeed));
  _schoolWeight = ReadAttribute(fishInfo, "school", bounds::SHARE);
  _raceWeight = ReadAttribute(fishInfo, "race", bounds::SHARE);
  _curiosity = ReadAttribute(fishInfo, "curiosity", bounds::SHARE);
  _isCurious = fishInfo->GetBoolAttributeOrDef("study", false);
}

void FishControl::ReadState(WeakObjectSmartPointer<XmlElement> state) {
  ReadStateId(state);
  const float floor = _tank->GetMinY(true);
  if (HasState(STUDYING)) {
    _studyStartSpeed = ReadAttribute(state, "studyStartSpeed", SAVED_SPEED);
    _studyStartDist = ReadAttribute(state, "studyStartDist", Between(0.0f, 2.0f * FISH_REACH));
    _isWaiting = state->GetBoolAttribute("waiting");
    if (_isWaiting) {
      // The love effect belongs to the fish that started it; a restored dance goes on without one.
      _loveEffect = nullptr;
      _studyAction = ObjectSmartPointer<FlarePosition>(new FlarePosition(state->GetRequiredChild("studyAction")));
      _studyPoint._x = ReadAttribute(state, "studyX", FISH_X);
      _studyPoint._y = ReadHeight(state, "studyY", floor);
      _studyAngle = ReadAttribute(state, "studyAngle", TILT);
    }
  }
  _isJumping = state->GetBoolAttributeOrDef("hippocampusJump", false);
  if (_isJumping) {
    _jumpStartSpeed = ReadAttribute(state, "hippoSpeed", SAVED_SPEED);
    _pauseFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(state->GetRequiredChild("jumpAction")));
  }
  UnmarkDepth(_pos.z);
  _pos = ReadPoint(state->GetRequiredChild("position"), floor);
  MarkDepth(_pos.z);
  _currentDest = ReadPoint(state->GetRequiredChild("currentDest"), floor);
  _isObject = state->GetBoolAttributeOrDef("isObject", false);
  _oldDest = ReadPoint(state->GetRequiredChild("oldDest"), floor);
  _speed = _minSpeed;
  _angle = ReadAttribute(state, "angle", TILT);
  if (HasState(TURNING)) {
    _turnDuration = TurnDuration(_turnFactor, _speed, _currentDest.z * 0.001f + 0.8f);
    _animation = _oldDest.z >= _currentDest.z ? _backAnimation : _frontAnimation;
  } else {
    _animation = _sideAnimation;
  }
  _frame = ReadAttribute(state, "nFrame", Between(0, _animation->size() - 1));
  // Seconds turned while turning, else frames counted by time: rounded with the swum ones into an int.
  _frameTime = ReadAttribute(state, "turnTime", Between(0.0f, bounds::MAX_CLOCK_SECONDS));
}

void FishControl::ReadStateId(WeakObjectSmartPointer<XmlElement> state) {
  const int stateId = state->GetIntAttribute("stateId");
  // Entering and sold fish are saved as neither: one movement state, with schooling added or not.
  const int movement = stateId & ~SCHOOLING;
  const bool isSaved = movement == SWIMMING || movement == TURNING || movement == STUDYING;
  RequireAttribute(state, "stateId", isSaved,
                   "1, 2 or 8 (swimming, turning or courting), with 4 added while schooling");
  FishStates::_state = isSaved ? stateId : SWIMMING;
  // A school's way is not saved: a tank fish restored from one swims on alone. A follower schools
  // after its leader whatever it was.
  if (!GetParent().InstanceOf<FishControl>()) {
    RemoveState(SCHOOLING);
  }
}

void FishControl::StartSwimmingAtOnce() {
  _pos = _currentDest;
  FishStates::_state = SWIMMING;
  _currentDest = ChooseDestination(_pos, false);
  float shift = _arrivalDistance / 3.0f;
  _pos.x += _currentDest.x <= _pos.x ? shift : -shift;
  _oldDest = _pos;
  _currentDest.z = _pos.z;
}

void FishControl::StartEntering() {
  FishStates::_state = SWIMMING | ENTERING;
  float d = static_cast<float>(Math::sign(_currentDest.x - _pos.x) * math::random(20, 100));
  _enterStartX = _pos.x - d;
  _enterFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(1.0f, true, 0.0f, 0.0f, 0.0f));
  _enterPoint = FPoint(_enterStartX, 600.0f);
  _enterRiseCurve.AddKey(0.0f, 600.0f);
  _enterRiseCurve.AddKey(0.5f, _pos.y);
  _enterRiseCurve.AddKey(1.0f, _pos.y);
  _enterRiseCurve.CalculateGradient();
  _bubbleEffect = _bubbleEffects.StartEffect("BubblesFishPath");
  _bubbleEffect->positionX = _enterPoint._x;
  _bubbleEffect->positionY = _enterPoint._y;
  _bubbleEffect->Reset();
  _frameTime = 0.0f;
  // Fish near the entry point greet the newcomer with hearts.
  _tank->AcceptMessage("comfort " + Int::ToString(static_cast<int>(_enterStartX)) + ",600");
}

void FishControl::BuildFollowers(WeakObjectSmartPointer<XmlElement> xe) {
  float width = GetWidth();
  float height = GetHeight();
  float side = static_cast<float>(Math::sign(_pos.x - _currentDest.x));
  for (int i = 0; i < _followerCount; ++i) {
    ObjectSmartPointer<FishControl> follower(new FishControl(WeakObjectSmartPointer<Control>(this), xe));
    if (HasState(ENTERING)) {
      // The followers dive in a little after their leader.
      follower->_enterFlare = ObjectSmartPointer<FlarePosition>(
          new FlarePosition(1.0f, true, 0.0f, 0.0f, math::random(0.125f, 0.5f)));
    } else {
      follower->_currentDest.x += side * math::random(0.0f, width * 0.5f);
      follower->_currentDest.y += math::random(0.0f, height * 0.5f);
      follower->_pos.x += side * math::random(0.0f, width * 0.5f);
      follower->_pos.y += math::random(0.0f, height * 0.5f);
    }
    _followers.push_back(follower);
  }
}

void FishControl::SetFrameTexture() { _frameTexture = _animation->GetFrame(_frame).GetPointer(); }

WeakObjectSmartPointer<ZOrderControl> FishControl::GetZOrder() {
  return FindZOrder(WeakObjectSmartPointer<Control>(this));
}

WeakObjectSmartPointer<ZOrderControl> FishControl::FindZOrder(WeakObjectSmartPointer<Control> from) {
  WeakObjectSmartPointer<Control> parent = from;
  while (true) {
    Assert(parent != NULL);
    if (parent.InstanceOf<ZOrderControl>()) {
      return parent.DynamicCast<ZOrderControl>();
    }
    parent = parent->GetParent();
  }
}

void FishControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) { IgnoreMouse(event); }

void FishControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  for (const ObjectSmartPointer<FishControl>& follower : _followers) {
    follower->MouseMove(event);
  }
}

ObjectSmartPointer<XmlElement> FishControl::SaveToXml() {
  if (HasState(SOLD)) {
    return ObjectSmartPointer<XmlElement>();
  }
  // Saved as landed. A commit keeps the player and the tank on show, so there the dive goes on;
  // otherwise the dive ends here, and with it the trail.
  const bool isDivingOn = HasState(ENTERING) && PlayerChangeServer::IsCommitting();
  if (HasState(ENTERING) && !isDivingOn) {
    RemoveState(ENTERING);
    _angle = 0.0f;
    if (_bubbleEffect != nullptr && IsRunning(_bubbleEffects, _bubbleEffect)) {
      _bubbleEffect->StopEmitting();
    }
    _bubbleEffect = nullptr;
  }
  ObjectSmartPointer<XmlElement> fish(new XmlElement("FishControl"));
  ObjectSmartPointer<XmlElement> position(new XmlElement("position"));
  position->SetIntAttribute("x", _position.x);
  position->SetIntAttribute("y", _position.y);
  fish->AddChildNode(position);

  ObjectSmartPointer<XmlElement> animations(new XmlElement("animations"));
  animations->SetStringAttribute("side", _sideId);
  animations->SetStringAttribute("front", _frontId);
  animations->SetStringAttribute("back", _backId);
  animations->SetStringAttribute("shadow", _shadowId);
  if (_isHippocampus) {
    animations->SetStringAttribute("jump", _jumpId);
  }
  fish->AddChildNode(animations);

  ObjectSmartPointer<XmlElement> info(new XmlElement("fishInfo"));
  info->SetStringAttribute("templateId", _kindName);
  info->SetFloatAttribute("acceleration", _acceleration);
  info->SetFloatAttribute("accTime", _accTime);
  info->SetFloatAttribute("maxAngle", _maxAngle);
  info->SetFloatAttribute("minPause", _minPause);
  info->SetFloatAttribute("maxPause", _maxPause);
  info->SetFloatAttribute("minSpeed", _minSpeed);
  info->SetIntAttribute("minAction", _minAction);
  info->SetBoolAttribute("hippocampus", _isHippocampus);
  info->SetBoolAttribute("study", _isCurious);
  info->SetFloatAttribute("school", _schoolWeight);
  info->SetFloatAttribute("race", _raceWeight);
  info->SetFloatAttribute("curiosity", _curiosity);
  fish->AddChildNode(info);

  ObjectSmartPointer<XmlElement> state(new XmlElement("state"));
  state->SetBoolAttribute("isObject", _isObject);
  state->SetIntAttribute("stateId", FishStates::_state & ~(isDivingOn ? ENTERING : 0));
  if (HasState(STUDYING)) {
    state->SetFloatAttribute("studyStartSpeed", _studyStartSpeed);
    state->SetFloatAttribute("studyStartDist", _studyStartDist);
    state->SetBoolAttribute("waiting", _isWaiting);
    if (_isWaiting) {
      state->SetFloatAttribute("studyX", _studyPoint._x);
      state->SetFloatAttribute("studyY", _studyPoint._y);
      state->AddChildNode(WriteFlare("studyAction", *_studyAction.operator->()));
      state->SetFloatAttribute("studyAngle", _studyAngle);
    }
  }
  state->SetBoolAttribute("hippocampusJump", _isJumping);
  if (_isJumping) {
    state->SetFloatAttribute("hippoSpeed", _jumpStartSpeed);
    state->AddChildNode(WriteFlare("jumpAction", *_pauseFlare.operator->()));
  }
  state->AddChildNode(WritePoint("position", _pos));
  state->AddChildNode(WritePoint("currentDest", _currentDest));
  state->AddChildNode(WritePoint("oldDest", _oldDest));
  state->SetFloatAttribute("angle", isDivingOn ? 0.0f : _angle);
  state->SetFloatAttribute("turnTime", _frameTime);
  state->SetIntAttribute("nFrame", _frame);
  fish->AddChildNode(state);
  return fish;
}

void FishControl::OnSellCancelled() { Assert(false); }

void FishControl::OnSold() { Assert(false); }

float FishControl::GetDepth() { return static_cast<float>(_currentDest.z) * 0.005f; }

float FishControl::GetX() { return _pos.x - GetWidth() * 0.5f; }

float FishControl::GetY() { return ProjectY(_pos.y, GetDepth()); }

float FishControl::ProjectY(float y, float depth) {
  WeakObjectSmartPointer<ZOrderControl> tank = GetZOrder();
  float minY = tank->GetMinY(true);
  float maxY = tank->GetMaxY();
  Assert(maxY > minY);
  float b = (1.0f - depth) * 200.0f;
  return minY + b + (y - minY) * (maxY - minY - b) / (maxY - minY);
}

float FishControl::GetWidth() { return static_cast<float>(_frameTexture->GetRectangle().width); }

float FishControl::GetHeight() { return static_cast<float>(_frameTexture->GetRectangle().height); }

void FishControl::CollectVolumes(std::vector<ObjectSmartPointer<VolumeObject>>& volumes) {
  ZOrderClientControl::CollectVolumes(volumes);
  for (const ObjectSmartPointer<FishControl>& follower : _followers) {
    follower->CollectVolumes(volumes);
  }
}

void FishControl::StopLove() {
  if (!HasState(STUDYING)) {
    return;
  }
  ReplaceState(STUDYING, SWIMMING);
  _oldDest = _pos;
  _isObject = false;
  _isWaiting = false;
  if (_loveEffect != nullptr && IsRunning(_loveEffects, _loveEffect)) {
    _loveEffect->StopEmitting();
  }
  _loveEffect = nullptr;
  if (PermanentStorage::GetLocalBool("inLove")) {
    PermanentStorage::SetLocalBool("inLove", false);
  }
}

void FishControl::MarkSold() {
  for (const ObjectSmartPointer<FishControl>& follower : _followers) {
    follower->MarkSold();
  }
  AddState(SOLD);
  _soldFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(1.9f, true, 0.0f, 0.0f, 0.0f));
  _kindName += "Sold";
}

void FishControl::AcceptTankMessage(const std::string& message) {
  if (message == "show harts") {
    ParticleEffect* hearts = _heartEffects.StartEffect("FastHearts");
    hearts->positionX = 0.0f;
    hearts->positionY = 0.0f;
    hearts->Reset();
  }
}

std::string FishControl::GetAnimationName() const {
  const Animation* current = _animation._pointer._object;
  if (current == _frontAnimation._pointer._object) {
    return "front";
  }
  if (current == _backAnimation._pointer._object) {
    return "back";
  }
  if (_isHippocampus && current == _jumpAnimation._pointer._object) {
    return "jump";
  }
  return "side";
}
