/*
 * Checks and repairs UTF-8 byte strings. Both public functions walk the bytes with
 * characterLength, one whole character at a time. Checking stops at the first byte that starts no
 * character. Repairing puts a replacement character for that one byte and tries again from the
 * next.
 */
#include "text/Utf8Text.h"

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the character that starts at `at`, or 0 when the byte there
// starts none. The ranges of the second byte keep out overlong forms,
// surrogates and code points beyond U+10FFFF.
std::size_t characterLength(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Leads C0 and C1 could only give overlong two-byte forms, so two-byte characters start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A character cut off by the end of the bytes counts as unreadable, the same as a bad lead.
    if (at + length > bytes.size()) return 0;
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!isContinuation(static_cast<unsigned char>(bytes[at + k]))) return 0;
    return length;
}

}  // namespace

bool isUtf8Text(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = characterLength(bytes, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string withUnreadableBytesReplaced(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = characterLength(bytes, at);
        if (length == 0) {
            text += kReplacementCharacter;
            // Only one byte is replaced before trying again: a trailing E2 82 becomes two
            // replacement characters, since 82 on its own starts no character either.
            ++at;
            continue;
        }
        text += bytes.substr(at, length);
        at += length;
    }
    return text;
}
