// The preview pane's two kinds of work, each against reading the same file's
// bytes (readWholeFile, from the page cache), the least any preview has to
// do: drawing a 10 MB .bsp from above, and decoding a 512 x 512 level picture
// (a JPEG of a photograph's detail, and an uncompressed TGA as games ship).
#include <cmath>
#include <filesystem>
#include <fstream>

#include "BspBuilder.h"
#include "RatioReporter.h"
#include "TempFolder.h"
#include "maps/WholeFile.h"
#include "preview/MapPreview.h"
#include "preview/PictureDecoding.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// 180 × 180 = 32,400 quads, each with its own four vertices: 129,600 vertices in all.
constexpr int kGridSide = 180;  // 32,400 quads of their own 4 corners: about 10 MB
constexpr int kPictureSide = 512;
constexpr int kJpegQuality = 90;
constexpr int kRepetitions = 10;
// 100 ms to draw, 20 ms to decode, on the machine of docs/benchmarks.md.
constexpr double kDrawTarget = 25.0;
// Decoding may take up to 400 times reading the JPEG's bytes and 100 times the TGA's, which is
// larger and needs no inflating.
constexpr double kJpegTarget = 400.0;
constexpr double kTgaTarget = 100.0;

// A hilly terrain of separate quads, each a planar surface, as a compiler
// leaves a large outdoor map.
std::string bigBsp() {
    BspBuilder bsp;
    // A single worldspawn entity is enough entity text.
    bsp.entities = "{\n\"classname\" \"worldspawn\"\n}\n";
    // Two triangles over corners 0-1-2 and 0-2-3, the six indexes every quad below reuses.
    bsp.indexes = {0, 1, 2, 0, 2, 3};
    constexpr float kQuad = 64;
    // Heights stay within ±256 units; neighbouring quads compute their shared corners alike, so
    // the terrain has no gaps.
    const auto height = [](int x, int y) {
        return float(256 * std::sin(x * 0.05) * std::cos(y * 0.07));
    };
    for (int y = 0; y < kGridSide; ++y)
        for (int x = 0; x < kGridSide; ++x) {
            // The quad at (x, y) starts at vertex 4 × (y × 180 + x): quad (2, 1) starts at 728.
            const auto first = static_cast<std::int32_t>(bsp.vertices.size());
            // The corners go round the quad in order, so the two triangles above cover it without
            // overlap.
            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
                bsp.vertices.push_back(
                    {(x + dx) * kQuad, (y + dy) * kQuad, height(x + dx, y + dy)});
            bsp.surfaces.push_back({1, first, 4, 0, 6});
        }
    // One model spanning all 32,400 surfaces.
    bsp.models = {{0, kGridSide * kGridSide, 0, 0}};
    return bsp.bytes();
}

std::vector<std::uint8_t> detailedPicture() {
    std::vector<std::uint8_t> rgb(std::size_t(kPictureSide) * kPictureSide * 3);
    for (int y = 0; y < kPictureSide; ++y)
        for (int x = 0; x < kPictureSide; ++x) {
            // Rows of 512 pixels, 3 bytes each: pixel (1, 2) starts at (2 × 512 + 1) × 3 = 3075.
            std::uint8_t* pixel = &rgb[(std::size_t(y) * kPictureSide + x) * 3];
            pixel[0] = std::uint8_t(x ^ y);
            pixel[1] = std::uint8_t((x * 7 + y * 13) % 256);
            pixel[2] = std::uint8_t(128 + 127 * std::sin(x * 0.1 + y * 0.03));
        }
    return rgb;
}

// stb's write callback: appends each chunk to the std::string passed as context.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
}

struct Files {
    TempFolder folder{"corvane-bench-preview"};
    // Members are initialised in order, so folder exists before the paths are made from it.
    std::string bsp = folder / "big.bsp";
    std::string jpeg = folder / "levelshot.jpg";
    std::string tga = folder / "levelshot.tga";

    Files() {
        std::ofstream(bsp, std::ios::binary) << bigBsp();
        const std::vector<std::uint8_t> rgb = detailedPicture();
        std::string jpegBytes;
        stbi_write_jpg_to_func(appendBytes, &jpegBytes, kPictureSide, kPictureSide, 3, rgb.data(),
                               kJpegQuality);
        std::ofstream(jpeg, std::ios::binary) << jpegBytes;
        std::string tgaBytes;
        // Run-length encoding off, so the TGA is stored uncompressed.
        stbi_write_tga_with_rle = 0;
        stbi_write_tga_to_func(appendBytes, &tgaBytes, kPictureSide, kPictureSide, 3, rgb.data());
        std::ofstream(tga, std::ios::binary) << tgaBytes;
    }
};

const Files& files() {
    // Built on the first call and kept for the rest of the run.
    static const Files made;
    return made;
}

// Bytes processed are iterations times the file's size, so the table shows a throughput: 100
// iterations of a 10 MB file count 1 GB.
void setBytes(benchmark::State& bench, const std::string& path) {
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_DrawBsp(benchmark::State& bench) {
    for (auto _ : bench) {
        // The file is read inside each iteration, so the drawing includes the same read the floor
        // measures.
        const MapPreview preview = drawnPreviewOf(readWholeFile(files().bsp).bytes);
        if (preview.kind != MapPreview::Kind::Drawing) {
            bench.SkipWithError("the map was not drawn");
            break;
        }
    }
    setBytes(bench, files().bsp);
}
BENCHMARK(BM_DrawBsp)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_ReadBsp(benchmark::State& bench) {
    for (auto _ : bench) benchmark::DoNotOptimize(readWholeFile(files().bsp).bytes.data());
    setBytes(bench, files().bsp);
}
BENCHMARK(BM_ReadBsp)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void decode(benchmark::State& bench, const std::string& path) {
    for (auto _ : bench) {
        const RgbaImage image = decodePicture(readWholeFile(path).bytes);
        // A width other than 512 marks a picture that did not decode.
        if (image.width != kPictureSide) {
            bench.SkipWithError("the picture did not decode");
            break;
        }
    }
    setBytes(bench, path);
}

// The floor: the same read with nothing done to the bytes.
void read(benchmark::State& bench, const std::string& path) {
    for (auto _ : bench) benchmark::DoNotOptimize(readWholeFile(path).bytes.data());
    setBytes(bench, path);
}

void BM_DecodeJpeg(benchmark::State& bench) {
    decode(bench, files().jpeg);
}
void BM_ReadJpeg(benchmark::State& bench) {
    read(bench, files().jpeg);
}
void BM_DecodeTga(benchmark::State& bench) {
    decode(bench, files().tga);
}
void BM_ReadTga(benchmark::State& bench) {
    read(bench, files().tga);
}
BENCHMARK(BM_DecodeJpeg)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadJpeg)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTga)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTga)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Each pair sets a drawing or decoding against reading the same file's bytes.
    RatioReporter reporter({{"BM_DrawBsp", "BM_ReadBsp", kDrawTarget},
                            {"BM_DecodeJpeg", "BM_ReadJpeg", kJpegTarget},
                            {"BM_DecodeTga", "BM_ReadTga", kTgaTarget}});
    return runWithRatios(argc, argv, reporter, kInterleavedRepetitions);
}
