// The headless game on its own, for the gesture-script tests: the same runner the
// `plumora --headless` host uses, without any window or GPU code, and with the tests'
// demo scene registered beside the game's scenes.
#include <iostream>

#include "app/HeadlessRunner.h"
#include "tests/support/DemoScene.h"

int main(int argc, char** argv) {
    registerDemoScene();
    return runHeadlessMain(argc, argv, std::cout, std::cerr);
}
