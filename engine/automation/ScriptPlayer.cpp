// Gesture scripts: the parser (the whole file is checked before anything runs) and the
// player that turns each command into director input and ticks.
#include "engine/automation/ScriptPlayer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/assets/Image.h"
#include "engine/automation/EventLog.h"
#include "engine/base/FileRead.h"
#include "engine/base/FileWrite.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace kite {

namespace {

// Script seconds become whole ticks through this rate, and the director is stepped by its
// reciprocal when no tick hook is set. `wait 0.5` is 30 ticks of 1/60 s.
constexpr double kTicksPerSecond = 60;
constexpr double kTickSeconds = 1.0 / kTicksPerSecond;
constexpr double kDefaultSceneWaitSeconds = 10;
// Longer waits are almost certainly typos and would look like a hang.
constexpr double kLongestWaitSeconds = 3600;
// Caps explicit steps, rub counts and the default step count alike. The six-character limit in
// parseCount and the "1 to 100000" error texts are written for this value, so they change with it.
constexpr long kMostSteps = 100000;
constexpr float kPointsPerStep = 8;
// A rub on a point target rubs a box this size around it.
constexpr float kRubBoxPoints = 40;

// Line feeds are not in the set because parseInto has already cut the text at them; the carriage
// return is, so files with CRLF line ends parse the same.
std::string_view trim(std::string_view s) {
    // A line of nothing but blanks has no first character to keep. Past this check the search from
    // the back must find one too, so `e` needs no test.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The words are views into the caller's text, so they are valid only as long as it lives;
// parseCommand copies what it keeps into strings. Runs of blanks never produce an empty word,
// which parseTarget relies on when it reads a word's first character.
std::vector<std::string_view> splitWords(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimals only ("12", "0.5", ".5"): no exponents, no inf or nan.
std::optional<double> parseUnsigned(std::string_view s) {
    // The digits are counted on both sides of the point, so "5." and ".5" pass while "." alone,
    // with no digit at all, does not.
    size_t digits = 0, i = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (i != s.size() || digits == 0) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The shape is already checked, so what is left to fail here is mainly a number out of range
    // for a double.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The sign is taken off by hand because from_chars does not accept a leading '+'. Only one sign is
// removed, so "+-5" leaves "-5", which parseUnsigned refuses.
std::optional<double> parseSigned(std::string_view s) {
    if (s.empty()) return std::nullopt;
    double sign = 1;
    if (s.front() == '+' || s.front() == '-') {
        if (s.front() == '-') sign = -1;
        s.remove_prefix(1);
    }
    std::optional<double> v = parseUnsigned(s);
    if (!v) return std::nullopt;
    return sign * *v;
}

// A whole number from 1 to kMostSteps.
std::optional<int> parseCount(std::string_view s) {
    // Six characters are enough for 100000 and keep the value well inside a long, so the
    // from_chars result below needs no check. Leading zeros count towards the six: "000007" is 7,
    // "0000007" is refused.
    if (s.empty() || s.size() > 6) return std::nullopt;
    for (char c : s)
        if (!isDigit(c)) return std::nullopt;
    long v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    if (v < 1 || v > kMostSteps) return std::nullopt;
    return int(v);
}

// The split is at the first comma, so in "1,2,3" the second part is "2,3" and fails as a number.
// Blanks around the comma cannot occur, since splitWords has already cut there.
std::optional<Vec2> parsePair(std::string_view s) {
    size_t comma = s.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::optional<double> x = parseSigned(s.substr(0, comma));
    std::optional<double> y = parseSigned(s.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Vec2{float(*x), float(*y)};
}

// Splits "NAME+dx,dy" / "NAME-dx,-dy" at the rightmost sign that leaves a number
// before the comma, so names may contain '-' and '+' themselves.
bool splitNameOffset(std::string_view s, ScriptTarget& t) {
    // The last comma belongs to the offset, so a name with a comma of its own still works when an
    // offset follows: "a,b+3,4" is node "a,b" moved by (3, 4).
    size_t comma = s.rfind(',');
    if (comma == std::string_view::npos || comma == 0) return false;
    std::optional<double> dy = parseSigned(s.substr(comma + 1));
    if (!dy) return false;
    // The scan runs leftwards from the comma and stops before index 0, so the name keeps at least
    // one character. For "pad-left-4,-2" it meets the '-' before the 4 first, giving node
    // "pad-left" and offset (-4, -2).
    for (size_t p = comma - 1; p > 0; --p) {
        if (s[p] != '+' && s[p] != '-') continue;
        std::optional<double> dx = parseUnsigned(s.substr(p + 1, comma - p - 1));
        // The sign nearest the comma decides alone; one further left would only put more
        // non-number text into dx. `t` is untouched on every false return, so parseTarget can go
        // on using it.
        if (!dx) return false;
        t.kind = ScriptTarget::NodeCentre;
        t.node = std::string(s.substr(0, p));
        t.value = {float(s[p] == '-' ? -*dx : *dx), float(*dy)};
        return true;
    }
    return false;
}

// The first character picks the form: '@' is a fraction, a digit, sign or point is a design point,
// and anything else is a node name. Once picked there is no falling back, so "12,x" is reported as
// a bad point and not looked up as a node. `word` must not be empty.
std::optional<ScriptTarget> parseTarget(std::string_view word, std::string& why) {
    ScriptTarget t;
    if (word.front() == '@') {
        std::optional<Vec2> f = parsePair(word.substr(1));
        if (!f) {
            why = "\"" + std::string(word) + "\" is not a window fraction @fx,fy";
            return std::nullopt;
        }
        t.kind = ScriptTarget::WindowFraction;
        t.value = *f;
        return t;
    }
    char first = word.front();
    bool looksNumeric = isDigit(first) || first == '+' || first == '-' || first == '.';
    if (looksNumeric) {
        std::optional<Vec2> p = parsePair(word);
        if (!p) {
            why = "\"" + std::string(word) + "\" is not a design point x,y";
            return std::nullopt;
        }
        t.kind = ScriptTarget::DesignPoint;
        t.value = *p;
        return t;
    }
    if (splitNameOffset(word, t)) return t;
    // A comma that did not make a valid offset is taken for a mistyped one, as in "pad+3,y".
    // Reporting it here beats a missing node halfway through the run.
    if (word.find(',') != std::string_view::npos) {
        why = "\"" + std::string(word) + "\" is not a target (NAME, NAME+dx,dy, x,y or @fx,fy)";
        return std::nullopt;
    }
    t.kind = ScriptTarget::NodeCentre;
    t.node = std::string(word);
    return t;
}

std::optional<long> parseSeconds(std::string_view s, std::string& why) {
    std::optional<double> v = parseUnsigned(s);
    if (!v) {
        why = "\"" + std::string(s) + "\" is not a number of seconds";
        return std::nullopt;
    }
    // Checking before the conversion keeps the product within 216000 ticks, so lround cannot
    // overflow a long. The message repeats the limit as text and has to follow the constant.
    if (*v > kLongestWaitSeconds) {
        why = "waits are at most 3600 s";
        return std::nullopt;
    }
    // Rounds to the nearest tick, so very short waits can vanish: 0.01 s is 0.6 and becomes 1
    // tick, 0.005 s is 0.3 and becomes 0.
    return std::lround(*v * kTicksPerSecond);
}

// The name is joined to the shots folder at run time, so separators and ".." are refused to keep
// the picture directly in it. The test for ".." is by substring, so "a..b" is refused too.
bool validShotName(std::string_view name) {
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

using FingersDown = std::array<bool, kScriptFingers + 1>;

bool isTouchVerb(std::string_view verb) {
    return verb == "tap" || verb == "press" || verb == "move" || verb == "release" || verb == "drag" ||
           verb == "rub";
}

// Takes a trailing `finger N` off the words into `c.finger`; false with the reason.
bool takeFinger(std::vector<std::string_view>& w, ScriptCommand& c, std::string& why) {
    // With fewer than three words there is no room for a verb, "finger" and a number, so `tap
    // finger` is a tap on a node of that name.
    if (w.size() < 3 || w[w.size() - 2] != "finger") return true;
    if (!isTouchVerb(w[0])) {
        why = "\"finger N\" only follows a touch command (tap, press, move, release, drag, rub)";
        return false;
    }
    std::optional<int> n = parseCount(w.back());
    if (!n || *n > kScriptFingers) {
        why = "finger must be a whole number from 1 to " + std::to_string(kScriptFingers);
        return false;
    }
    c.finger = *n;
    // Dropping the two words here lets the usage checks in parseCommand count arguments as if the
    // finger had never been written: `drag a b finger 2` goes on as `drag a b`.
    w.resize(w.size() - 2);
    return true;
}

// Parses one line's words into `c`; false with the reason in `why`. `fingersDown`
// follows each finger's press and release through the file.
bool parseCommand(std::vector<std::string_view> w, ScriptCommand& c, FingersDown& fingersDown, std::string& why) {
    // This has to come first: it shortens `w`, from which the argument count is taken, and sets
    // `c.finger`, which picks the entry in `fingersDown`. Slot 0 of that array stays unused, as
    // fingers count from 1.
    if (!takeFinger(w, c, why)) return false;
    bool& fingerDown = fingersDown[size_t(c.finger)];
    const std::string_view verb = w[0];
    const size_t args = w.size() - 1;
    auto arity = [&](size_t lo, size_t hi, const char* usage) {
        if (args >= lo && args <= hi) return true;
        why = std::string("usage: ") + usage;
        return false;
    };
    auto target = [&](size_t i, ScriptTarget& out) {
        std::optional<ScriptTarget> t = parseTarget(w[i], why);
        if (t) out = *t;
        return t.has_value();
    };
    // `i` is where the word "steps" would stand. With fewer arguments the step count is left empty
    // and the player derives it from the distance. The callers have already limited the argument
    // count to the short or the long form, so `w[i + 1]` exists whenever `w[i]` does.
    auto stepsAt = [&](size_t i) {
        if (args < i) return true;
        if (w[i] != "steps") {
            why = "expected \"steps N\", got \"" + std::string(w[i]) + "\"";
            return false;
        }
        std::optional<int> n = parseCount(w[i + 1]);
        if (!n) {
            why = "steps must be a whole number from 1 to 100000";
            return false;
        }
        c.steps = *n;
        return true;
    };
    // Follows the presses and releases as written in the file, without running anything, so a move
    // without a press is found at parse time. Tap, drag and rub need the finger up and leave it
    // up, so they do not change the flag.
    auto needFinger = [&](bool down) {
        if (fingerDown == down) return true;
        std::string finger = c.finger == 1 ? "the finger" : "finger " + std::to_string(c.finger);
        why = down ? std::string(verb) + " without a press" + (c.finger == 1 ? "" : " of " + finger)
                   : std::string(verb) + " while " + finger + " is down";
        return false;
    };

    if (verb == "wait") {
        c.op = ScriptCommand::Wait;
        if (!arity(1, 1, "wait SECONDS")) return false;
        std::optional<long> ticks = parseSeconds(w[1], why);
        if (!ticks) return false;
        c.ticks = *ticks;
        return true;
    }
    if (verb == "wait-scene") {
        c.op = ScriptCommand::WaitScene;
        if (!arity(1, 2, "wait-scene CLASS [MAX]")) return false;
        c.name = std::string(w[1]);
        // Ten seconds, 600 ticks, unless a MAX follows and overwrites it.
        c.ticks = std::lround(kDefaultSceneWaitSeconds * kTicksPerSecond);
        if (args == 2) {
            std::optional<long> ticks = parseSeconds(w[2], why);
            if (!ticks) return false;
            c.ticks = *ticks;
        }
        return true;
    }
    if (verb == "tap" || verb == "press") {
        c.op = verb == "tap" ? ScriptCommand::Tap : ScriptCommand::Press;
        if (!arity(1, 1, verb == "tap" ? "tap TARGET [finger N]" : "press TARGET [finger N]") || !needFinger(false)) return false;
        // Even with a bad target the finger counts as down, so the moves after it are
        // not reported as well.
        if (c.op == ScriptCommand::Press) fingerDown = true;
        return target(1, c.from);
    }
    if (verb == "move") {
        c.op = ScriptCommand::Move;
        if (args != 1 && args != 3) {
            why = "usage: move TARGET [steps N] [finger N]";
            return false;
        }
        // The checks run left to right and stop at the first failure, so `why` holds the reason
        // for one fault per line.
        return needFinger(true) && target(1, c.to) && stepsAt(2);
    }
    if (verb == "release") {
        c.op = ScriptCommand::Release;
        if (!arity(0, 0, "release [finger N]") || !needFinger(true)) return false;
        fingerDown = false;
        return true;
    }
    if (verb == "drag") {
        c.op = ScriptCommand::Drag;
        // Three arguments can only be a half-written "steps N", so a plain range check would not
        // do here.
        if (args != 2 && args != 4) {
            why = "usage: drag FROM TO [steps N] [finger N]";
            return false;
        }
        return needFinger(false) && target(1, c.from) && target(2, c.to) && stepsAt(3);
    }
    if (verb == "rub") {
        c.op = ScriptCommand::Rub;
        if (!arity(2, 2, "rub TARGET COUNT [finger N]") || !needFinger(false) || !target(1, c.from)) return false;
        std::optional<int> n = parseCount(w[2]);
        if (!n) {
            why = "rub COUNT must be a whole number from 1 to 100000";
            return false;
        }
        c.count = *n;
        return true;
    }
    struct Plain {
        const char* verb;
        ScriptCommand::Op op;
    };
    // Verbs without arguments share this table. The verb itself serves as the usage text, since
    // there is nothing more to show.
    static constexpr Plain kPlain[] = {{"back", ScriptCommand::Back},
                                       {"background", ScriptCommand::Background},
                                       {"foreground", ScriptCommand::Foreground},
                                       {"surface-lost", ScriptCommand::SurfaceLost}};
    for (const Plain& p : kPlain) {
        if (verb != p.verb) continue;
        c.op = p.op;
        return arity(0, 0, p.verb);
    }
    if (verb == "shot" || verb == "dump") {
        c.op = verb == "shot" ? ScriptCommand::Shot : ScriptCommand::Dump;
        if (!arity(1, 1, verb == "shot" ? "shot NAME" : "dump NAME")) return false;
        c.name = std::string(w[1]);
        if (c.op == ScriptCommand::Shot && !validShotName(c.name)) {
            why = "shot name \"" + c.name + "\" may not contain '/', '\\' or \"..\"";
            return false;
        }
        return true;
    }
    if (verb == "expect") {
        if (!arity(2, 2, "expect scene CLASS | expect visible NAME | expect hidden NAME")) return false;
        if (w[1] == "scene")
            c.op = ScriptCommand::ExpectScene;
        else if (w[1] == "visible")
            c.op = ScriptCommand::ExpectVisible;
        else if (w[1] == "hidden")
            c.op = ScriptCommand::ExpectHidden;
        else {
            why = "expect what? \"" + std::string(w[1]) + "\" (scene, visible or hidden)";
            return false;
        }
        c.name = std::string(w[2]);
        return true;
    }
    why = "unknown command \"" + std::string(verb) + "\"";
    return false;
}

// Drawn: the node and all of its ancestors are visible.
bool isDrawn(const Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

// For 80 points the result is 10 steps, for 81 it is 11, since 10.125 is rounded up. A distance of
// 0 still gives one step, so a move always sends at least one touch event.
int defaultMoveSteps(float distance) {
    // A hair under a whole number of steps stays that number (float noise).
    double steps = std::ceil(double(distance) / kPointsPerStep - 1e-6);
    // Also catches NaN from a node with a broken transform.
    if (!(steps >= 1)) return 1;
    // The cap comes before the cast because converting a double too large for an int is undefined;
    // an infinite distance ends here as well.
    if (steps > kMostSteps) return int(kMostSteps);
    return int(steps);
}

namespace {

// Scripts that include scripts that include scripts: this deep is surely a mistake.
constexpr int kDeepestInclude = 8;

std::optional<std::string> readScriptFile(const std::string& path, std::string& why) {
    return readWholeTextFile(path, fileCaps::kScript, &why);
}

// Parses `text` into `out`, with `include` lines replaced by the commands of the file
// they name (relative to this file's folder). `chain` holds the files being included
// now, to refuse a file that includes itself.
bool parseInto(std::string_view text, const std::string& fileName, std::vector<std::string>& chain,
               std::vector<ScriptCommand>& out, std::vector<std::string>& errors) {
    // Each file starts with all fingers up. That agrees with the including script at this point,
    // because an include is refused while one of its fingers is down.
    FingersDown fingersDown{};
    bool ok = true;
    int lineNumber = 0;
    size_t pos = 0;
    // When the text has no final newline, `end` is the text size and `pos` moves one past it,
    // which ends the loop. After a final newline one more empty line is seen and skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // The comment is cut before the line is split, so a '#' inside a word ends that word as
        // well.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        // Records the fault and lets the loop go on, so one pass reports every bad line and not
        // just the first.
        auto fail = [&](const std::string& why) {
            errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + why);
            ok = false;
        };
        // A std::string would carry the NUL along, but the `%s` in the player's log lines would
        // stop at it and print half a name.
        if (line.find('\0') != std::string_view::npos) {
            fail("a NUL byte in the line");
            continue;
        }
        std::vector<std::string_view> words = splitWords(line);
        if (words[0] == "include") {
            if (words.size() != 2) {
                fail("usage: include FILE");
                continue;
            }
            if (std::any_of(fingersDown.begin(), fingersDown.end(), [](bool down) { return down; })) {
                fail("include with a finger down");
                continue;
            }
            // Normalising the path lets the comparison with the chain see through detours:
            // "a/../b.txt" and "b.txt" are the same entry. It works on the text of the path alone,
            // so links on the disk are not followed.
            const std::string included =
                (std::filesystem::path(fileName).parent_path() / std::string(words[1])).lexically_normal().string();
            // Only files still open are in the chain, so including the same helper twice in a row
            // is allowed, while a loop through several files is caught when it comes round.
            if (std::find(chain.begin(), chain.end(), included) != chain.end()) {
                fail(included + " includes itself");
                continue;
            }
            // The chain already counts the top script, so at most eight files, that one included,
            // are open at once.
            if (int(chain.size()) >= kDeepestInclude) {
                fail("includes nested more than " + std::to_string(kDeepestInclude) + " deep");
                continue;
            }
            std::string why;
            std::optional<std::string> body = readScriptFile(included, why);
            if (!body) {
                fail("cannot read the included script " + included + ": " + why);
                continue;
            }
            chain.push_back(included);
            // The included commands land in `out` at this very place, each with its own file and
            // line for later messages. The push before and the pop after must stay paired, or
            // later includes would be taken for loops.
            if (!parseInto(*body, included, chain, out, errors)) ok = false;
            chain.pop_back();
            continue;
        }
        ScriptCommand c;
        c.file = fileName;
        c.line = lineNumber;
        c.text = std::string(line);
        std::string why;
        if (parseCommand(std::move(words), c, fingersDown, why))
            out.push_back(std::move(c));
        else
            fail(why);
    }
    return ok;
}

}  // namespace

std::optional<Script> parseScript(std::string_view text, const std::string& fileName,
                                  std::vector<std::string>& errors) {
    Script script;
    script.file = fileName;
    // The top script goes into the chain in the same normalised form as the includes, so a file
    // that includes its way back to the top is recognised.
    std::vector<std::string> chain{std::filesystem::path(fileName).lexically_normal().string()};
    // A failed parse may have filled `script.commands` in part; returning nothing drops them, so
    // half a script is never played.
    if (!parseInto(text, fileName, chain, script.commands, errors)) return std::nullopt;
    return script;
}

std::optional<Script> loadScript(const std::string& path, std::vector<std::string>& errors) {
    std::string why;
    std::optional<std::string> text = readScriptFile(path, why);
    if (!text) {
        errors.push_back(path + ": cannot read the script: " + why);
        return std::nullopt;
    }
    return parseScript(*text, path, errors);
}

ScriptPlayer::ScriptPlayer(ScriptHooks hooks) : hooks_(std::move(hooks)) {}

// Plays the commands in order and turns the flags they leave into an exit code. The flags and the
// held fingers are reset first, so one player can run several scripts in turn.
int ScriptPlayer::run(const Script& script) {
    expectFailed_ = false;
    stopped_ = false;
    interrupted_ = false;
    down_.fill(false);
    for (const ScriptCommand& c : script.commands) {
        skipped_ = false;
        const bool played = play(c);
        // Asked before the result of play(), because an interrupted command may return either
        // value and the interruption has to win over both.
        if (interrupted_) return handBack();
        if (played || skipped_) continue;
        // A false from play() without a skip ends the run: after a timed-out wait-scene as a
        // failed expectation, otherwise as a runtime failure.
        return stopped_ ? kScriptExpectFailed : kScriptRuntimeFailure;
    }
    return expectFailed_ ? kScriptExpectFailed : kScriptDone;
}

// Sends the ends straight to the director, because release() and tick() do nothing once
// `interrupted_` is set. No tick follows: game time belongs to the host again.
int ScriptPlayer::handBack() {
    // Whatever a scripted finger holds is let go where it is, as a lifted finger would.
    for (int finger = 1; finger <= kScriptFingers; ++finger)
        if (down_[size_t(finger)])
            director().touchesEnded({{finger, director().convertToView(fingers_[size_t(finger)])}});
    down_.fill(false);
    return kScriptInterrupted;
}

// The one place where the player passes time, so the hook and the question about interruption
// cover waits, touches and the back key alike. The question comes after the step, so the step in
// which the answer turns true has still been played.
void ScriptPlayer::tick() {
    // Once interrupted, the rest of the script passes no time and touches nothing.
    if (interrupted_) return;
    if (hooks_.tick)
        hooks_.tick();
    else
        director().tick(kTickSeconds);
    if (hooks_.interrupted && hooks_.interrupted()) interrupted_ = true;
}

// Places are kept in design points and converted to view coordinates only when sent. The place and
// the flag are set before the tick, so if that tick interrupts the run, handBack() finds the
// finger and lifts it.
void ScriptPlayer::press(int finger, Vec2 p) {
    if (interrupted_) return;
    fingers_[size_t(finger)] = p;
    down_[size_t(finger)] = true;
    director().touchesBegan({{finger, director().convertToView(p)}});
    tick();
}

void ScriptPlayer::moveTo(int finger, Vec2 to, int steps) {
    // A reference, so each step also updates the stored place. If the run is interrupted halfway,
    // handBack() lifts the finger where it really is and not at its goal.
    Vec2& at = fingers_[size_t(finger)];
    Vec2 from = at;
    // From x = 0 to 24 in 3 steps the finger visits 8, 16 and 24, with one tick after each. Every
    // step is computed from the fixed start, so rounding errors do not add up.
    for (int i = 1; i <= steps && !interrupted_; ++i) {
        // The last step lands exactly on the target.
        at = i == steps ? to : from + (to - from) * (float(i) / float(steps));
        director().touchesMoved({{finger, director().convertToView(at)}});
        tick();
    }
}

void ScriptPlayer::release(int finger) {
    if (interrupted_) return;
    // Cleared before the tick: if that tick interrupts the run, handBack() must not send a second
    // end for this finger.
    down_[size_t(finger)] = false;
    director().touchesEnded({{finger, director().convertToView(fingers_[size_t(finger)])}});
    tick();
}

// Null has two meanings, told apart by `skipped_`: set, the run goes on with the next command; not
// set, play() returns false and the run ends. Callers must therefore pass the null on before they
// touch anything.
Node* ScriptPlayer::findNode(const std::string& name, const ScriptCommand& c) {
    // An overlay lies above the scene and takes the touches: its nodes come first.
    Layer* overlay = director().overlay();
    Scene* scene = director().runningScene();
    Node* node = overlay ? overlay->findByName(name) : nullptr;
    if (!node && scene) node = scene->findByName(name);
    if (node) return node;
    if (hooks_.skipMissingNodes) {
        log("script %s:%d: no node %s any more, skipped", c.file.c_str(), c.line, name.c_str());
        skipped_ = true;
        return nullptr;
    }
    logError("script %s:%d: no node named \"%s\" in %s", c.file.c_str(), c.line, name.c_str(),
             scene ? scene->className().c_str() : "(no scene)");
    return nullptr;
}

// The box is worked out when the command runs, from the node's size and its transform at that
// moment, so a node in motion is hit where it is now.
std::optional<Rect> ScriptPlayer::worldBoxOf(const std::string& name, const ScriptCommand& c) {
    Node* node = findNode(name, c);
    if (!node) return std::nullopt;
    return node->nodeToWorldTransform().applyToRect(Rect({0, 0}, node->contentSize()));
}

std::optional<Rect> ScriptPlayer::rubArea(const ScriptTarget& t, const ScriptCommand& c) {
    if (t.kind == ScriptTarget::NodeCentre) {
        std::optional<Rect> box = worldBoxOf(t.node, c);
        if (!box) return std::nullopt;
        // The offset shifts the whole box and keeps its size, so `rub pad+10,0 4` rubs an area as
        // large as the pad, 10 points further along x.
        return Rect(box->origin + t.value, box->size);
    }
    std::optional<Vec2> p = resolve(t, c);
    if (!p) return std::nullopt;
    // The point becomes the middle of the box: (100, 100) gives a box from (80, 80) to (120, 120).
    return Rect(*p - Vec2{kRubBoxPoints / 2, kRubBoxPoints / 2}, {kRubBoxPoints, kRubBoxPoints});
}

// Turns a target into design points. Fractions scale with the window, so @0.5,0.5 is its middle at
// any size; for a node the offset is added to the centre of its box. Only the node form can come
// back empty.
std::optional<Vec2> ScriptPlayer::resolve(const ScriptTarget& t, const ScriptCommand& c) {
    switch (t.kind) {
    case ScriptTarget::DesignPoint: return t.value;
    case ScriptTarget::WindowFraction: {
        Size win = director().winSize();
        return Vec2{t.value.x * win.width, t.value.y * win.height};
    }
    case ScriptTarget::NodeCentre: break;
    }
    std::optional<Rect> box = worldBoxOf(t.node, c);
    if (!box) return std::nullopt;
    return box->center() + t.value;
}

// A failure is only noted and logged, so the script plays on and run() reports it at the end.
void ScriptPlayer::expect(bool ok, const ScriptCommand& c) {
    if (ok) return;
    expectFailed_ = true;
    eventLog().add("expect-failed", c.file + ":" + std::to_string(c.line) + " " + c.text);
}

bool ScriptPlayer::waitForScene(const ScriptCommand& c) {
    auto arrived = [&] {
        Scene* s = director().runningScene();
        return s && s->className() == c.name && !director().inTransition();
    };
    // Arrival is tested before each tick, so a scene that already runs costs no time, and a limit
    // of 0 ticks is a plain check.
    for (long i = 0; i < c.ticks && !arrived() && !interrupted_; ++i) tick();
    // The second test catches a scene that arrived with the very last tick. An interruption counts
    // as success here so that no expect-failed line is written for a wait that was cut short.
    if (arrived() || interrupted_) return true;
    expect(false, c);
    return false;
}

bool ScriptPlayer::shot(const ScriptCommand& c) {
    // Having no folder, renderer or captured frame counts as played, so the same script also runs
    // headless. Only a picture that was taken and could not be encoded or written ends the run.
    if (hooks_.shotsDir.empty() || !director().renderer()) return true;
    std::optional<Image> image = director().captureFrame();
    if (!image) return true;
    std::optional<std::vector<uint8_t>> png = encodePng(*image);
    std::string fileName = c.name;
    if (!fileName.ends_with(".png")) fileName += ".png";
    std::filesystem::path path = std::filesystem::path(hooks_.shotsDir) / fileName;
    // Whole or not at all: a full disk leaves no truncated picture behind.
    std::string why = "cannot encode the picture";
    if (!png || !writeWholeFile(path, *png, &why)) {
        logError("script %s:%d: cannot write the shot %s: %s", c.file.c_str(), c.line, path.string().c_str(),
                 why.c_str());
        return false;
    }
    return true;
}

// True means go on with the next command, false means end the run unless findNode() marked the
// command as skipped. Targets are resolved before the first touch, so a missing node cannot leave
// a finger down halfway through a command.
bool ScriptPlayer::play(const ScriptCommand& c) {
    switch (c.op) {
    case ScriptCommand::Wait:
        for (long i = 0; i < c.ticks && !interrupted_; ++i) tick();
        return true;
    case ScriptCommand::WaitScene:
        // A scene that never comes makes the rest of the script meaningless.
        if (!waitForScene(c)) stopped_ = true;
        return !stopped_;
    case ScriptCommand::Tap: {
        std::optional<Vec2> p = resolve(c.from, c);
        if (!p) return false;
        press(c.finger, *p);
        release(c.finger);
        return true;
    }
    case ScriptCommand::Press: {
        std::optional<Vec2> p = resolve(c.from, c);
        if (!p) return false;
        press(c.finger, *p);
        return true;
    }
    case ScriptCommand::Move: {
        std::optional<Vec2> to = resolve(c.to, c);
        if (!to) return false;
        // The default step count is measured from where the finger was last left, so it has to be
        // read before moveTo() changes that place.
        Vec2 at = fingers_[size_t(c.finger)];
        moveTo(c.finger, *to, c.steps ? *c.steps : defaultMoveSteps((*to - at).length()));
        return true;
    }
    case ScriptCommand::Release: release(c.finger); return true;
    case ScriptCommand::Drag: {
        std::optional<Vec2> from = resolve(c.from, c);
        // Both ends are looked up before the press. If the second node is missing nothing has been
        // touched yet, and the goal is where that node stood before the press took effect.
        std::optional<Vec2> to = from ? resolve(c.to, c) : std::nullopt;
        if (!to) return false;
        press(c.finger, *from);
        moveTo(c.finger, *to, c.steps ? *c.steps : defaultMoveSteps((*to - *from).length()));
        release(c.finger);
        return true;
    }
    case ScriptCommand::Rub: {
        std::optional<Rect> area = rubArea(c.from, c);
        if (!area) return false;
        float w = area->size.width, h = area->size.height;
        // Left third high, right third low, and back: a rubbing zig-zag.
        Vec2 left{area->minX() + w / 6, area->midY() + h / 6};
        Vec2 right{area->maxX() - w / 6, area->midY() - h / 6};
        press(c.finger, area->center());
        // Each stroke is a single step however wide the box is, and the first goes left. A COUNT
        // of 3 plays left, right, left and takes 5 ticks with the press and the release.
        for (int i = 0; i < c.count; ++i) moveTo(c.finger, i % 2 == 0 ? left : right, 1);
        release(c.finger);
        return true;
    }
    case ScriptCommand::Back:
        if (interrupted_) return true;
        director().backKey();
        tick();
        return true;
    case ScriptCommand::Background:
        // An empty hook makes the command do nothing and still count as played; the same holds for
        // the two below.
        if (hooks_.background) hooks_.background();
        return true;
    case ScriptCommand::Foreground:
        if (hooks_.foreground) hooks_.foreground();
        return true;
    case ScriptCommand::SurfaceLost:
        if (hooks_.surfaceLost) hooks_.surfaceLost();
        return true;
    case ScriptCommand::Shot: return shot(c);
    case ScriptCommand::Dump: {
        Node* node = findNode(c.name, c);
        if (!node) return false;
        eventLog().add("node", node->describe());
        return true;
    }
    case ScriptCommand::ExpectScene: {
        Scene* s = director().runningScene();
        // The same test as in wait-scene but made once and without waiting, so it fails while a
        // transition is still running.
        expect(s && s->className() == c.name && !director().inTransition(), c);
        return true;
    }
    case ScriptCommand::ExpectVisible:
    case ScriptCommand::ExpectHidden: {
        Node* node = findNode(c.name, c);
        // A node that does not exist is not taken as hidden: the command is skipped or ends the
        // run, as with any other missing node.
        if (!node) return false;
        // One comparison serves both verbs: for `expect hidden` the right side is false, so the
        // expectation holds exactly when the node is not drawn.
        expect(isDrawn(node) == (c.op == ScriptCommand::ExpectVisible), c);
        return true;
    }
    }
    return true;
}

}  // namespace kite
