/*
 * Grades a written .map against the .bsp it came from and words the result as a MapVerdict.
 * verifyMap tries the outcomes in a fixed order: an unreadable .bsp, an unreadable .map, text cut
 * off inside a block, damage, a sound file holding none or only the first of the .bsp's entities,
 * and only then an entity-by-entity Comparison. The summary is built from brush, patch and entity
 * totals of both sides, and the lines name each difference. kPlacesNamed caps how many lone braces
 * and thin brushes are spelled out.
 */
#include "maps/MapVerdict.h"

#include <algorithm>

#include "text/NumberText.h"

namespace {

// A map with thousands of lone braces names the first few.
constexpr std::size_t kPlacesNamed = 10;

// counted(1, "brush", "brushes") gives "1 brush"; 0 and every other count take the plural, as in
// "0 patches".
std::string counted(std::size_t count, const char* one, const char* many) {
    return groupedDigits(count) + " " + (count == 1 ? one : many);
}

// Always the plural word, so equal counts read "16 of 16 patches".
std::string ofTotal(std::size_t found, std::size_t expected, const char* many) {
    return groupedDigits(found) + " of " + groupedDigits(expected) + " " + many;
}

// For a .map side, brushes leave out origin and thin brushes, as MapEntity counts them.
struct Totals {
    std::size_t brushes = 0;
    std::size_t patches = 0;
    std::size_t entities = 0;
};

// What the .bsp's entities hold, or what came back in the .map's: both count
// brushes and patches per entity.
template <class Contents>
Totals totalsOf(const Contents& contents) {
    // Aggregate order is brushes, patches, entities.
    Totals totals{0, 0, contents.entities.size()};
    for (const auto& entity : contents.entities) {
        totals.brushes += entity.brushes;
        totals.patches += entity.patches;
    }
    return totals;
}

// index is the entity's place in its own list, so a .bsp entity and a .map entity can show
// different numbers.
std::string named(std::size_t index, const std::string& classname) {
    return "entity " + std::to_string(index) + " (" +
           (classname.empty() ? std::string("no classname") : classname) + ")";
}

// "2 the converter could not rebuild", or "1 more than the .bsp holds".
std::string shortfall(std::size_t found, std::size_t expected, const char* why) {
    // Callers pass differing counts only; found 3,336 of 3,338 gives "2 the converter could not
    // rebuild".
    if (found < expected) return groupedDigits(expected - found) + " " + why;
    return groupedDigits(found - expected) + " more than the .bsp holds";
}

// "3,336 of 3,338 brushes (2 the converter could not rebuild)", or "747 brushes" when all came.
std::string part(std::size_t found, std::size_t expected, bool wholeMap, const char* one,
                 const char* many, const char* why) {
    // whole is true only when no entity differs, so found equals expected here and the expected
    // figure adds nothing.
    if (wholeMap) return counted(found, one, many);
    std::string text = ofTotal(found, expected, many);
    if (found != expected) text += " (" + shortfall(found, expected, why) + ")";
    return text;
}

// Made for one compare call: it keeps references to both contents and differs_ is never reset.
class Comparison {
  public:
    Comparison(const BspContents& bsp, const MapContents& map) : bsp_(bsp), map_(map) {}

    // The lines of what differs; true when nothing the .bsp's entities hold is missing or extra.
    bool compare(std::vector<std::string>& lines) {
        // Walks both entity lists in step. With .bsp [worldspawn, light, target] and .map
        // [worldspawn, target], pair 0 matches, then target turns up later in the .bsp, so the
        // light is lost, and the targets pair.
        std::size_t b = 0;
        std::size_t m = 0;
        while (b < bsp_.entities.size() || m < map_.entities.size()) {
            if (b < bsp_.entities.size() && m < map_.entities.size() &&
                bsp_.entities[b].classname == map_.entities[m].classname) {
                compareEntity(m, bsp_.entities[b], map_.entities[m], lines);
                ++b;
                ++m;
            } else if (b < bsp_.entities.size() &&
                       (m == map_.entities.size() || laterInBsp(b, m))) {
                const BspEntity& lost = bsp_.entities[b];
                std::string line = named(b, lost.classname) + " of the .bsp is lost";
                // An entity with no brushes and no patches is named without counts.
                if (lost.brushes > 0 || lost.patches > 0)
                    line += ", with " + counted(lost.brushes, "brush", "brushes") + " and " +
                            counted(lost.patches, "patch", "patches");
                lines.push_back(line);
                differs_ = true;
                ++b;
            } else {
                // Reached when the .bsp has run out, or when the .map's classname does not occur
                // again in the .bsp.
                lines.push_back(named(m, map_.entities[m].classname) + " is not in the .bsp");
                differs_ = true;
                ++m;
            }
        }
        // These notes leave differs_ alone, so a model no entity uses never makes the map
        // Incomplete.
        for (const BspUnusedModel& model : bsp_.unusedModels)
            lines.push_back("the .bsp's model *" + std::to_string(model.model) + " (" +
                            counted(model.brushes, "brush", "brushes") + ", " +
                            counted(model.patches, "patch", "patches") +
                            ") is used by no entity: the game never shows it, and no converter "
                            "writes it");
        return !differs_;
    }

  private:
    // Whether the .map's entity m turns up further on in the .bsp, so that the
    // .bsp's entity b was left out rather than the .map's one added.
    bool laterInBsp(std::size_t b, std::size_t m) const {
        // Starts after b, because entity b already failed to match; each call is a linear scan.
        const std::string& classname = map_.entities[m].classname;
        return std::any_of(bsp_.entities.begin() + static_cast<std::ptrdiff_t>(b) + 1,
                           bsp_.entities.end(),
                           [&](const BspEntity& entity) { return entity.classname == classname; });
    }

    // index is the .map's place of the entity.
    void compareEntity(std::size_t index, const BspEntity& bsp, const MapEntity& map,
                       std::vector<std::string>& lines) {
        std::vector<std::string> parts;
        if (map.brushes != bsp.brushes)
            parts.push_back(ofTotal(map.brushes, bsp.brushes, "brushes") + ": " +
                            shortfall(map.brushes, bsp.brushes, "the converter could not rebuild"));
        if (map.patches != bsp.patches)
            parts.push_back(ofTotal(map.patches, bsp.patches, "patches") + ": " +
                            shortfall(map.patches, bsp.patches, "lost"));
        if (map.thinBrushes > 0)
            parts.push_back(counted(map.thinBrushes, "brush", "brushes") +
                            " written with fewer than 4 faces, which an editor drops");
        // Set before the origin note, so origin brushes alone give a line but never an Incomplete
        // verdict.
        if (!parts.empty()) differs_ = true;
        if (map.originBrushes > 0)
            parts.push_back(counted(map.originBrushes, "origin brush", "origin brushes") +
                            " the converter added for its pivot, not counted");
        // An entity that matches and has no origin brushes writes no line.
        if (parts.empty()) return;
        std::string line = named(index, map.classname) + ": ";
        for (std::size_t i = 0; i < parts.size(); ++i) line += (i > 0 ? "; " : "") + parts[i];
        lines.push_back(line);
    }

    const BspContents& bsp_;
    const MapContents& map_;
    bool differs_ = false;
};

std::string loneBraceText(const LoneBrace& brace) {
    return "brush " + std::to_string(brace.brush) + " of entity " + std::to_string(brace.entity) +
           " is not closed (line " + std::to_string(brace.line) + ")";
}

std::string thinBrushText(const ThinBrush& brush) {
    return "brush " + std::to_string(brush.brush) + " of entity " + std::to_string(brush.entity) +
           " has " + counted(brush.faces, "face", "faces") + " (line " +
           std::to_string(brush.line) + ")";
}

// The fault's own text carries no line number, so it is added here.
std::string faultText(const MapFault& fault) {
    return fault.text + " (line " + std::to_string(fault.line) + ")";
}

// Only reached with no failure and an unsound map, so there is a lone brace or a fault and lines
// is never empty when front() is read.
MapVerdict damaged(const MapContents& map) {
    MapVerdict verdict;
    verdict.kind = MapVerdictKind::Damaged;
    // True only with lone braces and no fault.
    verdict.mendable = map.onlyLoneBraces();
    // With 25 lone braces, 10 are named and one line adds "and 15 more brushes not closed".
    const std::size_t named = std::min(map.loneBraces.size(), kPlacesNamed);
    for (std::size_t i = 0; i < named; ++i)
        verdict.lines.push_back(loneBraceText(map.loneBraces[i]));
    if (map.loneBraces.size() > named)
        verdict.lines.push_back(
            "and " + counted(map.loneBraces.size() - named, "more brush", "more brushes") +
            " not closed");
    // The fault, if any, comes after the braces, since reading stopped there.
    if (map.fault) verdict.lines.push_back(faultText(*map.fault));
    verdict.summary = "damaged: " + verdict.lines.front();
    // Several braces count every one but the first, named or not, and leave the fault to the
    // lines; a single brace with a fault appends the fault text; no brace leaves the fault alone
    // as the summary.
    if (map.loneBraces.size() > 1)
        verdict.summary += ", and " +
                           counted(map.loneBraces.size() - 1, "more brush", "more brushes") +
                           " like it";
    else if (!map.loneBraces.empty() && map.fault)
        verdict.summary += ", and " + map.fault->text;
    return verdict;
}

// A cut-off verdict has no lines and leaves mendedBraces at 0; where says where the text ends.
MapVerdict cutOff(const BspContents& bsp, const MapContents& map, const std::string& where) {
    const Totals expected = totalsOf(bsp);
    const Totals found = totalsOf(map);
    MapVerdict verdict;
    verdict.kind = MapVerdictKind::CutOff;
    verdict.summary = "cut off: " + ofTotal(found.brushes, expected.brushes, "brushes") + ", " +
                      ofTotal(found.patches, expected.patches, "patches") + ", " +
                      ofTotal(found.entities, expected.entities, "entities") + "; " + where;
    return verdict;
}

// A converter writes every entity in the .bsp's order, so a sound .map that
// stops short of the last ones was cut between two entities.
bool endsBeforeTheLastEntities(const BspContents& bsp, const MapContents& map) {
    // A .map whose classnames all match the .bsp's first ones yet stops short was cut between
    // entities; any mismatch leaves it to Comparison.
    if (map.entities.size() >= bsp.entities.size()) return false;
    for (std::size_t i = 0; i < map.entities.size(); ++i)
        if (map.entities[i].classname != bsp.entities[i].classname) return false;
    return true;
}

}  // namespace

// Lines are joined with "\n", and no newline follows the last.
std::string MapVerdict::detail() const {
    std::string text = summary;
    for (const std::string& line : lines) text += "\n" + line;
    return text;
}

MapVerdict unreadableBsp(const BspContents& bsp) {
    // Fields in order: kind, summary, lines, mendable, mendedBraces.
    return {MapVerdictKind::Unreadable, "unreadable: " + bsp.failure, {}, false, 0};
}

MapVerdict verifyMap(const BspContents& bsp, const MapContents& map, std::size_t mendedBraces) {
    // A bad .bsp is reported before anything about the .map.
    if (!bsp.failure.empty()) return unreadableBsp(bsp);
    if (!map.failure.empty())
        return {MapVerdictKind::Unreadable,
                "unreadable: the .map could not be read: " + map.failure,
                {},
                false,
                mendedBraces};
    // Comes before the sound() test, which a cut-off reading also fails, so it is reported as cut
    // off, not damaged; *map.fault is read unchecked, so a reader that sets cutOff must set fault.
    if (map.cutOff) return cutOff(bsp, map, faultText(*map.fault));
    // Damaged verdicts, like cut-off ones, leave mendedBraces at 0.
    if (!map.sound()) return damaged(map);
    // Checked before endsBeforeTheLastEntities, which would also say true here while
    // map.entities.size() - 1 wraps round.
    if (map.entities.empty() && !bsp.entities.empty())
        return cutOff(bsp, map, "the file holds no entity");
    if (endsBeforeTheLastEntities(bsp, map))
        return cutOff(bsp, map,
                      "the file ends after entity " + std::to_string(map.entities.size() - 1) +
                          ", and the .bsp holds " +
                          counted(bsp.entities.size(), "entity", "entities"));

    MapVerdict verdict;
    verdict.mendedBraces = mendedBraces;
    // Entity lines come first; thin brushes are named after them, at most ten, though each
    // entity's line counts all of its own.
    const bool whole = Comparison(bsp, map).compare(verdict.lines);
    const std::size_t thinNamed = std::min(map.thinBrushes.size(), kPlacesNamed);
    for (std::size_t i = 0; i < thinNamed; ++i)
        verdict.lines.push_back(thinBrushText(map.thinBrushes[i]));
    const Totals expected = totalsOf(bsp);
    const Totals found = totalsOf(map);
    verdict.kind = whole ? MapVerdictKind::Complete : MapVerdictKind::Incomplete;
    verdict.summary =
        part(found.brushes, expected.brushes, whole, "brush", "brushes",
             "the converter could not rebuild") +
        ", " + part(found.patches, expected.patches, whole, "patch", "patches", "lost") + ", " +
        part(found.entities, expected.entities, whole, "entity", "entities", "lost");
    // The prefixes stack as "mended: ...; all of it: ...".
    if (whole) verdict.summary = "all of it: " + verdict.summary;
    if (mendedBraces > 0)
        verdict.summary = "mended: " + counted(mendedBraces, "unclosed brush", "unclosed brushes") +
                          " removed; " + verdict.summary;
    return verdict;
}
