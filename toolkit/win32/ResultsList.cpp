#include "ResultsList.h"

#include "Win32Toolkit.h"

// A report-style list view, one row selected at a time.
struct ResultsList::Body : ControlBody {
    ResultsList* owner = nullptr;
    std::size_t columns = 0;
    std::vector<std::vector<std::string>> rows;

    void setCell(std::size_t row, std::size_t column, const std::string& text) {
        std::wstring value = win32::wide(text);
        LVITEMW item{};
        item.iSubItem = static_cast<int>(column);
        item.pszText = value.data();
        SendMessageW(window, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    }

    void fillRow(std::size_t row, const std::vector<std::string>& cells) {
        std::vector<std::string> kept(
            cells.begin(),
            cells.begin() + static_cast<std::ptrdiff_t>(std::min(cells.size(), columns)));
        kept.resize(columns);
        for (std::size_t column = 0; column < columns; ++column) setCell(row, column, kept[column]);
        rows[row] = kept;
    }

    LRESULT notify(NMHDR* header) override {
        if (header->code == LVN_ITEMACTIVATE) {
            auto* activated = reinterpret_cast<NMITEMACTIVATE*>(header);
            if (activated->iItem >= 0 && owner->onDoubleClick) {
                owner->onDoubleClick(static_cast<std::size_t>(activated->iItem));
            }
        }
        return 0;
    }
};

ResultsList::ResultsList(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    Body& body = own();
    body.owner = this;
    body.create(form, WC_LISTVIEWW, {},
                WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                WS_EX_CLIENTEDGE);
    SendMessageW(body.window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
}

ResultsList::Body& ResultsList::own() const {
    return static_cast<Body&>(body());
}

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
}

std::size_t ResultsList::addRow(const std::vector<std::string>& cells) {
    Body& body = own();
    const std::size_t row = body.rows.size();
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(row);
    item.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(body.window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    body.rows.emplace_back();
    body.fillRow(row, cells);
    SendMessageW(body.window, LVM_ENSUREVISIBLE, row, FALSE);
    return row;
}

void ResultsList::setRow(std::size_t row, const std::vector<std::string>& cells) {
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
    const LRESULT selected =
        SendMessageW(own().window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    return selected < 0 ? rowCount() : static_cast<std::size_t>(selected);
}

void ResultsList::doubleClickRow(std::size_t row) {
    if (row >= rowCount()) return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(own().window, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    if (onDoubleClick) onDoubleClick(row);
}
