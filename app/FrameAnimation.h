// Frame animations by name: the frames `pattern` names with its "%d" replaced by the
// numbers from `first` to `last` (counting down when `last` is below `first`), each looked
// up in the sprite-frame cache and shown `delay` seconds; the last frame stays.
//
//   framesNamed("apple - %d.png", 1, 6, 0.3)   // "apple - 1.png" … "apple - 6.png"
//   framesNamed("%d.png", 5, 2, 0.25)          // "5.png", "4.png", "3.png", "2.png"
#pragma once

#include <string>

#include "engine/actions/Action.h"

kite::ActionPtr framesNamed(const std::string& pattern, int first, int last, double delay);

// The pattern with its "%d" replaced by `number` ("f%d.png", 3 -> "f3.png").
std::string frameName(const std::string& pattern, int number);
