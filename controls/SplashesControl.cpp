// SplashesControl: loading the branding pictures, their fade clock, and drawing them under a black veil.
#include "controls/SplashesControl.h"

#include "app/Application.h"
#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DirectoryListing.h"

namespace {

const char* const FOLDER = "..\\screenbranding";

}  // namespace

SplashesControl::SplashesControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe), _state(FADING_IN), _time(0), _index(0) {
  const FileAttributesCondition anyEntry(0, 0);
  // A missing folder is no error: the splash phase then ends at the first update.
  if (!DirectoryListing(FOLDER, anyEntry).empty()) {
    for (const std::string& name : DirectoryListing(std::string(FOLDER) + "\\*.jpg", anyEntry)) {
      _pictures.emplace_back(new RectangleTexture(std::string(FOLDER) + "\\" + name));
      // The decoded pixels sit in the shared buffer only until the next picture is decoded.
      _pictures.back()->Upload();
    }
  }
  if (_pictures.empty()) {
    _state = FADING_OUT;
    _time = FADE_OUT_TIME;
  }
}

SplashesControl::~SplashesControl() noexcept(false) {
  for (const std::unique_ptr<RectangleTexture>& picture : _pictures) {
    Render::device.ReleaseTexture(picture.get());
  }
}

void SplashesControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  IgnoreMouse(event);
  if (_state == SHOWING) {
    _state = FADING_OUT;
    _time = 0;
  } else if (_state == FADING_IN) {
    // The fade-out starts at the darkness the fade-in had reached, so the veil does not jump.
    _state = FADING_OUT;
    _time = (1 - _time / FADE_IN_TIME) * FADE_OUT_TIME;
  }
}

void SplashesControl::Update(float dt) {
  _time += dt;
  switch (_state) {
    case FADING_IN:
      if (_time >= FADE_IN_TIME) {
        _state = SHOWING;
        _time = 0;
      }
      break;
    case SHOWING:
      if (_time >= SHOWING_TIME) {
        _state = FADING_OUT;
        _time = 0;
      }
      break;
    case FADING_OUT:
      if (_time >= FADE_OUT_TIME) {
        ++_index;
        if (_index < GetPictureCount()) {
          _state = FADING_IN;
          _time = 0;
        } else {
          // The end: the application leaves its splash frames; until then the screen stays black.
          Assert(Core::appInstance != NULL);
          Core::appInstance->_splashes = false;
          --_index;
          _time = FADE_OUT_TIME;
        }
      }
      break;
    default:
      Assert(false);
  }
}

void SplashesControl::Draw() {
  if (_index >= GetPictureCount()) {
    return;
  }
  RectangleTexture& picture = *_pictures[_index];
  Render::device.BindTexture(picture);
  picture.Draw(Point(0, 0));
  switch (_state) {
    case FADING_IN:
      Assert(FADE_IN_TIME > 0.0f);
      DrawVeil(1 - _time / FADE_IN_TIME);
      break;
    case SHOWING:
      break;
    case FADING_OUT:
      Assert(FADE_OUT_TIME > 0.0f);
      DrawVeil(_time / FADE_OUT_TIME);
      break;
    default:
      Assert(false);
  }
}

void SplashesControl::DrawVeil(float alpha) {
  Assert(0.0f <= alpha && alpha <= 1.0f);
  Render::device.EnableAlphaBlend(true);
  Render::device.SetBlendMode(RenderDevice::BLEND_NORMAL);
  Render::device.EnableTexture(false);
  Render::device.PushAlpha(alpha);
  Render::device.PushColor(Color(0, 0, 0));
  Render::device.DrawRect(0, 0, 800, 600);
  Render::device.PopColor();
  Render::device.PopAlpha();
  Render::device.EnableTexture(true);
}
