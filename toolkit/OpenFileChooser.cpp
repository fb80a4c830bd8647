#include "OpenFileChooser.h"

#include "PathRules.h"

namespace {

OpenFilePrompt* replacementPrompt = nullptr;

}  // namespace

void OpenFileChooser::showOpen(Form* owner) {
    OpenFilePrompt& prompt = replacementPrompt ? *replacementPrompt : systemOpenFilePrompt();
    const std::optional<std::string> chosen = prompt.askOpenFile(owner, request_);
    if (!chosen || chosen->empty()) return;
    fileName_ = *chosen;
    fileTitle_ = fileNameOf(*chosen, kNativeSeparator);
}

void OpenFileChooser::setPrompt(OpenFilePrompt* prompt) {
    replacementPrompt = prompt;
}
