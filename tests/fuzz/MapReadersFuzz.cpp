// libFuzzer target for the readers of outside files: a .bsp's lumps,
// entities and world drawn from above, and a .map's structure. Every input is read as both, whole
// and cut short, since a map cut off by an interrupted download or a full disk is the damage seen
// most.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "maps/BspReader.h"
#include "maps/BspWorld.h"
#include "maps/LoneBraceMender.h"
#include "maps/MapReader.h"
#include "preview/TopDownDrawing.h"

namespace {

void readBoth(std::string_view bytes) {
    const BspContents bsp = bspContentsOf(bytes);
    for (const BspEntity& entity : bsp.entities)
        if (entity.model < -1) __builtin_trap();
    // Small, so the runs stay many; the rasteriser's bounds are the same at any size.
    constexpr int kFuzzDrawingSide = 32;
    const RgbaImage drawing = drawFromAbove(bspWorldOf(bytes), kFuzzDrawingSide);
    if (drawing.pixels.size() != std::size_t(drawing.width) * drawing.height * 4) __builtin_trap();
    const MapContents map = readMapText(bytes);
    if (map.onlyLoneBraces() && !readMapText(withoutLoneBraces(bytes, map.loneBraces)).sound())
        __builtin_trap();  // a mend must leave a sound map
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readBoth(bytes);
    readBoth(bytes.substr(0, size / 2));
    if (size > 0) readBoth(bytes.substr(0, size - 1));
    return 0;
}
