// stand-in-q3map2: does for the tests what the conversion script relies on from
// "q3map2 -convert -format map|map_bp|map_220 [-game wolf|et] PATH", and
// nothing more. It loads the map the way q3map2 names it, checks that it is a
// BSP of the game's version and writes <stem>_converted.map beside it, with a
// first line the tests can trace back to the input. Like the maintained fork's
// 2.5.17n, it prints its version first whatever its arguments, points to
// -help in its usage and lists its formats for "-help convert". Where a real
// converter's output for the map lies beside it (see replayedOutput), it
// writes that instead.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kFailure = 1;
constexpr char kBspMagic[] = "IBSP";
constexpr std::size_t kMagicSize = 4;
constexpr std::size_t kHeaderSize = kMagicSize + 4;  // the magic, then an int32 version
constexpr std::int32_t kQuake3Version = 46;
constexpr std::int32_t kWolfensteinVersion = 47;  // RTCW and Enemy Territory

#ifdef _WIN32
constexpr const char* kSeparators = "\\/";
#else
constexpr const char* kSeparators = "/";
#endif

// q3map2 cuts the extension at the last "." of the file name, never in a folder.
std::string stripExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of(kSeparators);
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::int32_t littleEndianInt32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

constexpr char kVersion[] = "2.5.17n";
constexpr char kUsage[] =
    "Usage: stand-in-q3map2 [stage] [options] mapfile\n"
    "stand-in-q3map2 -help for help\n";
constexpr char kHelpConvert[] =
    "Converting & Decompiling:\n"
    "  -convert [options] <filename.bsp>  Switch that enters this mode\n"
    "  -format <converter>       Select the converter, default ase (available: map, \n"
    "                            map_bp, map_220)\n";
const char* const kFormats[] = {"map", "map_bp", "map_220"};

// The map's entities as its entity lump (the first) holds them, without
// their brushes: a .map that a check finds sound, with every entity there.
// A map without a readable entity lump gets a worldspawn.
std::string entitiesOf(const std::vector<char>& bytes) {
    constexpr std::size_t kFirstLump = kHeaderSize;
    if (bytes.size() >= kFirstLump + 8) {
        const auto offset = static_cast<std::uint32_t>(littleEndianInt32(bytes, kFirstLump));
        const auto length = static_cast<std::uint32_t>(littleEndianInt32(bytes, kFirstLump + 4));
        if (offset <= bytes.size() && length <= bytes.size() - offset) {
            std::string entities(bytes.data() + offset, length);
            entities = entities.substr(0, entities.find('\0'));
            if (!entities.empty()) return entities;
        }
    }
    return "{\n\"classname\" \"worldspawn\"\n}\n";
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// What a real q3map2 wrote for a map of this name, kept in the folder
// "replay" beside the stand-in as replay/NAME_converted.map: the Windows
// program's pictures show real verdicts where the Linux builds cannot run.
std::optional<std::string> replayedOutput(const std::string& standInPath,
                                          const std::string& mapName) {
    std::ifstream file(folderOf(standInPath) + "/replay/" + mapName + "_converted.map",
                       std::ios::binary);
    if (!file) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

int fail(const std::string& message) {
    std::cerr << "stand-in-q3map2: " << message << '\n';
    return kFailure;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::cout << kVersion << std::endl;
    if (arguments.empty()) {
        std::cout << kUsage;
        return fail("no map given");
    }
    if (arguments == std::vector<std::string>{"-help", "convert"}) {
        std::cout << kHelpConvert;
        return 0;
    }

    std::string game = "quake3";
    bool convert = false;
    std::string format;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-convert") convert = true;
        if (arguments[i] == "-format" && i + 2 < arguments.size()) format = arguments[i + 1];
        if (arguments[i] == "-game" && i + 2 < arguments.size()) game = arguments[i + 1];
    }
    const bool knownFormat =
        std::find(std::begin(kFormats), std::end(kFormats), format) != std::end(kFormats);
    if (!convert || !knownFormat)
        return fail("only -convert -format map, map_bp or map_220 is stood in for");
    const std::map<std::string, std::int32_t> versionByGame = {
        {"quake3", kQuake3Version}, {"wolf", kWolfensteinVersion}, {"et", kWolfensteinVersion}};
    const auto expected = versionByGame.find(game);
    if (expected == versionByGame.end()) return fail("unknown game \"" + game + "\"");

    const std::string stem = stripExtension(arguments.back());
    const std::string bspPath = stem + ".bsp";
    std::ifstream bspFile(bspPath, std::ios::binary);
    if (!bspFile) return fail("cannot open " + bspPath);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(bspFile)),
                                  std::istreambuf_iterator<char>());
    if (bytes.size() < kHeaderSize || std::string(bytes.data(), kMagicSize) != kBspMagic) {
        return fail(bspPath + " is not an IBSP file");
    }
    const std::int32_t version = littleEndianInt32(bytes, kMagicSize);
    if (version != expected->second) {
        return fail(bspPath + " has BSP version " + std::to_string(version) + ", game " + game +
                    " needs " + std::to_string(expected->second));
    }

    const std::string mapPath = stem + "_converted.map";
    // A map named for a crash stands for a converter that dies half-way
    // through its output: killed here, with a status below zero on Windows.
    if (fileName(bspPath).find("crash") != std::string::npos) {
        std::ofstream(mapPath, std::ios::binary) << "// half a map";
        std::cout.flush();
#ifdef _WIN32
        std::_Exit(static_cast<int>(0xC0000005u));
#else
        std::raise(SIGKILL);
#endif
    }
    std::ofstream mapFile(mapPath, std::ios::binary | std::ios::trunc);
    if (const auto replayed = replayedOutput(argv[0], fileName(stem))) {
        mapFile << *replayed;
        mapFile.close();
        if (!mapFile) return fail("cannot write " + mapPath);
        std::cout << "stand-in-q3map2: wrote " << mapPath << " as a real converter did\n";
        return 0;
    }
    mapFile << "// stand-in-q3map2 converted " << fileName(bspPath) << ", " << bytes.size()
            << " bytes, IBSP version " << version << ", game " << game
            << (format == "map" ? "" : ", format " + format) << "\n"
            << entitiesOf(bytes);
    mapFile.close();
    if (!mapFile) return fail("cannot write " + mapPath);
    std::cout << "stand-in-q3map2: wrote " << mapPath << '\n';
    return 0;
}
