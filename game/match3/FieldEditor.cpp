// FieldEditor: reading the palette, choosing tools, sending commands, painting cells and drawing the panel.
#include "game/match3/FieldEditor.h"

#include "app/RenderDevice.h"
#include "core/AssertOrReturn.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "game/match3/FieldCell.h"
#include "graphics/ResourceManager.h"
#include "gui/MessageServer.h"

namespace {

// The editor commands of the values FIRST_COMMAND onwards, in order.
const char* const COMMANDS[] = {"Editor new level",  "Editor open level",         "Editor save level",
                                "Editor delete level", "Editor set time", "Editor select level chips",
                                "Editor reset born point"};
// Counted from the table itself, so the range check in PaletteClick follows when a command is
// appended. With the 7 entries here, button values 16 to 22 send a command.
const int COMMAND_COUNT = static_cast<int>(sizeof(COMMANDS) / sizeof(COMMANDS[0]));

// The paints the tools write.
const int SILVER = 1;
const int GOLDEN = 2;

const float TOOL_ALPHA = 0.6f;

}  // namespace

FieldEditor::FieldEditor(WeakObjectSmartPointer<XmlElement> xe)
    : _currentTool(0), _isEditorMode(false), _isPainting(false), _levelTime(45), _levelChips("0123") {
  AssertOrReturn(xe != NULL, );
  _backgroundTexture = Core::resourceManager.GetTexture(xe->GetStringAttribute("backgroundTextureId")).GetPointer();
  _bornTexture = Core::resourceManager.GetTexture(xe->GetStringAttribute("bornTextureId")).GetPointer();
  WeakObjectSmartPointer<XmlElement> position = xe->GetRequiredChild("position");
  _position = position->GetPoint();
  WeakObjectSmartPointer<XmlElement> group = xe->GetRequiredChild("group");
  WeakObjectSmartPointer<XmlElement> first = group->GetRequiredChild("position");
  // The first button's place, counted from the panel's corner and not from the screen;
  // ButtonUnderMouse and Draw both rely on that.
  Point place = first->GetPoint();
  // The buttons stand a step apart, a step within the window's reach.
  const int stepY = ReadAttribute(group, "stepY", bounds::COORDINATE);
  const int stepX = ReadAttribute(group, "stepX", bounds::COORDINATE);
  // A button's value is only compared: one that is neither a tool nor a command does nothing.
  for (WeakObjectSmartPointer<XmlElement> button = group->GetFirstChildElement("button"); button != NULL;
       button = button->GetNextElement()) {
    std::string textureId = button->GetStringAttribute("textureId");
    _palette.push_back({place.x, place.y, UsingPointer<Texture>(Core::resourceManager.GetTexture(textureId).GetPointer()),
                        button->GetIntAttribute("value")});
    // The tool of value 0 is preselected. If several buttons carry 0, the last one read stays
    // chosen.
    if (_palette.back().value == 0) {
      ChooseTool(_palette.back());
    }
    // Moves on for every button, whatever its value, so the document order alone sets the layout:
    // from (10, 20) with stepX 0 and stepY 40 the buttons stand at y 20, 60 and 100.
    place += Point(stepX, stepY);
  }
  _levelChips = "0123";
}

// Brings the mouse into panel coordinates and tests each button's rectangle at its picture's size,
// so transparent corners of a picture count as hits. The result points into _palette, which is
// filled in the constructor and must not change while the pointer is in use.
const FieldEditor::Button* FieldEditor::ButtonUnderMouse() const {
  Point mouse = GetLastMousePos() - _position;
  for (const Button& button : _palette) {
    Rect size = button.texture->GetRectangle();
    if (Rect(button.x, button.y, size.width, size.height).Contains(mouse)) {
      return &button;
    }
  }
  return nullptr;
}

// Sets value and picture together, so the picture Draw shows at the mouse belongs to the tool that
// ApplyTool uses.
void FieldEditor::ChooseTool(const Button& button) {
  _currentTool = button.value;
  _toolTexture = button.texture.GetPointer();
}

void FieldEditor::PaletteClick() {
  const Button* button = ButtonUnderMouse();
  if (button == nullptr) {
    return;
  }
  // Value 18, for example, is 18 - 16 = 2 and sends "Editor save level". From 23 on nothing is
  // sent, which keeps the index inside COMMANDS.
  if (button->value < FIRST_COMMAND) {
    ChooseTool(*button);
  } else if (button->value < FIRST_COMMAND + COMMAND_COUNT) {
    MessageServer::SendMessage("GameField", COMMANDS[button->value - FIRST_COMMAND]);
  }
}

// Erasing takes precedence over painting, and with neither going on the cell is left alone. True
// means the tool was applied, not that a value changed: erasing a lock from an unlocked cell also
// returns true.
bool FieldEditor::ApplyTool(bool& born, int& color, int& paint, int& locks, bool erase) {
  if (_currentTool >= FIRST_COMMAND) {
    return false;
  }
  if (_isPainting && !erase) {
    // Runs on every painting call, so dragging across a tool's button switches to that tool;
    // command buttons are passed over here and react only in PaletteClick.
    const Button* button = ButtonUnderMouse();
    if (button != nullptr && button->value < FIRST_COMMAND) {
      ChooseTool(*button);
    }
    // Tests the panel picture's own pixels, so cells seen through its transparent parts can still
    // be painted.
    if (_backgroundTexture->IsPointOpaque(GetLastMousePos() - _position)) {
      return false;  // on the panel, not on the field
    }
    switch (_currentTool) {
      // Every tool from 0 to 5 makes the cell an empty part of the field, even where there was
      // none, and then sets at most one property. The others keep their values: golden paint on a
      // locked cell leaves the locks in place.
      case 0:
        color = EMPTY_CELL;
        break;
      case 1:
        color = EMPTY_CELL;
        born = true;
        break;
      case 2:
        color = EMPTY_CELL;
        paint = SILVER;
        break;
      case 3:
        color = EMPTY_CELL;
        paint = GOLDEN;
        break;
      case 4:
        color = EMPTY_CELL;
        locks = 1;
        break;
      case 5:
        color = EMPTY_CELL;
        locks = 2;
        break;
      default:
        break;
    }
    return true;
  }
  if (!erase) {
    return false;
  }
  // Cells outside the field have nothing to erase; the tests below keep their values unchanged.
  const bool exists = color != NO_CELL;
  switch (_currentTool) {
    case 0:
    case 2:
    case 3:
      // Each erase takes one step of paint off; a plain cell leaves the field.
      if (exists && paint > 0) {
        // A golden cell (2) therefore needs three erases to vanish: to silver, to plain, then off
        // the field.
        --paint;
      } else if (exists && paint == 0) {
        // The flag and the locks go with the cell, so that painting it again later does not bring
        // them back.
        born = false;
        color = NO_CELL;
        locks = 0;
      }
      break;
    case 4:
    case 5:
      if (exists && locks > 0) {
        --locks;
      }
      break;
    case 1:
      if (exists) {
        born = false;
      }
      break;
    default:
      break;
  }
  return true;
}

// The buttons are drawn under a translation to the panel's corner because their places are
// relative to it. The matrix is popped before the texts and the tool picture, which use screen
// coordinates.
void FieldEditor::Draw() {
  _backgroundTexture->Draw(_position.x, _position.y);
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(_position.x), static_cast<float>(_position.y), 0.0f);
  for (const Button& button : _palette) {
    button.texture->Draw(button.x, button.y);
  }
  Render::device.PopMatrix();
  Render::device.SetCurrentFont("arial");
  Render::device.PrintString(600, 570, "Level name: " + _levelName, 1.0f, 0, false);
  Render::device.PrintString(600, 550, "Level time: " + Int::ToString(_levelTime), 1.0f, 0, false);
  // Without a mouse position or a chosen tool there is nothing to show at the mouse yet.
  if (!_isPainting && _toolTexture != NULL && _isSet) {
    Rect size = _toolTexture->GetRectangle();
    Render::device.PushAlpha(TOOL_ALPHA);
    // Centres the picture on the mouse: 64 pixels wide with the mouse at x 300, it starts at 268.
    _toolTexture->Draw(_lastMousePos.x - size.width / 2, _lastMousePos.y - size.height / 2);
    Render::device.PopAlpha();
  }
}
