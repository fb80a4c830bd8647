#include "FileList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStringDecoder>
#include <filesystem>
#include <optional>
#include <vector>

#include "FolderPath.h"

namespace {

// The wildcards of a pattern such as "*.bsp;*.map". Map names are matched as on
// the classic system, whatever their case. A folder can hold a hundred
// thousand files: the usual wildcard, "*" and a plain ending, is tested as an
// ending, where a regular expression per name would cost more than reading
// the folder.
class NameMatcher {
  public:
    explicit NameMatcher(const QString& pattern) {
        for (const QString& part : pattern.split(u';', Qt::SkipEmptyParts)) {
            const QString wildcard = part.trimmed();
            const QStringView rest = QStringView(wildcard).mid(1);
            if (wildcard.startsWith(u'*') && !rest.contains(u'*') && !rest.contains(u'?') &&
                !rest.contains(u'[')) {
                endings_ << rest.toString();
            } else {
                others_.push_back(QRegularExpression::fromWildcard(wildcard, Qt::CaseInsensitive));
            }
        }
    }

    bool matches(QStringView name) const {
        for (const QString& ending : endings_)
            if (name.endsWith(ending, Qt::CaseInsensitive)) return true;
        for (const QRegularExpression& wildcard : others_)
            if (wildcard.match(name.toString()).hasMatch()) return true;
        return false;
    }

  private:
    QStringList endings_;
    std::vector<QRegularExpression> others_;
};

// The names of a folder's entries as text. A folder can hold a hundred
// thousand entries of which only a few match: each name is looked at in one
// reused buffer, and only the listed ones become strings of their own.
class EntryNames {
  public:
    // Nothing for a name that is not text in the system's encoding: it could
    // not be opened by the name the list would show.
    std::optional<QStringView> nameOf(const std::filesystem::directory_entry& entry) {
        const std::filesystem::path::string_type& path = entry.path().native();
        const std::size_t start = path.find_last_of(std::filesystem::path::preferred_separator) + 1;
#ifdef _WIN32
        return QStringView(path.data() + start, path.size() - start);
#else
        const QByteArrayView bytes(path.data() + start, path.size() - start);
        buffer_.resize(decoder_.requiredSpace(bytes.size()));
        decoder_.resetState();
        const QChar* end = decoder_.appendToBuffer(buffer_.data(), bytes);
        if (decoder_.hasError()) return std::nullopt;
        return QStringView(buffer_.constData(), end - buffer_.constData());
#endif
    }

  private:
#ifndef _WIN32
    QStringDecoder decoder_{QStringDecoder::System, QStringDecoder::Flag::Stateless};
    QString buffer_;
#endif
};

std::filesystem::path nativePathOf(const QString& folder) {
#ifdef _WIN32
    return folder.toStdWString();
#else
    return QFile::encodeName(folder).toStdString();
#endif
}

// Hidden files are not listed.
bool isHiddenName(const QDir& dir, QStringView name) {
#ifdef _WIN32
    return QFileInfo(dir, name.toString()).isHidden();
#else
    Q_UNUSED(dir);
    return name.startsWith(u'.');
#endif
}

}  // namespace

FileList::FileList(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, &FileList::click);
}

void FileList::setPath(const QString& folder) {
    path_ = cleanFolderPath(folder);
    reread();
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = pattern;
    reread();
}

void FileList::setExecutablesOnly(bool executablesOnly) {
    executablesOnly_ = executablesOnly;
    reread();
}

QString FileList::fileName() const {
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

QStringList FileList::matchingFiles(const QString& folder, const QString& pattern,
                                    bool executablesOnly) {
    if (folder.isEmpty()) return {};
    const NameMatcher matcher(pattern);
    const QDir dir(folder);
    EntryNames entryNames;
    QStringList names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(nativePathOf(folder), error), end;
         !error && entry != end; entry.increment(error)) {
        // Links to files count as files, as in any file list.
        std::error_code typeError;
        if (!entry->is_regular_file(typeError)) continue;
        const std::optional<QStringView> decoded = entryNames.nameOf(*entry);
        if (!decoded) continue;
        const QStringView name = *decoded;
        if (!matcher.matches(name) || isHiddenName(dir, name)) continue;
        if (executablesOnly && !QFileInfo(dir, name.toString()).isExecutable()) continue;
        names.push_back(name.toString());
    }
    sortNaturally(names);
    return names;
}

void FileList::reread() {
    clear();
    addItems(matchingFiles(path_, pattern_, executablesOnly_));
}

void FileList::keyPressEvent(QKeyEvent* event) {
    const int rowBefore = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != rowBefore && currentRow() >= 0) emit click();
}
