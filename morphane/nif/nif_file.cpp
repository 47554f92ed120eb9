#include "morphane/nif/nif_file.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/files.h"

namespace {

struct DecodedType {
  const char* name;
  NifBlockKind kind;
  bool bsEdition;  // decoded in the 2016 edition's files, else in the 2011 edition's
};

// Each edition's shape blocks; a file of one edition holding another's keeps those raw, so one
// document never mixes the two.
const DecodedType DECODED_TYPES[] = {
    {"NiTriShape", NifBlockKind::TriShape, false},
    {"NiTriShapeData", NifBlockKind::TriShapeData, false},
    {"BSTriShape", NifBlockKind::BSTriShape, true},
    {"BSDynamicTriShape", NifBlockKind::BSDynamicTriShape, true},
    {"NiSkinPartition", NifBlockKind::SkinPartition, true},
};

NifBlockKind DecodedKind(const NifHeader& header, const std::string& type) {
  for (const DecodedType& decoded : DECODED_TYPES) {
    if (decoded.bsEdition == header.HoldsBSTriShapes() && type == decoded.name) return decoded.kind;
  }
  return NifBlockKind::Raw;
}

template <class Record>
bool Decode(NifAnyBlock& block, NifBlockKind kind, NifReader& reader, const NifHeader& header,
            std::uint32_t size) {
  Record& record = block.Emplace<Record>();
  record.kind = kind;
  record.Read(reader, header);
  record.size = size;
  return !reader.Failed() && reader.Remaining() == 0;
}

// Decodes one block of `type` from exactly the bytes the header records for it; false when the
// block is cut short or its fields do not end where its recorded size does, or contradict each
// other.
bool ReadBlock(const std::string& type, const std::uint8_t* data, std::uint32_t size,
               const NifHeader& header, NifAnyBlock& block) {
  NifReader reader(data, size);
  const NifBlockKind kind = DecodedKind(header, type);
  switch (kind) {
    case NifBlockKind::TriShapeData:
      return Decode<NifTriShapeData>(block, kind, reader, header, size);
    case NifBlockKind::TriShape:
      return Decode<NifTriShape>(block, kind, reader, header, size);
    case NifBlockKind::BSTriShape:
    case NifBlockKind::BSDynamicTriShape:
      return Decode<NifBSTriShape>(block, kind, reader, header, size);
    case NifBlockKind::SkinPartition:
      return Decode<NifSkinPartition>(block, kind, reader, header, size);
    default: {
      NifRawBlock& raw = block.Emplace<NifRawBlock>();
      raw.bytes.assign(data, data + size);
      raw.size = size;
      return true;
    }
  }
}

}  // namespace

const NifBlock& BlockRecord(const NifAnyBlock& block) { return block.Record(); }

void WriteAnyBlock(const NifAnyBlock& block, const NifHeader& header, NifWriter& writer) {
  block.Visit([&](const auto& record) {
    if constexpr (std::is_same_v<std::decay_t<decltype(record)>, NifRawBlock>) {
      writer.Bytes(record.bytes);
    } else {
      record.Write(writer, header);
    }
  });
}

const NifAVObject* ShapeNode(const NifAnyBlock& block) {
  if (const auto* shape = block.Get<NifTriShape>()) return shape;
  return block.Get<NifBSTriShape>();
}

std::int32_t NifFile::Load(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!platform::ReadWholeFile(path, bytes)) return NIF_CANNOT_OPEN;
  return LoadBytes(bytes.data(), bytes.size());
}

std::int32_t NifFile::LoadBytes(const std::uint8_t* data, std::size_t size) {
  NifFile loaded;
  NifReader reader(data, size);
  loaded.header.Read(reader);
  if (reader.Failed()) return NIF_MALFORMED;
  const NifHeader& h = loaded.header;
  // The header's lists were only filled once their bytes were known to be there, so the block
  // count is bounded by the file's size from here on.
  loaded.blocks.reserve(h.numBlocks);
  for (std::uint32_t b = 0; b < h.numBlocks; ++b) {
    const std::uint16_t typeIndex = h.blockTypeIndex[b];
    const std::uint32_t blockSize = h.blockSizes[b];
    if (typeIndex >= h.blockTypes.size() || blockSize > reader.Remaining()) return NIF_MALFORMED;
    NifAnyBlock block;
    if (!ReadBlock(h.blockTypes[typeIndex], data + reader.Position(), blockSize, h, block)) {
      return NIF_MALFORMED;
    }
    reader.Skip(blockSize);
    loaded.blocks.push_back(std::move(block));
  }
  if (!loaded.SkinnedShapesFit()) return NIF_MALFORMED;
  *this = std::move(loaded);
  return NIF_OK;
}

namespace {

// The header, every block and the root list; with `borrow`, the blocks' long lists stay in the
// document (the header is never borrowed: it is written over itself below).
bool EncodeInto(const NifFile& file, NifWriter& out, bool borrow) {
  const NifHeader& header = file.header;
  const std::vector<NifAnyBlock>& blocks = file.blocks;
  if (blocks.size() != header.numBlocks || header.blockTypeIndex.size() != blocks.size()) {
    return false;
  }
  // The header goes first with the sizes it recorded and is written again over itself where a
  // block's encoded length differs: a text shortened or lengthened by normalisation must not leave
  // a stale size behind. The sizes are fixed-width, so the header keeps its length. Only then is
  // the header copied, so a mesh of a million small blocks is not held twice more while it saves.
  header.Write(out);
  if (out.Failed()) return false;
  const std::size_t headerLength = out.bytes.size();
  if (borrow) {
    out.borrowLongLists = true;
  } else {
    std::uint64_t expected = 0;
    for (std::uint32_t size : header.blockSizes) expected += size;
    out.bytes.reserve(headerLength + static_cast<std::size_t>(std::min<std::uint64_t>(expected, UINT32_MAX)) + 8);
  }
  std::unique_ptr<NifHeader> written;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const std::uint16_t typeIndex = header.blockTypeIndex[b];
    if (typeIndex >= header.blockTypes.size()) return false;
    if (BlockRecord(blocks[b]).kind != DecodedKind(header, header.blockTypes[typeIndex])) return false;
    const std::size_t start = out.Size();
    WriteAnyBlock(blocks[b], header, out);
    if (out.Failed()) return false;
    const std::size_t length = out.Size() - start;
    if (length > UINT32_MAX) return false;
    const auto recorded = static_cast<std::uint32_t>(length);
    if (b < header.blockSizes.size() && header.blockSizes[b] != recorded) {
      if (!written) written = std::make_unique<NifHeader>(header);
      written->blockSizes[b] = recorded;
    }
  }
  if (written) {
    NifWriter finalHeader;
    written->Write(finalHeader);
    if (finalHeader.Failed() || finalHeader.bytes.size() != headerLength) return false;
    std::copy(finalHeader.bytes.begin(), finalHeader.bytes.end(), out.bytes.begin());
  }
  out.U32(1);  // one root
  out.U32(0);  // the root is block 0
  return true;
}

}  // namespace

bool NifFile::Encode(std::vector<std::uint8_t>& bytes) const {
  bytes.clear();
  NifWriter out;
  if (!EncodeInto(*this, out, false)) return false;
  bytes = std::move(out.bytes);
  return true;
}

bool NifFile::Encode(NifEncoding& encoding) const {
  encoding = {};
  NifWriter out;
  if (!EncodeInto(*this, out, true)) return false;
  encoding.bytes = std::move(out.bytes);
  encoding.borrowed = std::move(out.borrowed);
  return true;
}

bool NifEncoding::WriteTo(platform::SafeFile& file) const {
  std::size_t done = 0;
  for (const NifWriter::Borrowed& piece : borrowed) {
    if (!file.Write(bytes.data() + done, piece.at - done) || !file.Write(piece.data, piece.size)) return false;
    done = piece.at;
  }
  return file.Write(bytes.data() + done, bytes.size() - done);
}

std::int32_t NifFile::Save(const std::string& path) const {
  NifEncoding encoding;
  if (!Encode(encoding)) return NIF_MALFORMED;
  platform::SafeFile file;
  return file.Open(path) && encoding.WriteTo(file) && file.Commit() ? NIF_OK : NIF_CANNOT_OPEN;
}
