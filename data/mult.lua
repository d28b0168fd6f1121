-- The menu's little sea: two fish cross the window in opposite directions, the weed sways and bubbles rise.

local time = 0

-- Where a fish starts over when it has swum this far: the window's width and a fish's length on each side.
local LANE = 396

function AnimationReset()
  time = 0
end

function AnimationInit()
  -- The weed sways about its root, 30 pixels below the picture's centre.
  for _, weed in ipairs({sea.weeds.left, sea.weeds.right}) do
    weed.rotY = -30
  end
  sea.weeds.left.x, sea.weeds.left.y = 24, 55
  sea.weeds.right.x, sea.weeds.right.y = 250, 50
  sea.weeds.right.scale = 0.8
  -- The fish behind swims leftwards.
  sea.fish.back:Do("WrapH")
  sea.fx.bubbles.x, sea.fx.bubbles.y = 60, 10
  sea.fx.bubbles:Do("Reset")
  AnimationDo(0)
end

function AnimationDo(dt)
  time = time + dt
  sea.fish.front.x = getPeriod(time * 60, LANE) - 48
  sea.fish.front.y = 36 + 4 * math.sin(time * 3)
  sea.fish.back.x = LANE - 48 - getPeriod(time * 45 + 150, LANE)
  sea.fish.back.y = 62
  sea.weeds.left.angle = 8 * math.sin(time * 1.5)
  sea.weeds.right.angle = 8 * math.sin(time * 1.5 + 1)
end
