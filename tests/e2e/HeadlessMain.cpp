// The headless game on its own, for the gesture-script tests: the same runner the
// `plumora --headless` host uses, without any window or GPU code, and with the tests'
// demo scene registered beside the game's scenes.
#include <iostream>

#include "app/HeadlessRunner.h"
#include "scenes/GameScenes.h"
#include "tests/support/DemoScene.h"

int main(int argc, char** argv) {
    HeadlessOptions game;
    game.scenes = gameScenes();
    game.scenes.registerScenes = [] {
        registerGameScenes();
        registerDemoScene();
    };
    return runHeadlessMain(argc, argv, std::move(game), std::cout, std::cerr);
}
