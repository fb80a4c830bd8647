#pragma once

#include <optional>
#include <string>

#include "archives/Pk3Archive.h"
#include "settings/ProgramState.h"

// The working copy of a map inside an archive, extracted into the converter's
// folder in place of the script's copy. Removed again unless the script takes
// it over; a leftover of an earlier run with the same bytes is kept as found.
class ExtractedWorkingCopy {
  public:
    ExtractedWorkingCopy() = default;
    ~ExtractedWorkingCopy();
    ExtractedWorkingCopy(const ExtractedWorkingCopy&) = delete;
    ExtractedWorkingCopy& operator=(const ExtractedWorkingCopy&) = delete;

    // Extracts the selected map (state.archiveEntry inside state.bspPath) to
    // state.workPath. Nothing when the working copy then holds the map's
    // bytes, otherwise the message for the "Error" box. A different file in
    // its place is never overwritten: the map is extracted beside it and
    // compared first.
    std::optional<std::string> extract(const ProgramState& state);

    // The script removes it once the converter is done.
    void handOver() { path_.clear(); }

    // The stamp of the bytes extracted, to tell later whether the archive
    // still holds them.
    const ArchiveEntryStamp& stamp() const { return stamp_; }

  private:
    std::string path_;
    ArchiveEntryStamp stamp_;
};
