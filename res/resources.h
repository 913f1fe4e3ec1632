#pragma once
// The program's pictures are compiled into the static library quelda_res. A static library's
// resources must be registered once before the first ":/" path is used; resource_images.h
// does that itself, so only code that opens ":/" paths directly needs to call this.

namespace quelda {

// Registers the compiled-in pictures; calling it again does nothing.
void initResources();

} // namespace quelda
