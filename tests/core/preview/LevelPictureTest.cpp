/*
 * Checks how previewOf finds a level picture for a map by its name, in any case. It looks in the
 * map's own archive, in another archive of the same folder, or in a levelshots folder on disk,
 * passes over pictures that fail to decode, and otherwise draws the map. decodePicture is checked
 * on its own: it gives RGBA rows, or an empty image for bytes that are no picture. GameFolder
 * builds the baseq3 tree that the sources point into.
 */
#include <gtest/gtest.h>

#include "PreviewFixture.h"
#include "TempFolder.h"
#include "ZipBuilder.h"
#include "preview/MapPreview.h"
#include "preview/PictureDecoding.h"

namespace {

namespace fs = std::filesystem;

// An uncompressed true-colour TGA of 2 x 1 pixels: red, then blue.
std::string twoPixelTga() {
    // An 18-byte header, zero except for the fields set below; width and height are little-endian,
    // so byte 12 alone makes a width of 2.
    std::string tga(18, '\0');
    tga[2] = 2;                                               // true colour, uncompressed
    tga[12] = 2;                                              // width
    tga[14] = 1;                                              // height
    tga[16] = 24;                                             // bits a pixel
    tga[17] = 0x20;                                           // top row first
    return tga + std::string("\x00\x00\xff\xff\x00\x00", 6);  // stored blue, green, red
}

// Starts with the bytes a JPEG starts with, so it is taken for one and then fails to decode.
const std::string kBrokenJpeg = std::string("\xff\xd8\xff\xe0", 4) + "not really a jpeg";

std::string pixelsOf(const RgbaImage& image) {
    // Writes "WxH", then each pixel's four values joined by commas, with pixels split by spaces.
    std::string text = std::to_string(image.width) + "x" + std::to_string(image.height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        text += (i % 4 ? "," : " ") + std::to_string(image.pixels[i]);
    return text;
}

// A game folder: baseq3/ with its archives and maps/ below it.
struct GameFolder {
    TempFolder root{"corvane-preview"};
    fs::path base = root.path() / "baseq3";
    fs::path maps = base / "maps";
    GameFolder() { fs::create_directories(maps); }

    std::string archive(const std::string& name, const std::vector<ZipEntrySpec>& entries) {
        writeBytes(base / name, zipArchive(entries));
        return (base / name).string();
    }
    std::string file(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        writeBytes(path, bytes);
        return path.string();
    }
};

TEST(LevelPicture, TheDecoderGivesRgbaRowsAndRefusesWhatIsNoPicture) {
    // The stored bytes 00 00 ff are blue 0, green 0, red 255, so the first pixel reads 255,0,0
    // with an alpha of 255 added; top-row-first keeps the pixels in stored order.
    EXPECT_EQ(pixelsOf(decodePicture(twoPixelTga())), "2x1 255,0,0,255 0,0,255,255");
    std::string noPixels = twoPixelTga();
    // A width of zero leaves no pixels, and that too must decode as empty.
    noPixels[12] = 0;
    for (const std::string& bytes :
         {std::string(), kBrokenJpeg, std::string("plain text"), noPixels})
        EXPECT_TRUE(decodePicture(bytes).empty()) << bytes;
}

TEST(LevelPicture, IsFoundInTheMapsArchiveTheFoldersArchivesOrALevelshotsFolder) {
    const std::string map = rectangleMap().bytes();
    GameFolder game;
    const std::string own = game.archive("pak0.pk3", {{"maps/own.bsp", map},
                                                      {"LevelShots/OWN.TGA", twoPixelTga()},
                                                      {"maps/other.bsp", map},
                                                      {"maps/loose.bsp", map},
                                                      {"maps/none.bsp", map}});
    game.archive("zz-pictures.pk3", {{"levelshots/other.tga", twoPixelTga()}});
    const std::string looseMap = game.file(game.maps / "loose.bsp", map);
    game.file(game.base / "levelshots" / "Loose.Tga", twoPixelTga());
    const std::string listed = game.maps.string();

    struct Case {
        const char* name;
        PreviewSource source;
        MapPreview::Kind kind;
        const char* caption;
    };
    // own.bsp finds LevelShots/OWN.TGA despite the capitals. other.bsp finds its picture only in
    // zz-pictures.pk3. loose.bsp, a file in maps, finds levelshots/Loose.Tga on disk. none.bsp has
    // no picture and is drawn. Each caption carries the map's size in units.
    const Case cases[] = {
        {"in its own archive, named in capitals", archived(own, "maps/own.bsp", listed),
         MapPreview::Kind::LevelPicture, "level picture, 1024 x 512 units"},
        {"in another archive of the folder", archived(own, "maps/other.bsp", listed),
         MapPreview::Kind::LevelPicture, "level picture, 1024 x 512 units"},
        {"a loose map's, in a levelshots folder", loose(looseMap, listed),
         MapPreview::Kind::LevelPicture, "level picture, 1024 x 512 units"},
        {"none anywhere", archived(own, "maps/none.bsp", listed), MapPreview::Kind::Drawing,
         "drawn from the map, 1024 x 512 units"},
    };
    for (const Case& c : cases) {
        const MapPreview preview = previewOf(c.source);
        EXPECT_EQ(preview.kind, c.kind) << c.name;
        EXPECT_EQ(preview.caption, c.caption) << c.name;
        if (c.kind == MapPreview::Kind::LevelPicture) {
            EXPECT_EQ(pixelsOf(preview.picture), "2x1 255,0,0,255 0,0,255,255") << c.name;
        }
    }
}

TEST(LevelPicture, ABrokenPictureGivesWayToTheNextOrToTheDrawing) {
    const std::string map = rectangleMap().bytes();
    GameFolder game;
    const std::string own =
        game.archive("pak0.pk3", {{"maps/next.bsp", map},
                                  {"levelshots/next.jpg", kBrokenJpeg},
                                  {"maps/drawn.bsp", map},
                                  {"levelshots/drawn.jpg", kBrokenJpeg},
                                  {"levelshots/drawn.png", "\x89PNG\r\n\x1a\n cut"}});
    game.file(game.base / "levelshots" / "next.tga", twoPixelTga());
    const std::string listed = game.maps.string();

    // next.jpg in the archive fails to decode, so the search goes on to levelshots/next.tga on
    // disk. For drawn.bsp both the .jpg and the cut .png fail, leaving the drawing.
    const MapPreview next = previewOf(archived(own, "maps/next.bsp", listed));
    EXPECT_EQ(next.kind, MapPreview::Kind::LevelPicture);
    EXPECT_EQ(pixelsOf(next.picture), "2x1 255,0,0,255 0,0,255,255");
    const MapPreview drawn = previewOf(archived(own, "maps/drawn.bsp", listed));
    EXPECT_EQ(drawn.kind, MapPreview::Kind::Drawing);
    EXPECT_EQ(drawn.caption, "drawn from the map, 1024 x 512 units");
}

TEST(LevelPicture, ADamagedMapWithAPictureShowsThePictureWithoutASize) {
    GameFolder game;
    const std::string own =
        game.archive("pak0.pk3", {{"maps/cut.bsp", rectangleMap().bytes().substr(0, 100)},
                                  {"levelshots/cut.tga", twoPixelTga()},
                                  {"maps/gone.bsp", "IBSP"}});
    const std::string listed = game.maps.string();
    // A .bsp cut to 100 bytes gives no size, so the caption drops the size but the picture still
    // shows. A .bsp of four bytes with no picture, or a map that is no file, gives no preview.
    EXPECT_EQ(previewOf(archived(own, "maps/cut.bsp", listed)).caption, "level picture");
    EXPECT_EQ(previewOf(archived(own, "maps/gone.bsp", listed)).caption, "no preview");
    EXPECT_EQ(previewOf(loose((game.maps / "missing.bsp").string(), listed)).caption, "no preview");
}

}  // namespace
