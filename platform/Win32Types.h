// Plain Win32-shaped types and handles used by the engine above the platform layer.
#pragma once

#include <cstdint>

typedef int BOOL;
typedef unsigned int UINT;
typedef uint32_t DWORD;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef long LONG;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// A window handle; on this platform it stands for the SDL window behind it.
struct HWND__;
typedef HWND__* HWND;

// A module instance handle; the program has only its own, so it is never looked at.
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
