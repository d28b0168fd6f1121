// RifGameFieldStatistic: building, filling the lines at "continue", the stage chain, the counts, clicks and drawing.
#include "game/match3/RifGameFieldStatistic.h"

#include <algorithm>
#include <cmath>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/Math.h"
#include "core/XmlElement.h"
#include "game/GameBounds.h"
#include "game/aquarium/Tanks.h"
#include "game/match3/FlyTextEffect.h"
#include "game/match3/RotateInEffect.h"
#include "game/match3/TimerBonusEffect.h"
#include "graphics/ResourceManager.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

namespace {

constexpr float FIRST_STAGE_DELAY = 1.7f;
constexpr float FLY_TIME = 1.3f;
constexpr int EFFECT_LAYER = 1;
constexpr int FAST_FORWARD_STEPS = 20;
constexpr int SPACE_KEY = 32;
constexpr int CUP_ROW_LINE = 7;  // the cup row's two lines; later lines take their place without cups
constexpr int CUP_ROW_HEIGHT = 52;
constexpr float CUP_ROW_TIME = 0.9f;
const char* const MONEY_FONT = "money_middle";
const char* const TOTAL_FONT = "money_big";
// Flown amounts and the total land centred on this column plus a quarter of their width.
constexpr int AMOUNT_COLUMN = 400;

// The time bar's top and bottom on the screen, where the time money starts and the trail runs.
const FPoint TIMER_TOP(755, 517);
const FPoint TIMER_BOTTOM(755, 68);

// The tanks whose cup is at least as good as the given ones, named by the texts "1 Cup" .. "3 Cup".
int CountCups(std::initializer_list<const char*> cups) {
  int count = 0;
  for (int tank = 1; tank <= tanks::COUNT; ++tank) {
    const std::string cup = PermanentStorage::GetLocalString(std::to_string(tank) + " Cup");
    for (const char* name : cups) {
      count += cup == name ? 1 : 0;
    }
  }
  return count;
}

}  // namespace

RifGameFieldStatistic::RifGameFieldStatistic(WeakObjectSmartPointer<Control> parent,
                                             WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      MessageReceiver(xe),
      _textBlock(xe->GetRequiredChild("delayText")),
      _bannerX(0),
      _bannerY(0),
      _pause(0.0f),
      _break(0.0f),
      _canFastForward(true),
      _goldenLevel(false),
      _effects(new EffectCollection()),
      _effectWay(nullptr),
      _effectWayStarted(false),
      _blocked(true),
      _timeCountInt("TimeCountInt"),
      _levelScoreBonusInt("LevelScoreBonusInt"),
      _levelScore("Level score"),
      _totalY(0),
      _cupsShown(false),
      _fast(false) {
  _moneyPrefix = Core::resourceManager.GetString("MoneyPrefix");
  _moneySuffix = Core::resourceManager.GetString("MoneySuffix");
  WeakObjectSmartPointer<XmlElement> main = xe->GetRequiredChild("main");
  _banner = Core::resourceManager.GetTexture(main->GetStringAttribute("texture"));
  _bannerX = ReadAttribute(main, "x", bounds::COORDINATE);
  _bannerY = ReadAttribute(main, "y", bounds::COORDINATE);
  // The banner's pause is a flare's life, its progress a share of it; the break only waits.
  _pause = ReadAttribute(main, "pause", bounds::PERIOD);
  _break = ReadAttribute(main, "break", bounds::DURATION);
  _pauseFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(_pause, true, 0.0f, 0.0f, _break));
  _alpha.LoadFromXml(main->GetRequiredChild("alpha"));
  _yCoord.LoadFromXml(main->GetRequiredChild("yCoord"));
  _size.LoadFromXml(main->GetRequiredChild("size"));
  _bannerFlare = ObjectSmartPointer<FlarePosition>(
      new FlarePosition(ReadAttribute(main, "time", bounds::PERIOD), true, 0.0f, 0.0f, 0.0f));
  Sound::soundSystem.SetLowVolumeTime(7.0f, 0.4f);
  _bannerFlare->SetSampleName("level_complite");
  _goldenLevel = PermanentStorage::GetLocalInt("goldenCountInt") > 0;
  Send("start tiles money", FIRST_STAGE_DELAY);
}

std::string RifGameFieldStatistic::MoneyText(int amount) const {
  return _moneyPrefix + std::to_string(amount) + _moneySuffix;
}

int RifGameFieldStatistic::ScoreMoney() {
  return gamebounds::CeiledAmount(static_cast<float>(_levelScoreBonusInt.GetValue()) *
                                  PermanentStorage::GetLocalFloat("LevelScoreBonusMul"));
}

int RifGameFieldStatistic::TimeMoney() {
  return gamebounds::CeiledAmount(static_cast<float>(_timeCountInt.GetValue()) * PermanentStorage::GetLocalFloat("TimeCountMul"));
}

int RifGameFieldStatistic::LineWidth(int line, const std::string& text) const {
  return Render::device.GetStringWidth(text, _textBlock.lines[line].font);
}

void RifGameFieldStatistic::AddPicture(int line, const std::string& textureId, int x, int y, const std::string& count,
                                       int gapEighths) {
  DelayText& target = _textBlock.lines[line];
  DelayText::Picture picture;
  picture.texture = Core::resourceManager.GetTexture(textureId);
  const Rect size = picture.texture.GetPointer()->GetRectangle();
  picture.x = target.x + x - LineWidth(line, count) - gapEighths * size.width / 8;
  picture.y = target.y + y - size.height / 2;
  target.pictures.push_back(picture);
}

void RifGameFieldStatistic::Send(const std::string& message, float delay) { _queue.Add(_receiverName, message, delay); }

bool RifGameFieldStatistic::IsPausing() const {
  return _pauseFlare->IsFlaring() && _pauseFlare->GetFlareProgress() < 1.0f;
}

float RifGameFieldStatistic::BannerAlpha(float progress) const {
  // Keyframes can overshoot between their keys on either side; the device takes alphas of 0..1 only.
  return std::clamp(_alpha.GetValue(progress), 0.0f, 1.0f);
}

void RifGameFieldStatistic::Prepare() {
  _blocked = false;
  const int bronze = CountCups({"Bronze", "Silver", "Gold"});
  const int silver = CountCups({"Silver", "Gold"});
  const int gold = CountCups({"Gold"});
  int ox = 0;
  int oy = 0;
  // Counts and cups go right to left, each leaving room before it for the next.
  struct Cup {
    int count;
    const char* placeholder;
    const char* next;
    const char* picture;
  };
  const Cup cups[] = {{gold, "%gold%", "%silver%", "statistics_gold_cup"},
                      {silver, "%silver%", "%bronze%", "statistics_silver_cup"},
                      {bronze, "%bronze%", nullptr, "statistics_bronze_cup"}};
  for (const Cup& cup : cups) {
    if (cup.count < 1) {
      _textBlock.ReplacePlaceholder(cup.placeholder, "");
      continue;
    }
    const std::string count = "x" + std::to_string(cup.count);
    const int line = _textBlock.ReplacePlaceholder(cup.placeholder, cup.next != nullptr ? count : "  " + count);
    if (ox == 0 && oy == 0) {
      ox = -LineWidth(line, " :");
    }
    AddPicture(line, cup.picture, ox, oy, count, 5);
    if (cup.next != nullptr) {
      ox -= LineWidth(line, "   " + count);
      _textBlock.ReplacePlaceholder(cup.next, std::string(cup.next) + "   ");
    } else {
      _cupsShown = true;
    }
  }
  if (bronze == 0 && silver == 0 && gold == 0) {
    std::vector<DelayText>& lines = _textBlock.lines;
    AssertOrReturn(static_cast<int>(lines.size()) > CUP_ROW_LINE + 1, );
    lines.erase(lines.begin() + CUP_ROW_LINE, lines.begin() + CUP_ROW_LINE + 2);
    for (size_t later = CUP_ROW_LINE; later < lines.size(); ++later) {
      lines[later].y += CUP_ROW_HEIGHT;
      lines[later].startTime -= CUP_ROW_TIME;
    }
  } else {
    _textBlock.ReplacePlaceholder("%CupLevelMoney%", MoneyText(PermanentStorage::GetLocalInt("CupBonusInt")));
  }
  _tilesMoneyText = PermanentStorage::GetLocalString("TilesLevelMoney");
  // The amounts' own lines stay hidden: the amounts fly into their places instead.
  _textBlock.lines[_textBlock.ReplacePlaceholder("%ScoreLevelMoney%", MoneyText(ScoreMoney()))].visible = false;
  _textBlock.lines[_textBlock.ReplacePlaceholder("%TilesLevelMoney%", _tilesMoneyText)].visible = false;
  _textBlock.lines[_textBlock.ReplacePlaceholder("%TimeLevelMoney%", MoneyText(TimeMoney()))].visible = false;
  const int total =
      _textBlock.ReplacePlaceholder("%LevelMoney%", MoneyText(PermanentStorage::GetLocalInt("Level money")));
  _totalText = _textBlock.lines[total].text;
  _totalY = _textBlock.y + _textBlock.lines[total].y;
  _textBlock.lines[total].visible = false;

  ox = 0;
  oy = 0;
  if (_goldenLevel) {
    const std::string count = "x" + std::to_string(PermanentStorage::GetLocalInt("goldenCountInt"));
    const int line = _textBlock.ReplacePlaceholder("%goldenTiles%", count);
    ox = -LineWidth(line, " :");
    AddPicture(line, "golden_middle", ox, oy, count, 8);
    ox -= LineWidth(line, "      " + count);
    _textBlock.ReplacePlaceholder("%silverTiles%", "%silverTiles%      ");
  } else {
    _textBlock.ReplacePlaceholder("%goldenTiles%", "");
  }
  const std::string count = "x" + std::to_string(PermanentStorage::GetLocalInt("silverCountInt"));
  const int line = _textBlock.ReplacePlaceholder("%silverTiles%", count);
  if (ox == 0 && oy == 0) {
    ox = -LineWidth(line, " :");
  }
  AddPicture(line, "silver_middle", ox, oy, count, 8);
}

void RifGameFieldStatistic::FlyIn(const std::string& text, const FPoint& from, int y, float scale, float delay,
                                  const std::string& next) {
  // Half the width of the amount with its lead of two blanks, and half of that again to the centre.
  const int w = Render::device.GetStringWidth("  " + text, MONEY_FONT) / 2;
  const FPoint place(static_cast<float>(AMOUNT_COLUMN + w / 2), static_cast<float>(y));
  _effects->Add(EFFECT_LAYER, ObjectSmartPointer<EffectBase>(
                                  new FlyTextEffect(from, place, text, scale, MONEY_FONT, FLY_TIME, delay, _fast)));
  Send(next, FLY_TIME);
}

void RifGameFieldStatistic::StartScoreMoney() {
  const int score = _levelScoreBonusInt.GetValue();
  const float d = std::clamp(static_cast<float>(score) / 3500.0f, 0.1f, 2.0f);
  const int money = ScoreMoney();
  _effects->Add(EFFECT_LAYER, ObjectSmartPointer<EffectBase>(
                                  new TimerBonusEffect(FPoint(252, 563), FPoint(252, 563), 0, money, _moneyPrefix,
                                                       _moneySuffix, MONEY_FONT, d + 0.25f, 0.25f, _fast)));
  _scoreCountFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(d, true, 0.0f, 0.0f, 0.25f));
  Send("continue score money", d + 0.25f);
}

void RifGameFieldStatistic::StartTimerMoney() {
  const int left = _timeCountInt.GetValue();
  const float d = std::max(static_cast<float>(left) / 1.2f * 0.01f, 0.1f);
  const int money = TimeMoney();
  const FPoint from(755.0f, 68.0f + 4.49f * static_cast<float>(left));
  _effects->Add(EFFECT_LAYER,
                ObjectSmartPointer<EffectBase>(new TimerBonusEffect(from, TIMER_BOTTOM, 1, money, _moneyPrefix,
                                                                    _moneySuffix, MONEY_FONT, d + 0.3f, 0.3f, _fast)));
  _timeCountFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(d, true, 0.0f, 0.0f, 0.3f));
  Send("continue timer money", d + 0.3f);
}

int RifGameFieldStatistic::TotalX() const {
  return AMOUNT_COLUMN + Render::device.GetStringWidth("  " + _totalText, TOTAL_FONT) / 2 / 2;
}

void RifGameFieldStatistic::StartLevelMoney() {
  const FPoint place(static_cast<float>(TotalX()), static_cast<float>(TotalY()));
  _effects->Add(EFFECT_LAYER, ObjectSmartPointer<EffectBase>(
                                  new RotateInEffect(place, _totalText, 2.5f, TOTAL_FONT, 0.7f, 0.4f)));
  if (!_fast) {
    Sound::soundSystem.PlaySample("total_money");
  }
  Send("start total effect", 0.7f);
}

void RifGameFieldStatistic::StartTotalEffect() {
  if (!_fast) {
    ParticleEffect* bubbles = _particles.StartEffect("BubblesColumn");
    bubbles->positionX = static_cast<float>(TotalX());
    bubbles->positionY = static_cast<float>(TotalY());
    bubbles->Reset();
  }
  Send("first click", 0.5f);
}

void RifGameFieldStatistic::FirstClick() {
  _canFastForward = false;
  MessageServer::SendMessage("OverStatistic", "template ClickToContinueTemplate");
  MessageServer::SendMessage("OverStatistic", "create top instance");
}

void RifGameFieldStatistic::AcceptMessage(const std::string& message) {
  if (message == "continue") {
    Prepare();
    return;
  }
  const std::string previous = _lastStage;
  _lastStage = message;
  if (message == "start tiles money") {
    FlyIn(_tilesMoneyText, FPoint(418, 589), 367, 0.56f, 0.5f, "start score money");
    PermanentStorage::SetLocalString("TilesLevelMoney", "");
  } else if (message == "start score money") {
    StartScoreMoney();
  } else if (message == "continue score money") {
    FlyIn(MoneyText(ScoreMoney()), FPoint(252, 563), 315, 0.75f, 0.3f, "start timer money");
  } else if (message == "start timer money") {
    StartTimerMoney();
  } else if (message == "continue timer money") {
    FlyIn(MoneyText(TimeMoney()), TIMER_BOTTOM, 263, 0.75f, 0.3f, "start level money");
  } else if (message == "start level money") {
    StartLevelMoney();
  } else if (message == "start total effect") {
    StartTotalEffect();
  } else if (message == "first click") {
    FirstClick();
  } else {
    _lastStage = previous;  // not a stage: ignored
  }
}

bool RifGameFieldStatistic::IsRunning(const ParticleEffect* effect) const {
  // One that died out by itself has been deleted by the particle observer.
  const std::vector<ParticleEffect*>& running = _particles.GetEffects();
  return std::find(running.begin(), running.end(), effect) != running.end();
}

void RifGameFieldStatistic::UpdateTimeCount(float dt) {
  if (_timeCountFlare == NULL) {
    return;
  }
  _timeCountFlare->Update(dt);
  if (_timeCountFlare->IsFlaring()) {
    const float r = 1.0f - _timeCountFlare->GetFlareProgress();
    const float left = static_cast<float>(_timeCountInt.GetValue()) * 0.01f;
    if (!_effectWayStarted) {
      _effectWayStarted = true;
      // A fast-forward shows no particles.
      if (!_fast) {
        _effectWay = _particles.StartEffect("EffectWay");
        const FPoint at = TIMER_TOP + (1.0f - left) * (TIMER_BOTTOM - TIMER_TOP);
        _effectWay->positionX = at.GetX();
        _effectWay->positionY = at.GetY();
        _effectWay->Reset();
      }
    } else if (_effectWay != nullptr && IsRunning(_effectWay)) {
      const FPoint at = TIMER_TOP + (1.0f - left * r) * (TIMER_BOTTOM - TIMER_TOP);
      _effectWay->positionX = at.GetX();
      _effectWay->positionY = at.GetY();
    }
    MessageServer::SendMessage("GameField", "Set timer " + Float::ToString(left * r));
  }
  if (_timeCountFlare->_flareEnded) {
    _timeCountFlare = ObjectSmartPointer<FlarePosition>();
    if (_effectWay != nullptr && IsRunning(_effectWay)) {
      _effectWay->StopEmitting();
      _effectWay = nullptr;
    }
  }
}

void RifGameFieldStatistic::UpdateScoreCount(float dt) {
  if (_scoreCountFlare == NULL) {
    return;
  }
  _scoreCountFlare->Update(dt);
  if (_scoreCountFlare->IsFlaring()) {
    const float r = 1.0f - _scoreCountFlare->GetFlareProgress();
    _levelScore.SetValue(std::to_string(Math::round(static_cast<float>(_levelScoreBonusInt.GetValue()) * r)));
  }
  if (_scoreCountFlare->_flareEnded) {
    _scoreCountFlare = ObjectSmartPointer<FlarePosition>();
    _levelScore.SetValue("");
  }
}

void RifGameFieldStatistic::Update(float dt) {
  _effects->Update(dt);
  _pauseFlare->Update(dt);
  if (!IsPausing()) {
    _bannerFlare->Update(dt);
  }
  if (_blocked || _bannerFlare->IsFlaring()) {
    return;
  }
  _queue.Update(dt);
  _textBlock.Update(dt);
  UpdateTimeCount(dt);
  UpdateScoreCount(dt);
}

void RifGameFieldStatistic::Draw() {
  RenderDevice& device = Render::device;
  const float s = _bannerFlare->GetFlareProgress();
  WeakObjectSmartPointer<Texture> banner = _banner.GetPointer();
  const Rect size = banner->GetRectangle();
  device.PushMatrix();
  device.Translate(static_cast<float>(_bannerX), static_cast<float>(_bannerY) + _yCoord.GetValue(s), 0.0f);
  device.Scale(_size.GetValue(s));
  device.PushAlpha(BannerAlpha(s));
  banner->Draw(-size.width / 2, -size.height / 2);
  device.PopAlpha();
  device.PopMatrix();
  _particles.DrawAll();
  _textBlock.Draw();
  _effects->Draw(EFFECT_LAYER);
}

void RifGameFieldStatistic::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  IgnoreMouse(event);
  if (IsPausing() || _blocked) {
    return;
  }
  if (_canFastForward) {
    _fast = true;
    for (int step = 0; step < FAST_FORWARD_STEPS; ++step) {
      Update(1.0f);
    }
    _fast = false;
  } else {
    MessageServer::SendMessage("post:GameField", "StatButtonOk");
  }
}

void RifGameFieldStatistic::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  if (!event.InstanceOf<KeyDownEvent>()) {
    return;
  }
  WeakObjectSmartPointer<KeyDownEvent> keyDown = event.DynamicCast<KeyDownEvent>();
  if (PermanentStorage::GetGlobalBoolOrDef("dev", true) && keyDown->GetKey() == SPACE_KEY && !keyDown->IsHandled()) {
    Restart();
  }
}

void RifGameFieldStatistic::Restart() {
  _canFastForward = true;
  _effectWayStarted = false;
  Send("start tiles money", FIRST_STAGE_DELAY);
  _effects.reset(new EffectCollection());
  _textBlock.clock = 0.0f;
  for (DelayText& line : _textBlock.lines) {
    line.clock = 0.0f;
  }
  MessageServer::SendMessage("OverStatistic", "clear children list");
}
