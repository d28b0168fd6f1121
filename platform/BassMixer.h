// The BASS calls over SDL2_mixer: samples and streamed tracks mixed by our own voices.
//
// SDL2_mixer opens the device and calls our mixer through its music hook (Mix_HookMusic), so every
// sample playback and every stream is a voice of ours with its own rate, volume and pan:
// - samples are decoded whole at load and keep the file's rate; a sample allows at most "max"
//   playbacks at once and refuses another with BASS_ERROR_NOCHAN;
// - streams stay in their files and are decoded a block at a time on the audio thread while they
//   play, so any number of tracks sound, fade and cross-fade at once (SDL2_mixer's Mix_Music allows
//   one, and its chunks are decoded whole);
// - frequency is linear-interpolation resampling from the voice's rate to the device's;
// - volume 0..100 is linear; pan -100..100 lowers the opposite side linearly;
// - BASS_Pause holds every voice where it is and outputs silence until BASS_Start.
// Files: WAV (PCM 8/16/24/32-bit or float 32-bit, mono or stereo, any rate) for samples and streams.
// Handles carry their kind in the top four bits and are never reused within a process, so a
// playback's handle stays valid (its attributes can be set, to no effect) after it has finished.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/BassBackend.h"

namespace platform {

class BassMixer : public BassBackend {
 public:
  BassMixer();
  ~BassMixer() override;
  BassMixer(const BassMixer&) = delete;
  BassMixer& operator=(const BassMixer&) = delete;

  const char* GetDeviceDescription(int device) override;
  BOOL Init(int device, DWORD freq, DWORD flags, HWND window, const void* clsid) override;
  int ErrorGetCode() override { return _error; }
  std::string ErrorGetCause() override { return _cause; }
  BOOL Free() override;
  BOOL Start() override;
  BOOL Pause() override;
  HSAMPLE SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags) override;
  BOOL SampleGetInfo(HSAMPLE sample, BASS_SAMPLE* info) override;
  HCHANNEL SamplePlayEx(HSAMPLE sample, DWORD start, int freq, int volume, int pan, BOOL loop) override;
  BOOL SampleStop(HSAMPLE sample) override;
  HSTREAM StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) override;
  BOOL StreamPlay(HSTREAM stream, BOOL flush, DWORD flags) override;
  BOOL ChannelStop(DWORD handle) override;
  BOOL ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) override;

  struct Sample;
  struct Playback;
  struct Stream;

 private:
  static void MixHook(void* self, unsigned char* stream, int bytes);
  void Mix(short* out, size_t frames);
  // Sets the error (and, for a file that did not open or decode, why) and returns FALSE.
  BOOL Fail(int error, const std::string& cause = std::string());
  BOOL Succeed();
  DWORD NewHandle(DWORD kind);
  bool IsHandle(DWORD handle, DWORD kind) const;
  bool StartSubsystem();
  void StopSubsystem();
  void StopPlayback(DWORD channel);

  std::mutex _lock;  // held by the audio thread while it mixes
  int _error = BASS_OK;
  std::string _cause;
  bool _subsystemStarted = false;
  std::vector<std::string> _devices;
  bool _initialised = false;
  bool _paused = false;
  int _mixRate = 0;
  DWORD _nextId = 1;
  DWORD _sessionFirstId = 1;
  std::vector<float> _mixBuffer;
  std::map<DWORD, std::unique_ptr<Sample>> _samples;
  std::map<DWORD, std::unique_ptr<Playback>> _playbacks;
  std::map<DWORD, std::unique_ptr<Stream>> _streams;
};

}  // namespace platform
