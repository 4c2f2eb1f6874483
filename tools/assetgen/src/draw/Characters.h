// The two characters, drawn from simple shapes: the expecting mother (body, hair and
// three faces that are separate sprites in the game) and the newborn (two body poses,
// faces and closed eyes). Every function paints a whole picture of the size noted.
#pragma once

#include "draw/Draw.h"

namespace assetgen {

namespace palette {
constexpr Rgba kSkin = rgb(0xf7cba9);
constexpr Rgba kBabySkin = rgb(0xfbd5c0);
constexpr Rgba kCheek = rgb(0xf59aae, 0.55);
constexpr Rgba kHair = rgb(0x7b4a2d);
constexpr Rgba kInk = rgb(0x4a2c34);
constexpr Rgba kDress = rgb(0xc7a6f2);
constexpr Rgba kTear = rgb(0x6cc4f5);
constexpr Rgba kMouth = rgb(0xb8324a);
constexpr Rgba kTongue = rgb(0xf48aa0);
}  // namespace palette

// Asleep: the mother's closed eyes and a small smile (the rest screen).
enum class Mood { Neutral, Smile, Sad, Laugh, Asleep };

// --- the mother ---------------------------------------------------------------------------
// 360 x 890: neck, dress with the round belly, arms, legs. The head is left empty: the
// hair and face sprites sit on it.
void motherBody(const Canvas& c);
// 240 x 280: long hair around an empty face, with a bow.
void motherHair(const Canvas& c);
// 150 x 170: the face with fringe; Neutral, Smile, Sad or Asleep. The mouth is at (66, 96).
void motherFace(const Canvas& c, Mood mood);
// The whole mother centred on (cx, cy) at `scale` (for title and closing pictures).
void wholeMother(cairo_t* cr, double cx, double cy, double scale, Mood mood);

// --- the newborn ---------------------------------------------------------------------------
// 320 x 460: lying on the table, seen from above, no mouth and no eyes (separate sprites).
void babyLying(const Canvas& c);
// 478 x 600: sitting in the bath with arms up and open eyes, bubbles round the waist.
void babyInBath(const Canvas& c);
// 130 x 100: the lower face; Neutral = gentle smile, Laugh, Sad = crying with tears.
void babyFace(const Canvas& c, Mood mood);
// 120 x 40: closed eyes on skin patches (they also cover open eyes drawn below).
void babyEyesClosed(const Canvas& c);
// A swaddled baby's head and blanket centred on (cx, cy), `r` the head radius.
void swaddledBaby(cairo_t* cr, double cx, double cy, double r, Mood mood);

}  // namespace assetgen
