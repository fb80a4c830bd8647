#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Label.h"
#include "ResultsList.h"
#include "decompile/DecompileQueue.h"
#include "results/FileWatcher.h"
#include "results/RunResults.h"
#include "script/ScriptLauncher.h"

// What starting one decompile came to.
struct StartedDecompile {
    bool launched = false;
    // One per map asked for, or empty when none was left out: empty for a
    // map the script converts, otherwise why it was left out.
    std::vector<std::string> leftOut;
    std::vector<RunMap> maps;  // the maps the script converts, in the order asked for
    std::string statusPath;    // empty when the script reports no progress (a single map)
};

// The main window's results area: a row for each map of the current and
// recent decompiles, and the progress of the one running. Decompiles asked
// for while one runs wait their turn in the list. What each map came to is
// read from files on the threads that learn of it (the status file's watch,
// the script's end) and shown on the window's own thread; the window never
// waits for a script.
class DecompileResults {
  public:
    using Start = std::function<StartedDecompile()>;
    using OpenFolder = std::function<bool(const std::string& folder)>;

    // watcher may be null: the rows then change when the script ends.
    DecompileResults(ResultsList& list, Label& progress, ScriptLauncher& launcher,
                     FileWatcher* watcher, OpenFolder openFolder);
    ~DecompileResults();
    DecompileResults(const DecompileResults&) = delete;
    DecompileResults& operator=(const DecompileResults&) = delete;

    // Rows for the maps, waiting; the decompile starts now when none runs,
    // otherwise after those before it.
    void add(const std::vector<std::string>& captions, Start start);

    bool running() const { return queue_.running(); }

  private:
    struct Shared;
    struct Row {
        std::string mapPath;
        bool written = false;
    };

    // Rows for the maps, waiting, with the detail given; the first one's number.
    std::size_t addRows(const std::vector<std::string>& captions, const std::string& detail);
    // firstRow: where the maps' rows are, or nothing when they are added only
    // once the decompile has started.
    bool begin(const std::vector<std::string>& captions, std::optional<std::size_t> firstRow,
               const Start& start);
    void show(unsigned runId, const std::vector<MapResult>& results);
    void ended(unsigned runId, const std::vector<MapResult>& results, bool followed);
    void showProgress();
    void openRow(std::size_t row);

    ResultsList& list_;
    Label& progress_;
    ScriptLauncher& launcher_;
    FileWatcher* watcher_;
    OpenFolder openFolder_;
    DecompileQueue queue_;
    std::vector<Row> rows_;
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<RunResults> current_;
    std::vector<std::size_t> currentRows_;  // the row of each map of the current run
    std::vector<MapResult> lastResults_;
    unsigned currentId_ = 0;
    unsigned nextId_ = 1;
    std::unique_ptr<FileWatch> watch_;
};
