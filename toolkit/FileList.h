#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Control.h"

// The files of one folder that match a pattern, sorted as a person reads them
// (see NaturalOrder.h), followed by any extra entries the form adds (a map
// inside an archive: "oa_dm4.bsp  (pak1-maps.pk3)"). Entries are numbered
// from 0: the folder's files first, then the extra entries in the order given.
// Hidden files are never listed; a folder that is empty, missing or cannot be
// read (or an empty Path) lists no files, and nothing is selected.
class FileList : public Control {
  public:
    // Whether the person may select several entries (see setMultiSelect).
    enum class Selection { Single, Several };

    // A list made for several entries from the start costs Windows no second
    // list box (see setMultiSelect).
    FileList(Form& form, std::string name, Selection selection = Selection::Single);

    // The folder listed, cleaned as FolderPath.h says ("" stays ""). Setting it
    // reads the folder again (also when it is the same folder), drops the
    // extra entries and the selection.
    std::string path() const;
    void setPath(const std::string& folder);
    // Wildcards such as "*.bsp", several separated by ";" ("*.bsp;*.pk3"),
    // matched whatever the case (see FilePattern.h). "*.*" unless set. Setting
    // it reads the folder again as setPath does.
    std::string pattern() const;
    void setPattern(const std::string& pattern);
    // Lists only files this user may run (a program without an extension, as
    // q3map2 is outside Windows). Off unless set; setting it reads the folder
    // again as setPath does.
    bool executablesOnly() const;
    void setExecutablesOnly(bool executablesOnly);

    // Files of the folder that match this pattern too are noted while the
    // folder is read, though not listed, so that a form learns of them
    // without reading a folder of many files twice (a game's archives beside
    // its maps). Hidden files are noted as well, as a game loads them. ""
    // (the default) notes none. Setting it reads the folder again as setPath
    // does.
    std::string notedPattern() const;
    void setNotedPattern(const std::string& pattern);
    // The names, without folder, of the files noted when the folder was last
    // read, in no particular order.
    std::vector<std::string> notedFileNames() const;

    // Lets the person select several entries: Ctrl+click adds or removes one,
    // Shift+click a range, Ctrl+A all; a plain click still selects one alone.
    // Off unless set: then at most one entry is selected. Changing it once the
    // list exists makes Windows replace its list box.
    bool multiSelect() const;
    void setMultiSelect(bool multiSelect);

    // Entries after the folder's files, shown as given, cut in the middle
    // where too wide for the list, with the whole caption in the tip over the
    // entry; they stay until the next setPath, setPattern or setExtraEntries.
    void setExtraEntries(const std::vector<std::string>& captions);

    // A line drawn in the list area, wrapped, while the list has no entries;
    // empty (unless set) for none.
    std::string emptyText() const;
    void setEmptyText(const std::string& text);

    // How many files of the folder are listed, and how many entries in all.
    std::size_t fileCount() const;
    std::size_t entryCount() const;
    // An entry's text: a file's name without folder, or an extra entry's caption.
    std::string entry(std::size_t index) const;

    // The selected file's name without its folder: the current entry (the one
    // last clicked or moved to) when it is selected and is one of the folder's
    // files; empty otherwise, and when nothing is selected.
    std::string fileName() const;
    // The current entry's number (the one last clicked or moved to) when it
    // is selected, a file or an extra entry alike; nothing when nothing is
    // selected or Ctrl+click has just taken the current entry out.
    std::optional<std::size_t> currentEntry() const;
    // The selected entries' numbers, ascending: files and extra entries alike.
    std::vector<std::size_t> selectedEntries() const;
    // The names of the selected files (extra entries left out), in list order.
    std::vector<std::string> selectedFileNames() const;
    // Selects the entries given (in a single-selection list, only the last of
    // them), makes the last one current and brings it into view; numbers past
    // the end are ignored; an empty list clears the selection. Raises no event.
    void select(const std::vector<std::size_t>& entries);

    // The person clicked an entry or moved the selection with the keyboard.
    std::function<void()> onClick;
    // The person double-clicked an entry (or pressed Enter on it); the
    // selection names it. The click of the double click comes first.
    std::function<void()> onDoubleClick;

    // A plain click on an entry, as the person would: selects it alone, makes
    // it current, and raises onClick. Nothing for a number past the end.
    void clickEntry(std::size_t index);

    struct Body;

  private:
    Body& own() const;
};
