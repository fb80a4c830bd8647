/*
 * Shows one branch of the folder tree in a tree view: the chain from the drive root down to the
 * current folder, with the current folder's visible subfolders under it, all expanded, and
 * collapsing refused. Every move goes through setPath, which cleans the path, rebuilds the whole
 * tree and calls onChange only when the path really changed. Each item's lParam indexes itemPaths,
 * which rebuild refills, so an item maps back to its full path. A double-click moves through a
 * task posted to the UI thread and guarded by a shared liveness flag, while Enter moves at once.
 */
#include "FolderTree.h"

#include <memory>
#include <optional>

#include "Application.h"
#include "FolderPath.h"
#include "Win32Toolkit.h"
#include "text/NaturalOrder.h"

namespace {

// The folder's subfolders as a person sees them in Explorer: hidden and
// system folders left out. A folder that cannot be read has none.
std::vector<std::string> subfoldersOf(const std::string& folder) {
    std::vector<std::string> names;
    std::wstring pattern = win32::wide(folder);
    // The backslash is added only when missing: "C:\Users" becomes "C:\Users\*", and "C:\" becomes
    // "C:\*".
    if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    // FindExSearchLimitToDirectories is only advisory, so the directory attribute is still checked
    // below.
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchLimitToDirectories, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring_view name = found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        // "." and ".." are entries of every folder, not subfolders.
        if (name == L"." || name == L"..") continue;
        names.push_back(win32::utf8(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    sortNaturally(names);
    return names;
}

std::string joinFolder(const std::string& folder, const std::string& name) {
    // For example, ("C:\", "Users") gives "C:\Users", and ("C:\Users", "Me") gives "C:\Users\Me".
    return folder.empty() || folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

}  // namespace

struct FolderTree::Body : ControlBody {
    FolderTree* owner = nullptr;
    std::string path;
    std::vector<std::string> itemPaths;  // by the item's lParam
    // The current folder's subfolder names from the last rebuild, returned by subfolders().
    std::vector<std::string> subfolders;

    HTREEITEM add(HTREEITEM parent, const std::string& text, const std::string& itemPath) {
        std::wstring caption = win32::wide(text);
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = caption.data();
        // lParam takes the index before the push_back, so itemPaths[lParam] is always this item's
        // path.
        insert.item.lParam = static_cast<LPARAM>(itemPaths.size());
        itemPaths.push_back(itemPath);
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(window, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    }

    void rebuild() {
        SendMessageW(window, WM_SETREDRAW, FALSE, 0);
        // Deleting TVI_ROOT removes every item. itemPaths is cleared with them, so the indexes
        // start again from zero.
        SendMessageW(window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        itemPaths.clear();
        // The ancestors from the root down: "C:\", then each folder's name.
        std::vector<std::pair<std::string, std::string>> chain;  // caption, path
        std::string rest = path;
        // Trace for "C:\Users\Me": first ("Me", "C:\Users\Me") and rest becomes "C:\Users". Next
        // ("Users", "C:\Users"), where slash is 2 so rest becomes "C:\". Its size is 3, so ("C:\",
        // "C:\") ends the chain. A path with no backslash is a single item.
        while (true) {
            const std::size_t slash = rest.find_last_of('\\');
            if (slash == std::string::npos || rest.size() <= 3) {
                chain.emplace_back(rest, rest);
                break;
            }
            chain.emplace_back(rest.substr(slash + 1), rest);
            rest = rest.substr(0, slash == 2 ? 3 : slash);  // "C:\" keeps its backslash
        }
        HTREEITEM parent = TVI_ROOT;
        HTREEITEM current = nullptr;
        for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
            current = add(parent, link->first, link->second);
            // A parent is expanded only after its child exists, because a tree view will not
            // expand an item with no children.
            if (parent != TVI_ROOT)
                SendMessageW(window, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
            parent = current;
        }
        subfolders = subfoldersOf(path);
        // Each subfolder item stores its full path, so selectedFolder can return it directly.
        for (const std::string& name : subfolders) add(current, name, joinFolder(path, name));
        SendMessageW(window, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(current));
        // The current folder becomes the selected item and is scrolled into view, whatever the
        // depth of the chain.
        SendMessageW(window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(current));
        SendMessageW(window, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(current));
        SendMessageW(window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window, nullptr, TRUE);
    }

    // A flag shared with posted work. The destructor clears it, so work that runs after the
    // control is gone can see that.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    ~Body() override { *alive = false; }

    // The folder of the selected item, if any.
    std::optional<std::string> selectedFolder() const {
        const auto item =
            reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_GETNEXTITEM, TVGN_CARET, 0));
        if (item == nullptr) return std::nullopt;
        TVITEMW data{};
        data.mask = TVIF_PARAM;
        data.hItem = item;
        SendMessageW(window, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        const auto index = static_cast<std::size_t>(data.lParam);
        // An lParam outside itemPaths yields no folder rather than a wrong one.
        if (index >= itemPaths.size()) return std::nullopt;
        return itemPaths[index];
    }

    LRESULT notify(NMHDR* header) override {
        if (header->code == NM_DBLCLK) {
            // Rebuilding inside the tree's own notification would pull the
            // items out from under it: move once the tree has finished.
            if (const std::optional<std::string> target = selectedFolder()) {
                FolderTree* tree = owner;
                std::weak_ptr<bool> stillThere = alive;
                postToUiThread([tree, stillThere, folder = *target] {
                    if (const auto there = stillThere.lock(); there && *there)
                        tree->setPath(folder);
                });
            }
            // A non-zero result stops the tree view's default handling of the double-click.
            return TRUE;
        }
        if (header->code == TVN_ITEMEXPANDINGW) {
            // The tree shows one branch: it opens by moving, never by itself.
            auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
            // TRUE from TVN_ITEMEXPANDING cancels the change, so collapsing is refused while the
            // expansions made by rebuild go through.
            return (change->action & TVE_COLLAPSE) ? TRUE : FALSE;
        }
        return 0;
    }

    bool enter() override {
        const std::optional<std::string> target = selectedFolder();
        if (target) owner->setPath(*target);
        // Returns false when no item is selected.
        return target.has_value();
    }
};

FolderTree::FolderTree(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    Body& body = own();
    body.owner = this;
    body.create(form, WC_TREEVIEWW, {},
                WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | TVS_HASLINES | TVS_LINESATROOT |
                    TVS_SHOWSELALWAYS | TVS_HASBUTTONS,
                WS_EX_CLIENTEDGE);
    // The tree starts at the working folder, and onChange is not called for it.
    body.path = workingFolder();
    body.rebuild();
}

FolderTree::Body& FolderTree::own() const {
    return static_cast<Body&>(body());
}

std::string FolderTree::path() const {
    return own().path;
}

void FolderTree::setPath(const std::string& folder) {
    Body& body = own();
    // An empty folder means the working folder.
    std::string target = folder.empty() ? workingFolder() : cleanFolderPath(folder);
    // A drive's text ("D:", "d:\") is that drive's root.
    if (target.size() == 2 && target[1] == ':') target += '\\';
    // rebuild runs even when the path is unchanged, so setting the same path rescans its
    // subfolders without firing onChange.
    const bool changed = target != body.path;
    body.path = target;
    body.rebuild();
    if (changed && onChange) onChange();
}

std::vector<std::string> FolderTree::subfolders() const {
    return own().subfolders;
}
