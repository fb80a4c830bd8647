#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "converter/ProgramRunner.h"
#include "decompile/UserDialogs.h"
#include "script/ScriptLauncher.h"
#include "settings/SettingsStore.h"

// The outside world of a decompile or a form with nobody in front of it: no box
// is shown, no script is started, settings stay in memory.

// Every question is answered with its last choice, the cancel.
class QuietDialogs : public UserDialogs {
  public:
    void message(const std::string&, const std::string&) override {}
    std::size_t choose(const std::string&, const std::string&,
                       const std::vector<std::string>& choices) override {
        return choices.size() - 1;
    }
};

// The script is written but not started: its launch is not ours to measure.
class NoLaunch : public ScriptLauncher {
  public:
    std::optional<std::string> launch(const std::string&) override { return std::nullopt; }
    bool runningIn(const std::string&) override { return false; }
};

// No converter is run: its start-up is not ours to measure either.
class NoConverter : public ProgramRunner {
  public:
    ProgramOutput run(const std::string&, const std::vector<std::string>&,
                      std::chrono::milliseconds, std::stop_token) override {
        return {ProgramOutput::Ending::NotStarted, "", "not run in benchmarks"};
    }
};

class MemorySettings : public SettingsStore {
  public:
    std::string read(const std::string& application, const std::string& section,
                     const std::string& key) override {
        const auto found = values_.find({application, section, key});
        return found != values_.end() ? found->second : std::string();
    }
    bool write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& text) override {
        values_[{application, section, key}] = text;
        return true;
    }
    std::string location(const std::string&) const override { return "memory"; }

  private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};
