#include "ScriptParser.h"

#include <algorithm>
#include <cctype>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The interpreter's own command names are not case sensitive.
std::string lowerCase(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

ScriptAction parseCopy(const std::vector<std::string>& words) {
    constexpr std::size_t kCopyWordCount = 4;  // copy, the switch, source, destination
    if (words.size() != kCopyWordCount) return MalformedCommand{};
    const std::string option = lowerCase(words[1]);
    if (option != "/y" && option != "/-y") return MalformedCommand{};
    return CopyCommand{words[2], words[3], option == "/y"};
}

ScriptAction parseLine(std::string_view line) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty()) return MalformedCommand{};
    const std::string name = lowerCase(words[0]);
    if ((name == "cd\\" && words.size() == 1) ||
        (name == "cd" && words.size() == 2 && words[1] == "\\")) {
        return ChangeToRootCommand{};
    }
    if (name == "copy") return parseCopy(words);
    if (name == "del") {
        if (words.size() != 2) return MalformedCommand{};
        return DeleteCommand{words[1]};
    }
    if (name == "pause") return PauseCommand{};
    return ProgramCommand{std::move(words)};
}

}  // namespace

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            inQuotes = !inQuotes;
            inWord = true;  // "" is an empty word of its own
        } else if (isBlank(c) && !inQuotes) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') ++i;
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::vector<ScriptCommand> parseScript(std::string_view scriptText) {
    std::vector<ScriptCommand> commands;
    while (!scriptText.empty()) {
        const std::size_t lineEnd = scriptText.find('\n');
        std::string_view line = scriptText.substr(0, lineEnd);
        scriptText.remove_prefix(lineEnd == std::string_view::npos ? scriptText.size()
                                                                   : lineEnd + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trimBlanks(line);
        if (line.empty()) continue;
        commands.push_back(ScriptCommand{std::string(line), parseLine(line)});
    }
    return commands;
}
