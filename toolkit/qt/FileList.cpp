/*
 * A list of a folder's matching file names, sorted naturally, optionally followed by extra
 * entries. Changing the path, pattern, executables filter or noted pattern rereads the folder and
 * replaces every entry, extras included. Entries below fileCount are files and those from it on
 * are extras, so the file-name queries skip the extras. Mouse clicks and keyboard moves raise
 * onClick, and activation raises onDoubleClick.
 */
#include "FileList.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "FolderPath.h"
#include "MatchingFiles.h"
#include "QtBodies.h"
#include "text/NaturalOrder.h"

namespace {

// An entry wider than the list is cut in the middle at the list's edge
// rather than scrolled to.
class CutAtEdgeDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Clips the item's rectangle at the viewport's right edge, so the middle cut falls at the
    // visible edge rather than at the item's full width.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cut(option);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            cut.rect.setRight(std::min(cut.rect.right(), view->viewport()->width() - 1));
        QStyledItemDelegate::paint(painter, cut, index);
    }
};

// Moving the selection with the keyboard is a click, as it is in the classic
// list. An empty list can carry a line of text.
class FileListWidget : public QListWidget {
  public:
    explicit FileListWidget(QWidget* parent) : QListWidget(parent) {
        setItemDelegate(new CutAtEdgeDelegate(this));
        setTextElideMode(Qt::ElideMiddle);
        // No sideways scrolling, since long entries are cut instead.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    std::function<void()> movedByKeys;
    QString emptyText;

  protected:
    // Compares the current row before and after the key. Only a key that lands on a different,
    // real row raises movedByKeys; a key that leaves the row unchanged raises nothing.
    void keyPressEvent(QKeyEvent* event) override {
        const int rowBefore = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() != rowBefore && currentRow() >= 0 && movedByKeys) movedByKeys();
    }

    void paintEvent(QPaintEvent* event) override {
        QListWidget::paintEvent(event);
        // Draws the empty text only over an empty list, in the disabled text colour, word-wrapped
        // inside a 4-pixel margin.
        if (count() > 0 || emptyText.isEmpty()) return;
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        constexpr int kMargin = 4;
        painter.drawText(viewport()->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, emptyText);
    }
};

}  // namespace

struct FileList::Body : ControlBody {
    explicit Body(FileListWidget* list) : ControlBody(list), list(list) {}
    FileListWidget* list;
    std::string path;
    std::string pattern = "*.*";
    bool executablesOnly = false;
    std::string notedPattern;
    // Passed to matchingFileNames on each reread; notedFileNames returns it as it stands.
    std::vector<std::string> noted;
    // The number of leading entries that are files; entries from this index on are extras.
    std::size_t fileCount = 0;

    void reread() {
        std::vector<std::string> names = matchingFileNames(
            path, FilePattern(pattern), executablesOnly, FilePattern(notedPattern), noted);
        sortNaturally(names);
        QStringList items;
        items.reserve(static_cast<qsizetype>(names.size()));
        for (const std::string& name : names) items << toQt(name);
        // clear() also drops the extra entries, so they must be set again after any reread.
        list->clear();
        list->addItems(items);
        fileCount = names.size();
    }
};

FileList::FileList(Form& form, std::string name, Selection selection)
    : Control(form, std::move(name), std::make_unique<Body>(new FileListWidget(clientOf(form)))) {
    FileListWidget* list = own().list;
    // Several allows extended selection (Shift and Ctrl); otherwise only one entry can be
    // selected.
    list->setSelectionMode(selection == Selection::Several ? QAbstractItemView::ExtendedSelection
                                                           : QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    const auto raiseClick = [this] {
        if (onClick) onClick();
    };
    // Keyboard moves and mouse clicks share one handler, so both raise onClick alike.
    list->movedByKeys = raiseClick;
    QObject::connect(list, &QListWidget::itemClicked, list, raiseClick);
    QObject::connect(list, &QListWidget::itemActivated, list, [this] {
        if (onDoubleClick) onDoubleClick();
    });
}

FileList::Body& FileList::own() const {
    return static_cast<Body&>(body());
}

std::string FileList::path() const {
    return own().path;
}

void FileList::setPath(const std::string& folder) {
    own().path = cleanFolderPath(folder);
    own().reread();
}

std::string FileList::pattern() const {
    return own().pattern;
}

void FileList::setPattern(const std::string& pattern) {
    own().pattern = pattern;
    own().reread();
}

bool FileList::executablesOnly() const {
    return own().executablesOnly;
}

void FileList::setExecutablesOnly(bool executablesOnly) {
    own().executablesOnly = executablesOnly;
    own().reread();
}

std::string FileList::notedPattern() const {
    return own().notedPattern;
}

void FileList::setNotedPattern(const std::string& pattern) {
    own().notedPattern = pattern;
    own().reread();
}

std::vector<std::string> FileList::notedFileNames() const {
    return own().noted;
}

bool FileList::multiSelect() const {
    return own().list->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void FileList::setMultiSelect(bool multiSelect) {
    own().list->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
}

// Removes every entry past the files, then appends the captions. Each caption's text is also its
// tip, since a long entry is cut in the middle.
void FileList::setExtraEntries(const std::vector<std::string>& captions) {
    QListWidget* list = own().list;
    while (static_cast<std::size_t>(list->count()) > own().fileCount)
        delete list->takeItem(list->count() - 1);
    for (const std::string& caption : captions) {
        auto* item = new QListWidgetItem(toQt(caption), list);
        item->setToolTip(item->text());
    }
}

std::string FileList::emptyText() const {
    return fromQt(own().list->emptyText);
}

void FileList::setEmptyText(const std::string& text) {
    own().list->emptyText = toQt(text);
    own().list->viewport()->update();
}

std::size_t FileList::fileCount() const {
    return own().fileCount;
}

std::size_t FileList::entryCount() const {
    return static_cast<std::size_t>(own().list->count());
}

std::string FileList::entry(std::size_t index) const {
    const QListWidgetItem* item = own().list->item(static_cast<int>(index));
    return item ? fromQt(item->text()) : std::string();
}

std::string FileList::fileName() const {
    const QListWidget* list = own().list;
    const QListWidgetItem* item = list->currentItem();
    // Only a current item that is also selected counts, and an extra entry gives empty text.
    if (!item || !item->isSelected()) return {};
    if (static_cast<std::size_t>(list->row(item)) >= own().fileCount) return {};
    return fromQt(item->text());
}

std::optional<std::size_t> FileList::currentEntry() const {
    const QListWidget* list = own().list;
    const QListWidgetItem* item = list->currentItem();
    if (!item || !item->isSelected()) return std::nullopt;
    return static_cast<std::size_t>(list->row(item));
}

std::vector<std::size_t> FileList::selectedEntries() const {
    std::vector<std::size_t> entries;
    const QListWidget* list = own().list;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected()) entries.push_back(static_cast<std::size_t>(row));
    }
    return entries;
}

std::vector<std::string> FileList::selectedFileNames() const {
    std::vector<std::string> names;
    for (const std::size_t index : selectedEntries()) {
        // Extras are left out, keeping only selected files.
        if (index < own().fileCount) names.push_back(entry(index));
    }
    return names;
}

// Indexes past the end are skipped. In single selection each entry clears the one before, so only
// the last valid one stays selected. For example, {0, 5} on three entries selects 0 and skips 5.
// The last entry becomes current without changing the selection and is scrolled into view.
void FileList::select(const std::vector<std::size_t>& entries) {
    QListWidget* list = own().list;
    list->clearSelection();
    QListWidgetItem* last = nullptr;
    for (const std::size_t index : entries) {
        QListWidgetItem* item = list->item(static_cast<int>(index));
        if (!item) continue;
        if (!multiSelect()) list->clearSelection();
        item->setSelected(true);
        last = item;
    }
    if (last) {
        list->setCurrentItem(last, QItemSelectionModel::Current);
        list->scrollToItem(last);
    }
}

// Selects only that entry and raises onClick as a person's click would. Nothing happens for an
// index past the end or a disabled list.
void FileList::clickEntry(std::size_t index) {
    QListWidgetItem* item = own().list->item(static_cast<int>(index));
    if (!item || !enabled()) return;
    own().list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    if (onClick) onClick();
}
