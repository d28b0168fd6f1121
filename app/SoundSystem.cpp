// The sound system: device start-up, loading, sample playback, track fades and music ducking.
#include "app/SoundSystem.h"

#include <algorithm>

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/DataReports.h"
#include "core/Int.h"
#include "core/Math.h"
#include "platform/Bass.h"
#include "platform/BassBackend.h"

namespace Sound {

SoundSystemImpl soundSystem;

namespace {

const char* const SOUND_FOLDER = "sound\\";
const char* const NO_SOUND = "null";

std::string ErrorName(int code) {
  switch (code) {
    case BASS_ERROR_MEM: return "BASS_ERROR_MEM";
    case BASS_ERROR_DRIVER: return "BASS_ERROR_DRIVER";
    case BASS_ERROR_FORMAT: return "BASS_ERROR_FORMAT";
    case BASS_ERROR_ALREADY: return "BASS_ERROR_ALREADY";
    case BASS_ERROR_NO3D: return "BASS_ERROR_NO3D";
    case BASS_ERROR_DEVICE: return "BASS_ERROR_DEVICE";
    case BASS_ERROR_UNKNOWN: return "BASS_ERROR_UNKNOWN";
    default: return "BASS_ERROR_" + Int::ToString(code);
  }
}

// The report of a sound file that did not load: its name, and why when the mixer could not open or
// decode it.
std::string CannotLoad(const std::string& fileName) {
  const int error = BASS_ErrorGetCode();
  const bool fileFailed = error == BASS_ERROR_FILEOPEN || error == BASS_ERROR_FILEFORM;
  const std::string cause = fileFailed ? platform::BassErrorCause() : "";
  return "Cannot load " + fileName + (cause.empty() ? "" : "\n" + cause);
}

// The rules of what callers give: a volume in percent, a pan, a time in seconds (a fade divides by it,
// so it is a period) and the playbacks of a sample that may sound at once (as many as the mixer takes).
constexpr DataRule<int> VOLUME = Between(SoundSystemImpl::MIN_VOLUME, SoundSystemImpl::MAX_VOLUME);
constexpr DataRule<int> PAN = Between(SoundSystemImpl::MIN_PAN, SoundSystemImpl::MAX_PAN);
constexpr DataRule<float> TIME = bounds::PERIOD;
constexpr DataRule<int> MIX = Between(1, static_cast<int>(BASS_MAX_PLAYBACKS));

// Reports a sample name that means no sound: nothing may be loaded under it.
void CheckSampleName(const std::string& sampleName) {
  if (sampleName == NO_SOUND) {
    ReportBadValue("sound name", Quoted(NO_SOUND), "a name other than " + Quoted(NO_SOUND) + ", which means no sound");
  }
}

}  // namespace

template <typename Work>
void SoundSystemImpl::Recover(Work&& work) {
  try {
    AssertionCatchScope scope;
    work();
  } catch (const AssertionFailedException&) {
    // The reporter has logged the failure; from now on the game runs without sound.
    _disabled = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Device and frame

void SoundSystemImpl::Init(HWND window) {
  if (_disabled) {
    return;
  }
  std::string errors;
  for (int device = 1;; ++device) {
    const char* description = BASS_GetDeviceDescription(device);
    if (description == nullptr) {
      break;
    }
    if (BASS_Init(device, MIXING_RATE, 0, window, nullptr)) {
      return;
    }
    // Copied before the next call, which may end the description's text.
    errors += std::string(description) + ": " + ErrorName(BASS_ErrorGetCode()) + "\n";
  }
  ReportNoDevice(errors);
}

void SoundSystemImpl::ReportNoDevice(const std::string& errors) {
  Recover([&] {
    ReportError(errors.empty() ? std::string("Sound devices not found")
                               : "Sound device initialization error:\n" + errors);
  });
}

void SoundSystemImpl::Update(float dt) {
  if (_disabled) {
    return;
  }
  Recover([&] {
    Assert(dt > 0);
    for (Track& track : _tracks) {
      if (!track.isPlaying && track.state != DELAYED) {
        continue;
      }
      UpdateTrack(track, dt);
      if (track.isPlaying && 0 < _lowVolumeTimeCounter && _lowVolumeTimeCounter < _lowVolumeTime) {
        Duck(track);
      }
    }
    _lowVolumeTimeCounter -= dt;
  });
}

void SoundSystemImpl::UpdateTrack(Track& track, float dt) {
  track.time += dt;
  switch (track.state) {
    case FADING_IN:
      if (track.time < track.fadeTime) {
        track.volume = int(math::lerp(unsigned(track.startVolume), unsigned(_musicVolume),
                                      track.time / track.fadeTime));
        Assert(0 <= track.volume && track.volume <= 100);
        track.SetChannelVolume(track.volume);
      } else {
        track.state = PLAYING;
        track.volume = _musicVolume;
        track.SetChannelVolume(_musicVolume);
      }
      break;
    case FADING_OUT:
      if (track.time < track.fadeTime) {
        track.volume = int(math::lerp(unsigned(track.startVolume), 0u, track.time / track.fadeTime));
        track.SetChannelVolume(track.volume);
      } else {
        track.state = STOPPED;
        track.Stop();
        track.volume = 0;
      }
      break;
    case PLAYING:
    case STOPPED:
      break;
    case DELAYED:
      if (track.time > track.delayTime) {
        track.startVolume = track.volume;
        track.time = 0;
        track.state = FADING_IN;
        if (!track.isPlaying) {
          track.Play();
        }
      }
      break;
    default:
      Assert(false);
  }
}

void SoundSystemImpl::Duck(const Track& track) const {
  float factor = _lowLevelVolume;
  if (_lowVolumeTimeCounter > _lowVolumeTime - TIME_OUT) {
    factor = math::lerp(1.f, _lowLevelVolume, (_lowVolumeTime - _lowVolumeTimeCounter) / TIME_OUT);
  } else if (_lowVolumeTimeCounter < TIME_IN) {
    factor = math::lerp(1.f, _lowLevelVolume, _lowVolumeTimeCounter / TIME_IN);
  }
  track.SetChannelVolume(Math::round(float(track.volume) * factor));
}

void SoundSystemImpl::Pause() {
  if (!_disabled) {
    Recover([] { Assert(BASS_Pause()); });
  }
}

void SoundSystemImpl::Resume() {
  if (!_disabled) {
    Recover([] { Assert(BASS_Start()); });
  }
}

void SoundSystemImpl::Free() {
  if (!_disabled) {
    Recover([] { Assert(BASS_Free()); });
  }
}

// ---------------------------------------------------------------------------------------------
// Loading

HSAMPLE SoundSystemImpl::LoadSampleFile(const std::string& path, int mix) {
  std::string fileName = SOUND_FOLDER + path;
  HSAMPLE sampleHandle = BASS_SampleLoad(FALSE, fileName.c_str(), 0, 0, DWORD(mix), 0);
  if (sampleHandle == 0) {
    ReportError(CannotLoad(fileName));
  }
  BASS_SAMPLE sampleInfo;
  Assert(BASS_SampleGetInfo(sampleHandle, &sampleInfo));
  return sampleHandle;
}

void SoundSystemImpl::CheckNewSampleName(const std::string& sampleName) const {
  if (std::find(_samplesEx.begin(), _samplesEx.end(), sampleName) != _samplesEx.end() ||
      std::find(_samples.begin(), _samples.end(), sampleName) != _samples.end()) {
    ReportUsedTwice("Sound name", sampleName);
  }
}

void SoundSystemImpl::LoadSample(const std::string& sampleName, const std::string& path, int mix) {
  if (_disabled) {
    return;
  }
  CheckSampleName(sampleName);
  // The file is loaded before the name is checked.
  HSAMPLE handle = LoadSampleFile(path, CheckValue("mix", mix, MIX));
  CheckNewSampleName(sampleName);
  _samples.push_back(Sample{sampleName, handle});
}

void SoundSystemImpl::LoadSampleEx(const std::string& sampleName, const std::string& path, int mix, int volume,
                                   int pan, float panFactor) {
  if (_disabled) {
    return;
  }
  CheckSampleName(sampleName);
  mix = CheckValue("mix", mix, MIX);
  if (volume != DEFAULT_VOLUME) {
    volume = CheckValue("volume", volume, VOLUME);
  }
  if (pan != DEFAULT_PAN) {
    pan = CheckValue("pan", pan, PAN);
  }
  panFactor = CheckValue("panFactor", panFactor, bounds::SHARE);
  HSAMPLE handle = LoadSampleFile(path, mix);
  CheckNewSampleName(sampleName);
  _samplesEx.push_back(SampleEx{sampleName, handle, volume, pan, panFactor});
}

void SoundSystemImpl::AddSampleAlias(const std::string& sampleName, const std::string& aliasOf) {
  if (_disabled) {
    return;
  }
  CheckNewSampleName(sampleName);
  auto i = std::find(_samples.begin(), _samples.end(), aliasOf);
  auto iEx = std::find(_samplesEx.begin(), _samplesEx.end(), aliasOf);
  if (i != _samples.end()) {
    Assert(iEx == _samplesEx.end());
    _samples.push_back(Sample{sampleName, i->handle});
  } else if (iEx != _samplesEx.end()) {
    _samplesEx.push_back(SampleEx{sampleName, iEx->handle, iEx->volume, iEx->pan, iEx->panFactor});
  } else {
    ReportAliasOfNothing("Sound", sampleName, aliasOf);
  }
}

void SoundSystemImpl::LoadTrack(const std::string& trackName, const std::string& tag, const std::string& path) {
  if (_disabled) {
    return;
  }
  std::string fileName = SOUND_FOLDER + path;
  HSTREAM handle = BASS_StreamCreateFile(FALSE, fileName.c_str(), 0, 0, BASS_SAMPLE_LOOP);
  if (handle == 0) {
    ReportError(CannotLoad(fileName));
  }
  if (std::find(_tracks.begin(), _tracks.end(), trackName) != _tracks.end()) {
    ReportUsedTwice("Track name", trackName);
  }
  Track track;
  track.name = trackName;
  track.tag = tag;
  track.handle = handle;
  _tracks.push_back(track);
}

// ---------------------------------------------------------------------------------------------
// Samples

HSAMPLE SoundSystemImpl::SampleHandle(const std::string& name) const {
  auto i = std::find(_samples.begin(), _samples.end(), name);
  if (i != _samples.end()) {
    return i->handle;
  }
  const bool isEx = std::find(_samplesEx.begin(), _samplesEx.end(), name) != _samplesEx.end();
  ReportNotFound("Sound", Quoted(name), NameShown::BARE, isEx ? "it is a <sampleEx>, not a plain sample" : "");
  return 0;
}

void SoundSystemImpl::Play(const std::string& name, HSAMPLE handle, int volume, int pan, bool loop) {
  HCHANNEL channel = BASS_SamplePlayEx(handle, 0, -1, volume, pan, loop);
  // A playback BASS refuses (every playback of the sample busy) is dropped without a word.
  if (channel != 0) {
    _channels[name] = channel;
  }
}

void SoundSystemImpl::PlaySample(const std::string& name) {
  if (_disabled || name == NO_SOUND) {
    return;
  }
  Play(name, SampleHandle(name), _soundVolume, DEFAULT_PAN, false);
}

int SoundSystemImpl::SampleVolume(int soundVolume, int percentage) {
  // The single-precision hundredth lies just below 0.01 and the product is truncated, so 100 % of
  // a sound volume of 100 plays at 99.
  return percentage == DEFAULT_VOLUME ? soundVolume : int(double(soundVolume * percentage) * double(0.01f));
}

void SoundSystemImpl::PlaySampleEx(const std::string& name, int pan, bool loop) {
  if (_disabled || name == NO_SOUND) {
    return;
  }
  auto iEx = std::find(_samplesEx.begin(), _samplesEx.end(), name);
  // A plain sample plays with the full sound volume, its file's pan and no pan factor.
  const SampleEx settings =
      iEx != _samplesEx.end() ? *iEx : SampleEx{name, SampleHandle(name), DEFAULT_VOLUME, DEFAULT_PAN, 1};
  int usedPan = pan != DEFAULT_PAN ? pan : settings.pan;
  if (usedPan != DEFAULT_PAN) {
    usedPan = int(float(usedPan) * settings.panFactor);
  }
  Play(name, settings.handle, SampleVolume(_soundVolume, settings.volume), usedPan, loop);
}

void SoundSystemImpl::StopSample(const std::string& name) {
  if (_disabled || name == NO_SOUND) {
    return;
  }
  auto iEx = std::find(_samplesEx.begin(), _samplesEx.end(), name);
  const HSAMPLE handle = iEx != _samplesEx.end() ? iEx->handle : SampleHandle(name);
  Recover([&] {
    Assert(BASS_SampleStop(handle));
    _channels.erase(name);
  });
}

void SoundSystemImpl::SetSoundVolume(int volume) {
  if (_disabled) {
    return;
  }
  volume = CheckValue("sound volume", volume, VOLUME);
  _soundVolume = volume;
  Recover([&] {
    for (auto it = _channels.begin(); it != _channels.end();) {
      // Every remembered playback takes the plain sound volume, a sampleEx's own share included:
      // the share is applied only when a playback starts.
      if (BASS_ChannelSetAttributes(it->second, -1, volume, BASS_PAN_DEFAULT)) {
        ++it;
      } else if (BASS_ErrorGetCode() == BASS_ERROR_HANDLE) {
        // The playback is over and its handle gone: forget it rather than silence the game.
        it = _channels.erase(it);
      } else {
        AssertionFailed("Assertion failed", "BASS_ChannelSetAttributes(it->second, -1, volume, BASS_PAN_DEFAULT)",
                        __FILE__, __LINE__);
      }
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Music

void SoundSystemImpl::Track::Play() {
  Assert(!isPlaying);
  isPlaying = true;
  Assert(BASS_StreamPlay(handle, true, loop ? BASS_SAMPLE_LOOP : 0));
  Assert(BASS_ChannelSetAttributes(handle, -1, volume, BASS_PAN_DEFAULT));
}

void SoundSystemImpl::Track::Stop() {
  Assert(isPlaying);
  Assert(BASS_ChannelSetAttributes(handle, -1, 0, BASS_PAN_DEFAULT));
  Assert(BASS_ChannelStop(handle));
  isPlaying = false;
}

void SoundSystemImpl::Track::SetChannelVolume(int value) const {
  Assert(BASS_ChannelSetAttributes(handle, -1, value, BASS_PAN_DEFAULT));
}

SoundSystemImpl::Track& SoundSystemImpl::FindTrack(const std::string& name) {
  auto i = std::find(_tracks.begin(), _tracks.end(), name);
  if (i != _tracks.end()) {
    return *i;
  }
  ReportNotFound("Track", Quoted(name));
  _unknownTrack = Track();
  return _unknownTrack;
}

void SoundSystemImpl::FadeInTrack(const std::string& name, float time, bool loop) {
  if (_disabled) {
    return;
  }
  time = CheckValue("fade time", time, TIME);
  Track& track = FindTrack(name);
  track.fadeTime = time;
  track.startVolume = track.volume;
  track.time = 0;
  track.state = FADING_IN;
  track.loop = loop;
  Recover([&] {
    if (!track.isPlaying) {
      track.Play();
    }
  });
}

void SoundSystemImpl::StartFadeOut(Track& track, float time) {
  track.startVolume = track.volume;
  track.fadeTime = time;
  track.time = 0;
  track.state = FADING_OUT;
}

void SoundSystemImpl::FadeOutTrack(const std::string& name, float time) {
  if (_disabled) {
    return;
  }
  time = CheckValue("fade time", time, TIME);
  Track& track = FindTrack(name);
  if (track.state == DELAYED) {
    CancelDelay(track);
  } else if (track.isPlaying) {
    StartFadeOut(track, time);
  }
}

// A delayed track is normally silent; one that PlayTrack started meanwhile is stopped, so that
// no stream goes on sounding once the system has stopped following it.
void SoundSystemImpl::CancelDelay(Track& track) {
  if (track.isPlaying) {
    Recover([&] { track.Stop(); });
  }
  track.state = STOPPED;
  track.isPlaying = false;
}

void SoundSystemImpl::FadeOutAllTracks(float time) {
  if (_disabled) {
    return;
  }
  time = CheckValue("fade time", time, TIME);
  for (Track& track : _tracks) {
    if (track.state == DELAYED) {
      CancelDelay(track);
    } else if (track.isPlaying) {
      StartFadeOut(track, time);
    }
  }
}

void SoundSystemImpl::DelayPlayTrack(const std::string& name, float delayTime, float fadeTime, bool loop) {
  if (_disabled) {
    return;
  }
  delayTime = CheckValue("delay", delayTime, TIME);
  fadeTime = CheckValue("fade time", fadeTime, TIME);
  Track& track = FindTrack(name);
  Recover([&] {
    if (track.isPlaying) {
      track.Stop();
    }
    track.loop = loop;
    track.time = 0;
    track.fadeTime = fadeTime;
    track.delayTime = delayTime;
    track.state = DELAYED;
  });
}

// The loop argument is what scripts pass; the track keeps the looping its last fade or delay set.
void SoundSystemImpl::PlayTrack(const std::string& name, bool /*loop*/) {
  if (_disabled) {
    return;
  }
  Track& track = FindTrack(name);
  Recover([&track] {
    if (!track.isPlaying) {
      track.Play();
    }
  });
}

void SoundSystemImpl::SetMusicVolume(int volume) {
  if (_disabled) {
    return;
  }
  volume = CheckValue("music volume", volume, VOLUME);
  _musicVolume = volume;
  Recover([&] {
    for (Track& track : _tracks) {
      if (track.isPlaying) {
        track.volume = volume;
        track.SetChannelVolume(volume);
      }
    }
  });
}

void SoundSystemImpl::SetLowVolumeTime(float time, float level) {
  // Unchecked, and set also when disabled: a level that takes the ducked music outside 0..100 fails
  // the channel call in the update, which silences the game like any failing sound call.
  _lowVolumeTime = time;
  _lowVolumeTimeCounter = time;
  _lowLevelVolume = level;
}

}  // namespace Sound
