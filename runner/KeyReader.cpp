#include "KeyReader.h"

namespace {

constexpr int kEscape = 0x1B;
constexpr int kControlSequenceStart = '[';  // ESC [ ... final byte
constexpr int kSingleShiftThree = 'O';      // ESC O and one byte: F1 to F4 on many terminals
constexpr int kFinalByteFirst = 0x40;
constexpr int kFinalByteLast = 0x7E;

bool isContinuation(int byte) {
    return (byte & 0xC0) == 0x80;
}

// How many continuation bytes follow a lead byte of UTF-8.
int continuationsAfter(int lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

// The rest of a character whose first byte was read. A byte that cannot
// continue it stays for the next read.
void readRestOfCharacter(std::istream& input, int first, const std::function<bool()>& moreWaiting) {
    for (int left = continuationsAfter(first); left > 0; --left) {
        if (!moreWaiting() || !isContinuation(input.peek())) return;
        input.get();
    }
}

// After ESC [: parameter and intermediate bytes up to the final byte.
void readControlSequence(std::istream& input, const std::function<bool()>& moreWaiting) {
    while (moreWaiting()) {
        const int byte = input.get();
        if (byte >= kFinalByteFirst && byte <= kFinalByteLast) return;
        if (byte < 0x20 || byte > 0x3F) return;  // not a sequence after all
    }
}

}  // namespace

bool readKey(std::istream& input, const std::function<bool()>& moreWaiting) {
    const int first = input.get();
    if (first == std::char_traits<char>::eof()) return false;
    const int byte = static_cast<unsigned char>(first);
    if (byte == '\r') {
        if (moreWaiting() && input.peek() == '\n') input.get();
        return true;
    }
    if (byte != kEscape) {
        readRestOfCharacter(input, byte, moreWaiting);
        return true;
    }
    if (!moreWaiting()) return true;  // Escape alone
    const int next = static_cast<unsigned char>(input.get());
    if (next == kControlSequenceStart) {
        readControlSequence(input, moreWaiting);
    } else if (next == kSingleShiftThree) {
        if (moreWaiting()) input.get();
    } else {
        readRestOfCharacter(input, next, moreWaiting);  // Alt and a key
    }
    return true;
}
