// The web host's entry: the page's query string to options, the event log to the
// console when asked, and the host; plus the functions the page calls (the exit
// dialog's buttons, and where a named node is, for tests that click it).
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/automation/EventLog.h"
#include "engine/base/Log.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebOptions.h"
#include "platform/web/WebPage.h"
#include "scenes/GameScenes.h"

namespace {

WebHost* theHost = nullptr;

std::string pageQuery() {
    char* query = plumora_query();
    std::string text = query ? query : "";
    std::free(query);
    return text;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void plumoraQuit() {
    if (theHost) theHost->quit();
}

EMSCRIPTEN_KEEPALIVE void plumoraKeepPlaying() {
    if (theHost) theHost->keepPlaying();
}

// Page coordinates of a node's centre, in two calls (one number each); NaN when the
// node is not there.
EMSCRIPTEN_KEEPALIVE double plumoraNodeCentreX(const char* name) {
    double x = 0, y = 0;
    return theHost && theHost->nodeCentreOnPage(name, &x, &y) ? x : __builtin_nan("");
}

EMSCRIPTEN_KEEPALIVE double plumoraNodeCentreY(const char* name) {
    double x = 0, y = 0;
    return theHost && theHost->nodeCentreOnPage(name, &x, &y) ? y : __builtin_nan("");
}

}  // extern "C"

int main() {
    std::vector<std::string> problems;
    WebOptions options = parseWebQuery(pageQuery(), &problems);
    if (options.logToConsole) kite::eventLog().setCopy([](const std::string& line) { plumora_console_line(line.c_str()); });
    for (const std::string& p : problems) kite::logError("page: %s", p.c_str());
    // The host lives as long as the page.
    theHost = new WebHost(std::move(options), gameScenes());
    if (!theHost->start()) return 1;
    theHost->run();
    return 0;
}
