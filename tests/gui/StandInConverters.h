#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "converter/ProgramRunner.h"

// How long a check may take in these tests, so that a hanging converter is
// ended quickly.
inline constexpr std::chrono::milliseconds kTestCheckLimit{300};

// Stands for the converters on the disk: each path answers as a q3map2 build
// would, any other path does not start. Runs on the check's own thread.
class StandInConverters : public ProgramRunner {
  public:
    struct Converter {
        std::string banner;               // printed when run with no arguments
        std::optional<std::string> help;  // printed for "-help convert"
        bool hangs = false;               // runs until it is ended
    };

    void add(const std::string& path, Converter converter) {
        std::lock_guard lock(mutex_);
        converters_[path] = std::move(converter);
    }

    ProgramOutput run(const std::string& program, const std::vector<std::string>& arguments,
                      std::chrono::milliseconds limit, std::stop_token stop) override {
        std::unique_lock lock(mutex_);
        ++started_;
        const auto found = converters_.find(program);
        if (found == converters_.end())
            return {ProgramOutput::Ending::NotStarted, "", "No such file or directory"};
        const Converter& converter = found->second;
        if (converter.hangs) {
            ++hanging_;
            changed_.notify_all();
            changed_.wait_for(lock, stop, limit, [] { return false; });
            --hanging_;
            return {stop.stop_requested() ? ProgramOutput::Ending::Stopped
                                          : ProgramOutput::Ending::TimedOut,
                    "", ""};
        }
        if (arguments.empty()) return {ProgramOutput::Ending::Exited, converter.banner, ""};
        return {ProgramOutput::Ending::Exited, converter.help.value_or(converter.banner), ""};
    }

    // Whether a hanging converter is running right now.
    bool hanging() {
        std::lock_guard lock(mutex_);
        return hanging_ > 0;
    }
    // Waits until a hanging converter runs; false when none starts within a while.
    bool waitUntilHanging() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return hanging_ > 0; });
    }
    int started() {
        std::lock_guard lock(mutex_);
        return started_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::map<std::string, Converter> converters_;
    int started_ = 0;
    int hanging_ = 0;
};

// What the two real builds print, and made-up ones.
inline const StandInConverters::Converter kFork17n{
    readBytes(testData("q3map2-2.5.17n-no-arguments.txt")),
    readBytes(testData("q3map2-2.5.17n-help-convert.txt")), false};
inline const StandInConverters::Converter kPlain17{
    readBytes(testData("q3map2-2.5.17-no-arguments.txt")), std::nullopt, false};
inline const StandInConverters::Converter kTooOld{"2.5.5\nUsage: q3map2 [options]\n", std::nullopt,
                                                  false};
inline const StandInConverters::Converter kHanging{"", std::nullopt, true};
