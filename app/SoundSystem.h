// The engine's one audio component: named samples and music tracks over the BASS calls.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Bass.h"

namespace Sound {

// Opens the sound device, keeps the samples and tracks the resource lists declare, plays samples,
// runs tracks through fades, delays and stops, and ducks the music for a while on request.
// When the device cannot be used it disables itself for good: every later call returns at once and
// the game runs on in silence. Bad data (missing files, unknown or duplicate names, values out of
// range) is a fatal failure instead.
class SoundSystemImpl {
 public:
  static constexpr int MIN_VOLUME = 0;
  static constexpr int MAX_VOLUME = 100;
  static constexpr int DEFAULT_VOLUME = -1;  // a sampleEx plays at the full sound volume
  static constexpr int MIN_PAN = -100;
  static constexpr int MAX_PAN = 100;
  static constexpr int DEFAULT_PAN = -101;  // the sample file's own pan
  static constexpr float TIME_OUT = 0.5f;   // seconds the music takes to go down when ducking starts
  static constexpr float TIME_IN = 1.5f;    // seconds it takes to come back at the end
  static constexpr DWORD MIXING_RATE = 44100;

  SoundSystemImpl() = default;
  // Forgets every sample, track and channel; calls no BASS function.
  ~SoundSystemImpl() = default;
  SoundSystemImpl(const SoundSystemImpl&) = delete;
  SoundSystemImpl& operator=(const SoundSystemImpl&) = delete;

  // Opens the first usable device; with none, logs why and disables the system.
  void Init(HWND window);
  // Advances fades, delays and ducking by dt seconds (> 0).
  void Update(float dt);
  void Pause();
  void Resume();
  // Releases the device and everything loaded (at shutdown).
  void Free();

  // The loaders' data errors, in words: a name loaded already or "null", a value out of its range,
  // an alias of a name never loaded, a file that does not load. Unknown names in the play, stop and
  // track calls, a volume outside 0..100 and a time not above 0 are data errors too.
  // Loads "sound\" + path; mix is how many playbacks of it may sound at once.
  void LoadSample(const std::string& sampleName, const std::string& path, int mix);
  // A sample with its own volume (percent of the sound volume, or DEFAULT_VOLUME), pan (or
  // DEFAULT_PAN) and a factor 0..1 applied to every pan it is played with.
  void LoadSampleEx(const std::string& sampleName, const std::string& path, int mix, int volume, int pan,
                    float panFactor);
  // A second name for a loaded sample or sampleEx; both names share its playbacks.
  void AddSampleAlias(const std::string& sampleName, const std::string& aliasOf);
  // Opens "sound\" + path as a stream; tag is kept for the resource list's sake.
  void LoadTrack(const std::string& trackName, const std::string& tag, const std::string& path);

  // Plays a plain sample once at the sound volume; "null" is no sound.
  void PlaySample(const std::string& name);
  // Plays a sampleEx (or a plain sample with default settings) with a pan (DEFAULT_PAN: the record's).
  void PlaySampleEx(const std::string& name, int pan, bool loop);
  // Stops every playback of the sample.
  void StopSample(const std::string& name);
  // 0..100; every remembered playback takes the new volume, a sampleEx's with its own percentage.
  void SetSoundVolume(int volume);

  // Fades the track from its current level up to the music volume over time seconds.
  void FadeInTrack(const std::string& name, float time, bool loop);
  // Fades a playing track down to silence and stops it; a delayed track just stops waiting.
  void FadeOutTrack(const std::string& name, float time);
  void FadeOutAllTracks(float time);
  // Stops the track, then fades it in after more than delayTime seconds.
  void DelayPlayTrack(const std::string& name, float delayTime, float fadeTime, bool loop);
  // Starts the stream at the track's current level; state, level and looping stay as they are.
  void PlayTrack(const std::string& name, bool loop);
  // 0..100; every playing track takes the new level.
  void SetMusicVolume(int volume);
  // Lowers the music to level (a factor 0..1) for time seconds, ramping down and back up.
  void SetLowVolumeTime(float time, float level);

 private:
  struct Sample {
    std::string name;
    HSAMPLE handle;
    bool operator==(const std::string& other) const { return name == other; }
  };
  struct SampleEx {
    std::string name;
    HSAMPLE handle;
    int volume;
    int pan;
    float panFactor;
    bool operator==(const std::string& other) const { return name == other; }
  };
  enum TrackState { FADING_IN = 0, FADING_OUT = 1, PLAYING = 2, DELAYED = 3, STOPPED = 4 };
  struct Track {
    std::string name;
    std::string tag;
    HSTREAM handle = 0;
    int volume = 0;       // level without ducking
    int startVolume = 0;  // level the current fade started from
    int state = STOPPED;
    bool isPlaying = false;
    bool loop = false;
    float time = 0;  // seconds in the current state
    float fadeTime = 0;
    float delayTime = 0;
    bool operator==(const std::string& other) const { return name == other; }
    void Play();
    void Stop();
    // Sets the stream's volume, which must succeed.
    void SetChannelVolume(int value) const;
  };

  // Runs BASS work whose failure disables the system instead of ending the program.
  template <typename Work>
  void Recover(Work&& work);
  void ReportNoDevice(const std::string& errors);
  HSAMPLE LoadSampleFile(const std::string& path, int mix);
  // Reports a name that a sample or sampleEx has already.
  void CheckNewSampleName(const std::string& sampleName) const;
  // The handle of the plain sample of that name; an unknown one is a data error ("Sound 'x' not found")
  // and gives no handle (0), which every BASS call refuses.
  HSAMPLE SampleHandle(const std::string& name) const;
  // The track of that name; an unknown one is a data error ("Track 'x' not found") and gives
  // _unknownTrack, afresh.
  Track& FindTrack(const std::string& name);
  void Play(const std::string& name, HSAMPLE handle, int volume, int pan, bool loop);
  // The playback volume of a sample whose record asks percentage of the sound volume (DEFAULT_VOLUME: all of it).
  static int SampleVolume(int soundVolume, int percentage);
  void StartFadeOut(Track& track, float time);
  void CancelDelay(Track& track);
  void UpdateTrack(Track& track, float dt);
  void Duck(const Track& track) const;

  std::vector<Sample> _samples;
  std::vector<SampleEx> _samplesEx;
  std::vector<Track> _tracks;
  float _lowVolumeTime = 0;
  float _lowVolumeTimeCounter = 0;  // goes negative after the ducking period
  float _lowLevelVolume = 0;
  std::map<std::string, HCHANNEL> _channels;  // latest playback of each sample name
  Track _unknownTrack;  // what FindTrack gives for a name no track has, once its report returned
  int _soundVolume = 75;
  int _musicVolume = 75;
  bool _disabled = false;
};

// The one sound system of the process (scripts know it as "Sound").
extern SoundSystemImpl soundSystem;

}  // namespace Sound
