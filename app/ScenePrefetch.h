// Decoding the next scene's pictures while the current one plays, so the tick that
// builds the next scene finds them ready. What a scene class loads and where it may
// lead are registry facts (SceneRegistry::setPictures / setNextScenes); a scene whose
// next scene is not known in advance simply builds as it always did.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

// Asks the texture cache to decode the pictures `className` loads when it is built.
void prefetchScenePictures(const std::string& className);
// The director's scene-settled handler: prefetches what the settled scene loads later in
// play and the pictures of every class it may lead to.
void prefetchNextScenes(const kite::Scene& settled);
// Before launch: the first scene's pictures and those of the scenes it may lead to, so
// both decode while the host starts up (prefetchNextScenes asks for the latter again
// once the first scene runs, which keeps them).
void prefetchSceneAndNext(const std::string& className);
