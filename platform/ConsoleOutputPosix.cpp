#include <cstdio>

#include "ConsoleOutput.h"

bool writeToConsole(std::string_view text, ConsoleStream stream) {
    std::FILE* file = stream == ConsoleStream::Error ? stderr : stdout;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // A full disk behind a redirection shows only when the buffer is written.
    return std::fflush(file) == 0 && written;
}
