/*
 * Each camera operation passes through Prepare, which settles the camera container before anything
 * reads it: either the cameras of other persistent-camera objects are copied in, or the container
 * is found or made. A creation then takes a free name from the index in _Names, instantiates the
 * startup feature under that name, brings the index up to date, connects the new camera and
 * announces it. Migration runs through the same creation path, so copied and new cameras are built
 * alike. Selection changes arrive separately, by a callback registered when the container becomes
 * ready.
 */
#include "ZYLCameraPersistent.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCameraFeature.h"
#include "ZYLCameraState.h"
#include "ZYLCameraTools.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIModelEvents.h"
#include "ZYLISearchObject.h"
#include "ZYLISpecAttribute.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLSceneServices.h"
#include "ZYLSpecFormat.h"
#include "ZYLSpecNameChanges.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLTypes.h"

#include <memory>
#include <string>

ZYLImplementClass(ZYLCameraPersistent, ZYLEventSubscriber, ZYLDataExtension, "ZYLProduct", "ObjectSceneManagement");
ZYLBindInterface(ZYLIPersistentCamera, ZYLCameraPersistent);

namespace {

// The value is never read: the initialiser runs for its effect, at static initialisation, and adds
// further document types to the one named in the class macro above. It stands after that macro
// because initialisers in one translation unit run in the order of the text.
[[maybe_unused]] const bool kCameraPersistentMoreTypes = [] {
  for (const char* type : {"ZYLPart", "ZYLAnalysis", "ZYLProcess", "rgc"})
    ZYLCameraPersistent::MetaObject()->SetExtensionOf(type);
  return true;
}();

// The key by which the container is looked up again. It has the same text as the word used in
// generated names but a separate role: with a different value, containers already tagged "Camera"
// would not be found and a second one would be made.
constexpr const char* kCameraPersistentUserId = "Camera";
constexpr const char* kCameraPersistentWord = "Camera";
constexpr const char* kCameraPersistentVisuMode = "VisuMode";
constexpr int kCameraPersistentVisuModeAtCreation = 1;
// Cameras of this type are not migrated.
constexpr int kCameraPersistentUnmigratedType = 3;
constexpr int kCameraPersistentNameWidth = 3;
// The attribute kinds and the neutral quality of the feature modeler.
constexpr int kCameraPersistentReal = 7;
constexpr int kCameraPersistentList = 25;
constexpr int kCameraPersistentInteger = 28;
constexpr int kCameraPersistentNeutral = 0;
// Nine coefficients of a 3 by 3 identity, then three zeros, written to the startup's "matrix" list
// in this order.
constexpr double kCameraPersistentIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
constexpr int kCameraPersistentType = 0;
constexpr double kCameraPersistentViewAngle = 15.0;
constexpr double kCameraPersistentFocus = 420.0;
constexpr double kCameraPersistentZoom = 1.0;

// Sets a flag for the time of a scope.
class CameraPersistentFlagScope {
 public:
  // The destructor writes false rather than the earlier value, so scopes on the same flag must not
  // nest. MigrateCameras tests the flag before it opens one.
  explicit CameraPersistentFlagScope(bool& ioFlag) : _flag(ioFlag) { _flag = true; }
  ~CameraPersistentFlagScope() { _flag = false; }
  // A copy would clear the flag when it died, while the first scope was still running.
  CameraPersistentFlagScope(const CameraPersistentFlagScope&) = delete;
  CameraPersistentFlagScope& operator=(const CameraPersistentFlagScope&) = delete;

 private:
  bool& _flag;
};

// With a non-zero iListKind the attribute is a list and iKind is the kind of its elements; with 0
// it is a single value of kind iKind. The handler adopts the reference that AddAttribute returns.
// Callers test the result before they write a value, so an attribute that could not be added is
// skipped.
ZYLISpecAttribute_var CameraPersistentAdd(ZYLISpecObject* iFeature, const char* iName, int iKind, int iListKind = 0) {
  ZYLBaseUnknown* added = iListKind ? iFeature->AddAttribute(ZYLUnicodeString(iName), iListKind, iKind,
                                                             kCameraPersistentNeutral)
                                    : iFeature->AddAttribute(ZYLUnicodeString(iName), iKind, kCameraPersistentNeutral);
  return ZYLISpecAttribute_var(added, ZYLAdopt);
}

}  // namespace

ZYLCameraPersistent::ZYLCameraPersistent() = default;
ZYLCameraPersistent::~ZYLCameraPersistent() = default;

// Null when the extended object is not a ZYLDocument; container set-up and migration both stop in
// that case.
ZYLDocument* ZYLCameraPersistent::Document() const { return dynamic_cast<ZYLDocument*>(GetImpl(0)); }

// Pads the number on the left with spaces to three characters: 7 gives two spaces and "7". A
// longer number is kept whole, so 1000 gives "Camera1000".
ZYLUnicodeString ZYLCameraPersistent::MakeName(int iNumber) {
  std::string digits = std::to_string(iNumber);
  // This test also guards the unsigned subtraction below, which would wrap round for four digits
  // or more.
  if (digits.size() < static_cast<size_t>(kCameraPersistentNameWidth))
    digits.insert(0, static_cast<size_t>(kCameraPersistentNameWidth) - digits.size(), ' ');
  return ZYLUnicodeString((std::string(kCameraPersistentWord) + digits).c_str());
}

void ZYLCameraPersistent::Prepare(Preparation iHow) {
  // A held container is enough to stop here, even before _ContainerReady is set. Calls that come
  // back in while InitCameraContainer is connecting the container therefore do not start the
  // set-up again.
  if (_CameraContainer || _ContainerReady) return;
  if (iHow == Preparation::Migrate)
    MigrateCameras();
  else
    InitCameraContainer();
}

// Each early return leaves _ContainerReady at 0 and no container held, so the next Prepare tries
// again. Callers must test _CameraContainer afterwards, as ListCameras and CreateCamera do.
void ZYLCameraPersistent::InitCameraContainer() {
  ZYLDocument* document = Document();
  if (!document) return;
  ZYLBaseUnknown_var compound = document->GetCompoundContainer();
  if (!compound) return;
  if (ZYLIDocRoots_var roots(document); roots) {
    // The list itself is owned here and freed at the end of the block. Its elements count from 1,
    // hence the size test before [1] is read.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots->GiveDocRoots());
    if (list && list->Size() >= 1) {
      ZYLBaseUnknown_var root = (*list)[1];
      if (ZYLIModelEvents_var events(root.Get()); events) ZYLCameraConnectAndCreate(root.Get(), compound.Get(), root.Get());
    }
  }
  ZYLICompoundContainer_var applicative(compound.Get());
  if (!applicative) return;
  // The lookup comes before the creation, so a document that already has a camera container keeps
  // using it.
  _CameraContainer = applicative->GetApplicativeContainer(ZYLUnicodeString(kCameraPersistentUserId)).Get();
  if (!_CameraContainer) {
    ZYLIFactoryOfContainers_var factory(compound.Get());
    if (!factory) return;
    _CameraContainer = ZYLIContainer_var(
        factory->CreateContainer(ZYLCameraContainerType, "ZYLIContainer", ZYLCameraFeatContKind), ZYLAdopt);
    if (!_CameraContainer) return;
    // Without this identifier neither the lookup above nor the test in MigrateCameras would
    // recognise the container later.
    if (ZYLIUserId_var id(_CameraContainer.Get()); id) id->SetUserId(ZYLUnicodeString(kCameraPersistentUserId));
    SpecBindNativeFormat(ZYLUnicodeString(ZYLCameraContainerType));
    // The modification is signalled only when a container was added; finding an existing one does
    // not mark the compound container.
    ZYLObjectsModifySpecEvent(compound);
  }
  // Done for a found container as well as for a new one.
  ZYLCameraConnectAndCreate(compound.Get(), _CameraContainer.Get(), _CameraContainer.Get());
  if (!_ContainerReady) {
    // Without an application frame, or without an editor of the expected type, no callback is
    // registered, yet the container still counts as ready. The registration is not tried again
    // later, because Prepare returns early from then on.
    if (ZYLApplicationFrame::GetFrame()) {
      ZYLIEditor_var editor(document);
      auto* frameEditor = editor ? dynamic_cast<ZYLFrmEditor*>(editor->GetEditor()) : nullptr;
      if (ZYLCSO* cso = frameEditor ? frameEditor->GetCSO() : nullptr)
        AddCallback(cso, ZYLCSOChangeNotification::ClassName(), ZYLMethod(&ZYLCameraPersistent::OnSelectionChanged),
                    nullptr);
    }
    _ContainerReady = 1;
  }
}

void ZYLCameraPersistent::MigrateCameras() {
  // A persistent-camera object met during a migration may lead back here
  // (through SetDefaultCamera): one migration at a time.
  if (_migrating) return;
  CameraPersistentFlagScope migrating(_migrating);
  ZYLDocument* document = Document();
  if (!document) return;
  ZYLIContainer_var root(document->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  if (!root) return;
  if (ZYLICompoundContainer_var compound(document->GetCompoundContainer().Get()); compound) {
    // An existing camera container means there is nothing to migrate. _CameraContainer stays unset
    // on this path; the next Prepare with Init picks the container up.
    if (compound->GetApplicativeContainer(ZYLUnicodeString(kCameraPersistentUserId))) return;
  }
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(root.Get(), "ZYLIPersistentCamera")) {
    ZYLIPersistentCamera_var other(member.Get());
    if (!other) continue;
    // The listed pointers are uncounted and belong to a list that the other object refills, so
    // they are put into handlers before any camera is created.
    std::vector<ZYLICamera_var> cameras;
    if (ZYLListPtrZYLICamera* listed = other->ListCameras())
      for (ZYLICamera* camera : *listed) cameras.emplace_back(camera);
    for (const ZYLICamera_var& camera : cameras) {
      if (!camera) continue;
      const ZYLUnicodeString name = camera->GetName();
      // Cameras whose name starts with '*' are left behind too.
      if (name.ConvertToChar()[0] == '*' || camera->GetType() == kCameraPersistentUnmigratedType) continue;
      // CreateCamera, reached through AddCamera, prepares the container with Init, so the first
      // copy makes it. It returns a counted reference that is not needed here and is released at
      // once.
      if (ZYLICamera* copy = AddCamera(camera.Get())) copy->Release();
    }
    if (ZYLICamera_var defaultCamera(other->GetDefaultCamera()); defaultCamera) {
      // Makes the container even when no camera was copied, for example when all were skipped, so
      // that SetDefaultCamera finds the preparation done.
      Prepare(Preparation::Init);
      SetDefaultCamera(defaultCamera.Get());
    }
  }
}

// Returns the first camera of the startup container, or makes one there with its default
// attributes. oCreated stays 0 both when a startup was found and when none could be made, so
// callers must test the result as well.
ZYLISpecObject_var ZYLCameraPersistent::FindOrCreateCameraStartup(int& oCreated) {
  oCreated = 0;
  // Set before the outcome is known: after one attempt, even a failed one, GetDefaultCamera and
  // SetDefaultCamera no longer search. InstantiateCamera does not look at this flag and calls here
  // for each camera.
  _StartupReady = 1;
  ZYLIContainer_var startups = GetCameraStartupContainer(Document());
  const std::vector<ZYLBaseUnknown_var> members = ZYLCameraListMembers(startups.Get(), "ZYLIFeatCamera");
  if (!members.empty()) return ZYLISpecObject_var(members.front().Get());
  ZYLFeatContainer* container = ZYLCameraFeatContainerOf(startups.Get());
  if (!container) return ZYLISpecObject_var();
  // The startup takes the default camera's name, the same name that ListCameras uses to tell the
  // default camera from the others.
  ZYLISpecObject_var startup(CreateStartUp(ZYLUnicodeString(ZYLDocumentDefaultCameraName),
                                           ZYLUnicodeString(ZYLCameraFeatType), "ZYLIFeatCamera", container),
                             ZYLAdopt);
  if (!startup) return startup;
  if (ZYLISpecAttribute_var matrix =
          CameraPersistentAdd(startup.Get(), "matrix", kCameraPersistentReal, kCameraPersistentList))
    for (double value : kCameraPersistentIdentity) matrix->SetDouble(value, 0);
  if (ZYLISpecAttribute_var type = CameraPersistentAdd(startup.Get(), "type", kCameraPersistentInteger))
    type->SetInteger(kCameraPersistentType, 0);
  if (ZYLISpecAttribute_var angle = CameraPersistentAdd(startup.Get(), "viewAngle", kCameraPersistentReal))
    angle->SetDouble(kCameraPersistentViewAngle, 0);
  if (ZYLISpecAttribute_var focus = CameraPersistentAdd(startup.Get(), "focus", kCameraPersistentReal))
    focus->SetDouble(kCameraPersistentFocus, 0);
  if (ZYLISpecAttribute_var zoom = CameraPersistentAdd(startup.Get(), "zoom", kCameraPersistentReal))
    zoom->SetDouble(kCameraPersistentZoom, 0);
  oCreated = 1;
  return startup;
}

// Needs _CameraContainer to be set. The startup is sought first and made if needed, so a first
// creation can add a startup as well as a camera. Null when either the startup feature or the
// feature container is missing.
ZYLISpecObject_var ZYLCameraPersistent::InstantiateCamera(const ZYLUnicodeString& iName) {
  int created = 0;
  ZYLISpecObject_var startup = FindOrCreateCameraStartup(created);
  ZYLSpecObject* feature = startup ? startup->GetSpecObject() : nullptr;
  ZYLFeatContainer* container = ZYLCameraFeatContainerOf(_CameraContainer.Get());
  if (!feature || !container) return ZYLISpecObject_var();
  return ZYLISpecObject_var(feature->Instanciate(iName, container));
}

// Compares the two change counters with the values stored at the last fill. A change made
// elsewhere is thus noticed here without any notification, and a null or different feature
// container also makes the index invalid.
bool ZYLCameraPersistent::CameraNamesValid(const ZYLFeatContainer* iFeatures) const {
  return _Names._valid && iFeatures && _Names._features == iFeatures &&
         _Names._instanceChanges == iFeatures->GetInstanceChangeCount() &&
         _Names._nameChanges == ZYLSpecNameChangeCount();
}

void ZYLCameraPersistent::IndexCameraNames(ZYLFeatContainer* iFeatures) {
  _Names._valid = false;
  _Names._taken.clear();
  const std::vector<ZYLBaseUnknown_var> members = ZYLCameraListMembers(_CameraContainer.Get(), "ZYLIFeatCamera");
  // Counts each member listed, including one skipped below for lack of ZYLIFeatCamera. The count
  // only gives the number at which the search for a name starts.
  _Names._cameras = members.size();
  _Names._taken.reserve(members.size());
  // A camera that is no feature of the container, or whose name is
  // numbered (its text may follow others' changes), keeps the index off.
  bool indexable = iFeatures != nullptr;
  for (const ZYLBaseUnknown_var& member : members) {
    ZYLIFeatCamera_var camera(member.Get());
    if (!camera) continue;
    _Names._taken.insert(camera->GetName().Std());
    ZYLISpecObject_var spec(member.Get());
    ZYLSpecObject* feature = spec ? spec->GetSpecObject() : nullptr;
    if (!feature || feature->GetFeatContainer() != iFeatures || feature->GetIndexedName() != 0) indexable = false;
  }
  // The names gathered so far stay in _taken although the index is not valid: MakeCameraName still
  // needs them for the name it is choosing.
  if (!indexable) return;
  _Names._valid = true;
  _Names._features = iFeatures;
  _Names._instanceChanges = iFeatures->GetInstanceChangeCount();
  _Names._nameChanges = ZYLSpecNameChangeCount();
}

void ZYLCameraPersistent::IndexNewCamera(ZYLFeatContainer* iFeatures, const ZYLISpecObject_var& iCamera,
                                         const ZYLUnicodeString& iName) {
  // The index was valid just before the creation, so one insertion and fresh counter values
  // replace a full listing. The new camera must pass the same tests as in IndexCameraNames and
  // bear exactly the name asked for; otherwise the index is dropped.
  ZYLSpecObject* feature = iCamera ? iCamera->GetSpecObject() : nullptr;
  if (!feature || feature->GetFeatContainer() != iFeatures || feature->GetIndexedName() != 0 ||
      !ZYLIFeatCamera_var(iCamera.Get()) || !(iCamera->GetName() == iName)) {
    _Names._valid = false;
    return;
  }
  ++_Names._cameras;
  _Names._taken.insert(iName.Std());
  // The creation itself may have moved both counters. Without storing them again, the next check
  // would fail and list the container for nothing.
  _Names._instanceChanges = iFeatures->GetInstanceChangeCount();
  _Names._nameChanges = ZYLSpecNameChangeCount();
}

ZYLUnicodeString ZYLCameraPersistent::MakeCameraName() {
  ZYLFeatContainer* features = ZYLCameraFeatContainerOf(_CameraContainer.Get());
  if (!CameraNamesValid(features)) IndexCameraNames(features);
  // Starts at the count plus one and goes up until a name is free. With "Camera  1" and "Camera
  // 3" present the count is 2, "Camera  3" is tried first and is taken, and the result is "Camera
  // 4". Gaps below the start are not filled.
  int number = static_cast<int>(_Names._cameras) + 1;
  ZYLUnicodeString candidate = MakeName(number);
  while (_Names._taken.count(candidate.Std())) candidate = MakeName(++number);
  // Without a valid index the names are listed again at the next creation.
  if (!_Names._valid) _Names._taken.clear();
  return candidate;
}

ZYLICamera* ZYLCameraPersistent::GetDefaultCamera() {
  Prepare(Preparation::Migrate);
  if (_StartupReady) return _DefaultCamera.Get();
  int created = 0;
  ZYLISpecObject_var startup = FindOrCreateCameraStartup(created);
  // Only a startup that was already there becomes the default camera. After one has just been
  // made, _DefaultCamera keeps what it held, possibly null. The pointer returned is not counted
  // for the caller.
  if (!created && startup) _DefaultCamera = ZYLICamera_var(startup.Get());
  return _DefaultCamera.Get();
}

void ZYLCameraPersistent::SetDefaultCamera(ZYLICamera* iCamera) {
  _DefaultCamera = iCamera;
  Prepare(Preparation::Migrate);
  if (_StartupReady) return;
  int created = 0;
  ZYLISpecObject_var startup = FindOrCreateCameraStartup(created);
  if (!created && startup) _DefaultCamera = ZYLICamera_var(startup.Get());
}

ZYLListPtrZYLICamera* ZYLCameraPersistent::ListCameras() {
  Prepare(Preparation::Init);
  // The same list is handed out at each call, so an earlier result changes here. A caller that
  // goes on to create or remove cameras should first copy the pointers into handlers.
  _Cameras.RemoveAll();
  if (!_CameraContainer) return &_Cameras;
  const ZYLUnicodeString defaultName(ZYLDocumentDefaultCameraName);
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(_CameraContainer.Get(), "ZYLICamera")) {
    ZYLICamera_var camera(member.Get());
    if (!camera) continue;
    // The default camera is held apart and does not appear in the list.
    if (camera->GetName() == defaultName)
      _DefaultCamera = camera;
    else
      _Cameras.Append(camera.Get());
  }
  return &_Cameras;
}

ZYLICamera* ZYLCameraPersistent::CreateCamera(ZYLICamera* iModel) {
  Prepare(Preparation::Init);
  if (!_CameraContainer) return nullptr;
  const ZYLUnicodeString name = MakeCameraName();
  ZYLFeatContainer* features = ZYLCameraFeatContainerOf(_CameraContainer.Get());
  // Must be read after the name is chosen, which may refill the index, and before the
  // instantiation, which can move the counters.
  const bool indexed = CameraNamesValid(features);
  ZYLISpecObject_var camera = InstantiateCamera(name);
  if (!camera) {
    _Names._valid = false;
    return nullptr;
  }
  // Only the new camera changed the container and the names since the
  // index was valid: it is added; anything else lists them again.
  if (indexed)
    IndexNewCamera(features, camera, name);
  else
    _Names._valid = false;
  if (ZYLISpecAttribute_var mode =
          CameraPersistentAdd(camera.Get(), kCameraPersistentVisuMode, kCameraPersistentInteger))
    mode->SetInteger(kCameraPersistentVisuModeAtCreation, 0);
  ZYLCameraConnectAndCreate(_CameraContainer.Get(), camera.Get(), camera.Get());
  ZYLObjectsModifySpecEvent(ZYLBaseUnknown_var(_CameraContainer.Get()));
  ZYLICamera_var result(camera.Get());
  // The camera already exists in the container at this point; null only says that it does not
  // answer ZYLICamera.
  if (!result) return nullptr;
  if (iModel) {
    result->CopyFrom(iModel);
    // Done after CopyFrom so that the generated name is the one that stays. If the copy or this
    // call moves the name counter, the next creation lists the names again.
    if (iModel->GetName() == ZYLUnicodeString()) result->SetName(name);
  }
  ZYLCameraSendFrameEvent(ZYLFrmCameraEvents::CAMERA_CREATED(), result.Get());
  // The local handler gives up its reference on return; this one goes to the caller, who must
  // release it.
  result->AddRef();
  return result.Get();
}

void ZYLCameraPersistent::RemoveCamera(ZYLICamera* iCamera) {
  if (!iCamera) return;
  Prepare(Preparation::Init);
  // An object without LifeCycleObject is left as it is. _Names is not touched here: the next
  // creation compares the counters.
  if (LifeCycleObject_var life(iCamera); life) life->remove(0);
}

ZYLBaseUnknown* ZYLCameraPersistent::GetCameraContainer() {
  Prepare(Preparation::Init);
  return _CameraContainer.Get();
}

void ZYLCameraPersistent::OnSelectionChanged(const char*, void*, ZYLNotification* iNotification, void*,
                                             ZYLCallback) {
  auto* change = dynamic_cast<ZYLCSOChangeNotification*>(iNotification);
  if (!change) return;
  // Finds the camera behind a selected element and sets its state. An element that answers
  // ZYLISearchObject is asked through it alone; the direct query serves only elements without that
  // interface. Elements that lead to no camera are ignored.
  auto setState = [](const ZYLBaseUnknown_var& iElement, int iState) {
    if (!iElement) return;
    ZYLBaseUnknown_var camera;
    if (ZYLISearchObject_var search(iElement.Get()); search) {
      void* found = nullptr;
      // SearchObject hands over a reference, which the handler adopts and later releases.
      if (SUCCEEDED(search->SearchObject(IID_ZYLIFeatCamera, &found)) && found)
        camera = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(found), ZYLAdopt);
    } else {
      camera = ZYLIFeatCamera_var(iElement.Get()).Get();
    }
    if (ZYLICameraStateSelect_var state(camera.Get()); state) state->SetState(iState);
  };
  for (const ZYLBaseUnknown_var& element : change->_entered) setState(element, 1);
  // Runs after the entered elements, so an element present in both lists ends with state 0.
  for (const ZYLBaseUnknown_var& element : change->_left) setState(element, 0);
}
