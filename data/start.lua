-- The main script: the game's resources and its first screen.

-- What the engine tells the game: in screensaver mode, the first key ends the screensaver.
function GameFunc(message)
  if message == "Screen saver done" then
    CloseApplication()
  end
end

LoadResource("resources\\resources.xml")
-- The first screen: a picture to drag about over the water.
LoadControlTree("screens\\first.xml")
