// ShowTipsControl: choosing the special or the next regular tip, its countdown and its text bubble.
#include "game/shell/ShowTipsControl.h"

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "controls/TextCuter.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/HtmlLog.h"
#include "core/Math.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlElement.h"
#include "core/XmlUtil.h"
#include "game/GameBounds.h"
#include "game/aquarium/Tanks.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentStorage.h"

namespace {

// Decides once, at construction, whether a shop tip is due and which one, then counts down in
// Update and builds the bubble. The chosen text is cut into lines at once, and those lines tell
// Update that a tip is waiting. A special tip, picked from the player's stored progress, goes
// before the next regular one, which follows the order of the tips file. ShowTip puts the lines
// into a copy of a template, lets the tips screen create it, and then stores how far the regular
// sequence has come.
const std::string TIP_FONT = "white_text_14";
const std::string TIP_TEMPLATE = "ShopTipsTemplate";
const std::string TIP_INSTANCE_TEMPLATE = "kav-template";
const std::string TIPS_SCREEN = "ShopTipsScreen";
const std::string TIPS_PANEL = "ShopTips";
const std::string TIP_SOUND = "tip_show";
// The indicators are compared at most once per this many seconds of play.
const int INDICATOR_CHECK_PERIOD = 600;

// A per-player variable that counts only when it exists.
bool IsLocalTrue(const std::string& name) {
  return PermanentStorage::IsLocalNameDefined(name) && PermanentStorage::GetLocalBool(name);
}

// A variable that does not exist equals no value, not even 0.
bool IsLocalIntEqual(const std::string& name, int value) {
  return PermanentStorage::IsLocalNameDefined(name) && PermanentStorage::GetLocalInt(name) == value;
}


}  // namespace

// Both comparisons are strict: 40 against 100 and 90 passes, being below 50 and 45, while 45
// against the same two does not. Three zeros give false.
bool IsLessThanHalfOfBoth(float a, float b, float c) { return b * 0.5f > a && c * 0.5f > a; }

ShowTipsControl::ShowTipsControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      MessageReceiver(xe),
      _pauseBeforeShow(0),
      _visibleTime(0),
      _tipPosition(0, 0),
      _textWidth(0),
      _isPaused(false) {
  _currentTip = PermanentStorage::GetLocalStringOrDef("Current Tip", "");
  _messagesFile = xe->GetRequiredChild("messagesFile")->GetStringAttribute("name");
  WeakObjectSmartPointer<XmlElement> options = xe->GetRequiredChild("options");
  _varShowTips = options->GetStringAttribute("varShowTips");
  _varShowNext = options->GetStringAttribute("varShowNext");
  // The level number must exist before it is read, and 3 is the first level number that allows a
  // tip.
  const bool isTipDue = PermanentStorage::GetLocalBoolOrDef(_varShowTips, true) && !IsLocalTrue("Want tutorial") &&
                        PermanentStorage::IsLocalNameDefined("LevelNumber") &&
                        PermanentStorage::GetLocalInt("LevelNumber") > 2;
  if (isTipDue && PermanentStorage::GetLocalBoolOrDef(_varShowNext, false)) {
    ChooseTip(options);
  }
  // The rest of the options is read only for a due tip.
  xe->MarkAllVisited();
  // The request is used up by one construction, whether or not it led to a tip; another tip needs
  // the variable set to true again.
  PermanentStorage::SetLocalBool(_varShowNext, false);
}

void ShowTipsControl::ChooseTip(WeakObjectSmartPointer<XmlElement> options) {
  _pauseBeforeShow = ReadAttribute(options, "pauseBeforeShow", bounds::DURATION);
  _visibleTime = ReadAttributeOrDef(options, "visibleTime", 0.0f, bounds::DURATION);
  _tipPosition = options->GetPoint();
  _textWidth = ReadAttribute(options, "textWidth", bounds::SIDE);
  std::string text;
  // The special choice comes first, and the regular one runs only if it fails. A special tip
  // therefore leaves _currentTip alone and takes no place in the regular sequence.
  if (ChooseSpecialTip(text)) {
    CutTip(text);
    PermanentStorage::SetLocalString("SpecialTips", "none");
  } else if (ChooseRegularTip(text)) {
    CutTip(text);
  } else {
    _pauseBeforeShow = 0;
  }
  // A text that cuts into no lines would make a bubble of negative height: nothing is shown.
  if (_tipLines.empty()) {
    _pauseBeforeShow = 0;
  }
}

bool ShowTipsControl::ChooseRegularTip(std::string& text) {
  XmlDocumentRead tips(_messagesFile);
  tips.GetRoot()->MarkAllVisited();
  WeakObjectSmartPointer<XmlElement> order = tips.GetRoot()->GetRequiredChild("Order");
  WeakObjectSmartPointer<XmlElement> next;
  // With an order of a, b, c, an empty current tip gives a, a gives b, and c has no successor, so
  // the function returns false and the sequence is over.
  if (_currentTip.empty()) {
    next = order->GetFirstChildElement();
  } else {
    WeakObjectSmartPointer<XmlElement> current = order->GetFirstChildElement(_currentTip);
    // A revised tips file may have dropped the tip the player saw last; stopping the game for that
    // would lock the player out, so the sequence counts as used up instead.
    if (current == NULL) {
      Core::log.Write("Tip '" + HtmlLog::Escape(_currentTip) + "' is not in the order of '" +
                      HtmlLog::Escape(_messagesFile) + "': no further regular tips");
      return false;
    }
    next = current->GetNextElement();
  }
  if (next == NULL) {
    return false;
  }
  // Only the member moves on here. The stored "Current Tip" follows in ShowTip, so a tip whose
  // countdown never ran out can be chosen again at the next construction.
  _currentTip = next->GetName();
  text = next->GetText();
  return true;
}

bool ShowTipsControl::ChooseSpecialTip(std::string& text) {
  const std::string id = ChooseSpecialTipId();
  if (id.empty()) {
    return false;
  }
  XmlDocumentRead tips(_messagesFile);
  tips.GetRoot()->MarkAllVisited();
  // Each id that ChooseSpecialTipId can return needs an element of that name under "Special",
  // since the child is fetched as a required one.
  text = tips.GetRoot()->GetRequiredChild("Special")->GetRequiredChild(id)->GetText();
  return true;
}

std::string ShowTipsControl::ChooseSpecialTipId() {
  const float playTime = PermanentStorage::GetOrDef<Local>("Player in game time", 0.0f, gamebounds::PLAY_SECONDS);
  // The first read stores the play time, so that a new player waits a whole period.
  const int spamTime = PermanentStorage::GetLocalIntOrDef("Spam Time", static_cast<int>(playTime));
  // With a "Spam Time" of 100, a play time of 700 is still too early and 700.5 passes. The new
  // time is stored before the comparison, so a check that finds nothing also starts a new period.
  // Every path in this block returns, so the cup, lightning and losing tips have to wait for a
  // later construction.
  if (playTime - spamTime > INDICATOR_CHECK_PERIOD) {
    PermanentStorage::SetLocalInt("Spam Time", static_cast<int>(playTime));
    const std::string tank = tanks::CurrentTank();
    const std::string names[3] = {tank + " Fish indicator value", tank + " Beauty indicator value",
                                  tank + " Comfort indicator value"};
    // A tank whose screen was never built has no indicators to compare.
    for (const std::string& name : names) {
      if (!PermanentStorage::IsLocalNameDefined(name)) {
        return "";
      }
    }
    const float fish = PermanentStorage::GetLocalFloat(names[0]);
    const float beauty = PermanentStorage::GetLocalFloat(names[1]);
    const float comfort = PermanentStorage::GetLocalFloat(names[2]);
    // Values of 20, 50 and 60 give "fish", as 20 is below 25 and 30. For values that are not
    // negative at most one of the three tests can hold, so their order does not matter.
    if (IsLessThanHalfOfBoth(fish, beauty, comfort)) {
      return "fish";
    }
    if (IsLessThanHalfOfBoth(beauty, comfort, fish)) {
      return "beauty";
    }
    if (IsLessThanHalfOfBoth(comfort, fish, beauty)) {
      return "comfort";
    }
    return "";
  }
  const std::string firstCup = PermanentStorage::GetLocalStringOrDef("1 Cup", "None");
  // Each occasion from here on is marked as used when its id is returned, so it is chosen once per
  // player. One id is returned per call, and a later occasion that also applies keeps its mark
  // unset and its chance for another time.
  if (firstCup == "Bronze" && !PermanentStorage::IsLocalNameDefined("tipFirstCup")) {
    PermanentStorage::SetLocalBool("tipFirstCup", true);
    return "firstCup";
  }
  // The counter is its own mark: 1 means due and 2 means told. The spelling is part of the stored
  // name and of the tip's id, so it must stay the same in all of them.
  if (IsLocalIntEqual("firstLigthning", 1)) {
    PermanentStorage::SetLocalInt("firstLigthning", 2);
    return "firstLigthning";
  }
  // Exactly one lost level counts; a player who has lost two by the time this runs does not get
  // the tip.
  if (IsLocalIntEqual("Levels lost", 1) && !PermanentStorage::IsLocalNameDefined("tipFirstLosing")) {
    PermanentStorage::SetLocalBool("tipFirstLosing", true);
    return "firstLosing";
  }
  if (firstCup == "Silver" && PermanentStorage::GetLocalStringOrDef("2 Cup", "None") == "None" &&
      !PermanentStorage::IsLocalNameDefined("tipTwoCup")) {
    PermanentStorage::SetLocalBool("tipTwoCup", true);
    return "twoCup";
  }
  return "";
}

void ShowTipsControl::CutTip(const std::string& text) {
  _tipLines.clear();
  TextCuter::CutText(_textWidth, TIP_FONT, text, _tipLines);
}

void ShowTipsControl::AcceptMessage(const std::string& message) {
  if (message == "Pause") {
    _isPaused = true;
  } else if (message == "Continue") {
    _isPaused = false;
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

// A countdown that lands on exactly 0 waits for the next step, which takes it below 0; the chosen
// lines, not a positive countdown, tell that a tip is still to come, so such a tip is not lost.
void ShowTipsControl::Update(float dt) {
  // A countdown below 0 marks a tip already shown: nothing resets it, so the bubble is created
  // once. A pause of 0 with a step of 0.02 s goes to -0.02 and shows the tip on the first step
  // that is not paused.
  if (_isPaused || _tipLines.empty() || _pauseBeforeShow < 0) {
    return;
  }
  _pauseBeforeShow -= dt;
  if (_pauseBeforeShow >= 0) {
    return;
  }
  ShowTip();
}

void ShowTipsControl::ShowTip() {
  ObjectSmartPointer<XmlElement> tip = TemplateLib::CopyTemplate(TIP_TEMPLATE);
  // The bubble's height is measured with the font named in the template, while the lines were cut
  // to width with TIP_FONT, so a change to one font calls for a look at the other.
  const std::string fontName =
      tip->GetRequiredChild("children")->GetRequiredChild("StaticTextControl")->GetRequiredChild("div")
          ->GetStringAttribute("fontName");
  // The height of the lines beyond the first, by which the bubble grows. Three lines of a font 20
  // high give h = 40, hence textY 125, height 163 and welcomeHeight 153; a single line gives h =
  // 0. Update lets no empty list through, which would make h negative.
  const int h = Math::round(static_cast<float>(Render::device.GetFontHeight(fontName)) *
                            static_cast<float>(static_cast<int>(_tipLines.size()) - 1));
  std::string changes = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><changes textX=\"123\" textY=\"" +
                        std::to_string(h + 85) + "\"><defineElement template=\"_text_\"><div>";
  for (const std::string& line : _tipLines) {
    // The tip text becomes part of an XML document that is parsed below, so a bare "<" or "&" in
    // it would break the parse.
    changes += "<line>" + XmlUtil::EscapeText(line) + "</line>";
  }
  changes += "</div></defineElement></changes>";
  XmlDocumentRead changesXml(changes.data(), changes.data() + changes.size());
  TemplateLib::ApplyChanges(changesXml.GetRoot(), tip);
  // The finished copy is registered under a temporary name, because the screen is told only a
  // template's name. It can be removed once "create top instance" has used it, which frees the
  // name for the next tip.
  TemplateLib::AddTemplate(TIP_INSTANCE_TEMPLATE, tip);

  MessageServer::SendMessage(TIPS_SCREEN, "template " + TIP_INSTANCE_TEMPLATE);
  // The definitions fill the template's bracketed placeholders, so they must be sent before
  // "create top instance".
  MessageServer::SendMessage(TIPS_SCREEN, "defineText [height] " + std::to_string(h + 123));
  MessageServer::SendMessage(TIPS_SCREEN, "defineText [welcomeHeight] " + std::to_string(h + 113));
  MessageServer::SendMessage(TIPS_SCREEN, "defineText [x] " + std::to_string(_tipPosition.x));
  MessageServer::SendMessage(TIPS_SCREEN, "defineText [y] " + std::to_string(_tipPosition.y));
  MessageServer::SendMessage(TIPS_SCREEN, "defineText [visibleTime] " + Float::ToString(_visibleTime));
  MessageServer::SendMessage(TIPS_SCREEN, "defineText [parent] " + TIPS_SCREEN);
  MessageServer::SendMessage(TIPS_SCREEN, "create top instance");
  MessageServer::SendMessage(TIPS_PANEL, "show");
  Sound::soundSystem.PlaySample(TIP_SOUND);
  TemplateLib::RemoveTemplate(TIP_INSTANCE_TEMPLATE);
  // After a special tip this writes back the value that was read at construction, so the regular
  // sequence goes on from where it was.
  PermanentStorage::SetLocalString("Current Tip", _currentTip);
}
