#include "decompile/DecompileChecks.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "decompile/DecompileMessages.h"
#include "script/ConversionScript.h"
#include "text/Utf8Path.h"

namespace {

constexpr std::size_t kCompareBufferSize = 64 * 1024;

bool sameBytes(const std::string& first, const std::string& second) {
    std::ifstream a(pathFromUtf8(first), std::ios::binary);
    std::ifstream b(pathFromUtf8(second), std::ios::binary);
    // A file that cannot be opened counts as different, so workingCopyPlace reports OtherFile.
    if (!a || !b) return false;
    std::string bufferA(kCompareBufferSize, '\0');
    std::string bufferB(kCompareBufferSize, '\0');
    for (;;) {
        a.read(bufferA.data(), static_cast<std::streamsize>(bufferA.size()));
        b.read(bufferB.data(), static_cast<std::streamsize>(bufferB.size()));
        // Unequal counts mean the files differ in length.
        if (a.gcount() != b.gcount() || a.bad() || b.bad()) return false;
        const auto count = static_cast<std::size_t>(a.gcount());
        if (bufferA.compare(0, count, bufferB, 0, count) != 0) return false;
        // A short read ends the loop, and both files must be at their end. A file of exactly 64
        // KiB gives one full read, then a read of 0 bytes from each, and counts as equal.
        if (count < bufferA.size()) return a.eof() && b.eof();
    }
}

bool isSeparatorOf(char c, char separator) {
    // With a backslash separator, a forward slash is accepted as well.
    return c == separator || (separator == '\\' && c == '/');
}

}  // namespace

bool isAbsolutePath(const std::string& path, char separator) {
    // On a slash system, only a leading separator makes a path absolute.
    if (separator != '\\') return !path.empty() && path[0] == separator;
    // C:\maps, or \\server\share: a bare \maps depends on the current drive.
    const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
                       path[1] == ':' && isSeparatorOf(path[2], separator);
    // Two leading separators, such as "\\server" or "//server", mark a network path.
    const bool network =
        path.size() >= 2 && isSeparatorOf(path[0], separator) && isSeparatorOf(path[1], separator);
    return drive || network;
}

std::optional<std::string> relativePathProblem(const ProgramState& state, char separator) {
    const auto problem = [](const std::string& path, const char* setting) {
        return "This path is not a full path, so the conversion script would not find it:\n" +
               path + "\nChoose Settings, " + setting + " and pick the folder again.";
    };
    // The converter folder, the converter and the map are checked in that order. The first one
    // that fails is reported.
    if (!isAbsolutePath(state.q3mapdir, separator))
        return problem(state.q3mapdir, "Q3Map2 Directory");
    // A converter not chosen yet shows up in the console, as it always has.
    if (!state.q3map.empty() && !isAbsolutePath(state.q3map, separator))
        return problem(state.q3map, "Q3Map2 Directory");
    if (!isAbsolutePath(state.bspPath, separator)) {
        // Any game mode other than RTCW or ET is sent to the Quake 3 setting.
        const char* setting = state.gamemode == kGameRTCW ? "RTCW Directory"
                              : state.gamemode == kGameET ? "Wolfenstein: Enemy Territory Directory"
                                                          : "Quake 3 Map Directory";
        return problem(state.bspPath, setting);
    }
    return std::nullopt;
}

WorkingCopyPlace workingCopyPlace(const std::string& bspPath, const std::string& workPath) {
    std::error_code error;
    const std::filesystem::path work = pathFromUtf8(workPath);
    // An error while reading the status also gives Free.
    if (!std::filesystem::exists(std::filesystem::symlink_status(work, error))) {
        return WorkingCopyPlace::Free;
    }
    // If equivalent fails, for example when bspPath is missing, the check falls through to the
    // byte comparison.
    if (std::filesystem::equivalent(pathFromUtf8(bspPath), work, error) && !error) {
        return WorkingCopyPlace::SameFile;
    }
    return sameBytes(bspPath, workPath) ? WorkingCopyPlace::SameContent
                                        : WorkingCopyPlace::OtherFile;
}

std::string otherFileInTheWayMessage(const std::string& workPath) {
    return "Another file already lies where the map's working copy goes:\n" + workPath +
           "\nThe decompile would overwrite it and then delete it. Move or rename that file, "
           "then decompile again.";
}

std::optional<std::string> scriptPathProblem(std::initializer_list<const std::string*> paths,
                                             const ScriptEncoder& encoder) {
    for (const std::string* path : paths) {
        // The unsafe-character check comes before encoding, so a path that fails both gets the
        // unsafe message.
        if (isUnsafeInScript(*path)) return unsafePathMessage(*path);
        if (!encoder.encode(*path)) return unencodablePathMessage(*path);
    }
    return std::nullopt;
}
