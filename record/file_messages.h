#pragma once
// Texts of the file commands. %1 stands for the path as the user gave it.

#include <string>
#include <string_view>

namespace quelda::msg {

inline constexpr const char* kFileNotFound = "没有找到 %1。";
inline constexpr const char* kAccessDenied = "对 %1 的存取被拒绝。";
inline constexpr const char* kUnexpectedFormat = "非预期的文件格式。";
inline constexpr const char* kOpenFailed = "打开文档失败。";
inline constexpr const char* kSaveFailed = "保存文档失败。";
// A save in place that failed and could not put the old contents back: they are in the copy
// kept in the user's cache folder (%2).
inline constexpr const char* kSaveFailedCopyKept = "保存文档失败。原来的内容保存在 %2。";
inline constexpr const char* kFileTooLarge = "文件 %1 过大（超过64MB），不能打开。";
inline constexpr const char* kRecordIncomplete = "棋谱文件不完整，只读入了前%d手。";
inline constexpr const char* kSavePrompt = "将改动保存到 %1？";
// An import, a pass or a move that would take the record beyond the entries its file may hold
// (%d: that bound); nothing has changed.
inline constexpr const char* kRecordTooLong = "棋谱不能超过%d手，此操作未执行。";
// An SGF import into a game with moves whose own moves lie beyond its board (%d: its size);
// nothing has changed.
inline constexpr const char* kSgfBeyondBoard =
    "SGF文件中的着手超出当前的%d路棋盘，而当前棋局已有着手，未导入。请新建棋局后再导入。";
// Memory ran out during a command; the game is as it was before the command.
inline constexpr const char* kOutOfMemory = "内存不足，此操作未执行，棋局保持原样。";

// Replaces every `placeholder` ("%1", "%d") in `text` by `value`.
std::string fillIn(std::string text, std::string_view placeholder, std::string_view value);

} // namespace quelda::msg
