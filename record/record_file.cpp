/*
 * Turns a move list into the bytes of a record file and back. Both directions build each number
 * from single bytes with shifts, so the result does not depend on the machine's byte order.
 * Decoding settles the width of the count first, then takes whole entries as far as the bytes
 * reach, and reports a shortfall in the status while keeping the moves it has read.
 */
#include "record/record_file.h"

#include <algorithm>

namespace quelda {

namespace {

constexpr uint32_t kCountEscape = 0xFFFF;
constexpr size_t kEntryBytes = 8;

void putU16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void putU32(Bytes& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t getU16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8;
}

uint32_t getU32(std::span<const uint8_t> b, size_t at) {
    return getU16(b, at) | getU16(b, at + 2) << 16;
}

} // namespace

Bytes encodeRecord(const MoveList& moves) {
    const auto count = static_cast<uint32_t>(moves.size());
    Bytes out;
    out.reserve(6 + kEntryBytes * moves.size());
    // 65534 is the largest short count, FE FF; 65535 itself must take the long form, FF FF FF FF
    // 00 00, or it would read as the escape.
    if (count < kCountEscape) {
        putU16(out, count);
    } else {
        putU16(out, kCountEscape);
        putU32(out, count);
    }
    for (const MovePoint& p : moves) {
        putU32(out, static_cast<uint32_t>(p.column));
        putU32(out, static_cast<uint32_t>(p.row));
    }
    return out;
}

DecodedRecord decodeRecord(std::span<const uint8_t> bytes) {
    DecodedRecord result;
    if (bytes.empty()) return result;

    size_t offset = 2;
    if (bytes.size() < offset) {
        result.status = RecordStatus::BadFormat;
        return result;
    }
    uint32_t announced = getU16(bytes, 0);
    if (announced == kCountEscape) {
        offset = 6;
        if (bytes.size() < offset) {
            result.status = RecordStatus::BadFormat;
            return result;
        }
        announced = getU32(bytes, 2);
    }

    // The count is only a claim: take no more entries than the file really holds.
    const size_t held = (bytes.size() - offset) / kEntryBytes;
    // With 26 bytes and an announced count of 5, (26 - 2) / 8 = 3 entries are taken and the status
    // becomes Truncated. This bound also keeps a false count from reserving huge memory.
    const size_t taken = std::min<size_t>(announced, held);
    result.moves.reserve(taken);
    for (size_t i = 0; i < taken; ++i, offset += kEntryBytes) {
        result.moves.push_back({static_cast<int32_t>(getU32(bytes, offset)),
                                static_cast<int32_t>(getU32(bytes, offset + 4))});
    }
    if (taken < announced) result.status = RecordStatus::Truncated;
    return result;
}

} // namespace quelda
