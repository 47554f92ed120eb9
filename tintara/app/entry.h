#pragma once
// The program's entry (main.cpp runs StartTintara, then RunMessageLoop), split so that tests can
// start the program, act as its user and end it.
#include "platform/window/window.h"

// Registers the string table, menu, accelerators, About box and icons.
void RegisterResources();
void RegisterMainWindowClass(platform::HINSTANCE instance);
// Creates the main window, the font and theApp; in normal mode the controls too.
bool InitInstance(platform::HINSTANCE instance, int showCommand);
platform::LRESULT MainWindowProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam);
platform::INT_PTR AboutDialogProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                  platform::LPARAM lParam);

// Everything before the message loop. Returns false when the program ends at once; exitCode then
// holds its code (0 without a main window, the neck seam fix's code in automatic mode).
bool StartTintara(platform::HINSTANCE instance, int showCommand, int& exitCode);
// The message loop; destroys theApp afterwards and returns the quit code.
int RunMessageLoop();
