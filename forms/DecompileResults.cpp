#include "DecompileResults.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "Application.h"
#include "decompile/Leftovers.h"
#include "decompile/WrittenMapCheck.h"
#include "settings/PathRules.h"
#include "text/Utf8Path.h"

namespace {

constexpr int kStateColumnTwips = 1035;
constexpr int kMapColumnTwips = 1500;
constexpr int kDetailColumnTwips = 6000;

constexpr const char* kQueued = "queued: starts when the decompile before it has ended";
constexpr const char* kNotStarted = "not started";
constexpr const char* kNotFollowed = "started; look in its console window for how it ends";

}  // namespace

// What the threads that learn of a run share with the window: the run being
// read, and a way back to the window as long as it exists.
struct DecompileResults::Shared {
    // Guards run and runId, which begin and ended write on the window's thread and readAndPost
    // reads on others.
    std::mutex mutex;
    std::shared_ptr<RunResults> run;
    unsigned runId = 0;
    DecompileResults* owner = nullptr;  // read and cleared on the window's thread only

    // Reads the current run on the calling thread, then hands the results to
    // the window's thread.
    static void readAndPost(const std::weak_ptr<Shared>& weak, RunPhase phase, bool ended,
                            bool followed) {
        // The window may be gone by the time a watch or the launcher reports; then there is
        // nothing to do.
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared) return;
        std::shared_ptr<RunResults> run;
        unsigned runId = 0;
        {
            std::lock_guard lock(shared->mutex);
            run = shared->run;
            runId = shared->runId;
        }
        if (!run) {
            // The end came before the window had recorded the run (a launcher
            // that reports at once): the window reads it when it gets there.
            if (ended)
                postToUiThread([weak, phase, followed] {
                    const std::shared_ptr<Shared> shared = weak.lock();
                    if (!shared || !shared->owner || !shared->owner->current_) return;
                    DecompileResults& owner = *shared->owner;
                    owner.ended(owner.currentId_, owner.current_->read(phase), followed);
                });
            return;
        }
        // The status file is read here, off the window's thread, so reading never holds the window
        // up; only the results cross over.
        std::vector<MapResult> results = run->read(phase);
        postToUiThread([weak, runId, results = std::move(results), ended, followed] {
            const std::shared_ptr<Shared> shared = weak.lock();
            // runId goes with the results, so show or ended drop them if another run has taken its
            // place by the time they arrive.
            if (!shared || !shared->owner) return;
            if (ended)
                shared->owner->ended(runId, results, followed);
            else
                shared->owner->show(runId, results);
        });
    }
};

DecompileResults::DecompileResults(ResultsList& list, Label& progress, ScriptLauncher& launcher,
                                   FileWatcher* watcher, OpenFolder openFolder)
    : list_(list),
      progress_(progress),
      launcher_(launcher),
      watcher_(watcher),
      openFolder_(std::move(openFolder)),
      shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
    list_.setColumns(
        {{"State", kStateColumnTwips}, {"Map", kMapColumnTwips}, {"Result", kDetailColumnTwips}});
    list_.onDoubleClick = [this](std::size_t row) { openRow(row); };
    // The handler holds only a weak pointer to the shared part, so an end reported after the
    // window is gone does nothing.
    launcher_.setEndedHandler([weak = std::weak_ptr<Shared>(shared_)](const ScriptEnded& end) {
        // Not started gives NeverStarted; started and followed to its end gives Ended; started but
        // not followed gives Running, since the script may still be at work in its console.
        const RunPhase phase = !end.started   ? RunPhase::NeverStarted
                               : end.followed ? RunPhase::Ended
                                              : RunPhase::Running;
        Shared::readAndPost(weak, phase, true, end.followed);
    });
}

DecompileResults::~DecompileResults() {
    // The file watch goes first so no new reads start, and owner is cleared so work already posted
    // finds no window; the end handler is unhooked last.
    watch_.reset();
    shared_->owner = nullptr;
    launcher_.setEndedHandler(nullptr);
}

void DecompileResults::add(const std::vector<std::string>& captions, Start start) {
    // One that starts now gets its rows once it has started: a decompile
    // refused with an "Error" box leaves none.
    std::optional<std::size_t> firstRow;
    // With a run under way the rows go up now with the queued note, and begin fills them in later.
    if (queue_.running()) {
        firstRow = addRows(captions, kQueued);
    }
    queue_.add([this, captions, firstRow, start = std::move(start)] {
        return begin(captions, firstRow, start);
    });
    showProgress();
}

std::size_t DecompileResults::addRows(const std::vector<std::string>& captions,
                                      const std::string& detail) {
    const std::size_t firstRow = list_.rowCount();
    for (const std::string& caption : captions) {
        list_.addRow({"waiting", caption, detail});
        rows_.push_back({});
    }
    return firstRow;
}

bool DecompileResults::begin(const std::vector<std::string>& captions,
                             std::optional<std::size_t> firstRow, const Start& start) {
    const StartedDecompile started = start();
    const bool leftOutAny = std::any_of(started.leftOut.begin(), started.leftOut.end(),
                                        [](const std::string& reason) { return !reason.empty(); });
    if (!firstRow) {
        if (!started.launched && !leftOutAny) return false;
        firstRow = addRows(captions, "");
    }
    std::vector<std::size_t> runRows;
    // Rows pair with maps in order, skipping left-out ones: captions a, b, c with leftOut {"",
    // "some reason", ""} and two maps give a the first map, b a failed row and c the second map.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const std::size_t row = *firstRow + i;
        const std::string leftOut = i < started.leftOut.size() ? started.leftOut[i] : "";
        const std::string& caption = captions[i];
        if (!started.launched) {
            list_.setRow(row, {"failed", caption, leftOut.empty() ? kNotStarted : leftOut});
        } else if (!leftOut.empty()) {
            list_.setRow(row, {"failed", caption, leftOut});
        } else if (runRows.size() < started.maps.size()) {
            rows_[row].mapPath = started.maps[runRows.size()].mapPath;
            runRows.push_back(row);
        }
    }
    // With no launched maps there is no run to follow, so no run is recorded and false is
    // returned.
    if (!started.launched || started.maps.empty()) {
        showProgress();
        return false;
    }
    currentId_ = nextId_++;
    current_ = std::make_shared<RunResults>(started.maps, started.statusPath, checkWrittenMap);
    currentRows_ = std::move(runRows);
    {
        std::lock_guard lock(shared_->mutex);
        shared_->run = current_;
        shared_->runId = currentId_;
    }
    // Without a watcher, or without a status path (a single map), the rows change only when the
    // script ends.
    if (watcher_ && !started.statusPath.empty()) {
        watch_ = watcher_->watch(started.statusPath, [weak = std::weak_ptr<Shared>(shared_)] {
            Shared::readAndPost(weak, RunPhase::Running, false, true);
        });
    }
    show(currentId_, current_->read(RunPhase::Running));
    return true;
}

void DecompileResults::show(unsigned runId, const std::vector<MapResult>& results) {
    // A late post from an earlier run, or one after ended has cleared the run, is dropped here.
    if (runId != currentId_ || !current_) return;
    for (std::size_t i = 0; i < results.size() && i < currentRows_.size(); ++i) {
        const std::size_t row = currentRows_[i];
        list_.setRow(row, resultCells(current_->maps()[i], results[i]));
        // Only rows of written maps open their folder on double-click.
        rows_[row].written = results[i].outcome.state == MapState::Written;
    }
    lastResults_ = results;
    showProgress();
}

void DecompileResults::ended(unsigned runId, const std::vector<MapResult>& results, bool followed) {
    if (runId != currentId_ || !current_) return;
    watch_.reset();
    show(runId, results);
    // When the script was not followed to its end, a map still waiting or converting cannot be
    // known, so its row points to the console instead of a state that may still change.
    if (!followed) {
        for (std::size_t i = 0; i < results.size() && i < currentRows_.size(); ++i) {
            const MapState state = results[i].outcome.state;
            if (state == MapState::Waiting || state == MapState::Converting ||
                state == MapState::Converted)
                list_.setRow(currentRows_[i],
                             {"started", current_->maps()[i].caption, kNotFollowed});
        }
    } else {
        // Followed to its end: the run's leftovers and status file are removed, and a failing
        // removal is ignored.
        removeLeftovers(current_->maps());
        if (!current_->statusPath().empty()) {
            std::error_code ignored;
            std::filesystem::remove(pathFromUtf8(current_->statusPath()), ignored);
        }
    }
    current_.reset();
    currentRows_.clear();
    // No run is ever given id 0, since nextId_ starts at 1, so any post still on its way no longer
    // matches.
    currentId_ = 0;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->run.reset();
    }
    // Every result of the run is final now: its columns can take their width.
    list_.fitColumnsToContents();
    queue_.scriptEnded();
    showProgress();
}

// Once every map of the run is done, only the console is left (its pause,
// or a person reading it): the run is over as far as the window goes.
void DecompileResults::showProgress() {
    const std::size_t waiting = queue_.waitingCount();
    std::string text;
    // Once every map is finished but the run has not ended, only the waiting count shows, with a
    // note that it waits for the console window.
    if (current_ && !allFinished(lastResults_))
        text = "Decompiling: " + progressText(lastResults_) + " maps done";
    if (waiting > 0) {
        text += text.empty() ? "" : ", ";
        text += waiting == 1 ? "1 more decompile waiting"
                             : std::to_string(waiting) + " more decompiles waiting";
        if (current_ && allFinished(lastResults_)) text += " for the console window to close";
    }
    progress_.setCaption(text);
}

void DecompileResults::openRow(std::size_t row) {
    // Rows past the end, maps not written and an empty opener are ignored.
    if (row >= rows_.size() || !rows_[row].written || !openFolder_) return;
    openFolder_(folderOf(rows_[row].mapPath, kNativeSeparator));
}
