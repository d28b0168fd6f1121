// DefineTextMessage: parsing the key and value and defining them in the copy.
#include "controls/DefineTextMessage.h"

#include "core/DataReports.h"
#include "gui/TemplateLib.h"

// Splits the message text into key and value and defines them in the copy; a malformed text is
// reported and defines nothing.
void DefineTextFromMessage(const ObjectSmartPointer<XmlElement>& copy, const std::string& keyAndValue) {
  const size_t openPos = keyAndValue.find('[');
  const size_t closePos = keyAndValue.find(']');
  const size_t spacePos = keyAndValue.find(' ', closePos == std::string::npos ? 0 : closePos);
  // In "[name] John" the positions are 0, 5 and 6, giving "[name]" and "John". Empty brackets
  // fail.
  if (openPos != 0 || closePos == std::string::npos || openPos + 1 >= closePos || spacePos != closePos + 1) {
    ReportBadValue("message", Quoted("defineText " + keyAndValue), Quoted("defineText [name] value"));
    return;
  }
  TemplateLib::DefineText(copy, keyAndValue.substr(0, closePos + 1), keyAndValue.substr(spacePos + 1));
}
