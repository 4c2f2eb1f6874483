// The page's query string, the web host's command line:
//
//   plumora.html?autoplay&scene=CLASS&route=KEY=N&seed=N&log=console
//
// `autoplay` (any value, or none) plays the playthrough until the first touch, click or
// key; `scene` starts in that scene class; `route` (repeatable) sets a routing value
// first; `seed` seeds the engine's random source; `log=console` writes every event-log
// line to the browser's console. Names and values are percent-decoded ('+' is a
// blank), so `route=screen%3D1` is `route=screen=1`. Other names are ignored, as pages
// get parameters they do not know. A bad value is one problem message and is left out.
// Pure C++, so it is tested natively.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/StartScene.h"

struct WebOptions {
    bool autoplay = false;
    std::string scene;  // empty: the title
    RouteSettings routes;
    uint64_t seed = 1;
    // `seed` was in the query: the parents' gate follows it too.
    bool seedGiven = false;
    bool logToConsole = false;
};

WebOptions parseWebQuery(std::string_view query, std::vector<std::string>* problems);

// "%41+b" -> "A b"; a '%' not followed by two hex digits stays as it is.
std::string percentDecode(std::string_view text);
