#pragma once

#include <optional>
#include <string>

class Form;

// What an open-file chooser asks the person.
struct OpenFileRequest {
    std::string title;  // the dialog's title
    // Pairs of description and wildcards, all separated by "|", several
    // wildcards of one pair by ";": "BSP file (*.bsp)|*.bsp|All files|*.*".
    std::string filter;
    // Added to a name typed without an extension ("BSP"); empty for none.
    std::string defaultExt;
};

// The person at the screen answering an open-file chooser: the chosen
// existing file's full path in the system's own form, or nothing when they
// cancel. Each body answers with its toolkit's own modal dialog over the
// owner form (systemOpenFilePrompt); tests put a stand-in in its place.
class OpenFilePrompt {
  public:
    virtual ~OpenFilePrompt() = default;
    virtual std::optional<std::string> askOpenFile(Form* owner, const OpenFileRequest& request) = 0;
};

// The body's own prompt.
OpenFilePrompt& systemOpenFilePrompt();

// A modal open-file chooser that lives with its form (it is not drawn on it)
// and keeps its last choice. Plain C++: the same for every body.
class OpenFileChooser {
  public:
    explicit OpenFileChooser(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setDefaultExt(const std::string& extension) { request_.defaultExt = extension; }
    void setDialogTitle(const std::string& title) { request_.title = title; }
    void setFilter(const std::string& filter) { request_.filter = filter; }
    const OpenFileRequest& request() const { return request_; }

    // Asks the person for a file, modal over the owner. A choice sets FileName
    // and FileTitle and gives true; a cancel leaves both as they were.
    bool showOpen(Form* owner);

    // Takes a file the person chose another way (dropped on the form) as a
    // choice: FileName and FileTitle as showOpen sets them.
    void takeChoice(const std::string& path);

    // The last chosen file's full path, and its name without folder; empty
    // before the first choice.
    const std::string& fileName() const { return fileName_; }
    const std::string& fileTitle() const { return fileTitle_; }

    // Replaces whoever answers every chooser; nullptr brings back the body's own.
    static void setPrompt(OpenFilePrompt* prompt);

  private:
    std::string name_;
    OpenFileRequest request_;
    std::string fileName_;
    std::string fileTitle_;
};
