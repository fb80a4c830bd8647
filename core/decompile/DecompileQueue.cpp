#include "decompile/DecompileQueue.h"

void DecompileQueue::add(Start start) {
    waiting_.push_back(std::move(start));
    if (!running_) startNext();
}

void DecompileQueue::scriptEnded() {
    running_ = false;
    startNext();
}

// One that fails to start makes way for the next at once: nothing will end.
void DecompileQueue::startNext() {
    while (!running_ && !waiting_.empty()) {
        Start start = std::move(waiting_.front());
        waiting_.pop_front();
        running_ = start();
    }
}
