// OptionsDispatcherControl: the options dialog's messages, its cancel, and the window mode and volumes applied every frame.
#include "game/shell/OptionsDispatcherControl.h"

#include "app/Application.h"
#include "app/SoundSystem.h"
#include "app/Window.h"
#include "controls/CommonMovingControl.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/HtmlLog.h"
#include "core/Math.h"
#include "core/String.h"
#include "game/shell/FinishReport.h"
#include "gui/MessageServer.h"
#include "storage/PermanentGlobalLocalVariable.h"
#include "storage/PermanentVariable.h"

namespace {

// Guards the opening and closing of the options dialog with a saved copy of the options, and
// carries the stored options over to the window and the sound system. The finish receiver and
// message must arrive before the dialog is shown, and both ways of closing end in Close. The
// option variables are the shared state: a cancel only writes them back, and Update brings the
// window and the volumes in line with whatever they hold.
const std::string MOVER = "Options mover";

// The sound system takes whole per cents.
int Percent(float volume) { return Math::round(volume * 100); }

}  // namespace

OptionsDispatcherControl::OptionsDispatcherControl(WeakObjectSmartPointer<Control> parent,
                                                   WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      MessageReceiver(xe),
      _screensaverMode(new PermanentVariable<Global, bool>("temp:ScreensaverMode")),
      _fullScreen(new PermanentGlobalLocalVariable<bool>("isFullScreen")),
      _cursorCustom(new PermanentGlobalLocalVariable<bool>("isCursorCustom")),
      _gameFieldHints(new PermanentVariableOrDef<Local, bool>("Show game field hints", true)),
      _shopTips(new PermanentVariableOrDef<Local, bool>("Show shop tips", true)),
      _soundVolume(new RuledPermanentGlobalLocalVariable("Sound Volume", bounds::VOLUME)),
      _musicVolume(new RuledPermanentGlobalLocalVariable("Music Volume", bounds::VOLUME)),
      _isShowing(false),
      _saved() {}

void OptionsDispatcherControl::AcceptMessage(const std::string& message) {
  // A copy, because IsHeadCut takes the matched head off the string it is given and leaves the
  // receiver or the finish message; the comparisons further down need the whole message.
  std::string parameter = message;
  if (String::IsHeadCut(parameter, REPORT_FINISH_TO.c_str())) {
    Assert(!_isShowing);
    Assert(_reportFinishTo == "");
    Assert(parameter != "");
    _reportFinishTo = parameter;
  } else if (String::IsHeadCut(parameter, SET_FINISH_MESSAGE.c_str())) {
    Assert(!_isShowing);
    Assert(_finishMessage == "");
    Assert(parameter != "");
    _finishMessage = parameter;
  } else if (message == "Show dialog") {
    Assert(!_isShowing);
    Assert(_reportFinishTo != "");
    Assert(_finishMessage != "");
    // The values stand in the order of the struct's fields. Four neighbouring fields are bools, so
    // two swapped ones would still compile and a cancel would restore the wrong options.
    _saved = SavedOptions{_soundVolume->GetValue(),  _musicVolume->GetValue(),    _fullScreen->GetValue(),
                          _cursorCustom->GetValue(), _gameFieldHints->GetValue(), _shopTips->GetValue()};
    _isShowing = true;
    CommonMovingControl::SendMoveTo(MOVER, "in");
  } else if (message == "Options ok") {
    Assert(_isShowing);
    Close();
  } else if (message == "Options cancel") {
    Assert(_isShowing);
    _soundVolume->SetValue(_saved.soundVolume);
    _musicVolume->SetValue(_saved.musicVolume);
    _fullScreen->SetValue(_saved.fullScreen);
    _cursorCustom->SetValue(_saved.cursorCustom);
    _gameFieldHints->SetValue(_saved.gameFieldHints);
    _shopTips->SetValue(_saved.shopTips);
    Close();
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void OptionsDispatcherControl::Close() {
  CommonMovingControl::SendMoveTo(MOVER, "out");
  // Both strings are copied and the fields emptied before the send, so that a receiver which opens
  // the dialog again in answer finds it closed and passes the asserts in AcceptMessage.
  const std::string receiver = _reportFinishTo;
  const std::string message = _finishMessage;
  _reportFinishTo.clear();
  _finishMessage.clear();
  _isShowing = false;
  MessageServer::SendMessage(receiver, message);
}

void OptionsDispatcherControl::Update(float) {
  if (!_screensaverMode->GetValue()) {
    FollowFullScreen();
  }
  // The window mode is compared on each update, but a volume is passed on only when its variable
  // reports a change; 0.756 reaches the sound system as 76.
  if (_soundVolume->HasChanged()) {
    Sound::soundSystem.SetSoundVolume(Percent(_soundVolume->GetValue()));
  }
  if (_musicVolume->HasChanged()) {
    Sound::soundSystem.SetMusicVolume(Percent(_musicVolume->GetValue()));
  }
}

// A switch that the window does not take would be asked again every frame; the option follows the
// window instead, so that what the player sees and what is stored agree.
void OptionsDispatcherControl::FollowFullScreen() {
  const bool wanted = _fullScreen->GetValue();
  if (IsWindowFullscreen() == wanted) {
    return;
  }
  SwitchWindow(wanted);
  // The mode is read again because SwitchWindow returns no result. If full screen was wanted and
  // the window stayed windowed, the option becomes false, the next update finds both equal, and
  // the log line is not repeated.
  const bool isFullscreen = IsWindowFullscreen();
  if (isFullscreen != wanted) {
    Core::log.Write(std::string("The window could not switch to ") + (wanted ? "full screen" : "a window") +
                    "; \"isFullScreen\" is set to the window's mode");
    _fullScreen->SetValue(isFullscreen);
  }
}

bool OptionsDispatcherControl::IsWindowFullscreen() {
  // FollowFullScreen calls this before SwitchWindow, which uses the same two pointers without
  // asserts of its own.
  Assert(Core::appInstance != nullptr);
  Assert(Core::appInstance->GetWindow() != nullptr);
  return Core::appInstance->GetWindow()->IsFullscreen();
}

void OptionsDispatcherControl::SwitchWindow(bool fullScreen) {
  if (fullScreen) {
    Core::appInstance->GetWindow()->SwitchToFullscreen();
  } else {
    Core::appInstance->GetWindow()->SwitchToWindowed();
  }
}
