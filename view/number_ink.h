#pragma once
// The colours of a move number on its stone. A mystic stone counted for a side shows a disc of
// that side's colour at its centre, just where the number goes: there the number is drawn in a
// tint of its parity colour that reads on the disc, outlined all round in the disc's colour, so
// that the owner's colour still surrounds every digit.

#include <QColor>

namespace quelda {

struct NumberInk {
    QColor text;
    QColor surround;   // the shadow one pixel down and right, or the outline all round
    bool outlined = false;
};

// The ink of number `number` on a point of displayBoard code `displayCode`.
NumberInk numberInk(int displayCode, int number);

} // namespace quelda
