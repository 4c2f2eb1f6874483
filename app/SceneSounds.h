// The sounds more than one scene (or a shared mechanism) plays, named once.
#pragma once

namespace sounds {

inline constexpr const char* kClick = "sounds/click.mp3";
inline constexpr const char* kSparkle = "sounds/sparkle.wav";
inline constexpr const char* kToolsComingGoing = "sounds/ToolsComingGoing.mp3";
inline constexpr const char* kInjectionPush = "sounds/inj_push.wav";
inline constexpr const char* kNewbornCry = "sounds/Baby Cry-1.wav";
inline constexpr const char* kStitch = "sounds/stitch.wav";

}  // namespace sounds
