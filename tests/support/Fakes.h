/*
 * Test doubles for the dialogs, the script launcher, the settings store and the script encoder.
 * Each answers from fields a test sets beforehand, such as answers, failure, busyFolders, values
 * and full, and records what it was asked. A test arranges those fields, runs the code under test,
 * then inspects shown, asked, launched, reads and writes.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "decompile/UserDialogs.h"
#include "script/ScriptEncoder.h"
#include "script/ScriptLauncher.h"
#include "settings/SettingsStore.h"

struct ShownMessage {
    std::string text;
    std::string title;
    bool operator==(const ShownMessage&) const = default;
};

class RecordingDialogs : public UserDialogs {
  public:
    void message(const std::string& text, const std::string& title) override {
        shown.push_back({text, title});
    }
    // Answers with the next scripted choice, or cancels (the last button).
    std::size_t choose(const std::string& text, const std::string& title,
                       const std::vector<std::string>& choices) override {
        // Recorded before answering, so a question shows up in asked even when it falls to the
        // default cancel.
        asked.push_back({text, title, choices});
        // With choices {"Yes", "No", "Cancel"} and no answers left, 2 is returned.
        if (answers.empty()) return choices.size() - 1;
        const std::size_t answer = answers.front();
        answers.pop_front();
        return answer;
    }

    struct Question {
        std::string text;
        std::string title;
        std::vector<std::string> choices;
    };
    std::vector<ShownMessage> shown;
    std::vector<Question> asked;
    std::deque<std::size_t> answers;
};

class RecordingLauncher : public ScriptLauncher {
  public:
    std::optional<std::string> launch(const std::string& scriptPath) override {
        // Records the path and returns failure, where nullopt stands for a successful launch.
        launched.push_back(scriptPath);
        return failure;
    }
    bool runningIn(const std::string& converterFolder) override {
        // A folder counts as busy only when the exact same string is in busyFolders.
        return std::find(busyFolders.begin(), busyFolders.end(), converterFolder) !=
               busyFolders.end();
    }
    // Lets a test report that a script ended, through the base class's reportEnded.
    void end(const ScriptEnded& ended) const { reportEnded(ended); }
    std::vector<std::string> launched;
    std::vector<std::string> busyFolders;
    std::optional<std::string> failure;
};

class MemorySettingsStore : public SettingsStore {
  public:
    using Address = std::tuple<std::string, std::string, std::string>;

    std::string read(const std::string& application, const std::string& section,
                     const std::string& key) override {
        // Only the key is recorded, not application or section; a value never written reads as an
        // empty string.
        reads.push_back(key);
        auto found = values.find({application, section, key});
        return found == values.end() ? std::string() : found->second;
    }
    bool write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& text) override {
        // A write is recorded even when full makes it fail, and a failed write leaves values
        // unchanged.
        writes.push_back(key);
        if (full) return false;
        values[{application, section, key}] = text;
        return true;
    }
    std::string location(const std::string& application) const override {
        // Only builds a path; nothing is written there.
        return "/home/mapper/.config/" + application + ".ini";
    }

    bool full = false;  // every write fails, as on a full disk
    std::map<Address, std::string> values;
    std::vector<std::string> reads;
    std::vector<std::string> writes;
};

// Stands for a console code page that has no characters beyond ASCII.
class AsciiOnlyEncoder : public ScriptEncoder {
  public:
    std::optional<std::string> encode(std::string_view text) const override {
        // One byte above 0x7f fails the whole text, so any UTF-8 text with a non-ASCII character
        // gives nullopt; other text comes back unchanged.
        for (char c : text)
            if (static_cast<unsigned char>(c) > 0x7f) return std::nullopt;
        return std::string(text);
    }
};
