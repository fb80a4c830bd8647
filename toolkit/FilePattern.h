#pragma once

#include <string>
#include <string_view>
#include <vector>

// A file list's pattern: wildcards separated by ";" ("*.bsp;*.pk3"), blanks
// around each ignored; "*" matches any run of characters, "?" any one. Names
// match whatever the case of their ASCII letters. An empty pattern matches
// nothing. UTF-8 names; plain C++, the same for every body.
class FilePattern {
  public:
    explicit FilePattern(std::string_view pattern);
    bool matches(std::string_view name) const;

  private:
    struct Wildcard {
        std::string text;  // lower-cased
        // "*" then plain text ("*.bsp"), the usual kind: a test of the name's ending
        bool isEnding;
    };
    std::vector<Wildcard> wildcards_;
};
