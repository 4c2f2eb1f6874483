// The headless game on its own, for the gesture-script tests: the same runner the
// `plumora --headless` host uses, without any window or GPU code.
#include <iostream>

#include "app/HeadlessRunner.h"

int main(int argc, char** argv) { return runHeadlessMain(argc, argv, std::cout, std::cerr); }
