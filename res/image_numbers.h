#pragma once
// Resource numbers of the board and stone pictures, one set per board size.
// The pictures are loaded by these numbers (see resource_images.h); the generator in
// tools/imagegen draws each of them under the same number.

#include <array>

namespace quelda {

struct BoardImageSet {
    int boardSize;         // 19, 13 or 9 lines
    int pitch;             // cell pitch in logical pixels; stone pictures are pitch x pitch
    int board;             // 600 x 600 board, 24-bit
    int mask;              // one-bit mask: white disc on black
    int white;             // white stone
    int black;             // black stone
    int grey;              // plain grey mystic stone, faint three-lobed lines
    int greyBlackCentre;   // grey mystic stone with a black centre disc
    int greyWhiteCentre;   // grey mystic stone with a white centre disc
    int textured;          // grey mystic stone with wavy grain, 32-bit with alpha
    int swirl;             // swirl of black, white and grey lobes
    int swirlBlackCentre;  // swirl with a black centre disc
    int swirlWhiteCentre;  // swirl with a white centre disc
};

inline constexpr int kBoardImageSide = 600;

inline constexpr std::array<BoardImageSet, 3> kBoardImageSets{{
    {19, 30, 130, 132, 133, 134, 131, 140, 139, 161, 162, 171, 168},
    {13, 43, 142, 158, 154, 153, 155, 156, 157, 160, 166, 172, 169},
    {9, 60, 143, 152, 147, 145, 148, 149, 150, 159, 167, 173, 170},
}};

// The set of a board size, or nullptr for a size without pictures.
constexpr const BoardImageSet* boardImageSetFor(int boardSize)
{
    for (const BoardImageSet& set : kBoardImageSets) {
        if (set.boardSize == boardSize)
            return &set;
    }
    return nullptr;
}

// The nine stone pictures of a set, in the order of the fields above.
constexpr std::array<int, 9> stoneImageNumbers(const BoardImageSet& set)
{
    return {set.white, set.black, set.grey, set.greyBlackCentre, set.greyWhiteCentre,
            set.textured, set.swirl, set.swirlBlackCentre, set.swirlWhiteCentre};
}

// Toolbar strip: twenty-one buttons of 16 x 15 side by side, in toolbar order.
inline constexpr int kToolbarButtonWidth = 16;
inline constexpr int kToolbarButtonHeight = 15;
inline constexpr int kToolbarButtonCount = 21;

} // namespace quelda
