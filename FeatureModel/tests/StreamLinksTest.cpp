// The feature stream's link placeholders and deferred records, and the
// feature document's link checks on load and save.
#include "LinkFixture.h"
#include "ZYLError.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecStreamLinks.h"

namespace {
class StreamLinks : public LinkTest {
 protected:
  StreamLinks() {
    _target = Target("Pad.1");
    int32_t index = 0;
    EXPECT_EQ(ManagerOfA()->GetIndexLightName(ZYLILinkableObject_var(_target).Get(), index, _light, 1), S_OK);
    _index = index;
    _rootB->_members.clear();  // B's feature is not loaded yet
    _holder = ZYLSpecObject::CreateStartUp("Holder", "SlHolder", _containerA);
    _pointer = _holder->AddAttribute("Pointed", tk_specobject);
    _instance = _holder->Instanciate(ZYLUnicodeString("Reader"));
  }
  ~StreamLinks() override {
    while (const std::vector<ZYLSpecModelRetrieve*>* list = ZYLSpecModelRetrieve::GetListOfModels())
      delete list->back();
    ZYLSpecSetLinkCheckSwitches(0, 0, 0);
  }
  ZYLSpecObject* _target;
  _SEQUENCE_octet _light;
  int _index = 0;
  ZYLSpecObject* _holder;
  ZYLSpecAttribute* _pointer;
  ZYLSpecObject* _instance;
};

int gStreamLinksExitCode = 0;
void StreamLinksRecordExit(int iCode, const char*) { gStreamLinksExitCode = iCode; }
}  // namespace

TEST_F(StreamLinks, PlaceholdersAreBoundAfterTheLoadOfTheirDocument) {
  ZYLSpecLink* reference = ZYLSpecStreamDeferReference(_containerA, _instance, _light, _index);
  ASSERT_NE(reference, nullptr);
  _instance->SetReferenceAfterLoad(reference, _index);
  reference->Release();
  ZYLSpecLink* entry = ZYLSpecStreamDeferAttribute(_containerA, _instance, _pointer, 0, _light, _index);
  _instance->SetSpecObject(_pointer, entry);
  entry->Release();
  ZYLSpecLink* father = ZYLSpecStreamDeferAutoName(_containerA, _instance, _light, _index);
  father->Release();
  EXPECT_EQ(ZYLSpecStreamDeferReference(_containerA, _instance, {}, _index), nullptr);
  ASSERT_NE(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);
  EXPECT_EQ(ZYLSpecModelRetrieve::GetListOfModels()->size(), 1u);  // one model record for (A, index)

  ZYLSpecDocumentLoaded(_a, 1, 0);  // A alone: the reference stays a link
  EXPECT_EQ(_instance->GetReferencePtr()->IsLoaded(), 0);
  ZYLSpecDocumentLoaded(_a, 0, 0);  // an inner load retrieves nothing
  _rootB->_members.push_back(_target);  // B is loaded
  ZYLSpecDocumentLoaded(_b, 1, 1);  // a failed load retrieves nothing
  EXPECT_EQ(_instance->GetReferencePtr()->IsLoaded(), 0);
  ZYLSpecDocumentLoaded(_b, 1, 0);
  EXPECT_EQ(_instance->GetReferencePtr(), _target);
  EXPECT_EQ(_instance->GetSpecObjectPtr(_pointer, 0), _target);
  // The automatic-naming record keeps its model pending.
  ASSERT_NE(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);
  EXPECT_EQ(ZYLSpecModelRetrieve::GetListOfModels()->front()->GetRecordCount(), 1);
}

TEST_F(StreamLinks, AStartUpThatCannotBeLoadedIsAPseudoStartUp) {
  ZYLSpecLink* pseudo = ZYLSpecStreamPseudoStartUp(_containerA, _light);
  ASSERT_NE(pseudo, nullptr);
  EXPECT_TRUE(pseudo->IsAStartUp());
  EXPECT_TRUE(pseudo->IsAKindOf("ZYLSpecObject_Broken"));
  EXPECT_EQ(ZYLSpecStreamPseudoStartUp(_containerA, _light), pseudo);  // shared by name
  pseudo->Release();
  pseudo->Release();
}

TEST_F(StreamLinks, LoadAndSaveChecksExitThroughTheHook) {
  // An instance in A of B's feature: its reference and its startup are
  // counted at creation and recounted alike; the features of A pointing
  // inside A (Reader to Holder) make no index, although their linkable view
  // cannot name A here.
  _target->Instanciate(ZYLUnicodeString("Inst"), _containerA);
  ZYLRawCollint before;
  ASSERT_EQ(ManagerOfA()->GetIndexList(before), S_OK);
  ASSERT_EQ(SetPersistIndexCount(ManagerOfA(), _index, 4), S_OK);
  ZYLExitHook previous = ZYLSetExitHook(&StreamLinksRecordExit);
  // Switches off: nothing checked.
  ZYLSpecSetLinkCheckSwitches(0, 0, 0);
  EXPECT_EQ(ZYLSpecCheckLinksOnSave(_a), 0);
  EXPECT_EQ(ZYLSpecCheckLinksOnLoad(_a), 0);
  // Save check: code 24.
  ZYLSpecSetLinkCheckSwitches(1, 0, 0);
  gStreamLinksExitCode = 0;
  EXPECT_THROW(ZYLSpecCheckLinksOnSave(_a), ZYLErrorException);
  EXPECT_EQ(gStreamLinksExitCode, 24);
  // Load check: code 25.
  ZYLSpecSetLinkCheckSwitches(0, 1, 0);
  gStreamLinksExitCode = 0;
  EXPECT_THROW(ZYLSpecCheckLinksOnLoad(_a), ZYLErrorException);
  EXPECT_EQ(gStreamLinksExitCode, 25);
  // Repair alone: repaired, no exit; the next check passes.
  ZYLSpecSetLinkCheckSwitches(0, 0, 1);
  gStreamLinksExitCode = 0;
  EXPECT_EQ(ZYLSpecCheckLinksOnLoad(_a), 1);
  EXPECT_EQ(gStreamLinksExitCode, 0);
  EXPECT_EQ(Persist(_index), 1);
  ZYLSpecSetLinkCheckSwitches(1, 1, 0);
  EXPECT_EQ(ZYLSpecCheckLinksOnSave(_a), 0);
  EXPECT_EQ(ZYLSpecCheckLinksOnLoad(_a), 0);
  ZYLSetExitHook(previous);
  ZYLRawCollint after;
  ASSERT_EQ(ManagerOfA()->GetIndexList(after), S_OK);
  EXPECT_EQ(after.Size(), before.Size());
}
