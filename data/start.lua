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

-- A sample screen's button shows the named template once more in the screen's list "sample notes".
function ShowNote(templateName)
  SendMessage("sample notes", "template " .. templateName)
  SendMessage("sample notes", "create top instance")
end

-- The collection screen's creation names the flag it defined: the log shows what the player's variables hold.
function CollectionShown(variableName)
  WriteToLog("Collection screen: " .. variableName .. " = " .. PermanentStorage.GetLocalString(variableName))
end

-- The first screen's tide ticker: a reminder calls Tick every quarter second, and each call adds a
-- line to the screen's list and arms the reminder again. Eight places are reused in turn: once they
-- are all taken, the oldest line gives way to the new one in its place.
local TICKER_PLACES = 8
local tickerLines = 0

local function ArmTicker()
  SendMessage("ticker reminder", "set delay 0.25")
  SendMessage("ticker reminder", "set message tide")
  SendMessage("ticker reminder", "report to lua:Tick")
end

function StartTicker(screenName)
  tickerLines = 0
  ArmTicker()
end

function Tick(message)
  local place = tickerLines % TICKER_PLACES
  if tickerLines >= TICKER_PLACES then
    SendMessage("ticker list", "erase bottom child")
  end
  tickerLines = tickerLines + 1
  SendMessage("ticker list", "template ticker_line")
  SendMessage("ticker list", "defineText [y] " .. (440 - place * 24))
  SendMessage("ticker list", "defineText [text] Wave " .. tickerLines .. " of the " .. message)
  SendMessage("ticker list", "create top instance")
  ArmTicker()
end

-- Each start counts as one more visit of the player's; the first screen greets him with the count.
PermanentStorage.SetLocalInt("visits", PermanentStorage.GetLocalIntOrDef("visits", 0) + 1)

LoadResource("resources\\resources.xml")
-- The particle systems first: the effects name them.
LoadParticles("particles.xml")
LoadEffects("effects.xml")
LoadEffects("effectsInPlace.xml")
-- The first screen: a greeting, a picture to drag about over the water, and a link to the collection.
SendMessage("post:lua:ShowScreen", "first")

-- The settings screen's volume text shows a whole per cent of the slider's stored rate.
function ShowMusicVolume(variableName)
  PermanentStorage.SetLocalInt(variableName .. " percent",
                               math.floor(PermanentStorage.GetLocalFloat(variableName) * 100 + 0.5))
end

-- The intro's last picture arms its reminder, which leads on to the menu once the picture has run out.
function ArmIntroEnd(delay)
  SendMessage("intro end", "set delay " .. delay)
  SendMessage("intro end", "set message menu")
  SendMessage("intro end", "report to post:lua:ShowScreen")
end

-- The intro's sensor lights the label over its plate while the mouse is on the plate.
function LightIntroLabel(lit)
  PermanentStorage.SetGlobalBool("intro label lit", lit == "true")
end
