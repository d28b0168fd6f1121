// The shared check of control data: textures that fit each other.
#include "controls/ControlDataChecks.h"

#include "core/DataChecks.h"

// Compares the two rectangles by height alone or by both dimensions, according to fit, and reports
// a mismatch with the caller's file and line. Textures that fit pass without any effect.
void CheckTextureFits(WeakObjectSmartPointer<XmlElement> textures, const char* id, const Rect& rect,
                      const char* modelId, const Rect& model, TextureFit fit, const char* file, int line) {
  const bool isSameHeight = fit == TextureFit::SAME_HEIGHT;
  if (!(isSameHeight ? rect.height == model.height : rect.IsEqualToHW(model))) {
    ReportBadAttribute(textures, id,
                       (isSameHeight ? "a texture as high as " : "a texture of the size of ") + Quoted(modelId),
                       file, line);
  }
}
