// LongLifeStorageControl: handing children out, taking them back, and the two-update countdown.
#include "controls/LongLifeStorageControl.h"

#include "core/AssertionFailed.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"

// Bridges the gap between two owners of a control, so that the next taker gets the same instance
// with its state instead of a new build. StoreChild fills the slot and starts a countdown, Update
// runs it down and releases the control, and TakeChild empties the slot or, finding it empty,
// builds from the template. Slot and counter change together, which the asserts in Update rely on.
LongLifeStorageControl::LongLifeStorageControl(WeakObjectSmartPointer<Control> parent,
                                               WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe), _framesToLive(0) {
  _templateName = xe->GetRequiredChild("template")->GetStringAttribute("name");
}

ObjectSmartPointer<Control> LongLifeStorageControl::TakeChild() {
  if (_child != NULL) {
    ObjectSmartPointer<Control> child = _child;
    _child = ObjectSmartPointer<Control>();
    _framesToLive = 0;
    return child;
  }
  WeakObjectSmartPointer<XmlElement> xml = TemplateLib::GetTemplate(_templateName);
  TemplateLib::CheckNoParameters(xml);
  // Marks left by an earlier build from this shared template would hide from CheckAllVisited what
  // the present build fails to read.
  xml->ClearAllVisited();
  ObjectSmartPointer<Control> fresh = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xml);
  xml->CheckAllVisited();
  return fresh;
}

void LongLifeStorageControl::StoreChild(ObjectSmartPointer<Control> child) {
  Assert(child != NULL);
  _child = child;
  // The count goes 2, 1, 0, and the update that reaches 0 releases the child.
  _framesToLive = 2;
  _child->ClearParent();
}

void LongLifeStorageControl::Update(float) {
  Assert(_framesToLive >= 0);
  if (_framesToLive == 0) {
    Assert(_child == NULL);
    return;
  }
  --_framesToLive;
  if (_framesToLive == 0) {
    Assert(_child != NULL);
    _child = ObjectSmartPointer<Control>();
  }
}
