// DefineTextMessage: parsing the key and value and defining them in the copy.
#include "controls/DefineTextMessage.h"

#include "core/AssertionFailed.h"
#include "gui/TemplateLib.h"

void DefineTextFromMessage(const ObjectSmartPointer<XmlElement>& copy, const std::string& keyAndValue) {
  const size_t openPos = keyAndValue.find('[');
  Assert(openPos == 0);
  const size_t closePos = keyAndValue.find(']');
  Assert(closePos != std::string::npos);
  Assert(openPos + 1 < closePos);
  const size_t spacePos = keyAndValue.find(' ', closePos);
  Assert(spacePos == closePos + 1);
  TemplateLib::DefineText(copy, keyAndValue.substr(0, closePos + 1), keyAndValue.substr(spacePos + 1));
}
