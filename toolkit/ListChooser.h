#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class Form;

// What a "pick one from a list" chooser asks the person: a title, a prompt
// line above the list, and the entries in the order the caller sorted them.
struct ListChoiceRequest {
    std::string title;
    std::string prompt;
    std::vector<std::string> entries;
};

// The person at the screen answering a list chooser: the chosen entry's
// number, or nothing when they cancel (Cancel, Escape, the close box). The
// body's own is a modal dialog over the owner form with the list, OK and
// Cancel; the first entry starts selected, and a double click or Enter on an
// entry chooses it. An empty list gives nothing without asking.
class ListChoicePrompt {
  public:
    virtual ~ListChoicePrompt() = default;
    virtual std::optional<std::size_t> askChoice(Form* owner, const ListChoiceRequest& request) = 0;
};

// The body's own prompt.
ListChoicePrompt& systemListChoicePrompt();

// Asks the person to pick one entry, modal over the owner (nullptr: over the
// active window). Returns the entry's number, or nothing.
std::optional<std::size_t> chooseFromList(Form* owner, const ListChoiceRequest& request);

// Replaces whoever answers every list chooser; nullptr brings back the body's own.
void setListChoicePrompt(ListChoicePrompt* prompt);
