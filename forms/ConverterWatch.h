#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "converter/ConverterCheck.h"
#include "converter/ConverterProbe.h"
#include "converter/ProgramRunner.h"
#include "settings/ProgramState.h"

// What the windows know of the converter: the one being checked or last checked.
struct ConverterStatus {
    std::string q3map;      // the converter it is about; empty before any check
    bool checking = false;  // its check is under way
    std::string report;     // its version and formats, or a warning; empty while checking
    bool warning = false;
    std::string formatNote;  // said when the output format had to be turned back
};

// Checks the converter in the background and brings what it learnt to the
// user-interface thread: the formats it writes go into the state, then every
// listener is told. Only the latest check counts: one under way when another
// starts is called off and never reported. Lives as long as the program, so a
// check outlives the dialog that started it.
class ConverterWatch {
  public:
    using Listener = std::function<void()>;

    ConverterWatch(ProgramState& state, ProgramRunner& runner,
                   std::chrono::milliseconds limit = kConverterCheckLimit);
    ~ConverterWatch();
    ConverterWatch(const ConverterWatch&) = delete;
    ConverterWatch& operator=(const ConverterWatch&) = delete;

    // The person chose this converter: until it is known, only the plain
    // format may be asked of it, and a format it turns out not to write is
    // turned back to the plain one.
    void checkChosen(const std::string& q3map);
    // The converter stored from an earlier run: its formats are learnt, but the
    // stored format is kept even when it cannot write it, since no one chose
    // anything and a converter that is out of reach today may be back tomorrow.
    // Decompile then says what to do.
    void checkStored(const std::string& q3map);

    const ConverterStatus& status() const { return status_; }

    // Called on the user-interface thread whenever the status changes.
    int listen(Listener listener);
    void stopListening(int id);

  private:
    void start(const std::string& q3map, bool chosen);
    void take(unsigned generation, bool chosen, const ConverterCheck& check);
    void tellListeners();

    ProgramState& state_;
    ConverterStatus status_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 0;
    // Counts the checks started, so that a result already on its way to the
    // user-interface thread when a newer check starts is dropped there.
    unsigned generation_ = 0;
    // Results posted to the user-interface thread reach the watch only while it lives.
    std::shared_ptr<ConverterWatch*> self_;
    // Last, so that its thread is stopped before anything above goes.
    ConverterProbe probe_;
};
