#pragma once

// stb_image, limited to the kinds of picture games ship as level pictures,
// reading from memory only.
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#include <stb/stb_image.h>
