-- spritemark's workload in LÖVE, to run beside it:   love bench/spritemark/love N [SECONDS]
-- N copies of one 64 x 64 soft disc at random places of 640 x 960, each moving (bouncing
-- off the edges) and spinning; vsync off, 0.5 s of warm-up, SECONDS (1) measured; prints
--   RESULT n=N frames=F mean_ms=M
-- Each frame is one present, so the rasteriser has finished it when the next begins.
local W, H, SIDE = 640, 960, 64
local WARM_UP, MEASURED = 0.5, 1.0

local function softDisc()
    local data = love.image.newImageData(SIDE, SIDE)
    local r = SIDE / 2
    data:mapPixel(function(x, y)
        local d = math.sqrt((x + 0.5 - r) ^ 2 + (y + 0.5 - r) ^ 2) / r
        local a = math.max(0, math.min(1, 1 - d))
        return 1, (120 + 100 * (x / SIDE)) / 255, 90 / 255, math.floor(255 * a) / 255
    end)
    return love.graphics.newImage(data)
end

local image, movers, count

local function setUp(n)
    image = softDisc()
    local rng = love.math.newRandomGenerator(7)
    movers = {}
    for i = 1, n do
        movers[i] = { x = rng:random() * W, y = rng:random() * H,
                      vx = rng:random() * 400 - 200, vy = rng:random() * 400 - 200,
                      spin = math.rad(rng:random() * 720 - 360), angle = 0 }
    end
end

local function step(dt)
    for i = 1, count do
        local m = movers[i]
        local x, y = m.x + m.vx * dt, m.y + m.vy * dt
        if x < 0 or x > W then m.vx = -m.vx end
        if y < 0 or y > H then m.vy = -m.vy end
        m.x, m.y = math.max(0, math.min(W, x)), math.max(0, math.min(H, y))
        m.angle = (m.angle + m.spin * dt) % (2 * math.pi)
    end
end

local function draw()
    love.graphics.origin()
    love.graphics.clear(0, 0, 0, 1)
    for i = 1, count do
        local m = movers[i]
        love.graphics.draw(image, m.x, m.y, m.angle, 1, 1, SIDE / 2, SIDE / 2)
    end
    love.graphics.present()
end

-- The frame loop without the default loop's 1 ms sleep a frame.
function love.run()
    count = tonumber(arg[2] or arg[1]) or 0
    if love.arg and love.arg.parseGameArguments then
        local args = love.arg.parseGameArguments(arg)
        count = tonumber(args[1]) or count
        MEASURED = tonumber(args[2]) or MEASURED
    end
    setUp(count)
    local start = love.timer.getTime()
    local last, measuring, frames = start, false, 0
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        local now = love.timer.getTime()
        local dt = now - last
        last = now
        step(dt)
        draw()
        local elapsed = love.timer.getTime() - start
        if not measuring and elapsed >= WARM_UP then
            measuring, frames, start = true, 0, love.timer.getTime()
            return
        end
        if measuring then
            frames = frames + 1
            if elapsed >= MEASURED then
                print(string.format("RESULT n=%d frames=%d mean_ms=%.3f", count, frames,
                                    1000 * (love.timer.getTime() - start) / frames))
                return 0
            end
        end
    end
end
