// The hand guide's mimes, its pause and its dismissal.
#include "app/HandGuide.h"

// Builds endless hand movements that show the child a drag or a tap, and starts, pauses and
// dismisses them on a sprite. Starting one first stops the sprite's running actions, because a
// mime never ends by itself and two would fight over the position.
kite::ActionPtr dragMime(kite::Vec2 start, kite::Vec2 target, const DragMime& t) {
    return kite::repeatForever(kite::sequence(kite::rotateTo(t.tiltSeconds, t.tilt), kite::delay(t.pauseBefore),
                                              kite::moveTo(t.glideSeconds, target), kite::delay(t.pauseAfter),
                                              kite::rotateTo(0, 0), kite::moveTo(0, start)));
}

kite::ActionPtr tapMime(kite::Vec2 p, kite::Vec2 q, const TapMime& t) {
    // The start position is not part of the loop: after the first leg the hand only goes between p
    // and q.
    return kite::repeatForever(
        kite::sequence(kite::rotateTo(0, t.tilt), kite::moveTo(t.legSeconds, p), kite::moveTo(t.legSeconds, q)));
}

namespace {

void restartAt(kite::Sprite* hand, kite::Vec2 start) {
    hand->stopAllActions();
    hand->setPosition(start);
    hand->setVisible(true);
}

}  // namespace

void showDragMime(kite::Sprite* hand, kite::Vec2 start, kite::Vec2 target, const DragMime& timing) {
    restartAt(hand, start);
    hand->runAction(dragMime(start, target, timing));
}

void showTapMime(kite::Sprite* hand, kite::Vec2 start, kite::Vec2 p, kite::Vec2 q, const TapMime& timing) {
    restartAt(hand, start);
    hand->runAction(tapMime(p, q, timing));
}

void showPointerMime(kite::Sprite* pointer, const PointerMime& m, bool shown) {
    pointer->stopAllActions();
    pointer->setRotation(m.rotation);
    pointer->setFlippedX(m.flipX);
    pointer->setPosition(m.start);
    // When not shown, the visibility stays as it was, yet the movement still runs.
    if (shown) pointer->setVisible(true);
    pointer->runAction(
        kite::repeatForever(kite::sequence(kite::moveTo(m.legSeconds, m.p), kite::moveTo(m.legSeconds, m.q))));
}

void pauseHand(kite::Sprite* hand) {
    // Pausing keeps the actions, so resumeHand continues the mime from where it stopped;
    // dismissHand drops them.
    hand->pauseActions();
    hand->setVisible(false);
}

void resumeHand(kite::Sprite* hand) {
    hand->resumeActions();
    hand->setVisible(true);
}

void dismissHand(kite::Sprite* hand, bool upright) {
    hand->stopAllActions();
    // Stopping mid-mime leaves the tilt in place unless it is reset here.
    if (upright) hand->setRotation(0);
    hand->setVisible(false);
}
