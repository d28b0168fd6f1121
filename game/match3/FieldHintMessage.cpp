// FieldHintMessage: the hint texts wrapped once from the hint file, and the bubble built from its template for each hint shown.
#include "game/match3/FieldHintMessage.h"

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "controls/TextCuter.h"
#include "core/AssertionFailed.h"
#include "core/DataReports.h"
#include "core/Float.h"
#include "core/HtmlLog.h"
#include "core/Int.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlElement.h"
#include "core/XmlUtil.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "platform/FileSystem.h"
#include "storage/PermanentStorage.h"

namespace {

// Loads hint texts by key, wraps them to the bubble's text width once, and opens a bubble for a
// key on request. The constructor fills _hintsMap from the hint file; ShowHint looks the lines up
// there, writes them into a copy of the bubble template and registers that copy under a temporary
// name. The bubble is then created and shown purely through messages to the field's screen and to
// the bubble. The temporary template must stay registered until the creating message has been
// sent.
const std::string HINT_FILE = "local\\FieldHints.xml";
const std::string HINT_FONT = "white_text_14";
constexpr int HINT_WIDTH = 240;
const std::string BUBBLE_TEMPLATE = "GameFieldHintTemplate";
const std::string HINT_TEMPLATE = "kav-template";
const std::string FIELD_SCREEN = "GameFieldScreen";
const std::string BUBBLE = "GameFieldHint";
// The text block stands this far right of the bubble's corner, and its top this far above the
// bubble's lowest line; the bubble is this much taller than the text beyond its first line.
constexpr int TEXT_X = 136;
constexpr int TEXT_Y = 100;
constexpr int BUBBLE_HEIGHT = 129;

}  // namespace

// Either the file or its ".bak" copy is enough to go on. With neither, the map stays empty and
// HasHintText is false for every key.
FieldHintMessage::FieldHintMessage() {
  // A data folder without hint texts (the field's own tests, tools) still builds fields; asking for a
  // hint there fails as a missing key does.
  if (!platform::FileExists(HINT_FILE) && !platform::FileExists(HINT_FILE + ".bak")) {
    Core::log.Write("No hint texts: '" + HtmlLog::Escape(HINT_FILE) + "' is missing");
    return;
  }
  XmlDocumentRead hints(HINT_FILE);
  WeakObjectSmartPointer<XmlElement> root = hints.GetRoot();
  root->MarkAllVisited();
  for (WeakObjectSmartPointer<XmlElement> hint = root->GetFirstChildElement(); hint != NULL;
       hint = hint->GetNextElement()) {
    // The element's name is the key and its text is the hint. Two elements of the same name share
    // one entry of the map.
    TextCuter::CutText(HINT_WIDTH, HINT_FONT, hint->GetText(), _hintsMap[hint->GetName()]);
  }
}

bool FieldHintMessage::MayShowHint() const {
  return !_isBubbleOpen && PermanentStorage::GetLocalBoolOrDef("Show game field hints", true);
}

// An entry without lines counts as no text. ShowHint depends on this: it uses the found entry
// unchecked and takes the first line for granted when it works out the height.
bool FieldHintMessage::HasHintText(const std::string& key) const {
  const auto found = _hintsMap.find(key);
  return found != _hintsMap.end() && !found->second.empty();
}

std::string FieldHintMessage::HintFileName() { return HINT_FILE; }

// Refuses in two stages. While hints may not be shown it returns before changing anything; a key
// without text is refused only after the key and arrow have been stored and the screen has been
// told to clear its children.
bool FieldHintMessage::ShowHint(int x, int y, const std::string& key, int arrowX, int arrowY, float angle) {
  if (!MayShowHint()) {
    return false;
  }
  _hintKey = key;
  _arrowX = arrowX;
  _arrowY = arrowY;
  _arrowAngle = angle;
  MessageServer::SendMessage(FIELD_SCREEN, "clear children list");

  if (!HasHintText(key)) {
    ReportHasNo(Quoted(HINT_FILE), "text for the hint " + Quoted(key));
    return false;
  }
  const std::vector<std::string>& message = _hintsMap.find(key)->second;
  ObjectSmartPointer<XmlElement> bubble = TemplateLib::CopyTemplate(BUBBLE_TEMPLATE);
  const std::string fontName =
      bubble->GetRequiredChild("children")->GetRequiredChild("StaticTextControl")->GetRequiredChild("div")
          ->GetStringAttribute("fontName");
  const int lineCount = static_cast<int>(message.size());
  // Only the lines beyond the first add height. Three lines in a font 16 high give h = 32, so the
  // text's top is at 32 + 100 = 132 and the bubble is 32 + 129 = 161 high.
  const int h = Render::device.GetFontHeight(fontName) * (lineCount - 1);

  std::string changes = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<changes textX=\"" +
                        Int::ToString(TEXT_X) + "\" textY=\"" + Int::ToString(h + TEXT_Y) +
                        "\">\n\t<defineElement template=\"_text_\">\n\t\t<div>\n";
  for (const std::string& line : message) {
    // Escaped because the changes are parsed as XML below, where a bare "&" or "<" in a hint would
    // break the document.
    changes += "\t\t\t<line>" + XmlUtil::EscapeText(line) + "</line>\n";
  }
  changes += "\t\t</div>\n\t</defineElement>\n</changes>\n";
  XmlDocumentRead changesXml(changes.data(), changes.data() + changes.size());
  TemplateLib::ApplyChanges(changesXml.GetRoot(), bubble);
  changesXml.GetRoot()->MarkAllVisited();
  // Registered before the messages name it, and removed after "create top instance", so the next
  // hint can register its own bubble under the same name.
  TemplateLib::AddTemplate(HINT_TEMPLATE, bubble);

  MessageServer::SendMessage(FIELD_SCREEN, "template " + HINT_TEMPLATE);
  // The size, place and arrow are sent ahead of "create top instance" so that the values are
  // defined when the bubble is built.
  MessageServer::SendMessage(FIELD_SCREEN, "defineText [height] " + Int::ToString(h + BUBBLE_HEIGHT));
  MessageServer::SendMessage(FIELD_SCREEN, "defineText [x] " + Int::ToString(x));
  MessageServer::SendMessage(FIELD_SCREEN, "defineText [y] " + Int::ToString(y));
  MessageServer::SendMessage(FIELD_SCREEN, "defineText [arrowX] " + Int::ToString(arrowX));
  MessageServer::SendMessage(FIELD_SCREEN, "defineText [arrowY] " + Int::ToString(arrowY));
  MessageServer::SendMessage(FIELD_SCREEN, "defineText [angle] " + Float::ToString(angle));
  MessageServer::SendMessage(FIELD_SCREEN, "create top instance");
  MessageServer::SendMessage(BUBBLE, "show");
  Sound::soundSystem.PlaySample("hint_show");

  PermanentStorage::SetLocalInt(key + "_hint", 1);
  TemplateLib::RemoveTemplate(HINT_TEMPLATE);
  PermanentStorage::SetLocalBool(key + "_hint", true);
  return true;
}
