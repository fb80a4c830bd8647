#pragma once

#include <istream>
#include <streambuf>

// The keyboard of the terminal the runner was started in, read straight from
// its file descriptor one byte at a time: nothing is held in a buffer of the
// program's own, so what the terminal holds is all there is to discard.
class TerminalInput {
  public:
    explicit TerminalInput(int fd);

    std::istream& stream() { return stream_; }
    // One key without Enter and without showing it (see KeyReader.h).
    bool readKey();
    // Drops every byte typed so far and not yet read.
    void discardTypedAhead();

  private:
    class ByteBuffer : public std::streambuf {
      public:
        explicit ByteBuffer(int fd) : fd_(fd) {}
        void drop() { setg(&byte_, &byte_ + 1, &byte_ + 1); }

      protected:
        int_type underflow() override;

      private:
        int fd_;
        char byte_ = 0;
    };

    // Whether another byte has arrived, waiting a moment for the rest of a key.
    bool moreWaiting();

    int fd_;
    ByteBuffer buffer_;
    std::istream stream_;
};
