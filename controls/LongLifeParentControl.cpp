// LongLifeParentControl: borrowing the child on construction and returning it on destruction.
#include "controls/LongLifeParentControl.h"

#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "gui/MessageServer.h"

LongLifeParentControl::LongLifeParentControl(WeakObjectSmartPointer<Control> parent,
                                             WeakObjectSmartPointer<XmlElement> xe)
    : SingleChildControl(parent, xe) {
  WeakObjectSmartPointer<XmlElement> storage = xe->GetRequiredChild("storage");
  const std::string receiverName = storage->GetStringAttribute("receiverName");
  WeakObjectSmartPointer<MessageReceiver> receiver = MessageServer::GetReceiver(receiverName);
  if (receiver != NULL) {
    _storage = WeakObjectSmartPointer<LongLifeStorageControl>(dynamic_cast<LongLifeStorageControl*>(receiver._object));
  }
  if (_storage == NULL) {
    ReportBadAttribute(storage, "receiverName", "the receiver name of a <LongLifeStorageControl>");
    return;
  }
  SetChild(_storage->TakeChild());
}

LongLifeParentControl::~LongLifeParentControl() noexcept(false) {
  ObjectSmartPointer<Control> controlPtr = _child;
  _child = ObjectSmartPointer<Control>();
  Assert(controlPtr != NULL);
  // When a whole screen is torn down its controls die in tree order, and the storage may go before
  // this parent: then nobody can take the child again, and it dies here.
  const bool isStorageAlive = _storage != NULL && _storage._info->_hardLinkCount >= 0;
  if (isStorageAlive) {
    _storage->StoreChild(controlPtr);
  }
  _storage = WeakObjectSmartPointer<LongLifeStorageControl>();
}
