/*
 * A single template walk fixes the field order for both directions, so reading and writing cannot
 * drift apart. Each count has to come before the lists it sizes.
 */
#include "morphane/nif/nif_header.h"

namespace {

// The header's fields in file order; reading and writing both walk this.
template <class Stream, class Header>
void WalkHeader(Stream& s, Header& h) {
  s.VersionLine(h.versionLine);
  s.U32(h.version);
  s.U8(h.endianType);
  s.U32(h.userVersion);
  s.U32(h.numBlocks);
  s.U32(h.userVersion2);
  s.ShortString(h.creator);
  s.ShortString(h.exportInfo1);
  s.ShortString(h.exportInfo2);
  s.U16(h.numBlockTypes);
  // The 4 is the smallest size of an entry, its length field alone. With 30 bytes left, at most 7
  // entries are accepted.
  s.List(h.blockTypes, h.numBlockTypes, 4, [&](auto& text) { s.SizedString(text); });
  s.List(h.blockTypeIndex, h.numBlocks, 2, [&](auto& index) { s.U16(index); });
  s.List(h.blockSizes, h.numBlocks, 4, [&](auto& size) { s.U32(size); });
  s.U32(h.numStrings);
  s.U32(h.maxStringLength);
  s.List(h.strings, h.numStrings, 4, [&](auto& text) { s.SizedString(text); });
  s.U32(h.numGroups);
  s.List(h.groups, h.numGroups, 4, [&](auto& group) { s.U32(group); });
}

}  // namespace

void NifHeader::Read(NifReader& stream) { WalkHeader(stream, *this); }

// Header is deduced as const here, so the walk's lambdas receive const elements.
void NifHeader::Write(NifWriter& stream) const { WalkHeader(stream, *this); }
