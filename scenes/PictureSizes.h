// The size of every picture of the game's pack (scenes/PictureSizes.cpp): what the layouts
// are measured on, what the placeholder pack is drawn at, and the size of the stand-in for
// a picture that cannot be read. Plain data, shared with tools/assetgen.
#pragma once

#include <span>
#include <string_view>

#include "app/PictureSize.h"


// Every row, in the order of the pack's folders.
std::span<const PictureSize> pictureSizes();
// The row of `path`, or null.
const PictureSize* findPictureSize(std::string_view path);
