#pragma once
// Memory for the window's frames, made ready ahead. Memory new to the process costs its first
// touch (about 3 ms a megabyte on a virtual machine), and the first paint at a larger size needs
// two frames of that size at once: the window system's backing store and the view's composed
// frame. Large blocks are therefore kept in the process's heap once freed, and blocks as large as
// a screen's frames are touched once on a worker thread and freed there: a later frame of any
// size up to the screen's takes memory the process already holds instead of new pages.

#include <cstddef>

#include "view/worker_owner.h"

namespace quelda {

// Freed blocks up to `largestBlock` stay in the heap rather than being handed back to the
// system, and so do up to `keptFree` bytes at the heap's top. No effect where the allocator is
// not the C library's own (for instance under an address sanitizer).
void keepLargeBlocksInHeap(std::size_t largestBlock, std::size_t keptFree);

// Allocates `frames` blocks of `bytesPerFrame` on the calling thread (so that they come from its
// heap), touches every page of them on a worker and frees them there. Destroyed, it stops the
// worker within a megabyte's touch and waits for it.
class FrameMemoryWarmer : public WorkerOwner {
public:
    FrameMemoryWarmer(std::size_t bytesPerFrame, int frames, QObject* parent = nullptr);
};

// Once per run, for a window shown on a screen of `screenPixels` (device pixels): room for the
// backing store and the view's frame of a window as large as the screen.
void warmFrameMemoryAhead(std::size_t screenPixels);

// Called before the application object is made. On an X display the window system's backing
// store is by default an image in memory shared with the X server, which Qt makes anew whenever
// the window grows (and when it shrinks to half): every page of it new to the process, touched by
// the first paint at the new size. This asks for the backing store in the process's heap
// instead, where the blocks kept above serve it; a paint then sends its changed area to the
// server through the connection. QUELDA_XCB_MITSHM=1 in the environment keeps shared memory.
void keepBackingStoreInHeap();

} // namespace quelda
