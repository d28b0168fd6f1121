// RifGameFieldStatistic: the level-complete screen, a banner and a column of timed lines whose money amounts are counted and flown in.
#pragma once

#include <memory>
#include <string>

#include "controls/DelayText.h"
#include "core/UsingPointer.h"
#include "graphics/EffectCollection.h"
#include "graphics/FlarePosition.h"
#include "graphics/KeyframeCurve.h"
#include "graphics/ParticleEffect.h"
#include "graphics/Texture.h"
#include "gui/Control.h"
#include "gui/DelayedMessageQueue.h"
#include "gui/MessageReceiver.h"
#include "storage/PermanentVariable.h"

// Built blocked: only the banner animates (standing still during its pause) while "level_complite"
// plays. "continue" fills the lines from the player's level results and unblocks; once the banner is
// over, a chain of messages to itself counts and flies the amounts in one after another, drains the
// field's timer during the time count, rotates the total in and asks for a click. A click before then
// runs the rest at once, silently; a click after it posts "StatButtonOk" to the field. Screen
// coordinates, y up; the control's own position is not used.
class RifGameFieldStatistic : public MouseTransparentControl, public MessageReceiver {
 public:
  RifGameFieldStatistic(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~RifGameFieldStatistic() noexcept(false) override = default;

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  // Space restarts the sequence while the global bool "dev" is set; the key stays unhandled.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;
  void AcceptMessage(const std::string& message) override;

  const DelayTextBlock& GetTextBlock() const { return _textBlock; }
  EffectCollection& GetEffects() { return *_effects; }
  const ParticleEffectList& GetParticles() const { return _particles; }
  bool IsBlocked() const { return _blocked; }
  bool CanFastForward() const { return _canFastForward; }
  bool AreCupsShown() const { return _cupsShown; }
  bool IsGoldenLevel() const { return _goldenLevel; }
  const std::string& GetTotalText() const { return _totalText; }
  // Where the total rotates in: on the row of its own line, which moves up with the later rows when
  // no cup row shows, and in the column the flown amounts land in (centred a quarter of its width with
  // a lead of two blanks right of 400), so that it lines up with the rows above it.
  int TotalX() const;
  int TotalY() const { return _totalY; }
  // The banner's alpha at its progress, kept within 0..1.
  float BannerAlpha(float progress) const;
  // The last message of the stage chain handled, "" before the first.
  const std::string& GetLastStage() const { return _lastStage; }
  bool IsTimeCounting() const { return _timeCountFlare != NULL; }
  bool IsScoreCounting() const { return _scoreCountFlare != NULL; }

 private:
  std::string MoneyText(int amount) const;
  // The money of the level's score and of its time left, rounded up.
  int ScoreMoney();
  int TimeMoney();
  int LineWidth(int line, const std::string& text) const;
  // The picture goes left of the line's count text by the count's width and gap, centred on the line.
  void AddPicture(int line, const std::string& textureId, int x, int y, const std::string& count, int gapEighths);
  void Prepare();
  void Send(const std::string& message, float delay);
  bool IsPausing() const;
  // The stages of the chain, each queuing the next.
  void FlyIn(const std::string& text, const FPoint& from, int y, float scale, float delay, const std::string& next);
  void StartScoreMoney();
  void StartTimerMoney();
  void StartLevelMoney();
  void StartTotalEffect();
  void FirstClick();
  bool IsRunning(const ParticleEffect* effect) const;
  void UpdateTimeCount(float dt);
  void UpdateScoreCount(float dt);
  void Restart();

  DelayTextBlock _textBlock;
  UsingPointer<Texture> _banner;
  int _bannerX;
  int _bannerY;
  KeyframeCurve _alpha;
  KeyframeCurve _yCoord;
  KeyframeCurve _size;
  ObjectSmartPointer<FlarePosition> _bannerFlare;
  ObjectSmartPointer<FlarePosition> _pauseFlare;
  float _pause;
  float _break;
  bool _canFastForward;
  bool _goldenLevel;
  ParticleEffectList _particles;
  std::unique_ptr<EffectCollection> _effects;  // replaced by an empty one on a restart
  DelayedMessageQueue _queue;
  ParticleEffect* _effectWay;  // owned by the particle list; null when none runs
  bool _effectWayStarted;
  bool _blocked;
  std::string _moneyPrefix;
  std::string _moneySuffix;
  PermanentVariable<Local, int> _timeCountInt;
  PermanentVariable<Local, int> _levelScoreBonusInt;
  PermanentVariable<Local, std::string> _levelScore;
  ObjectSmartPointer<FlarePosition> _timeCountFlare;
  ObjectSmartPointer<FlarePosition> _scoreCountFlare;
  std::string _totalText;
  int _totalY;  // the row of the total's line once the text block is filled in; 0 before
  std::string _tilesMoneyText;
  bool _cupsShown;
  bool _fast;
  std::string _lastStage;
};
