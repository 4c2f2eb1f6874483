// The scenes' prefetch facts (where each may lead, what its build loads), handed to the
// scene registry by registerGameScenes().
#pragma once

#include <string>
#include <vector>

// What `className` may lead to (the chain) and the pictures its build loads.
void registerScenePictures(const char* className, std::vector<std::string> pictures);
