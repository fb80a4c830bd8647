#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "converter/ConverterCheck.h"
#include "converter/ProgramRunner.h"

// Checks a converter on a thread of its own, so that a window never waits for
// it. The result is handed to the callback on that thread: a window posts it
// to its own thread before touching anything.
class ConverterProbe {
  public:
    using Done = std::function<void(const ConverterCheck&)>;

    explicit ConverterProbe(ProgramRunner& runner,
                            std::chrono::milliseconds limit = kConverterCheckLimit);
    // Calls off a check under way, ending the converter it runs; waits only
    // for that, a small fraction of a second.
    ~ConverterProbe();
    ConverterProbe(const ConverterProbe&) = delete;
    ConverterProbe& operator=(const ConverterProbe&) = delete;

    // Starts checking q3map. A check still under way is called off first and
    // its result never delivered: only the latest choice is reported.
    void start(const std::string& q3map, Done done);

  private:
    ProgramRunner& runner_;
    std::chrono::milliseconds limit_;
    std::mutex deliveryLock_;
    unsigned long latest_ = 0;  // the number of the latest choice
    std::jthread worker_;       // last, so that it is joined before the rest goes
};
