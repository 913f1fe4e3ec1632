// The window's frames after the warming take memory the process has already touched, so their
// first paint does not pay for new pages.
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "view/frame_memory.h"

namespace quelda {
namespace {

constexpr std::size_t kMegabyte = std::size_t(1) << 20;

// Pages of [data, data + bytes) that the process has never touched (not resident).
std::size_t untouchedPages(const void* data, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(data) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(data) + bytes;
    std::vector<unsigned char> resident((end - first + page - 1) / page);
    if (::mincore(reinterpret_cast<void*>(first), end - first, resident.data()) != 0) return resident.size();
    std::size_t untouched = 0;
    for (const unsigned char flags : resident) untouched += (flags & 1) == 0;
    return untouched;
}

TEST(FrameMemory, FramesMadeAfterTheWarmingFindTheirPagesTouched) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator keeps a heap of its own";
#endif
    // Two frames of a window larger than any this process has had: new memory but for the warming.
    const QSize size(1800, 1300);
    const std::size_t bytes = static_cast<std::size_t>(size.width()) * size.height() * 4;
    keepLargeBlocksInHeap(32 * kMegabyte, 80 * kMegabyte);
    {
        FrameMemoryWarmer warmer(bytes, 2);
        while (!warmer.finished()) QThread::msleep(1);
    }
    // Neither image writes its pixels when it is made.
    const QImage backingStore(size, QImage::Format_ARGB32_Premultiplied);
    const QImage viewFrame(size, QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(static_cast<std::size_t>(backingStore.sizeInBytes()), bytes);
    EXPECT_EQ(untouchedPages(backingStore.constBits(), bytes), 0u);
    EXPECT_EQ(untouchedPages(viewFrame.constBits(), bytes), 0u);
}

} // namespace
} // namespace quelda
