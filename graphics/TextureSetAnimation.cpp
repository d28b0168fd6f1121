// TextureSetAnimation: numbering the frames and building each from a filled-in copy of the texture description.
#include "graphics/TextureSetAnimation.h"

#include <algorithm>

#include "graphics/TextureFactory.h"
#include "graphics/TemplateReader.h"

int TextureSetAnimation::DigitCount(int n) {
  if (0 <= n && n <= 9) {
    return 1;
  }
  if (-9 <= n && n <= -1) {
    return 2;
  }
  return 1 + DigitCount(n / 10);
}

std::string TextureSetAnimation::FrameIdText(int n, std::string::size_type len) {
  std::string frameId = std::to_string(n);
  while (frameId.length() < len) {
    frameId = "0" + frameId;
  }
  Assert(frameId.length() == len);
  return frameId;
}

TextureSetAnimation::TextureSetAnimation(WeakObjectSmartPointer<XmlElement> xe) {
  int start = xe->GetIntAttribute("start");
  AssertOrReturn(start >= 0, );
  int step = xe->GetIntAttribute("step");
  AssertOrReturn(step != 0, );
  int count = xe->GetIntAttribute("count");
  AssertOrReturn(count > 0, );
  int len = 0;
  for (int i = 0; i < count; ++i) {
    int frameId = start + i * step;
    AssertOrReturn(frameId >= 0, );
    len = std::max(len, DigitCount(frameId));
  }
  AssertOrReturn(len > 0, );
  frames.Resize(count, ObjectSmartPointer<Texture>());
  WeakObjectSmartPointer<XmlElement> textureXml = xe->GetRequiredChild("texture");
  for (int i = 0; i < count; ++i) {
    ObjectSmartPointer<XmlElement> copy(new XmlElement(textureXml));
    GetTemplateReader().DefineText(copy, "[frameId]",
                                   FrameIdText(start + i * step, static_cast<std::string::size_type>(len)));
    copy->ClearAllVisited();
    frames[i] = CreateTextureFromXml(copy);
    copy->CheckAllVisited();
  }
}
