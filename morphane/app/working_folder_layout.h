#pragma once
// What morphane lays out in a working folder it starts in for the first time.
#include "platform/working_folder.h"

platform::WorkingFolderLayout MorphaneWorkingFolderLayout();
