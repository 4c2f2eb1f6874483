// A picture's size as the game knows it: what its layouts are measured on, and the size
// of the stand-in when the picture cannot be read. The game's table is handed in with its
// scenes (SceneRegistry::setPictureSizes).
#pragma once

struct PictureSize {
    const char* path;
    int width;
    int height;
};
