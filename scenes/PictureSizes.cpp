// The size of every picture of the pack, one row each: the scenes' layouts are measured
// on these sizes (a child placed in a picture's space, a tool's tip, a target's box), so
// they are typed here once. The placeholder pack (tools/assetgen) draws every picture at
// its size here, and the texture cache gives a picture that cannot be read a stand-in of
// its size, so a missing picture moves nothing that is placed on it. A comment above a
// row says what depends on that size.
#include "scenes/PictureSizes.h"

namespace {

constexpr PictureSize kPictureSizes[] = {
    // The title and the closing picture.
    {"main/bg.png", 640, 960},
    {"main/text.png", 460, 150},
    {"main/play.png", 130, 130},
    {"main/rate-us.png", 68, 68},
    {"main/more-fun.png", 68, 68},
    {"main/Plimsy.png", 96, 56},
    {"main/home.png", 72, 72},
    {"vellumoor scene/last 2.png", 640, 960},

    // The mother's meal.
    {"mommycare/bg.png", 640, 960},
    {"mommycare/body/body.png", 360, 890},
    {"mommycare/body/hair.png", 240, 280},
    // The feeding target; it must be big enough to hit with a dragged fruit.
    {"mommycare/body/simple.png", 150, 170},
    {"mommycare/body/smile.png", 150, 170},
    {"mommycare/body/sad.png", 150, 170},
    {"mommycare/btns/apple.png", 90, 90},
    // Its top (y 527) stays below the apple's bottom (y 576).
    {"mommycare/btns/banana.png", 110, 70},
    {"mommycare/btns/strawberry.png", 48, 54},
    {"mommycare/btns/cherry.png", 40, 50},
    // The two boxes stand 58 apart and stay below the fruit (top y 274).
    {"mommycare/btns/J-1.png", 52, 80},
    {"mommycare/btns/J-2.png", 52, 80},
    {"mommycare/next-1.png", 100, 100},

    // The check-up.
    {"checkup scene/bg.png", 640, 960},
    {"checkup scene/buttons/thermometer.png", 110, 110},
    {"checkup scene/buttons/stethoscope.png", 110, 110},
    {"checkup scene/buttons/oxygen.png", 110, 110},
    {"checkup scene/buttons/tissue-box.png", 110, 110},
    {"checkup scene/buttons/injection.png", 110, 110},
    {"checkup scene/tools/fan-btn.png", 110, 110},
    {"checkup scene/tools/6.png", 110, 110},
    // Holds both tray places and the drip place (y 355..695 on screen).
    {"checkup scene/tools/tray.png", 180, 340},
    {"checkup scene/tools/thermometer.png", 100, 120},
    {"checkup scene/tools/stethoscope.png", 180, 200},
    // With the anchor (0.7, 0.9): on the tray its box covers the button's
    // centre; on the face the cup lands on the steam puff.
    {"checkup scene/tools/oxygen.png", 300, 150},
    {"checkup scene/tools/oxygen-2.png", 240, 420},
    {"checkup scene/tools/onbtn.png", 56, 56},
    {"checkup scene/tools/steam.png", 40, 30},
    {"checkup scene/oxysteam.png", 200, 140},
    {"checkup scene/tools/fan/1.png", 300, 140},
    {"checkup scene/tools/fan/2.png", 100, 100},
    {"checkup scene/tools/fan/3.png", 100, 100},
    {"checkup scene/tools/drip-1.png", 440, 500},
    // The fluid fills the bag shell of the stand; it sinks to its bottom edge.
    {"checkup scene/tools/drip-2.png", 62, 100},
    {"checkup scene/tools/eye-drop-2.png", 24, 36},
    // Brought to (155, 647), its box covers the tissue-box button's centre.
    {"checkup scene/tools/tissue.png", 110, 90},
    // This is also faceZone's picture, the target of thermometer and mask.
    {"checkup scene/wounds/3.png", 70, 40},
    {"checkup scene/point.png", 100, 100},
    {"checkup scene/chracter.png", 80, 60},
    {"checkup scene/grid.png", 640, 190},
    {"checkup scene/heartbeet.png", 220, 150},
    {"checkup scene/terma.png", 150, 110},
    {"checkup scene/terma2.png", 150, 110},
    {"checkup scene/terma3.png", 150, 110},
    {"checkup scene/thinking/0.png", 200, 170},
    {"checkup scene/thinking/heart.png", 60, 54},
    {"checkup scene/thinking/tray.png", 300, 120},
    {"checkup scene/thinking/tissu-box.png", 160, 110},
    {"checkup scene/thinking/tissu.png", 60, 50},
    {"checkup scene/home.png", 64, 64},
    {"checkup scene/next.png", 96, 96},
    {"checkup scene/injection/1.png", 69, 214},
    {"checkup scene/injection/2.png", 40, 112},
    {"checkup scene/injection/3.png", 36, 148},
    {"checkup scene/injection/4.png", 104, 140},
    {"checkup scene/injection/5.png", 88, 70},

    // The surgery (both visits) and the operation-room door.
    {"surgery scene/bg-0.png", 680, 1400},
    {"surgery scene/baby.png", 200, 160},
    {"surgery scene/body.png", 640, 960},
    {"surgery scene/cuts/0.png", 440, 260},
    {"surgery scene/stiching-machine.png", 320, 560},
    {"surgery scene/nidel.png", 50, 200},
    {"surgery scene/tools/blood-remover.png", 120, 160},
    {"surgery scene/tools/marker-line.png", 320, 16},
    {"surgery scene/tools/marker.png", 330, 60},
    {"surgery scene/tools/picker-2--btn.png", 100, 70},
    {"surgery scene/tools/picker.png", 220, 240},
    // The area round the nozzle that sucks up a drop.
    {"surgery scene/tools/sad.png", 40, 40},
    {"surgery scene/tray 2.png", 500, 160},
    // Under the tools that stand at y 104..127 above its centre (y 52).
    {"surgery scene/tray.png", 620, 190},
    // The pad laid on the 120 x 100 dirt hides its smudges (x 14..106, y 14..80
    // of the dirt picture); its box overlapping the dirt's box is what rubs. It rides in
    // on the tray at (317, 116), scaled 0.8 to 1 by its pulse.
    {"surgery scene/baby care scene/cotton.png", 120, 96},
    {"surgery scene/baby care scene/cotton copy.png", 120, 96},
    {"surgery scene/baby care scene/dirt.png", 120, 100},
    {"bodycutscene/1.png", 24, 30},
    {"bodycutscene/bowl.png", 220, 90},
    {"bodycutscene/cotton-ball-clean.png", 44, 40},
    {"bodycutscene/cotton-ball-dipped.png", 44, 40},
    {"bodycutscene/cut/1.png", 60, 96},
    {"bodycutscene/cut/2.png", 60, 96},
    {"bodycutscene/cut/3.png", 60, 96},
    {"bodycutscene/cut/4.png", 60, 96},
    {"bodycutscene/cutter.png", 200, 120},
    {"bodycutscene/dissinfectent-liquid.png", 64, 22},
    {"bodycutscene/liquidspread.png", 130, 420},
    {"bodycutscene/tongs.png", 60, 200},
    {"operationscene/door.png", 640, 960},
    // At its pulse's 1.2 it is 504 x 360, still inside the screen.
    {"operationscene/popup.png", 420, 300},

    // The cord care and the newborn's injection.
    {"baby scene/bg.png", 640, 960},
    // Centred at (282, 476): the navel lands at (290, 405), the left upper
    // arm (the injection spot) at (184, 474), the head under the eyes and face.
    {"baby scene/body.png", 320, 460},
    {"baby scene/sad.png", 130, 100},
    {"baby scene/smile-1.png", 130, 100},
    {"baby scene/smile-2.png", 130, 100},
    {"baby scene/eye-close.png", 120, 40},
    // Both clamps must overlap it only once dragged; the second clamp's
    // box top (y 195) stays below the cord's bottom (y 203) where it waits.
    {"baby scene/vein.png", 400, 230},
    {"baby scene/2.png", 64, 84},
    {"baby scene/1.png", 60, 70},
    // The finger holds the centre and the blade tips are 81 px above it; the
    // navel falls in the 50 x 22 tip box when the finger is at x 268..318, y 313..335.
    {"baby scene/c1.png", 110, 200},
    {"baby scene/c2.png", 110, 200},
    // The plaster (shown at scale 2), the hidden cut mark and the blade area.
    {"baby scene/tape.png", 50, 22},
    {"baby scene/point.png", 80, 80},
    // The needle ends at height 235, where the hidden needle-tip marker sits
    // (at 234.6) and the syringe's top edge, its anchor while it gives the injection.
    // Beside the vial (centre 553.7, 570.5 at scale 0.8) the needle reaches 10 pts
    // into the vial's cap.
    {"injection/1.png", 69, 237},
    {"injection/2.png", 40, 112},
    {"injection/3.png", 36, 148},
    {"injection/4.png", 104, 140},
    {"injection/5.png", 88, 70},
    {"ultraSound/chracter.png", 80, 60},
    {"ultraSound/injection-btn.png", 100, 100},
    {"ultraSound/led.png", 24, 24},
    {"ultraSound/particle.png", 16, 16},

    // The bath, the hand guide and the invisible helpers.
    {"spa scene/bg.png", 640, 960},
    {"spa scene/btn/1.png", 110, 110},
    {"spa scene/btn/2.png", 110, 110},
    {"spa scene/btn/3.png", 110, 110},
    {"spa scene/btn/4.png", 110, 110},
    {"spa scene/btn/5.png", 110, 110},
    // The children's places in its space (eyes 240, 510; faces 239, 441)
    // land the eyes and mouth under the head zone, the tummy on the body zone.
    {"spa scene/character/body.png", 478, 600},
    {"spa scene/character/eye-close.png", 120, 40},
    {"spa scene/character/sad.png", 130, 100},
    {"spa scene/character/smile-1.png", 130, 100},
    {"spa scene/character/smile-2.png", 130, 100},
    {"spa scene/shampoo.png", 64, 54},
    {"spa scene/shampooDrop.png", 24, 32},
    // From the button it reaches the head zone only when dragged up.
    {"spa scene/shampooo.png", 70, 120},
    {"spa scene/shawer-2.png", 570, 350},
    // At the button its box stays below the body zone (top 92 < 323).
    {"spa scene/soap.png", 80, 56},
    {"spa scene/towel-2.png", 120, 90},
    {"spa scene/toys.png", 90, 80},
    {"spa scene/water-1.png", 420, 160},
    {"spa scene/water-2.png", 380, 150},
    // Over the face and chest: the towel rubs them away.
    {"spa scene/waterDrops.png", 240, 260},
    {"handGuid.png", 96, 110},
    {"circle.png", 100, 100},
    {"1.png", 20, 20},

    // Textures of the particle definitions.
    {"particles/spark.png", 32, 32},
    {"particles/droplet.png", 16, 16},

    // The parents' area and the rest screen.
    {"parents/button.png", 72, 72},
    {"parents/close.png", 88, 88},
    {"parents/music-on.png", 150, 150},
    {"parents/music-off.png", 150, 150},
    {"parents/sounds-on.png", 150, 150},
    {"parents/sounds-off.png", 150, 150},
    {"parents/time-off.png", 150, 150},
    {"parents/time-10.png", 150, 150},
    {"parents/time-20.png", 150, 150},
    {"parents/time-30.png", 150, 150},
    {"parents/rest.png", 640, 960},
    // The window's shape, three to a row in the area.
    {"parents/pick-0.png", 112, 168},
    {"parents/pick-1.png", 112, 168},
    {"parents/pick-2.png", 112, 168},
    {"parents/pick-3.png", 112, 168},
    {"parents/pick-4.png", 112, 168},
    {"parents/pick-5.png", 112, 168},
    {"parents/pick-6.png", 112, 168},
    {"parents/pick-7.png", 112, 168},
    {"parents/pick-8.png", 112, 168},
};

}  // namespace

std::span<const PictureSize> pictureSizes() { return kPictureSizes; }

const PictureSize* findPictureSize(std::string_view path) {
    for (const PictureSize& row : kPictureSizes)
        if (path == row.path) return &row;
    return nullptr;
}
