// Decoding ahead of time changes when pictures are decoded, never what the game does:
// the same script and seed print the same log, line for line and time for time, with no
// prefetch, with one that finishes at once, one that never runs, and a worker pool. And
// once a scene runs alone, the pictures only the scenes before it used are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "engine/assets/Texture.h"
#include "engine/base/JobRunner.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

// Takes every job and never runs one: each picture is decoded by the game itself.
class NeverRuns : public kite::JobRunner {
public:
    void post(std::function<void()> job) override { jobs_.push_back(std::move(job)); }

private:
    std::vector<std::function<void()>> jobs_;
};

// Effect ids go on across the runs of one process: they are numbered from the run's
// first so the logs of separate runs compare as those of separate processes would.
std::string withRunIds(const std::string& line, std::map<std::string, int>& ids) {
    static const std::regex number("(id=|sfx-stop )([0-9]+)");
    std::string out;
    auto at = line.cbegin();
    for (std::sregex_iterator m(line.begin(), line.end(), number), end; m != end; ++m) {
        out.append(at, (*m)[2].first);
        auto [it, fresh] = ids.emplace((*m)[2].str(), int(ids.size()) + 1);
        out += std::to_string(it->second);
        at = (*m)[2].second;
    }
    return out.append(at, line.cend());
}

std::vector<std::string> printedLog(const std::string& script, std::shared_ptr<kite::JobRunner> runner,
                                    const std::string& scene = "") {
    HeadlessOptions options;
    options.scene = scene;
    options.seed = 42;
    options.prefetchRunner = std::move(runner);
    scenetest::ScriptRun run = scenetest::runScriptFile(std::string(PLUMORA_SOURCE_DIR) + "/scripts/" + script, options);
    EXPECT_EQ(run.exitCode, 0) << script << "\n" << run.usage;
    std::vector<std::string> lines;
    std::map<std::string, int> ids;
    for (const scenetest::LogLine& l : run.lines) lines.push_back(std::to_string(l.t) + " " + withRunIds(l.text, ids));
    return lines;
}

TEST(Prefetch, TheLogIsTheSameWhetherOrNotPicturesWereDecodedAhead) {
    const std::vector<std::string> plain = printedLog("playthrough.play", nullptr);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(printedLog("playthrough.play", std::make_shared<kite::InlineJobRunner>()), plain);
    EXPECT_EQ(printedLog("playthrough.play", std::make_shared<NeverRuns>()), plain);
    EXPECT_EQ(printedLog("playthrough.play", std::make_shared<kite::WorkerPool>(2)), plain);
}

TEST(Prefetch, APlaythroughKeepsOnlyThePicturesOfTheSceneThatRuns) {
    printedLog("playthrough.play", std::make_shared<kite::InlineJobRunner>());
    // The run ends back at the title: nothing of the scenes on the way is held any more,
    // and what is held is the title's own (and, decoded ahead, the meal's).
    for (const char* picture : {"mommycare/bg.png", "checkup scene/bg.png", "handGuid.png", "spa scene/bg.png",
                                "vellumoor scene/last 2.png"})
        EXPECT_EQ(kite::textureCache().find(picture), nullptr) << picture;
    const std::vector<std::string>& title = SceneRegistry::instance().pictures("MainScene");
    kite::textureCache().forEach([&](const kite::Texture& t) {
        const bool titles = std::find(title.begin(), title.end(), t.path) != title.end();
        EXPECT_TRUE(titles || t.pinned || t.inMemory || t.missing) << t.path << " is still held";
    });
}

TEST(Prefetch, TheMealsPicturesGoOnceTheCheckUpRunsAlone) {
    // The meal builds the check-up itself (not through the registry) and swaps directly.
    printedLog("mothercare.play", std::make_shared<kite::InlineJobRunner>(), "MommyCare");
    ASSERT_NE(kite::textureCache().find("checkup scene/bg.png"), nullptr);
    EXPECT_EQ(kite::textureCache().find("mommycare/bg.png"), nullptr);
    EXPECT_EQ(kite::textureCache().find("mommycare/apple.png"), nullptr);
    // Shared with the check-up: kept.
    EXPECT_NE(kite::textureCache().find("mommycare/body/body.png"), nullptr);
}

}  // namespace
