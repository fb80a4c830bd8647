#include "ConverterProbe.h"

ConverterProbe::ConverterProbe(ProgramRunner& runner, std::chrono::milliseconds limit)
    : runner_(runner), limit_(limit) {}

ConverterProbe::~ConverterProbe() = default;  // the jthread asks its check to stop, then joins

void ConverterProbe::start(const std::string& q3map, Done done) {
    // Assigning stops and joins the check under way first.
    worker_ = std::jthread([this, q3map, done = std::move(done)](std::stop_token stop) {
        const ConverterCheck check = checkConverter(runner_, q3map, limit_, stop);
        if (!stop.stop_requested() && check.outcome != ConverterCheck::Outcome::Stopped)
            done(check);
    });
}
