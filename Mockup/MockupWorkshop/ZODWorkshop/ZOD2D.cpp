/*
 * Builds the headers and access trees of the 2D workshop and its configuration. Headers and trees
 * meet only through header ids: a starter names the id of the header it uses. The configuration's
 * toolbar names "ZYLDMUDrawingCompare", which the workshop's BuildCommandHeaders declares, so that
 * workbench depends on the workshop's headers. The objects are made by the workshop factories and
 * reached through the interfaces bound here.
 */
#include "ZOD2D.h"

#include "ZYLMetaClass.h"
#include "ZYLMockupBuild.h"
#include "ZYLMockupHeaders.h"
#include "ZYLWorkshopHeaders.h"
#include "ZYLWorkshopInterfaces.h"

// Registered without a creator by class name; the factories make these objects with new.
ZYLImplementClassNoCreate(ZOD2D, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLImplementClassNoCreate(ZOD2DConfiguration, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLBindInterface(ZYLIWorkshop, ZOD2D);
ZYLBindInterface(ZYLIDMU2DConfiguration, ZOD2DConfiguration);

namespace {
// Shared by the workshop's toolbar and the configuration's.
constexpr int kZOD2DToolbarPosition = 3;
}  // namespace

ZOD2D::ZOD2D() = default;
ZOD2D::~ZOD2D() = default;

void ZOD2D::BuildCommandHeaders() {
  ZYLBuildProductRepHeaders();
  ZYLMockupBuild::Header<ZYLNavigationHYXHeader>("ZYLDMUDrawingCompare", "MockupCompare", "ZYLDMUDrawingCompareCmd");
}

ZYLCmdWorkshop* ZOD2D::BuildAccessTree() {
  auto workshop = ZYLMockupBuild::Root<ZYLCmdWorkshop>(kName);
  // Each pair is a starter name and then a header id. The ids are plain strings, so the compiler
  // does not notice a misspelled one.
  auto toolbar = ZYLMockupBuild::Toolbar("ZODSelect", kZOD2DToolbarPosition, {{"ZODSelection", "SelectHeader"}});
  toolbar->SetCustomerName("_AssemblyPalette");
  workshop->SetChild(std::move(toolbar));
  auto menuBar = ZYLMockupBuild::Root<ZYLCmdContainer>("2DMenu");
  for (const char* menu : {"VIEW", "INSERT", "TOOLS"}) menuBar->AddChainedChild(ZYLMockupBuild::Container(menu, {}));
  workshop->SetMenu(std::move(menuBar));
  // Until here the local pointer owns the tree; release hands it to the caller, who must free it.
  return workshop.release();
}

const char* ZOD2D::GetConfigurationInterfaceName() { return ZYLIDMU2DConfiguration::ClassName(); }
const char* ZOD2D::GetAddinInterfaceName() { return ZYLIDMU2DAddin::ClassName(); }

ZOD2DConfiguration::ZOD2DConfiguration() = default;
ZOD2DConfiguration::~ZOD2DConfiguration() = default;

// The configuration uses the workshop's drawing-comparison header.
void ZOD2DConfiguration::BuildCommandHeaders() {}

ZYLCmdWorkbench* ZOD2DConfiguration::BuildAccessTree() {
  auto workbench = ZYLMockupBuild::Root<ZYLCmdWorkbench>(kName);
  workbench->SetPriority(ZYLMockupBuild::kPriority);
  workbench->SetChild(
      ZYLMockupBuild::Toolbar("2DDMUToolbar", kZOD2DToolbarPosition, {{"MockviewComp", "ZYLDMUDrawingCompare"}}));
  return workbench.release();
}

const char* ZOD2DConfiguration::GetAddinInterfaceName() { return ZYLIDMU2DConfigurationAddin::ClassName(); }

void ZOD2DConfiguration::ListInterfaceSubstitutions(ZYLRawCollPV*, ZYLRawCollPV*) {}
