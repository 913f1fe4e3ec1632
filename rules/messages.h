/*
 * Refusals and one prompt as inline pointers to string literals, which callers must not free.
 */
#pragma once
// Fixed texts the rules show to the user.

namespace quelda::msg {

inline constexpr const char* kOccupied = "禁手!有棋子!";
inline constexpr const char* kSuicide = "禁手!自提!";
inline constexpr const char* kKo = "禁手!打劫!";
inline constexpr const char* kTighteningCapture = "玄子禁手!紧气式提吃!";
inline constexpr const char* kAttributeChangeCapture = "玄子禁手!变属性式提吃!";
inline constexpr const char* kOpponentEye = "玄子禁手!彼方一气眼!";
inline constexpr const char* kOpponentTigerMouth = "玄子禁手!彼方虎口!";
// Move 18 must leave a black string in atari before 19 may turn black; 19 a white one before 20.
inline constexpr const char* kChangeNotPermitted =
    "*8手或*9手棋子非叫吃此方棋串状态，此方禁用玄子条件变黑白!";
// A prompt, not a refusal: an armed 19 goes down black, 20 white.
inline constexpr const char* kChangeArmed = "玄子条件变黑白，请另下黑子或白子!";

} // namespace quelda::msg
