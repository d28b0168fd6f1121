// ShopNotes: cutting a message into lines, building its box from the template, and counting purchases in a row.
#include "game/aquarium/ShopNotes.h"

#include <vector>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "controls/TextCuter.h"
#include "core/AssertionFailed.h"
#include "core/Float.h"
#include "core/Math.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlUtil.h"
#include "game/aquarium/DecorRules.h"
#include "game/aquarium/MoneyRules.h"
#include "game/aquarium/Tanks.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentStorage.h"

namespace {

// Counts purchases of one kind in a row for each tank and, at the fifth, puts up a message box
// sized to its text. CountSamePurchase keeps the last kind and the count in the player's storage
// and calls ShowSpecialMessage, which cuts the text into lines, merges them into a copy of a
// template and has the tips screen create an instance of it. The merged template is registered
// under a shared name only for that creation, so it goes in before the messages and comes out
// after them.
const std::string SHOP_TIPS_SCREEN = "ShopTipsScreen2";
const std::string NOTE_TEMPLATE = "kav-template";
const int SAME_PURCHASES_WARNED = 5;

}  // namespace

SpecialMessageSettings::SpecialMessageSettings(WeakObjectSmartPointer<XmlElement> xe)
    : messagesFileName(xe->GetStringAttribute("messagesFileName")),
      textWidth(ReadAttribute(xe, "textWidth", Between(1, decor::MAX_EXACT_PIXELS))),
      x(ReadAttribute(xe, "x", decor::OFFSET)),
      y(ReadAttribute(xe, "y", decor::OFFSET)),
      visibleTime(ReadAttribute(xe, "visibleTime", decor::WAIT_TIME)) {}

std::string EscapeSpecialMessageText(const std::string& text) { return XmlUtil::EscapeText(text); }

void ShowSpecialMessage(const SpecialMessageSettings& settings, const std::string& messageName, int yOffset) {
  if (MessageServer::IsReceiver("SpecialMessage")) {
    return;
  }
  XmlDocumentRead messages(settings.messagesFileName);
  // One text is read per call, so the whole file is marked as visited beforehand.
  messages.GetRoot()->MarkAllVisited();
  const std::string text = messages.GetRoot()->GetRequiredChild("Special")->GetRequiredChild(messageName)->GetText();
  ObjectSmartPointer<XmlElement> box = TemplateLib::CopyTemplate("SpecialMessageTemplate");
  WeakObjectSmartPointer<XmlElement> div =
      box->GetRequiredChild("children")->GetRequiredChild("StaticTextControl")->GetRequiredChild("div");
  const std::string fontName = div->GetStringAttribute("fontName");
  std::vector<std::string> lines;
  TextCuter::CutText(settings.textWidth, fontName, text, lines);
  // The height of the lines after the first, since the fixed parts of the box already allow for
  // one. Three lines of a 20 pixel font give h = 40, hence textY 125, height 163 and welcomeHeight
  // 153.
  const int h = Math::round(static_cast<float>(Render::device.GetFontHeight(fontName)) *
                            static_cast<float>(static_cast<int>(lines.size()) - 1));
  std::string changes = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\t<changes textX=\"123\" textY=\"" +
                        std::to_string(h + 85) + "\">\t<defineElement template=\"_text_\">\t<div>";
  for (const std::string& line : lines) {
    // Escaping comes after cutting, so widths are measured on the plain text and no entity is
    // split between two lines.
    changes += "\t<line>" + EscapeSpecialMessageText(line) + "</line>";
  }
  changes += "\t</div>\t</defineElement>\t</changes>";
  XmlDocumentRead changesXml(changes.data(), changes.data() + changes.size());
  TemplateLib::ApplyChanges(changesXml.GetRoot(), box);
  TemplateLib::AddTemplate(NOTE_TEMPLATE, box);
  MessageServer::SendMessage(SHOP_TIPS_SCREEN, "template " + NOTE_TEMPLATE);
  MessageServer::SendMessage(SHOP_TIPS_SCREEN, "defineText [height] " + std::to_string(h + 123));
  MessageServer::SendMessage(SHOP_TIPS_SCREEN, "defineText [welcomeHeight] " + std::to_string(h + 113));
  MessageServer::SendMessage(SHOP_TIPS_SCREEN, "defineText [x] " + std::to_string(settings.x));
  MessageServer::SendMessage(SHOP_TIPS_SCREEN, "defineText [y] " + std::to_string(settings.y + yOffset));
  MessageServer::SendMessage(SHOP_TIPS_SCREEN, "defineText [visibleTime] " + Float::ToString(settings.visibleTime));
  MessageServer::SendMessage(SHOP_TIPS_SCREEN, "defineText [parent] " + SHOP_TIPS_SCREEN);
  // The definitions above must arrive before this message, as the instance is built from them, and
  // "show" can only follow once the box exists.
  MessageServer::SendMessage(SHOP_TIPS_SCREEN, "create top instance");
  MessageServer::SendMessage("SpecialMessage", "show");
  Sound::soundSystem.PlaySample("tip_show");
  TemplateLib::RemoveTemplate(NOTE_TEMPLATE);
}

void CountSamePurchase(const SpecialMessageSettings& settings, const std::string& id) {
  const std::string tank = tanks::CurrentTank();
  const std::string lastName = tank + " LastBuying";
  const std::string countName = tank + " SameBuying";
  // Another kind than the last one starts a new row at 1, this purchase included.
  if (PermanentStorage::GetLocalStringOrDef(lastName, "") != id) {
    PermanentStorage::SetLocalInt(countName, 1);
    PermanentStorage::SetLocalString(lastName, id);
    return;
  }
  const int count = money::CappedSum(PermanentStorage::Get<Local>(countName, money::NOT_NEGATIVE), 1);
  PermanentStorage::SetLocalInt(countName, count);
  // Five purchases of one kind count 1, 2, 3, 4, 5 and warn at the last.
  if (count >= SAME_PURCHASES_WARNED) {
    ShowSpecialMessage(settings, "needDifferent", MessageServer::IsReceiver("ShopTips") ? -100 : 0);
    // The kind stays stored while the count goes back to 0, so the next warning takes five more.
    // This happens even if a box was already open and nothing new was shown.
    PermanentStorage::SetLocalInt(countName, 0);
  }
}
