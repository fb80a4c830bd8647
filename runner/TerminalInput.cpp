/*
 * Reads the terminal keyboard with one read call per byte, so the stream holds at most one byte of
 * its own. readKey turns off line editing and echo for a single key, then puts the saved settings
 * back. discardTypedAhead empties both that one byte and the terminal's own queue.
 */
#include "TerminalInput.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "KeyReader.h"

namespace {

// A terminal sends the bytes of one key together; over a slow remote line
// they may come a few milliseconds apart. A person types far slower.
constexpr int kRestOfKeyMs = 50;

}  // namespace

TerminalInput::TerminalInput(int fd) : fd_(fd), buffer_(fd), stream_(&buffer_) {}

TerminalInput::ByteBuffer::int_type TerminalInput::ByteBuffer::underflow() {
    for (;;) {
        const ssize_t got = read(fd_, &byte_, 1);
        if (got == 1) {
            // The get area covers just the one byte, so reading past it calls underflow again for
            // the next byte.
            setg(&byte_, &byte_, &byte_ + 1);
            return traits_type::to_int_type(byte_);
        }
        // A read cut short by a signal is tried again; end of input or any other error is reported
        // as end of file.
        if (got == -1 && errno == EINTR) continue;
        return traits_type::eof();
    }
}

bool TerminalInput::moreWaiting() {
    if (buffer_.in_avail() > 0) return true;
    pollfd waiting{fd_, POLLIN, 0};
    for (;;) {
        const int ready = poll(&waiting, 1, kRestOfKeyMs);
        if (ready == -1 && errno == EINTR) continue;
        return ready > 0 && (waiting.revents & POLLIN) != 0;
    }
}

bool TerminalInput::readKey() {
    termios saved{};
    const bool isTerminal = tcgetattr(fd_, &saved) == 0;
    if (isTerminal) {
        termios single = saved;
        single.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        single.c_cc[VMIN] = 1;
        single.c_cc[VTIME] = 0;
        tcsetattr(fd_, TCSANOW, &single);
    }
    const bool gotKey = ::readKey(stream_, [this] { return moreWaiting(); });
    if (isTerminal) tcsetattr(fd_, TCSANOW, &saved);
    return gotKey;
}

void TerminalInput::discardTypedAhead() {
    buffer_.drop();
    stream_.clear();
    tcflush(fd_, TCIFLUSH);
}
