#pragma once
// A program a launcher starts with a standard stream closed would hand that descriptor to the next
// file or display connection it opens, and its own messages would then be written into it.

namespace platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is not open. Called first in main.
void OpenMissingStandardStreams();

}  // namespace platform
