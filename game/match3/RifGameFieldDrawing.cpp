// RifGameFieldControl: drawing the field: border tiles, cells, glows, pieces, locks, effects, timer, editor and veil.
#include <algorithm>
#include <cmath>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/Math.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "graphics/AnimationService.h"
#include "graphics/FlarePosition.h"
#include "graphics/Texture.h"

namespace {

// The border sheet's tiles are laid out from the top of a sheet this high.
const int SHEET_REFERENCE_HEIGHT = 256;
const float SELECTION_ALPHA = 0.4f;
// Half the peak: the wave multiplies this by 1 - cos(t), which reaches 2, so a glowing cell tops
// out at an alpha of 0.8.
const float GLOW_WAVE_ALPHA = 0.4f;
// The glow picture stands out this far around its cell.
const int GLOW_MARGIN = 11;
// The veil's alpha byte at the end of the darkening: a quarter of full black.
const float VEIL_ALPHA_BYTES = 63.75f;

float Clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// The shine animation's frame for the flare's share: halves round away from zero.
void DrawShineFrame(AnimationService& shine, float share, int x, int y) {
  // Scaling by the frame count less one makes a share of 1 land on the last frame instead of one
  // past it. With 10 frames, a share of 0.5 gives 4.5 and so frame 5.
  shine.SetCurrentFrame(static_cast<int>(std::lround((shine.GetFrameCount() - 1) * share)));
  shine.Draw(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

// Picks the border tile for the grid point where cells (x-1, y-1), (x-1, y), (x, y-1) and (x, y)
// meet. The result is the number of tiles to draw; on 0 the two output parameters are left
// untouched. Points on the field's rim ask IsCell about column or row -1 and about _sizeX or
// _sizeY, so IsCell has to accept such indices.
int RifGameFieldControl::GetCornerTile(int x, int y, int& tileColumn, int& tileRow) {
  const bool upLeft = IsCell(x - 1, y - 1);
  const bool downLeft = IsCell(x - 1, y);
  const bool upRight = IsCell(x, y - 1);
  const bool downRight = IsCell(x, y);
  const int count = upLeft + downLeft + upRight + downRight;
  // With no cells around there is nothing to frame, and with four the point lies inside the field,
  // so neither case has an edge to draw.
  if (count == 0 || count == 4) {
    return 0;
  }
  // One cell gives an outer corner. If it is the upper left one, the tile is column 3, row 3; if
  // the lower right one, column 1, row 1.
  if (count == 1) {
    tileColumn = upLeft || downLeft ? 3 : 1;
    tileRow = upLeft || upRight ? 3 : 1;
    return 1;
  }
  // Three cells give an inner corner, named by the cell that is absent: lower right missing picks
  // tile (5, 0), upper left missing picks (6, 1).
  if (count == 3) {
    tileColumn = upLeft && downLeft ? 5 : 6;
    tileRow = upLeft && upRight ? 0 : 1;
    return 1;
  }
  // Exactly two cells are left here, so equal flags on one diagonal mean the pair is diagonal.
  // Both empty cells then need an inner corner, but only the first tile is returned. With upper
  // right and lower left present that is (5, 0), and DrawCorner adds (6, 1).
  if (upLeft == downRight) {  // the two cells meet only at this corner
    tileColumn = upRight ? 5 : 6;
    tileRow = 0;
    return 2;
  }
  // The remaining pairs share a side, so a straight edge runs through the point and one tile
  // covers it.
  if (upLeft && downLeft) {
    tileColumn = 3;
    tileRow = 2;
  } else if (upRight && downRight) {
    tileColumn = 1;
    tileRow = 2;
  } else if (upLeft && upRight) {
    tileColumn = 2;
    tileRow = 3;
  } else {
    tileColumn = 2;
    tileRow = 1;
  }
  return 1;
}

// Draws one sheet tile centred on the grid point, half a cell back from it on both axes, which is
// why a field needs one more point than cells in each direction.
void RifGameFieldControl::DrawCornerTile(int x, int y, int tileColumn, int tileRow, int absX, int absY) {
  Texture& scope = *_textures.at(SCOPE_TEXTURE).operator->();
  const Rect sheet = scope.GetRectangle();
  const float width = static_cast<float>(sheet.width);
  const float height = static_cast<float>(sheet.height);
  const int inset = (_cellSize - RifPiece::SIZE) / 2;
  // Texture coordinates are fractions of the real sheet size, while tile rows count down from a
  // height of 256. With a cell size of 40, row 0 spans 216 to 256 and row 1 spans 176 to 216
  // before the division.
  const FRect source(static_cast<float>(tileColumn * _cellSize) / width,
                     static_cast<float>((tileColumn + 1) * _cellSize) / width,
                     static_cast<float>(SHEET_REFERENCE_HEIGHT - _cellSize * (tileRow + 1)) / height,
                     static_cast<float>(SHEET_REFERENCE_HEIGHT - _cellSize * tileRow) / height);
  const Rect destination(absX - 1 + inset + _cellSize * x - _cellSize / 2,
                         absY - 1 + inset + _cellSize * (_sizeY - y - 1) + _cellSize / 2, _cellSize, _cellSize);
  scope.DrawRect(destination, source);
}

void RifGameFieldControl::DrawCorner(int x, int y, int absX, int absY) {
  int tileColumn = 0;
  int tileRow = 0;
  const int tiles = GetCornerTile(x, y, tileColumn, tileRow);
  if (tiles == 0) {
    return;
  }
  DrawCornerTile(x, y, tileColumn, tileRow, absX, absY);
  // The second tile of a diagonal pair takes the other inner-corner column, in row 1: after (5, 0)
  // comes (6, 1), after (6, 0) comes (5, 1).
  if (tiles == 2) {
    DrawCornerTile(x, y, tileColumn == 5 ? 6 : 5, 1, absX, absY);
  }
}

void RifGameFieldControl::DrawPiece(int column, int row, int x, int y) {
  const int color = _index[column][row]._color;
  // A cell already marked empty still shows its piece while that piece moves; otherwise a negative
  // colour draws nothing. The test on the colour comes first, so the piece pointer is not touched
  // for a missing cell.
  if (color >= 0 || (color == EMPTY_CELL && _pieces[column][row]->IsMoving())) {
    _pieces[column][row]->Draw(x, y);
  }
}

void RifGameFieldControl::DrawLock(int column, int row, int x, int y) {
  const int locks = _index[column][row]._locks;
  // Only counts of 1 and 2 have a picture. The count is also the tile's column in the sheet's top
  // row, so any further lock level needs both a tile there and a change to this test.
  if (locks != 1 && locks != 2) {
    return;
  }
  Texture& texture = *_textures.at(LOCKS_TEXTURE).operator->();
  const Rect sheet = texture.GetRectangle();
  const float width = static_cast<float>(sheet.width);
  const float height = static_cast<float>(sheet.height);
  const FRect source(static_cast<float>(locks * _cellSize) / width, static_cast<float>((locks + 1) * _cellSize) / width,
                     static_cast<float>(SHEET_REFERENCE_HEIGHT - _cellSize) / height,
                     static_cast<float>(SHEET_REFERENCE_HEIGHT) / height);
  texture.DrawRect(Rect(x, y, _cellSize, _cellSize), source);
}

// Rows are flipped: with _sizeY at 8, row 0 lies seven cells from absolute.y and row 7 lies right
// at it. Pieces at rest, plates, glows and locks all take their place from here.
Point RifGameFieldControl::CellCorner(int i, int j, const Point& absolute) const {
  return Point(absolute.x + _cellSize * i, absolute.y + _cellSize * (_sizeY - 1 - j));
}

float RifGameFieldControl::AppearAlpha(int i, int j) const { return Clamp01(_appearWave._phases[i][j]); }

// Indexes the grid directly, so the caller must keep i and j within the field; the drawing loops
// here do.
bool RifGameFieldControl::CellExists(int i, int j) const { return _index[i][j]._color != NO_CELL; }

void RifGameFieldControl::Draw() {
  // Taken before anything is drawn, so that the comparison near the end notices a flag raised
  // during this very call and the sound plays once for it.
  const bool wasHintShown = _isHintShown;
  const Point absolute = GetAbsolutePosition();
  const bool appearing = _appearWave._clock != NULL && _appearWave._clock->IsFlaring();
  const bool editorOn = _fieldEditor != NULL && _fieldEditor->IsEditorMode();

  DrawBorder(absolute, appearing);
  DrawCells(absolute, appearing);
  if (!appearing && _isFieldReady && (_glowWaveFlare != NULL || _glowPulseFlare != NULL)) {
    DrawPaintGlow(absolute);
  }
  if (editorOn) {
    DrawBornMarks(absolute);
  }
  // The editor shows the bare cells.
  if (!editorOn) {
    _effects.Draw(-1);
    DrawPieces(absolute, appearing);
  }
  DrawLocks(absolute, appearing);

  // The help arrows, the particles and the effects over the pieces.
  if (!editorOn) {
    // A negative help clock shows the arrows without the wait. Either way, paint must remain and
    // the level time must not be 0.
    if ((_helpClock >= TIME_BEFORE_HELP || _helpClock < 0.0f) && _allPaints > 0 && _levelTime != 0) {
      DrawHelpArrows(absolute.x, absolute.y);
    }
    _fieldEffects.DrawAll();
    _effects.Draw(1);
    _effects.Draw(2);
    _fallEffects.DrawAll();
  }

  if (_gameTimeCounter != NULL) {
    _gameTimeCounter->Draw();
  }
  if (editorOn) {
    _fieldEditor->Draw();
  }

  // The arrows have just come up.
  if (!wasHintShown && _isHintShown) {
    Sound::soundSystem.PlaySampleEx("show_help", Sound::SoundSystemImpl::DEFAULT_PAN, false);
  }
  // Comes last so that the darkening also covers the timer and the editor.
  if (_darkeningFlare != NULL) {
    DrawVeil();
  }
}

void RifGameFieldControl::DrawBorder(const Point& absolute, bool appearing) {
  if (appearing) {
    for (int x = 0; x <= _sizeX; ++x) {
      for (int y = 0; y <= _sizeY; ++y) {
        // A border tile is as faint as the least advanced cell touching it: phases of 0.2 and 0.7
        // give 0.2, so the frame does not run ahead of its cells. Around a point with no cells the
        // alpha stays 1, but DrawCorner draws nothing there.
        float alpha = 1.0f;
        const int neighbours[4][2] = {{x - 1, y - 1}, {x - 1, y}, {x, y - 1}, {x, y}};
        for (const auto& cell : neighbours) {
          if (IsCell(cell[0], cell[1])) {
            alpha = std::min(alpha, _appearWave._phases[cell[0]][cell[1]]);
          }
        }
        Render::device.PushAlpha(Clamp01(alpha));
        DrawCorner(x, y, absolute.x, absolute.y);
        Render::device.PopAlpha();
      }
    }
  } else if (_isFieldReady) {
    if (_allPaints > 0 && _isHintToRestore) {
      ShowRestoredHint();
    }
    for (int x = 0; x <= _sizeX; ++x) {
      for (int y = 0; y <= _sizeY; ++y) {
        DrawCorner(x, y, absolute.x, absolute.y);
      }
    }
  }
}

void RifGameFieldControl::DrawCells(const Point& absolute, bool appearing) {
  const bool shining = _paintShineClock != NULL && _paintShineClock->IsFlaring();
  const float shineShare = _paintShineClock != NULL ? _paintShineClock->GetFlareProgress() : 1.0f;
  for (int i = 0; i < _sizeX; ++i) {
    for (int j = 0; j < _sizeY; ++j) {
      if (!CellExists(i, j)) {
        continue;
      }
      const int paint = _index[i][j]._paint;
      const FieldTexture plate = paint == 2 ? GOLDEN_TEXTURE : paint == 1 ? SILVER_TEXTURE : BLUE_TEXTURE;
      // A paint value outside 0 to 2 has fallen through to the blue plate above; it is asserted on
      // and the cell is skipped rather than shown as unpainted.
      if (paint < 0 || paint > 2) {
        Assert(false);
        continue;
      }
      const Point corner = CellCorner(i, j, absolute);
      if (appearing) {
        DrawAppearingCell(i, j, corner, plate);
      } else if (_isFieldReady) {
        // The shine frame replaces the plate instead of lying over it, and one share drives both
        // kinds, so all golden and silver cells shine in step.
        if (paint == 2 && shining) {
          DrawShineFrame(*_goldenPieceFlare.operator->(), shineShare, corner.x, corner.y);
        } else if (paint == 1 && shining) {
          DrawShineFrame(*_silverPieceFlare.operator->(), shineShare, corner.x, corner.y);
        } else {
          _textures.at(plate)->Draw(corner.x, corner.y);
        }
        // The highlight appears only while exactly one cell is selected; with two in the list
        // neither is lit.
        if (_selection.size() == 1 && _selection[0].x == i && _selection[0].y == j) {
          Render::device.PushAlpha(SELECTION_ALPHA);
          Render::device.PushColor(Color(255, 255, 255, 255));
          Render::device.DrawUntexturedRect(corner.x, corner.y, _cellSize, _cellSize);
          Render::device.PopColor();
          Render::device.PopAlpha();
        }
      }
    }
  }
}

void RifGameFieldControl::DrawAppearingCell(int i, int j, const Point& corner, FieldTexture plate) {
  const float a = AppearAlpha(i, j);
  const float half = _cellSize * 0.5f;
  Render::device.PushMatrix();
  Render::device.Translate(corner.x + half, corner.y + half, 0.0f);
  // At level time 0 the plate's scale equals its alpha. Otherwise it shrinks into place: 1.8 at
  // alpha 0, 1.4 at 0.5. Both end at 1, matching the plain drawing that follows. The translations
  // around this line keep the cell's centre fixed.
  Render::device.Scale(_levelTime == 0 ? a : 1.8f - 0.8f * a);
  Render::device.Translate(-(corner.x + half), -(corner.y + half), 0.0f);
  Render::device.PushAlpha(a);
  _textures.at(plate)->Draw(corner.x, corner.y);
  Render::device.PopAlpha();
  Render::device.PopMatrix();
}

void RifGameFieldControl::DrawPaintGlow(const Point& absolute) {
  Render::device.SetBlendMode(RenderDevice::BLEND_ADDITIVE);
  // A level of one row or one column would divide by zero: its cells glow together.
  const float span = static_cast<float>(std::max(1, (_sizeX - 1) * (_sizeY - 1)));
  for (int i = 0; i < _sizeX; ++i) {
    for (int j = 0; j < _sizeY; ++j) {
      if (!CellExists(i, j) || _index[i][j]._paint <= 0) {
        continue;
      }
      float alpha = 0.0f;
      if (_glowWaveFlare != NULL) {
        // Each cell has a window of one full cosine turn, delayed by i * j / span. In a 9 by 9
        // field span is 64, so cell (4, 4) starts at progress 0.125, peaks at 0.375 and ends at
        // 0.625. The far corner runs from 0.5 to 1, so the wave finishes with the flare.
        const float t =
            _glowWaveFlare->GetFlareProgress() * Math::NEAREST_PI * 4.0f - 2.0f * Math::NEAREST_PI * i * j / span;
        // Outside its window a cell must be skipped, since the cosine would repeat and light it
        // again. This happens before PushAlpha, which keeps the alpha stack balanced.
        if (t < 0.0f || t > 2.0f * Math::NEAREST_PI) {
          continue;
        }
        alpha = GLOW_WAVE_ALPHA * (1.0f - std::cos(t));
      } else {
        // The pulse lights all painted cells together, rising from 0 to full at half progress and
        // falling back to 0.
        alpha = std::sin(_glowPulseFlare->GetFlareProgress() * Math::NEAREST_PI);
      }
      const Point corner = CellCorner(i, j, absolute);
      Render::device.PushAlpha(Clamp01(alpha));
      _textures.at(CELL_GLOW_TEXTURE)->Draw(corner.x - GLOW_MARGIN, corner.y - GLOW_MARGIN);
      Render::device.PopAlpha();
    }
  }
  // Blending is device state that outlives this method; left additive, the pieces and locks drawn
  // next would be added to the picture too.
  Render::device.SetBlendMode(RenderDevice::BLEND_NORMAL);
}

void RifGameFieldControl::DrawBornMarks(const Point& absolute) {
  for (int i = 0; i < _sizeX; ++i) {
    for (int j = 0; j < _sizeY; ++j) {
      if (CellExists(i, j) && _index[i][j]._born) {
        const Point corner = CellCorner(i, j, absolute);
        _fieldEditor->GetBornTexture()->Draw(corner.x, corner.y);
      }
    }
  }
}

void RifGameFieldControl::DrawPieces(const Point& absolute, bool appearing) {
  if (appearing) {
    const float share = _appearWave._clock->GetFlareProgress();
    // The frame decoration uses one fifth of the flare. With level time left it fades in at the
    // end: 0 up to a share of 0.8, then 0.5 at 0.9. At level time 0 it fades out at the start and
    // is gone by 0.2.
    Render::device.PushAlpha(Clamp01(_levelTime != 0 ? 5.0f * share - 4.0f : 1.0f - 5.0f * share));
    DrawFrameDecor();
    Render::device.PopAlpha();
    const float shift = _cellSize / 2 - RifPiece::SIZE / 2;
    for (int i = 0; i < _sizeX; ++i) {
      for (int j = 0; j < _sizeY; ++j) {
        if (!CellExists(i, j)) {
          continue;
        }
        const float a = AppearAlpha(i, j);
        const Point corner = CellCorner(i, j, absolute);
        PushBornCellClip(i, j, corner);
        Render::device.PushMatrix();
        Render::device.Translate(shift, shift, 0.0f);
        // Squaring makes the pieces trail their plates: at a plate alpha of 0.5 a piece has 0.25,
        // and both reach 1 together.
        Render::device.PushAlpha(a * a);
        if (_pieces[i][j]->IsMoving()) {
          DrawPiece(i, j, absolute.x, absolute.y);
        } else {
          DrawPiece(i, j, corner.x, corner.y);
        }
        Render::device.PopAlpha();
        Render::device.PopMatrix();
        PopBornCellClip(i, j);
      }
    }
  } else if (_isFieldReady) {
    DrawFrameDecor();
    const int inset = (_cellSize - RifPiece::SIZE) / 2;
    for (int i = 0; i < _sizeX; ++i) {
      for (int j = 0; j < _sizeY; ++j) {
        if (!CellExists(i, j)) {
          continue;
        }
        const Point corner = CellCorner(i, j, absolute);
        PushBornCellClip(i, j, corner);
        if (_pieces[i][j]->IsMoving()) {
          DrawPiece(i, j, absolute.x, absolute.y);  // the mover carries field coordinates
        } else {
          DrawPiece(i, j, corner.x + inset, corner.y + inset);
        }
        PopBornCellClip(i, j);
      }
    }
  }
}

// No cell stands straight or diagonally above a born cell, so whatever of its piece rises above the
// cell's top edge (a new chip entering from above, a landing's bounce) would lie on the frame.
void RifGameFieldControl::PushBornCellClip(int i, int j, const Point& corner) {
  if (_index[i][j]._born) {
    Render::device.PushClipRect(BornCellWindow(corner), CLIP_TOP);
  }
}

Rect RifGameFieldControl::BornCellWindow(const Point& corner) const { return Rect(corner.x, corner.y, _cellSize, _cellSize); }

// Repeats the test of PushBornCellClip, so a cell's _born flag must not change between the two
// calls, or the clip stack loses its balance.
void RifGameFieldControl::PopBornCellClip(int i, int j) {
  if (_index[i][j]._born) {
    Render::device.PopClipRect();
  }
}

void RifGameFieldControl::DrawLocks(const Point& absolute, bool appearing) {
  if (!appearing && !_isFieldReady) {
    return;
  }
  for (int i = 0; i < _sizeX; ++i) {
    for (int j = 0; j < _sizeY; ++j) {
      const Point corner = CellCorner(i, j, absolute);
      if (!appearing) {
        DrawLock(i, j, corner.x, corner.y);
      } else if (CellExists(i, j)) {
        Render::device.PushAlpha(AppearAlpha(i, j));
        DrawLock(i, j, corner.x, corner.y);
        Render::device.PopAlpha();
      }
    }
  }
}

void RifGameFieldControl::DrawVeil() {
  // Half progress gives 31.875 and so a byte of 32; full progress gives 64.
  const long alphaByte = std::lround(VEIL_ALPHA_BYTES * _darkeningFlare->GetFlareProgress());
  // The veil is a plain colour, so texturing is off for this one rectangle and must be switched on
  // again for whatever is drawn afterwards.
  Render::device.EnableTexture(false);
  Render::device.PushColor(Color(0, 0, 0, static_cast<unsigned char>(alphaByte)));
  Render::device.DrawRect(0, 0, 800, 600);
  Render::device.PopColor();
  Render::device.EnableTexture(true);
}
