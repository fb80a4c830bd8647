#pragma once

#include <algorithm>
#include <chrono>
#include <stop_token>
#include <string>
#include <vector>

// What a program printed, and how its run ended.
struct ProgramOutput {
    enum class Ending {
        Exited,      // it ended by itself, whatever its exit status
        NotStarted,  // it could not be started: see failure
        TimedOut,    // it ran past the limit and was ended
        Stopped,     // the caller asked to stop waiting; it was ended
    };
    Ending ending = Ending::Exited;
    std::string text;  // its output and error output as written, in one, cut at kMostProgramOutput
    std::string failure;  // why it did not start, in a few words
};

// Enough for any banner or usage text; the rest is read and dropped so that a
// chatty program never fills the pipe and stalls.
inline constexpr std::size_t kMostProgramOutput = 64 * 1024;

// Adds what was read to the output, up to kMostProgramOutput.
inline void keepOutput(ProgramOutput& output, const char* bytes, std::size_t count) {
    const std::size_t room = kMostProgramOutput - std::min(output.text.size(), kMostProgramOutput);
    output.text.append(bytes, std::min(count, room));
}

// Runs a program with its arguments, without a window and with no input,
// waits at most the limit for it to end and ends it after that.
class ProgramRunner {
  public:
    virtual ~ProgramRunner() = default;
    // Blocks the calling thread until the program ends, the limit passes or
    // stop is requested; a stop is noticed within a small fraction of a second.
    virtual ProgramOutput run(const std::string& program, const std::vector<std::string>& arguments,
                              std::chrono::milliseconds limit, std::stop_token stop) = 0;
};
