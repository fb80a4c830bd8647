#include "MatchingFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#ifdef _WIN32
#include <filesystem>
#else
#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QStringDecoder>
#include <optional>
#endif

// A map folder can hold a hundred thousand files of which a few are maps:
// everything done per entry, before an entry is known to match, is kept to
// the least.

namespace {

// The usual wildcard, "*" and a plain ending, is tested as an ending, where a
// regular expression per name would cost more than reading the folder.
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

#ifdef _WIN32

// Calls onMatch with the name of each file in folder that matches and is not hidden.
template <class OnMatch>
void forEachMatchingFile(const QString& folder, const NameMatcher& matcher, OnMatch onMatch) {
    const QDir dir(folder);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.toStdWString(), error), end;
         !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        if (!entry->is_regular_file(typeError)) continue;
        const std::wstring& path = entry->path().native();
        const QStringView name = QStringView(path).mid(path.find_last_of(L"\\/") + 1);
        if (!matcher.matches(name) || QFileInfo(dir, name.toString()).isHidden()) continue;
        onMatch(name);
    }
}

#else

// The names as text, each in one reused buffer: only the matching ones become
// strings of their own.
class NameDecoder {
  public:
    // Nothing for a name that is not text in the system's encoding: it could
    // not be opened by the name the list would show.
    std::optional<QStringView> decode(QByteArrayView bytes) {
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; })) {
            buffer_ = QLatin1String(bytes.data(), bytes.size());
            return QStringView(buffer_);
        }
        buffer_.resize(decoder_.requiredSpace(bytes.size()));
        decoder_.resetState();
        const QChar* end = decoder_.appendToBuffer(buffer_.data(), bytes);
        if (decoder_.hasError()) return std::nullopt;
        return QStringView(buffer_.constData(), end - buffer_.constData());
    }

  private:
    QStringDecoder decoder_{QStringDecoder::System, QStringDecoder::Flag::Stateless};
    QString buffer_;
};

// Most file systems tell an entry's type with its name; a link, or an entry
// whose type is not told, is looked at.
bool isFile(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_REG) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat info {};
    return fstatat(dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

// Calls onMatch with the name of each file in folder that matches and is not hidden.
template <class OnMatch>
void forEachMatchingFile(const QString& folder, const NameMatcher& matcher, OnMatch onMatch) {
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir) return;
    NameDecoder decoder;
    while (const dirent* entry = readdir(dir)) {
        // A hidden name starts with a dot here.
        if (entry->d_name[0] == '.' || !isFile(dir, *entry)) continue;
        const std::optional<QStringView> name = decoder.decode(entry->d_name);
        if (name && matcher.matches(*name)) onMatch(*name);
    }
    closedir(dir);
}

#endif

}  // namespace

QStringList matchingFileNames(const QString& folder, const QString& pattern, bool executablesOnly) {
    if (folder.isEmpty()) return {};
    const QDir dir(folder);
    QStringList names;
    forEachMatchingFile(folder, NameMatcher(pattern), [&](QStringView name) {
        if (executablesOnly && !QFileInfo(dir, name.toString()).isExecutable()) return;
        names.push_back(name.toString());
    });
    return names;
}
