/*
 * Asks the replacement prompt when one is set, else the system prompt, with the stored request. A
 * non-empty path becomes the file name, and its name without folder becomes the title; a cancel or
 * an empty answer leaves both unchanged.
 */
#include "OpenFileChooser.h"

#include "settings/PathRules.h"

namespace {

OpenFilePrompt* replacementPrompt = nullptr;

}  // namespace

bool OpenFileChooser::showOpen(Form* owner) {
    OpenFilePrompt& prompt = replacementPrompt ? *replacementPrompt : systemOpenFilePrompt();
    const std::optional<std::string> chosen = prompt.askOpenFile(owner, request_);
    if (!chosen || chosen->empty()) return false;
    takeChoice(*chosen);
    return true;
}

void OpenFileChooser::takeChoice(const std::string& path) {
    fileName_ = path;
    fileTitle_ = fileNameOf(path, kNativeSeparator);
}

void OpenFileChooser::setPrompt(OpenFilePrompt* prompt) {
    // The replacement is shared by every chooser in the program.
    replacementPrompt = prompt;
}
