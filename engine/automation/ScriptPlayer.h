// Gesture scripts: a parser for the script language and a player that drives the
// director with synthetic touches at exactly 60 ticks per simulated second.
//
// One command a line, `#` starts a comment:
//
//   wait S                      advance S simulated seconds (round(S*60) ticks)
//   wait-scene CLASS [MAX]      tick until CLASS runs and takes input (MAX default 10 s)
//   tap T                       touch down at T, touch up at T
//   press T | move T [steps N] | release
//   drag T1 T2 [steps N]        press T1, N moves along the line to T2, release at T2
//   rub T COUNT                 press T, COUNT moves zig-zagging inside T's box (a
//                               40 x 40 box around a point target), release
//   back | background | foreground | surface-lost
//   shot NAME                   save the frame as SHOTS/NAME.png (needs a renderer)
//   dump NAME                   log the node's state as a `node` line (Node::describe)
//   expect scene CLASS | expect visible NAME | expect hidden NAME
//   include FILE                the commands of another script, here (FILE relative to
//                               this script's folder; no finger may be down)
//
// Targets: `NAME` (centre of the node's box in design points), `NAME+dx,dy` (either
// sign before each offset: `NAME-4,-2`), `x,y` (design points), `@fx,fy` (window
// fractions). Node names may hold any characters but whitespace and '#', brackets
// included (`points[3]`). Moves default to one step per 8 points, at least one.
//
// Fingers: a touch command (tap, press, move, release, drag, rub) may end with
// `finger N` (1 to 10) to use another finger: `press pad finger 2`, `release finger 2`.
// Without it the command uses finger 1. Finger N has touch id N, and each finger has
// its own place and its own press and release.
//
// Every touch event and the back key are followed by exactly one tick; background,
// foreground and surface-lost run their hook and do not tick. The whole file is parsed
// before anything runs, and pressing a finger twice or moving it without a press is a
// syntax error too. Node names are looked up in the director's overlay first, when one
// is up, then in the running scene. At run time a target naming a node that neither has
// is an `error` line and ends the run (exit 1).
// "Visible" means drawn: the node and every one of its ancestors are visible.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace kite {

class Node;

// Exit codes of a headless run.
enum ScriptExit : int {
    kScriptDone = 0,
    kScriptRuntimeFailure = 1,
    kScriptSyntaxError = 2,
    kScriptExpectFailed = 3,
    // The `interrupted` hook took the game back before the script ended.
    kScriptInterrupted = 4,
};

// Fingers a script may use: `finger 1` to `finger 10`.
constexpr int kScriptFingers = 10;

// A place on the screen.
struct ScriptTarget {
    enum Kind { NodeCentre, DesignPoint, WindowFraction } kind = DesignPoint;
    std::string node;  // NodeCentre only
    // DesignPoint: the point; WindowFraction: (fx, fy); NodeCentre: the offset.
    Vec2 value;
};

struct ScriptCommand {
    enum Op {
        Wait, WaitScene, Tap, Press, Move, Release, Drag, Rub, Back, Background, Foreground, SurfaceLost,
        Shot, Dump, ExpectScene, ExpectVisible, ExpectHidden
    };
    Op op = Wait;
    std::string file;             // the script it comes from (an included one, maybe)
    int line = 0;
    std::string text;             // the line as written, comment and outer blanks removed
    ScriptTarget from, to;        // tap, press, move (to), drag, rub (from)
    std::optional<int> steps;     // move, drag: the explicit step count
    long ticks = 0;               // wait, wait-scene (the most it waits)
    int count = 0;                // rub
    int finger = 1;               // touch commands: which finger (its touch id)
    std::string name;             // scene class, node name or shot name
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// Parses a whole script. On any bad line: nothing, and one "FILE:LINE: what is wrong"
// message per bad line appended to `errors`.
std::optional<Script> parseScript(std::string_view text, const std::string& fileName,
                                  std::vector<std::string>& errors);
// The same for a file; an unreadable file is one "FILE: cannot read …" message.
std::optional<Script> loadScript(const std::string& path, std::vector<std::string>& errors);

// Default step count for a move of `distance` design points: one per 8 points, >= 1.
int defaultMoveSteps(float distance);

// What the player cannot do by itself: the app's lifecycle, and where shots go.
struct ScriptHooks {
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void()> surfaceLost;
    // Folder for `shot` PNGs; empty means shots are ignored.
    std::string shotsDir;
    // A script played after random mashing finds its scene no longer fresh: a node it
    // names may be gone because the step it belongs to was done meanwhile. Then the
    // command is skipped with a `log script FILE:N: no node NAME any more, skipped` line
    // instead of ending the run.
    bool skipMissingNodes = false;
    // One step of game time; empty: the director ticks 1/60 s. A host that plays a script
    // at play speed (autoplay in a window) draws, presents and waits for the frame here.
    std::function<void()> tick;
    // Asked after every step: true ends the run at once (kScriptInterrupted). The fingers
    // the script holds are let go where they are; nothing else of the script happens.
    std::function<bool()> interrupted;
};

class ScriptPlayer {
public:
    explicit ScriptPlayer(ScriptHooks hooks = {});

    // Plays the script against the director; returns kScriptDone, kScriptRuntimeFailure
    // (an `error` line says why; the rest is not played) or kScriptExpectFailed (each
    // failed expect wrote an `expect-failed FILE:N TEXT` line and the rest was played;
    // a wait-scene that timed out writes the same line and ends the run).
    int run(const Script& script);

private:
    bool play(const ScriptCommand& c);
    std::optional<Vec2> resolve(const ScriptTarget& t, const ScriptCommand& c);
    std::optional<Rect> worldBoxOf(const std::string& name, const ScriptCommand& c);
    Node* findNode(const std::string& name, const ScriptCommand& c);
    std::optional<Rect> rubArea(const ScriptTarget& t, const ScriptCommand& c);
    void press(int finger, Vec2 p);
    void moveTo(int finger, Vec2 to, int steps);
    void release(int finger);
    void tick();
    int handBack();
    void expect(bool ok, const ScriptCommand& c);
    bool waitForScene(const ScriptCommand& c);
    bool shot(const ScriptCommand& c);

    ScriptHooks hooks_;
    // Where each finger is (index = finger number).
    std::array<Vec2, kScriptFingers + 1> fingers_{};
    // Which scripted fingers are down now.
    std::array<bool, kScriptFingers + 1> down_{};
    bool interrupted_ = false;
    bool expectFailed_ = false;
    // The last command named a node that is gone and was skipped (skipMissingNodes).
    bool skipped_ = false;
    // A wait-scene timed out: the run ends as a failed expectation.
    bool stopped_ = false;
};

}  // namespace kite
