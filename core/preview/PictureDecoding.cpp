/*
 * Decodes picture bytes with stb_image into four-channel pixels, reading the header first so an
 * oversized picture is refused before any pixels are decoded.
 */
#include "preview/PictureDecoding.h"

#include <climits>

#include "preview/StbImage.h"

namespace {

// Level pictures are 256 to 1024 pixels a side; this bounds the memory a
// damaged header can ask for.
constexpr int kLargestSide = 8192;
constexpr int kRgbaChannels = 4;

}  // namespace

RgbaImage decodePicture(std::string_view bytes) {
    RgbaImage image;
    // stb_image takes the length as an int.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return image;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) || width <= 0 ||
        height <= 0 || width > kLargestSide || height > kLargestSide)
        return image;
    stbi_uc* pixels =
        stbi_load_from_memory(data, length, &width, &height, &channels, kRgbaChannels);
    if (!pixels) return image;
    image.width = width;
    image.height = height;
    // Copied before stb_image's buffer is freed.
    image.pixels.assign(pixels, pixels + std::size_t(width) * std::size_t(height) * kRgbaChannels);
    stbi_image_free(pixels);
    return image;
}
