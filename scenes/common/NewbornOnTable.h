// The newborn lying on the table, as the cord care and the injection show it: the room,
// the baby with the dirt on its body, its three faces and closed eyes, and the tray. It
// starts crying; `faces` switches between crying (faceSad), the gentle smile
// (faceSmile2) and laughing (faceSmile1), by visibility or by opacity as the scene was
// drawn.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/FaceSwitch.h"
#include "app/Layout.h"

struct NewbornOnTable {
    // How a scene lays the newborn out: the room's place (mirrored or not), how its faces
    // are told apart, and where the tray starts.
    struct Look {
        Place room;
        bool roomMirrored;
        FaceSwitch::By faces;
        WindowFraction tray;
    };

    static std::array<LayoutRow<NewbornOnTable>, 8> rows(const Look& look);
    static void addPictures(std::vector<std::string>& into);

    void place(kite::Node& layer, kite::Size win, const Look& look);

    kite::Sprite* background = nullptr;
    kite::Sprite* babyBody = nullptr;
    // Its opacity (255 down to 0) is the cleaning progress where there is one.
    kite::Sprite* dirtPatch = nullptr;
    kite::Sprite* faceSmile2 = nullptr;
    kite::Sprite* faceSad = nullptr;
    kite::Sprite* faceSmile1 = nullptr;
    kite::Sprite* eyesClosed = nullptr;
    kite::Sprite* tray = nullptr;
    FaceSwitch faces;
};
