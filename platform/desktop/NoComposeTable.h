// The game takes no typed text, yet SDL opens an X input method for its window, and
// libX11's input method reads the locale's whole compose table (thousands of lines for
// a UTF-8 locale, some 10 ms) before the first window can open. SDL 2 has no hint to
// leave the input method closed, so while SDL starts video and opens the window the
// game points libX11's own variable, XCOMPOSEFILE, at an empty file, and takes it away
// again once the window is open: a browser opened from the parents' area inherits the
// player's environment unchanged. A player who has set XCOMPOSEFILE keeps it throughout.
#pragma once

class NoComposeTable {
public:
    NoComposeTable();
    ~NoComposeTable();
    NoComposeTable(const NoComposeTable&) = delete;
    NoComposeTable& operator=(const NoComposeTable&) = delete;

    // Puts the player's environment back before the object goes (idempotent).
    void restore();

private:
    bool set_ = false;
};
