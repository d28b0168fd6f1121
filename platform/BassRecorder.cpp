// The recording BASS backend used by unit tests.
#include "platform/BassRecorder.h"

#include <sstream>

namespace {

// Imitates an audio library without making sound: a call writes itself to _calls as text, fails if
// a failure was queued for it, and otherwise checks its arguments and updates plain tables of
// samples and channels. Record does the first two steps and must come first, so rejected calls
// show in the log as well. Playbacks and streams share _channels and the handle counter; a stream
// has sample 0. No time passes here, so a playback goes on until it is stopped, FinishPlaybacks
// marks it finished, or Free clears the tables.
void Write(std::ostream& out, const void* file) {
  if (file == nullptr) {
    out << "null";
  } else {
    out << '"' << static_cast<const char*>(file) << '"';
  }
}

void Write(std::ostream& out, HWND window) {
  // Hex mode stays set on a stream, so without std::dec later numbers would print in hex.
  out << "0x" << std::hex << reinterpret_cast<uintptr_t>(window) << std::dec;
}

template <typename T>
void Write(std::ostream& out, const T& value) {
  out << value;
}

bool IsFreq(int freq) { return freq == -1 || freq == 0 || (100 <= freq && freq <= 192000); }
bool IsVolume(int volume) { return -1 <= volume && volume <= 100; }
bool IsPan(int pan) { return pan == BASS_PAN_DEFAULT || (-100 <= pan && pan <= 100); }

}  // namespace

namespace platform {

BassRecorder::BassRecorder() : _devices{"Recorded device"} {}

// Builds text such as BASS_ChannelSetAttributes(3, -1, 50, -101). False means a queued failure was
// used up and its code stored; the caller then returns its failure value and leaves its state
// alone.
template <typename... Args>
bool BassRecorder::Record(const char* function, const Args&... args) {
  std::ostringstream text;
  text << function << '(';
  // Empty before the first argument, a comma after it. A call with no arguments expands to no use
  // of it, hence the attribute.
  [[maybe_unused]] const char* separator = "";
  ((text << separator, Write(text, args), separator = ", "), ...);
  text << ')';
  _calls.push_back(text.str());
  auto queued = _failures.find(function);
  if (queued != _failures.end() && !queued->second.empty()) {
    // Copied out before pop_front destroys the entry; each call uses up one failure, taken from
    // the front.
    Fail(queued->second.front().first, queued->second.front().second);
    queued->second.pop_front();
    return false;
  }
  return true;
}

BOOL BassRecorder::Fail(int error, const std::string& cause) {
  _error = error;
  _cause = cause;
  return FALSE;
}

BOOL BassRecorder::Succeed() {
  _error = BASS_OK;
  _cause.clear();
  return TRUE;
}

// Callers test this after Record, so a queued failure takes precedence over BASS_ERROR_INIT.
bool BassRecorder::CheckInitialised() { return _initialised || Fail(BASS_ERROR_INIT); }

// Finished playbacks stay in _channels with playing false, so matching the sample alone would
// count them too.
int BassRecorder::PlayingCount(HSAMPLE sample) const {
  int count = 0;
  for (const auto& entry : _channels) {
    count += entry.second.sample == sample && entry.second.playing ? 1 : 0;
  }
  return count;
}

void BassRecorder::FinishPlaybacks(HSAMPLE sample) {
  for (auto& entry : _channels) {
    if (entry.second.sample == sample) {
      entry.second.playing = false;
    }
  }
}

// The result points into _channels, so it must not be used after Free clears them; null for an
// unknown handle.
const BassRecorder::ChannelState* BassRecorder::Channel(DWORD handle) const {
  auto found = _channels.find(handle);
  return found == _channels.end() ? nullptr : &found->second;
}

const char* BassRecorder::GetDeviceDescription(int device) {
  if (!Record("BASS_GetDeviceDescription", device)) {
    return nullptr;
  }
  if (device < 1 || size_t(device) > _devices.size()) {
    Fail(BASS_ERROR_DEVICE);
    return nullptr;
  }
  Succeed();
  return _devices[device - 1].c_str();
}

BOOL BassRecorder::Init(int device, DWORD freq, DWORD flags, HWND window, const void* clsid) {
  if (!Record("BASS_Init", device, freq, flags, window, clsid)) {
    return FALSE;
  }
  if (_initialised) {
    return Fail(BASS_ERROR_ALREADY);
  }
  if (device < 1 || size_t(device) > _devices.size()) {
    return Fail(BASS_ERROR_DEVICE);
  }
  _initialised = true;
  _paused = false;
  return Succeed();
}

// Keeps the error, so asking twice gives the same code. Record's result is not needed: a failure
// queued for this call has already set _error.
int BassRecorder::ErrorGetCode() {
  Record("BASS_ErrorGetCode");
  return _error;
}

BOOL BassRecorder::Free() {
  if (!Record("BASS_Free") || !CheckInitialised()) {
    return FALSE;
  }
  // _nextHandle runs on, so handles from before Free match nothing after the next Init.
  _initialised = false;
  _samples.clear();
  _channels.clear();
  return Succeed();
}

BOOL BassRecorder::Start() {
  if (!Record("BASS_Start") || !CheckInitialised()) {
    return FALSE;
  }
  _paused = false;
  return Succeed();
}

BOOL BassRecorder::Pause() {
  if (!Record("BASS_Pause") || !CheckInitialised()) {
    return FALSE;
  }
  _paused = true;
  return Succeed();
}

HSAMPLE BassRecorder::SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags) {
  if (!Record("BASS_SampleLoad", mem, file, offset, length, max, flags) || !CheckInitialised()) {
    return 0;
  }
  if (mem || file == nullptr || max < 1) {
    return Fail(BASS_ERROR_ILLPARAM);
  }
  HSAMPLE sample = _nextHandle++;
  // No file is read, so SampleGetInfo gets fixed answers: 44100 Hz, volume 100, pan 0, length 0.
  // Only flags and max are the caller's.
  _samples[sample] = BASS_SAMPLE{44100, 100, 0, flags, 0, max};
  Succeed();
  return sample;
}

BOOL BassRecorder::SampleGetInfo(HSAMPLE sample, BASS_SAMPLE* info) {
  if (!Record("BASS_SampleGetInfo", sample) || !CheckInitialised()) {
    return FALSE;
  }
  auto found = _samples.find(sample);
  if (found == _samples.end()) {
    return Fail(BASS_ERROR_HANDLE);
  }
  if (info == nullptr) {
    return Fail(BASS_ERROR_ILLPARAM);
  }
  *info = found->second;
  return Succeed();
}

HCHANNEL BassRecorder::SamplePlayEx(HSAMPLE sample, DWORD start, int freq, int volume, int pan, BOOL loop) {
  if (!Record("BASS_SamplePlayEx", sample, start, freq, volume, pan, loop) || !CheckInitialised()) {
    return 0;
  }
  auto found = _samples.find(sample);
  if (found == _samples.end()) {
    return Fail(BASS_ERROR_HANDLE);
  }
  if (!IsFreq(freq) || !IsVolume(volume) || !IsPan(pan)) {
    return Fail(BASS_ERROR_ILLPARAM);
  }
  // With max 2, two playing entries make a third call fail; finishing one lets it through.
  if (PlayingCount(sample) >= int(found->second.max)) {
    return Fail(BASS_ERROR_NOCHAN);
  }
  HCHANNEL channel = _nextHandle++;
  _channels[channel] = ChannelState{sample, freq, volume < 0 ? 100 : volume, pan == BASS_PAN_DEFAULT ? 0 : pan,
                                    loop != FALSE, true};
  Succeed();
  return channel;
}

BOOL BassRecorder::SampleStop(HSAMPLE sample) {
  if (!Record("BASS_SampleStop", sample) || !CheckInitialised()) {
    return FALSE;
  }
  if (_samples.count(sample) == 0) {
    return Fail(BASS_ERROR_HANDLE);
  }
  FinishPlaybacks(sample);
  return Succeed();
}

HSTREAM BassRecorder::StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) {
  if (!Record("BASS_StreamCreateFile", mem, file, offset, length, flags) || !CheckInitialised()) {
    return 0;
  }
  if (mem || file == nullptr) {
    return Fail(BASS_ERROR_ILLPARAM);
  }
  HSTREAM stream = _nextHandle++;
  // Sample 0 marks the entry as a stream, freq -1 stands for the file's own rate, and playing
  // stays false until StreamPlay.
  _channels[stream] = ChannelState{0, -1, 100, 0, (flags & BASS_SAMPLE_LOOP) != 0, false};
  Succeed();
  return stream;
}

BOOL BassRecorder::StreamPlay(HSTREAM stream, BOOL flush, DWORD flags) {
  if (!Record("BASS_StreamPlay", stream, flush, flags) || !CheckInitialised()) {
    return FALSE;
  }
  auto found = _channels.find(stream);
  // Playbacks are in the same table, so the non-zero sample is what rejects their handles here.
  if (found == _channels.end() || found->second.sample != 0) {
    return Fail(BASS_ERROR_HANDLE);
  }
  found->second.loop = (flags & BASS_SAMPLE_LOOP) != 0;
  found->second.playing = true;
  return Succeed();
}

BOOL BassRecorder::ChannelStop(DWORD handle) {
  if (!Record("BASS_ChannelStop", handle) || !CheckInitialised()) {
    return FALSE;
  }
  auto found = _channels.find(handle);
  if (found == _channels.end()) {
    return Fail(BASS_ERROR_HANDLE);
  }
  // The entry stays, so stopping the same channel twice succeeds.
  found->second.playing = false;
  return Succeed();
}

BOOL BassRecorder::ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) {
  if (!Record("BASS_ChannelSetAttributes", handle, freq, volume, pan) || !CheckInitialised()) {
    return FALSE;
  }
  auto found = _channels.find(handle);
  if (found == _channels.end()) {
    return Fail(BASS_ERROR_HANDLE);
  }
  if (!IsFreq(freq) || !IsVolume(volume) || !IsPan(pan)) {
    return Fail(BASS_ERROR_ILLPARAM);
  }
  ChannelState& state = found->second;
  // With 22050 stored, freq 0 stores -1, the file's own rate, while freq -1 keeps 22050.
  state.freq = freq == 0 ? -1 : freq > 0 ? freq : state.freq;
  state.volume = volume >= 0 ? volume : state.volume;
  state.pan = pan != BASS_PAN_DEFAULT ? pan : state.pan;
  return Succeed();
}

}  // namespace platform
