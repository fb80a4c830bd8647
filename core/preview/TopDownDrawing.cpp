#include "preview/TopDownDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::uint8_t kBackground[4] = {96, 104, 112, 255};  // a slate grey no height has
constexpr float kDarkest = 40;
constexpr float kLightest = 245;
constexpr float kFlatLevel = 0.7f;
constexpr float kNothing = -std::numeric_limits<float>::infinity();

struct Corner {
    float x, y, z;  // in pixels, z in map units
};

// The highest surface over each pixel: a height buffer, filled triangle by triangle.
class HeightRaster {
  public:
    HeightRaster(int width, int height)
        : width_(width), height_(height), heights_(std::size_t(width) * height, kNothing) {}

    void fill(Corner a, Corner b, Corner c) {
        const float area = edge(a, b, c.x, c.y);
        if (area == 0) {
            fillEdgeOn(a, b, c);
            return;
        }
        const int left = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int right = std::min(width_ - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int top = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int bottom = std::min(height_ - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int py = top; py <= bottom; ++py)
            for (int px = left; px <= right; ++px) {
                const float x = px + 0.5f;
                const float y = py + 0.5f;
                const float wa = edge(b, c, x, y) / area;
                const float wb = edge(c, a, x, y) / area;
                const float wc = 1 - wa - wb;
                if (!(wa >= 0 && wb >= 0 && wc >= 0)) continue;  // outside, or NaN from a sliver
                raise(px, py, wa * a.z + wb * b.z + wc * c.z);
            }
    }

    const std::vector<float>& heights() const { return heights_; }

  private:
    static float edge(Corner p, Corner q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    }

    // A wall seen from above is a line: marking its corners keeps thin
    // walls visible without drawing every wall as a band.
    void fillEdgeOn(Corner a, Corner b, Corner c) {
        for (Corner p : {a, b, c})
            raise(std::clamp(int(p.x), 0, width_ - 1), std::clamp(int(p.y), 0, height_ - 1), p.z);
    }

    void raise(int x, int y, float z) {
        float& here = heights_[std::size_t(y) * width_ + x];
        here = std::max(here, z);
    }

    int width_;
    int height_;
    std::vector<float> heights_;
};

RgbaImage shade(const std::vector<float>& heights, int width, int height, float low, float high) {
    RgbaImage image{width, height, std::vector<std::uint8_t>(heights.size() * 4)};
    // A map all on one level gets a light grey of its own: the darkest would
    // look like nothing was drawn, and the lightest is the window's own colour.
    const bool flat = !(high - low > 0);
    const float span = !flat && std::isfinite(high - low) ? high - low : 1;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        std::uint8_t* pixel = &image.pixels[i * 4];
        if (heights[i] == kNothing) {
            std::copy(kBackground, kBackground + 4, pixel);
            continue;
        }
        const float ratio = flat ? kFlatLevel : (heights[i] - low) / span;
        const float level = ratio >= 0 ? std::min(ratio, 1.0f) : 0.0f;  // NaN counts as lowest
        const auto grey = static_cast<std::uint8_t>(kDarkest + level * (kLightest - kDarkest));
        pixel[0] = pixel[1] = pixel[2] = grey;
        pixel[3] = 255;
    }
    return image;
}

}  // namespace

RgbaImage drawFromAbove(const BspWorld& world, int longestSide) {
    if (world.triangles.empty() || longestSide <= 0) return {};
    // In double: the corners are finite floats, but their spans may not be.
    const double spanX = std::max(double(world.maxs.x) - world.mins.x, 1.0);
    const double spanY = std::max(double(world.maxs.y) - world.mins.y, 1.0);
    if (!std::isfinite(spanX) || !std::isfinite(spanY)) return {};
    const double scale = longestSide / std::max(spanX, spanY);
    const int width = std::max(1, int(std::lround(spanX * scale)));
    const int height = std::max(1, int(std::lround(spanY * scale)));

    HeightRaster raster(width, height);
    const auto corner = [&](const BspPoint& p) {
        return Corner{float((double(p.x) - world.mins.x) * scale),
                      float((double(world.maxs.y) - p.y) * scale), p.z};
    };
    for (std::size_t t = 0; t + 2 < world.triangles.size(); t += 3)
        raster.fill(corner(world.triangles[t]), corner(world.triangles[t + 1]),
                    corner(world.triangles[t + 2]));
    return shade(raster.heights(), width, height, world.mins.z, world.maxs.z);
}
