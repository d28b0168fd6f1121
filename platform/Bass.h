// BASS-shaped audio calls used by the sound system: handles, codes and the fourteen functions.
#pragma once

#include "platform/Win32Types.h"

// Handles are never 0; 0 is the failure result of every call that returns one.
typedef DWORD HSAMPLE;
typedef DWORD HSTREAM;
typedef DWORD HCHANNEL;

// Flag of BASS_StreamCreateFile and BASS_StreamPlay; the loop argument of BASS_SamplePlayEx.
constexpr DWORD BASS_SAMPLE_LOOP = 4;

// Error codes reported by BASS_ErrorGetCode after a failed call (BASS_OK after a successful one).
constexpr int BASS_OK = 0;
constexpr int BASS_ERROR_MEM = 1;        // out of memory
constexpr int BASS_ERROR_FILEOPEN = 2;   // the file cannot be opened
constexpr int BASS_ERROR_DRIVER = 3;     // the device cannot be opened
constexpr int BASS_ERROR_HANDLE = 5;     // not a handle this layer gave out
constexpr int BASS_ERROR_FORMAT = 6;     // the mixing format is not available
constexpr int BASS_ERROR_POSITION = 7;   // start position past the end
constexpr int BASS_ERROR_INIT = 8;       // BASS_Init has not succeeded
constexpr int BASS_ERROR_ALREADY = 14;   // the device is already open
constexpr int BASS_ERROR_NOCHAN = 18;    // every playback of the sample is busy
constexpr int BASS_ERROR_ILLPARAM = 20;  // an argument is out of its range
constexpr int BASS_ERROR_NO3D = 21;
constexpr int BASS_ERROR_DEVICE = 23;    // no device with that number
constexpr int BASS_ERROR_FILEFORM = 41;  // the file's format is not supported
constexpr int BASS_ERROR_UNKNOWN = -1;

// Attribute values meaning "the default" (play) or "unchanged" (set attributes).
constexpr int BASS_FREQ_DEFAULT = -1;
constexpr int BASS_VOLUME_DEFAULT = -1;
constexpr int BASS_PAN_DEFAULT = -101;

// What BASS_SampleGetInfo reports of a loaded sample.
struct BASS_SAMPLE {
  DWORD freq;    // the file's own sample rate, Hz
  DWORD volume;  // default playback volume, 0..100
  int pan;       // default pan, -100 (left) .. 100 (right)
  DWORD flags;   // flags given to BASS_SampleLoad
  DWORD length;  // length of the file's sound data, bytes
  DWORD max;     // simultaneous playbacks allowed
};

// Description of device 1, 2, ...; null past the last device. Device 1 is the default output;
// asking for it while no device is open takes the list afresh (and ends older descriptions).
const char* BASS_GetDeviceDescription(int device);
// Opens a device and mixes at freq Hz. clsid stands for a device GUID and must be null.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND window, const void* clsid);
// The code of the calling thread's last call: BASS_OK after a success.
int BASS_ErrorGetCode();
// Closes the device and releases every sample, stream and channel.
BOOL BASS_Free();
// Continues all output after BASS_Pause.
BOOL BASS_Start();
// Stops all output where it is.
BOOL BASS_Pause();

// Loads a whole sound file; max is the number of playbacks that may sound at once, from 1 to
// BASS_MAX_PLAYBACKS (a 16-bit count).
constexpr DWORD BASS_MAX_PLAYBACKS = 65535;
HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags);
BOOL BASS_SampleGetInfo(HSAMPLE sample, BASS_SAMPLE* info);
// Starts a playback (start in bytes of the file's data; freq -1, volume -1 and pan -101 are the
// sample's defaults). 0 with BASS_ERROR_NOCHAN when every playback of the sample is busy.
HCHANNEL BASS_SamplePlayEx(HSAMPLE sample, DWORD start, int freq, int volume, int pan, BOOL loop);
// Stops every playback of the sample.
BOOL BASS_SampleStop(HSAMPLE sample);

// Opens a sound file to be read while it plays; BASS_SAMPLE_LOOP makes looping its default.
HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags);
// Plays a stream, from its start when flush is set, looped with BASS_SAMPLE_LOOP.
BOOL BASS_StreamPlay(HSTREAM stream, BOOL flush, DWORD flags);
// Stops a stream or a sample playback; a stopped stream keeps its position.
BOOL BASS_ChannelStop(DWORD handle);
// Sets a stream's or playback's rate, volume and pan (-1, -1, -101 leave each unchanged;
// freq 0 is the file's own rate). Succeeds on a playback that has already finished.
BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan);
