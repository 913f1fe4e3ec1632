#pragma once
// Fixed texts of the engine side.

namespace quelda::engine_msg {

// Pipe and reply messages carry this caption; start failures carry the application title.
inline constexpr const char* kPipeCaption = "错误提示";
inline constexpr const char* kStartCaption = "Quelda";

inline constexpr const char* kWriteFailed = "写管道消息失败!";
inline constexpr const char* kReadFailed = "读取管道消息失败!";
inline constexpr const char* kReplyEmpty = "读管道消息为空!";
inline constexpr const char* kEnginePasses = "无点可下，PASS一手!";

// QProcess makes the pipes together with the process, so a failed start has this one message.
inline constexpr const char* kLoadFailed = "加载程序gnogo失败!";

inline constexpr const char* kThinking = "GNU Go 正在思考…";

} // namespace quelda::engine_msg
