-- One 64 x 64 disc, drawn every frame; the first presented frame is what is timed
-- (bench/FirstSwap.c ends the program there).
function love.draw()
    love.graphics.setColor(1, 0.6, 0.35)
    love.graphics.circle("fill", 320, 480, 32)
end
