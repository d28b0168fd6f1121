// OwningAnimation: using owned frames, and cutting them from one texture by a grid or by a companion frame list.
#include "graphics/OwningAnimation.h"

#include "core/XmlDocumentRead.h"
#include "graphics/PartialTexture.h"
#include "graphics/TextureFactory.h"
#include "graphics/TransparentExtensionTexture.h"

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
  source = CreateTextureFromXml(xe->GetRequiredChild("texture"));
  int frameWidth = xe->GetIntAttribute("frameWidth");
  Assert(frameWidth > 0);
  int frameHeight = xe->GetIntAttribute("frameHeight");
  Assert(frameHeight > 0);
  int count = xe->GetIntAttribute("count");
  AssertOrReturn(count > 0, );
  frames.Resize(count, ObjectSmartPointer<Texture>());
  Rect whole = source->GetRectangle();
  int i = 0;
  for (int y = whole.height - frameHeight; y >= 0 && i < count; y -= frameHeight) {
    for (int x = 0; x + frameWidth <= whole.width && i < count; x += frameWidth) {
      frames[i++] = ObjectSmartPointer<Texture>(new PartialTexture(source, x, y, frameWidth, frameHeight));
    }
  }
  Assert(i == count);
}

OneTextureAnimation::~OneTextureAnimation() noexcept(false) { frames.Resize(0, ObjectSmartPointer<Texture>()); }

PackedOneTextureAnimation::PackedOneTextureAnimation(WeakObjectSmartPointer<XmlElement> xe) {
  WeakObjectSmartPointer<XmlElement> textureXml = xe->GetRequiredChild("texture");
  source = CreateTextureFromXml(textureXml);
  std::string path = textureXml->GetStringAttribute("path");
  std::string::size_type dotPos = path.rfind('.');
  AssertOrReturn(dotPos != std::string::npos, );
  ObjectSmartPointer<XmlDocumentRead> companion(new XmlDocumentRead(path.substr(0, dotPos) + ".xml"));
  ReadFrames(companion->GetRoot());
}

PackedOneTextureAnimation::~PackedOneTextureAnimation() noexcept(false) {
  frames.Resize(0, ObjectSmartPointer<Texture>());
}

ObjectSmartPointer<Texture> PackedOneTextureAnimation::ReadFrame(WeakObjectSmartPointer<XmlElement> frame,
                                                              int sourceHeight) {
  int width = frame->GetIntAttribute("width");
  int height = frame->GetIntAttribute("height");
  int x = frame->GetIntAttribute("x");
  int y = frame->GetIntAttribute("y");
  int frameWidth = frame->GetIntAttribute("frameWidth");
  int frameHeight = frame->GetIntAttribute("frameHeight");
  int innerX = frame->GetIntAttribute("innerX");
  int innerY = frame->GetIntAttribute("innerY");
  // The file counts y down from the top edges; texture rectangles count up from the bottom row.
  ObjectSmartPointer<Texture> image(new PartialTexture(source, x, sourceHeight - y - height, width, height));
  return ObjectSmartPointer<Texture>(new TransparentExtensionTexture(
      image, Rect(innerX, frameHeight - innerY - height, width, height), Rect(0, 0, frameWidth, frameHeight)));
}

void PackedOneTextureAnimation::ReadFrames(WeakObjectSmartPointer<XmlElement> root) {
  root->_isVisited = true;
  int count = root->GetIntAttribute("count");
  AssertOrReturn(count > 0, );
  frames.Resize(count, ObjectSmartPointer<Texture>());
  int sourceHeight = source->GetRectangle().height;
  int i = 0;
  for (WeakObjectSmartPointer<XmlElement> frame = root->GetFirstChildElement("frame"); frame != NULL;
       frame = frame->GetNextElement("frame"), ++i) {
    if (i < count) {
      frames[i] = ReadFrame(frame, sourceHeight);
    }
  }
  Assert(i == count);
  root->CheckAllVisited();
}
