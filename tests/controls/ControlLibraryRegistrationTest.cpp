// The control factory's names once the control library has entered its classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/ControlLibraryRegistration.h"
#include "gui/ControlFactory.h"

namespace {

// Every element name of the control library.
const std::vector<std::string> LIBRARY_NAMES = {
    "AlphaChangeControl", "ArrowControl", "BlinkingTextureControl", "BrighteningControl", "ButtonControl",
    "CheckBoxControl", "ClickToStartControl", "ColorRectangleControl", "CreditsControl", "DarkeningControl",
    "DragSensorControl", "DynamicTextControl", "EditControl", "EffectShowingControl", "ExpandingControl",
    "ExpandingTextureControl", "FireWorkControl", "FixedAlphaControl", "FlashingStringControl", "FpsControl",
    "FrameChangerControl", "HScrollPanelControl", "InOutMovingControl", "KeyListeningControl",
    "LayeredAnimation", "ListboxControl", "LongLifeParentControl", "LongLifeStorageControl",
    "MaskZGlassControl", "MaxScrollButtonControl", "McMovableTextureControl", "McStaticTextureControl",
    "MessageButtonControl", "MessageZGlassControl", "MinScrollButtonControl", "ModalDialogControl",
    "MouseHandledSensorControl", "MovableTextureControl", "MovingControl", "MutableChildrenListControl",
    "OneTabControl", "PositionControl", "ProgressBarControl", "RaisingTextureControl",
    "RectangleChildrenMaskControl", "RectangleFrameControl", "ReminderControl", "RotationControl",
    "ScrollDispatcherControl", "SequentialChildControl", "SequentialParentControl", "ShowEffectControl",
    "SingletonAdapterControl", "SliderControl", "SplashesControl", "StartupProgressControl",
    "StaticTextureControl", "TabSetControl", "TemplateInstanceControl", "TextureChildrenMaskControl",
    "TextureFrameControl", "TimeScaleControl", "ToolTipControl", "VScrollPanelControl",
    "VariableDrivenSwitchControl", "XYZoomControl", "XmlFileControl", "ZGlassControl", "ZeroAlphaControl",
    "ZoomChangeControl", "ZoomControl"};

// The framework's own six controls and seven definitions.
constexpr size_t FRAMEWORK_NAME_COUNT = 13;

// The names are there because the environment in ControlLibraryEnvironment.cpp calls
// RegisterControlLibrary before the first test. The two checks work as a pair: the loop finds each
// listed name, and the total leaves room for the framework's 13 besides. A control entered in the
// factory but absent from LIBRARY_NAMES makes the total too large, so a new control needs its name
// in that list.
TEST(ControlLibraryRegistrationTest, EveryNameOfTheLibraryIsEnteredOnceBesideTheFrameworksAndNoOther) {
  std::vector<std::string> names = ControlFactory::AllNames();
  for (const std::string& name : LIBRARY_NAMES) {
    // Counting, rather than searching, also catches a name that was entered twice.
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  }
  EXPECT_EQ(names.size(), FRAMEWORK_NAME_COUNT + LIBRARY_NAMES.size());
}

TEST(ControlLibraryRegistrationTest, RegisteringTheLibraryASecondTimeChangesNothing) {
  // Held by value, so the list stays as it was whatever the second registration does to the
  // factory. The comparison below covers the order of the names as well as their number.
  const std::vector<std::string> before = ControlFactory::AllNames();
  RegisterControlLibrary();
  EXPECT_EQ(ControlFactory::AllNames(), before);
}

}  // namespace
