// OptionsDispatcherControl: the invisible logic of the options dialog, and the window mode and volumes that follow the options.
#pragma once

#include <string>

#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "storage/Variable.h"

// The dialog's check boxes and sliders write the option variables themselves. Opened by "report
// finish to <receiver>", "set finish message <message>" and "Show dialog", which remembers six
// options; "Options ok" keeps them as they are now, "Options cancel" writes the remembered ones
// back; both move "Options mover" out and send the finish message. Every update makes the main
// window follow "isFullScreen" (never in screensaver mode) and the sound system follow the two
// volumes.
class OptionsDispatcherControl : public MouseTransparentControl, public MessageReceiver {
 public:
  OptionsDispatcherControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override {}
  // dt is not used: the options are applied as they are.
  void Update(float dt) override;
  void AcceptMessage(const std::string& message) override;

  bool IsShowing() const { return _isShowing; }

 protected:
  // The main window's mode, and its switch to the mode asked for.
  virtual bool IsWindowFullscreen();
  virtual void SwitchWindow(bool fullScreen);

 private:
  // The six options as they were when the dialog opened.
  struct SavedOptions {
    float soundVolume;
    float musicVolume;
    bool fullScreen;
    bool cursorCustom;
    bool gameFieldHints;
    bool shopTips;
  };

  void Close();
  void FollowFullScreen();

  ObjectSmartPointer<Variable<bool>> _screensaverMode;  // "temp:ScreensaverMode"
  ObjectSmartPointer<Variable<bool>> _fullScreen;       // "isFullScreen"
  ObjectSmartPointer<Variable<bool>> _cursorCustom;     // "isCursorCustom"
  ObjectSmartPointer<Variable<bool>> _gameFieldHints;   // "Show game field hints"
  ObjectSmartPointer<Variable<bool>> _shopTips;         // "Show shop tips"
  ObjectSmartPointer<Variable<float>> _soundVolume;     // "Sound Volume", 0..1
  ObjectSmartPointer<Variable<float>> _musicVolume;     // "Music Volume", 0..1
  bool _isShowing;
  std::string _reportFinishTo;  // empty while no dialog is open
  std::string _finishMessage;
  SavedOptions _saved;
};
