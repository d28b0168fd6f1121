// RegisterControlLibrary: the control library's element names and the classes they build.
#include "controls/ControlLibraryRegistration.h"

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
#include "controls/ZGlassControl.h"
#include "gui/ControlFactory.h"

namespace {

// Maps XML element names to the functions that build the controls and hands the whole mapping to
// the control factory. Each row of the constant table CONTROLS pairs one name with one building
// function, and RegisterControlLibrary walks the rows and passes both fields to
// ControlFactory::RegisterControl. No control is built on the way; the factory only receives the
// means to build one. The table sits in an unnamed namespace, so other code reaches it through
// RegisterControlLibrary alone, and that call has to come before a control tree using these names
// is built.
struct ControlRow {
  // The name is separate text, not derived from the class: renaming a class leaves it as it is,
  // and changing it here means changing the XML that uses it. The pointer refers to a string
  // literal, which lives as long as the program, so a row owns nothing. A name taken from a
  // temporary string would be left dangling.
  const char* name;
  // Taking the address of ControlFactory::Construct for a class makes the compiler generate that
  // instance, which is why the header of each class is included above. The compiler checks that
  // the function fits this type, but not that name and class belong together: a row pairing
  // "ButtonControl" with Construct<EditControl> would compile and build the wrong control. Where
  // the class depends on the element's data, a function of its own stands here and must fit the
  // same type.
  ControlFactory::ControlConstructor constructor;
};

// For "VariableDrivenSwitchControl" the variant that its "variable" child's "scope" and "type" ask for
// is chosen by a function of its own.
const ControlRow CONTROLS[] = {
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
    {"ToolTipControl", &ControlFactory::Construct<ToolTipControl>},
    {"ClickToStartControl", &ControlFactory::Construct<ClickToStartControl>},
    {"PositionControl", &ControlFactory::Construct<PositionControl>},
    {"FlashingStringControl", &ControlFactory::Construct<FlashingStringControl>},
    {"BlinkingTextureControl", &ControlFactory::Construct<BlinkingTextureControl>},
    {"ExpandingControl", &ControlFactory::Construct<ExpandingControl>},
    {"ShowEffectControl", &ControlFactory::Construct<ShowEffectControl>},
    {"FireWorkControl", &ControlFactory::Construct<FireWorkControl>},
    {"DynamicTextControl", &ControlFactory::Construct<DynamicTextControl>},
    {"FrameChangerControl", &ControlFactory::Construct<FrameChangerControl>},
};

}  // namespace

// Registration is an explicit call and does not rely on static objects in the controls' own source
// files. To add a control, include its header and add a row to CONTROLS; this function stays as it
// is. Once a row is taken out, this library no longer enters that name, so XML that still uses it
// must be changed too.
void RegisterControlLibrary() {
  // The loop takes its length from the array itself, so there is no count or end marker to keep in
  // step with the table. The names in the table all differ, so no row relies on another having
  // been entered before it, and the rows may be reordered freely.
  for (const ControlRow& row : CONTROLS) {
    // For the slider row this passes "SliderControl" with Construct<SliderControl>; a slider comes
    // into being only when that function is run.
    ControlFactory::RegisterControl(row.name, row.constructor);
  }
}
