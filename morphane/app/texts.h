#pragma once
// The visible texts of the main window. The control texts are Simplified Chinese (the words the
// original shows in code page 936), held as every text of the program is, in UTF-8; title, class
// name, captions and the About box are ASCII.

// body shape: the outfit
inline constexpr const char* TEXT_OUTFIT_LABEL = "身形:";
// preset
inline constexpr const char* TEXT_PRESET_LABEL = "预设:";
// minimum weight value: the small body, left column
inline constexpr const char* TEXT_SMALL_HEADING = "最小胖瘦值";
// maximum weight value: the big body, right column
inline constexpr const char* TEXT_BIG_HEADING = "最大胖瘦值";
// create body shapes
inline constexpr const char* TEXT_CREATE_BUTTON = "创建身形";
// body shapes created successfully
inline constexpr const char* TEXT_BUILD_SUCCEEDED = "身形创建成功！";

inline constexpr const char* TEXT_GENERATE_BUTTON = "Generate";
inline constexpr const char* TEXT_BUILD_FAILED = "Failure to save bodies.";
inline constexpr const char* TEXT_MESSAGE_CAPTION = "Velquin's Morphane";
inline constexpr const char* TEXT_GENERATED = "Done!";

// "预览" (preview): the main window's button that opens the 3D preview
inline constexpr const char* TEXT_PREVIEW_BUTTON = "\xd4\xa4\xc0\xc0";
// "重置视图" (reset view)
inline constexpr const char* TEXT_RESET_VIEW = "\xd6\xd8\xd6\xc3\xca\xd3\xcd\xbc";
// "胖瘦值" (weight value): the preview's weight slider for the big body
inline constexpr const char* TEXT_WEIGHT_LABEL = "\xc5\xd6\xca\xdd\xd6\xb5";
// "没有可显示的三角形" (no triangles to show)
inline constexpr const char* TEXT_NO_TRIANGLES =
    "\xc3\xbb\xd3\xd0\xbf\xc9\xcf\xd4\xca\xbe\xb5\xc4\xc8\xfd\xbd\xc7\xd0\xce";
// "无法读取: " (cannot read), followed by the path of the mesh
inline constexpr const char* TEXT_CANNOT_READ = "\xce\xde\xb7\xa8\xb6\xc1\xc8\xa1: ";
inline constexpr const char* TEXT_PREVIEW_TITLE = "Morphane Preview";
