#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "maps/BspHeader.h"

// The lumps of a Quake 3 engine map that the readers here use, and the layout
// of their records, the same in IBSP 46 and 47.

inline constexpr std::size_t kEntitiesLump = 0;
inline constexpr std::size_t kShadersLump = 1;
inline constexpr std::size_t kModelsLump = 7;
inline constexpr std::size_t kBrushesLump = 8;
inline constexpr std::size_t kVerticesLump = 10;
inline constexpr std::size_t kIndexesLump = 11;
inline constexpr std::size_t kSurfacesLump = 13;

// A model: mins, maxs, first and count of surfaces, of brushes.
inline constexpr std::size_t kModelSize = 40;
inline constexpr std::size_t kModelFirstSurface = 24;
inline constexpr std::size_t kModelSurfaceCount = 28;
inline constexpr std::size_t kModelFirstBrush = 32;
inline constexpr std::size_t kModelBrushCount = 36;

// A brush: first side, side count, shader.
inline constexpr std::size_t kBrushSize = 12;

// A draw surface: shader, fog, type, its vertices and indexes, ... and a
// patch's width and height.
inline constexpr std::size_t kSurfaceSize = 104;
inline constexpr std::size_t kSurfaceType = 8;
inline constexpr std::size_t kSurfaceFirstVertex = 12;
inline constexpr std::size_t kSurfaceVertexCount = 16;
inline constexpr std::size_t kSurfaceFirstIndex = 20;
inline constexpr std::size_t kSurfaceIndexCount = 24;
inline constexpr std::size_t kSurfacePatchWidth = 96;
inline constexpr std::size_t kSurfacePatchHeight = 100;

enum BspSurfaceType : std::int32_t {
    kPlanarSurface = 1,
    kPatchSurface = 2,
    kTriangleSoupSurface = 3
};

// The little-endian 32-bit number at `at` in a lump; the caller has checked
// that four bytes are there.
inline std::int32_t int32At(std::string_view bytes, std::size_t at) {
    return littleEndian32(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}
