#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Control.h"

// A drop-down list of the drives to choose from: on Windows the drive roots
// ("C:\"), elsewhere the mounted file systems named by their mount points
// ("/", "/home"), sorted as a person reads them. Starts at the drive that
// holds the process's current working folder.
class DriveList : public Control {
  public:
    DriveList(Form& form, std::string name);

    // The current drive's text, as listed.
    std::string drive() const;
    // Makes a listed drive the current one; a drive not listed is ignored.
    // Raises no event.
    void setDrive(const std::string& drive);
    // Every listed drive, in the list's order.
    std::vector<std::string> drives() const;

    // The person picked a drive other than the one they had (mouse or keys).
    std::function<void()> onChange;

    // Picks the drive as the person would: makes it current and raises
    // onChange when it is listed and differs from the current one.
    void pick(const std::string& drive);

    struct Body;

  private:
    Body& own() const;
};
