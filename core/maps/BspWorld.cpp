/*
 * Collects the upward-facing geometry of a map's world model as a flat list of triangle corners,
 * three per triangle, and the box around them. bspWorldOf checks the world model against the
 * surfaces lump and feeds each of its surfaces to WorldReader. WorldReader drops sky and unseen
 * shaders, turns planar and triangle-soup surfaces into their indexed triangles and patches into a
 * grid, and keeps a triangle only when it faces up enough and has finite corners. measure then
 * sets mins and maxs from the collected points.
 */
#include "maps/BspWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "maps/BspHeader.h"
#include "maps/BspLumps.h"

namespace {

// A shader: its name, then its surface flags.
constexpr std::size_t kShaderSize = 72;
// The flags follow the 64-byte name within each 72-byte record.
constexpr std::size_t kShaderSurfaceFlags = 64;
// The sky, and surfaces never drawn: a sky box's floor would cover the map.
constexpr std::int32_t kSkyOrUnseen = 0x4 | 0x80;
// A vertex: position, texture and lightmap coordinates, normal, colour.
constexpr std::size_t kVertexSize = 44;
// The position is at 0, texture at 12, lightmap at 20 and the normal at 28, so the normal's z is
// the third float there.
constexpr std::size_t kVertexNormalZ = 36;
// A face that looks up at least this much (the cosine of 72 degrees from the
// vertical) is a floor, a roof or a slope; walls, ceilings and the sky box's
// inner faces are left out, or they would hide the map under them.
constexpr float kFacingUp = 0.3f;

float floatAt(std::string_view bytes, std::size_t at) {
    // The bits are reinterpreted, not converted, so the stored float comes back as it was written.
    return std::bit_cast<float>(static_cast<std::uint32_t>(int32At(bytes, at)));
}

class WorldReader {
  public:
    WorldReader(std::string_view shaders, std::string_view vertices, std::string_view indexes,
                BspWorld& world)
        : shaders_(shaders), vertices_(vertices), indexes_(indexes), world_(world) {}

    void addSurface(std::string_view surface) {
        const std::int64_t shader = int32At(surface, 0);
        // Only a shader index inside the shaders lump can skip a surface; an out-of-range index
        // leaves the surface drawn.
        if (shader >= 0 && shader < static_cast<std::int64_t>(shaders_.size() / kShaderSize) &&
            int32At(shaders_,
                    static_cast<std::size_t>(shader) * kShaderSize + kShaderSurfaceFlags) &
                kSkyOrUnseen)
            return;
        const std::int64_t firstVertex = int32At(surface, kSurfaceFirstVertex);
        const std::int64_t vertexCount = int32At(surface, kSurfaceVertexCount);
        // Keeps every vertex the surface names inside the vertices lump, so pointAt and normalZAt
        // stay in range.
        if (firstVertex < 0 || vertexCount < 0 ||
            firstVertex + vertexCount > static_cast<std::int64_t>(vertexTotal()))
            return;
        switch (int32At(surface, kSurfaceType)) {
            case kPlanarSurface:
            case kTriangleSoupSurface:
                addIndexed(surface, firstVertex, vertexCount);
                break;
            case kPatchSurface:
                addGrid(surface, firstVertex, vertexCount);
                break;
            default:
                break;  // flares and foliage have no extent worth drawing
        }
    }

  private:
    std::size_t vertexTotal() const { return vertices_.size() / kVertexSize; }

    void addIndexed(std::string_view surface, std::int64_t firstVertex, std::int64_t vertexCount) {
        const std::int64_t firstIndex = int32At(surface, kSurfaceFirstIndex);
        const std::int64_t indexCount = int32At(surface, kSurfaceIndexCount);
        if (firstIndex < 0 || indexCount < 0 ||
            firstIndex + indexCount > static_cast<std::int64_t>(indexes_.size() / 4))
            return;
        // Indexes come in threes, relative to firstVertex. One or two left over are ignored, and a
        // triangle naming a vertex outside the surface is skipped.
        for (std::int64_t i = 0; i + 2 < indexCount; i += 3) {
            std::int64_t corners[3];
            for (int c = 0; c < 3; ++c)
                corners[c] = int32At(indexes_, static_cast<std::size_t>(firstIndex + i + c) * 4);
            if (std::all_of(corners, corners + 3,
                            [&](std::int64_t k) { return k >= 0 && k < vertexCount; }))
                addTriangle(firstVertex + corners[0], firstVertex + corners[1],
                            firstVertex + corners[2]);
        }
    }

    void addGrid(std::string_view surface, std::int64_t firstVertex, std::int64_t vertexCount) {
        const std::int64_t width = int32At(surface, kSurfacePatchWidth);
        const std::int64_t height = int32At(surface, kSurfacePatchHeight);
        // A patch lays out width × height vertices in rows; a grid smaller than 2 × 2 has no cell.
        if (width < 2 || height < 2 || width * height > vertexCount) return;
        for (std::int64_t row = 0; row + 1 < height; ++row)
            for (std::int64_t column = 0; column + 1 < width; ++column) {
                const std::int64_t corner = firstVertex + row * width + column;
                // Each cell splits into two triangles. For width 3 and height 2, row 0 column 1
                // has corner firstVertex + 1 and gives (1, 2, 4) and (2, 5, 4), as offsets from
                // firstVertex.
                addTriangle(corner, corner + 1, corner + width);
                addTriangle(corner + 1, corner + width + 1, corner + width);
            }
    }

    void addTriangle(std::int64_t a, std::int64_t b, std::int64_t c) {
        // The z values of the three normals are averaged against kFacingUp. For example, 0.2, 0.3
        // and 0.3 sum to 0.8, below 0.9, so that triangle is dropped. A non-finite normal counts
        // as 0.
        if (normalZAt(a) + normalZAt(b) + normalZAt(c) < 3 * kFacingUp) return;
        BspPoint corners[3] = {pointAt(a), pointAt(b), pointAt(c)};
        for (const BspPoint& p : corners)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
        for (const BspPoint& p : corners) world_.triangles.push_back(p);
    }

    float normalZAt(std::int64_t vertex) const {
        const float z =
            floatAt(vertices_, static_cast<std::size_t>(vertex) * kVertexSize + kVertexNormalZ);
        return std::isfinite(z) ? z : 0;
    }

    BspPoint pointAt(std::int64_t vertex) const {
        const std::size_t at = static_cast<std::size_t>(vertex) * kVertexSize;
        return {floatAt(vertices_, at), floatAt(vertices_, at + 4), floatAt(vertices_, at + 8)};
    }

    std::string_view shaders_;
    std::string_view vertices_;
    std::string_view indexes_;
    BspWorld& world_;
};

void measure(BspWorld& world) {
    // With no triangles, mins and maxs keep their defaults.
    if (world.triangles.empty()) return;
    world.mins = world.maxs = world.triangles.front();
    for (const BspPoint& p : world.triangles) {
        world.mins = {std::min(world.mins.x, p.x), std::min(world.mins.y, p.y),
                      std::min(world.mins.z, p.z)};
        world.maxs = {std::max(world.maxs.x, p.x), std::max(world.maxs.y, p.y),
                      std::max(world.maxs.z, p.z)};
    }
}

BspWorld failed(std::string why) {
    BspWorld world;
    world.failure = std::move(why);
    return world;
}

}  // namespace

BspWorld bspWorldOf(std::string_view bytes) {
    const BspHeader header = bspHeaderOf(bytes, bytes.size());
    if (header.kind != BspHeader::Kind::Quake3 && header.kind != BspHeader::Kind::WolfEngine)
        return failed("not a readable Quake 3 engine map");
    const auto lump = [&](std::size_t index) {
        return bytes.substr(header.lumps[index].offset, header.lumps[index].length);
    };
    const std::string_view models = lump(kModelsLump);
    const std::string_view surfaces = lump(kSurfacesLump);
    // Model 0 is the world, so at least one model record is needed.
    if (models.size() < kModelSize || surfaces.size() % kSurfaceSize != 0)
        return failed("the map has no world model");
    const std::int64_t firstSurface = int32At(models, kModelFirstSurface);
    const std::int64_t surfaceCount = int32At(models, kModelSurfaceCount);
    if (firstSurface < 0 || surfaceCount < 0 ||
        firstSurface + surfaceCount > static_cast<std::int64_t>(surfaces.size() / kSurfaceSize))
        return failed("the world model reaches past its surfaces");

    BspWorld world;
    WorldReader reader(lump(kShadersLump), lump(kVerticesLump), lump(kIndexesLump), world);
    // Each surface record is handed over as its own 104-byte slice.
    for (std::int64_t s = firstSurface; s < firstSurface + surfaceCount; ++s)
        reader.addSurface(
            surfaces.substr(static_cast<std::size_t>(s) * kSurfaceSize, kSurfaceSize));
    measure(world);
    return world;
}
