#include "OpenFileChooser.h"

#include "settings/PathRules.h"

namespace {

OpenFilePrompt* replacementPrompt = nullptr;

}  // namespace

bool OpenFileChooser::showOpen(Form* owner) {
    OpenFilePrompt& prompt = replacementPrompt ? *replacementPrompt : systemOpenFilePrompt();
    const std::optional<std::string> chosen = prompt.askOpenFile(owner, request_);
    if (!chosen || chosen->empty()) return false;
    fileName_ = *chosen;
    fileTitle_ = fileNameOf(*chosen, kNativeSeparator);
    return true;
}

void OpenFileChooser::setPrompt(OpenFilePrompt* prompt) {
    replacementPrompt = prompt;
}
