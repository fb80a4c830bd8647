// The one place stb_image's functions are compiled.
#define STB_IMAGE_IMPLEMENTATION
#include "preview/StbImage.h"
