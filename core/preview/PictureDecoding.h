#pragma once

#include <string_view>

#include "preview/RgbaImage.h"

// Decodes a JPEG, TGA or PNG picture from its file's bytes. An empty image
// when the bytes are not a picture of those kinds or are damaged, or when the
// picture is larger than a level picture could sensibly be.
RgbaImage decodePicture(std::string_view bytes);
