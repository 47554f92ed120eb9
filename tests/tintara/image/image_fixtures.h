#pragma once
// Images made by code for the image engine's tests, and ways to compare them.
#include <cstdint>
#include <string>
#include <vector>

#include "tintara/image/pixel_buffer.h"

class ImageStore;

namespace image_fixtures {

// A smooth, seeded pattern of colours (and alphas for four channels), the kind of content a
// texture has, so that compression errors stay small but every pixel differs.
PixelBuffer Pattern(int width, int height, int channels, int seed = 0);
// Every pixel the same.
PixelBuffer Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// An uncompressed true-colour TGA file of the pixels (24 or 32 bits per pixel).
std::vector<std::uint8_t> EncodeTga(const PixelBuffer& image, bool bottomUp);

// The packets of a run-length TGA file of the stored pixels (each of the same size): runs of equal
// pixels become run packets, the rest raw packets; packets cross rows, as many writers make them.
std::vector<std::uint8_t> TgaRunLength(const std::vector<std::vector<std::uint8_t>>& stored);

// A Photoshop file whose merged image holds the pixels (RGB or RGBA, 8 bits), planes one after
// another, uncompressed or run-length compressed (every row one literal run). It carries an image
// resource and an empty layer section, so the sections before the image must be skipped.
std::vector<std::uint8_t> EncodePsd(const PixelBuffer& image, bool compressed);

// A DXT1 file claiming 1024 x 1024 pixels that holds the blocks of 64 x 64: the image library
// reads past its buffer and dies of it.
std::vector<std::uint8_t> DamagedDxt1();

// DDS files of width x height around the given pixel data: a legacy header with a FourCC, a
// legacy header with packed pixels (pixel format flags, bits per pixel, masks R, G, B, A), or
// the extended header with a DXGI format code.
std::vector<std::uint8_t> FourCcDds(int width, int height, const char* fourCc, const std::vector<std::uint8_t>& data);
std::vector<std::uint8_t> MaskedDds(int width, int height, std::uint32_t flags, std::uint32_t bits,
                                    const std::uint32_t masks[4], const std::vector<std::uint8_t>& data);
std::vector<std::uint8_t> Dx10Dds(int width, int height, std::uint32_t dxgiFormat, const std::vector<std::uint8_t>& data);
// Seeded bytes.
std::vector<std::uint8_t> RandomBytes(std::size_t count, unsigned seed);

// Runs the program with the arguments, its output thrown away; its wait status, -1 when it did
// not start.
int RunProgram(const std::vector<std::string>& arguments);
// Whether the image library, left alone with the file in a process of its own, dies of it.
bool KillsTheLibrary(const std::string& path);

// The image library's in-process decode of the file, as RGBA top row first; empty when it fails.
std::vector<std::uint8_t> LibraryRgba(const std::string& path);
// Expects the file, decoded through the decoder program, to be width x height of those RGBA pixels.
void ExpectIsolatedDecode(const std::string& path, int width, int height, const std::vector<std::uint8_t>& expected,
                          const char* what);

// Puts the pixels into the store under the name as a loaded file would be.
std::uint32_t PutImage(ImageStore& store, const std::string& name, const PixelBuffer& pixels);
// The pixels of a stored image (three or four channels as the image holds them).
PixelBuffer StoredPixels(const ImageStore& store, const std::string& name);

// Peak signal-to-noise ratio over the first `channels` channels (at most those both have), in dB.
double Psnr(const PixelBuffer& a, const PixelBuffer& b, int channels = 4);
// The largest difference of the first `channels` channels (at most those both have).
int MaxDifference(const PixelBuffer& a, const PixelBuffer& b, int channels = 4);

}  // namespace image_fixtures
