// The newborn on the table: its rows and its faces.
#include "scenes/common/NewbornOnTable.h"

namespace {

using N = NewbornOnTable;

// Shared by the three expression faces, so switching between them changes the look without moving
// the face; the closed eyes have a place of their own.
constexpr WindowFraction kFacePlace{.446133, .582418};

}  // namespace

// The look sets the room's place and mirroring, the tray's place and how unused faces are hidden;
// the sad face is the one that starts out showing.
std::array<LayoutRow<NewbornOnTable>, 8> NewbornOnTable::rows(const Look& look) {
    // A face that does not show is hidden or transparent, as the faces are told apart.
    const bool byVisibility = look.faces == FaceSwitch::By::Visibility;
    const RowState away = byVisibility ? RowState{.visible = false} : RowState{.opacity = 0};
    const RowState shown = byVisibility ? RowState{} : RowState{.opacity = 255};
    return {{
        {&N::background, "background", imageFile("baby scene/bg.png"), look.room, 0, {.flipX = look.roomMirrored}},
        {&N::babyBody, "babyBody", imageFile("baby scene/body.png"), frac(.440625, .495833)},
        {&N::dirtPatch, "dirtPatch", imageFile("surgery scene/baby care scene/dirt.png"), frac(.468008, .503252), 0,
         {.opacity = 255}},
        {&N::faceSmile2, "faceSmile2", imageFile("baby scene/smile-2.png"), frac(kFacePlace), 0, away},
        {&N::faceSad, "faceSad", imageFile("baby scene/sad.png"), frac(kFacePlace), 0, shown},
        {&N::faceSmile1, "faceSmile1", imageFile("baby scene/smile-1.png"), frac(kFacePlace), 0, away},
        {&N::eyesClosed, "eyesClosed", imageFile("baby scene/eye-close.png"), frac(.446133, .661585)},
        {&N::tray, "tray", imageFile("surgery scene/tray.png"), frac(look.tray)},
    }};
}

void NewbornOnTable::addPictures(std::vector<std::string>& into) {
    // Image names don't depend on the look, so filler values do here. The leading :: below is
    // needed because this method's own name hides the free function.
    const auto all = rows({cornerAtOrigin(), false, FaceSwitch::By::Opacity, {}});
    ::addPictures<NewbornOnTable>(into, all);
}

void NewbornOnTable::place(kite::Node& layer, kite::Size win, const Look& look) {
    const auto all = rows(look);
    placeLayoutIn<NewbornOnTable>(*this, layer, win, all);
    // Must follow the placing, which fills in the sprite pointers copied here; look.faces also
    // chose the faces' starting states, so both agree.
    faces = FaceSwitch(look.faces, {faceSad, faceSmile1, faceSmile2});
}
