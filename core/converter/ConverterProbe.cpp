#include "converter/ConverterProbe.h"

ConverterProbe::ConverterProbe(ProgramRunner& runner, std::chrono::milliseconds limit)
    : runner_(runner), limit_(limit) {}

ConverterProbe::~ConverterProbe() {
    // A check that finishes while the probe goes away must not report.
    std::lock_guard lock(deliveryLock_);
    ++latest_;
}

void ConverterProbe::start(const std::string& q3map, Done done) {
    // A check that has its result but has not handed it over yet must not hand
    // it over once a newer choice is made: the count settles which one is latest.
    unsigned long choice;
    {
        std::lock_guard lock(deliveryLock_);
        choice = ++latest_;
    }
    // Assigning stops and joins the check under way first.
    worker_ = std::jthread([this, q3map, choice, done = std::move(done)](std::stop_token stop) {
        const ConverterCheck check = checkConverter(runner_, q3map, limit_, stop);
        if (stop.stop_requested() || check.outcome == ConverterCheck::Outcome::Stopped) return;
        std::lock_guard lock(deliveryLock_);
        if (choice == latest_) done(check);
    });
}
