// TextureSetAnimation: numbering the frames and building each from a filled-in copy of the texture description.
#include "graphics/TextureSetAnimation.h"

#include <algorithm>
#include <vector>

#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/ReadingContext.h"
#include "graphics/ResourceListCost.h"
#include "graphics/TemplateReader.h"
#include "graphics/TextParameters.h"
#include "graphics/TextureFactory.h"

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
  ReadingContext context(xe);
  const int start = ReadAttribute(xe, "start", AtLeast(0));
  // A step of 0 would number every frame alike.
  const int step = ReadAttribute(xe, "step", OtherThan(0));
  const int count = ReadAttribute(xe, "count", Between(1, MAX_FRAME_FILES));
  ResourceListCost::AskFrames(count);
  // The numbers change by one step each, so the first and the last are the smallest and the largest.
  const long long last = start + static_cast<long long>(count - 1) * step;
  if (last < 0 || last > Int::MAX_VALUE) {
    ReportBrokenRule("The last frame's number, start + (count - 1) x step,", std::to_string(last),
                     "between 0 and " + Int::ToString(Int::MAX_VALUE));
    return;
  }
  const int len = std::max(DigitCount(start), DigitCount(static_cast<int>(last)));
  WeakObjectSmartPointer<XmlElement> textureXml = xe->GetRequiredChild("texture");
  if (!HoldsTextParameters(textureXml, {"[frameId]"}, {}, "The <texture> of <" + xe->GetName() + ">")) {
    return;
  }
  // Made one by one, so that a count beyond the files there are fails at the first missing one
  // without first making room for all.
  std::vector<ObjectSmartPointer<Texture>> made;
  for (int i = 0; i < count; ++i) {
    ObjectSmartPointer<XmlElement> copy(new XmlElement(textureXml));
    GetTemplateReader().DefineText(copy, "[frameId]",
                                   FrameIdText(start + i * step, static_cast<std::string::size_type>(len)));
    copy->ClearAllVisited();
    made.push_back(CreateTextureFromXml(copy));
    copy->CheckAllVisited();
  }
  frames.Resize(count, ObjectSmartPointer<Texture>());
  for (int i = 0; i < count; ++i) {
    frames[i] = made[static_cast<size_t>(i)];
  }
}
