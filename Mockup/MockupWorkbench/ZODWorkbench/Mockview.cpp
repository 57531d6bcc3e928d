/*
 * Builds the viewer workbench in two halves that meet only through header ids. BuildCommandHeaders
 * makes the headers, each tying an id to a library and a command class or to behaviour of its own,
 * and BuildAccessTree makes the toolbars and menus, whose entries name those ids as plain strings.
 * A mistyped id therefore still compiles. MockviewFactory is the way in: Support matches the
 * workbench name, and Create makes a Mockview and hands it out through the interface asked for.
 * Mockview has no data members, so the two builders share nothing but the id strings.
 */
#include "Mockview.h"

#include "ZYLCmdAccess.h"
#include "ZYLEnv.h"
#include "ZYLIPRDWorkshopConfiguration.h"
#include "ZYLISelectMove3D.h"
#include "ZYLMetaClass.h"
#include "ZYLMockupBuild.h"
#include "ZYLMockupHeaders.h"
#include "ZYLMockupOtherCommands.h"
#include "ZYLNavigMessageHeader.h"

#include <memory>
#include <cstddef>
#include <new>
#include <utility>

ZYLImplementClassNoCreate(Mockview, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLImplementClass(MockviewFactory, ZYLWorkshopConfigurationFactory, ZYLDataExtension, "ZYLApplicationFrame",
                  "NavigatorHYXUI");
// Create reaches the new object through QueryInterface, so an interface Mockview is to be created
// through has to be tied to it, as this line does.
ZYLBindInterface(ZYLIPRDWorkshopConfiguration, Mockview);
ZYLBindInterface(ZYLINavigationHYXConfigurationFactory, MockviewFactory);

ZYLDefineInterface(ZYLINavigationHYXConfigurationFactory,
                   {0x7a3e5b10, 0x2c4d, 0x4e8f, {0x81, 0x92, 0x3a, 0x5b, 0x6c, 0x7d, 0x8e, 0x01}});
// Other libraries implement this interface, so its identifier is a contract with them: a changed
// value would no longer match the one they were built with.
ZYLDefineInterface(ZYLIMockviewAddin, {0x7a3e5b11, 0x2c4d, 0x4e8f, {0x81, 0x92, 0x3a, 0x5b, 0x6c, 0x7d, 0x8e, 0x02}});

namespace {
constexpr int kMockviewTopView = 3;
constexpr int kMockviewSideView = 1;
constexpr int kMockviewNotRepeatable = 0;
constexpr int kMockviewHidden = 0;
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

// Unpacks a shared library and class pair into Header. Without iSet, F is std::nullptr_t and Keep
// drops the call at compile time, so no null function is ever called.
template <class H, class F = std::nullptr_t>
void MockviewOther(const char* iId, const ZYLMockupOtherCommand& iCommand, F iSet = nullptr) {
  ZYLMockupBuild::Header<H>(iId, iCommand._library, iCommand._class, iSet);
}

// Taking the base class lets one function serve the different header classes; Keep calls it with
// the derived pointer, which converts implicitly.
void MockviewNotRepeatable(ZYLCommandHeader* iHeader) { iHeader->SetRepeatability(kMockviewNotRepeatable); }
void MockviewHide(ZYLCommandHeader* iHeader) { iHeader->SetVisibility(kMockviewHidden); }
}  // namespace

Mockview::Mockview() = default;
Mockview::~Mockview() = default;

// Each call makes a header with new, adjusts it and releases the builder's reference, so no
// pointer is kept here. Adjustments belong in the setter argument, because it runs before that
// release.
void Mockview::BuildCommandHeaders() {
  namespace O = ZYLMockupOther;
  using ZYLMockupBuild::Header;
  using ZYLMockupBuild::Keep;
  using Nav = ZYLNavigationHYXHeader;
  using Url = ZYLNavigationURLHeader;
  using Cso = ZYLNavigationHYXHeaderWithCSO;
  using Marker = ZYLMarkerHeaderWithView;
  Header<Nav>("ZYLNavigationHYXCamera", kMockviewAnimation, "ZYLDMUCameraCmd", MockviewNotRepeatable);
  Header<Url>("ZYLURLInsert", kMockviewLinks, "ZYLURLInsertCmd");
  Header<Url>("ZYLURLOpen", kMockviewLinks, "ZYLURLOpenCmd");
  Header<Nav>("ZYLNavigationHYXViewpoint", kMockviewCommands, "ZYLDMUNavigationCmd");
  Header<Nav>("Connect", kMockviewInterop, "ZYLDMUConnectCmd");
  Header<Nav>("Disconnect", kMockviewInterop, "ZYLDMUDisconnectCmd");
  MockviewOther<Nav>("SimulationReplay", O::kReplay, MockviewNotRepeatable);
  Header<Cso>("ZYLNavigationHYXCurSelection", kMockviewCommands, "ZYLDMUCurrentSelection");
  // Starts the same command class as the header above; the argument is what tells the two apart.
  // The text is a literal with static lifetime, so the pointer stays valid after this method
  // returns, and the cast only removes const to fit SetArgument.
  Header<Cso>("ZYLNavigationHYXRelObjects", kMockviewCommands, "ZYLDMUCurrentSelection",
                      [](Cso* h) { h->SetArgument(const_cast<char*>(kMockviewRelated)); });
  Header<Nav>("ZYLNavigationHYXText3D", kMockviewMarkers, "ZYLMarker3DTextCmd");
  // The id comes from the header class itself, and the ANALYZE menu uses the same constant, so the
  // two cannot drift apart.
  Header<ZYLNavigMessageHeader>(ZYLNavigMessageHeader::kHeaderId, kMockviewCommands, "ZYLMessageTextCmd");
  MockviewOther<Nav>("ZYLNavigationHYXGroup", O::kGroups);
  MockviewOther<Nav>("QueryNeighbour", O::kNeighbour);
  Header<Nav>("CacheContent", kMockviewCommands, "ZYLDMUCacheContent");
  // This constructor takes four arguments and sets the state itself, so Header, which passes five,
  // cannot make it. Keep is called directly and also covers a failed allocation, where the pointer
  // is null.
  Keep<ZYLMockviewHeader>(new (std::nothrow) ZYLMockviewHeader(ZYLString("Scenes"), ZYLString(kMockviewBase),
                                                                       ZYLString("ZYLDMUSceneCmd"), nullptr),
                                  [](ZYLMockviewHeader* h) { MockviewNotRepeatable(h); });
  Header<Nav>("SceneApply", kMockviewScenes, "ZYLWorkSceneApplyCmd");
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
  // The first pair is spelled out so that the list's element type can be deduced; the others, in
  // bare braces, convert to it. Each pass makes one hidden header, for example id ZYLMarkerLine
  // with class ZYLMarkerLineCmd.
  for (const auto& [id, cls] : {std::pair{"ZYLMarkerLine", "ZYLMarkerLineCmd"}, {"ZYLMarkerPen", "ZYLMarkerPenCmd"},
                                {"ZYLMarkerCircle", "ZYLMarkerCircleCmd"},
                                {"ZYLMarkerRectangle", "ZYLMarkerRectangleCmd"}, {"ZYLMarkerText", "ZYLMarkerTextCmd"},
                                {"ZYLMarkerArrow", "ZYLMarkerArrowCmd"}})
    Header<Marker>(id, kMockviewMarkers, cls, [](Marker* h) { MockviewHide(h); });
  // Kept out of the loop above because it needs a second step: it starts unavailable as well as
  // hidden.
  Header<Marker>("ZYLMarkerDelete", kMockviewMarkers, "ZYLMarkerDeleteCmd", [](Marker* h) {
    MockviewHide(h);
    h->BecomeUnavailable();
  });
  // These headers take an id only, with no library or class, since their StartCommand answers null
  // and their menu item comes from an extension.
  for (const char* id : {"ZODWindowCamera", "ZODWindowScene"})
    Keep<ZYLDMUWindowHeader>(new (std::nothrow) ZYLDMUWindowHeader(ZYLString(id)),
                                     [](ZYLDMUWindowHeader* h) { MockviewHide(h); });
  Header<Nav>("ZODWindowOn", kMockviewBase, "ZYLDMUActivateCmd", [](Nav* h) { MockviewHide(h); });
  Header<Nav>("ZODWindowOff", kMockviewBase, "ZYLDMUDesactivateCmd", [](Nav* h) { MockviewHide(h); });
  // The check header runs no class of its own here; it names two other headers by id, one for
  // checking and one for unchecking. Both are made just below, so renaming either means changing
  // it in both places.
  Keep<ZYLDMUViewSceneHeader>(new (std::nothrow) ZYLDMUViewSceneHeader(ZYLString("SceneDisplay")),
                                      [](ZYLDMUViewSceneHeader* h) {
                                        h->SetCheckCommand(ZYLString("SceneDisplayOn"));
                                        h->SetUncheckCommand(ZYLString("SceneDisplayOff"));
                                        MockviewHide(h);
                                      });
  Header<Nav>("SceneDisplayOn", kMockviewBase, "ZYLDMUSceneDisplayOn", [](Nav* h) { MockviewHide(h); });
  Header<Nav>("SceneDisplayOff", kMockviewBase, "ZYLDMUSceneDisplayOff", [](Nav* h) { MockviewHide(h); });
}

// Every node is held by a unique_ptr until it moves into its parent, so an exception midway frees
// what was built so far. The final release passes the whole tree to the caller, who must delete it
// or hand it on. Children keep the order in which they are chained.
ZYLCmdWorkbench* Mockview::BuildAccessTree() {
  using ZYLMockupBuild::Access;
  using ZYLMockupBuild::Container;
  using ZYLMockupBuild::Entry;
  using ZYLMockupBuild::Toolbar;
  auto workbench = ZYLMockupBuild::Root<ZYLCmdWorkbench>(kName);
  workbench->SetPriority(ZYLMockupBuild::kPriority);
  // Each pair is the entry's own name, then the header id it starts. Several entries may share a
  // header: ZYLNavigationHYXCamera is reached from MockviewCamera here and from ADDCAMERA in the
  // INSERT menu.
  workbench->AddChainedChild(Toolbar("MockviewToolsToolBar", kMockviewTopView,
                                             {{"MockviewCamera", "ZYLNavigationHYXCamera"},
                                              {"MockviewAddLink", "ZYLURLInsert"},
                                              {"MockviewText", "ZYLNavigationHYXText3D"},
                                              {"MockviewGroup", "ZYLNavigationHYXGroup"},
                                              {"MockviewScene", "Scenes"}}));
  workbench->AddChainedChild(Toolbar("ZODGenericAnimationToolBar", kMockviewTopView,
                                             {{"MockviewExperiment", "SimulationExperiment"},
                                              {"MockviewCompile", "SimulationCompile"},
                                              {"MockviewReplay", "SimulationReplay"}}));
  workbench->AddChainedChild(Toolbar("ZODNavigationToolBar", kMockviewTopView,
                                             {{"MockviewSearch", "Search"},
                                              {"MockviewQuery", "QueryNeighbour"},
                                              {"MockviewSelection", "ZYLNavigationHYXCurSelection"},
                                              {"MockviewHyperlink", "ZYLURLOpen"}}));
  workbench->AddChainedChild(Toolbar("ZODViewingToolBar", kMockviewSideView,
                                             {{"MockviewLookAt", "LookAt"},
                                              {"MockviewPreviewStep", "PreviousView"},
                                              {"MockviewNextStep", "NextView"},
                                              {"MockviewMagnifier", "Magnifier"},
                                              {"MockviewDepthEffect", "DepthEffect"},
                                              {"MockviewGround", "Ground"},
                                              {"MockviewLighting", "Lighting"}}));
  workbench->AddChainedChild(Toolbar(
      "ZODMeasureToolBar", kMockviewSideView,
      {{"MockviewMeasureBetween", "SpaceMeasureBetween"}, {"MockviewMeasureItem", "SpaceMeasureEdge"}}));

  auto menuBar = ZYLMockupBuild::Root<ZYLCmdContainer>("NavMenu");
  auto view = Container("VIEW", {});
  // VIEW is created empty and filled by hand because Container gives one anchor to all its
  // entries, while these two need different ones. AddChainedChild returns the added child, which
  // allows the anchor to be set after ownership has moved.
  view->AddChainedChild(Access({"NAVIGATIONVIEW", "ZYLNavigationHYXViewpoint"}))->SetAnchorName("Viewpoint");
  view->AddChainedChild(Access({"SCENEVIEW", "SceneDisplay"}))->SetAnchorName("Scene");
  // After this move view is null, so anything more for the VIEW menu has to be added above.
  menuBar->AddChainedChild(std::move(view));
  // The last argument anchors all eight entries, the two separators included, at ADDPRODUCT.
  menuBar->AddChainedChild(Container("INSERT",
                                             {{"SeparLink1", nullptr},
                                              {"ADDCAMERA", "ZYLNavigationHYXCamera"},
                                              {"ADDLINK", "ZYLURLInsert"},
                                              {"ADDTEXT", "ZYLNavigationHYXText3D"},
                                              {"ADDGROUP", "ZYLNavigationHYXGroup"},
                                              {"ADDEXPERIMENT", "SimulationExperiment"},
                                              {"ADDCOMPILE", "SimulationCompile"},
                                              {"SeparLink3", nullptr}},
                                             "ADDPRODUCT"));
  auto tools = Container(
      "TOOLS", {{"SeparTools", nullptr}, {"ToolsCache", "CacheContent"}, {"ToolsReplay", "SimulationReplay"}});
  // Only the menu entries depend on the variable; the Connect and Disconnect headers are made
  // either way. With it set TOOLS has six entries, the added separator following ToolsReplay,
  // otherwise three.
  if (ZYLGetEnv(kMockviewInteropVariable)) {
    for (const Entry& entry :
         {Entry{"SeparInterop", nullptr}, {"ToolsConnect", "Connect"}, {"ToolsDisconnect", "Disconnect"}})
      tools->AddChainedChild(Access(entry));
  }
  menuBar->AddChainedChild(std::move(tools));
  auto analyze = Container("ANALYZE", {{"MESSAGE", ZYLNavigMessageHeader::kHeaderId}});
  analyze->SetCustomerName("NHYXANALYZE");
  menuBar->AddChainedChild(std::move(analyze));
  // ZODWindowCamera is a ZYLDMUWindowHeader, so what this entry shows is made by the header's
  // CreateMenuRep.
  menuBar->AddChainedChild(
      Container("WINDOW", {{"SeparWindow", nullptr}, {"WindowCamera", "ZODWindowCamera"}}));
  // Comes last because the move gives the menu bar away; all menus must be chained into it by now.
  workbench->SetMenu(std::move(menuBar));
  return workbench.release();
}

const char* Mockview::GetAddinInterfaceName() { return ZYLIMockviewAddin::ClassName(); }

void Mockview::ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV*) {
  // The list receives the address of a global identifier, not a copy, so whoever empties the list
  // must not free its elements. The cast is there because the collection stores non-const
  // pointers.
  if (oInterfaces) oInterfaces->Append(const_cast<IID*>(&IID_ZYLISelectMove3D));
}

MockviewFactory::MockviewFactory() = default;
MockviewFactory::~MockviewFactory() = default;

ZYLBoolean MockviewFactory::Support(const ZYLUnicodeString& iName) const {
  // Compares the whole name: "Mockview" is supported, "MockviewAddin" is not.
  return iName == ZYLUnicodeString(Mockview::kName) ? ZYLTrue : ZYLFalse;
}

// Does not call Support; the argument is an interface name, not the workbench name. The caller has
// to release a non-null result.
ZYLBaseUnknown* MockviewFactory::Create(const ZYLUnicodeString& iInterfaceName) const {
  auto* workbench = new (std::nothrow) Mockview();
  if (!workbench) return nullptr;
  void* answer = nullptr;
  // Must run before the Release below. On success the count goes from 1 to 2 and back to 1, which
  // is the caller's; on failure it drops from 1 to 0 and answer stays null.
  workbench->QueryInterface(iInterfaceName.ConvertToChar(), &answer);
  // The answer holds the object; without one the object goes.
  workbench->Release();
  // A cast from void* adjusts nothing, so the caller gets the very pointer QueryInterface wrote
  // and should use it as the interface it named.
  return static_cast<ZYLBaseUnknown*>(answer);
}
