// Native textures on the recording device: pictures written as PNG files in the temporary folder, texture elements, clean counters and groups.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "BitmapFontMaker.h"
#include "SamplePictures.h"
#include "core/XmlElement.h"
#include "graphics/NativeTextureLoader.h"
#include "graphics/Texture.h"
#include "support/RenderDeviceFixture.h"

class NativeTextureFixture : public RenderDeviceFixture {
 protected:
  using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
    NativeTextureLoader::_currentLoaded = 0;
    NativeTextureLoader::_maxLoaded = 0;
  }

  void TearDown() override {
    // Every test leaves its textures destroyed, so their groups are gone too.
    EXPECT_TRUE(Texture::_groupMembers.empty());
    Texture::_loadedGroups.clear();
    EXPECT_EQ(NativeTextureLoader::_currentLoaded, 0);
    // A texture reads only the attributes its values need; the rest stays unread on purpose.
    for (ObjectSmartPointer<XmlElement>& element : _elements) {
      element->MarkAllVisited();
    }
    _elements.clear();
    RenderDeviceFixture::TearDown();
  }

  // Writes a PNG of 0xAARRGGBB pixels (bottom row first) and gives its path.
  std::string WritePicture(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels) {
    std::string error;
    EXPECT_TRUE(fontmaker::WritePng(_folder.File(name), width, height, pixels, error)) << error;
    return _folder.File(name);
  }

  std::string WriteTestPicture() {
    samples::Picture picture = samples::TestPicture();
    return WritePicture("test_picture.png", picture.width, picture.height, picture.pixels);
  }

  // A picture of one colour.
  std::string WritePlain(const std::string& name, int width, int height, uint32_t color = 0xFF808080) {
    return WritePicture(name, width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, color));
  }

  // A texture element with these attributes, kept alive by the fixture.
  WeakObjectSmartPointer<XmlElement> Element(Attributes attributes) {
    ObjectSmartPointer<XmlElement> element(new XmlElement("texture"));
    for (const auto& attribute : attributes) {
      element->SetStringAttribute(attribute.first, attribute.second);
    }
    _elements.push_back(element);
    return WeakObjectSmartPointer<XmlElement>(element);
  }

  std::vector<ObjectSmartPointer<XmlElement>> _elements;
};
