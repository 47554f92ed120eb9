#pragma once
// One block of any kind; its `kind` field always agrees with the alternative held (a
// `NifBSTriShape` is of kind BSTriShape or BSDynamicTriShape). A mesh may hold a million blocks
// of a few bytes, nearly all raw: a raw block is held in place, each decoded one (hundreds of
// bytes of fields) on the heap, so a block costs little more than a raw block's record.
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "morphane/nif/nif_block.h"
#include "morphane/nif/nif_bs_tri_shape.h"
#include "morphane/nif/nif_raw_block.h"
#include "morphane/nif/nif_skin_partition.h"
#include "morphane/nif/nif_tri_shape.h"
#include "morphane/nif/nif_tri_shape_data.h"

// A decoded block on the heap, copied with its document.
template <class Record>
class NifHeldBlock {
 public:
  explicit NifHeldBlock(Record record) : held(std::make_unique<Record>(std::move(record))) {}
  NifHeldBlock(const NifHeldBlock& other) : held(std::make_unique<Record>(*other.held)) {}
  NifHeldBlock(NifHeldBlock&&) noexcept = default;
  NifHeldBlock& operator=(const NifHeldBlock& other) {
    held = std::make_unique<Record>(*other.held);
    return *this;
  }
  NifHeldBlock& operator=(NifHeldBlock&&) noexcept = default;

  Record& operator*() const { return *held; }

 private:
  std::unique_ptr<Record> held;
};

class NifAnyBlock {
 public:
  NifAnyBlock() = default;  // an empty raw block
  template <class Record>
  NifAnyBlock(Record record) {  // NOLINT: a block of any kind is a block
    Emplace<Record>() = std::move(record);
  }

  // A fresh block of this kind in place of what was held.
  template <class Record>
  Record& Emplace() {
    if constexpr (std::is_same_v<Record, NifRawBlock>) {
      return held.template emplace<NifRawBlock>();
    } else {
      return *held.template emplace<NifHeldBlock<Record>>(Record{});
    }
  }

  // The block as `Record`, or nullptr when it is of another kind.
  template <class Record>
  Record* Get() {
    if constexpr (std::is_same_v<Record, NifRawBlock>) {
      return std::get_if<NifRawBlock>(&held);
    } else {
      auto* boxed = std::get_if<NifHeldBlock<Record>>(&held);
      return boxed ? &**boxed : nullptr;
    }
  }
  template <class Record>
  const Record* Get() const {
    return const_cast<NifAnyBlock*>(this)->Get<Record>();
  }

  // Calls `visit` with the block as its own type.
  template <class Visitor>
  decltype(auto) Visit(Visitor&& visit) const {
    return std::visit(
        [&](const auto& alternative) -> decltype(auto) {
          if constexpr (std::is_same_v<std::decay_t<decltype(alternative)>, NifRawBlock>) {
            return visit(alternative);
          } else {
            return visit(static_cast<const std::decay_t<decltype(*alternative)>&>(*alternative));
          }
        },
        held);
  }

  const NifBlock& Record() const {
    return Visit([](const NifBlock& record) -> const NifBlock& { return record; });
  }
  NifBlock& Record() { return const_cast<NifBlock&>(static_cast<const NifAnyBlock*>(this)->Record()); }

 private:
  std::variant<NifRawBlock, NifHeldBlock<NifTriShape>, NifHeldBlock<NifTriShapeData>, NifHeldBlock<NifBSTriShape>,
               NifHeldBlock<NifSkinPartition>>
      held;
};
