#pragma once
// What the opponent reports, and the fixed texts the user sees for it.

namespace quelda {

enum class EngineMessage {
    LoadFailed,     // the engine could not be started
    WriteFailed,    // a command could not be handed to the engine
    ReadFailed,     // no complete reply: the engine ended, stalled or flooded
    ReplyEmpty,     // the reply to genmove holds no "="
    EnginePasses,   // the engine passed or resigned, or no legal point is left for it
    BuiltinPasses,  // the built-in opponent passed: passing does not lose it the game
};

namespace engine_msg {

// Pipe and reply messages carry this caption; the start failure carries the application title.
inline constexpr const char* kPipeCaption = "错误提示";
inline constexpr const char* kStartCaption = "Quelda";

inline constexpr const char* kWriteFailed = "写管道消息失败!";
inline constexpr const char* kReadFailed = "读取管道消息失败!";
inline constexpr const char* kReplyEmpty = "读管道消息为空!";
inline constexpr const char* kEnginePasses = "无点可下，PASS一手!";
// QProcess makes the pipes together with the process, so a failed start has this one message.
inline constexpr const char* kLoadFailed = "加载程序gnogo失败!";

// Shown in the status bar while the engine thinks.
inline constexpr const char* kThinking = "GNU Go 正在思考……";

inline constexpr const char* kBuiltinPasses = "内置引擎PASS一手。";

// A note in the message pane, not a box: the engine said something nobody asked for.
inline constexpr const char* kUnaskedOutputDropped = "GNU Go 发来未经询问的回复，已丢弃";

} // namespace engine_msg

inline const char* engineMessageText(EngineMessage message) {
    switch (message) {
    case EngineMessage::LoadFailed: return engine_msg::kLoadFailed;
    case EngineMessage::WriteFailed: return engine_msg::kWriteFailed;
    case EngineMessage::ReadFailed: return engine_msg::kReadFailed;
    case EngineMessage::ReplyEmpty: return engine_msg::kReplyEmpty;
    case EngineMessage::EnginePasses: return engine_msg::kEnginePasses;
    case EngineMessage::BuiltinPasses: return engine_msg::kBuiltinPasses;
    }
    return "";
}

inline const char* engineMessageCaption(EngineMessage message) {
    return message == EngineMessage::LoadFailed || message == EngineMessage::BuiltinPasses
               ? engine_msg::kStartCaption
               : engine_msg::kPipeCaption;
}

} // namespace quelda
