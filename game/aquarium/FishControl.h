// FishControl: one fish of an aquarium tank (or a follower of a school fish), built from a template or its saved element.
#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "core/Color.h"
#include "core/FPoint.h"
#include "core/UsingPointer.h"
#include "game/aquarium/FishPoint.h"
#include "game/aquarium/FishStates.h"
#include "game/aquarium/FishWish.h"
#include "game/aquarium/FishTrajectory.h"
#include "game/aquarium/ZOrderClientControl.h"
#include "graphics/Animation.h"
#include "graphics/FlarePosition.h"
#include "graphics/KeyframeCurve.h"
#include "graphics/ParticleEffect.h"
#include "graphics/Texture.h"
#include "gui/MousePosRememberer.h"

// The element holds "position", "animations" ("side", "front", "back", "shadow", and "jump" for a
// hippocampus), "fishInfo" and, for a fish the tank saved, "state". Without "state" a new fish in the
// player's aquarium dives in from the top edge of the screen, one in a decorative tank swims at once.
// A fish whose "school" is exactly 1.0 leads three followers built from the same element; they live
// as its children, are never saved, and go with it.
class FishControl : public ZOrderClientControl,
                    public MousePosRememberer,
                    public FishStates,
                    public FishTrajectory {
 public:
  FishControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~FishControl() noexcept(false) override;

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  // Remembers the position, then passes the event to the followers.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  // dt is capped at 0.1 s.
  void Update(float dt) override;

  // Null for a sold fish; an entering fish is saved as landed, swimming at angle 0.
  ObjectSmartPointer<XmlElement> SaveToXml() override;
  // A fish is sold through the tank's "sub" and MarkSold, never through the basket: both fail.
  void OnSellCancelled() override;
  void OnSold() override;
  std::string GetKindName() override { return _kindName; }
  // The current destination's level times 0.005.
  float GetDepth() override;
  // The centre of the current frame minus half its width.
  float GetX() override;
  // The screen row of the fish's height, the swim band squeezed by depth.
  float GetY() override;
  float GetWidth() override;
  float GetHeight() override;
  // The fish's box, then each follower's.
  void CollectVolumes(std::vector<ObjectSmartPointer<VolumeObject>>& volumes) override;
  // Ends courting: the fish swims on toward its destination as on an ordinary leg.
  void StopLove() override;
  // Asks the tank's buy-hint server for a wish and shows its cloud; false for a fish that is entering,
  // sold, a hippocampus in a burst or a permanent school fish, and when the server suggests nothing.
  bool ShowWish() override;
  // The wish cloud shown, or null.
  WeakObjectSmartPointer<FishWishes> GetWishes() const { return _wishes; }
  // The followers first; the fish then leaves as a bubble, and its kind no longer matches its template.
  void MarkSold() override;
  // "show harts" starts the hearts over the fish's head; other texts are ignored.
  void AcceptTankMessage(const std::string& message) override;
  // The bursts of hearts running over the fish's head.
  const ParticleEffectList& GetHeartEffects() const { return _heartEffects; }

  // The tank: the first ZOrderControl up the parent chain.
  WeakObjectSmartPointer<ZOrderControl> GetZOrder();
  // The same walk from any control.
  static WeakObjectSmartPointer<ZOrderControl> FindZOrder(WeakObjectSmartPointer<Control> from);

  // GetY at another depth: minY + b + (y - minY) * (maxY - minY - b) / (maxY - minY), b = (1 - depth) * 200.
  float ProjectY(float y, float depth);

  const FishPoint& GetPos() const { return _pos; }
  const FishPoint& GetCurrentDest() const { return _currentDest; }
  const FishPoint& GetOldDest() const { return _oldDest; }
  float GetAngle() const { return _angle; }
  float GetSpeed() const { return _speed; }
  int GetFrame() const { return _frame; }
  float GetTurnDuration() const { return _turnDuration; }
  bool IsHippocampus() const { return _isHippocampus; }
  bool IsObject() const { return _isObject; }
  const std::vector<ObjectSmartPointer<FishControl>>& GetFollowers() const { return _followers; }
  // Which of the fish's animations is in use: "side", "front", "back" or "jump".
  std::string GetAnimationName() const;
  // Movement and behaviour.
  // One step along the current leg: x at the depth-scaled speed, a cosine-eased climb, the tilt and the frames.
  void Move(float dt);
  // Seconds of a turn at a speed and depth: slow or far fish turn slowly, a fish at rest in 2.0 s.
  static float TurnSeconds(float speed, float depth);
  bool IsWaiting() const { return _isWaiting; }
  float GetFrameTime() const { return _frameTime; }

  // Drawing: depth fog, mirroring, turn sway, sold bubble and floor shadow.
  // 0.8 * (1 - d')^2: 0.8 for the farthest fish, 0 for the nearest; d' slides to the new level while turning.
  float GetFogFactor();
  const FPoint& GetHeadPoint() const { return _headPoint; }
  // The side of the wish cloud: 0 left of the head, 1 right of it, passing between them during a turn.
  float GetCloudSide() const { return _cloudSide; }

  // Schools: occasional schools along a way of points, and the followers of a permanent school fish.
  void TryStartSchool() override;
  bool JoinSchool(int order, const std::vector<float>& legTimes, const std::vector<FishPoint>& wayPoints) override;
  void LeaveSchool() override;
  // The next leg's end while SCHOOLING; false when a follower's queue is empty (it then waits, speed 0).
  bool TakeSchoolPoint(FishPoint& next);
  // The speed rule of a schooling fish, applied at the end of each step.
  void ApplySchoolSpeed(float dt);
  const std::list<std::pair<FishPoint, float>>& GetSchoolWay() const { return _schoolWay; }
  float GetLegTime() const { return _legTime; }
  float GetLegDistance() const { return _legDistance; }
  void SetSpeed(float speed) { _speed = speed; }
  // A follower's queue of its leader's destinations.
  void QueueFollowerPoint(const FishPoint& point) { _followerPoints.push_back(point); }

 private:
  // Whether the effect is still among the list's running ones; false for none.
  static bool IsRunning(const ParticleEffectList& list, const ParticleEffect* effect);
  // Marks what the element may hold and this fish leaves unread (a "jump" of a fish that is no
  // hippocampus, the parts of a saved state it is not in), so that only unknown parts stay unread.
  void MarkUnusedParts(WeakObjectSmartPointer<XmlElement> xe);
  void ReadAnimations(WeakObjectSmartPointer<XmlElement> animations);
  void ReadFishInfo(WeakObjectSmartPointer<XmlElement> fishInfo);
  void ReadState(WeakObjectSmartPointer<XmlElement> state);
  void ReadStateId(WeakObjectSmartPointer<XmlElement> state);
  void StartSwimmingAtOnce();
  void StartEntering();
  void BuildFollowers(WeakObjectSmartPointer<XmlElement> xe);
  void SetFrameTexture();

  // Fixed parameters.
  float _maxSpeed = 500.0f;  // pixels per second
  float _turnFactor = 2.1f;  // numerator of the turn duration
  float _turnShift = 50.0f;  // sideways sway of a turning fish, pixels
  float _arrivalDistance = 60.0f;  // a leg ends within this x distance of its destination
  int _schoolMinFish = 3;  // fewest fish that make a school
  int _schoolWayLength = 20;  // points of a school way
  int _followerCount = 3;  // followers of a permanent school fish
  float _studyNearDistance = 120.0f;  // courting distance at depth 1.0
  float _studyAmplitude = 40.0f;  // size of the courting dance, pixels
  KeyframeCurve _speedCurve;       // speed profile of a jump
  KeyframeCurve _enterAngleCurve;  // body angle of an entering fish over its dive

  // Read from the element; the ids are kept for saving.
  std::string _sideId, _frontId, _backId, _jumpId, _shadowId;
  UsingPointer<Animation> _sideAnimation;
  UsingPointer<Animation> _frontAnimation;
  UsingPointer<Animation> _backAnimation;
  UsingPointer<Animation> _jumpAnimation;  // a hippocampus's only
  UsingPointer<Texture> _shadowTexture;
  UsingPointer<Texture> _bubbleTexture;  // "bubble_blue": a sold fish rising away
  std::string _kindName;                 // the template's id; "Sold" appended once sold
  bool _isHippocampus = false;
  float _acceleration = 0.0f;  // pixels per second squared; also the speed a click gives
  float _accTime = 1.0f;  // seconds of one burst
  float _maxPause = 0.0f, _minPause = 0.0f;  // seconds between bursts
  int _minAction = 0;  // frames per second that time alone advances
  float _minSpeed = 0.0f;  // cruising speed, pixels per second
  float _schoolWeight = 0.0f;  // chance of starting a school; exactly 1.0 leads followers
  float _raceWeight = 0.0f;  // chance that a school's second leg is raced
  float _curiosity = 0.0f;  // a leg tries an attraction point when r * r < _curiosity
  bool _isCurious = false;  // the current leg may end in courting

  // Live state.
  float _speed = 0.0f;  // pixels per second
  float _angle = 0.0f;  // body tilt, radians
  int _frame = 0;  // of _animation
  float _frameTime = 0.0f;  // time part of the frame counter; while turning, the seconds turned
  float _distanceFrames = 0.0f;  // distance part of the frame counter, pixels swum
  float _turnDuration = 0.0f;  // seconds of the current turn
  bool _cycleEnded = false;  // the animation wrapped round or a leg ended
  UsingPointer<Animation> _animation;  // one of the four above
  UsingPointer<Texture> _frameTexture;  // frame _frame of _animation
  ObjectSmartPointer<FlarePosition> _pauseFlare;  // bursts of acceleration while it flares
  bool _isJumping = false;
  float _jumpStartSpeed = 0.0f;
  ObjectSmartPointer<FlarePosition> _enterFlare;  // the dive of an entering fish
  float _enterStartX = 0.0f;
  FPoint _enterPoint{0.0f, 0.0f};
  KeyframeCurve _enterRiseCurve;  // height over the dive
  bool _isObject = false;  // the current destination is an attraction point
  float _studyStartSpeed = 0.0f, _studyStartDist = 0.0f;
  bool _isWaiting = false;  // arrived at the attraction point and dancing
  ObjectSmartPointer<FlarePosition> _studyAction;  // the dance timer
  FPoint _studyPoint{0.0f, 0.0f};
  float _studyAngle = 0.0f;
  std::list<std::pair<FishPoint, float>> _schoolWay;  // way points with their seconds
  float _legTime = 0.0f, _legDistance = 0.0f;  // left on the current school leg
  std::vector<ObjectSmartPointer<FishControl>> _followers;
  std::list<FishPoint> _followerPoints;  // a follower's queue of its leader's destinations
  ObjectSmartPointer<FlarePosition> _soldFlare;
  ParticleEffectList _bubbleEffects, _loveEffects, _heartEffects;
  ParticleEffect* _bubbleEffect = nullptr;  // the trail of an entering fish; the observer deletes it once finished
  ParticleEffect* _loveEffect = nullptr;  // the love effect of a courting fish; likewise
  FPoint _headPoint{0.0f, 0.0f}, _previousHeadPoint{0.0f, 0.0f};  // where the head is drawn

  // Drawing.
  // The depth drawn: during a turn it slides from the old level to the new one.
  float DrawnDepth();
  // The body by state at the height drawY; sets where it was drawn (drawX) and, while turning, the
  // sway's direction k (1 when mirrored) and phase q (0 to pi over the turn), which the shadow shares.
  void DrawBody(float drawY, float& drawX, float& k, float& q);
  void DrawSoldBubble(float drawX);
  void DrawShadow(float k, float q);
  // The love effect, the hearts at the head, then the entry trail after the fog is put back.
  void DrawEffects(float fogFactor, const Color& startFog, bool fogWasOn);
  float _cloudSide = 0.0f;  // 0 left of the head, 1 right
  ObjectSmartPointer<FishWishes> _wishes;  // the wish cloud shown, or null; never saved

  // Schools.
  bool IsFollower();

  // Movement and behaviour.
  void UpdateEntering(float dt);
  void UpdateSwimming(float dt);
  // Chooses the next leg, turning round when it reverses the direction.
  void StartLeg();
  // The deeper or nearer level the turn would take, or the current one when a neighbour blocks the way.
  int FreeTurnLevel(int level);
  void UpdateSpeed(float dt);
  void UpdateTurning(float dt);
  void UpdateCourting(float dt);
  void Dance(float dt);
  // Drops the love effect, if this fish started it, and frees "inLove".
  void EndLove();
  void UpdateTail(float dt);
  // A wish cloud over the fish keeps it at cruising speed.
  bool IsShowingWish() const;
  // Whether the remembered mouse position lies on an opaque pixel of the current frame.
  bool IsHit();
  // A click's burst: faster, no more courting, and the press is taken.
  void Boost(WeakObjectSmartPointer<MouseDownEvent> event);
};
