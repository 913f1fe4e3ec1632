/*
 * Words an area count as one line, black's stones first.
 */
#include "play/play_listener.h"

namespace quelda {

std::string countMessage(const AreaCount& count) {
    return "黑 " + std::to_string(count.black) + " 子，白 " + std::to_string(count.white) + " 子";
}

} // namespace quelda
