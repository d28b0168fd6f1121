// A BASS backend for unit tests: records every call and answers as scripted, with no device and no files.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/BassBackend.h"

namespace platform {

// Install with SetBassBackend(&recorder). Handles count up from 1, shared by samples, streams and
// playbacks. Calls are checked as the mixer checks them (device numbers, ranges, handles, the
// playback limit); a sample's playbacks stay busy until FinishPlaybacks or a stop.
class BassRecorder : public BassBackend {
 public:
  // What the calls have made of a stream or a sample playback.
  struct ChannelState {
    HSAMPLE sample;  // 0 for a stream
    int freq;        // -1: the file's own rate
    int volume;
    int pan;
    bool loop;
    bool playing;
  };

  BassRecorder();

  // Every call so far, in order, as text: BASS_SamplePlayEx(3, 0, -1, 75, -101, 0); file names
  // in double quotes, a null pointer as null and a window handle in hexadecimal.
  const std::vector<std::string>& Calls() const { return _calls; }
  void ClearCalls() { _calls.clear(); }

  // Descriptions of devices 1, 2, ... (one "Recorded device" at first; empty: no device).
  void SetDevices(std::vector<std::string> descriptions) { _devices = std::move(descriptions); }
  // The next call of function (its BASS name, for instance "BASS_Init") fails with error; each
  // call queues one failure; a cause is what ErrorGetCause then tells.
  void FailNext(const std::string& function, int error, const std::string& cause = std::string()) {
    _failures[function].push_back({error, cause});
  }
  // Ends every playback of the sample, as if each had played to its end.
  void FinishPlaybacks(HSAMPLE sample);

  bool IsInitialised() const { return _initialised; }
  bool IsPaused() const { return _paused; }
  // The channel's state, or null when the handle names no stream or playback.
  const ChannelState* Channel(DWORD handle) const;

  const char* GetDeviceDescription(int device) override;
  BOOL Init(int device, DWORD freq, DWORD flags, HWND window, const void* clsid) override;
  int ErrorGetCode() override;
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

 private:
  // Records the call; false (with the error set) when a failure was queued for it.
  template <typename... Args>
  bool Record(const char* function, const Args&... args);
  // False with the error set unless the device is open.
  bool CheckInitialised();
  BOOL Fail(int error, const std::string& cause = std::string());
  BOOL Succeed();
  int PlayingCount(HSAMPLE sample) const;

  std::vector<std::string> _calls;
  std::vector<std::string> _devices;
  std::map<std::string, std::deque<std::pair<int, std::string>>> _failures;
  int _error = BASS_OK;
  std::string _cause;
  bool _initialised = false;
  bool _paused = false;
  DWORD _nextHandle = 1;
  std::map<HSAMPLE, BASS_SAMPLE> _samples;
  std::map<DWORD, ChannelState> _channels;
};

}  // namespace platform
