#pragma once
// The record file (.dvk): the move list and nothing else, little-endian.
//   count: unsigned 16-bit; a count of 65535 or more is written as 0xFFFF and then 32 bits
//   entries: column (signed 32-bit) then row (signed 32-bit), in record order

#include <cstdint>
#include <span>
#include <vector>

#include "record/file_io.h"
#include "rules/game_model.h"

namespace quelda {

inline constexpr int64_t kRecordEntryBytes = 8;
inline constexpr int64_t kRecordLongCountBytes = 6;

// The most entries a record may hold: its file must open again, so it stays within the read
// bound (8 388 607 entries). Imports, passes and moves that would go beyond are refused.
inline constexpr int64_t kMaxRecordEntries = (kMaxReadBytes - kRecordLongCountBytes) / kRecordEntryBytes;

using Bytes = std::vector<uint8_t>;

Bytes encodeRecord(const MoveList& moves);

enum class RecordStatus {
    Complete,     // every announced entry was read (a zero-byte file is an empty record)
    Truncated,    // the file ended inside the entries: only the complete ones were taken
    BadFormat,    // the file ended inside the count
};

struct DecodedRecord {
    RecordStatus status = RecordStatus::Complete;
    MoveList moves;   // never more entries than the bytes hold; never padded
};

// Bytes after the last announced entry are ignored.
DecodedRecord decodeRecord(std::span<const uint8_t> bytes);

} // namespace quelda
