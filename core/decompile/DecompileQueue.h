#pragma once

#include <cstddef>
#include <deque>
#include <functional>

// Decompiles run one at a time: a script reads its working copies from the
// converter's folder while it runs. One asked for meanwhile waits its turn
// and starts when the running script has ended.
class DecompileQueue {
  public:
    // Starts a decompile; true when its script was launched, so that its end
    // will be reported, false when it stopped before (the person was told why).
    using Start = std::function<bool()>;

    // Starts at once when nothing runs; otherwise waits behind the others.
    void add(Start start);
    // The running script has ended: the next one waiting starts.
    void scriptEnded();

    bool running() const { return running_; }
    std::size_t waitingCount() const { return waiting_.size(); }

  private:
    void startNext();

    std::deque<Start> waiting_;
    bool running_ = false;
};
