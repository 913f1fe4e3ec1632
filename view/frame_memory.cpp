#include "view/frame_memory.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quelda {

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kMegabyte = std::size_t(1) << 20;
// The C library takes no larger threshold for serving blocks from the heap.
constexpr std::size_t kLargestHeapBlock = 32 * kMegabyte;
constexpr int kFramesAtOnce = 2;   // the backing store and the view's frame
constexpr std::size_t kBytesPerPixel = 4;

// Allocated on the calling thread: a worker's allocations would come from an arena of its own,
// which the window's thread does not use.
std::vector<char*> allocateBlocks(std::size_t bytes, int count) {
    std::vector<char*> blocks;
    for (int i = 0; i < count; ++i)
        if (auto* block = static_cast<char*>(std::malloc(bytes))) blocks.push_back(block);
    return blocks;
}

} // namespace

void keepLargeBlocksInHeap(std::size_t largestBlock, std::size_t keptFree) {
#if defined(__GLIBC__)
    // Without this, a block of more than 128 KiB is mapped afresh for every allocation and its
    // pages are new each time; and a freed top of the heap beyond 128 KiB goes back to the system.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(std::min(largestBlock, kLargestHeapBlock)));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<std::size_t>(keptFree, 1u << 30)));
#else
    (void)largestBlock;
    (void)keptFree;
#endif
}

FrameMemoryWarmer::FrameMemoryWarmer(std::size_t bytesPerFrame, int frames, QObject* parent)
    : WorkerOwner(
          QStringLiteral("frameMemoryWarmer"),
          [blocks = allocateBlocks(bytesPerFrame, frames), bytesPerFrame](QObject&) {
              for (char* block : blocks) {
                  for (std::size_t at = 0; at < bytesPerFrame; at += kPage) {
                      if (at % kMegabyte == 0 && QThread::currentThread()->isInterruptionRequested()) break;
                      // Volatile: a store into memory about to be freed may otherwise be left out.
                      static_cast<volatile char*>(block)[at] = 0;
                  }
              }
              // Freed into the heap they came from, where the next large blocks are taken.
              for (char* block : blocks) std::free(block);
          },
          parent, QThread::LowPriority) {}

void warmFrameMemoryAhead(std::size_t screenPixels) {
    static bool started = false;
    if (started || !QCoreApplication::instance()) return;
    started = true;
    // A block of the threshold's size itself would be mapped.
    const std::size_t bytesPerFrame = std::min(screenPixels * kBytesPerPixel, kLargestHeapBlock - kMegabyte);
    keepLargeBlocksInHeap(kLargestHeapBlock, kFramesAtOnce * bytesPerFrame + kLargestHeapBlock);
    // Lives as long as the application; a program that ends meanwhile waits a megabyte's touch.
    new FrameMemoryWarmer(bytesPerFrame, kFramesAtOnce, QCoreApplication::instance());
}

void keepBackingStoreInHeap() {
    // Qt's X11 platform reads this switch once, when it connects to the display.
    if (qEnvironmentVariableIntValue("QUELDA_XCB_MITSHM") != 1) qputenv("QT_XCB_NO_MITSHM", "1");
}

} // namespace quelda
