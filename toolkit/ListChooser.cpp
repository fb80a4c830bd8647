#include "ListChooser.h"

namespace {

ListChoicePrompt* replacementPrompt = nullptr;

}  // namespace

// The request goes to the replacement prompt when one is set, else to the system prompt; an empty
// list gives nothing without asking.
std::optional<std::size_t> chooseFromList(Form* owner, const ListChoiceRequest& request) {
    if (request.entries.empty()) return std::nullopt;
    ListChoicePrompt& prompt = replacementPrompt ? *replacementPrompt : systemListChoicePrompt();
    const std::optional<std::size_t> chosen = prompt.askChoice(owner, request);
    // An answer past the end, such as 3 for three entries, counts as a cancel.
    if (chosen && *chosen >= request.entries.size()) return std::nullopt;
    return chosen;
}

void setListChoicePrompt(ListChoicePrompt* prompt) {
    replacementPrompt = prompt;
}
