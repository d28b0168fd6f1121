// ControlFactory: the name tables, the chain that asks them, and the generated container around a definition.
#include "gui/ControlFactory.h"

#include <algorithm>
#include <map>

#include "app/Timer.h"
#include "controls/AlphaControls.h"
#include "controls/ArrowControl.h"
#include "controls/BlinkingTextureControl.h"
#include "controls/BrighteningControl.h"
#include "controls/ButtonControl.h"
#include "controls/CheckBoxControl.h"
#include "controls/ChildrenMaskControl.h"
#include "controls/ClickToStartControl.h"
#include "controls/ColorRectangleControl.h"
#include "controls/CommonScrollPanelControl.h"
#include "controls/CommonZoomControl.h"
#include "controls/CreditsControl.h"
#include "controls/DarkeningControl.h"
#include "controls/DragSensorControl.h"
#include "controls/DynamicTextControl.h"
#include "controls/EditControl.h"
#include "controls/EffectShowingControl.h"
#include "controls/ExpandingControl.h"
#include "controls/ExpandingTextureControl.h"
#include "controls/FireWorkControl.h"
#include "controls/FlashingStringControl.h"
#include "controls/FpsControl.h"
#include "controls/FrameChangerControl.h"
#include "controls/InOutMovingControl.h"
#include "controls/KeyListeningControl.h"
#include "controls/LayeredAnimation.h"
#include "controls/ListboxControl.h"
#include "controls/LongLifeParentControl.h"
#include "controls/LongLifeStorageControl.h"
#include "controls/MaskZGlassControl.h"
#include "controls/McMovableTextureControl.h"
#include "controls/McStaticTextureControl.h"
#include "controls/MessageButtonControl.h"
#include "controls/MessageZGlassControl.h"
#include "controls/ModalDialogControl.h"
#include "controls/MouseHandledSensorControl.h"
#include "controls/MovableTextureControl.h"
#include "controls/MovingControl.h"
#include "controls/MutableChildrenListControl.h"
#include "controls/OneTabControl.h"
#include "controls/PositionControl.h"
#include "controls/ProgressBarControl.h"
#include "controls/RaisingTextureControl.h"
#include "controls/RectangleFrameControl.h"
#include "controls/ReminderControl.h"
#include "controls/RotationControl.h"
#include "controls/ScrollButtonControl.h"
#include "controls/ScrollDispatcherControl.h"
#include "controls/SequentialParentControl.h"
#include "controls/ShowEffectControl.h"
#include "controls/SingletonAdapterControl.h"
#include "controls/SliderControl.h"
#include "controls/SplashesControl.h"
#include "controls/StartupProgressControl.h"
#include "controls/StaticTextureControl.h"
#include "controls/TabSetControl.h"
#include "controls/TemplateInstanceControl.h"
#include "controls/TextureFrameControl.h"
#include "controls/TimeScaleControl.h"
#include "controls/ToolTipControl.h"
#include "controls/VariableDrivenSwitchControl.h"
#include "controls/XmlFileControl.h"
#include "core/ReadingContext.h"
#include "game/aquarium/AquaFilterControl.h"
#include "game/aquarium/AquariumDispatcherControl.h"
#include "game/aquarium/BackGroundDefinition.h"
#include "game/aquarium/BasketControl.h"
#include "game/aquarium/BubblesBackGround.h"
#include "game/aquarium/BuyHintServerDefinition.h"
#include "game/aquarium/CausticControl.h"
#include "game/aquarium/ChestControl.h"
#include "game/aquarium/CockleShellControl.h"
#include "game/aquarium/CompressorControl.h"
#include "game/aquarium/CrabControl.h"
#include "game/aquarium/CupAnimationControl.h"
#include "game/aquarium/CupRenderControl.h"
#include "game/aquarium/DiverControl.h"
#include "game/aquarium/ExtendedWaterPlantControl.h"
#include "game/aquarium/FeedControl.h"
#include "game/aquarium/FishControl.h"
#include "game/aquarium/FishIconDispatcherDefinition.h"
#include "game/aquarium/FiveStarsControl.h"
#include "game/aquarium/HelmetControl.h"
#include "game/aquarium/IfMoneyControl.h"
#include "game/aquarium/ItemIconDispatcherControl.h"
#include "game/aquarium/MillControl.h"
#include "game/aquarium/MoneyControl.h"
#include "game/aquarium/MoneyEffectControl.h"
#include "game/aquarium/SamenessInfoDefinition.h"
#include "game/aquarium/ShopContentDefinition.h"
#include "game/aquarium/SunlightControl.h"
#include "game/aquarium/ThermoregulatorControl.h"
#include "game/aquarium/UtilityDispatcherDefinition.h"
#include "game/aquarium/ZOrderControl.h"
#include "game/match3/GamePanelControl.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifGameFieldStatistic.h"
#include "game/shell/GameLogoControl.h"
#include "game/shell/MouseHelpControl.h"
#include "game/shell/OptionsDispatcherControl.h"
#include "game/shell/PlayerTimeLogger.h"
#include "game/shell/PlayersDispatcherControl.h"
#include "game/shell/ShowTipsControl.h"
#include "game/shell/SimpleTimeCounter.h"
#include "game/shell/SkipTutorialGuard.h"
#include "game/shell/TimerControl.h"
#include "gui/ContextHelp.h"
#include "gui/DefinitionContainerControl.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/SimpleDefinitions.h"
#include "gui/StaticTextControl.h"
#include "gui/Template.h"
#include "gui/TemplateCollections.h"

namespace {

using ControlTable = std::map<std::string, ControlFactory::ControlConstructor>;
using DefinitionTable = std::map<std::string, ControlFactory::DefinitionConstructor>;

// Every table compares whole names, case-sensitively; no name stands in two tables (AllNames lets
// the tests hold that). A class enters its table with one line.

// The framework's and the game's controls that the factory builds itself; tests enter their own.
ControlTable& OwnControls() {
  static ControlTable table = {
      {"DefinitionContainerControl", &ControlFactory::Construct<DefinitionContainerControl>},
      {"ContextHelpServerControl", &ControlFactory::Construct<ContextHelpServerControl>},
      {"ContextHelpClientControl", &ControlFactory::Construct<ContextHelpClientControl>},
      {"MRContextHelpClientControl", &ControlFactory::Construct<MRContextHelpClientControl>},
      {"StaticTextControl", &ControlFactory::Construct<StaticTextControl>},
      {"FixedChildrenListControl", &ControlFactory::Construct<FixedChildrenListControl>},
  };
  return table;
}

// The control library's classes. For "VariableDrivenSwitchControl" the variant that its "variable"
// child's "scope" and "type" ask for is chosen by a function of its own.
const ControlTable& CommonControls() {
  static const ControlTable table = {
      {"StaticTextureControl", &ControlFactory::Construct<StaticTextureControl>},
      {"MovableTextureControl", &ControlFactory::Construct<MovableTextureControl>},
      {"SplashesControl", &ControlFactory::Construct<SplashesControl>},
      {"ReminderControl", &ControlFactory::Construct<ReminderControl>},
      {"MutableChildrenListControl", &ControlFactory::Construct<MutableChildrenListControl>},
      {"ModalDialogControl", &ControlFactory::Construct<ModalDialogControl>},
      {"LongLifeStorageControl", &ControlFactory::Construct<LongLifeStorageControl>},
      {"LongLifeParentControl", &ControlFactory::Construct<LongLifeParentControl>},
      {"TemplateInstanceControl", &ControlFactory::Construct<TemplateInstanceControl>},
      {"XmlFileControl", &ControlFactory::Construct<XmlFileControl>},
      {"KeyListeningControl", &ControlFactory::Construct<KeyListeningControl>},
      {"InOutMovingControl", &ControlFactory::Construct<InOutMovingControl>},
      {"MovingControl", &ControlFactory::Construct<MovingControl>},
      {"ZGlassControl", &ControlFactory::Construct<ZGlassControl>},
      {"MaskZGlassControl", &ControlFactory::Construct<MaskZGlassControl>},
      {"MessageZGlassControl", &ControlFactory::Construct<MessageZGlassControl>},
      {"DarkeningControl", &ControlFactory::Construct<DarkeningControl>},
      {"BrighteningControl", &ControlFactory::Construct<BrighteningControl>},
      {"VariableDrivenSwitchControl", &CreateVariableDrivenSwitchControl},
      {"EditControl", &ControlFactory::Construct<EditControl>},
      {"ButtonControl", &ControlFactory::Construct<ButtonControl>},
      {"MessageButtonControl", &ControlFactory::Construct<MessageButtonControl>},
      {"TabSetControl", &ControlFactory::Construct<TabSetControl>},
      {"OneTabControl", &ControlFactory::Construct<OneTabControl>},
      {"CheckBoxControl", &ControlFactory::Construct<CheckBoxControl>},
      {"SliderControl", &ControlFactory::Construct<SliderControl>},
      {"HScrollPanelControl", &ControlFactory::Construct<HScrollPanelControl>},
      {"VScrollPanelControl", &ControlFactory::Construct<VScrollPanelControl>},
      {"ListboxControl", &ControlFactory::Construct<ListboxControl>},
      {"ZoomControl", &ControlFactory::Construct<ZoomControl>},
      {"XYZoomControl", &ControlFactory::Construct<XYZoomControl>},
      {"ZoomChangeControl", &ControlFactory::Construct<ZoomChangeControl>},
      {"ZeroAlphaControl", &ControlFactory::Construct<ZeroAlphaControl>},
      {"FixedAlphaControl", &ControlFactory::Construct<FixedAlphaControl>},
      {"AlphaChangeControl", &ControlFactory::Construct<AlphaChangeControl>},
      {"RotationControl", &ControlFactory::Construct<RotationControl>},
      {"SingletonAdapterControl", &ControlFactory::Construct<SingletonAdapterControl>},
      {"ProgressBarControl", &ControlFactory::Construct<ProgressBarControl>},
      {"ExpandingTextureControl", &ControlFactory::Construct<ExpandingTextureControl>},
      {"McStaticTextureControl", &ControlFactory::Construct<McStaticTextureControl>},
      {"RectangleFrameControl", &ControlFactory::Construct<RectangleFrameControl>},
      {"TextureFrameControl", &ControlFactory::Construct<TextureFrameControl>},
      {"ColorRectangleControl", &ControlFactory::Construct<ColorRectangleControl>},
      {"RaisingTextureControl", &ControlFactory::Construct<RaisingTextureControl>},
      {"RectangleChildrenMaskControl", &ControlFactory::Construct<RectangleChildrenMaskControl>},
      {"TextureChildrenMaskControl", &ControlFactory::Construct<TextureChildrenMaskControl>},
      {"SequentialParentControl", &ControlFactory::Construct<SequentialParentControl>},
      {"SequentialChildControl", &ControlFactory::Construct<SequentialChildControl>},
      {"MinScrollButtonControl", &ControlFactory::Construct<MinScrollButtonControl>},
      {"MaxScrollButtonControl", &ControlFactory::Construct<MaxScrollButtonControl>},
      {"ScrollDispatcherControl", &ControlFactory::Construct<ScrollDispatcherControl>},
      {"McMovableTextureControl", &ControlFactory::Construct<McMovableTextureControl>},
      {"EffectShowingControl", &ControlFactory::Construct<EffectShowingControl>},
      {"DragSensorControl", &ControlFactory::Construct<DragSensorControl>},
      {"MouseHandledSensorControl", &ControlFactory::Construct<MouseHandledSensorControl>},
      {"ArrowControl", &ControlFactory::Construct<ArrowControl>},
      {"CreditsControl", &ControlFactory::Construct<CreditsControl>},
      {"FpsControl", &ControlFactory::Construct<FpsControl>},
      {"TimeScaleControl", &ControlFactory::Construct<TimeScaleControl>},
      {"StartupProgressControl", &ControlFactory::Construct<StartupProgressControl>},
      {"LayeredAnimation", &ControlFactory::Construct<LayeredAnimation>},
  };
  return table;
}

// The game's user-interface controls and its play controls.
const ControlTable& GameUiControls() {
  static const ControlTable table = {
      {"ToolTipControl", &ControlFactory::Construct<ToolTipControl>},
      {"ClickToStartControl", &ControlFactory::Construct<ClickToStartControl>},
      {"PositionControl", &ControlFactory::Construct<PositionControl>},
      {"FlashingStringControl", &ControlFactory::Construct<FlashingStringControl>},
      {"BlinkingTextureControl", &ControlFactory::Construct<BlinkingTextureControl>},
  };
  return table;
}

const ControlTable& GameControls() {
  static const ControlTable table = {
      {"ExpandingControl", &ControlFactory::Construct<ExpandingControl>},
      {"ShowEffectControl", &ControlFactory::Construct<ShowEffectControl>},
      {"FireWorkControl", &ControlFactory::Construct<FireWorkControl>},
      {"DynamicTextControl", &ControlFactory::Construct<DynamicTextControl>},
      {"FrameChangerControl", &ControlFactory::Construct<FrameChangerControl>},
      {"GamePanelControl", &ControlFactory::Construct<GamePanelControl>},
      {"CrabControl", &ControlFactory::Construct<CrabControl>},
      {"MillControl", &ControlFactory::Construct<MillControl>},
      {"CausticControl", &ControlFactory::Construct<CausticControl>},
      {"BubblesBackGround", &ControlFactory::Construct<BubblesBackGround>},
      {"CockleShellControl", &ControlFactory::Construct<CockleShellControl>},
      {"ChestControl", &ControlFactory::Construct<ChestControl>},
      {"HelmetControl", &ControlFactory::Construct<HelmetControl>},
      {"DiverControl", &ControlFactory::Construct<DiverControl>},
      {"GameTimeCounter", &ControlFactory::Construct<GameTimeCounter>},
      {"MoneyControl", &ControlFactory::Construct<MoneyControl>},
      {"IfMoneyControl", &ControlFactory::Construct<IfMoneyControl>},
      {"MoneyEffectControl", &ControlFactory::Construct<MoneyEffectControl>},
      {"ZOrderControl", &ControlFactory::Construct<ZOrderControl>},
      {"FishControl", &ControlFactory::Construct<FishControl>},
      {"PlayersDispatcherControl", &ControlFactory::Construct<PlayersDispatcherControl>},
      {"OptionsDispatcherControl", &ControlFactory::Construct<OptionsDispatcherControl>},
      {"SimpleTimeCounter", &ControlFactory::Construct<SimpleTimeCounter>},
      {"TimerControl", &ControlFactory::Construct<TimerControl>},
      {"GameLogoControl", &ControlFactory::Construct<GameLogoControl>},
      {"RifGameFieldControl", &ControlFactory::Construct<RifGameFieldControl>},
      {"BasketControl", &ControlFactory::Construct<BasketControl>},
      {"ShowTipsControl", &ControlFactory::Construct<ShowTipsControl>},
      {"RifGameFieldStatistic", &ControlFactory::Construct<RifGameFieldStatistic>},
      {"ExtendedWaterPlantControl", &ControlFactory::Construct<ExtendedWaterPlantControl>},
      {"ItemIconDispatcherControl", &ControlFactory::Construct<ItemIconDispatcherControl>},
      {"AquariumDispatcherControl", &ControlFactory::Construct<AquariumDispatcherControl>},
      {"MouseHelpControl", &ControlFactory::Construct<MouseHelpControl>},
      {"CompressorControl", &ControlFactory::Construct<CompressorControl>},
      {"AquaFilterControl", &ControlFactory::Construct<AquaFilterControl>},
      {"ThermoregulatorControl", &ControlFactory::Construct<ThermoregulatorControl>},
      {"SunlightControl", &ControlFactory::Construct<SunlightControl>},
      {"FeedControl", &ControlFactory::Construct<FeedControl>},
      {"CupRenderControl", &ControlFactory::Construct<CupRenderControl>},
      {"CupAnimationControl", &ControlFactory::Construct<CupAnimationControl>},
      {"FiveStarsControl", &ControlFactory::Construct<FiveStarsControl>},
  };
  return table;
}

// The game's definitions, asked before the framework's.
const DefinitionTable& OwnDefinitions() {
  static const DefinitionTable table = {
      {"SamenessInfoDefinition", &ControlFactory::ConstructDefinition<SamenessInfoDefinition>},
      {"BuyHintServerDefinition", &ControlFactory::ConstructDefinition<BuyHintServerDefinition>},
      {"ShopContentDefinition", &ControlFactory::ConstructDefinition<ShopContentDefinition>},
      {"FishIconDispatcherDefinition", &ControlFactory::ConstructDefinition<FishIconDispatcherDefinition>},
      {"PlayerTimeLogger", &ControlFactory::ConstructDefinition<PlayerTimeLogger>},
      {"SkipTutorialGuard", &ControlFactory::ConstructDefinition<SkipTutorialGuard>},
      {"UtilityDispatcherDefinition", &ControlFactory::ConstructDefinition<UtilityDispatcherDefinition>},
      {"BackGroundDefinition", &ControlFactory::ConstructDefinition<BackGroundDefinition>},
  };
  return table;
}

const DefinitionTable& FrameworkDefinitions() {
  static const DefinitionTable table = {
      {"Template", &ControlFactory::ConstructDefinition<Template>},
      {"AbstractTemplateCollection", &ControlFactory::ConstructDefinition<AbstractTemplateCollection>},
      {"FinalTemplateCollection", &ControlFactory::ConstructDefinition<FinalTemplateCollection>},
      {"CreationMessageDefinition", &ControlFactory::ConstructDefinition<CreationMessageDefinition>},
      {"PlaySampleDefinition", &ControlFactory::ConstructDefinition<PlaySampleDefinition>},
      {"UndefVariableDefinition", &ControlFactory::ConstructDefinition<UndefVariableDefinition>},
      {"DefUndefVariableDefinition", &ControlFactory::ConstructDefinition<DefUndefVariableDefinition>},
  };
  return table;
}

ObjectSmartPointer<Control> BuildFrom(const ControlTable& table, WeakObjectSmartPointer<Control> parent,
                                      WeakObjectSmartPointer<XmlElement> xe) {
  auto found = table.find(xe->GetName());
  return found == table.end() ? ObjectSmartPointer<Control>() : found->second(parent, xe);
}

ObjectSmartPointer<Definition> BuildFrom(const DefinitionTable& table, WeakObjectSmartPointer<XmlElement> xe) {
  auto found = table.find(xe->GetName());
  return found == table.end() ? ObjectSmartPointer<Definition>() : found->second(xe);
}

// A DefinitionContainerControl at (0, 0) whose one definition is built from a copy of xe.
ObjectSmartPointer<Control> WrapDefinition(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) {
  ObjectSmartPointer<XmlElement> generated(new XmlElement("DefinitionContainerControl"));
  ObjectSmartPointer<XmlElement> position(new XmlElement("position"));
  position->SetStringAttribute("x", "0");
  position->SetStringAttribute("y", "0");
  generated->AddChildNode(position);
  ObjectSmartPointer<XmlElement> children(new XmlElement("children"));
  generated->AddChildNode(children);
  children->AddChildNode(ObjectSmartPointer<XmlElement>(new XmlElement(xe)));
  ObjectSmartPointer<Control> container(new DefinitionContainerControl(parent, generated));
  generated->CheckAllVisited();
  return container;
}

}  // namespace

namespace ControlFactory {

ObjectSmartPointer<Control> CreateControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) {
  TimePauser pauser;
  AssertOrReturn(xe != NULL, ObjectSmartPointer<Control>());
  // A failure anywhere below names the element being built and its place in its file.
  ReadingContext context(xe);
  ObjectSmartPointer<Control> control = BuildFrom(OwnControls(), parent, xe);
  if (control == NULL) {
    control = CreateCommonControl(parent, xe);
  }
  if (control == NULL) {
    control = CreateGameUiControl(parent, xe);
  }
  if (control == NULL) {
    control = CreateGameControl(parent, xe);
  }
  return control != NULL ? control : WrapDefinition(parent, xe);
}

ObjectSmartPointer<Control> CreateCommonControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) {
  return BuildFrom(CommonControls(), parent, xe);
}

ObjectSmartPointer<Control> CreateGameUiControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) {
  return BuildFrom(GameUiControls(), parent, xe);
}

ObjectSmartPointer<Control> CreateGameControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) {
  return BuildFrom(GameControls(), parent, xe);
}

ObjectSmartPointer<Definition> CreateDefinition(WeakObjectSmartPointer<XmlElement> xe) {
  TimePauser pauser;
  AssertOrReturn(xe != NULL, ObjectSmartPointer<Definition>());
  ReadingContext context(xe);
  ObjectSmartPointer<Definition> definition = BuildFrom(OwnDefinitions(), xe);
  if (definition == NULL) {
    definition = CreateDefinitionFromXml(xe);
  }
  if (definition == NULL) {
    AssertOrReturn(false, ObjectSmartPointer<Definition>());
  }
  return definition;
}

ObjectSmartPointer<Definition> CreateDefinitionFromXml(WeakObjectSmartPointer<XmlElement> xe) {
  return BuildFrom(FrameworkDefinitions(), xe);
}

std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  const std::initializer_list<const ControlTable*> controlTables = {&OwnControls(), &CommonControls(),
                                                                    &GameUiControls(), &GameControls()};
  for (const ControlTable* table : controlTables) {
    for (const auto& entry : *table) {
      names.push_back(entry.first);
    }
  }
  for (const DefinitionTable* table : {&OwnDefinitions(), &FrameworkDefinitions()}) {
    for (const auto& entry : *table) {
      names.push_back(entry.first);
    }
  }
  return names;
}

void RegisterControl(const std::string& name, ControlConstructor constructor) {
  Assert(constructor != NULL);
  std::vector<std::string> names = AllNames();
  Assert(std::find(names.begin(), names.end(), name) == names.end());
  OwnControls()[name] = constructor;
}

void UnregisterControl(const std::string& name) {
  Assert(OwnControls().erase(name) == 1);
}

}  // namespace ControlFactory
