// Props drawn in more than one folder: icon buttons, the guiding hands, the syringe set
// (used by the check-up and by the newborn's injection) and the instrument tray.
#pragma once

#include <functional>
#include <string>

#include "draw/Draw.h"

namespace assetgen {

// Draws an icon centred on (cx, cy) within radius r.
using Icon = std::function<void(cairo_t* cr, double cx, double cy, double r)>;

// A round glossy button filling the picture, with an icon and a label below it.
void iconButton(const Canvas& c, Rgba color, const Icon& icon, const std::string& text);

// Icons for buttons.
void playIcon(cairo_t* cr, double cx, double cy, double r);
void homeIcon(cairo_t* cr, double cx, double cy, double r);
void arrowIcon(cairo_t* cr, double cx, double cy, double r);
void starIcon(cairo_t* cr, double cx, double cy, double r);
void plusIcon(cairo_t* cr, double cx, double cy, double r);

// The guiding hand: index finger pointing up-left, its tip near the top-left corner.
void guideHand(const Canvas& c);
// A pointing hand for hints: finger pointing right, tip at the middle of the right edge.
// The scenes turn it: at -90 degrees it points up at the syringe.
void pointingHand(const Canvas& c, Rgba sleeve);

// The syringe set. Children of the syringe sit at fixed points of its picture: the
// plunger pushed in is centred at (34.6, 65.4) and drawn out at (34.6, -46.1), the liquid
// hangs from (34.1, 139.7) (y up from the picture's bottom-left). The game flips the body
// and the plunger vertically, so these pictures are drawn upside down.
void syringeBody(const Canvas& c);    // 69 wide; the needle ends 2 px below the top (flipped)
void syringeLiquid(const Canvas& c);  // 40 x 112
void syringePlunger(const Canvas& c); // 36 x 148
void medicineVial(const Canvas& c);   // 104 x 140, upside down (cap at the bottom)
void vialLiquid(const Canvas& c);     // 88 x 70

// The metal instrument tray seen from above.
void instrumentTray(const Canvas& c, Rgba tint);

}  // namespace assetgen
