/*
 * Builds the headers and access trees of the scene workshop and its configuration, and lists the
 * interfaces the configuration replaces. The scene commands declared here go through
 * ZODSceneHeader, which makes them all ZYLDMUSceneHeader objects. Starters in the trees refer to
 * headers by id, and the configuration's toolbar relies on an id declared by the workshop. Neither
 * class stores anything between calls, so the two share only those ids.
 */
#include "ZODScene.h"

#include "ZYLIDMUSceneConfiguration.h"
#include "ZYLIDMUSelectMove3D.h"
#include "ZYLISelectMove3D.h"
#include "ZYLISelectShow.h"
#include "ZYLMetaClass.h"
#include "ZYLMockupBuild.h"
#include "ZYLMockupHeaders.h"
#include "ZYLMockupOtherCommands.h"
#include "ZYLWorkSceneExtensions.h"
#include "ZYLWorkshopHeaders.h"
#include "ZYLWorkshopInterfaces.h"

ZYLImplementClassNoCreate(ZODScene, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLImplementClassNoCreate(ZODSceneConfiguration, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLBindInterface(ZYLIWorkshop, ZODScene);
ZYLBindInterface(ZYLIDMUSceneConfiguration, ZODSceneConfiguration);

namespace {
constexpr int kZODSceneToolbarPosition = 3;

// The single place that picks the header class, so these commands all take their resources from
// the ZYLDMUSceneHeader file.
void ZODSceneHeader(const char* iId, const char* iLibrary, const char* iClass) {
  ZYLMockupBuild::Header<ZYLDMUSceneHeader>(iId, iLibrary, iClass);
}
// For commands whose library and class are kept together in ZYLMockupOther; it unpacks the pair
// and calls the overload above.
void ZODSceneHeader(const char* iId, const ZYLMockupOtherCommand& iCommand) {
  ZODSceneHeader(iId, iCommand._library, iCommand._class);
}
}  // namespace

ZODScene::ZODScene() = default;
ZODScene::~ZODScene() = default;

void ZODScene::BuildCommandHeaders() {
  // Adds the product representation headers, which the 2D workshop declares through the same
  // function.
  ZYLBuildProductRepHeaders();
  ZODSceneHeader("ExitScene", "MockupBase", "ZYLDMUSceneExitCmd");
  ZODSceneHeader("ResetScene", "SceneObjects", "ZYLWorkSceneResetCmd");
  ZODSceneHeader("EditScene", "MockupBase", "ZYLDMUWorkSceneEdit");
  ZODSceneHeader("CheckScene", "SceneObjects", "ZYLWorkSceneCheckPosition");
  ZODSceneHeader("ZYLNavigationHYXViewpoint", "MockupCommands", "ZYLDMUNavigationCmd");
  ZODSceneHeader("ZYLNavigMessage", "MockupCommands", "ZYLMessageTextCmd");
  ZODSceneHeader("SceneApply", "SceneObjects", "ZYLWorkSceneApplyCmd");
  // Same command as "SimulationExplode" in the configuration, but under a second id. The
  // configuration's toolbar uses this one, so renaming it here means changing it there too.
  ZODSceneHeader("SimulationExplodeScene", ZYLMockupOther::kExplode);
}

ZYLCmdWorkshop* ZODScene::BuildAccessTree() {
  auto workshop = ZYLMockupBuild::Root<ZYLCmdWorkshop>(kName);
  // Each pair is a starter name and then a header id; "ExitScene" and "ResetScene" must match the
  // ids declared in BuildCommandHeaders.
  auto toolbar = ZYLMockupBuild::Toolbar(
      "ZODSelect", kZODSceneToolbarPosition,
      {{"ZODSelection", "SelectHeader"}, {"ZODSceneExit", "ExitScene"}, {"ZODSceneReset", "ResetScene"}});
  toolbar->SetCustomerName("_AssemblyPalette");
  workshop->SetChild(std::move(toolbar));
  auto menuBar = ZYLMockupBuild::Root<ZYLCmdContainer>("SceneMenu");
  menuBar->AddChainedChild(ZYLMockupBuild::Container("VIEW", {}));
  menuBar->AddChainedChild(ZYLMockupBuild::Container("INSERT", {}));
  // "SeparTools" is given null in place of a header id, so "SceneCheck" is the only entry here
  // that leads to a command.
  menuBar->AddChainedChild(
      ZYLMockupBuild::Container("TOOLS", {{"SeparTools", nullptr}, {"SceneCheck", "CheckScene"}}));
  workshop->SetMenu(std::move(menuBar));
  return workshop.release();
}

const char* ZODScene::GetConfigurationInterfaceName() { return ZYLIDMUSceneConfiguration::ClassName(); }
const char* ZODScene::GetAddinInterfaceName() { return ZYLIDMUSceneAddin::ClassName(); }

ZODSceneConfiguration::ZODSceneConfiguration() = default;
ZODSceneConfiguration::~ZODSceneConfiguration() = default;

// Declares headers without placing them: none of these ids appears in the tree below, whose
// explode starter uses the workshop's "SimulationExplodeScene".
void ZODSceneConfiguration::BuildCommandHeaders() {
  namespace O = ZYLMockupOther;
  ZODSceneHeader("QueryNeighbour", O::kNeighbour);
  ZODSceneHeader("ZYLNavigationHYXGroup", O::kGroups);
  ZODSceneHeader("SpacePartToPartClash", O::kPartToPartClash);
  ZODSceneHeader("SpaceMeasureBetween", O::kMeasureBetween);
  ZODSceneHeader("SpaceMeasureEdge", O::kMeasureEdge);
  ZODSceneHeader("SpaceMeasureArc", O::kMeasureArc);
  ZODSceneHeader("SimulationReplay", O::kReplay);
  ZODSceneHeader("KinematicsProperties", O::kKinProperties);
  ZODSceneHeader("KinematicsSimulation", O::kKinSimulation);
  ZODSceneHeader("SimulationWithLaws", O::kKinLaws);
  ZODSceneHeader("SimulationExplode", O::kExplode);
}

ZYLCmdWorkbench* ZODSceneConfiguration::BuildAccessTree() {
  auto workbench = ZYLMockupBuild::Root<ZYLCmdWorkbench>(kName);
  workbench->SetPriority(ZYLMockupBuild::kPriority);
  // Of the two ids, "SimulationExplodeScene" is declared by ZODScene and not by this class, so the
  // workshop's headers must exist for the starter to find its command.
  workbench->SetChild(ZYLMockupBuild::Toolbar(
      "SceneZODToolbar", kZODSceneToolbarPosition,
      {{"ZODSceneSearch", "Search"}, {"ZODSceneExplode", "SimulationExplodeScene"}}));
  return workbench.release();
}

const char* ZODSceneConfiguration::GetAddinInterfaceName() { return ZYLIDMUSceneConfigurationAddin::ClassName(); }

// The two lists are matched by position: the first interface is replaced by the first substitute,
// the second by the second. A new pair must therefore be appended at the same place in both
// blocks. The lists are tested separately, so a caller may ask for just one of them.
void ZODSceneConfiguration::ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV* oSubstitutes) {
  if (oInterfaces) {
    // The list takes non-const pointers, hence the cast. What goes in is the address of a global
    // IID, so the receiver must neither free it nor write through it.
    oInterfaces->Append(const_cast<IID*>(&IID_ZYLISelectMove3D));
    oInterfaces->Append(const_cast<IID*>(&IID_ZYLISelectShow));
  }
  if (oSubstitutes) {
    oSubstitutes->Append(const_cast<IID*>(&IID_ZYLIDMUSelectMove3D));
    oSubstitutes->Append(const_cast<IID*>(&IID_ZYLIWorkSceneSelectShow));
  }
}
