#pragma once
// Starting the decoder program. Its start (loading it and the libraries it links) takes a few
// milliseconds, so one is started ahead: it waits on its channel for the path of the file it is
// to decode, and the next load asks it instead of starting one. Each decoder decodes one file.
#include <sys/types.h>

#include <string>

// A decoder program at work: its process and this program's end of the channel to it.
struct DecoderChild {
  pid_t pid = -1;
  int channel = -1;
};

// A decoder of `program` asked to decode the file at the POSIX path: the one started ahead when
// it is still waiting, else one started now; pid -1 when none could be started.
DecoderChild StartDecoding(const std::string& program, const std::string& posixPath);
// Starts a decoder of `program` to wait for the next file, unless one already waits.
void StartDecoderAhead(const std::string& program);
// Ends a decoder that has handed over its pixels, without waiting for it: it is reaped by a later
// call here.
void LetDecoderEnd(const DecoderChild& child);
