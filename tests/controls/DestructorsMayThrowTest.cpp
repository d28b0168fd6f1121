// The controls classes that leave their destructor implicit still let a failed check leave it.
#include <type_traits>

#include "controls/AlphaControls.h"
#include "controls/ArrowControl.h"
#include "controls/BlinkingTextureControl.h"
#include "controls/BrighteningControl.h"
#include "controls/ButtonControl.h"
#include "controls/CheckBoxControl.h"
#include "controls/ChildrenMaskControl.h"
#include "controls/CommonZoomControl.h"
#include "controls/CreditsControl.h"
#include "controls/DarkeningControl.h"
#include "controls/DragSensorControl.h"
#include "controls/DynamicTextControl.h"
#include "controls/EditControl.h"
#include "controls/EffectShowingControl.h"
#include "controls/ExpandingTextureControl.h"
#include "controls/FlashingStringControl.h"
#include "controls/FpsControl.h"
#include "controls/InOutMovingControl.h"
#include "controls/InscribableConsumer.h"
#include "controls/KeyListeningControl.h"
#include "controls/LayeredAnimation.h"
#include "controls/ListboxControl.h"
#include "controls/LongLifeStorageControl.h"
#include "controls/MaskZGlassControl.h"
#include "controls/McMovableTextureControl.h"
#include "controls/McStaticTextureControl.h"
#include "controls/MessageButtonControl.h"
#include "controls/MessageZGlassControl.h"
#include "controls/MovingControl.h"
#include "controls/OneTabControl.h"
#include "controls/PositionControl.h"
#include "controls/ProgressBarControl.h"
#include "controls/ReminderControl.h"
#include "controls/ScrollButtonControl.h"
#include "controls/ScrollDispatcherControl.h"
#include "controls/SingleTextureControl.h"
#include "controls/SliderControl.h"
#include "controls/StartupProgressControl.h"
#include "controls/TemplateInstanceControl.h"
#include "controls/TimeScaleControl.h"
#include "controls/VariableDrivenSwitchControl.h"
#include "controls/XmlFileControl.h"
#include "controls/ZGlassControl.h"

namespace {

// A check that fails in a destructor throws unless an exception is already on its way; an implicit
// destructor keeps that only because every base's destructor is declared noexcept(false).
template <class... Classes>
constexpr bool DestructorsMayThrow() {
  // The fold asks both questions of each class, so a single class that fails one makes the whole
  // result false. The second trait looks at the destructor's exception specification and not at
  // its body. A class stops passing when it declares its destructor noexcept, or when no base or
  // member is left whose destructor may throw. An exception leaving a noexcept destructor would
  // call std::terminate, and the failed check could no longer be caught by a caller. The first
  // trait requires that deleting through a base pointer reaches the derived destructor.
  return ((std::has_virtual_destructor_v<Classes> && !std::is_nothrow_destructible_v<Classes>) && ...);
}

// This is settled while compiling, so the file has no TEST and a broken rule stops the build. The
// traits need complete types, which is why the header of each class is included above; a class
// added to the list needs its header there too. One result covers the whole list, so splitting the
// list is a way to find the class at fault. VariableDrivenSwitchControl is a template, and only
// its <Local, int> form is checked here.
static_assert(DestructorsMayThrow<AlphaChangeControl, ArrowControl, BlinkingTextureControl,
                                  BrighteningControl, ButtonControl, CheckBoxControl,
                                  TextureChildrenMaskControl, CommonZoomControl, ZoomChangeControl,
                                  CreditsControl, DarkeningControl, DragSensorControl, DynamicTextControl,
                                  EditControl, EffectShowingControl, ExpandingTextureControl,
                                  FlashingStringControl, FpsControl, InOutMovingControl, InscribableConsumer,
                                  KeyListeningControl, LayeredAnimation, ListboxControl,
                                  LongLifeStorageControl, MaskZGlassControl, McMovableTextureControl,
                                  McStaticTextureControl, MessageButtonControl, MessageZGlassControl,
                                  MovingControl, OneTabControl, PositionControl, ProgressBarControl,
                                  ReminderControl, ScrollButtonControl, ScrollDispatcherControl,
                                  SingleTextureControl, SliderControl, StartupProgressControl,
                                  TemplateInstanceControl, TimeScaleControl,
                                  VariableDrivenSwitchControl<Local, int>, XmlFileControl, ZGlassControl>());

}  // namespace
