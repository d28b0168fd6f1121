-- The main script: the game's resources and its first screen.

-- What the engine tells the game: in screensaver mode, the first key ends the screensaver.
function GameFunc(message)
  if message == "Screen saver done" then
    CloseApplication()
  end
end

-- Screens change through posted messages ("post:lua:ShowScreen"), so that a tree is never replaced
-- while its own input or update runs: the message arrives when the control tree's entry ends.
function ShowScreen(name)
  LoadControlTree("screens\\" .. name .. ".xml")
end

-- The collection screen's creation names the flag it defined: the log shows what the player's variables hold.
function CollectionShown(variableName)
  WriteToLog("Collection screen: " .. variableName .. " = " .. PermanentStorage.GetLocalString(variableName))
end

LoadResource("resources\\resources.xml")
-- The first screen: tiles and a picture to drag about over the water, built from a template collection.
SendMessage("post:lua:ShowScreen", "collection")
