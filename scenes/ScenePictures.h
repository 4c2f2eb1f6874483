// The scenes' prefetch facts (where each may lead, what its build loads), handed to the
// scene registry by registerGameScenes().
#pragma once

void registerScenePictures();
