#!/usr/bin/python3
"""The game's page in a real browser: serves build-web/ from 127.0.0.1 on a free port,
loads plumora.html in headless Chromium (WebGL through SwiftShader) and

  1. plays the autoplay until the check-up runs (read from the event log, which
     ?log=console writes to the browser's console), and checks that a picture is on the
     screen: its pixels are not all one colour;
  2. loads the title afresh, brings up the exit dialog with Escape and keeps playing,
     clicks the play button where the game says it is, and
     waits for the feeding; the sound, held until then, has started with the click;
  3. switches the music off in the parents' area and loads the page again: the title
     stays silent, as the setting was kept in the page's local storage;
  4. takes the WebGL context away and gives it back: the title is drawn again;
  5. checks after each that the page asked nothing of any other origin, wrote no error, and ran
     without cross-origin isolation (so without threads).

Exits 0 when all holds, 1 with the reason otherwise. Run with Debian's python (selenium
comes from python3-selenium):  /usr/bin/python3 tests/web/page_test.py [build-web]
"""
import functools
import http.server
import os
import struct
import sys
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# Autoplay reaches the check-up after the title and the whole feeding, played at a
# child's pace: about a minute of game time. Generous, for a loaded CI machine.
CHECKUP_TIMEOUT = 300
SCENE_TIMEOUT = 60
# A drawn scene has many colours; a blank or cleared canvas one or two.
LEAST_COLOURS = 16


class Failure(Exception):
    pass


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser():
    options = webdriver.ChromeOptions()
    for arg in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--window-size=480,720", "--mute-audio"):
        options.add_argument(arg)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Console:
    """The console lines of the page, kept as they are read (reading drains them)."""

    def __init__(self, driver):
        self.driver = driver
        self.lines = []
        # Console errors of the page itself (a failed request, a sound it cannot decode).
        self.severe = []

    def wait_for(self, words, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.read()
            if any(line.endswith(words) for line in self.lines):
                return
            time.sleep(0.5)
        tail = "\n  ".join(self.lines[-15:])
        raise Failure(f"no '{words}' within {timeout} s; the last lines:\n  {tail}")

    @staticmethod
    def merged(first, second):
        first.lines += second.lines
        first.severe += second.severe
        return first

    def errors(self):
        return [line for line in self.lines if " error " in line] + self.severe

    def read(self):
        for entry in self.driver.get_log("browser"):
            message = entry["message"]
            if entry["level"] == "SEVERE":
                self.severe.append(message)
            # console.log("text") arrives as 'URL LINE:COL "text"'.
            quoted = message.find('"')
            self.lines.append(message[quoted + 1:-1] if quoted >= 0 and message.endswith('"') else message)


def png_pixels(data):
    """The RGB(A) rows of an 8-bit PNG (what Chromium's screenshots are)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("the screenshot is not a PNG")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise Failure(f"unexpected screenshot format (depth {depth}, colour type {colour})")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def colours_on_screen(driver):
    width, height, channels, rows = png_pixels(driver.get_screenshot_as_png())
    seen = set()
    for row in rows[::4]:
        for x in range(0, width * channels, channels * 4):
            seen.add(row[x:x + 3])
    return len(seen)


def until(holds, failure):
    """Polls until holds() is true; a slow machine only makes it take longer."""
    deadline = time.monotonic() + SCENE_TIMEOUT
    while not holds():
        if time.monotonic() > deadline:
            raise Failure(failure() if callable(failure) else failure)
        time.sleep(0.2)


def open_page(driver, base, query):
    driver.get(f"{base}/plumora.html?{query}")
    console = Console(driver)
    console.wait_for("scene MainScene", SCENE_TIMEOUT)
    return console


def autoplay_to_checkup(driver, base):
    console = open_page(driver, base, "autoplay&log=console")
    console.wait_for("scene CheckUpScene", CHECKUP_TIMEOUT)
    colours = colours_on_screen(driver)
    if colours < LEAST_COLOURS:
        raise Failure(f"the check-up shows only {colours} colours: nothing was drawn")
    print(f"page: autoplay reached the check-up; {colours} colours on the screen")
    return console


def exit_dialog(driver, console):
    """Escape asks whether to quit, on the page; Keep playing goes back to the game."""
    dialog = driver.find_element(By.ID, "exit-dialog")
    ActionChains(driver).send_keys(Keys.ESCAPE).perform()
    until(dialog.is_displayed, "Escape brought up no exit dialog")
    driver.find_element(By.ID, "keep-playing").click()
    if dialog.is_displayed():
        raise Failure("Keep playing left the exit dialog up")


def click_play(driver, base):
    console = open_page(driver, base, "log=console")
    sound = driver.execute_script("return window.plumoraSoundState();")
    if sound != "suspended":
        raise Failure(f"the sound is {sound} before any gesture; browsers want it suspended")
    exit_dialog(driver, console)
    centre = click_node(driver, "playButton")
    console.wait_for("scene MommyCare", SCENE_TIMEOUT)
    sound = driver.execute_script("return window.plumoraSoundState();")
    if sound != "running":
        raise Failure(f"the sound is {sound} after the first clicks; it should have started")
    print(f"page: the play button at {centre['x']:.0f},{centre['y']:.0f} leads to the feeding")
    hidden_pauses(driver, console)
    return console


def hidden_pauses(driver, console):
    """Another tab in front hides the page: the game pauses, and goes on when it is back."""
    game = driver.current_window_handle
    driver.switch_to.new_window("tab")
    driver.switch_to.window(game)
    console.wait_for("music-pause", SCENE_TIMEOUT)
    console.wait_for("music-resume", SCENE_TIMEOUT)
    for handle in driver.window_handles:
        if handle != game:
            driver.switch_to.window(handle)
            driver.close()
    driver.switch_to.window(game)
    print("page: hidden behind another tab the game pauses, and goes on when shown again")


def click_node(driver, name):
    centre = driver.execute_script("return window.plumoraNodeCentre(arguments[0]);", name)
    if not centre:
        raise Failure(f"no node {name} on the screen")
    canvas = driver.find_element(By.ID, "canvas")
    size = canvas.size
    # Selenium's offsets count from the element's centre.
    ActionChains(driver).move_to_element_with_offset(
        canvas, int(centre["x"] - size["width"] / 2), int(centre["y"] - size["height"] / 2)).click().perform()
    return centre


def settings_kept(driver, base):
    """Music switched off in the parents' area is still off when the page comes back."""
    console = open_page(driver, base, "log=console")
    if not any(" music sounds/" in line for line in console.lines):
        raise Failure("the title plays no music to begin with")
    console.wait_for("sfx sounds/ToolsComingGoing.mp3 loop=0 id=1", SCENE_TIMEOUT)
    click_node(driver, "parentsButton")
    console.wait_for("gate shown", SCENE_TIMEOUT)
    for _ in range(3):
        time.sleep(0.5)
        click_node(driver, "gateAnswer")
    console.wait_for("parents shown", SCENE_TIMEOUT)
    click_node(driver, "musicSwitch")
    console.wait_for("settings music=off", SCENE_TIMEOUT)
    # The page stores the folder's changes about once a second.
    until(lambda: "plumora/data/settings.ini" in driver.execute_script("return Object.keys(localStorage);"),
          "the settings never reached the page's local storage")
    again = open_page(driver, base, "log=console")
    if any(" music sounds/" in line for line in again.lines):
        raise Failure("the music plays again after the page came back, though it was switched off")
    print("page: music switched off in the parents' area stays off when the page comes back")
    return Console.merged(console, again)


def context_lost(driver, base):
    """The browser takes the WebGL context away and gives it back: the game reloads its
    pictures and draws again."""
    console = open_page(driver, base, "log=console")
    lost = driver.execute_script("""
        var canvas = document.getElementById('canvas');
        var gl = canvas.getContext('webgl');
        window.plumoraLoseContext = gl && gl.getExtension('WEBGL_lose_context');
        if (!plumoraLoseContext) return false;
        // Listeners run in the order they were added, so once this one has run the
        // game has heard of the loss too and the context may be given back.
        window.plumoraContextGone = false;
        canvas.addEventListener('webglcontextlost', function() { window.plumoraContextGone = true; },
                                {once: true});
        plumoraLoseContext.loseContext();
        return true;""")
    if not lost:
        raise Failure("this browser cannot lose a WebGL context on purpose")
    until(lambda: driver.execute_script("return window.plumoraContextGone;"), "the page never heard the context go")
    driver.execute_script("plumoraLoseContext.restoreContext();")
    console.wait_for("notify event_come_to_foreground", SCENE_TIMEOUT)
    # The first frame after the restore comes when the browser next draws.
    until(lambda: colours_on_screen(driver) >= LEAST_COLOURS,
          lambda: f"after the context came back the page shows only {colours_on_screen(driver)} colours")
    colours = colours_on_screen(driver)
    print(f"page: a lost WebGL context comes back and the title is drawn again ({colours} colours)")
    return console


def only_own_origin(driver, base):
    # A plain file server gives no cross-origin isolation, so the page has no threads:
    # it must play without them.
    if driver.execute_script("return window.crossOriginIsolated === true;"):
        raise Failure("the page is cross-origin isolated; the test means to play it without")
    urls = driver.execute_script(
        "return performance.getEntriesByType('resource').map(function(e) { return e.name; });")
    foreign = [u for u in urls if not u.startswith(base + "/") and not u.startswith("data:")]
    if foreign:
        raise Failure("the page asked other origins: " + ", ".join(foreign))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "build-web")
    if not os.path.isfile(os.path.join(folder, "plumora.html")):
        print(f"page: no {folder}/plumora.html (run tools/web-build.sh)", file=sys.stderr)
        return 1
    server = serve(folder)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    driver = browser()
    try:
        for step in (autoplay_to_checkup, click_play, settings_kept, context_lost):
            console = step(driver, base)
            only_own_origin(driver, base)
            if console.errors():
                raise Failure("error lines:\n  " + "\n  ".join(console.errors()))
    except Failure as failure:
        print(f"page: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        driver.quit()
        server.shutdown()
    print("page: all good")
    return 0


if __name__ == "__main__":
    sys.exit(main())
