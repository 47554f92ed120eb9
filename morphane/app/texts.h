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
