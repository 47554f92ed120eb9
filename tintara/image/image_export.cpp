// Saving a stored image as the texture a texture set describes.
#include <IL/il.h>
#include <strings.h>

#include <cstdio>
#include <optional>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "tintara/image/dds_writer.h"
#include "tintara/image/devil_image.h"
#include "tintara/image/image_store.h"

namespace {

// Every part taken from the definition files stays below the output root. An empty set path, or
// one with a leading separator, only doubles the root's separator; with no root at all either
// would start the path at the top of the drive.
bool StaysBelowRoot(const std::string& outputRoot, const TextureSet& set, const std::string& subSetName,
                    const ChannelFile& file) {
  if (platform::EscapesRoot(set.path)) return false;
  if (outputRoot.empty() && (set.path.empty() || platform::StartsWithSeparator(set.path))) return false;
  return !platform::EscapesRoot(subSetName) && !platform::EscapesRoot(file.fileName + "." + file.fileFormat);
}

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

bool IsDdsPath(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return false;
  const std::size_t separator = LastSeparator(path);
  if (separator != std::string::npos && separator > dot) return false;
  return strcasecmp(path.c_str() + dot + 1, "dds") == 0;
}

DdsEncoding EncodingFor(const std::string& pixelFormat) {
  if (pixelFormat == "DXT1") return DdsEncoding::Dxt1;
  if (pixelFormat == "DXT5") return DdsEncoding::Dxt5;
  return DdsEncoding::Uncompressed;
}

// The library ignores failed writes, so it writes through a stream whose every write goes
// through the safe save, which remembers a failure and then refuses to commit. The stream only
// goes forward; the library asks it where it is to tell how much it wrote.
struct SafeStream {
  platform::SafeFile file;
  off64_t position = 0;
};

ssize_t WriteToSafeFile(void* cookie, const char* data, std::size_t size) {
  auto* stream = static_cast<SafeStream*>(cookie);
  if (!stream->file.Write(data, size)) return -1;
  stream->position += static_cast<off64_t>(size);
  return static_cast<ssize_t>(size);
}

int TellSafeFile(void* cookie, off64_t* offset, int whence) {
  const off64_t position = static_cast<SafeStream*>(cookie)->position;
  const bool stays = (whence == SEEK_CUR && *offset == 0) || (whence == SEEK_SET && *offset == position);
  if (!stays) return -1;
  *offset = position;
  return 0;
}

// The bound image, written by the library in the format of the extension.
bool SaveThroughLibrary(const std::string& outputPath, const std::string& root) {
  const ILenum type = ilTypeFromExt(outputPath.c_str());
  if (type == IL_TYPE_UNKNOWN) return false;
  SafeStream output;
  if (!output.file.Open(outputPath, root)) return false;
  cookie_io_functions_t functions{};
  functions.write = WriteToSafeFile;
  functions.seek = TellSafeFile;
  std::FILE* stream = fopencookie(&output, "wb", functions);
  if (!stream) return false;
  const bool saved = ilSaveF(type, stream) != 0;
  ilGetError();
  const bool closed = std::fclose(stream) == 0;
  return saved && closed && output.file.Commit();
}

}  // namespace

bool ImageStore::Export(const std::string& imageName, const std::string& outputRoot, const std::string& setName,
                        const std::string& channelName, const std::string& subSetName) {
  const TextureSet* set = catalog.FindSet(setName);
  if (!set) return false;
  auto image = images.find(imageName);
  if (image == images.end() || image->second == 0) return false;
  const ChannelFile* file = set->FindFile(channelName, subSetName);
  if (!file || !StaysBelowRoot(outputRoot, *set, subSetName, *file)) return false;

  const std::string outputPath = outputRoot + set->GetTexturePath(channelName, subSetName);
  const bool dds = IsDdsPath(outputPath);
  const DdsEncoding encoding = EncodingFor(file->pixelFormat);
  // Compressed blocks read an image held as RGB as it is; every other way of saving it gets its
  // alpha back for the time being.
  std::optional<FullAlphaWhileInScope> full;
  if (!dds || encoding == DdsEncoding::Uncompressed) full.emplace(image->second);
  ilBindImage(image->second);
  ilEnable(IL_FILE_OVERWRITE);
  // The stored image itself becomes three-channel: later exports of it stay three-channel.
  if (file->pixelFormat == "RGB" && ilGetInteger(IL_IMAGE_FORMAT) == IL_RGBA) {
    ilConvertImage(IL_RGB, static_cast<ILenum>(ilGetInteger(IL_IMAGE_TYPE)));
  }

  // Links in the output tree are followed only while they stay below the output root: no folder
  // is made, and no file written, through one that leads out of it.
  const std::string root = outputRoot.empty() ? "." : outputRoot;
  const std::size_t separator = LastSeparator(outputPath);
  if (separator != std::string::npos) {
    const std::string folder = outputPath.substr(0, separator);
    if (!platform::RealPathStaysBelow(folder, root)) return false;
    platform::CreateFolderTree(folder);
  }
  if (dds) return WriteDds(outputPath, BoundPixelsView(), encoding, writeMipmaps, root);
  return SaveThroughLibrary(outputPath, root);
}
