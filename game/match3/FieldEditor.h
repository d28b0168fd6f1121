// FieldEditor: the palette of the match-three field's level editor, its painting tools and its commands.
#pragma once

#include <string>
#include <vector>

#include "core/Point.h"
#include "core/UsingPointer.h"
#include "core/XmlElement.h"
#include "graphics/Texture.h"
#include "gui/MousePosRememberer.h"

// Not a control: the field builds it from its "FieldEditor" element, passes it the mouse, and draws
// it while the editor mode is on. Buttons of value 0 to 15 choose a painting tool, 16 to 22 send an
// editor command to "GameField".
class FieldEditor : public MousePosRememberer {
 public:
  // Values below FIRST_COMMAND are tools; a current tool at or above it paints nothing.
  static constexpr int FIRST_COMMAND = 16;

  struct Button {
    int x;  // relative to the panel
    int y;
    UsingPointer<Texture> texture;
    int value;
  };

  explicit FieldEditor(WeakObjectSmartPointer<XmlElement> xe);

  // The field hands on every mouse position it sees, in screen pixels.
  void SetMousePos(const Point& position) { RememberMousePos(position); }

  // A press in editor mode: the first button under the mouse becomes the tool or sends its command.
  void PaletteClick();
  // Applies the current tool to the cell under the mouse (its born flag, colour, paint and locks,
  // changed in place); true when the field is to store them back.
  bool ApplyTool(bool& born, int& color, int& paint, int& locks, bool erase);
  // The panel, its buttons, the level's name and time, and the tool at the mouse while not painting.
  void Draw();

  int GetCurrentTool() const { return _currentTool; }
  // Null until a tool is chosen when the palette has no button of value 0.
  WeakObjectSmartPointer<Texture> GetToolTexture() const { return _toolTexture.GetPointer(); }
  bool HasToolTexture() const { return _toolTexture != NULL; }
  WeakObjectSmartPointer<Texture> GetBornTexture() const { return _bornTexture.GetPointer(); }
  const std::vector<Button>& GetPalette() const { return _palette; }
  Point GetPosition() const { return _position; }

  bool IsEditorMode() const { return _isEditorMode; }
  void SetEditorMode(bool isEditorMode) { _isEditorMode = isEditorMode; }
  bool IsPainting() const { return _isPainting; }
  void SetPainting(bool isPainting) { _isPainting = isPainting; }
  const std::string& GetLevelName() const { return _levelName; }
  void SetLevelName(const std::string& levelName) { _levelName = levelName; }
  int GetLevelTime() const { return _levelTime; }
  void SetLevelTime(int levelTime) { _levelTime = levelTime; }
  const std::string& GetLevelChips() const { return _levelChips; }
  void SetLevelChips(const std::string& levelChips) { _levelChips = levelChips; }

 private:
  // The first button whose picture covers the mouse, counted from the panel; null when none does.
  const Button* ButtonUnderMouse() const;
  void ChooseTool(const Button& button);

  int _currentTool;
  UsingPointer<Texture> _toolTexture;
  std::vector<Button> _palette;  // in document order: the first hit wins
  UsingPointer<Texture> _backgroundTexture;
  Point _position;  // the panel's lower-left corner on the screen
  UsingPointer<Texture> _bornTexture;
  bool _isEditorMode;
  bool _isPainting;  // the button went down on the field in editor mode and is still down
  std::string _levelName;
  int _levelTime;  // seconds
  std::string _levelChips;
};
