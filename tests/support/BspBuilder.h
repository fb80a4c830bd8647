/*
 * Assembles a small IBSP map file in memory from the fields a test sets, every number
 * little-endian. bytes() fills the 17 lumps in their fixed order and leaves empty every lump it
 * does not write. It then writes the "IBSP" magic, the version and each lump's offset and length,
 * followed by the lumps back to back. The surface lump holds the surfaceTypes records first and
 * the records of surfaces after them, so the first Surface's index equals the size of
 * surfaceTypes.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

// Writes a small Quake 3 engine map: the lumps the checks read (entities,
// models, brushes, surfaces), every other lump empty.
struct BspBuilder {
    // A model record: its surfaces and brushes as ranges into those lumps, with bounds left zero.
    struct Model {
        std::int32_t firstSurface = 0;
        std::int32_t surfaces = 0;
        std::int32_t firstBrush = 0;
        std::int32_t brushes = 0;
    };

    std::int32_t version = 46;
    std::string entities;
    std::vector<Model> models;
    // Only the number of brushes matters; each one is written as 12 zero bytes.
    std::int32_t brushCount = 0;
    std::vector<std::int32_t> surfaceTypes;  // 1 planar, 2 patch, 3 triangle soup, ...

    // Surfaces with their geometry, written after those of surfaceTypes.
    struct Surface {
        std::int32_t type = 1;
        std::int32_t firstVertex = 0;
        std::int32_t vertexCount = 0;
        std::int32_t firstIndex = 0;
        std::int32_t indexCount = 0;
        std::int32_t patchWidth = 0;
        std::int32_t patchHeight = 0;
    };
    struct Vertex {
        float x = 0, y = 0, z = 0;
        float normalZ = 1;  // facing up unless said otherwise
    };
    std::vector<Surface> surfaces;
    std::vector<Vertex> vertices;
    std::vector<std::int32_t> indexes;

    std::string bytes() const {
        // Record sizes: a model is 24 bytes of bounds plus four ints, a surface 104 bytes ending
        // with patch width and height.
        constexpr int kLumps = 17;
        constexpr int kModelSize = 40;
        constexpr int kBrushSize = 12;
        constexpr int kSurfaceSize = 104;
        std::vector<std::string> lumps(kLumps);
        lumps[0] = entities + '\0';
        for (const Model& model : models) {
            std::string record(kModelSize - 16, '\0');  // bounds
            for (std::int32_t value :
                 {model.firstSurface, model.surfaces, model.firstBrush, model.brushes})
                record += number(value);
            lumps[7] += record;
        }
        lumps[8] = std::string(static_cast<std::size_t>(brushCount) * kBrushSize, '\0');
        for (std::int32_t type : surfaceTypes) {
            // Shader 0, fog -1, then the type; every other field of the 104 bytes is zero.
            std::string record = number(0) + number(-1) + number(type);
            record.resize(kSurfaceSize, '\0');
            lumps[13] += record;
        }
        for (const Surface& surface : surfaces) {
            std::string record = number(0) + number(-1) + number(surface.type) +
                                 number(surface.firstVertex) + number(surface.vertexCount) +
                                 number(surface.firstIndex) + number(surface.indexCount);
            // Fields up to the patch size are zero-padded to 96 bytes, so width and height land in
            // the record's last 8 bytes.
            record.resize(kSurfaceSize - 8, '\0');
            lumps[13] += record + number(surface.patchWidth) + number(surface.patchHeight);
        }
        constexpr int kVertexSize = 44;
        constexpr int kVertexNormal = 28;
        for (const Vertex& vertex : vertices) {
            std::string record = real(vertex.x) + real(vertex.y) + real(vertex.z);
            // Pads to 36 bytes: position 12, texture and lightmap coordinates 16, normal x and y
            // 8; normal z then fills bytes 36 to 39 and the colour bytes stay zero.
            record.resize(kVertexNormal + 8,
                          '\0');  // texture and lightmap coordinates, normal x, y
            record += real(vertex.normalZ);
            record.resize(kVertexSize, '\0');
            lumps[10] += record;
        }
        for (std::int32_t index : indexes) lumps[11] += number(index);
        std::string file = "IBSP" + number(version);
        // Lumps start after the 8 bytes of magic and version and the 17 eight-byte directory
        // entries: 8 + 136 = 144. With only an empty entities string, lump 0 is one byte at 144
        // and every later lump is empty at offset 145.
        std::int32_t offset = 8 + kLumps * 8;
        for (const std::string& lump : lumps) {
            file += number(offset) + number(static_cast<std::int32_t>(lump.size()));
            offset += static_cast<std::int32_t>(lump.size());
        }
        for (const std::string& lump : lumps) file += lump;
        return file;
    }

    static std::string real(float value) {
        // Writes the float's IEEE bit pattern, so 1.0f becomes the bytes 00 00 80 3f.
        return number(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
    }

    static std::string number(std::int32_t value) {
        // Low byte first: 46 becomes 2e 00 00 00 and -1 four 0xff bytes.
        const auto bits = static_cast<std::uint32_t>(value);
        return {static_cast<char>(bits & 0xff), static_cast<char>(bits >> 8 & 0xff),
                static_cast<char>(bits >> 16 & 0xff), static_cast<char>(bits >> 24 & 0xff)};
    }
};
