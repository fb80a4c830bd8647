/*
 * Turns a script's text into commands. Each line has its CR and blanks removed and a leading "@"
 * noted, then its "if" prefixes become conditions, and the rest is classified by its first word,
 * compared without case. splitWords supplies the words everywhere: quotes group and vanish, and
 * "%%" is read as "%". "echo" is parsed from the raw text instead, so its blanks are kept, and its
 * "%%" are undone separately.
 */
#include "ScriptParser.h"

#include <algorithm>
#include <cctype>

namespace {

// Only space and tab separate words; any other character, a form feed included, belongs to a word.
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

// A script file writes "%%" for each "%".
std::string undoubledPercent(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        // "50%%" becomes "50%"; a single "%" is kept as it is.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return result;
}

ScriptAction parseCopy(const std::vector<std::string>& words) {
    constexpr std::size_t kCopyWordCount = 4;  // copy, the switch, source, destination
    if (words.size() != kCopyWordCount) return MalformedCommand{};
    const std::string option = lowerCase(words[1]);
    // The switch is compared without case, so "/Y" and "/-Y" are accepted too.
    if (option != "/y" && option != "/-y") return MalformedCommand{};
    return CopyCommand{words[2], words[3], option == "/y"};
}

// The interpreter takes the one blank after "echo" as a separator and the
// rest, up to a ">>" outside quotes, as the text.
ScriptAction parseEcho(std::string_view line) {
    constexpr std::size_t kEchoLength = 4;
    // The text starts after the first four characters; only one blank is dropped, so "echo  hi"
    // gives " hi".
    std::string_view rest = line.substr(kEchoLength);
    if (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    bool inQuotes = false;
    // A quote toggles quoting, so a ">>" inside quotes stays part of the text.
    for (std::size_t i = 0; i + 1 < rest.size(); ++i) {
        if (rest[i] == '"') inQuotes = !inQuotes;
        if (inQuotes || rest[i] != '>' || rest[i + 1] != '>') continue;
        std::vector<std::string> target = splitWords(rest.substr(i + 2));
        // The target must split into exactly one word: "echo x >> a b" is malformed.
        if (target.size() != 1) return MalformedCommand{};
        return EchoCommand{undoubledPercent(rest.substr(0, i)), std::move(target.front())};
    }
    return EchoCommand{undoubledPercent(rest), std::nullopt};
}

ScriptAction parseLine(std::string_view line) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty()) return MalformedCommand{};
    const std::string name = lowerCase(words[0]);
    // Both "cd\" and "cd \" go to the root.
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
    if (name == "echo") return parseEcho(line);
    // Any other first word is a program; its words arrive with quotes removed and "%%" undone.
    return ProgramCommand{std::move(words)};
}

bool parseLevel(const std::string& word, int& level) {
    // Nine characters at most keep std::stoi inside int; a leading "-" is allowed, but "-" alone
    // is refused.
    if (word.empty() || word.size() > 9) return false;
    std::size_t start = word[0] == '-' ? 1 : 0;
    if (start == word.size()) return false;
    for (std::size_t i = start; i < word.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
    level = std::stoi(word);
    return true;
}

// The rest of the line after its first `count` words, as written.
std::string_view afterWords(std::string_view line, std::size_t count) {
    bool inQuotes = false;
    std::size_t i = 0;
    for (std::size_t word = 0; word < count; ++word) {
        while (i < line.size() && isBlank(line[i])) ++i;
        while (i < line.size() && (inQuotes || !isBlank(line[i]))) {
            if (line[i] == '"') inQuotes = !inQuotes;
            ++i;
        }
    }
    return trimBlanks(line.substr(i));
}

// Takes the "if" prefixes off the line, outermost first; false when one is malformed.
bool takeConditions(std::string_view& line, std::vector<Condition>& conditions) {
    for (;;) {
        const std::vector<std::string> words = splitWords(line);
        if (words.empty() || lowerCase(words[0]) != "if") return true;
        std::size_t at = 1;
        Condition condition;
        if (at < words.size() && lowerCase(words[at]) == "not") {
            condition.negated = true;
            ++at;
        }
        // "if not exist a.txt del b" has at == 2 and six words, so the test, its operand and a
        // command are all there.
        if (at + 2 >= words.size()) return false;  // the test, its operand and a command
        const std::string test = lowerCase(words[at]);
        if (test == "exist") {
            condition.kind = Condition::Kind::Exists;
            condition.path = words[at + 1];
        } else if (test == "errorlevel" && parseLevel(words[at + 1], condition.level)) {
            condition.kind = Condition::Kind::ErrorLevelAtLeast;
        } else {
            return false;
        }
        conditions.push_back(std::move(condition));
        // The line is cut after the operand so the next pass sees a nested "if": "if exist a if
        // errorlevel 1 x" gives two conditions, outermost first.
        line = afterWords(line, at + 2);
    }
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
            // So `""` yields an empty word, and `a""b` reads as "ab".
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
        // Lines are split at LF alone; a CR left before it is removed below, so CR LF and LF both
        // work.
        std::string_view line = scriptText.substr(0, lineEnd);
        scriptText.remove_prefix(lineEnd == std::string_view::npos ? scriptText.size()
                                                                   : lineEnd + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trimBlanks(line);
        // "@" in front keeps the line itself off the screen.
        const bool shown = line.empty() || line.front() != '@';
        // Blanks between "@" and the command are removed too.
        if (!shown) line = trimBlanks(line.substr(1));
        if (line.empty()) continue;
        // The text is taken before the "if" prefixes come off, so the echoed line shows them.
        const std::string text(line);
        std::vector<Condition> conditions;
        if (!takeConditions(line, conditions)) {
            // A malformed condition makes the whole line malformed with no conditions, so its
            // syntax message is always printed.
            commands.push_back(ScriptCommand{text, shown, MalformedCommand{}, {}});
            continue;
        }
        commands.push_back(ScriptCommand{text, shown, parseLine(line), std::move(conditions)});
    }
    return commands;
}
