#pragma once
// Resource numbers of morphane and the resources they name.

constexpr int IDS_APP_TITLE = 103;
constexpr int IDC_MORPHANE = 109;  // window class name string and accelerator table
constexpr int IDI_MORPHANE = 107;  // large program icon
constexpr int IDI_SMALL = 108;     // small program icon
constexpr int IDD_ABOUTBOX = 103;
constexpr int IDM_ABOUT = 104;

inline constexpr const char* RESOURCE_APP_TITLE = "Morphane";
inline constexpr const char* RESOURCE_CLASS_NAME = "MORPHANE";
inline constexpr const char* ABOUT_CAPTION = "About Morphane";
inline constexpr const char* ABOUT_VERSION_LINE = "Morphane, Version 1.0";
inline constexpr const char* ABOUT_SECOND_LINE = "Body meshes from slider sets and presets";
