#pragma once
// The engine side's message boxes, kept as the texts of the reply to the command under way.

#include <string>
#include <vector>

#include "engine_listener.h"

namespace quelda::cli {

class MessageCollector : public EngineListener {
public:
    explicit MessageCollector(std::vector<std::string>& shown) : shown_(shown) {}
    // The caption is the window's business; the reply carries the text alone.
    void showMessage(const std::string& caption, const std::string& text) override {
        (void)caption;
        shown_.push_back(text);
    }

private:
    std::vector<std::string>& shown_;
};

} // namespace quelda::cli
