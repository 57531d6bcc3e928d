// The scenes containers: the scenes container's node, availability and
// paste of scenes; the product scenes container's refusals and formats.
#include "ProductScenesFixture.h"
#include "ZYLCLE.h"
#include "ZYLDlgNotify.h"
#include "ZYLFormat.h"
#include "ZYLFrmInteraction.h"
#include "ZYLI3DCamera.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLPixelImage.h"
#include "ZYLWorkSceneContainerExt.h"

#include <memory>
#include <string>
#include <vector>

namespace {
using product_scenes_test::ProductScenes;

// Fixture that adds a clean notify dialog state to ProductScenes. The messages are read through
// static calls, so without the two resets a message raised by one test could be seen by the next.
class SceneContainer : public ProductScenes {
 protected:
  void SetUp() override {
    // The base is set up first here and torn down last below, so both resets run while the base
    // fixture's set-up is in place.
    ProductScenes::SetUp();
    ZYLDlgNotify::Reset();
  }
  void TearDown() override {
    ZYLDlgNotify::Reset();
    ProductScenes::TearDown();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> messages;
    for (const ZYLDlgShownMessage& shown : ZYLDlgNotify::GetShownMessages()) messages.push_back(shown._message);
    return messages;
  }
};

TEST_F(SceneContainer, ThePasteOfTheContainerIsAlwaysOfferedCutAndDeleteWithACurrentScene) {
  ZYLICmdAvailabilityMng_var availability(ScenesContainer().Get());
  ASSERT_TRUE(availability);
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  for (const bool current : {false, true}) {
    // The empty handle clears the current scene explicitly, so the false pass does not depend on
    // what Create left as current.
    Scenes()->SetCurrentScene(current ? scene : ZYLIWorkScene_var());
    // Cut and Delete take the bool as 0 or 1. With no current scene the five answers are 1, 0, 0,
    // 0, 0; with one they are 1, 0, 1, 1, 0.
    const struct {
      const char* _command;
      int _available;
    } cases[] = {{"Paste", 1}, {"Copy", 0}, {"Cut", current}, {"Delete", current}, {"Open", 0}};
    for (const auto& c : cases)
      EXPECT_EQ(availability->IsAvailable(nullptr, c._command), c._available) << c._command << " " << current;
  }
}

TEST_F(SceneContainer, TheNodeListsTheScenesInOrder) {
  ZYLINavigateObject_var navigation(ScenesContainer().Get());
  ASSERT_TRUE(navigation);
  // The caller owns the list that GetChildren returns, hence the unique_ptr. A container without
  // scenes must give an empty list, not null.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> none(navigation->GetChildren());
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->Size(), 0);
  Create(ZYLBaseUnknown_var(_root.Get()));
  Create(ZYLBaseUnknown_var(_root.Get()));
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigation->GetChildren());
  ASSERT_EQ(children->Size(), 2);
  // These lists count from 1, so index 1 is the scene created first. The names are the ones given
  // at creation, as the test sets none.
  EXPECT_EQ(Text(ZYLIWorkScene_var((*children)[1].Get())->GetName()), "Scene1");
  EXPECT_EQ(Text(ZYLIWorkScene_var((*children)[2].Get())->GetName()), "Scene2");
}

// The light clipboard hands the user's own scenes to the paste: they are
// copied and kept.
TEST_F(SceneContainer, PastingScenesMakesNamedCopiesWithPictureAndCameraAndKeepsOwnScenes) {
  ZYLIWorkScene_var first = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIWorkScene_var second = Create(ZYLBaseUnknown_var(_root.Get()));
  first->SetName(ZYLUnicodeString("S1"));
  second->SetName(ZYLUnicodeString("S2"));
  // 4 by 3 pixels of 3 bytes each make 36 bytes. Width and height differ, so a copy that swapped
  // them would fail the width check below.
  const std::vector<uint8_t> pixels(4 * 3 * 3, 77);
  first->SetSceneImage(ZYLMake<ZYLPixelImage>(4, 3, ZYLPixelImage::RGB, pixels.data()).Get());
  ZYLI3DCamera_var(first->GetSceneCamera().Get())->SetTarget(ZYLMathPoint(1.0, 2.0, 12.5));
  ZYLICutAndPastable_var pastable(ScenesContainer().Get());
  ASSERT_TRUE(pastable);
  ZYLListValZYLBaseUnknown_var objects, targets;
  objects.Append(ZYLBaseUnknown_var(first.Get()));
  objects.Append(ZYLBaseUnknown_var(_part1.Get()));  // no scene: skipped
  objects.Append(ZYLBaseUnknown_var(second.Get()));
  targets.Append(ZYLBaseUnknown_var(ScenesContainer().Get()));
  // Three objects go in and two come out: the part between the two scenes is dropped without
  // stopping the paste of the scene after it.
  ZYLListValZYLBaseUnknown_var made = pastable->Paste(objects, &targets, nullptr);
  ASSERT_EQ(made.Size(), 2);
  // The user's scenes keep their places, and the copies follow in the order of the pasted list.
  EXPECT_EQ(SceneNames(), (std::vector<std::string>{"S1", "S2", "Copy of S1", "Copy of S2"}));
  ZYLIWorkScene_var copy(made[1].Get());
  ZYLHandler<ZYLPixelImage> picture(copy->GetSceneImage(), ZYLAdopt);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetWidth(), 4);
  // Reads back from the copy the 12.5 that was set on the first scene's camera before the paste.
  EXPECT_DOUBLE_EQ(ZYLI3DCamera_var(copy->GetSceneCamera().Get())->GetTarget().GetZ(), 12.5);
  EXPECT_TRUE(first->GetSceneRoot()) << "the user's own scene keeps its root";
}

// Scenes copied through the feature modeler's clipboard lie in a clipboard
// document: the paste consumes those copies and leaves the user's scenes.
TEST_F(SceneContainer, PastingCopiesFromAClipboardDocumentRemovesTheCopies) {
  // The document is the user's, shown in a graphic window (which the
  // headless frame does not count): the copies' last links to it going
  // must not close it.
  struct ShownDocument {
    // Raises the editor count by one and sets the window count to 1 for the life of the guard. The
    // destructor sets the window count to 0 rather than to an earlier value, so the guard expects
    // a document without counted windows.
    explicit ShownDocument(ZYLDocument* iDocument) : _document(iDocument) {
      _document->IncreaseEditorMeter(1);
      _document->SetWindowsMeter(1);
    }
    ~ShownDocument() {
      _document->SetWindowsMeter(0);
      _document->IncreaseEditorMeter(-1);
    }
    // A copied guard would run the destructor twice and lower the editor count once too often.
    ShownDocument(const ShownDocument&) = delete;
    ShownDocument& operator=(const ShownDocument&) = delete;
    // Not owned. The guard is declared before every handle of the test, so it is destroyed after
    // them and still covers the release of the clipboard's objects.
    ZYLDocument* _document;
  } shown(_document);
  ZYLIWorkScene_var first = Create(ZYLBaseUnknown_var(_root.Get()));
  first->SetName(ZYLUnicodeString("S1"));
  ZYLICutAndPastable_var pastable(ScenesContainer().Get());
  ASSERT_TRUE(pastable);
  ZYLListValZYLBaseUnknown_var selection, boundary;
  selection.Append(ZYLBaseUnknown_var(first.Get()));
  // Extraction takes two steps: BoundaryExtract fills the boundary from the selection and answers
  // 1, then Extract makes the clipboard object from that boundary.
  ASSERT_EQ(pastable->BoundaryExtract(boundary, &selection, nullptr), 1);
  ZYLBaseUnknown_var clip = pastable->Extract(boundary, nullptr);
  ASSERT_TRUE(clip);
  // Makes sure that the test takes the clipboard document's path, where pasted objects are
  // consumed, and not the one where they are the user's own and are kept.
  ASSERT_EQ(IsClipboard(clip), 1);
  ZYLListValZYLBaseUnknown_var copies;
  // Called on the clipboard object with no selection, it lists what was copied there: the one
  // scene.
  ASSERT_EQ(ZYLICutAndPastable_var(clip.Get())->BoundaryExtract(copies, nullptr, nullptr), 1);
  ASSERT_EQ(copies.Size(), 1);
  ZYLIWorkScene_var copied(copies[1].Get());
  ASSERT_TRUE(copied);
  // A separate object from the user's scene, so removing it can be told apart from removing the
  // original.
  ASSERT_FALSE(copied->IsEqual(first.Get()));
  // The copy points at the user's scene's root and camera.
  ASSERT_TRUE(copied->GetSceneCamera() && copied->GetSceneCamera()->IsEqual(first->GetSceneCamera().Get()));
  // Held across the paste so that its IsNull can be asked afterwards. The consumed copy shares
  // this camera, so removing the copy together with its camera would take it from the user's
  // scene.
  ZYLIFeatCamera_var camera(first->GetSceneCamera().Get());
  ASSERT_TRUE(camera);

  // The count expected after the paste: the cameras present now plus one for the pasted scene.
  // With 1 camera now, 2 are expected; losing the shared one on the way would leave 1.
  const size_t camerasBefore = ZYLCameraListMembers(ScenesContainer().Get(), "ZYLICamera").size() + 1;
  ZYLListValZYLBaseUnknown_var targets;
  targets.Append(ZYLBaseUnknown_var(ScenesContainer().Get()));
  ZYLListValZYLBaseUnknown_var made = pastable->Paste(copies, &targets, nullptr);
  ASSERT_EQ(made.Size(), 1);
  EXPECT_EQ(SceneNames(), (std::vector<std::string>{"S1", "Copy of S1"}));
  EXPECT_TRUE(first->GetSceneRoot()) << "the user's own scene keeps its root";
  EXPECT_FALSE(camera->IsNull()) << "the user's own scene keeps its camera";
  EXPECT_TRUE(first->GetSceneCamera() && first->GetSceneCamera()->IsEqual(camera.Get()));
  EXPECT_TRUE(ZYLCameraListMembers(ZYLIContainer_var(clip.Get()).Get(), "ZYLIWorkScene").empty()) << "the clipboard's copy is removed";
  EXPECT_EQ(ZYLCameraListMembers(ScenesContainer().Get(), "ZYLICamera").size(), camerasBefore);
  EXPECT_FALSE(_document->IsNull());
}

TEST_F(SceneContainer, TheProductScenesContainerRefusesDeleteAndPasteWithItsMessages) {
  Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLICutAndPastable_var pastable(Container("ZYLWorkSceneProdContainer").Get());
  ASSERT_TRUE(pastable);
  ZYLListValZYLBaseUnknown_var objects, targets;
  objects.Append(ZYLBaseUnknown_var(_part1.Get()));
  // Gives the text only while the dialog is visible, so an empty string stands for a missing
  // dialog as well as for a hidden one.
  auto shown = []() {
    auto* notify = dynamic_cast<ZYLDlgNotify*>(ZYLDialog::FindDialog("Notify"));
    return notify && notify->GetVisibility() == ZYLDlgShow ? std::string(notify->GetText().CastToCharPtr())
                                                           : std::string();
  };
  EXPECT_EQ(pastable->BoundaryExtract(objects, nullptr, nullptr), 0);
  EXPECT_EQ(shown(), "") << "extraction is refused silently";
  // Each message stays on screen until the user closes it, then goes.
  const auto close = []() {
    // Without a dialog the answer is 0, so the checks for 1 below also prove that there was a
    // dialog to close. The pump after the press comes before the checks that the dialog is gone.
    auto* notify = dynamic_cast<ZYLDlgNotify*>(ZYLDialog::FindDialog("Notify"));
    const int pressed = notify ? notify->PressOK() : 0;
    ZYLFrameDriver::Pump();
    return pressed;
  };
  EXPECT_EQ(pastable->BoundaryRemove(objects, nullptr, nullptr), 0);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(shown(), "You can not delete a product component from a scene");
  EXPECT_EQ(close(), 1);
  // Must hold before the paste is tried; otherwise the dialog found next could still be the one of
  // the refused delete.
  EXPECT_EQ(ZYLDialog::FindDialog("Notify"), nullptr);
  // The refusal shows as an empty list of made objects, together with the message read after the
  // pump.
  EXPECT_EQ(pastable->Paste(objects, &targets, nullptr).Size(), 0);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(shown(), "You can not paste a component into a scene");
  EXPECT_EQ(close(), 1);
  EXPECT_EQ(ZYLDialog::FindDialog("Notify"), nullptr);
}

TEST_F(SceneContainer, ThePasteFormatsEndWithTheRegisteredOnesAndExtractFormatsHoldEachOnce) {
  Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLICutAndPastable_var pastable(Container("ZYLWorkSceneProdContainer").Get());
  ASSERT_TRUE(pastable);
  const int before = pastable->ListPasteFormats().Size();
  // The registry keeps the formats for the session.
  static ZYLFormat* const link = ZYLFormat::GetRegisteredFormat("ZYLLink") ? ZYLFormat::GetRegisteredFormat("ZYLLink")
                                                                           : new ZYLFormat("ZYLLink");
  // Looked up by name first, so that a format already registered is reused and no second one of
  // that name is made.
  static ZYLFormat* const breakLink = ZYLFormat::GetRegisteredFormat("ZYLProdContBreakLink")
                                          ? ZYLFormat::GetRegisteredFormat("ZYLProdContBreakLink")
                                          : new ZYLFormat("ZYLProdContBreakLink");
  ZYLListPtrZYLFormat paste = pastable->ListPasteFormats();
  // The checks below index the last two places, which needs at least two entries in a list that
  // counts from 1.
  ASSERT_GE(paste.Size(), 2);
  EXPECT_GE(paste.Size(), before + 1);
  // With 5 formats, breakLink is expected at 4 and link at 5, although link is looked up or made
  // first above.
  EXPECT_EQ(paste[paste.Size() - 1], breakLink);
  EXPECT_EQ(paste[paste.Size()], link);
  ZYLListPtrZYLFormat extract = pastable->ListExtractFormats();
  // Locate has to answer the entry's own index. If one format stood at both 2 and 5, looking up
  // the fifth would give 2 and the check would fail.
  for (int i = 1; i <= extract.Size(); ++i) EXPECT_EQ(extract.Locate(extract[i]), i) << "listed once";
  // The extract list begins with the whole paste list in the same order; further formats may
  // follow it.
  for (int i = 1; i <= paste.Size(); ++i) EXPECT_EQ(extract.Locate(paste[i]), i) << "paste formats first";
}

}  // namespace
