/*
 * Manages the scenes of a product document: it finds or makes their two containers, creates and
 * deletes scenes, and swaps the main viewer, tree and background between the product and a scene.
 * InitScenes comes first; CreateScene, DeleteScene and GetScenesContainer run it themselves when
 * the scenes container is missing. Creating a scene takes a root product, a camera and the present
 * view; SwitchScene moves _currentScene, which the cut and delete availability reads. In the
 * switching and viewpoint methods a null scene stands for the product itself. Callbacks subscribed
 * by InitScenes keep the icon strip and the scenes' product instances up to date.
 */
#include "ZYLWorkScenePersistent.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCameraFeature.h"
#include "ZYLCameraTools.h"
#include "ZYLDocument.h"
#include "ZYLEnv.h"
#include "ZYLICatalogManager.h"
#include "ZYLIModelEvents.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLIProduct.h"
#include "ZYLISpecObject.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLProductServices.h"
#include "ZYLSceneServices.h"
#include "ZYLSpecChangeReference.h"
#include "ZYLSpecFormat.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYL2DReps.h"
#include "ZYLModelNotifications.h"
#include "ZYLNavigBox.h"
#include "ZYLNavigController.h"
#include "ZYLPathElement.h"
#include "ZYLSettingRepository.h"
#include "ZYLViewer.h"
#include "ZYLWorkScene.h"
#include "ZYLWorkSceneTree.h"
#include "ZYLWorkSceneVisu.h"

#include <cstdint>

#include <string>
#include <vector>

// External linkage lets other source files share this value; InitScenes sets it back to 0 at the
// end of a completed run.
float SceneStripOffset = 0.0f;

ZYLImplementClass(ZYLWorkScenePersistent, ZYLEventSubscriber, ZYLDataExtension, "ZYLProduct",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIWorkScenePersistent, ZYLWorkScenePersistent);

namespace {

constexpr const char* kWorkScenePersistentUserId = "Scenes";
constexpr const char* kWorkScenePersistentProdKind = "ZYLProdCont";
constexpr const char* kWorkScenePersistentCatalog = "ZYLObjectSceneStUp.feat";
constexpr const char* kWorkScenePersistentNameWord = "Scene";
constexpr const char* kWorkScenePersistentCameraWord = "Camera ";
constexpr const char* kWorkScenePersistentLight = "SCENELIGHT";
// Projection kinds of a viewpoint and the camera types they are kept as.
constexpr int kWorkScenePersistentProjectionAngle = 1;
// The two numberings run crosswise: the angle projection is 1 but camera type 0, the zoom
// projection 0 but type 1. Storing the projection number directly as a type would swap the two.
constexpr int kWorkScenePersistentProjectionZoom = 0;
constexpr int kWorkScenePersistentCameraTypeAngle = 0;
constexpr int kWorkScenePersistentCameraTypeZoom = 1;
// End modes of the viewpoint brackets: a view kept aside, a view applied.
constexpr int kWorkScenePersistentViewSaved = 0;
constexpr int kWorkScenePersistentViewApplied = 1;
// The arguments of the product-structure calls on an added product.
constexpr int kWorkScenePersistentLoadMode = 0;
constexpr int kWorkScenePersistentLoad = 1;
constexpr int kWorkScenePersistentLoadFlags = 0;
constexpr int kWorkScenePersistentImportFlags = 1;
// The strip of scene icons: its anchor and placement in the viewer, and the
// setting that shows it.
constexpr int kWorkScenePersistentIconsAnchor = 9;
constexpr int kWorkScenePersistentIconsPlacement = 1;
constexpr const char* kWorkScenePersistentSettings = "General";
constexpr const char* kWorkScenePersistentIconsSetting = "SceneIcons";
// The event that shows or hides the icons (the class name of its
// notification).
constexpr const char* kWorkScenePersistentSceneActivated = "ZYLWorkSceneEventsSCENE_ACTIVATEDEvt";
// While a scene is shown: its background, the tree's depth.
constexpr float kWorkScenePersistentSceneBackground[3] = {10.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f};
// Divides colour components of 0 to 255 down to a scale of 0 to 1, so 51 becomes 0.2.
constexpr float kWorkScenePersistentColorMax = 255.0f;
constexpr int kWorkScenePersistentTreeDepth = 2;
constexpr int kWorkScenePersistentBackgroundMode = 1;

// The members of a container answering an interface whose implementation
// is a kind of iLateType; the last one listed.
ZYLIContainer_var WorkScenePersistentFindKind(const std::vector<ZYLBaseUnknown_var>& iMembers,
                                              const char* iLateType) {
  ZYLIContainer_var found;
  for (const ZYLBaseUnknown_var& member : iMembers) {
    ZYLBaseUnknown* impl = member ? member->GetImpl(0) : nullptr;
    if (impl && impl->IsAKindOf(iLateType)) found = ZYLIContainer_var(member.Get());
  }
  return found;
}

ZYLFrmWindow* WorkScenePersistentWindow() {
  ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout();
  return layout ? layout->GetCurrentWindow() : nullptr;
}

ZYL3DViewer* WorkScenePersistentViewer() {
  ZYLFrmWindow* window = WorkScenePersistentWindow();
  return window ? window->GetViewer() : nullptr;
}

// Narrowing drops digits: 0.1 in double precision becomes about 0.1000000015, and widening it
// again later does not bring the lost digits back.
ZYLMathPointf WorkScenePersistentSingle(const ZYLMathPoint& iPoint) {
  return ZYLMathPointf(static_cast<float>(iPoint.GetX()), static_cast<float>(iPoint.GetY()),
                       static_cast<float>(iPoint.GetZ()));
}

// The pointer is borrowed: the local handler lets go on return, so the caller must keep iObject
// alive while using it. An object that is no feature gives null.
ZYLSpecObject* WorkScenePersistentFeature(ZYLBaseUnknown* iObject) {
  ZYLISpecObject_var feature(iObject);
  return feature ? feature->GetSpecObject() : nullptr;
}

// Removes a scene made by a creation that could not finish.
void WorkScenePersistentDiscard(ZYLBaseUnknown* iFeature) {
  if (LifeCycleObject_var life(iFeature); life) life->remove(0);
}

}  // namespace

ZYLWorkScenePersistent::ZYLWorkScenePersistent() = default;
ZYLWorkScenePersistent::~ZYLWorkScenePersistent() = default;

ZYLDocument* ZYLWorkScenePersistent::Document() const { return dynamic_cast<ZYLDocument*>(GetImpl(0)); }

void ZYLWorkScenePersistent::InitScenes() {
  ZYLDocument* document = Document();
  if (!document) return;
  ZYLIContainer_var compound(document->GetCompoundContainer().Get());
  if (!compound) return;
  const std::vector<ZYLBaseUnknown_var> members = ZYLCameraListMembers(compound.Get(), "ZYLIContainer");
  if (ZYLIContainer_var found = WorkScenePersistentFindKind(members, ZYLWorkSceneContainerType); found)
    _scenesContainer = found;
  if (ZYLIContainer_var found = WorkScenePersistentFindKind(members, ZYLWorkSceneProdContainerType); found)
    _productScenesContainer = found;
  ZYLIFactoryOfContainers_var factory(compound.Get());
  if (!_scenesContainer && factory) {
    // CreateContainer's result is adopted, so its reference is not counted twice. Identifier and
    // native format are set for a container made here; one found in the document is left as it is.
    _scenesContainer = ZYLIContainer_var(
        factory->CreateContainer(ZYLWorkSceneContainerType, "ZYLIContainer", ZYLCameraFeatContKind), ZYLAdopt);
    if (_scenesContainer) {
      if (ZYLIUserId_var id(_scenesContainer.Get()); id) id->SetUserId(ZYLUnicodeString(kWorkScenePersistentUserId));
      SpecBindNativeFormat(ZYLUnicodeString(ZYLWorkSceneContainerType));
    }
  }
  if (!_productScenesContainer && factory) {
    _productScenesContainer = ZYLIContainer_var(
        factory->CreateContainer(ZYLWorkSceneProdContainerType, "ZYLIContainer", kWorkScenePersistentProdKind),
        ZYLAdopt);
    if (_productScenesContainer) SpecBindNativeFormat(ZYLUnicodeString(ZYLWorkSceneProdContainerType));
  }
  // Runs for a found container as well as a new one. The result of OpenCatalog is adopted by a
  // temporary, which releases it at once: the opening itself is what is wanted here.
  if (ZYLICatalogManager_var catalogs(_scenesContainer.Get()); catalogs)
    ZYLBaseUnknown_var(catalogs->OpenCatalog(ZYLUnicodeString(kWorkScenePersistentCatalog), "ZYLIContainer"),
                       ZYLAdopt);
  ZYLObjectsModifySpecEvent(ZYLBaseUnknown_var(compound.Get()));
  // A set-up that runs again (a container could not be made) makes no
  // second strip and subscribes nothing twice.
  if (!_subscribed) {
    SetUpIcons();
    Subscribe();
  }
  SceneStripOffset = 0.0f;
}

// Prepares the strip even when it is not to be shown: viewpoint and attached path are complete, so
// OnSceneActivated has just to add the viewpoint to a viewer later.
void ZYLWorkScenePersistent::SetUpIcons() {
  _viewer = WorkScenePersistentViewer();
  _iconsViewpoint = ZYLMake<ZYL2DViewpoint>();
  _iconsViewpoint->SetAnchor(kWorkScenePersistentIconsAnchor);
  _iconsInterfaces.assign(1, ZYLI2DGeoVisu::ClassId());
  // Shown unless the setting says otherwise: the value read counts just when ReadSetting reports
  // one value, so a missing repository or setting leaves 1.
  int shown = 1;
  if (ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository(kWorkScenePersistentSettings)) {
    int value = 1;
    if (settings->ReadSetting(kWorkScenePersistentIconsSetting, &value, 1) == 1) shown = value;
  }
  if (shown != 0 && _viewer) _viewer->AddViewpoint(_iconsViewpoint.Get(), kWorkScenePersistentIconsPlacement);
  if (!_scenesContainer) return;
  _attachedPath = ZYLMake<ZYLPathElement>(_scenesContainer.Get());
  ZYLVisManager* manager = ZYLVisManager::GetVisManager();
  manager->AttachTo(_attachedPath.Get(), _iconsViewpoint.Get(), _iconsInterfaces, nullptr, 0, 0, 0);
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) {
    manager->AttachHSOTo(editor->GetHSO(), _iconsViewpoint.Get());
    manager->AttachPSOTo(editor->GetPSO(), _iconsViewpoint.Get());
  }
}

void ZYLWorkScenePersistent::Subscribe() {
  // Set first, which makes InitScenes pass over this method on later runs, and with it a second
  // set of callbacks.
  _subscribed = true;
  if (ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout()) {
    _sceneActivatedPublisher = layout;
    _sceneActivatedCallback = AddCallback(layout, kWorkScenePersistentSceneActivated,
                                          ZYLMethod(&ZYLWorkScenePersistent::OnSceneActivated), nullptr);
  }
  ZYLEventSubscriber* dispatcher = ZYLPrdGetRootEventDispatcher();
  if (!dispatcher) return;
  _productAddedCallback = AddCallback(dispatcher, ZYLPrdProductAddedNotification::ClassName(),
                                      ZYLMethod(&ZYLWorkScenePersistent::OnProductAdded), nullptr);
  _multiImportCallback = AddCallback(dispatcher, ZYLPrdMultiImportNotif::ClassName(),
                                     ZYLMethod(&ZYLWorkScenePersistent::OnMultiImport), nullptr);
}

ZYLUnicodeString ZYLWorkScenePersistent::ComputeSceneName() {
  // Starts at the member count plus one and moves up past names in use. With scenes named "Scene1"
  // and "Scene3" the count gives "Scene3", which is taken, so the result is "Scene4"; the gap at 2
  // is not filled.
  const std::vector<ZYLBaseUnknown_var> members = ZYLCameraListMembers(_scenesContainer.Get(), "ZYLIWorkScene");
  std::vector<ZYLUnicodeString> names;
  names.reserve(members.size());
  for (const ZYLBaseUnknown_var& member : members)
    if (ZYLIWorkScene_var scene(member.Get()); scene) names.push_back(scene->GetName());
  auto nameOf = [](size_t iNumber) {
    return ZYLUnicodeString((std::string(kWorkScenePersistentNameWord) + std::to_string(iNumber)).c_str());
  };
  size_t number = members.size() + 1;
  ZYLUnicodeString candidate = nameOf(number);
  // After a clash the whole list is searched again, since the new candidate may equal a name
  // already passed. The number just grows and the list is finite, so the loop ends.
  for (bool taken = true; taken;) {
    taken = false;
    for (const ZYLUnicodeString& name : names)
      if (name == candidate) {
        candidate = nameOf(++number);
        taken = true;
        break;
      }
  }
  return candidate;
}

// Picks one of four ways, by whether the source has a reference and whether SCENELIGHT is set.
// Without a reference the source itself is instantiated under iName; with one, the copy takes the
// name of the product it starts from. An empty answer makes CreateScene throw away the scene it
// has begun.
ZYLBaseUnknown_var ZYLWorkScenePersistent::MakeSceneRoot(const ZYLBaseUnknown_var& iSource,
                                                         const ZYLUnicodeString& iName) {
  ZYLISpecObject_var source(iSource.Get());
  ZYLFeatContainer* products = ZYLSpecFeatContainerOf(_productScenesContainer.Get());
  if (!source || !products) return ZYLBaseUnknown_var();
  const bool light = ZYLGetEnv(kWorkScenePersistentLight) != nullptr;
  ZYLISpecObject_var reference(source->GetReference(), ZYLAdopt);
  if (!reference) {
    if (light)
      return ZYLBaseUnknown_var(InstanciateLight(source.Get(), iName, products, IID_ZYLISpecObject), ZYLAdopt);
    ZYLSpecObject* feature = source->GetSpecObject();
    return ZYLBaseUnknown_var(feature ? feature->Instanciate(iName, products) : nullptr);
  }
  // An instance (a scene among them) starts from its own root.
  ZYLBaseUnknown_var from = iSource;
  // A scene is replaced by its root, so the copy is one of a product and not of the scene feature;
  // a scene without root ends in an empty answer.
  if (ZYLIWorkScene_var scene(iSource.Get()); scene) from = ZYLBaseUnknown_var(scene->GetSceneRoot().Get());
  ZYLISpecObject_var fromFeature(from.Get());
  if (!fromFeature) return ZYLBaseUnknown_var();
  if (!light)
    return ZYLBaseUnknown_var(InstanciateForCopy(fromFeature, fromFeature->GetName(),
                                                 ZYLHandler<ZYLIContainer>(_productScenesContainer.Get()),
                                                 "ZYLISpecObject"),
                              ZYLAdopt);
  ZYLBaseUnknown_var rootObject(PrdGiveDocRootObject(Document()), ZYLAdopt);
  ZYLIProduct_var rootProduct(rootObject.Get());
  ZYLIProduct_var fromProduct(from.Get());
  if (!rootProduct || !fromProduct) return ZYLBaseUnknown_var();
  // The light copy has to point at the instance found under the document's root, and the lookup
  // comes before the copy so that a failed search leaves no half-made product in the container.
  ZYLIProduct_var instance(fromProduct->FindInstance(rootProduct), ZYLAdopt);
  if (!instance) return ZYLBaseUnknown_var();
  ZYLBaseUnknown_var root(InstanciateLight(fromFeature.Get(), fromFeature->GetName(), products, IID_ZYLISpecObject),
                          ZYLAdopt);
  ZYLSpecObject* rootFeature = WorkScenePersistentFeature(root.Get());
  ZYLSpecObject* instanceFeature = WorkScenePersistentFeature(instance.Get());
  if (rootFeature && instanceFeature) ZYLSpecChangeReference(rootFeature, instanceFeature, 1);
  return root;
}

// The steps build on one another: feature, root, camera, then the view saved into that camera.
// Null comes back if the source is no feature or the start-up, scene or root cannot be had; a
// missing camera or viewer does not stop the creation.
ZYLIWorkScene* ZYLWorkScenePersistent::CreateScene(const ZYLBaseUnknown_var& iSource) {
  if (!_scenesContainer || !_productScenesContainer) InitScenes();
  ZYLFeatContainer* scenes = ZYLSpecFeatContainerOf(_scenesContainer.Get());
  if (!scenes || !_productScenesContainer || !ZYLISpecObject_var(iSource.Get())) return nullptr;
  ZYLISpecObject_var startup(
      FindStartUp("ZYLIWorkScene", ZYLUnicodeString(kWorkScenePersistentNameWord),
                  ZYLUnicodeString(ZYLWorkSceneFeatType), scenes),
      ZYLAdopt);
  ZYLSpecObject* startupFeature = startup ? startup->GetSpecObject() : nullptr;
  if (!startupFeature) return nullptr;
  const ZYLUnicodeString name = ComputeSceneName();
  ZYLIWorkScene_var scene(startupFeature->Instanciate(name, scenes));
  if (!scene) return nullptr;
  ZYLBaseUnknown_var root = MakeSceneRoot(iSource, name);
  if (!root) {
    WorkScenePersistentDiscard(scene.Get());
    return nullptr;
  }
  scene->SetSceneRoot(root);
  const ZYLUnicodeString cameraName(
      (std::string(kWorkScenePersistentCameraWord) + name.ConvertToChar()).c_str());
  // The camera is made in the same container as the scene. ZYLWorkSceneLifeCycle::remove compares
  // the two containers to decide whether the camera goes with the scene, so another place would
  // leave it behind.
  if (ZYLICamera_var camera = CreateExternalCamera(_scenesContainer, cameraName, Document()); camera)
    scene->SetSceneCamera(ZYLBaseUnknown_var(ZYLISpecObject_var(camera.Get()).Get()));
  SaveViewpoint(scene);
  if (ZYLIModelEvents_var events(scene.Get()); events) events->ConnectTo(root.Get());
  if (ZYLIRedrawEvent_var redraw(_scenesContainer.Get()); redraw) redraw->Redraw();
  ZYLCameraConnectAndCreate(_scenesContainer.Get(), scene.Get(), _scenesContainer.Get());
  // The local handler gives up its reference on return, so one is added for the caller, who must
  // release it; the paste does so by adopting the result.
  scene->AddRef();
  return scene.Get();
}

void ZYLWorkScenePersistent::DeleteScene(ZYLBaseUnknown* iScene) {
  if (!iScene) return;
  if (!_scenesContainer) InitScenes();
  // A removed scene (and its root) is never left on screen or current: the
  // product is shown again first.
  if (_currentScene && _currentScene->IsEqual(iScene)) {
    SwitchScene(_currentScene, NULL_var);
    // SwitchScene returns early without a viewer and then leaves the current scene as it is, hence
    // the explicit clearing after it.
    _currentScene = NULL_var;
  }
  if (LifeCycleObject_var life(iScene); life) life->remove(0);
}

// Borrowed, unlike the scene from CreateScene: no reference is added. Null is possible when
// InitScenes could not make the container.
ZYLBaseUnknown* ZYLWorkScenePersistent::GetScenesContainer() {
  if (!_scenesContainer) InitScenes();
  return _scenesContainer.Get();
}

ZYLIWorkScene_var ZYLWorkScenePersistent::GetCurrentScene() { return _currentScene; }

// Records the scene without touching viewer or tree, which is SwitchScene's work. A scene without
// root counts as none.
void ZYLWorkScenePersistent::SetCurrentScene(const ZYLIWorkScene_var& iScene) {
  if (iScene && iScene->GetSceneRoot())
    _currentScene = iScene;
  else
    _currentScene = NULL_var;
}

// Keeps the present main view in the scene's camera or, for a null scene, in a private viewpoint
// that ApplyViewpoint restores when the product comes back. Without viewer or camera nothing is
// stored.
void ZYLWorkScenePersistent::SaveViewpoint(const ZYLIWorkScene_var& iScene) {
  ZYL3DViewer* viewer = WorkScenePersistentViewer();
  if (!viewer) return;
  const ZYL3DViewpoint& main = viewer->GetMain3DViewpoint();
  if (!iScene) {
    if (!_savedViewpoint) _savedViewpoint = ZYLMake<ZYL3DViewpoint>();
    _savedViewpoint->BeginModification();
    _savedViewpoint->SetOrigin(main.GetOrigin());
    _savedViewpoint->SetSightDirection(main.GetSightDirection());
    _savedViewpoint->SetUpDirection(main.GetUpDirection());
    _savedViewpoint->SetTarget(main.GetTarget());
    _savedViewpoint->EndModification(kWorkScenePersistentViewSaved);
    return;
  }
  ZYLIFeatCamera_var camera(iScene->GetSceneCamera().Get());
  if (!camera) return;
  const ZYLMathDirection sight(main.GetSightDirection());
  camera->SetOrigin(main.GetOrigin());
  camera->SetDirection(sight);
  camera->SetFocus(main.GetFocusDistance());
  // The target is worked out from origin, sight and focus distance: origin (0, 0, 0), sight (1, 0,
  // 0) and focus 100 give (100, 0, 0).
  camera->SetTarget(main.GetOrigin() + sight * main.GetFocusDistance());
  camera->SetZenith(ZYLMathDirection(main.GetUpDirection()));
  const int projection = static_cast<int>(main.GetProjectionType());
  // Another projection kind leaves the camera's type, angle and zoom as they were.
  if (projection == kWorkScenePersistentProjectionAngle) {
    camera->SetType(kWorkScenePersistentCameraTypeAngle);
    camera->SetViewAngle(main.GetViewAngle());
  } else if (projection == kWorkScenePersistentProjectionZoom) {
    camera->SetType(kWorkScenePersistentCameraTypeZoom);
    camera->SetZoom(main.GetZoom());
  }
}

void ZYLWorkScenePersistent::ApplyViewpoint(const ZYLIWorkScene_var& iScene) {
  ZYL3DViewer* viewer = WorkScenePersistentViewer();
  if (!viewer) return;
  ZYL3DViewpoint& main = viewer->GetMain3DViewpoint();
  if (!iScene) {
    // Before the product was ever left there is no view to restore.
    if (!_savedViewpoint) return;
    main.BeginModification();
    main.SetOrigin(_savedViewpoint->GetOrigin());
    main.SetSightDirection(_savedViewpoint->GetSightDirection());
    main.SetUpDirection(_savedViewpoint->GetUpDirection());
    main.SetTarget(_savedViewpoint->GetTarget());
    main.EndModification(kWorkScenePersistentViewApplied);
    return;
  }
  ZYLIFeatCamera_var camera(iScene->GetSceneCamera().Get());
  if (!camera) return;
  // The camera's values go to the viewpoint in single precision.
  const ZYLMathPointf origin = WorkScenePersistentSingle(camera->GetOrigin());
  const ZYLMathPointf target = WorkScenePersistentSingle(camera->GetTarget());
  const ZYLMathDirection sight = camera->GetDirection();
  const ZYLMathDirection up = camera->GetZenith();
  main.BeginModification();
  main.SetOrigin(ZYLMathPoint(origin.GetX(), origin.GetY(), origin.GetZ()));
  main.SetSightDirection(ZYLMathVector(static_cast<float>(sight.GetX()), static_cast<float>(sight.GetY()),
                                       static_cast<float>(sight.GetZ())));
  main.SetUpDirection(
      ZYLMathVector(static_cast<float>(up.GetX()), static_cast<float>(up.GetY()), static_cast<float>(up.GetZ())));
  main.SetTarget(ZYLMathPoint(target.GetX(), target.GetY(), target.GetZ()));
  main.EndModification(kWorkScenePersistentViewApplied);
}

// Works in a fixed order: leave the old root, enter the new one, then tree, background, view and
// icons. A null iTo brings back the product. Without a viewer a real change of scene returns
// before anything is altered, _currentScene included.
void ZYLWorkScenePersistent::SwitchScene(const ZYLIWorkScene_var& iFromArg, const ZYLIWorkScene_var& iToArg) {
  // Copies: a caller may pass the current scene itself, which changes below.
  const ZYLIWorkScene_var iFrom = iFromArg;
  const ZYLIWorkScene_var iTo = iToArg;
  const auto same = [](const ZYLIWorkScene_var& iOne, const ZYLIWorkScene_var& iOther) {
    return iOne ? iOther && iOne->IsEqual(iOther.Get()) : !iOther;
  };
  // Nothing has to be exchanged when the target is already shown, so the request comes down to
  // setting its view again.
  if (same(iTo, iFrom) || same(iTo, _currentScene)) {
    ApplyViewpoint(iTo);
    return;
  }
  ZYLFrmWindow* window = WorkScenePersistentWindow();
  ZYL3DViewer* viewer = window ? window->GetViewer() : nullptr;
  if (!viewer) return;
  ZYLNavigBox* tree = window->GetTreeBox();
  ZYL3DViewpoint& main = viewer->GetMain3DViewpoint();
  ZYLVisManager* manager = ZYLVisManager::GetVisManager();
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  std::vector<IID> interfaces;
  // Leaving.
  ZYLBaseUnknown_var oldRoot;
  // Coming from a scene, its change is announced while _currentScene has not moved on yet, and the
  // object taken off the screen is the scene itself. Coming from the product, the document's root
  // is taken off and the view is saved for the return.
  if (iFrom && iFrom->GetSceneRoot()) {
    if (ZYLIModelEvents_var events(_scenesContainer.Get()); events) {
      ZYLModify modified(iFrom->GetImpl(0), ZYLModify::ClassId(), 1);
      events->Dispatch(modified);
    }
    _currentScene = iTo;
    oldRoot = ZYLBaseUnknown_var(iFrom.Get());
  } else {
    ZYLObjectsGiveRoot(Document(), oldRoot);
    _currentScene = iTo;
    SaveViewpoint(iFrom);
  }
  if (tree && oldRoot) tree->RemoveRoot(oldRoot);
  // The path attached so far is let go with its handler.
  if (oldRoot) {
    // A path of the single old root, the same shape as the one attached on entering, is what gets
    // detached; HSO and PSO come off first.
    _attachedPath = ZYLMake<ZYLPathElement>(oldRoot->GetImpl(0));
    manager->DetachHSOFrom(&main);
    manager->DetachPSOFrom(&main);
    manager->DetachFrom(_attachedPath.Get(), &main);
  }
  // Entering.
  const bool scene = iTo && iTo->GetSceneRoot();
  ZYLBaseUnknown_var newRoot;
  ZYLBaseUnknown_var shownProduct;
  if (scene) {
    newRoot = ZYLBaseUnknown_var(iTo.Get());
    interfaces = {ZYLIWorkScene3DGeoVisu::ClassId(), ZYLI3DGeoVisu::ClassId()};
    // The scene is attached to the viewer, but the product under its root is what gets its
    // representation activated below, so two handles are needed; for the product both name the
    // same object.
    shownProduct = ZYLBaseUnknown_var(iTo->GetSceneRoot().Get());
  } else {
    ZYLObjectsGiveRoot(Document(), newRoot);
    interfaces = {ZYLI3DGeoVisu::ClassId()};
    shownProduct = newRoot;
  }
  if (newRoot) {
    _attachedPath = ZYLMake<ZYLPathElement>(newRoot->GetImpl(0));
    if (ZYLIProductInSession_var session(shownProduct.Get()); session) session->ActivateRepresentation(0, 0, 0);
    manager->AttachTo(_attachedPath.Get(), &main, interfaces, nullptr, 0, 0, 0);
    if (editor) {
      manager->AttachHSOTo(editor->GetHSO(), &main);
      manager->AttachPSOTo(editor->GetPSO(), &main);
    }
  }
  if (tree) {
    if (ZYLNavigController* controller = tree->GetController())
      controller->SetDepth(kWorkScenePersistentTreeDepth);
    if (scene)
      tree->AddRoot(ZYLBaseUnknown_var(ZYLIWorkSceneNavigate_var(iTo.Get()).Get()));
    else if (newRoot)
      tree->AddRoot(newRoot);
  }
  if (scene) {
    viewer->SetBackgroundColor(kWorkScenePersistentSceneBackground[0], kWorkScenePersistentSceneBackground[1],
                               kWorkScenePersistentSceneBackground[2], kWorkScenePersistentBackgroundMode);
  } else {
    int red = 0, green = 0, blue = 0;
    ZYLGetBackgroundRGB(red, green, blue);
    viewer->SetBackgroundColor(static_cast<float>(red) / kWorkScenePersistentColorMax,
                               static_cast<float>(green) / kWorkScenePersistentColorMax,
                               static_cast<float>(blue) / kWorkScenePersistentColorMax,
                               kWorkScenePersistentBackgroundMode);
  }
  ApplyViewpoint(iTo);
  if (ZYLIRedrawEvent_var redraw(_scenesContainer.Get()); redraw) redraw->Redraw();
}

void ZYLWorkScenePersistent::OnSceneActivated(const char*, void* iValue, ZYLNotification*, void*, ZYLCallback) {
  // The number travels in the pointer itself, which is never dereferenced.
  int value = static_cast<int>(reinterpret_cast<intptr_t>(iValue));
  if (_iconsViewpoint) {
    if (value != 0) {
      ZYL3DViewer* viewer = WorkScenePersistentViewer();
      // The current viewer may have changed since the last call. The strip is taken off the old
      // one first, so it does not stay behind there.
      if (viewer != _viewer.Get()) {
        if (_viewer) _viewer->RemoveViewpoint(_iconsViewpoint.Get());
        _viewer = viewer;
      }
      if (_viewer) {
        _viewer->AddViewpoint(_iconsViewpoint.Get(), kWorkScenePersistentIconsPlacement);
        _viewer->Draw();
      }
      // With a strip in place a non-zero value is stored as 1, so 5 is written as 1.
      value = 1;
    } else if (_viewer) {
      _viewer->RemoveViewpoint(_iconsViewpoint.Get());
      _viewer->Draw();
    }
  }
  if (ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository(kWorkScenePersistentSettings))
    settings->WriteSetting(kWorkScenePersistentIconsSetting, &value, 1);
}

// For each scene, finds the instance of iProduct under that scene's root and brings its context
// and representation up to date. Scenes without root, with a root that is no product, or without
// such an instance are passed over.
void ZYLWorkScenePersistent::RefreshInstances(ZYLBaseUnknown* iProduct, bool iImport) {
  ZYLSpecObject* created = WorkScenePersistentFeature(iProduct);
  if (!created) return;
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(_scenesContainer.Get(), "ZYLIWorkScene")) {
    ZYLIWorkScene_var scene(member.Get());
    if (!scene) continue;
    ZYLILinkableObject_var root = scene->GetSceneRoot();
    if (!root || !ZYLIProduct_var(root.Get())) continue;
    // The instance lying under this scene's root, looked for afresh for
    // each scene: another scene's instance must not get this scene's calls.
    ZYLSpecObject* found = nullptr;
    if (ZYLListPtrZYLSpecObject* instances = created->GetInstancesImpl())
      for (int i = 1; i <= instances->Size(); ++i) {
        ZYLISpecObject_var instance((*instances)[i]);
        if (!instance) continue;
        ZYLISpecObject_var top(instance->GetRootFather(), ZYLAdopt);
        ZYLBaseUnknown* topImpl = top ? top->GetImpl(0) : nullptr;
        // Implementation pointers are compared, because two interface pointers to one object may
        // differ. If several instances lie under the root, the last in the list is used.
        if (topImpl && topImpl == root->GetImpl(0)) found = (*instances)[i];
      }
    if (!found) continue;
    // The context is refreshed before the representation is loaded or imported; a missing context
    // interface does not stop the load.
    if (ZYLIProductContext_var context(found); context) context->RefreshContext();
    ZYLIProductInSession_var session(found);
    if (!session) continue;
    // The flag tells the two callbacks apart: OnMultiImport passes true for an import,
    // OnProductAdded false for a load.
    if (iImport) {
      int status = 0;
      session->ImportRepresentation("", kWorkScenePersistentLoad, kWorkScenePersistentLoadMode, &status,
                                    kWorkScenePersistentImportFlags);
    } else {
      session->LoadRepresentation(kWorkScenePersistentLoadMode, kWorkScenePersistentLoad,
                                  kWorkScenePersistentLoadFlags);
    }
  }
}

void ZYLWorkScenePersistent::OnProductAdded(const char*, void*, ZYLNotification* iNotification, void*,
                                            ZYLCallback) {
  auto* added = dynamic_cast<ZYLPrdProductAddedNotification*>(iNotification);
  // A notification of another class, or one without modified product, is ignored; so is a created
  // object that is no product.
  if (!added || !added->GetModifiedProduct()) return;
  ZYLIProduct_var created(added->GetCreatedObject());
  if (!created) return;
  RefreshInstances(created.Get(), false);
}

void ZYLWorkScenePersistent::OnMultiImport(const char*, void*, ZYLNotification* iNotification, void*,
                                           ZYLCallback) {
  auto* imported = dynamic_cast<ZYLPrdMultiImportNotif*>(iNotification);
  if (!imported) return;
  const ZYLListValZYLBaseUnknown_var& children = imported->GetNewChildren();
  for (int i = 1; i <= children.Size(); ++i)
    if (ZYLIProduct_var child(children[i].Get()); child) RefreshInstances(child.Get(), true);
}
