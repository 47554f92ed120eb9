#pragma once
// The window's start reads the start outfit's slider data files on a thread of its own while the
// display toolkit comes up (GTK spends that time reading its theme), so the rows are made from
// data already read. The data is the same: the cache reads again any file that changed since.
#include <memory>

#include "morphane/sliders/slider_data_cache.h"

// Starts reading, in the current folder, the files the start outfit's sets name. Call once the
// code page is set, before anything else reads the configuration or the set files.
void BeginStartOutfitPreload();
// The cache the reading filled, once it is done; an empty cache when none was begun.
std::shared_ptr<SliderDataCache> TakeStartOutfitData();
