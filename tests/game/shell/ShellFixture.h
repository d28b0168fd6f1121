// Game shell tests: the storage and the log in a temporary folder, controls and definitions built from XML text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/ControlFactory.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RenderDeviceFixture.h"

namespace shelltest {

class ShellFixture : public RenderDeviceFixture {
 protected:
  // Every control is released before the storage goes.
  void TearDown() override {
    _controls.clear();
    _definitions.clear();
    RenderDeviceFixture::TearDown();
  }

  // Builds a control from the text; everything in it must be read.
  Control* Build(const std::string& text) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(text);
    _controls.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe));
    xe->CheckAllVisited();
    return _controls.back()._object;
  }

  Definition* BuildDefinition(const std::string& text) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(text);
    _definitions.push_back(ControlFactory::CreateDefinition(xe));
    xe->CheckAllVisited();
    return _definitions.back()._object;
  }

  std::vector<ObjectSmartPointer<Control>> _controls;
  std::vector<ObjectSmartPointer<Definition>> _definitions;
};

}  // namespace shelltest
