#pragma once
// The programs' resources (string table, accelerators, menus, dialog templates, icons), registered
// by number at start-up and loaded with LoadString, LoadAccelerators, LoadMenu, DialogBox and
// LoadIcon. Registering a number again replaces the earlier entry.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/win_types.h"

namespace platform {

// A menu item: a command (commandId) or, when `items` is not empty, a popup holding them.
struct MenuItemTemplate {
  std::string text;
  int commandId = 0;
  std::vector<MenuItemTemplate> items;
};

// One control of a dialog, in dialog units.
struct DialogItemTemplate {
  std::string className;  // "STATIC", "BUTTON", ...
  std::string text;
  int id = -1;
  DWORD style = 0;  // WS_CHILD | WS_VISIBLE are added
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A dialog in dialog units; its client area and controls are sized from the font's base units.
struct DialogTemplate {
  std::string caption;
  DWORD style = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string fontFace = "MS Shell Dlg";
  int fontPoints = 8;
  std::vector<DialogItemTemplate> items;
};

// An icon's picture, 4 bytes per pixel (red, green, blue, alpha), rows top first; may be empty.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

namespace resources {

void AddString(int id, std::string text);
void AddAccelerators(int id, std::vector<ACCEL> entries);
void AddMenu(int id, std::vector<MenuItemTemplate> menuBar);
void AddDialog(int id, DialogTemplate dialog);
void AddIcon(int id, IconImage image);

const DialogTemplate* FindDialog(int id);
const IconImage* FindIcon(int id);

}  // namespace resources
}  // namespace platform
