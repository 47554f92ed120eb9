#pragma once
// The visible texts of the main window. The control texts are Simplified Chinese, held in the
// program's code page 936; title, class name, captions and the About box are ASCII.

// "身形:" (body shape: the outfit)
inline constexpr const char* TEXT_OUTFIT_LABEL = "\xc9\xed\xd0\xce:";
// "预设:" (preset)
inline constexpr const char* TEXT_PRESET_LABEL = "\xd4\xa4\xc9\xe8:";
// "最小胖瘦值" (minimum weight value: the small body, left column)
inline constexpr const char* TEXT_SMALL_HEADING = "\xd7\xee\xd0\xa1\xc5\xd6\xca\xdd\xd6\xb5";
// "最大胖瘦值" (maximum weight value: the big body, right column)
inline constexpr const char* TEXT_BIG_HEADING = "\xd7\xee\xb4\xf3\xc5\xd6\xca\xdd\xd6\xb5";
// "创建身形" (create body shapes)
inline constexpr const char* TEXT_CREATE_BUTTON = "\xb4\xb4\xbd\xa8\xc9\xed\xd0\xce";
// "身形创建成功！" (body shapes created successfully)
inline constexpr const char* TEXT_BUILD_SUCCEEDED = "\xc9\xed\xd0\xce\xb4\xb4\xbd\xa8\xb3\xc9\xb9\xa6\xa3\xa1";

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
