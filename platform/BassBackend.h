// The interface behind the BASS_* functions, so that tests can put a recording fake in the mixer's place.
#pragma once

#include <string>

#include "platform/Bass.h"

namespace platform {

// One implementation of the fourteen BASS calls; each method has the meaning of its BASS_* function.
class BassBackend {
 public:
  virtual ~BassBackend() = default;
  virtual const char* GetDeviceDescription(int device) = 0;
  virtual BOOL Init(int device, DWORD freq, DWORD flags, HWND window, const void* clsid) = 0;
  virtual int ErrorGetCode() = 0;
  // Why the last call failed to open or decode its file, in words; empty after any other outcome.
  // Not a BASS call: the mixer's own account of BASS_ERROR_FILEOPEN and BASS_ERROR_FILEFORM.
  virtual std::string ErrorGetCause() = 0;
  virtual BOOL Free() = 0;
  virtual BOOL Start() = 0;
  virtual BOOL Pause() = 0;
  virtual HSAMPLE SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max,
                             DWORD flags) = 0;
  virtual BOOL SampleGetInfo(HSAMPLE sample, BASS_SAMPLE* info) = 0;
  virtual HCHANNEL SamplePlayEx(HSAMPLE sample, DWORD start, int freq, int volume, int pan, BOOL loop) = 0;
  virtual BOOL SampleStop(HSAMPLE sample) = 0;
  virtual HSTREAM StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) = 0;
  virtual BOOL StreamPlay(HSTREAM stream, BOOL flush, DWORD flags) = 0;
  virtual BOOL ChannelStop(DWORD handle) = 0;
  virtual BOOL ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) = 0;
};

// Routes the BASS_* functions to backend (not owned; it must outlive its use), or back to the
// SDL2_mixer implementation when backend is null. Returns the backend used before.
BassBackend* SetBassBackend(BassBackend* backend);

// The backend in use's ErrorGetCause.
std::string BassErrorCause();

// The SDL2_mixer implementation (one per process).
BassBackend& BassMixerBackend();

}  // namespace platform
