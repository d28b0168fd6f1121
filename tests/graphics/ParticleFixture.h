// Particle tests on the recording device: particle pictures under the run folder and parsed elements.
#pragma once

#include <tinyxml.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "graphics/ParticleSystem.h"
#include "support/RenderDeviceFixture.h"
#include "support/RunFolder.h"

class ParticleFixture : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
    std::filesystem::create_directories(testsupport::RunFolder() + "textures/Particles");
  }

  void TearDown() override {
    ClearParticleTextures();
    RenderDeviceFixture::TearDown();
  }

  // A 4 x 4 picture of one colour at the engine path (relative to the run folder).
  static void WriteParticlePicture(const std::string& relativePath, uint32_t color = 0xFFFFFFFF) {
    std::string path = testsupport::RunFolder() + relativePath;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    EXPECT_TRUE(fontmaker::WritePng(path, 4, 4, std::vector<uint32_t>(16, color), error)) << error;
  }

  // The root element of the text, kept alive by the fixture.
  const TiXmlElement* Parse(const std::string& text) {
    _documents.emplace_back(new TiXmlDocument);
    _documents.back()->Parse(text.c_str());
    EXPECT_FALSE(_documents.back()->Error()) << _documents.back()->ErrorDesc();
    return _documents.back()->RootElement();
  }

  // A system read from one "ParticleSystem" element's attributes and children.
  ParticleSystem LoadSystem(const std::string& attributes, const std::string& children = "") {
    ParticleSystem system;
    system.Load(Parse("<ParticleSystem " + attributes + ">" + children + "</ParticleSystem>"));
    return system;
  }

  std::vector<std::unique_ptr<TiXmlDocument>> _documents;
};
