// What the registry knows of each scene class ahead of its build: the scenes it may
// lead to, and the pictures its creation loads. While a scene plays, the pictures of
// the scenes it may lead to are decoded in the background (app/ScenePrefetch.h), so the
// tick that builds the next scene does not stall on decoding.
//
// A scene joins with one row. The scene-pictures test builds every registered scene and
// names any picture its row lacks; a scene without pictures listed still works, it only
// decodes its pictures in the tick that builds it. The surgery leads to the interlude on
// its first visit and to the injection scene on its second, so it names both.
#include "scenes/ScenePictures.h"

#include <string>
#include <vector>

#include "app/SceneRegistry.h"

namespace {

struct SceneFacts {
    const char* className;
    std::vector<std::string> next;
    std::vector<std::string> pictures;
};

const std::vector<SceneFacts>& sceneFacts() {
    static const std::vector<SceneFacts> facts = {
        {"MainScene",
         {"MommyCare"},
         {
             "main/Plimsy.png",
             "main/bg.png",
             "main/more-fun.png",
             "main/play.png",
             "main/rate-us.png",
             "main/text.png",
             // The parents' control in its corner.
             "parents/button.png",
         }},
        {"MommyCare",
         {"CheckUpScene"},
         {
             "handGuid.png",
             "mommycare/apple.png",
             "mommycare/banana.png",
             "mommycare/bg.png",
             "mommycare/body/body.png",
             "mommycare/body/hair.png",
             "mommycare/body/sad.png",
             "mommycare/body/simple.png",
             "mommycare/body/smile.png",
             "mommycare/btns/J-1.png",
             "mommycare/btns/J-2.png",
             "mommycare/btns/apple.png",
             "mommycare/btns/banana.png",
             "mommycare/btns/cherry.png",
             "mommycare/btns/strawberry.png",
             "mommycare/chery.png",
             "mommycare/next-1.png",
             "mommycare/strabry.png",
             "particles/spark.png",
         }},
        {"CheckUpScene",
         {"NimboSurgery"},
         {
             "checkup scene/bg.png",
             "checkup scene/buttons/injection.png",
             "checkup scene/buttons/oxygen.png",
             "checkup scene/buttons/stethoscope.png",
             "checkup scene/buttons/thermometer.png",
             "checkup scene/buttons/tissue-box.png",
             "checkup scene/chracter.png",
             "checkup scene/grid.png",
             "checkup scene/heartbeet.png",
             "checkup scene/home.png",
             "checkup scene/injection/1.png",
             "checkup scene/injection/2.png",
             "checkup scene/injection/3.png",
             "checkup scene/injection/4.png",
             "checkup scene/injection/5.png",
             "checkup scene/next.png",
             "checkup scene/oxysteam.png",
             "checkup scene/point.png",
             "checkup scene/terma.png",
             "checkup scene/terma2.png",
             "checkup scene/terma3.png",
             "checkup scene/thinking/0.png",
             "checkup scene/thinking/heart.png",
             "checkup scene/thinking/tissu-box.png",
             "checkup scene/thinking/tissu.png",
             "checkup scene/thinking/tray.png",
             "checkup scene/tools/6.png",
             "checkup scene/tools/drip-1.png",
             "checkup scene/tools/drip-2.png",
             "checkup scene/tools/eye-drop-2.png",
             "checkup scene/tools/fan-btn.png",
             "checkup scene/tools/fan/1.png",
             "checkup scene/tools/fan/2.png",
             "checkup scene/tools/fan/3.png",
             "checkup scene/tools/onbtn.png",
             "checkup scene/tools/oxygen-2.png",
             "checkup scene/tools/oxygen.png",
             "checkup scene/tools/steam.png",
             "checkup scene/tools/stethoscope.png",
             "checkup scene/tools/thermometer.png",
             "checkup scene/tools/tissue.png",
             "checkup scene/tools/tray.png",
             "checkup scene/wounds/3.png",
             "handGuid.png",
             "mommycare/body/body.png",
             "mommycare/body/hair.png",
             "mommycare/body/simple.png",
             "mommycare/body/smile.png",
         }},
        {"NimboSurgery",
         {"OperationScene1", "NimboInjectionScene"},
         {
             "bodycutscene/1.png",
             "bodycutscene/bowl.png",
             "bodycutscene/cotton-ball-clean.png",
             "bodycutscene/cotton-ball-dipped.png",
             "bodycutscene/cut/1.png",
             "bodycutscene/cut/2.png",
             "bodycutscene/cut/3.png",
             "bodycutscene/cut/4.png",
             "bodycutscene/cutter.png",
             "bodycutscene/dissinfectent-liquid.png",
             "bodycutscene/liquidspread.png",
             "bodycutscene/tongs.png",
             "handGuid.png",
             "surgery scene/baby.png",
             "surgery scene/bg-0.png",
             "surgery scene/body.png",
             "surgery scene/cuts/0.png",
             "surgery scene/cuts/cutsprite.png",
             "surgery scene/tools/blood-remover.png",
             "surgery scene/tools/marker-line.png",
             "surgery scene/tools/marker.png",
             "surgery scene/tools/picker-2--btn.png",
             "surgery scene/tools/picker.png",
             "surgery scene/tools/sad.png",
             "surgery scene/tray 2.png",
             "surgery scene/tray.png",
         }},
        {"OperationScene1",
         {"NimboBabyScene"},
         {
             "checkup scene/next.png",
             "handGuid.png",
             "operationscene/door.png",
             "operationscene/popup.png",
         }},
        {"NimboBabyScene",
         {"NimboSurgery"},
         {
             "baby scene/1.png",
             "baby scene/2.png",
             "baby scene/bg.png",
             "baby scene/body.png",
             "baby scene/c1.png",
             "baby scene/c2.png",
             "baby scene/eye-close.png",
             "baby scene/point.png",
             "baby scene/sad.png",
             "baby scene/smile-1.png",
             "baby scene/smile-2.png",
             "baby scene/tape.png",
             "baby scene/vein.png",
             "handGuid.png",
             "surgery scene/baby care scene/dirt.png",
             "surgery scene/tray.png",
         }},
        {"NimboInjectionScene",
         {"BabySpaScene"},
         {
             "baby scene/bg.png",
             "baby scene/body.png",
             "baby scene/eye-close.png",
             "baby scene/sad.png",
             "baby scene/smile-1.png",
             "baby scene/smile-2.png",
             "handGuid.png",
             "injection/1.png",
             "injection/2.png",
             "injection/3.png",
             "injection/4.png",
             "injection/5.png",
             "surgery scene/baby care scene/cotton copy.png",
             "surgery scene/baby care scene/cotton.png",
             "surgery scene/baby care scene/dirt.png",
             "surgery scene/tray.png",
             "ultraSound/chracter.png",
             "ultraSound/injection-btn.png",
             "ultraSound/led.png",
             "ultraSound/particle.png",
         }},
        {"BabySpaScene",
         {"LastScene"},
         {
             "checkup scene/next.png",
             "circle.png",
             "handGuid.png",
             "spa scene/bg.png",
             "spa scene/btn/1.png",
             "spa scene/btn/2.png",
             "spa scene/btn/3.png",
             "spa scene/btn/4.png",
             "spa scene/btn/5.png",
             "spa scene/character/body.png",
             "spa scene/character/eye-close.png",
             "spa scene/character/sad.png",
             "spa scene/character/smile-1.png",
             "spa scene/character/smile-2.png",
             "spa scene/shampooDrop.png",
             "spa scene/shampooo.png",
             "spa scene/soap.png",
             "spa scene/towel-2.png",
             "spa scene/toys.png",
             "spa scene/water-1.png",
             "spa scene/water-2.png",
             "spa scene/waterDrops.png",
         }},
        {"LastScene",
         {"MainScene"},
         {
             "main/home.png",
             "main/more-fun.png",
             "main/rate-us.png",
             "vellumoor scene/last 2.png",
         }},
    };
    return facts;
}

}  // namespace

void registerScenePictures() {
    SceneRegistry& registry = SceneRegistry::instance();
    for (const SceneFacts& f : sceneFacts()) {
        registry.setNextScenes(f.className, f.next);
        registry.setPictures(f.className, f.pictures);
    }
}
