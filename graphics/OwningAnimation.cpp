// OwningAnimation: using owned frames, and cutting them from one texture by a grid or by a companion frame list.
#include "graphics/OwningAnimation.h"

#include <algorithm>

#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/ReadingContext.h"
#include "core/XmlDocumentRead.h"
#include "graphics/PartialTexture.h"
#include "graphics/ResourceListCost.h"
#include "graphics/TextureFactory.h"
#include "graphics/TransparentExtensionTexture.h"

// Owns the frames of an animation and lends them out while it is in use. The derived constructors
// fill frames by cutting rectangles from one source texture, either by a regular grid or by a list
// in a companion XML file. BeginUse then sets up one using pointer per frame, and EndUse drops
// them all. GetFrame and size work only between these two calls, which must alternate, and
// BeginUse fails on an animation without frames.
void OwningAnimation::BeginUse() {
  Assert(_using.size() == 0);
  _using.Resize(frames.size(), UsingPointer<Texture>());
  Assert(_using.size() > 0);
  for (int i = 0; i < frames.size(); ++i) {
    _using[i] = WeakObjectSmartPointer<Texture>(frames[i]);
  }
}

void OwningAnimation::EndUse() {
  Assert(_using.size() > 0);
  _using.Resize(0, UsingPointer<Texture>());
}

UsingPointer<Texture> OwningAnimation::GetFrame(int index) {
  Assert(_using.size() > 0);
  return _using[index];
}

int OwningAnimation::size() {
  Assert(_using.size() > 0);
  return frames.size();
}

OneTextureAnimation::OneTextureAnimation(WeakObjectSmartPointer<XmlElement> xe) {
  ReadingContext context(xe);
  source = CreateTextureFromXml(xe->GetRequiredChild("texture"));
  const Rect whole = source->GetRectangle();
  // Bounding the frame by the texture gives the grid at least one cell and keeps zero out of the
  // divisions below.
  const int frameWidth = ReadAttribute(xe, "frameWidth", Between(1, whole.width));
  const int frameHeight = ReadAttribute(xe, "frameHeight", Between(1, whole.height));
  // The frames are the grid's cells, rows from the top, each row from the left; an animation holds no
  // more frames than a set of files may.
  const long long cells = static_cast<long long>(whole.width / frameWidth) * (whole.height / frameHeight);
  const int most = static_cast<int>(std::min<long long>(cells, MAX_FRAME_FILES));
  const int count = ReadAttribute(xe, "count", Between(1, most));
  ResourceListCost::AskFrames(count);
  frames.Resize(count, ObjectSmartPointer<Texture>());
  int i = 0;
  // Texture rows count up from the bottom, so the top row starts at the height less one frame. For
  // a 256 x 128 texture with 64 x 32 frames, y runs 96, 64, 32, 0; a count of 6 takes four frames
  // at 96 and two at 64.
  for (int y = whole.height - frameHeight; y >= 0 && i < count; y -= frameHeight) {
    for (int x = 0; x + frameWidth <= whole.width && i < count; x += frameWidth) {
      frames[i++] = ObjectSmartPointer<Texture>(new PartialTexture(source, x, y, frameWidth, frameHeight));
    }
  }
  Assert(i == count);
}

// Members of this class are destroyed before those of its base, so source would go before frames.
// Emptying frames here keeps the order right, as each frame refers to source without owning it.
OneTextureAnimation::~OneTextureAnimation() noexcept(false) { frames.Resize(0, ObjectSmartPointer<Texture>()); }

PackedOneTextureAnimation::PackedOneTextureAnimation(WeakObjectSmartPointer<XmlElement> xe) {
  WeakObjectSmartPointer<XmlElement> textureXml = xe->GetRequiredChild("texture");
  source = CreateTextureFromXml(textureXml);
  std::string path = textureXml->GetStringAttribute("path");
  // Only the last extension is replaced: "hero.run.png" leads to "hero.run.xml".
  std::string::size_type dotPos = path.rfind('.');
  if (dotPos == std::string::npos) {
    ReportBadAttribute(textureXml, "path", "a picture's name with an extension, whose place \".xml\" takes for its "
                                           "frame list");
    return;
  }
  ObjectSmartPointer<XmlDocumentRead> companion(new XmlDocumentRead(path.substr(0, dotPos) + ".xml"));
  ReadFrames(companion->GetRoot());
}

PackedOneTextureAnimation::~PackedOneTextureAnimation() noexcept(false) {
  frames.Resize(0, ObjectSmartPointer<Texture>());
}

ObjectSmartPointer<Texture> PackedOneTextureAnimation::ReadFrame(WeakObjectSmartPointer<XmlElement> frame,
                                                              int sourceHeight) {
  // The picture's part lies on the picture, and inside its frame.
  const int sourceWidth = source->GetRectangle().width;
  // The size is read before the position because it limits it: in a source 256 wide, a part 60
  // wide may start at x = 196 at most.
  const int height = ReadAttribute(frame, "height", Between(1, sourceHeight));
  const int width = ReadAttribute(frame, "width", Between(1, sourceWidth));
  const int x = ReadAttribute(frame, "x", Between(0, sourceWidth - width));
  const int y = ReadAttribute(frame, "y", Between(0, sourceHeight - height));
  const int frameWidth = ReadAttribute(frame, "frameWidth", bounds::SIDE);
  // This lower bound keeps the limit of innerY from going below zero, and together they hold the
  // part within the frame's height.
  const int frameHeight = ReadAttribute(frame, "frameHeight", Between(height, bounds::MAX_PIXELS));
  const int innerX = ReadAttribute(frame, "innerX", bounds::PIXELS);
  const int innerY = ReadAttribute(frame, "innerY", Between(0, frameHeight - height));
  // The file counts y down from the top edges; texture rectangles count up from the bottom row.
  ObjectSmartPointer<Texture> image(new PartialTexture(source, x, sourceHeight - y - height, width, height));
  // The inner offset is flipped in the same way as the source position: with a frame 100 high,
  // innerY 20 and a part 40 high, the part starts 40 above the frame's bottom.
  return ObjectSmartPointer<Texture>(new TransparentExtensionTexture(
      image, Rect(innerX, frameHeight - innerY - height, width, height), Rect(0, 0, frameWidth, frameHeight)));
}

void PackedOneTextureAnimation::ReadFrames(WeakObjectSmartPointer<XmlElement> root) {
  root->_isVisited = true;
  ReadingContext context(root);
  int count = root->GetIntAttribute("count");
  int listed = 0;
  for (WeakObjectSmartPointer<XmlNode> node = root->FirstChildUnmarked(); node != NULL;
       node = node->NextNodeUnmarked()) {
    // Nodes that are not elements give null in the cast and add nothing to the tally.
    XmlElement* element = dynamic_cast<XmlElement*>(node._object);
    listed += element != nullptr && element->NameUnmarked().Equals("frame", 5) ? 1 : 0;
  }
  if (listed == 0) {
    ReportHoldsNone(root, "<frame>");
    return;
  }
  // The array is sized by count but filled by walking the elements, so the two must agree: a
  // larger count would leave null frames, a smaller one would let the loop run past the end.
  if (count != listed) {
    ReportBadAttribute(root, "count", "the number of <frame> elements, " + Int::ToString(listed));
    return;
  }
  ResourceListCost::AskFrames(count);
  frames.Resize(count, ObjectSmartPointer<Texture>());
  int sourceHeight = source->GetRectangle().height;
  int i = 0;
  for (WeakObjectSmartPointer<XmlElement> frame = root->GetFirstChildElement("frame"); frame != NULL;
       frame = frame->GetNextElement("frame"), ++i) {
    ReadingContext frameContext(frame);
    frames[i] = ReadFrame(frame, sourceHeight);
  }
  // Comes last, once every frame and its attributes have been read; run earlier, it would meet
  // elements that are still to be visited.
  root->CheckAllVisited();
}
