// The parents' control on the title: a grown-up's icon in the top-left corner, away from
// play, in a menu of its own so a touch on it neither sparkles nor reaches the scene's
// controls. A tap (down and up on it) asks for the parents' area, through the gate.
#pragma once

#include "engine/scene/Menu.h"

// Adds the control (the node `parentsButton`, in the menu `parentsMenu`) to `scene`.
kite::MenuItem* addParentsButton(kite::Node& scene);
