#pragma once

#include <optional>
#include <string>
#include <string_view>

// Turns the script's text (UTF-8) into the bytes the command interpreter reads.
class ScriptEncoder {
  public:
    virtual ~ScriptEncoder() = default;
    // Nothing when the text holds a character the target encoding cannot represent.
    virtual std::optional<std::string> encode(std::string_view utf8) const = 0;
};

// Linux and other systems whose script runner reads UTF-8.
class Utf8ScriptEncoder : public ScriptEncoder {
  public:
    std::optional<std::string> encode(std::string_view utf8) const override {
        return std::string(utf8);
    }
};
