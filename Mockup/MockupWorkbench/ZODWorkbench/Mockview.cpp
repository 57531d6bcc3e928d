#include "Mockview.h"

#include "ZYLCmdAccess.h"
#include "ZYLEnv.h"
#include "ZYLIPRDWorkshopConfiguration.h"
#include "ZYLISelectMove3D.h"
#include "ZYLMetaClass.h"
#include "ZYLMockupHeaders.h"
#include "ZYLMockupOtherCommands.h"
#include "ZYLNavigMessageHeader.h"

#include <initializer_list>
#include <memory>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

ZYLImplementClassNoCreate(Mockview, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLImplementClass(MockviewFactory, ZYLWorkshopConfigurationFactory, ZYLDataExtension, "ZYLApplicationFrame",
                  "NavigatorHYXUI");
ZYLBindInterface(ZYLIPRDWorkshopConfiguration, Mockview);
ZYLBindInterface(ZYLINavigationHYXConfigurationFactory, MockviewFactory);

ZYLDefineInterface(ZYLINavigationHYXConfigurationFactory,
                   {0x7a3e5b10, 0x2c4d, 0x4e8f, {0x81, 0x92, 0x3a, 0x5b, 0x6c, 0x7d, 0x8e, 0x01}});
ZYLDefineInterface(ZYLIMockviewAddin, {0x7a3e5b11, 0x2c4d, 0x4e8f, {0x81, 0x92, 0x3a, 0x5b, 0x6c, 0x7d, 0x8e, 0x02}});

namespace {
constexpr int kMockviewState = 1;
constexpr int kMockviewPersistence = 1;
constexpr int kMockviewPriority = 100;
constexpr int kMockviewViewStyle = 0;
constexpr int kMockviewTopView = 3;
constexpr int kMockviewSideView = 1;
constexpr int kMockviewNotRepeatable = 0;
constexpr int kMockviewHidden = 0;
constexpr int kMockviewStarterMode = 0;
constexpr const char* kMockviewRelated = "RELATED";
constexpr const char* kMockviewInteropVariable = "Web_ZOD";

// Library names of this system's and the platform's commands.
constexpr const char* kMockviewCommands = "MockupCommands";
constexpr const char* kMockviewScenes = "SceneObjects";
constexpr const char* kMockviewBase = "MockupBase";
constexpr const char* kMockviewMarkers = "Markers";
constexpr const char* kMockviewLinks = "MarkerLinks";
constexpr const char* kMockviewInterop = "MockupInterop";
constexpr const char* kMockviewAnimation = "MockupAnimation";

// The header made with new: what to set on it, then the builder's own
// reference goes (the frame's list keeps the header). A header whose memory
// cannot be had is skipped.
template <class H, class F = std::nullptr_t>
void MockviewKeep(H* iHeader, F iSet = nullptr) {
  if (!iHeader) return;
  if constexpr (!std::is_null_pointer_v<F>) iSet(iHeader);
  iHeader->Release();
}

template <class H, class F = std::nullptr_t>
void MockviewHeader(const char* iId, const char* iLibrary, const char* iClass, F iSet = nullptr) {
  MockviewKeep(new (std::nothrow) H(ZYLString(iId), ZYLString(iLibrary), ZYLString(iClass), nullptr, kMockviewState),
               iSet);
}

template <class H, class F = std::nullptr_t>
void MockviewOther(const char* iId, const ZYLMockupOtherCommand& iCommand, F iSet = nullptr) {
  MockviewHeader<H>(iId, iCommand._library, iCommand._class, iSet);
}

void MockviewNotRepeatable(ZYLCommandHeader* iHeader) { iHeader->SetRepeatability(kMockviewNotRepeatable); }
void MockviewHide(ZYLCommandHeader* iHeader) { iHeader->SetVisibility(kMockviewHidden); }

struct MockviewEntry {
  const char* _name;
  const char* _header;  // null: a separator
};

std::unique_ptr<ZYLCmdAccess> MockviewAccess(const MockviewEntry& iEntry) {
  std::unique_ptr<ZYLCmdAccess> access;
  if (iEntry._header) {
    auto starter = std::make_unique<ZYLCmdStarter>(ZYLString(iEntry._name));
    starter->SetCommand(ZYLString(iEntry._header), kMockviewStarterMode);
    access = std::move(starter);
  } else {
    access = std::make_unique<ZYLCmdSeparator>(ZYLString(iEntry._name));
  }
  access->SetAccessPersistence(kMockviewPersistence);
  return access;
}

// A container filled with its entries chained in order; each entry
// anchored at iAnchor when one is given.
std::unique_ptr<ZYLCmdContainer> MockviewContainer(const char* iName, std::initializer_list<MockviewEntry> iEntries,
                                                   const char* iAnchor = nullptr) {
  auto container = std::make_unique<ZYLCmdContainer>(ZYLString(iName));
  container->SetAccessPersistence(kMockviewPersistence);
  for (const MockviewEntry& entry : iEntries) {
    ZYLCmdAccess* added = container->AddChainedChild(MockviewAccess(entry));
    if (iAnchor) added->SetAnchorName(iAnchor);
  }
  return container;
}

std::unique_ptr<ZYLCmdContainer> MockviewToolbar(const char* iName, int iPosition,
                                                 std::initializer_list<MockviewEntry> iEntries) {
  auto toolbar = MockviewContainer(iName, iEntries);
  toolbar->AddView(kMockviewViewStyle, iPosition);
  return toolbar;
}
}  // namespace

Mockview::Mockview() = default;
Mockview::~Mockview() = default;

void Mockview::BuildCommandHeaders() {
  namespace O = ZYLMockupOther;
  using Nav = ZYLNavigationHYXHeader;
  using Url = ZYLNavigationURLHeader;
  using Cso = ZYLNavigationHYXHeaderWithCSO;
  using Marker = ZYLMarkerHeaderWithView;
  MockviewHeader<Nav>("ZYLNavigationHYXCamera", kMockviewAnimation, "ZYLDMUCameraCmd", MockviewNotRepeatable);
  MockviewHeader<Url>("ZYLURLInsert", kMockviewLinks, "ZYLURLInsertCmd");
  MockviewHeader<Url>("ZYLURLOpen", kMockviewLinks, "ZYLURLOpenCmd");
  MockviewHeader<Nav>("ZYLNavigationHYXViewpoint", kMockviewCommands, "ZYLDMUNavigationCmd");
  MockviewHeader<Nav>("Connect", kMockviewInterop, "ZYLDMUConnectCmd");
  MockviewHeader<Nav>("Disconnect", kMockviewInterop, "ZYLDMUDisconnectCmd");
  MockviewOther<Nav>("SimulationReplay", O::kReplay, MockviewNotRepeatable);
  MockviewHeader<Cso>("ZYLNavigationHYXCurSelection", kMockviewCommands, "ZYLDMUCurrentSelection");
  MockviewHeader<Cso>("ZYLNavigationHYXRelObjects", kMockviewCommands, "ZYLDMUCurrentSelection",
                      [](Cso* h) { h->SetArgument(const_cast<char*>(kMockviewRelated)); });
  MockviewHeader<Nav>("ZYLNavigationHYXText3D", kMockviewMarkers, "ZYLMarker3DTextCmd");
  MockviewHeader<ZYLNavigMessageHeader>(ZYLNavigMessageHeader::kHeaderId, kMockviewCommands, "ZYLMessageTextCmd");
  MockviewOther<Nav>("ZYLNavigationHYXGroup", O::kGroups);
  MockviewOther<Nav>("QueryNeighbour", O::kNeighbour);
  MockviewHeader<Nav>("CacheContent", kMockviewCommands, "ZYLDMUCacheContent");
  MockviewKeep<ZYLMockviewHeader>(new (std::nothrow) ZYLMockviewHeader(ZYLString("Scenes"), ZYLString(kMockviewBase),
                                                                       ZYLString("ZYLDMUSceneCmd"), nullptr),
                                  [](ZYLMockviewHeader* h) { MockviewNotRepeatable(h); });
  MockviewHeader<Nav>("SceneApply", kMockviewScenes, "ZYLWorkSceneApplyCmd");
  MockviewOther<Nav>("SpacePartToPartClash", O::kPartToPartClash);
  MockviewOther<Nav>("SpaceMeasureArc", O::kMeasureArc);
  MockviewOther<Nav>("SpaceSection", O::kSection);
  MockviewOther<Nav>("PartCompN", O::kPartCompare);
  MockviewOther<Nav>("SpaceMeasureBetween", O::kMeasureBetween);
  MockviewOther<Nav>("SpaceMeasureEdge", O::kMeasureEdge);
  MockviewOther<Nav>("SpaceClash", O::kClash);
  MockviewOther<Nav>("SpaceMeasure", O::kMeasure);
  MockviewOther<Nav>("SimulationExperiment", O::kExperiment, MockviewNotRepeatable);
  MockviewOther<Nav>("SimulationCompile", O::kCompile, MockviewNotRepeatable);
  for (const auto& [id, cls] : {std::pair{"ZYLMarkerLine", "ZYLMarkerLineCmd"}, {"ZYLMarkerPen", "ZYLMarkerPenCmd"},
                                {"ZYLMarkerCircle", "ZYLMarkerCircleCmd"},
                                {"ZYLMarkerRectangle", "ZYLMarkerRectangleCmd"}, {"ZYLMarkerText", "ZYLMarkerTextCmd"},
                                {"ZYLMarkerArrow", "ZYLMarkerArrowCmd"}})
    MockviewHeader<Marker>(id, kMockviewMarkers, cls, [](Marker* h) { MockviewHide(h); });
  MockviewHeader<Marker>("ZYLMarkerDelete", kMockviewMarkers, "ZYLMarkerDeleteCmd", [](Marker* h) {
    MockviewHide(h);
    h->BecomeUnavailable();
  });
  for (const char* id : {"ZODWindowCamera", "ZODWindowScene"})
    MockviewKeep<ZYLDMUWindowHeader>(new (std::nothrow) ZYLDMUWindowHeader(ZYLString(id)),
                                     [](ZYLDMUWindowHeader* h) { MockviewHide(h); });
  MockviewHeader<Nav>("ZODWindowOn", kMockviewBase, "ZYLDMUActivateCmd", [](Nav* h) { MockviewHide(h); });
  MockviewHeader<Nav>("ZODWindowOff", kMockviewBase, "ZYLDMUDesactivateCmd", [](Nav* h) { MockviewHide(h); });
  MockviewKeep<ZYLDMUViewSceneHeader>(new (std::nothrow) ZYLDMUViewSceneHeader(ZYLString("SceneDisplay")),
                                      [](ZYLDMUViewSceneHeader* h) {
                                        h->SetCheckCommand(ZYLString("SceneDisplayOn"));
                                        h->SetUncheckCommand(ZYLString("SceneDisplayOff"));
                                        MockviewHide(h);
                                      });
  MockviewHeader<Nav>("SceneDisplayOn", kMockviewBase, "ZYLDMUSceneDisplayOn", [](Nav* h) { MockviewHide(h); });
  MockviewHeader<Nav>("SceneDisplayOff", kMockviewBase, "ZYLDMUSceneDisplayOff", [](Nav* h) { MockviewHide(h); });
}

ZYLCmdWorkbench* Mockview::BuildAccessTree() {
  auto workbench = std::make_unique<ZYLCmdWorkbench>(ZYLString(kName));
  workbench->SetAccessPersistence(kMockviewPersistence);
  workbench->SetPriority(kMockviewPriority);
  workbench->AddChainedChild(MockviewToolbar("MockviewToolsToolBar", kMockviewTopView,
                                             {{"MockviewCamera", "ZYLNavigationHYXCamera"},
                                              {"MockviewAddLink", "ZYLURLInsert"},
                                              {"MockviewText", "ZYLNavigationHYXText3D"},
                                              {"MockviewGroup", "ZYLNavigationHYXGroup"},
                                              {"MockviewScene", "Scenes"}}));
  workbench->AddChainedChild(MockviewToolbar("ZODGenericAnimationToolBar", kMockviewTopView,
                                             {{"MockviewExperiment", "SimulationExperiment"},
                                              {"MockviewCompile", "SimulationCompile"},
                                              {"MockviewReplay", "SimulationReplay"}}));
  workbench->AddChainedChild(MockviewToolbar("ZODNavigationToolBar", kMockviewTopView,
                                             {{"MockviewSearch", "Search"},
                                              {"MockviewQuery", "QueryNeighbour"},
                                              {"MockviewSelection", "ZYLNavigationHYXCurSelection"},
                                              {"MockviewHyperlink", "ZYLURLOpen"}}));
  workbench->AddChainedChild(MockviewToolbar("ZODViewingToolBar", kMockviewSideView,
                                             {{"MockviewLookAt", "LookAt"},
                                              {"MockviewPreviewStep", "PreviousView"},
                                              {"MockviewNextStep", "NextView"},
                                              {"MockviewMagnifier", "Magnifier"},
                                              {"MockviewDepthEffect", "DepthEffect"},
                                              {"MockviewGround", "Ground"},
                                              {"MockviewLighting", "Lighting"}}));
  workbench->AddChainedChild(MockviewToolbar(
      "ZODMeasureToolBar", kMockviewSideView,
      {{"MockviewMeasureBetween", "SpaceMeasureBetween"}, {"MockviewMeasureItem", "SpaceMeasureEdge"}}));

  auto menuBar = std::make_unique<ZYLCmdContainer>(ZYLString("NavMenu"));
  menuBar->SetAccessPersistence(kMockviewPersistence);
  auto view = MockviewContainer("VIEW", {});
  view->AddChainedChild(MockviewAccess({"NAVIGATIONVIEW", "ZYLNavigationHYXViewpoint"}))->SetAnchorName("Viewpoint");
  view->AddChainedChild(MockviewAccess({"SCENEVIEW", "SceneDisplay"}))->SetAnchorName("Scene");
  menuBar->AddChainedChild(std::move(view));
  menuBar->AddChainedChild(MockviewContainer("INSERT",
                                             {{"SeparLink1", nullptr},
                                              {"ADDCAMERA", "ZYLNavigationHYXCamera"},
                                              {"ADDLINK", "ZYLURLInsert"},
                                              {"ADDTEXT", "ZYLNavigationHYXText3D"},
                                              {"ADDGROUP", "ZYLNavigationHYXGroup"},
                                              {"ADDEXPERIMENT", "SimulationExperiment"},
                                              {"ADDCOMPILE", "SimulationCompile"},
                                              {"SeparLink3", nullptr}},
                                             "ADDPRODUCT"));
  auto tools = MockviewContainer(
      "TOOLS", {{"SeparTools", nullptr}, {"ToolsCache", "CacheContent"}, {"ToolsReplay", "SimulationReplay"}});
  if (ZYLGetEnv(kMockviewInteropVariable)) {
    for (const MockviewEntry& entry :
         {MockviewEntry{"SeparInterop", nullptr}, {"ToolsConnect", "Connect"}, {"ToolsDisconnect", "Disconnect"}})
      tools->AddChainedChild(MockviewAccess(entry));
  }
  menuBar->AddChainedChild(std::move(tools));
  auto analyze = MockviewContainer("ANALYZE", {{"MESSAGE", ZYLNavigMessageHeader::kHeaderId}});
  analyze->SetCustomerName("NHYXANALYZE");
  menuBar->AddChainedChild(std::move(analyze));
  menuBar->AddChainedChild(
      MockviewContainer("WINDOW", {{"SeparWindow", nullptr}, {"WindowCamera", "ZODWindowCamera"}}));
  workbench->SetMenu(std::move(menuBar));
  return workbench.release();
}

const char* Mockview::GetAddinInterfaceName() { return ZYLIMockviewAddin::ClassName(); }

void Mockview::ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV*) {
  if (oInterfaces) oInterfaces->Append(const_cast<IID*>(&IID_ZYLISelectMove3D));
}

MockviewFactory::MockviewFactory() = default;
MockviewFactory::~MockviewFactory() = default;

ZYLBoolean MockviewFactory::Support(const ZYLUnicodeString& iName) const {
  return iName == ZYLUnicodeString(Mockview::kName) ? ZYLTrue : ZYLFalse;
}

ZYLBaseUnknown* MockviewFactory::Create(const ZYLUnicodeString& iInterfaceName) const {
  auto* workbench = new (std::nothrow) Mockview();
  if (!workbench) return nullptr;
  void* answer = nullptr;
  workbench->QueryInterface(iInterfaceName.ConvertToChar(), &answer);
  // The answer holds the object; without one the object goes.
  workbench->Release();
  return static_cast<ZYLBaseUnknown*>(answer);
}
