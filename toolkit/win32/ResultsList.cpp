/*
 * Wraps a single-selection report list view and mirrors each row's text in Body::rows. Tips, row
 * reads and column fitting use those stored strings rather than querying the control. fillRow pads
 * or trims cells to the current column count, so setColumns comes before rows are added. A
 * subclass procedure makes the horizontal scroll arrows move a column at a time. Notifications
 * supply info tips and pass activation to the owner's onDoubleClick.
 */
#include "ResultsList.h"

#include <algorithm>

#include "ColumnScroll.h"
#include "ControlSubclass.h"
#include "ResultsTip.h"
#include "Win32Toolkit.h"

namespace {

// Room the list view leaves either side of a cell's or a heading's text.
constexpr int kCellPaddingPixels = 16;

}  // namespace

// A report-style list view, one row selected at a time. Its own info tip
// shows a row's cells whole, with the control's tip after them.
struct ResultsList::Body : ControlBody {
    // Back pointer set by the constructor, used to reach onDoubleClick from notifications.
    ResultsList* owner = nullptr;
    std::size_t columns = 0;
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;

    bool showsOwnToolTip() const override { return true; }

    // A row out of range, including a negative item cast to size_t, gives an empty tip.
    std::string tipOf(std::size_t row) const {
        if (row >= rows.size()) return {};
        return resultsRowTip(headings, rows[row]);
    }

    // Read from the control in pixels, so widths the person dragged are included.
    std::vector<int> columnWidths() const {
        std::vector<int> widths;
        for (std::size_t column = 0; column < columns; ++column)
            widths.push_back(static_cast<int>(SendMessageW(window, LVM_GETCOLUMNWIDTH, column, 0)));
        return widths;
    }

    // The arrows of the horizontal scroll bar move a column at a time.
    void scrollByColumn(int step) {
        SCROLLINFO bar{};
        bar.cbSize = sizeof bar;
        bar.fMask = SIF_ALL;
        if (!GetScrollInfo(window, SB_HORZ, &bar)) return;
        // The largest scroll position: nMax 999 and a page of 400 give 600.
        const int farthest = bar.nMax - static_cast<int>(bar.nPage) + 1;
        const int target = columnScrollOffset(columnWidths(), bar.nPos, step, farthest);
        // LVM_SCROLL takes a relative pixel distance, hence the difference from the current
        // position.
        if (target != bar.nPos) SendMessageW(window, LVM_SCROLL, target - bar.nPos, 0);
    }

    void setCell(std::size_t row, std::size_t column, const std::string& text) {
        std::wstring value = win32::wide(text);
        LVITEMW item{};
        item.iSubItem = static_cast<int>(column);
        // The pointer into value only needs to live through the synchronous SendMessageW.
        item.pszText = value.data();
        SendMessageW(window, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    }

    // With three columns, cells {a,b,c,d} are stored as {a,b,c}, and {a} as {a,"",""}.
    // fitColumnsToContents relies on this when it indexes row[column].
    void fillRow(std::size_t row, const std::vector<std::string>& cells) {
        std::vector<std::string> kept(
            cells.begin(),
            cells.begin() + static_cast<std::ptrdiff_t>(std::min(cells.size(), columns)));
        kept.resize(columns);
        for (std::size_t column = 0; column < columns; ++column) setCell(row, column, kept[column]);
        rows[row] = kept;
    }

    LRESULT notify(NMHDR* header) override {
        if (header->code == LVN_GETINFOTIPW) {
            auto* tip = reinterpret_cast<NMLVGETINFOTIPW*>(header);
            std::string text = tipOf(static_cast<std::size_t>(tip->iItem));
            // The control's tip follows the row's cells, after a blank line.
            if (!toolTip.empty()) text += (text.empty() ? "" : "\n\n") + toolTip;
            const std::wstring wide = win32::wide(text);
            if (tip->pszText != nullptr && tip->cchTextMax > 0) {
                // One slot is kept for the terminator; longer text is cut to fit the caller's
                // buffer.
                const std::size_t room = static_cast<std::size_t>(tip->cchTextMax) - 1;
                const std::size_t length = std::min(wide.size(), room);
                std::copy_n(wide.c_str(), length, tip->pszText);
                tip->pszText[length] = L'\0';
            }
            return 0;
        }
        if (header->code == LVN_ITEMACTIVATE) {
            auto* activated = reinterpret_cast<NMITEMACTIVATE*>(header);
            // A negative item means the activation was not on a row.
            if (activated->iItem >= 0 && owner->onDoubleClick) {
                owner->onDoubleClick(static_cast<std::size_t>(activated->iItem));
            }
        }
        return 0;
    }
};

namespace {

LRESULT resultsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
    // lParam 0 means the list's own scroll bar rather than a scroll bar control. scrollColumns
    // also sends with lParam 0, so it takes this path.
    if (message == WM_HSCROLL && lParam == 0 &&
        (LOWORD(wParam) == SB_LINELEFT || LOWORD(wParam) == SB_LINERIGHT)) {
        reinterpret_cast<ResultsList::Body*>(data)->scrollByColumn(
            LOWORD(wParam) == SB_LINERIGHT ? 1 : -1);
        return 0;
    }
    return win32::passOnToClass(window, message, wParam, lParam);
}

}  // namespace

ResultsList::ResultsList(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    Body& body = own();
    body.owner = this;
    body.create(form, WC_LISTVIEWW, {},
                WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                WS_EX_CLIENTEDGE);
    SendMessageW(body.window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_INFOTIP);
    win32::subclassControl(body.window, resultsProc, &body);
}

ResultsList::Body& ResultsList::own() const {
    return static_cast<Body&>(body());
}

// Each column is inserted at its index i, with its width turned from twips into pixels at the
// system DPI.
void ResultsList::setColumns(const std::vector<ResultsColumn>& columns) {
    Body& body = own();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::wstring heading = win32::wide(columns[i].heading);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = heading.data();
        column.cx = win32::pixelsFromTwips(columns[i].widthTwips);
        column.iSubItem = static_cast<int>(i);
        SendMessageW(body.window, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    body.columns = columns.size();
    // Headings are kept for row tips and for measuring in fitColumnsToContents.
    for (const ResultsColumn& column : columns) body.headings.push_back(column.heading);
}

// Each column gets the larger of the list view's own autosize and the widest text plus
// kCellPaddingPixels, across the heading and every stored row.
void ResultsList::fitColumnsToContents() {
    Body& body = own();
    const auto textWidth = [&](const std::string& text) {
        const std::wstring wide = win32::wide(text);
        return static_cast<int>(SendMessageW(body.window, LVM_GETSTRINGWIDTHW, 0,
                                             reinterpret_cast<LPARAM>(wide.c_str()))) +
               kCellPaddingPixels;
    };
    for (std::size_t column = 0; column < body.columns; ++column) {
        // The list view's own measure leaves some cells a few pixels short
        // (Wine's does): the widest text with the cell's margins decides too.
        SendMessageW(body.window, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        int width = static_cast<int>(SendMessageW(body.window, LVM_GETCOLUMNWIDTH, column, 0));
        width = std::max(width, textWidth(body.headings[column]));
        for (const std::vector<std::string>& row : body.rows)
            width = std::max(width, textWidth(row[column]));
        // The width travels in the low word of lParam.
        SendMessageW(body.window, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0));
    }
}

std::vector<int> ResultsList::columnWidthsTwips() const {
    std::vector<int> widths = own().columnWidths();
    for (int& width : widths) width = win32::twipsFromPixels(width);
    return widths;
}

std::string ResultsList::rowToolTip(std::size_t row) const {
    return own().tipOf(row);
}

// Each step posts one arrow through resultsProc, so it moves a whole column. A steps value of zero
// does nothing.
void ResultsList::scrollColumns(int steps) {
    for (int i = 0; i < std::abs(steps); ++i)
        SendMessageW(own().window, WM_HSCROLL, steps > 0 ? SB_LINERIGHT : SB_LINELEFT, 0);
}

int ResultsList::scrolledTwips() const {
    return win32::twipsFromPixels(GetScrollPos(own().window, SB_HORZ));
}

std::size_t ResultsList::addRow(const std::vector<std::string>& cells) {
    Body& body = own();
    // The new row's index is the current count, so it is inserted at the end.
    const std::size_t row = body.rows.size();
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(row);
    // The item is inserted empty, and fillRow then sets every cell and the stored copy.
    item.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(body.window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    body.rows.emplace_back();
    body.fillRow(row, cells);
    // Scrolls so the row just added is in view.
    SendMessageW(body.window, LVM_ENSUREVISIBLE, row, FALSE);
    return row;
}

void ResultsList::setRow(std::size_t row, const std::vector<std::string>& cells) {
    // A row out of range is ignored.
    if (row < own().rows.size()) own().fillRow(row, cells);
}

void ResultsList::clear() {
    SendMessageW(own().window, LVM_DELETEALLITEMS, 0, 0);
    own().rows.clear();
}

std::size_t ResultsList::rowCount() const {
    return own().rows.size();
}

std::vector<std::string> ResultsList::row(std::size_t row) const {
    return row < own().rows.size() ? own().rows[row] : std::vector<std::string>();
}

std::size_t ResultsList::selectedRow() const {
    // Starting from -1 searches from the first item; the control returns -1 when nothing is
    // selected.
    const LRESULT selected =
        SendMessageW(own().window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    // With no selection the result is rowCount(), one past the last row.
    return selected < 0 ? rowCount() : static_cast<std::size_t>(selected);
}

// Selects and focuses the row, then runs onDoubleClick as an activation from the list would. Rows
// out of range are ignored.
void ResultsList::doubleClickRow(std::size_t row) {
    if (row >= rowCount()) return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(own().window, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    if (onDoubleClick) onDoubleClick(row);
}
