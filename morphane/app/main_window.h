#pragma once
// Start-up, main window and message loop of morphane.
#include "platform/window/win_types.h"

// Outer size of the main window.
constexpr int MAIN_WINDOW_WIDTH = 730;
constexpr int MAIN_WINDOW_HEIGHT = 550;

// The string table, icons, accelerators and About box; before anything loads them.
void RegisterMorphaneResources();

// StartMainWindow and RunMessageLoop: returns the quit code (0 when the window could not be created).
int WinMain(platform::HINSTANCE instance, platform::HINSTANCE previousInstance, char* commandLine,
            int showCommand);

// Registers the resources, loads the title and class name, registers the class and runs
// InitInstance: false when the main window cannot be created.
bool StartMainWindow(platform::HINSTANCE instance, int showCommand);

platform::ATOM RegisterMainWindowClass(platform::HINSTANCE instance);
// Creates the main window, the font, theApp and the controls; false when the window cannot be made.
bool InitInstance(platform::HINSTANCE instance, int showCommand);
// The message loop with the accelerator table; after WM_QUIT, theApp is deleted (and null).
int RunMessageLoop(platform::HINSTANCE instance);

platform::LRESULT MainWindowProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam);
platform::INT_PTR AboutDialogProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                  platform::LPARAM lParam);
