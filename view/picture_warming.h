#pragma once
// The board and stone pictures of every board size at both scales, decoded on a worker thread
// once the window is up: the first paint on another board or at twice the size then finds them
// ready instead of decoding large pictures on the window's thread.

namespace quelda {

// Starts the decoding once per run, the board the window shows at twice the size first, then the
// other boards at their own size and at twice it; the results are filed from the window's event
// loop as each set is ready.
void decodePicturesAhead(int boardSizeShown);

} // namespace quelda
