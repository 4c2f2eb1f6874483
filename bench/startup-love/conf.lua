-- The first-frame comparison's window: 640 x 960, vsync off, set before LÖVE opens it.
-- The modules a game of this kind uses stay on (LÖVE's default set), so LÖVE starts as a
-- plain game of its own would; START_LEAN=1 turns off what this program does not use.
function love.conf(t)
    t.window.title = "startup"
    t.window.width = 640
    t.window.height = 960
    t.window.vsync = 0
    if os.getenv("START_LEAN") == "1" then
        t.modules.audio = false
        t.modules.sound = false
        t.modules.joystick = false
        t.modules.physics = false
        t.modules.video = false
        t.modules.touch = false
    end
end
