// Cameras in a document's life: copy and paste in the camera container,
// the feature tree, the compound container's "Applications" node,
// the migration of persistent-camera objects, and a save that remembers the
// view, read back in a fresh session.
#include "CameraFixture.h"
#include "ZYLFeatContainer.h"
#include "ZYLGraphDriver.h"
#include "ZYLGraphNode.h"
#include "ZYLICutAndPastable.h"
#include "ZYLIPrdNavigate.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigBox.h"
#include "ZYLRunTool.h"
#include "ZYLSpecObject.h"

#include <unistd.h>

#include <memory>

using namespace camera_test;

// ---------------------------------------------------------------------------
// Test objects: containers that name themselves in the tree, and features
// that hold cameras of their own (persistent-camera objects).
// ---------------------------------------------------------------------------

class TstNamedContainerNavigation : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The text is the late type of the extended object, which lets a test read from the tree which
  // containers were listed. TstNamelessCont gives one empty text instead, for the case of a
  // container that has nothing to be called by.
  ZYLListValZYLUnicodeString* GetIdentificators() {
    auto* texts = new ZYLListValZYLUnicodeString();
    const std::string type = GetImpl(0)->IsA();
    texts->Append(ZYLUnicodeString(type == "TstNamelessCont" ? "" : type.c_str()));
    return texts;
  }
  ZYLListValZYLBaseUnknown_var* GetChildren() { return nullptr; }
};
ZYLImplementClass(TstNamedContainerNavigation, ZYLBaseUnknown, ZYLDataExtension, "ZYLSimListCont",
                  "SceneObjectsTests");
ZYLBindInterface(ZYLINavigateObject, TstNamedContainerNavigation);
namespace {
// Extends the navigation above from ZYLSimListCont to three more container types. The lambda runs
// during static initialisation, before any test; the constant exists only to trigger it.
[[maybe_unused]] const bool kCameraDocumentTestTypes = [] {
  for (const char* type : {"ContDressUp", "TstNamelessCont", "TstShownCont"})
    TstNamedContainerNavigation::MetaObject()->SetExtensionOf(type);
  return true;
}();
}  // namespace

// The cameras the holders answer (set by the tests).
struct TstHeldCameras {
  // One list for the whole program, shared by every holder and outliving each test. It stores
  // plain pointers, so a test must keep its cameras alive while they are listed and empty the list
  // before it ends.
  static ZYLListPtrZYLICamera& Cameras() {
    static ZYLListPtrZYLICamera cameras;
    return cameras;
  }
  // Returned by reference to the pointer, so that a test can assign the default as well as read
  // it.
  static ZYLICamera*& Default() {
    static ZYLICamera* camera = nullptr;
    return camera;
  }
};

// A read-only source of cameras: it answers the shared default and list, while the operations that
// would change something do nothing or give null. A test can therefore tell that cameras found
// elsewhere were not made by the holder.
class TstCameraHolder : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLICamera* GetDefaultCamera() { return TstHeldCameras::Default(); }
  void SetDefaultCamera(ZYLICamera*) {}
  // The address of the shared list, not a new one, so callers must not delete it.
  ZYLListPtrZYLICamera* ListCameras() { return &TstHeldCameras::Cameras(); }
  ZYLICamera* AddCamera(ZYLICamera*) { return nullptr; }
  void DeleteCamera(ZYLICamera*) {}
  ZYLICamera* CreateCamera(ZYLICamera*) { return nullptr; }
  void RemoveCamera(ZYLICamera*) {}
  ZYLBaseUnknown* GetCameraContainer() { return nullptr; }
};
ZYLImplementClass(TstCameraHolder, ZYLBaseUnknown, ZYLDataExtension, "TstCameraHolder", "SceneObjectsTests");
ZYLBindInterface(ZYLIPersistentCamera, TstCameraHolder);

namespace {

// A new applicative container of that late type in the document's compound
// container, with the user identifier given.
ZYLIContainer_var CameraDocumentTestContainer(ZYLDocument* iDocument, const char* iType) {
  // Without a factory the result is an empty handler. Otherwise the handler adopts the reference
  // CreateContainer returns.
  ZYLIFactoryOfContainers_var factory(iDocument->GetCompoundContainer().Get());
  return ZYLIContainer_var(factory ? factory->CreateContainer(iType, "ZYLIContainer", "ZYLFeatCont") : nullptr,
                           ZYLAdopt);
}

// A startup of that type with an integer "all_type" in the container (of
// the first value), and one instance per value.
void CameraDocumentTestItems(ZYLBaseUnknown* iContainer, const char* iType, std::initializer_list<int> iKinds) {
  // A failed ASSERT leaves only this helper, not the test that called it; the test goes on and
  // fails at its own expectations.
  ZYLFeatContainer* features = ZYLCameraFeatContainerOf(iContainer);
  ASSERT_NE(features, nullptr);
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), features);
  ZYLSpecAttribute* kind = startup->AddAttribute(ZYLUnicodeString("all_type"), tk_integer);
  // The startup carries a kind too, so it must not bring in one the caller did not ask for. With
  // {3, 4} the container gets a startup of kind 3 and instances of kinds 3 and 4. The list must
  // not be empty, since its first value is read here.
  startup->SetInteger(kind, *iKinds.begin());
  for (int value : iKinds) startup->Instanciate(ZYLUnicodeString(), features)->SetInteger(kind, value);
}

// Takes over the list and deletes it. The result keeps three cases apart: {"null"} for no list at
// all, {} for an empty list, and "?" for an object that has no navigation or gives no text.
// Indices in these lists start at 1.
std::vector<std::string> CameraDocumentTestTexts(ZYLListValZYLBaseUnknown_var* iObjects) {
  std::vector<std::string> texts;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> owned(iObjects);
  if (!owned) return {"null"};
  for (const ZYLBaseUnknown_var& object : *owned) {
    ZYLINavigateObject_var navigation(object.Get());
    std::unique_ptr<ZYLListValZYLUnicodeString> ids(navigation ? navigation->GetIdentificators() : nullptr);
    texts.push_back(ids && ids->Size() ? Text((*ids)[1]) : "?");
  }
  return texts;
}

}  // namespace

TEST_F(CameraTest, PastingWithTargetsRenamesCopiesOfCopies) {
  ZYLIFeatCamera_var camera = NewCamera();
  camera->SetName(ZYLUnicodeString("Top"));
  ZYLBaseUnknown* container = Cameras()->GetCameraContainer();
  ZYLICutAndPastable_var ccp(container);
  ASSERT_TRUE(ccp);
  ZYLListValZYLBaseUnknown_var targets;
  targets.Append(ZYLBaseUnknown_var(container));
  RecordModel(container, "container ");
  std::string name = "Top";
  ZYLBaseUnknown_var source(camera->GetImpl(0));
  // The first pass pastes the original, the second pastes the copy made by the first, so the
  // prefix is expected to pile up rather than be replaced.
  for (const char* expected : {"Copy of Top", "Copy of Copy of Top"}) {
    _log.clear();
    ZYLListValZYLBaseUnknown_var objects;
    objects.Append(source);
    ZYLListValZYLBaseUnknown_var pasted = ccp->Paste(objects, &targets, nullptr);
    ASSERT_EQ(pasted.Size(), 1);
    ZYLICamera_var copy(pasted[1].Get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(Text(copy->GetName()), expected);
    // The log is cleared at the top of each pass, so this demands exactly one creation notice per
    // paste.
    EXPECT_EQ(_log, (std::vector<std::string>{"container ZYLCreate"}));
    // Feeds the copy into the next pass.
    source = pasted[1];
  }
  // Without targets: pasted as it is, not renamed, no creation notice.
  _log.clear();
  ZYLListValZYLBaseUnknown_var objects;
  objects.Append(ZYLBaseUnknown_var(camera->GetImpl(0)));
  ZYLListValZYLBaseUnknown_var plain = ccp->Paste(objects, nullptr, nullptr);
  ASSERT_EQ(plain.Size(), 1);
  // Searching backwards from position 0 can match only at the very start, so npos means the name
  // does not begin with the prefix.
  EXPECT_EQ(Text(ZYLICamera_var(plain[1].Get())->GetName()).rfind("Copy of", 0), std::string::npos);
  EXPECT_TRUE(_log.empty());
}

TEST_F(CameraTest, TheTreeShowsTheContainerAndItsCamerasWithTheirIcon) {
  ZYLIFeatCamera_var camera = NewCamera();
  ZYLBaseUnknown* container = Cameras()->GetCameraContainer();
  ZYLINavigateObject_var navigation(camera.Get());
  ASSERT_TRUE(navigation);
  // A camera is a leaf: it gives no list at all, unlike the emptied container at the end of this
  // test, which gives a list without members.
  EXPECT_EQ(CameraDocumentTestTexts(navigation->GetChildren()), (std::vector<std::string>{"null"}));
  EXPECT_TRUE(ZYLIPrdNavigateObject_var(camera.Get()));
  ZYLNavigBox* box = ZYLFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetTreeBox();
  box->AddRoot(ZYLBaseUnknown_var(container));
  ZYLGraphNode* node = ZYLGraphDriver::Find(box->GetGraphContainer(), "Camera");
  ASSERT_NE(node, nullptr);
  // The node is expanded before its children are read and before the camera's own node is looked
  // up.
  ZYLGraphDriver::Expand(node);
  EXPECT_EQ(ZYLGraphDriver::ChildTexts(node), (std::vector<std::string>{"Camera  1"}));
  ZYLGraphNode* leaf = ZYLGraphDriver::Find(box->GetGraphContainer(), "Camera  1");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(Text(leaf->GetIconName()), "I_ZYLCamera");
  // A camera container without cameras has no children.
  camera = nullptr;
  // The test's handler is let go first, so that it does not hold on to the camera being removed.
  // The size is checked because element 1 exists only in a list that is not empty.
  Cameras()->RemoveCamera(Cameras()->ListCameras()->Size() ? (*Cameras()->ListCameras())[1] : nullptr);
  EXPECT_EQ(CameraDocumentTestTexts(ZYLINavigateObject_var(container)->GetChildren()), (std::vector<std::string>{}));
}

TEST_F(CameraTest, ApplicationsShowsTheContainersThatHaveSomethingToShow) {
  ZYLINavigateObject_var applications(_document->GetCompoundContainer().Get());
  ASSERT_TRUE(applications);
  std::unique_ptr<ZYLListValZYLUnicodeString> texts(applications->GetIdentificators());
  ASSERT_EQ(texts->Size(), 1);
  EXPECT_EQ(Text((*texts)[1]), "Applications");
  EXPECT_EQ(Text(ZYLIPrdNavigContainer_var(_document->GetCompoundContainer().Get())->GetNavigInterfaceName()),
            "ZYLINavigateObject");
  // Nothing to show gives null here, not an empty list.
  EXPECT_EQ(CameraDocumentTestTexts(applications->GetChildren()), (std::vector<std::string>{"null"}));
  NewCamera();  // the camera container and the (hidden) startup container
  // Simulation lists: hidden while every item is of kind 3 or 4.
  ZYLIContainer_var simulations = CameraDocumentTestContainer(_document, "ZYLSimListCont");
  // Startup and instances have kinds 3, 3 and 4, so nothing in this container counts as visible
  // yet.
  CameraDocumentTestItems(simulations.Get(), "TstSimItem", {3, 4});
  ZYLIContainer_var dressUp = CameraDocumentTestContainer(_document, "ContDressUp");
  // Kind 5 is enough to show a simulation list further down, yet ContDressUp is expected to stay
  // hidden with it.
  CameraDocumentTestItems(dressUp.Get(), "TstDressItem", {5});
  ZYLIContainer_var nameless = CameraDocumentTestContainer(_document, "TstNamelessCont");
  // This container has an item to show but answers an empty text, and so must be left out.
  CameraDocumentTestItems(nameless.Get(), "TstNamelessItem", {5});
  ZYLIContainer_var shown = CameraDocumentTestContainer(_document, "TstShownCont");
  CameraDocumentTestItems(shown.Get(), "TstShownItem", {1});
  EXPECT_EQ(CameraDocumentTestTexts(applications->GetChildren()), (std::vector<std::string>{"Camera", "TstShownCont"}));
  // One item of another kind is enough to bring the simulation container back, although its items
  // of kinds 3 and 4 are still there. It then appears between the two others, in the order of
  // creation.
  CameraDocumentTestItems(simulations.Get(), "TstSimMore", {5});
  EXPECT_EQ(CameraDocumentTestTexts(applications->GetChildren()),
            (std::vector<std::string>{"Camera", "ZYLSimListCont", "TstShownCont"}));
}

// Members of class "List" show nothing of their own in other containers, but
// a simulation list's lists show by their "all_type" like any item.
TEST_F(CameraTest, ListsShowInSimulationListsOnly) {
  ZYLINavigateObject_var applications(_document->GetCompoundContainer().Get());
  ASSERT_TRUE(applications);
  NewCamera();
  ZYLIContainer_var plain = CameraDocumentTestContainer(_document, "TstListsCont");
  // Kind 5 would show in a simulation list, so it is the class "List" that keeps this container
  // hidden.
  CameraDocumentTestItems(plain.Get(), "List", {5});
  ZYLIContainer_var simulations = CameraDocumentTestContainer(_document, "ZYLSimListCont");
  // Here the class is no obstacle, but kind 3 hides the item.
  CameraDocumentTestItems(simulations.Get(), "List", {3});
  EXPECT_EQ(CameraDocumentTestTexts(applications->GetChildren()), (std::vector<std::string>{"Camera"}));
  ZYLIContainer_var moreSimulations = CameraDocumentTestContainer(_document, "ZYLSimListCont");
  // The same class with kind 5 shows. The type name is expected once, which means that the first
  // simulation container is still hidden.
  CameraDocumentTestItems(moreSimulations.Get(), "List", {5});
  EXPECT_EQ(CameraDocumentTestTexts(applications->GetChildren()),
            (std::vector<std::string>{"Camera", "ZYLSimListCont"}));
}

TEST_F(CameraTest, MigrationCopiesTheHoldersCamerasButStarredAndTypeThree) {
  // The cameras of another document, held by a feature of this one's root.
  ZYLDocument* other = NewPart();
  ZYLIPersistentCamera_var others(other);
  // These handlers keep the cameras alive, since the shared list holds only pointers.
  std::vector<ZYLIFeatCamera_var> held;
  for (const char* name : {"Front", "*Hidden", "Typed", "Back"}) {
    held.emplace_back(others->CreateCamera(nullptr), ZYLAdopt);
    held.back()->SetName(ZYLUnicodeString(name));
  }
  held[2]->SetType(3);
  // An unusual target marks this camera, so the check on the migrated one proves that its geometry
  // came along and not just its name.
  held[3]->SetTarget(ZYLMathPoint(0.0, 0.0, -77.0));
  TstHeldCameras::Cameras().RemoveAll();
  for (const auto& camera : held) TstHeldCameras::Cameras().Append(CameraOf(camera.Get()));
  TstHeldCameras::Default() = CameraOf(held[3].Get());
  ZYLBaseUnknown_var root(_document->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  ZYLFeatContainer* features = ZYLCameraFeatContainerOf(root.Get());
  ASSERT_NE(features, nullptr);
  // The holder's startup is the one member that holds cameras.
  ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TstCameraHolder"), ZYLUnicodeString("TstCameraHolder"), features);

  // The holder and the shared lists are complete before the cameras are asked for, because the
  // expected result is drawn from them.
  ZYLIPersistentCamera_var cameras = Cameras();
  // Compared by pointer: the default is the held camera itself and not a copy.
  EXPECT_EQ(cameras->GetDefaultCamera(), CameraOf(held[3].Get()));
  ZYLListPtrZYLICamera* listed = cameras->ListCameras();
  // Of the four held cameras, "*Hidden" drops out for its star and "Typed" for its type 3, which
  // leaves "Front" and "Back" in their original order.
  ASSERT_EQ(listed->Size(), 2);
  EXPECT_EQ(Text((*listed)[1]->GetName()), "Front");
  EXPECT_EQ(Text((*listed)[2]->GetName()), "Back");
  ExpectPoint(ZYLI3DCamera_var((*listed)[2])->GetTarget(), 0.0, 0.0, -77.0);
  // The statics outlive this test while the held cameras do not, so leaving them filled would give
  // a later test dangling pointers.
  TstHeldCameras::Cameras().RemoveAll();
  TstHeldCameras::Default() = nullptr;
}

TEST_F(CameraTest, ADocumentWithoutCompoundMigratesOnceAndReturns) {
  // The fixture has already been set up once by the framework. It is closed and set up again by
  // hand, so that the changed flag takes part in building the document.
  End();
  _withCompound = false;
  SetUp();
  ZYLDocument* other = NewPart();
  ZYLIFeatCamera_var held(ZYLIPersistentCamera_var(other)->CreateCamera(nullptr), ZYLAdopt);
  TstHeldCameras::Cameras().RemoveAll();
  TstHeldCameras::Cameras().Append(CameraOf(held.Get()));
  TstHeldCameras::Default() = CameraOf(held.Get());
  ZYLBaseUnknown_var root(_document->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  ZYLFeatContainer* features = ZYLCameraFeatContainerOf(root.Get());
  ASSERT_NE(features, nullptr);
  // Unlike the previous test, this one adds an instance beside the startup, so the root container
  // has two objects of the holder's type, both answering the same shared camera.
  ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TstCameraHolder"), ZYLUnicodeString("TstCameraHolder"), features)
      ->Instanciate(ZYLUnicodeString("Holder"), features);
  // Cleared after the holder is made, so that the empty log expected below speaks only of what
  // asking for the cameras causes.
  _log.clear();
  ZYLIPersistentCamera_var cameras = Cameras();
  EXPECT_EQ(cameras->GetDefaultCamera(), CameraOf(held.Get())) << "the held default is taken, nothing is made";
  // The held camera serves as the default but is not copied into the list.
  EXPECT_EQ(cameras->ListCameras()->Size(), 0);
  EXPECT_TRUE(_log.empty());
  TstHeldCameras::Cameras().RemoveAll();
  TstHeldCameras::Default() = nullptr;
}

TEST_F(CameraTest, ASavedDocumentReopensWithItsCamerasAndTheSavedView) {
  ZYLIFeatCamera_var first = NewCamera();
  first->SetTarget(ZYLMathPoint(10.0, 20.0, -30.0));
  ZYLIFeatCamera_var second = NewCamera();
  second->SetVisuMode(0);
  second->SetViewAngle(40.0);
  // Taken before the save, as the reference for the camera read back in the new session.
  const std::vector<double> firstMatrix = Matrix(first.Get());
  // The window's view at save time.
  ZYL3DViewpoint& view = ZYLFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer()->GetMain3DViewpoint();
  // The view differs from both cameras, in origin and angle among others, so the default camera
  // checked later can only have taken these values from the window.
  view.SetOrigin(ZYLMathPoint(100.0, 0.0, 0.0));
  view.SetSightDirection(ZYLMathVector(-1.0, 0.0, 0.0));
  view.SetUpDirection(ZYLMathVector(0.0, 0.0, 1.0));
  view.SetFocusDistance(250.0);
  view.SetViewAngle(22.0);
  view.SetZoom(3.0);
  const std::string path = _folder / "Cameras.ZYLPart";
  ZYLIPersistent_var(_document)->SaveAs(path.c_str(), 0);
  // Stops here if no readable file was written, since the second half depends on it.
  ASSERT_EQ(::access(path.c_str(), R_OK), 0);
  // The save refreshed the default camera in memory, under its own name.
  ZYLIFeatCamera_var startup(Startup().Get());
  ASSERT_TRUE(startup);
  EXPECT_EQ(Text(startup->GetName()), "* Document Default Camera");
  ExpectPoint(startup->GetOrigin(), 100.0, 0.0, 0.0);
  End();

  // A second session is opened by hand instead of through SetUp, which would build a new document
  // rather than load the saved one.
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  ZYLFrameDriver::Setup();
  // The fixture's own member is replaced, so that helpers such as Cameras() and NewCamera() work
  // on the reopened document and not on the old one.
  _document = ZYLDocument::Create("ZYLPart", "");
  // The document is given its storage name before the load.
  _document->storageName(path.c_str());
  ZYLIPersistent_var(_document)->Load(path.c_str(), 0);
  ZYLIPersistentCamera_var cameras = Cameras();
  ZYLListPtrZYLICamera* listed = cameras->ListCameras();
  ASSERT_EQ(listed->Size(), 2);
  ZYLIFeatCamera_var back1((*listed)[1]), back2((*listed)[2]);
  EXPECT_EQ(Text(back1->GetName()), "Camera  1");
  // The vectors are compared exactly, without tolerance, so the file must bring back each number
  // unchanged.
  EXPECT_EQ(Matrix(back1.Get()), firstMatrix);
  // The first camera's mode was never set by this test, so 1 is the mode it was created with. The
  // second camera, set to 0, shows that the mode is stored per camera.
  EXPECT_EQ(back1->GetVisuMode(), 1);
  EXPECT_EQ(back2->GetVisuMode(), 0);
  EXPECT_DOUBLE_EQ(back2->GetViewAngle(), 40.0);
  ZYLIFeatCamera_var saved(cameras->GetDefaultCamera());
  ASSERT_TRUE(saved);
  EXPECT_EQ(Text(saved->GetName()), "* Document Default Camera");
  // From here on the values are those of the window's view at save time, now read from the file
  // and not from memory.
  ExpectPoint(saved->GetOrigin(), 100.0, 0.0, 0.0);
  ExpectVector(saved->GetDirection(), -1.0, 0.0, 0.0);
  ExpectVector(saved->GetZenith(), 0.0, 0.0, 1.0);
  EXPECT_DOUBLE_EQ(saved->GetFocus(), 250.0);
  EXPECT_DOUBLE_EQ(saved->GetViewAngle(), 22.0);
  EXPECT_DOUBLE_EQ(saved->GetZoom(), 3.0);
  // Numbering goes on after the two cameras that were read back. A container made anew would have
  // started again at 1.
  EXPECT_EQ(Text(NewCamera()->GetName()), "Camera  3") << "the container is found again, not made anew";

  const char* gsf = "/usr/bin/gsf";
  // The skip comes after all the checks on the reopened document, so these run on a machine
  // without the tool too, and only the reading of the file by an outside program is left out.
  if (::access(gsf, X_OK) != 0) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  std::string out;
  // The tool's output is attached to the failure message, since the exit code alone would not tell
  // what it objected to.
  EXPECT_EQ(ZYLRunTool({gsf, "list", path}, out), 0) << out;
}
