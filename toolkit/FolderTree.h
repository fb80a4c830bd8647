#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Control.h"

// The classic folder tree: the current folder's ancestors from the root down,
// the current folder open, and its subfolders below it, sorted as a person
// reads them. Double-clicking a folder (or Enter on it) moves there. Starts at
// the process's current working folder.
class FolderTree : public Control {
  public:
    FolderTree(Form& form, std::string name);

    // The current folder, absolute, in the system's own form, without a
    // trailing separator except at a root ("/", "C:\"); see FolderPath.h.
    std::string path() const;
    // Moves to the folder (a drive's text moves to that drive's root; an empty
    // text to the working folder). A folder that is missing or cannot be read
    // is shown where it would be, with no subfolders. Raises onChange when the
    // path differs from the one before.
    void setPath(const std::string& folder);
    // The names of the current folder's subfolders, as shown.
    std::vector<std::string> subfolders() const;

    // The path changed, by the person or by the program.
    std::function<void()> onChange;

    struct Body;

  private:
    Body& own() const;
};
