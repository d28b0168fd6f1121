// Game shell tests: the storage and the log in a temporary folder, controls and definitions built from XML text, and a receiver that records.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/ControlFactory.h"
#include "gui/MessageReceiver.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RenderDeviceFixture.h"

namespace shelltest {

// A named receiver that records what it is sent and answers queries from a table.
class RecordingReceiver : public MessageReceiver {
 public:
  explicit RecordingReceiver(const std::string& name)
      : MessageReceiver(testsupport::ParseElement("<r><messageReceiver name=\"" + name + "\"/></r>")) {}
  void AcceptMessage(const std::string& message) override { messages.push_back(message); }
  std::string AcceptMessageWithReply(const std::string& message) override {
    replies.push_back(message);
    return answer ? answer(message) : std::string();
  }
  std::vector<std::string> messages;
  std::vector<std::string> replies;
  std::function<std::string(const std::string&)> answer;
};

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
