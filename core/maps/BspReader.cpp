/*
 * Turns the bytes of a Quake 3 engine map into its entities, with the brushes and patches each
 * one's model holds, plus the models no entity uses. bspContentsOf checks the header, slices the
 * models, surfaces and brushes lumps, and checks that they hold whole records. readModels then
 * counts each model, and EntityLumpParser pulls classname and model from the entity text. Entities
 * are matched to models by their "*N" value. Each failed check returns a failure text instead of
 * partial contents.
 */
#include "maps/BspReader.h"

#include <charconv>

#include "maps/BspHeader.h"
#include "maps/BspLumps.h"
#include "maps/WholeFile.h"

namespace {

constexpr std::string_view kDamaged = "the .bsp is damaged: ";

BspContents failed(std::string why) {
    BspContents contents;
    contents.failure = std::move(why);
    return contents;
}

struct BspModel {
    std::size_t brushes = 0;
    std::size_t patches = 0;
};

struct EntityText {
    std::string classname;
    std::string model;
};

// The entity lump: blocks of quoted keys and values, as the engine parses it.
// A value may hold braces; the lump may end in a zero byte.
class EntityLumpParser {
  public:
    explicit EntityLumpParser(std::string_view text) : text_(text) {}

    bool parse(std::vector<EntityText>& entities) {
        for (;;) {
            skipSpace();
            // The end of the text, or a zero byte, ends the list successfully; a block cut before
            // its closing brace fails below.
            if (at_ == text_.size() || text_[at_] == '\0') return true;
            // Anything but an opening brace between blocks makes the lump garbled.
            if (text_[at_++] != '{') return false;
            EntityText entity;
            for (;;) {
                skipSpace();
                if (at_ == text_.size()) return false;
                if (text_[at_] == '}') {
                    ++at_;
                    break;
                }
                std::string_view key;
                std::string_view value;
                if (!quoted(key)) return false;
                skipSpace();
                if (!quoted(value)) return false;
                // Other keys are read and dropped; a key given twice keeps its last value.
                if (key == "classname") entity.classname = value;
                if (key == "model") entity.model = value;
            }
            entities.push_back(std::move(entity));
        }
    }

  private:
    void skipSpace() {
        // Bytes up to the space character are skipped. They are read unsigned so that UTF-8 bytes
        // are not taken for space. A zero byte is kept so that parse can see it.
        while (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) <= ' ' &&
               text_[at_] != '\0')
            ++at_;
    }

    bool quoted(std::string_view& word) {
        if (at_ == text_.size() || text_[at_] != '"') return false;
        // A value runs to the next quote, with no escapes, so braces inside it are kept as text.
        const std::size_t end = text_.find('"', at_ + 1);
        if (end == std::string_view::npos) return false;
        word = text_.substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// There is no bounds check here; callers keep record below the lump's record count.
std::int32_t field(std::string_view lump, std::size_t record, std::size_t size, std::size_t at) {
    return int32At(lump, record * size + at);
}

// Each model's brushes, and its patches: its surfaces of the patch type.
bool readModels(std::string_view models, std::string_view surfaces, std::size_t brushCount,
                std::vector<BspModel>& out) {
    const std::size_t surfaceCount = surfaces.size() / kSurfaceSize;
    for (std::size_t m = 0; m < models.size() / kModelSize; ++m) {
        const std::int64_t firstSurface = field(models, m, kModelSize, kModelFirstSurface);
        const std::int64_t surfaceTotal = field(models, m, kModelSize, kModelSurfaceCount);
        const std::int64_t firstBrush = field(models, m, kModelSize, kModelFirstBrush);
        const std::int64_t brushTotal = field(models, m, kModelSize, kModelBrushCount);
        // The fields are widened to 64 bits so the sums cannot overflow. With 12 brushes, a model
        // with first brush 10 and 5 brushes reaches 15 and fails.
        if (firstSurface < 0 || surfaceTotal < 0 || firstBrush < 0 || brushTotal < 0 ||
            static_cast<std::uint64_t>(firstSurface + surfaceTotal) > surfaceCount ||
            static_cast<std::uint64_t>(firstBrush + brushTotal) > brushCount)
            return false;
        BspModel model{static_cast<std::size_t>(brushTotal), 0};
        for (auto s = firstSurface; s < firstSurface + surfaceTotal; ++s)
            if (field(surfaces, static_cast<std::size_t>(s), kSurfaceSize, kSurfaceType) ==
                kPatchSurface)
                ++model.patches;
        out.push_back(model);
    }
    return true;
}

// "*N" names model N; anything else names no model of the map.
int modelNumber(std::string_view value) {
    if (!value.starts_with('*')) return -1;
    int number = -1;
    const auto [end, error] =
        std::from_chars(value.data() + 1, value.data() + value.size(), number);
    // "*3" gives 3. "*3a" stops early, "*" fails to parse, and "*-1" parses as negative, so each
    // of those gives -1.
    return error == std::errc() && end == value.data() + value.size() && number >= 0 ? number : -1;
}

}  // namespace

BspContents bspContentsOf(std::string_view bytes) {
    // The whole file is in memory, so its size is the byte count.
    const BspHeader header = bspHeaderOf(bytes, bytes.size());
    switch (header.kind) {
        case BspHeader::Kind::Quake3:
        case BspHeader::Kind::WolfEngine:
            break;
        case BspHeader::Kind::Damaged:
            return failed(std::string(kDamaged) + "its lumps reach past its end");
        case BspHeader::Kind::OtherGame:
            return failed(describeForeignMap(header));
        case BspHeader::Kind::NotAMap:
        case BspHeader::Kind::Unreadable:
            return failed("not a Quake 3 engine map");
    }
    // bspHeaderOf has checked that every lump lies inside the bytes, so these slices stay in
    // range.
    const auto lump = [&](std::size_t index) {
        return bytes.substr(header.lumps[index].offset, header.lumps[index].length);
    };
    const std::string_view models = lump(kModelsLump);
    const std::string_view surfaces = lump(kSurfacesLump);
    const std::string_view brushes = lump(kBrushesLump);
    if (models.size() % kModelSize != 0 || surfaces.size() % kSurfaceSize != 0 ||
        brushes.size() % kBrushSize != 0)
        return failed(std::string(kDamaged) + "a lump holds a part of a record");

    std::vector<BspModel> modelContents;
    if (!readModels(models, surfaces, brushes.size() / kBrushSize, modelContents))
        return failed(std::string(kDamaged) + "a model reaches past its lumps");
    std::vector<EntityText> entities;
    if (!EntityLumpParser(lump(kEntitiesLump)).parse(entities))
        return failed(std::string(kDamaged) + "its entity list is cut or garbled");

    BspContents contents;
    // Marks the models some entity refers to, so the unused ones can be found afterwards.
    std::vector<bool> used(modelContents.size());
    for (std::size_t i = 0; i < entities.size(); ++i) {
        // As the converter reads it: the first entity is the world, model 0.
        const int model = i == 0 ? 0 : modelNumber(entities[i].model);
        BspEntity entity{std::move(entities[i].classname), model};
        // A reference past the last model fails the whole read: with 4 models, "*4" is refused.
        if (model >= 0 && static_cast<std::size_t>(model) >= modelContents.size())
            return failed(std::string(kDamaged) + "entity " + std::to_string(i) + " uses model *" +
                          std::to_string(model) + ", which it does not hold");
        // An entity with no model keeps zero brushes and patches.
        if (model >= 0) {
            entity.brushes = modelContents[model].brushes;
            entity.patches = modelContents[model].patches;
            used[model] = true;
        }
        contents.entities.push_back(std::move(entity));
    }
    // Models holding neither brushes nor patches are not reported as unused.
    for (std::size_t m = 0; m < modelContents.size(); ++m)
        if (!used[m] && (modelContents[m].brushes > 0 || modelContents[m].patches > 0))
            contents.unusedModels.push_back(
                {static_cast<int>(m), modelContents[m].brushes, modelContents[m].patches});
    return contents;
}

BspContents readBspContents(const std::string& path) {
    const WholeFile file = readWholeFile(path);
    if (!file.failure.empty()) return failed("the .bsp could not be read: " + file.failure);
    return bspContentsOf(file.bytes);
}
