// The BASS calls implemented over SDL2_mixer's device and music hook (the rules it keeps are in BassMixer.h).
#include "platform/BassMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/Bass.h"
#include "platform/MixerVoice.h"

namespace {
// Turns sample playbacks and streams into voices that are summed on SDL's audio thread. Init opens
// the device and installs MixHook last, once the mixing rate is set; the hook then calls Mix,
// which adds the voices into a float buffer and writes 16-bit stereo. While the hook is installed,
// slots, voices and maps are changed under _lock, because Mix retires finished playbacks at the
// same time. Calls report through Fail or Succeed, which keep the code and cause for later
// queries. Free removes the hook before it drops what Mix uses.
constexpr DWORD KIND_SAMPLE = 1;
constexpr DWORD KIND_STREAM = 2;
constexpr DWORD KIND_CHANNEL = 3;
constexpr DWORD ID_MASK = 0x0FFFFFFF;
constexpr int DEVICE_BUFFER_FRAMES = 1024;
constexpr int MIN_FREQ = 100;
constexpr int MAX_FREQ = 192000;

bool IsFreqArgument(int freq) { return freq == -1 || freq == 0 || (MIN_FREQ <= freq && freq <= MAX_FREQ); }
bool IsVolumeArgument(int volume) { return -1 <= volume && volume <= 100; }
bool IsPanArgument(int pan) { return pan == BASS_PAN_DEFAULT || (-100 <= pan && pan <= 100); }

int OpenError(platform::WavReader::OpenResult result) {
  return result == platform::WavReader::OpenResult::CANNOT_OPEN ? BASS_ERROR_FILEOPEN : BASS_ERROR_FILEFORM;
}
}  // namespace

namespace platform {

struct BassMixer::Sample {
  std::vector<float> frames;  // interleaved stereo
  int rate = 0;
  DWORD frameBytes = 0;
  DWORD dataBytes = 0;
  DWORD flags = 0;
  std::vector<HCHANNEL> slots;  // one per allowed playback; 0 when free
};

struct BassMixer::Playback {
  HSAMPLE sample;
  size_t slot;
  MemorySource source;
  MixerVoice voice;
};

struct BassMixer::Stream {
  explicit Stream(std::unique_ptr<WavReader> reader) : rate(reader->Rate()), source(std::move(reader)) {}
  // Must stay declared before source: members are initialised in declaration order, and the rate
  // has to be read from reader before reader is moved away.
  int rate;
  FileSource source;
  MixerVoice voice;
  bool playing = false;
};

BassMixer::BassMixer() = default;

BassMixer::~BassMixer() {
  if (_initialised) {
    Free();
  }
}

// FALSE is 0, so calls that return a handle can return this result directly as their failure
// value. Without a cause, the old one is replaced by an empty string.
BOOL BassMixer::Fail(int error, const std::string& cause) {
  _error = error;
  _cause = cause;
  return FALSE;
}

BOOL BassMixer::Succeed() {
  _error = BASS_OK;
  _cause.clear();
  return TRUE;
}

// Kinds start at 1, so no handle is 0. With _nextId at 5 a channel gets (3 << 28) | 5 =
// 0x30000005; samples, streams and channels share the one counter.
DWORD BassMixer::NewHandle(DWORD kind) { return (kind << 28) | (_nextId++ & ID_MASK); }

// Judges by number alone whether this session gave the handle out, so a playback already erased
// from _playbacks still counts. Ids below _sessionFirstId belong to a session ended by Free.
bool BassMixer::IsHandle(DWORD handle, DWORD kind) const {
  DWORD id = handle & ID_MASK;
  return _initialised && (handle >> 28) == kind && id >= _sessionFirstId && id < _nextId;
}

bool BassMixer::StartSubsystem() {
  if (!_subsystemStarted) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      return false;
    }
    _subsystemStarted = true;
    // Device 1 is the system's default output, the named outputs follow.
    _devices.assign(1, std::string("Default output (") + SDL_GetCurrentAudioDriver() + ")");
    // SDL output i becomes device i + 2. A missing name still takes its place as an empty string,
    // or later numbers would shift. A negative count, SDL's answer when it cannot list devices,
    // leaves just device 1.
    for (int i = 0; i < SDL_GetNumAudioDevices(0); ++i) {
      const char* name = SDL_GetAudioDeviceName(i, 0);
      _devices.push_back(name != nullptr ? name : "");
    }
  }
  return true;
}

void BassMixer::StopSubsystem() {
  if (_subsystemStarted) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystemStarted = false;
    _devices.clear();
  }
}

const char* BassMixer::GetDeviceDescription(int device) {
  if (device == 1 && !_initialised) {
    StopSubsystem();  // the list is taken afresh, so drivers and devices that appeared since count
  }
  if (!StartSubsystem() || device < 1 || size_t(device) > _devices.size()) {
    Fail(BASS_ERROR_DEVICE);
    return nullptr;
  }
  Succeed();
  return _devices[device - 1].c_str();
}

BOOL BassMixer::Init(int device, DWORD freq, DWORD, HWND, const void* clsid) {
  if (_initialised) {
    return Fail(BASS_ERROR_ALREADY);
  }
  if (!StartSubsystem() || device < 1 || size_t(device) > _devices.size()) {
    return Fail(BASS_ERROR_DEVICE);
  }
  if (clsid != nullptr) {
    return Fail(BASS_ERROR_ILLPARAM);
  }
  if (freq < DWORD(MIN_FREQ) || freq > DWORD(MAX_FREQ)) {
    return Fail(BASS_ERROR_FORMAT);
  }
  const char* name = device == 1 ? nullptr : _devices[device - 1].c_str();
  // A null name asks for the default output. With 0 allowed changes SDL converts to the hardware's
  // format itself, so Mix can rely on 16-bit stereo at exactly freq.
  if (Mix_OpenAudioDevice(int(freq), AUDIO_S16SYS, 2, DEVICE_BUFFER_FRAMES, name, 0) != 0) {
    return Fail(BASS_ERROR_DRIVER);
  }
  _mixRate = int(freq);
  _paused = false;
  // Handles of an earlier session fall below this: if ids 1 to 5 were given out, this session
  // starts at 6.
  _sessionFirstId = _nextId;
  _initialised = true;
  Mix_HookMusic(&BassMixer::MixHook, this);
  return Succeed();
}

BOOL BassMixer::Free() {
  if (!_initialised) {
    return Fail(BASS_ERROR_INIT);
  }
  // Once the hook is gone the audio thread no longer touches the voices.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  _playbacks.clear();
  _streams.clear();
  _samples.clear();
  _initialised = false;
  StopSubsystem();
  return Succeed();
}

BOOL BassMixer::Start() {
  if (!_initialised) {
    return Fail(BASS_ERROR_INIT);
  }
  std::lock_guard<std::mutex> hold(_lock);
  _paused = false;
  return Succeed();
}

BOOL BassMixer::Pause() {
  if (!_initialised) {
    return Fail(BASS_ERROR_INIT);
  }
  std::lock_guard<std::mutex> hold(_lock);
  _paused = true;
  return Succeed();
}

HSAMPLE BassMixer::SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags) {
  if (!_initialised) {
    return Fail(BASS_ERROR_INIT);
  }
  // Only whole files are read: memory images and file sections are not needed by the engine.
  if (mem || file == nullptr || offset != 0 || length != 0 || max < 1 || max > BASS_MAX_PLAYBACKS) {
    return Fail(BASS_ERROR_ILLPARAM);
  }
  WavReader reader;
  WavReader::OpenResult result = reader.Open(static_cast<const char*>(file));
  if (result != WavReader::OpenResult::OK) {
    return Fail(OpenError(result), reader.Failure());
  }
  auto sample = std::make_unique<Sample>();
  // Two floats per frame: 1000 frames need 2000 values. Decoding runs before _lock is taken, so a
  // long load does not hold up the audio thread.
  sample->frames.resize(size_t(reader.Frames()) * 2);
  if (reader.Read(sample->frames.data(), reader.Frames()) != reader.Frames()) {
    return Fail(BASS_ERROR_FILEFORM, "The WAV file could not be read to the end of its sound data");
  }
  sample->rate = reader.Rate();
  sample->frameBytes = reader.FrameBytes();
  sample->dataBytes = reader.DataBytes();
  sample->flags = flags;
  sample->slots.assign(max, 0);
  HSAMPLE handle = NewHandle(KIND_SAMPLE);
  std::lock_guard<std::mutex> hold(_lock);
  _samples[handle] = std::move(sample);
  Succeed();
  return handle;
}

BOOL BassMixer::SampleGetInfo(HSAMPLE handle, BASS_SAMPLE* info) {
  auto found = _samples.find(handle);
  if (!_initialised || found == _samples.end()) {
    return Fail(_initialised ? BASS_ERROR_HANDLE : BASS_ERROR_INIT);
  }
  if (info == nullptr) {
    return Fail(BASS_ERROR_ILLPARAM);
  }
  const Sample& sample = *found->second;
  *info = BASS_SAMPLE{DWORD(sample.rate), 100, 0, sample.flags, sample.dataBytes, DWORD(sample.slots.size())};
  return Succeed();
}

HCHANNEL BassMixer::SamplePlayEx(HSAMPLE handle, DWORD start, int freq, int volume, int pan, BOOL loop) {
  auto found = _samples.find(handle);
  if (!_initialised || found == _samples.end()) {
    return Fail(_initialised ? BASS_ERROR_HANDLE : BASS_ERROR_INIT);
  }
  if (!IsFreqArgument(freq) || !IsVolumeArgument(volume) || !IsPanArgument(pan)) {
    return Fail(BASS_ERROR_ILLPARAM);
  }
  Sample& sample = *found->second;
  if (start != 0 && start >= sample.dataBytes) {
    return Fail(BASS_ERROR_POSITION);
  }
  // Taken before the search because Mix can free slots on the audio thread.
  std::lock_guard<std::mutex> hold(_lock);
  auto freeSlot = std::find(sample.slots.begin(), sample.slots.end(), 0u);
  if (freeSlot == sample.slots.end()) {
    return Fail(BASS_ERROR_NOCHAN);
  }
  HCHANNEL channel = NewHandle(KIND_CHANNEL);
  size_t slot = size_t(freeSlot - sample.slots.begin());
  // Bytes become whole frames: with 4 bytes per frame, start 4002 gives frame 1000, so playback
  // does not begin inside a frame.
  auto playback = std::unique_ptr<Playback>(
      new Playback{handle, slot, MemorySource(sample.frames, start / sample.frameBytes, loop != FALSE), {}});
  playback->voice.freq = freq > 0 ? freq : sample.rate;
  playback->voice.volume = volume >= 0 ? volume : 100;
  playback->voice.pan = pan != BASS_PAN_DEFAULT ? pan : 0;
  // The voice is given the address of source inside the heap object, which stays the same when the
  // unique_ptr is moved into the map.
  playback->voice.Start(&playback->source);
  *freeSlot = channel;
  _playbacks[channel] = std::move(playback);
  Succeed();
  return channel;
}

// Callers must hold _lock, which is not recursive and so is not taken here. The slot is cleared
// before the erase, since found leads to it. Unknown channels, such as the 0 of a free slot, are
// ignored.
void BassMixer::StopPlayback(DWORD channel) {
  auto found = _playbacks.find(channel);
  if (found != _playbacks.end()) {
    _samples[found->second->sample]->slots[found->second->slot] = 0;
    _playbacks.erase(found);
  }
}

BOOL BassMixer::SampleStop(HSAMPLE handle) {
  auto found = _samples.find(handle);
  if (!_initialised || found == _samples.end()) {
    return Fail(_initialised ? BASS_ERROR_HANDLE : BASS_ERROR_INIT);
  }
  std::lock_guard<std::mutex> hold(_lock);
  for (HCHANNEL channel : std::vector<HCHANNEL>(found->second->slots)) {
    StopPlayback(channel);
  }
  return Succeed();
}

HSTREAM BassMixer::StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD) {
  if (!_initialised) {
    return Fail(BASS_ERROR_INIT);
  }
  if (mem || file == nullptr || offset != 0 || length != 0) {
    return Fail(BASS_ERROR_ILLPARAM);
  }
  auto reader = std::make_unique<WavReader>();
  WavReader::OpenResult result = reader->Open(static_cast<const char*>(file));
  if (result != WavReader::OpenResult::OK) {
    return Fail(OpenError(result), reader->Failure());
  }
  auto stream = std::make_unique<Stream>(std::move(reader));
  stream->voice.freq = stream->rate;
  HSTREAM handle = NewHandle(KIND_STREAM);
  std::lock_guard<std::mutex> hold(_lock);
  _streams[handle] = std::move(stream);
  Succeed();
  return handle;
}

BOOL BassMixer::StreamPlay(HSTREAM handle, BOOL flush, DWORD flags) {
  auto found = _streams.find(handle);
  if (!_initialised || found == _streams.end()) {
    return Fail(_initialised ? BASS_ERROR_HANDLE : BASS_ERROR_INIT);
  }
  Stream& stream = *found->second;
  std::lock_guard<std::mutex> hold(_lock);
  stream.source.SetLoop((flags & BASS_SAMPLE_LOOP) != 0);
  // Without flush a stopped stream goes on from where it was; one that has played out starts over.
  if (flush || stream.voice.HasEnded()) {
    stream.source.Rewind();
    stream.voice.Start(&stream.source);
  }
  stream.playing = true;
  return Succeed();
}

// A stream is only marked as not playing, so its source and voice keep their position. A playback
// is erased; if it finished earlier, IsHandle still accepts its number and the call succeeds.
// Sample handles fail, as their kind differs.
BOOL BassMixer::ChannelStop(DWORD handle) {
  std::lock_guard<std::mutex> hold(_lock);
  auto stream = _streams.find(handle);
  if (_initialised && stream != _streams.end()) {
    stream->second->playing = false;
    return Succeed();
  }
  if (!IsHandle(handle, KIND_CHANNEL)) {
    return Fail(_initialised ? BASS_ERROR_HANDLE : BASS_ERROR_INIT);
  }
  StopPlayback(handle);
  return Succeed();
}

BOOL BassMixer::ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) {
  std::lock_guard<std::mutex> hold(_lock);
  MixerVoice* voice = nullptr;
  int ownRate = 0;
  if (auto stream = _streams.find(handle); _initialised && stream != _streams.end()) {
    voice = &stream->second->voice;
    ownRate = stream->second->rate;
  } else if (auto playback = _playbacks.find(handle); playback != _playbacks.end()) {
    voice = &playback->second->voice;
    ownRate = _samples[playback->second->sample]->rate;
  } else if (!IsHandle(handle, KIND_CHANNEL)) {
    return Fail(_initialised ? BASS_ERROR_HANDLE : BASS_ERROR_INIT);
  }
  // Checked before any attribute is written, so one bad argument leaves all three unchanged.
  if (!IsFreqArgument(freq) || !IsVolumeArgument(volume) || !IsPanArgument(pan)) {
    return Fail(BASS_ERROR_ILLPARAM);
  }
  if (voice != nullptr) {  // null: a playback that has finished
    // For a 44100 Hz file whose voice runs at 22050, freq 0 returns it to 44100, -1 keeps 22050,
    // and a positive value replaces it.
    voice->freq = freq == 0 ? ownRate : freq > 0 ? freq : voice->freq;
    voice->volume = volume >= 0 ? volume : voice->volume;
    voice->pan = pan != BASS_PAN_DEFAULT ? pan : voice->pan;
  }
  return Succeed();
}

void BassMixer::MixHook(void* self, unsigned char* stream, int bytes) {
  // A stereo frame takes 4 bytes, so 4096 bytes are 1024 frames.
  static_cast<BassMixer*>(self)->Mix(reinterpret_cast<short*>(stream), size_t(bytes) / (2 * sizeof(short)));
}

void BassMixer::Mix(short* out, size_t frames) {
  std::lock_guard<std::mutex> hold(_lock);
  // Starts from silence, so a paused mixer outputs zeros and voices can add onto the buffer.
  _mixBuffer.assign(2 * frames, 0.f);
  if (!_paused) {
    // Collected first and stopped afterwards, since StopPlayback erases from the map being walked.
    std::vector<HCHANNEL> finished;
    for (auto& [channel, playback] : _playbacks) {
      if (!playback->voice.MixInto(_mixBuffer.data(), frames, _mixRate)) {
        finished.push_back(channel);
      }
    }
    for (HCHANNEL channel : finished) {
      StopPlayback(channel);
    }
    for (auto& entry : _streams) {
      Stream& stream = *entry.second;
      if (stream.playing && !stream.voice.MixInto(_mixBuffer.data(), frames, _mixRate)) {
        stream.playing = false;
      }
    }
  }
  for (size_t i = 0; i < 2 * frames; ++i) {
    // Sums may pass full scale: 0.75 + 0.5 = 1.25 gives 40958.75, held at 32767. Without the clamp
    // the value would not fit a short.
    out[i] = short(std::clamp(_mixBuffer[i] * 32767.f, -32768.f, 32767.f));
  }
}

BassBackend& BassMixerBackend() {
  // Built on the first call and destroyed at process exit, when its destructor closes a device
  // still open.
  static BassMixer mixer;
  return mixer;
}

}  // namespace platform
