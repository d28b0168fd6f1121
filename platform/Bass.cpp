// The BASS_* functions: each forwards to the backend in use (the mixer unless a test set another).
#include "platform/Bass.h"

#include "platform/BassBackend.h"

namespace {
// Passes calls through one process-wide pointer that is read afresh each time, so a change of
// backend takes effect from the next BASS_* call. Arguments and results go through unaltered, and
// errors stay with the backend that produced them: after a switch, BASS_ErrorGetCode asks the new
// one.
platform::BassBackend* current = nullptr;

// Null stands for the mixer, which is fetched only when a call needs it; a fake set before the
// first call keeps this path from building it.
platform::BassBackend& Backend() { return current != nullptr ? *current : platform::BassMixerBackend(); }
}  // namespace

namespace platform {

std::string BassErrorCause() { return Backend().ErrorGetCause(); }

// Hands back the raw pointer, null meaning the mixer, so a caller can pass the result in again to
// restore what was there before.
BassBackend* SetBassBackend(BassBackend* backend) {
  BassBackend* previous = current;
  current = backend;
  return previous;
}

}  // namespace platform

const char* BASS_GetDeviceDescription(int device) { return Backend().GetDeviceDescription(device); }

BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND window, const void* clsid) {
  return Backend().Init(device, freq, flags, window, clsid);
}

int BASS_ErrorGetCode() { return Backend().ErrorGetCode(); }
BOOL BASS_Free() { return Backend().Free(); }
BOOL BASS_Start() { return Backend().Start(); }
BOOL BASS_Pause() { return Backend().Pause(); }

HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags) {
  return Backend().SampleLoad(mem, file, offset, length, max, flags);
}

BOOL BASS_SampleGetInfo(HSAMPLE sample, BASS_SAMPLE* info) { return Backend().SampleGetInfo(sample, info); }

HCHANNEL BASS_SamplePlayEx(HSAMPLE sample, DWORD start, int freq, int volume, int pan, BOOL loop) {
  return Backend().SamplePlayEx(sample, start, freq, volume, pan, loop);
}

BOOL BASS_SampleStop(HSAMPLE sample) { return Backend().SampleStop(sample); }

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) {
  return Backend().StreamCreateFile(mem, file, offset, length, flags);
}

BOOL BASS_StreamPlay(HSTREAM stream, BOOL flush, DWORD flags) { return Backend().StreamPlay(stream, flush, flags); }
BOOL BASS_ChannelStop(DWORD handle) { return Backend().ChannelStop(handle); }

BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) {
  return Backend().ChannelSetAttributes(handle, freq, volume, pan);
}
