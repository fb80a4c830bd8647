/*
 * Runs converter checks through the probe and applies their results on the user-interface thread.
 * Each start bumps a generation and marks the status as checking. The probe's callback posts to
 * the user-interface thread, where take drops any result whose generation is no longer the latest,
 * updates the status and the state, then tells the listeners. Posted work reaches the watch only
 * through a weak pointer to self_, so it does nothing once the watch is destroyed.
 */
#include "ConverterWatch.h"

#include "Application.h"
#include "converter/ConverterReport.h"

ConverterWatch::ConverterWatch(ProgramState& state, ProgramRunner& runner,
                               std::chrono::milliseconds limit)
    : state_(state), self_(std::make_shared<ConverterWatch*>(this)), probe_(runner, limit) {}

ConverterWatch::~ConverterWatch() = default;

void ConverterWatch::checkChosen(const std::string& q3map) {
    start(q3map, true);
}

void ConverterWatch::checkStored(const std::string& q3map) {
    start(q3map, false);
}

int ConverterWatch::listen(Listener listener) {
    listeners_.emplace(nextListener_, std::move(listener));
    // Ids count up from 0 and are never reused, so stopping an old id cannot remove a newer
    // listener.
    return nextListener_++;
}

void ConverterWatch::stopListening(int id) {
    listeners_.erase(id);
}

void ConverterWatch::start(const std::string& q3map, bool chosen) {
    const unsigned generation = ++generation_;
    status_ = ConverterStatus{q3map, true, {}, false, {}};
    // What the converter chosen before could write says nothing of this one.
    if (chosen) state_.converterFormats.clear();
    tellListeners();

    std::weak_ptr<ConverterWatch*> watch = self_;
    probe_.start(q3map, [watch, generation, chosen](const ConverterCheck& check) {
        // On the probe's thread: only the posted work touches the watch.
        postToUiThread([watch, generation, chosen, check] {
            if (const std::shared_ptr<ConverterWatch*> alive = watch.lock())
                (*alive)->take(generation, chosen, check);
        });
    });
}

void ConverterWatch::take(unsigned generation, bool chosen, const ConverterCheck& check) {
    // A result from an earlier start: a newer check is under way or already done, and its status
    // must stand.
    if (generation != generation_) return;
    status_.checking = false;
    status_.report = converterReportText(check);
    status_.warning = isConverterWarning(check);
    if (chosen) {
        const std::string before = state_.format;
        const FormatChoice choice = adoptConverterCheck(state_, check);
        // before is taken ahead of adoptConverterCheck, which may change state_.format, so the
        // note can name both formats.
        if (choice.changed) status_.formatNote = formatTurnedBackText(before, choice.format);
    } else {
        state_.converterFormats = check.formats;
    }
    tellListeners();
}

void ConverterWatch::tellListeners() {
    // A listener may stop listening while it is told.
    const std::map<int, Listener> listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        // A listener removed earlier in this pass is skipped; one added during it is not told
        // until the next change.
        if (listeners_.count(id)) listener();
    }
}
