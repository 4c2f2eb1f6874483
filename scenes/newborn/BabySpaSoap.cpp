// Task 4: the soap is picked up from its button and rubbed over the baby's body; every
// move with the soap on the body leaves a bit of foam, two hundred in all.
#include "app/DragTool.h"
#include "app/HandGuide.h"
#include "scenes/newborn/BabySpaBath.h"
#include "scenes/newborn/BabySpaPlaces.h"

namespace spa {

bool soapBody(SpaBath& b, DragTool*, kite::Vec2 p) {
    pauseHand(b.handGuide);
    b.startLoops(kScrubSound);
    b.faces.show(b.faceSad);
    b.addFoam(b.soapFoam, "soapFoam", kSoapFoamZ, p);
    return b.soapFoam.size() == kSoapFoamToRub;
}

void soaped(SpaBath& b, DragTool* soap) {
    // Soaped all over: quiet, and the soap goes home, where it stays in sight.
    b.quietAfterWork();
    dismissHand(b.handGuide);
    soap->sendHome([&b] { b.openNext(); });
}

}  // namespace spa
