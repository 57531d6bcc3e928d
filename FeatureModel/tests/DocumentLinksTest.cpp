// Two part documents saved to their files, A pointing into B, reopened in a
// fresh session: A alone keeps links and waiting records; loading B binds
// them. The link counters of A recounted, tampered with and repaired.
#include "FeatureDump.h"
#include "PartFiles.h"
#include "TraceCapture.h"
#include "ZYLBindParameters.h"
#include "ZYLDocument.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkTables.h"
#include "ZYLILinkableObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIUnloadInterfaces.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLLinkCounters.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecPrivateServices.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLSpecStreamLinks.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValues.h"
#include "ZYLStorageManager.h"
#include "ZYLSymbolicLink.h"
#include "ZYLUndoDocument.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace part_files;

// The exit hook is a plain function pointer and can capture nothing, so the code it receives is
// kept in a global. The test sets it to 0 before each check to avoid reading an old code.
int gDocumentLinksExitCode = 0;
void DocumentLinksRecordExit(int iCode, const char*) { gDocumentLinksExitCode = iCode; }

// Each test works on two real files in its own folder. Reopening them in a new session is what
// separates links read from a stream from pointers still held in memory.
class DocumentLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running side by side, and the tests of
    // one process, from sharing part files.
    _folder = std::filesystem::temp_directory_path() /
              ("fmlinks_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    _pathA = (_folder / "PartA.ZYLPart").string();
    _pathB = (_folder / "PartB.ZYLPart").string();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("links session", session), S_OK);
  }
  // The documents are closed before their files are removed. The binding default is restored here
  // too, because a failed ASSERT can leave a test while loading is still prohibited. The error
  // code overload keeps a failed removal from throwing.
  void TearDown() override {
    Close();
    ZYLBindParameters::ResetDefault();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  // A fresh session (documents of the last one gone).
  void NewSession() {
    // The old session must end first, because the new one takes the same name.
    Close();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("links session", session), S_OK);
  }
  static void Close() { EndSession("links session"); }
  // Adds up the records of all waiting models. No list at all counts as 0, which is the state once
  // the last model is complete.
  static int PendingRecords() {
    int count = 0;
    if (const std::vector<ZYLSpecModelRetrieve*>* list = ZYLSpecModelRetrieve::GetListOfModels())
      for (ZYLSpecModelRetrieve* model : *list) count += model->GetRecordCount();
    return count;
  }

  // B: a type "LnkPad" and its instance "Pad.1"; A: "Copy", an instance of
  // Pad.1, and "Reader", whose external value points to Pad.1. Both saved,
  // B first.
  void SaveBoth() {
    // This plug-in ends with the function, so a test that reopens the files makes its own.
    ZYLMOExtTestPlugIn plugIn;
    ZYLFeatContainer* featuresB = nullptr;
    ZYLDocument* b = NewPart(_pathB, featuresB);
    ASSERT_NE(featuresB, nullptr);
    ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("LnkPad", "LnkPad", featuresB)->Instanciate(ZYLUnicodeString("Pad.1"));
    ZYLFeatContainer* featuresA = nullptr;
    ZYLDocument* a = NewPart(_pathA, featuresA);
    ASSERT_NE(featuresA, nullptr);
    // The instance is placed in A while its reference, and the type reached through it, stay in B.
    // This one call therefore makes A depend on B for both.
    pad->Instanciate(ZYLUnicodeString("Copy"), featuresA);
    ZYLSpecObject* holder = ZYLSpecObject::CreateStartUp("Holder", "LnkHolder", featuresA);
    ZYLSpecAttribute* outside = holder->AddAttribute("Outside", tk_external);
    ZYLSpecObject* reader = holder->Instanciate(ZYLUnicodeString("Reader"));
    reader->SetExternalObject(outside, pad);
    // The recount must agree before saving; otherwise the later checks on the reopened files would
    // start from counters already off.
    EXPECT_EQ(CheckLinksCounters(a, 0), 0);
    ZYLIPersistent_var(b)->SaveAs(_pathB.c_str(), 0);
    ZYLIPersistent_var(a)->SaveAs(_pathA.c_str(), 0);
  }

  // The persistent counter of the index through which iDocument reaches
  // iPointed's document (-1 when it has none).
  static int Persistent(ZYLDocument* iDocument, ZYLSpecObject* iPointed) {
    // The counter belongs to the index of a whole document, not to one feature. Asking with Pad.1
    // therefore also counts links to Pad.2.
    ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(iDocument));
    int32_t index = 0;
    // A failed lookup or an index of 0 or less gives -1, so a test can tell a missing index from a
    // counter that stands at 0.
    if (FAILED(manager->GetIndex(ZYLILinkableObject_var(iPointed).Get(), index, ZYLFindIndexOnly)) || index <= 0)
      return -1;
    return GetPersistIndexCount(manager.Get(), index);
  }

  // B: a type "LnkPad" and its instances "Pad.1" and "Pad.2"; A: "Reader",
  // with a feature value "Target" and a list of features "Targets".
  struct ValuesAB {
    // Plain pointers into the documents of the current session. After NewSession they are dead,
    // and the tests look the features up again by name.
    ZYLDocument* _a = nullptr;
    ZYLDocument* _b = nullptr;
    ZYLFeatContainer* _featuresA = nullptr;
    ZYLSpecObject* _pad1 = nullptr;
    ZYLSpecObject* _pad2 = nullptr;
    ZYLSpecObject* _reader = nullptr;
    ZYLSpecAttribute* _target = nullptr;
    ZYLSpecAttribute* _targets = nullptr;
    ZYLSpecAttribute* _outsides = nullptr;
  };
  // The attributes are added to the holder before Reader is instantiated from it. No value is set,
  // so A holds no link into B until a test makes one.
  ValuesAB MakeValuesAB() {
    ValuesAB made;
    ZYLFeatContainer* featuresB = nullptr;
    made._b = NewPart(_pathB, featuresB);
    ZYLSpecObject* type = ZYLSpecObject::CreateStartUp("LnkPad", "LnkPad", featuresB);
    made._pad1 = type->Instanciate(ZYLUnicodeString("Pad.1"));
    made._pad2 = type->Instanciate(ZYLUnicodeString("Pad.2"));
    made._a = NewPart(_pathA, made._featuresA);
    ZYLSpecObject* holder = ZYLSpecObject::CreateStartUp("Holder", "LnkHolder", made._featuresA);
    made._target = holder->AddAttribute("Target", tk_specobject);
    made._targets = holder->AddAttribute("Targets", tk_list, tk_specobject);
    made._outsides = holder->AddAttribute("Outsides", tk_list, tk_external);
    made._reader = holder->Instanciate(ZYLUnicodeString("Reader"));
    return made;
  }
  // B is written before A, as in SaveBoth, so the document pointed at has its file first.
  void SaveValuesAB(const ValuesAB& iMade) {
    ZYLIPersistent_var(iMade._b)->SaveAs(_pathB.c_str(), 0);
    ZYLIPersistent_var(iMade._a)->SaveAs(_pathA.c_str(), 0);
  }

  std::filesystem::path _folder;
  std::string _pathA, _pathB;
};

}  // namespace

// The links are followed through three states: unbound with A alone, bound by the arrival of B,
// then counted, upset and repaired.
TEST_F(DocumentLinks, AReopenedAloneWaitsForBAndIsBoundWhenBComes) {
  SaveBoth();
  Close();
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("links session", session), S_OK);
  ZYLMOExtTestPlugIn plugIn;
  ZYLBindParameters::ProhibitLoad();  // A alone: B is not loaded by the links
  ZYLDocument* a = Open(_pathA);
  ZYLFeatContainer* features = Features(a);
  ASSERT_NE(features, nullptr);
  ZYLSpecObject* copy = Named(features, "Copy");
  ZYLSpecObject* reader = Named(features, "Reader");
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(reader, nullptr);
  ASSERT_NE(copy->GetReferencePtr(), nullptr);
  // The reference is not null while B is away: a link object stands in its place and answers that
  // it is not loaded.
  EXPECT_EQ(copy->GetReferencePtr()->IsLoaded(), 0);
  EXPECT_GT(PendingRecords(), 0);
  // Loading is allowed again before B is opened. The features of A are not fetched anew, so the
  // checks below show that the same objects were bound.
  ZYLBindParameters::ResetDefault();
  ZYLDocument* b = Open(_pathB);
  ZYLFeatContainer* featuresB = Features(b);
  ASSERT_NE(featuresB, nullptr);
  ZYLSpecObject* pad = Named(featuresB, "Pad.1");
  ASSERT_NE(pad, nullptr);
  // GetReferencePtr gives what is stored without trying to bind, so finding the pad here proves
  // that opening B did the binding.
  EXPECT_EQ(copy->GetReferencePtr(), pad);
  EXPECT_EQ(PendingRecords(), 0);
  // A completed model leaves the list, and with the last one gone the list itself is answered as
  // null, not as empty.
  EXPECT_EQ(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);
  ZYLSpecAttribute* outside = reader->GetAttrKeyPtr(ZYLUnicodeString("Outside"));
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(reader->GetExternalObject(outside), ZYLBaseUnknown_var(pad));

  // The counters saved agree with the features; one tampered with is found
  // and rewritten with the repair.
  EXPECT_EQ(CheckLinksCounters(a, 0), 0);
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(a));
  int32_t index = 0;
  ASSERT_EQ(manager->GetIndex(ZYLILinkableObject_var(pad).Get(), index, ZYLFindIndexOnly), S_OK);
  // The right count is kept so that the repair can be compared with it. With a count of 2, for
  // instance, the next line stores 7 and the repair must bring back 2.
  const int counted = GetPersistIndexCount(manager.Get(), index);
  ASSERT_EQ(SetPersistIndexCount(manager.Get(), index, counted + 5), S_OK);
  EXPECT_EQ(CheckLinksCounters(a, 0), 1);
  EXPECT_EQ(GetPersistIndexCount(manager.Get(), index), counted + 5);  // a check only
  // The switch turns the automatic check on. Both it and the exit hook are put back at the end,
  // because they would otherwise act on later tests.
  ZYLSpecSetSwitch(ZYLSpecSwitchId::AutoCheckLinks, 1);
  ZYLExitHook previous = ZYLSetExitHook(&DocumentLinksRecordExit);
  gDocumentLinksExitCode = 0;
  // The counter is still off by 5, so the automatic check must throw, and the hook must have
  // received code 31.
  EXPECT_THROW(AutoCheckLinks(a), ZYLErrorException);
  EXPECT_EQ(gDocumentLinksExitCode, 31);
  // The repairing call also answers 1: it reports the counter it found off, not the state it
  // leaves behind.
  EXPECT_EQ(CheckLinksCounters(a, 1), 1);
  EXPECT_EQ(GetPersistIndexCount(manager.Get(), index), counted);
  // Cleared first, so that the 31 recorded above cannot be mistaken for a new report. With the
  // counter repaired the check must pass silently.
  gDocumentLinksExitCode = 0;
  AutoCheckLinks(a);
  EXPECT_EQ(gDocumentLinksExitCode, 0);
  ZYLSetExitHook(previous);
  ZYLSpecSetSwitch(ZYLSpecSwitchId::AutoCheckLinks, 0);
}

// Loading is allowed here, unlike in the test above, but there is no file to load. Attempts to
// bind must fail with a trace and leave the link in place.
TEST_F(DocumentLinks, AVanishedFileLeavesTheLinksUnboundWithTheirTraces) {
  SaveBoth();
  Close();
  // The file goes after the session is closed and before A is opened, so no loaded copy of B can
  // answer the links.
  std::filesystem::remove(_pathB);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("links session", session), S_OK);
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* a = Open(_pathA);
  ZYLFeatContainer* features = Features(a);
  ASSERT_NE(features, nullptr);
  ZYLSpecObject* copy = Named(features, "Copy");
  ZYLSpecObject* reader = Named(features, "Reader");
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(reader, nullptr);
  // The stored link is remembered, to show at the end that failed attempts did not replace or drop
  // it.
  ZYLSpecObject* link = copy->GetReferencePtr();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->IsLoaded(), 0);
  EXPECT_EQ(copy->CanGetReference(), 0);
  ZYLSpecAttribute* outside = reader->GetAttrKeyPtr(ZYLUnicodeString("Outside"));
  ASSERT_NE(outside, nullptr);
  {
    TraceCapture capture("SpecLinks");
    // GetReference tries to bind and answers null on failure, whereas GetReferencePtr still gives
    // the unbound link.
    EXPECT_EQ(copy->GetReference(), nullptr);
    EXPECT_FALSE(!!reader->GetExternalObject(outside));
    const std::string text = capture.Text();
    EXPECT_NE(text.find(" >>>>ZYLSpecObject::GetReference -- resol. SpecLink"), std::string::npos) << text;
    EXPECT_NE(text.find(" <none>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("#WARNING#ZYLSpecExternal::GetExternalObject# Bind failed"), std::string::npos) << text;
  }
  EXPECT_EQ(copy->GetReferencePtr(), link);  // the link stays, to be bound later
  EXPECT_GT(PendingRecords(), 0);
}

// With B already loaded, the reading of A binds at once, so no waiting record is left.
TEST_F(DocumentLinks, BOpenedFirstGivesABoundReferenceAtOnce) {
  SaveBoth();
  Close();
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("links session", session), S_OK);
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* b = Open(_pathB);
  ZYLSpecObject* pad = Named(Features(b), "Pad.1");
  ASSERT_NE(pad, nullptr);
  ZYLDocument* a = Open(_pathA);
  ZYLSpecObject* copy = Named(Features(a), "Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetReferencePtr(), pad);
  // Copy gets its startup through the feature it was made from: both answer the one LnkPad type of
  // B.
  EXPECT_EQ(copy->GetStartUpPtr(), pad->GetStartUpPtr());
  EXPECT_EQ(PendingRecords(), 0);
  EXPECT_EQ(CheckLinksCounters(a, 0), 0);
}

// Binding the reference does not change the class of an object already made. A broken feature is
// replaced only by the explicit call, and only once its type can be reached.
TEST_F(DocumentLinks, AFeatureWhoseTypeWasMissingIsMadeAgainOnceItsDocumentComes) {
  SaveBoth();
  Close();
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("links session", session), S_OK);
  ZYLMOExtTestPlugIn plugIn;
  ZYLBindParameters::ProhibitLoad();
  ZYLDocument* a = Open(_pathA);
  ZYLFeatContainer* features = Features(a);
  ZYLSpecObject* copy = Named(features, "Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsAKindOf("ZYLSpecObject_Broken"));  // its type lies in B
  // The number identifies the feature in its container. It is kept to show that the replacement
  // takes over the same number.
  const int32_t number = copy->GetInstanceNumber();
  // B not there: nothing to make it from; it stays.
  ZYLListPtrZYLSpecObject made;
  InstanciateBrokens_rec(copy, &made);
  EXPECT_EQ(made.Size(), 0);
  EXPECT_EQ(features->RetrieveInstanceFromNumber(number), copy);
  ZYLBindParameters::ResetDefault();
  ZYLDocument* b = Open(_pathB);
  ZYLSpecObject* pad = Named(Features(b), "Pad.1");
  ASSERT_NE(pad, nullptr);
  // The arrival of B has bound the reference, yet copy is still the broken object until the next
  // call.
  ASSERT_EQ(copy->GetReferencePtr(), pad);
  // The list is the one used above. It stayed empty then, so a size of 1 counts this call alone.
  InstanciateBrokens_rec(copy, &made);
  ASSERT_EQ(made.Size(), 1);
  // Positions in this list start at 1. From here on the old pointer is only compared, never
  // followed, since its feature has been replaced.
  ZYLSpecObject* again = made[1];
  EXPECT_NE(again, copy);
  EXPECT_EQ(features->RetrieveInstanceFromNumber(number), again);
  EXPECT_EQ(again->GetName(), ZYLUnicodeString("Copy"));
  EXPECT_FALSE(again->IsAKindOf("ZYLSpecObject_Broken"));
  EXPECT_EQ(again->GetStartUpPtr(), pad->GetStartUpPtr());
  EXPECT_EQ(again->GetReferencePtr(), pad);
  EXPECT_EQ(Named(features, "Copy"), again);
  EXPECT_EQ(CheckLinksCounters(a, 0), 0);
}

TEST_F(DocumentLinks, NamesThatCannotBeBoundStayPlaceholdersWithTheirRecords) {
  // A's stream read by a container of no document: no link table binds its
  // names (as an index beyond the table or a vanished file would not).
  ZYLMOExtTestPlugIn plugIn;
  ZYLFeatContainer* featuresB = nullptr;
  NewPart(_pathB, featuresB);
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("LnkPad", "LnkPad", featuresB)->Instanciate(ZYLUnicodeString("Pad.1"));
  ZYLFeatContainer* featuresA = nullptr;
  NewPart(_pathA, featuresA);
  pad->Instanciate(ZYLUnicodeString("Copy"), featuresA);
  // The stream is written and read back directly, without files, so it can be given to a container
  // that has no document.
  ZYLSpecNewStream writer;
  writer.SetContainer(featuresA);
  ZYLStreamArea* area = writer.WriteAll();
  ASSERT_NE(area, nullptr);
  // The test holds this container itself and must release it at the end; no document will do so.
  auto* alone = new ZYLFeatContainer;
  ZYLSpecNewStream reader;
  reader.SetContainer(alone);
  // Names that cannot be bound are no read error: the reader still answers 0 and leaves links
  // behind.
  EXPECT_EQ(reader.ReadAll(area), 0);
  ZYLFreeStreamArea(area);
  ZYLSpecObject* copy = Named(alone, "Copy");
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->GetReferencePtr(), nullptr);
  EXPECT_EQ(copy->GetReferencePtr()->IsLoaded(), 0);
  EXPECT_TRUE(copy->IsAKindOf("ZYLSpecObject_Broken"));
  // Copy leaves one record, although both its reference and its type lie in B.
  EXPECT_EQ(PendingRecords(), 1);
  RetrieveLoadedModels();  // still nothing to bind it with
  EXPECT_EQ(PendingRecords(), 1);
  EXPECT_EQ(copy->GetReference(), nullptr);
  // Deleting a model takes it off the list, so the list is asked for again each time until it is
  // null. This is done before the container is released.
  while (const std::vector<ZYLSpecModelRetrieve*>* list = ZYLSpecModelRetrieve::GetListOfModels())
    delete list->back();
  alone->Release();
}

// A reset turns a bound pointer back into a link. The session counter follows the pointers in
// memory, the persistent one what would be saved, so the two part and meet again.
TEST_F(DocumentLinks, EntriesResetIntoLinksWaitForTheirDocumentAndAreBoundAgain) {
  ZYLMOExtTestPlugIn plugIn;
  ValuesAB ab = MakeValuesAB();
  ZYLSpecObject* reader = ab._reader;
  reader->SetSpecObject(ab._target, ab._pad1);
  reader->SetSpecObject(ab._targets, ab._pad1);
  reader->SetSpecObject(ab._targets, ab._pad2);
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(ab._a));
  int32_t index = 0;
  // Both pads lie in B, so this one index serves every link counted in the test.
  ASSERT_EQ(manager->GetIndex(ZYLILinkableObject_var(ab._pad1).Get(), index, ZYLFindIndexOnly), S_OK);
  auto counters = [&](int iSession, int iPersistent) {
    EXPECT_EQ(GetSessionIndexCount(manager.Get(), index), iSession);
    EXPECT_EQ(GetPersistIndexCount(manager.Get(), index), iPersistent);
    EXPECT_EQ(CheckLinksCounters(ab._a, 0), 0);
  };
  // One single value and two list entries give three links into B, all bound: both counters stand
  // at 3.
  counters(3, 3);

  // Calls that change nothing.
  reader->ResetSpecObject(nullptr, 1);
  reader->ResetSpecObject(ab._targets, 0);  // a whole list
  reader->ResetSpecObject(reader->GetAttrKeyPtr(ZYLUnicodeString("Outsides")), 1);  // no value
  counters(3, 3);
  EXPECT_EQ(PendingRecords(), 0);

  // A single value and a list entry become links waiting for B: the
  // pointers' session counts go, the saved counts stay with the links.
  reader->ResetSpecObject(ab._target, 0);
  // Only entry 2 is reset. Entry 1 points into the same document and must stay a bound pointer.
  reader->ResetSpecObject(ab._targets, 2);
  ZYLSpecObject* single = reader->GetSpecObjectPtr(ab._target, 0);
  ZYLSpecObject* second = reader->GetSpecObjectPtr(ab._targets, 2);
  ASSERT_TRUE(single && second);
  EXPECT_EQ(single->IsLoaded(), 0);
  EXPECT_EQ(second->IsLoaded(), 0);
  EXPECT_EQ(reader->GetSpecObjectPtr(ab._targets, 1), ab._pad1);
  EXPECT_EQ(PendingRecords(), 2);
  // Two of the three pointers are gone, so the session count falls from 3 to 1. The links are
  // still to be saved, so the persistent count stays at 3.
  counters(1, 3);
  // An entry already a link is left as it is.
  reader->ResetSpecObject(ab._target, 0);
  EXPECT_EQ(PendingRecords(), 2);

  // B is loaded: the entries are bound again and counted by the session.
  RetrieveLoadedModels();
  EXPECT_EQ(PendingRecords(), 0);
  EXPECT_EQ(reader->GetSpecObjectPtr(ab._target, 0), ab._pad1);
  EXPECT_EQ(reader->GetSpecObjectPtr(ab._targets, 2), ab._pad2);
  // Binding adds the two session counts again, 1 + 2 = 3, and must not add to the persistent count
  // a second time.
  counters(3, 3);

  // An attribute whose values are no features.
  reader->SetExternalObject(ab._outsides, ab._pad1);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { reader->ResetSpecObject(ab._outsides, 1); }),
            ZYLSpecInputError::TypeMismatch);
}

// Each step names the persistent count expected for B's index, and the recount from the features
// must agree with it after every set, unset, undo and redo.
TEST_F(DocumentLinks, ValuesIntoAnotherDocumentAreCountedWhenSetUnsetUndoneAndReadBack) {
  {
    ZYLMOExtTestPlugIn plugIn;
    ValuesAB ab = MakeValuesAB();
    ZYLSpecObject* reader = ab._reader;
    // The persistent counter of B's index, and the recount agreeing with it.
    auto counted = [&](int iExpected) {
      EXPECT_EQ(Persistent(ab._a, ab._pad1), iExpected);
      EXPECT_EQ(CheckLinksCounters(ab._a, 0), 0);
    };
    // One link that stays, so that the index of B is kept throughout.
    ZYLSpecObject* keeper = reader->Instanciate(ZYLUnicodeString("Keeper"));
    keeper->SetSpecObject(ab._target, ab._pad2);
    counted(1);
    ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(ab._a);
    ASSERT_NE(undo, nullptr);
    // The keeper's value is set before this transaction, so undoing it leaves that one link.
    const int32_t set = undo->NewTransaction();
    reader->SetSpecObject(ab._target, ab._pad1);
    reader->SetSpecObject(ab._targets, ab._pad1);
    reader->SetSpecObject(ab._targets, ab._pad2);
    // The keeper's link, the single value and two list entries: 1 + 1 + 2 = 4.
    counted(4);
    // The same object set again takes nothing more.
    reader->SetSpecObject(ab._target, ab._pad1);
    counted(4);
    const int32_t unset = undo->NewTransaction();
    reader->UnsetAttributeValue(ab._target);
    reader->RemovePosition(ab._targets, 1);
    // Unsetting the single value and removing list entry 1 give back one link each, 4 - 2 = 2. The
    // entry for Pad.2 moves up to position 1.
    counted(2);
    // The transactions are undone from the last to the first, giving 4 and then 1, and redone in
    // the opposite order, giving 4 and then 2.
    undo->AbortTransaction(unset);
    counted(4);
    undo->AbortTransaction(set);
    counted(1);
    undo->RedoTransaction(set);
    counted(4);
    undo->RedoTransaction(unset);
    counted(2);
    // The removals are undone once more, so that the files are saved with all four links.
    undo->AbortTransaction(unset);
    counted(4);
    SaveValuesAB(ab);
  }
  NewSession();
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* b = Open(_pathB);
  ZYLDocument* a = Open(_pathA);
  ZYLSpecObject* pad1 = Named(Features(b), "Pad.1");
  ZYLSpecObject* pad2 = Named(Features(b), "Pad.2");
  ZYLSpecObject* reader = Named(Features(a), "Reader");
  ASSERT_NE(pad1, nullptr);
  ASSERT_NE(reader, nullptr);
  ZYLSpecAttribute* target = reader->GetAttrKeyPtr(ZYLUnicodeString("Target"));
  ZYLSpecAttribute* targets = reader->GetAttrKeyPtr(ZYLUnicodeString("Targets"));
  EXPECT_EQ(reader->GetSpecObject(target), pad1);
  ASSERT_EQ(reader->GetListSize(targets), 2);
  EXPECT_EQ(reader->GetSpecObject(targets, 2), pad2);
  // The four links are the keeper's, the single value and the two list entries. Asking with Pad.1
  // gives the count for all of B.
  EXPECT_EQ(Persistent(a, pad1), 4);
  EXPECT_EQ(CheckLinksCounters(a, 0), 0);
  // Read back, the values unset count down as when they were set.
  reader->UnsetAttributeValue(target);
  EXPECT_EQ(Persistent(a, pad1), 3);
  EXPECT_EQ(CheckLinksCounters(a, 0), 0);
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(a));
  int32_t index = 0;
  ASSERT_EQ(manager->GetIndex(ZYLILinkableObject_var(pad1).Get(), index, ZYLFindIndexOnly), S_OK);
  // Three links are left, so a stored 7 must be found by the recount. This shows that the check
  // also works on values read from a file.
  ASSERT_EQ(SetPersistIndexCount(manager.Get(), index, 7), S_OK);
  EXPECT_EQ(CheckLinksCounters(a, 0), 1);
}

TEST_F(DocumentLinks, ListEntriesOfAnotherDocumentWaitForItAndAreBoundInPlace) {
  {
    ZYLMOExtTestPlugIn plugIn;
    ValuesAB ab = MakeValuesAB();
    ZYLSpecObject* local = ab._reader->Instanciate(ZYLUnicodeString("Local"));
    // B's two pads around an empty entry and one of A.
    ab._reader->SetSpecObject(ab._targets, ab._pad2);
    // A null is added as an entry of its own. The list thus holds Pad.2, nothing, Local and Pad.1,
    // and its size is 4.
    ab._reader->SetSpecObject(ab._targets, nullptr);
    ab._reader->SetSpecObject(ab._targets, local);
    ab._reader->SetSpecObject(ab._targets, ab._pad1);
    ASSERT_EQ(ab._reader->GetListSize(ab._targets), 4);
    // And a list of externals into B.
    ab._reader->SetExternalObject(ab._outsides, ab._pad1);
    ab._reader->SetExternalObject(ab._outsides, ab._pad2);
    // Two list entries and two externals point into B, which makes 4. The empty entry and the
    // feature of A add nothing.
    EXPECT_EQ(Persistent(ab._a, ab._pad1), 4);
    EXPECT_EQ(CheckLinksCounters(ab._a, 0), 0);
    SaveValuesAB(ab);
  }
  NewSession();
  ZYLMOExtTestPlugIn plugIn;
  ZYLBindParameters::ProhibitLoad();  // A alone
  ZYLDocument* a = Open(_pathA);
  ZYLSpecObject* reader = Named(Features(a), "Reader");
  ZYLSpecObject* local = Named(Features(a), "Local");
  ASSERT_NE(reader, nullptr);
  ZYLSpecAttribute* targets = reader->GetAttrKeyPtr(ZYLUnicodeString("Targets"));
  ASSERT_EQ(reader->GetListSize(targets), 4);
  // Positions 1 and 4 held the pads of B. Each must hold an unbound link, so that the entries
  // between them keep their positions.
  for (int position : {1, 4}) {
    ZYLSpecObject* waiting = reader->GetSpecObject(targets, position);
    ASSERT_NE(waiting, nullptr) << position;
    EXPECT_EQ(waiting->IsLoaded(), 0) << position;
  }
  EXPECT_EQ(reader->GetSpecObject(targets, 2), nullptr);
  EXPECT_EQ(reader->GetSpecObject(targets, 3), local);
  // Only the two feature entries have waiting records; the two listed externals add none to this
  // count.
  EXPECT_EQ(PendingRecords(), 2);
  EXPECT_EQ(CheckLinksCounters(a, 0), 0);  // the placeholders count as saved
  // The listed externals name their objects from the feature read.
  ZYLSpecAttribute* outsides = reader->GetAttrKeyPtr(ZYLUnicodeString("Outsides"));
  // The value object itself is taken, since asking the feature for an external would try to bind
  // it.
  auto* externals = dynamic_cast<ZYLSpecValListExternal*>(reader->GetOwnValRoot(outsides));
  ASSERT_NE(externals, nullptr);
  ASSERT_EQ(externals->GetListSize(), 2);
  for (int position : {1, 2}) {
    ASSERT_NE(externals->GetExternal(position), nullptr);
    EXPECT_EQ(externals->GetExternal(position)->GetOwner(), reader) << position;
  }
  ZYLBindParameters::ResetDefault();
  ZYLDocument* b = Open(_pathB);
  ZYLSpecObject* pad1 = Named(Features(b), "Pad.1");
  ZYLSpecObject* pad2 = Named(Features(b), "Pad.2");
  ASSERT_NE(pad1, nullptr);
  EXPECT_EQ(PendingRecords(), 0);
  // Each record must bind at its own position: Pad.2 comes back at 1 and Pad.1 at 4, with the
  // empty entry and Local untouched between them.
  EXPECT_EQ(reader->GetSpecObject(targets, 1), pad2);
  EXPECT_EQ(reader->GetSpecObject(targets, 2), nullptr);
  EXPECT_EQ(reader->GetSpecObject(targets, 3), local);
  EXPECT_EQ(reader->GetSpecObject(targets, 4), pad1);
  // The last argument is the position in the list, so this asks for the second external.
  EXPECT_EQ(reader->GetExternalObject(outsides, 0, 2), ZYLBaseUnknown_var(pad2));
  // Binding must also enter Reader among the features that point to the pad, as setting the value
  // directly would.
  const auto& pointing = pad1->GetInverseLinks();
  EXPECT_TRUE(std::any_of(pointing.begin(), pointing.end(),
                          [&](const ZYLSpecNamed::InverseLink& l) { return l._feature == reader; }));
  EXPECT_EQ(Persistent(a, pad1), 4);
  EXPECT_EQ(CheckLinksCounters(a, 0), 0);
  // Bound, the entries are given back as any other.
  reader->RemovePosition(targets, 4);
  EXPECT_EQ(Persistent(a, pad1), 3);
  EXPECT_EQ(CheckLinksCounters(a, 0), 0);
}

// The stream names both the reference and the startup of Copy. Here only the startup's name is
// spoiled, and the startup must then be taken from the bound reference.
TEST_F(DocumentLinks, AStartUpThatCannotBeBoundIsTheStartUpOfTheReference) {
  ZYLMOExtTestPlugIn plugIn;
  ZYLFeatContainer* featuresB = nullptr;
  NewPart(_pathB, featuresB);
  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp("LnkPad", "LnkPad", featuresB);
  ZYLSpecObject* pad = type->Instanciate(ZYLUnicodeString("Pad.1"));
  ZYLFeatContainer* featuresA = nullptr;
  ZYLDocument* a = NewPart(_pathA, featuresA);
  pad->Instanciate(ZYLUnicodeString("Copy"), featuresA);
  ZYLSpecNewStream writer;
  writer.SetContainer(featuresA);
  ZYLStreamArea* area = writer.WriteAll();
  ASSERT_NE(area, nullptr);
  // The startup's name made one that no object of B answers: the first byte
  // in which it differs from the reference's name is changed.
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(a));
  int32_t index = 0;
  _SEQUENCE_octet typeName, padName;
  ASSERT_EQ(manager->GetIndexLightName(type, index, typeName, ZYLFindIndexOnly), S_OK);
  ASSERT_EQ(manager->GetIndexLightName(pad, index, padName, ZYLFindIndexOnly), S_OK);
  uint32_t differ = 0;
  while (differ < typeName.length() && differ < padName.length() && typeName[differ] == padName[differ]) ++differ;
  // If the type's name were just the beginning of the pad's name, there would be no differing byte
  // to change, and the test could not go on.
  ASSERT_LT(differ, typeName.length());
  auto* bytes = static_cast<uint8_t*>(area->Get());
  // Looks for the whole type name in the raw stream and takes its first occurrence.
  uint8_t* found = std::search(bytes, bytes + area->length(), typeName.buffer(), typeName.buffer() + typeName.length());
  ASSERT_NE(found, bytes + area->length());
  // XOR with a nonzero value surely changes the byte, and the length stays the same, so the rest
  // of the stream reads as before. The pad's name differs here and is not the one altered.
  found[differ] ^= 0x5A;

  ZYLSession::SetCurrentDoc(a);  // its link table names B
  auto* alone = new ZYLFeatContainer;
  ZYLSpecNewStream reader;
  reader.SetContainer(alone);
  EXPECT_EQ(reader.ReadAll(area), 0);
  ZYLFreeStreamArea(area);
  ZYLSpecObject* copy = Named(alone, "Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetReferencePtr(), pad);
  // The startup is that of Pad.1. With it found, Copy is made as a LnkPad and not as a broken
  // feature.
  EXPECT_EQ(copy->GetStartUpPtr(), type);
  EXPECT_FALSE(copy->IsAKindOf("ZYLSpecObject_Broken"));
  EXPECT_TRUE(copy->IsAKindOf("LnkPad"));
  // The records are dropped before the container they were made for, each deletion shortening the
  // list until it is null.
  while (const std::vector<ZYLSpecModelRetrieve*>* list = ZYLSpecModelRetrieve::GetListOfModels())
    delete list->back();
  alone->Release();
}

// A feature untied from a feature of another document lets its feature
// values holding it become links that wait for that document; the other
// entries stay as they are.
TEST_F(DocumentLinks, UntieTurnsFeatureValuesHoldingTheTargetIntoLinks) {
  ZYLMOExtTestPlugIn plugIn;
  ValuesAB ab = MakeValuesAB();
  // A held open, as an editor holds it; B only through A's links.
  ZYLLockDocument(*ab._a);
  ZYLSpecObject* reader = ab._reader;
  reader->SetSpecObject(ab._target, ab._pad1);
  reader->SetSpecObject(ab._targets, ab._pad2);
  reader->SetSpecObject(ab._targets, ab._pad1);
  ZYLIUntie_var untie(reader);
  ASSERT_TRUE(untie);
  // Only the target is named. Reader has it in the single value and in list entry 2, so two links
  // and two records are expected.
  EXPECT_EQ(untie->Untie(ZYLBaseUnknown_var(ab._pad1)), S_OK);
  ZYLSpecObject* single = reader->GetSpecObjectPtr(ab._target, 0);
  ZYLSpecObject* second = reader->GetSpecObjectPtr(ab._targets, 2);
  ASSERT_TRUE(single && second);
  EXPECT_EQ(single->IsLoaded(), 0);
  EXPECT_EQ(second->IsLoaded(), 0);
  // This entry points into B as well, but to the other pad, so it must remain bound.
  EXPECT_EQ(reader->GetSpecObjectPtr(ab._targets, 1), ab._pad2);
  EXPECT_EQ(PendingRecords(), 2);
  EXPECT_EQ(CheckLinksCounters(ab._a, 0), 0);
  // B is still loaded, so this pass binds both links again without opening a file.
  RetrieveLoadedModels();
  EXPECT_EQ(PendingRecords(), 0);
  EXPECT_EQ(reader->GetSpecObjectPtr(ab._target, 0), ab._pad1);
  EXPECT_EQ(reader->GetSpecObjectPtr(ab._targets, 2), ab._pad1);
  EXPECT_EQ(CheckLinksCounters(ab._a, 0), 0);
}

// A reopened alone and saved while B is away keeps what points into B: the
// waiting reference, single value, list entries and externals are written
// back by name and bound when both come back.
TEST_F(DocumentLinks, AReopenedAloneAndSavedAgainKeepsItsValuesIntoB) {
  {
    ZYLMOExtTestPlugIn plugIn;
    ValuesAB ab = MakeValuesAB();
    // Adds a waiting reference to the values set on Reader, so that the save of A alone has links
    // of each kind to write.
    ab._pad1->Instanciate(ZYLUnicodeString("Copy"), ab._featuresA);
    ab._reader->SetSpecObject(ab._target, ab._pad1);
    ab._reader->SetSpecObject(ab._targets, ab._pad2);
    ab._reader->SetSpecObject(ab._targets, ab._pad1);
    ab._reader->SetExternalObject(ab._outsides, ab._pad2);
    SaveValuesAB(ab);
  }
  NewSession();
  {
    ZYLMOExtTestPlugIn plugIn;
    ZYLBindParameters::ProhibitLoad();  // A alone
    ZYLDocument* a = Open(_pathA);
    ZYLSpecObject* reader = Named(Features(a), "Reader");
    ASSERT_NE(reader, nullptr);
    EXPECT_GT(PendingRecords(), 0);
    // Saved over the same file while the links are unbound. The names they hold are all that can
    // be written, as no object of B is in memory.
    ZYLIPersistent_var(a)->SaveAs(_pathA.c_str(), 0);
    // Loading is allowed again before the last session, in which both documents are opened.
    ZYLBindParameters::ResetDefault();
  }
  NewSession();
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* b = Open(_pathB);
  ZYLDocument* a = Open(_pathA);
  ZYLSpecObject* pad1 = Named(Features(b), "Pad.1");
  ZYLSpecObject* pad2 = Named(Features(b), "Pad.2");
  ZYLSpecObject* reader = Named(Features(a), "Reader");
  ZYLSpecObject* copy = Named(Features(a), "Copy");
  ASSERT_NE(pad1, nullptr);
  ASSERT_NE(pad2, nullptr);
  ASSERT_NE(reader, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetReferencePtr(), pad1);
  ZYLSpecAttribute* target = reader->GetAttrKeyPtr(ZYLUnicodeString("Target"));
  ZYLSpecAttribute* targets = reader->GetAttrKeyPtr(ZYLUnicodeString("Targets"));
  ZYLSpecAttribute* outsides = reader->GetAttrKeyPtr(ZYLUnicodeString("Outsides"));
  // A file that has passed through a save without B must give back the very objects of B, at the
  // same list positions.
  EXPECT_EQ(reader->GetSpecObject(target), pad1);
  ASSERT_EQ(reader->GetListSize(targets), 2);
  EXPECT_EQ(reader->GetSpecObject(targets, 1), pad2);
  EXPECT_EQ(reader->GetSpecObject(targets, 2), pad1);
  EXPECT_EQ(reader->GetExternalObject(outsides, 0, 1), ZYLBaseUnknown_var(pad2));
  EXPECT_EQ(PendingRecords(), 0);
  EXPECT_EQ(CheckLinksCounters(a, 0), 0);
}

// The same values through one or two saves of A alone, then bound with B
// opened before or after A (A alone first, B then bound by its load).
TEST_F(DocumentLinks, ValuesIntoBSurviveRepeatedSavesOfAAloneInEitherOrder) {
  struct Case {
    int _aloneSaves;
    bool _bFirst;
  };
  // One save with B first is the test above. These cases add one save with B last, and two saves
  // in both orders.
  for (const Case c : {Case{1, false}, Case{2, true}, Case{2, false}}) {
    SCOPED_TRACE(::testing::Message() << c._aloneSaves << " save(s) of A alone, B " << (c._bFirst ? "first" : "last"));
    // Each round starts from an empty session and writes both files anew, so nothing saved by the
    // previous round counts.
    NewSession();
    {
      ZYLMOExtTestPlugIn plugIn;
      ValuesAB ab = MakeValuesAB();
      ab._pad1->Instanciate(ZYLUnicodeString("Copy"), ab._featuresA);
      ab._reader->SetSpecObject(ab._target, ab._pad1);
      ab._reader->SetSpecObject(ab._targets, ab._pad2);
      ab._reader->SetSpecObject(ab._targets, ab._pad1);
      ab._reader->SetExternalObject(ab._outsides, ab._pad2);
      SaveValuesAB(ab);
    }
    // Each pass reopens what the pass before it wrote, so a loss in the second save would show as
    // well.
    for (int save = 0; save < c._aloneSaves; ++save) {
      NewSession();
      ZYLMOExtTestPlugIn plugIn;
      ZYLBindParameters::ProhibitLoad();
      ZYLDocument* a = Open(_pathA);
      ZYLSpecObject* copy = Named(Features(a), "Copy");
      ASSERT_NE(copy, nullptr);
      ASSERT_NE(copy->GetReferencePtr(), nullptr);
      EXPECT_EQ(copy->GetReferencePtr()->IsLoaded(), 0);
      // The reference of Copy, the single value and two list entries make 4. The external has no
      // record, and a repeated save must not change the number.
      EXPECT_EQ(PendingRecords(), 4);
      EXPECT_EQ(CheckLinksCounters(a, 0), 0);
      ZYLIPersistent_var(a)->SaveAs(_pathA.c_str(), 0);
      ZYLBindParameters::ResetDefault();
    }
    NewSession();
    ZYLMOExtTestPlugIn plugIn;
    ZYLDocument* a = nullptr;
    ZYLDocument* b = nullptr;
    if (c._bFirst) {
      b = Open(_pathB);
      a = Open(_pathA);
    } else {
      // Without this, opening A could load B through its links, and the case with B last would not
      // be tested.
      ZYLBindParameters::ProhibitLoad();
      a = Open(_pathA);
      EXPECT_EQ(PendingRecords(), 4);
      ZYLBindParameters::ResetDefault();
      b = Open(_pathB);
    }
    ZYLSpecObject* pad1 = Named(Features(b), "Pad.1");
    ZYLSpecObject* pad2 = Named(Features(b), "Pad.2");
    ZYLSpecObject* reader = Named(Features(a), "Reader");
    ZYLSpecObject* copy = Named(Features(a), "Copy");
    ASSERT_NE(pad1, nullptr);
    ASSERT_NE(pad2, nullptr);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetReferencePtr(), pad1);
    ZYLSpecAttribute* targets = reader->GetAttrKeyPtr(ZYLUnicodeString("Targets"));
    EXPECT_EQ(reader->GetSpecObject(reader->GetAttrKeyPtr(ZYLUnicodeString("Target"))), pad1);
    ASSERT_EQ(reader->GetListSize(targets), 2);
    EXPECT_EQ(reader->GetSpecObject(targets, 1), pad2);
    EXPECT_EQ(reader->GetSpecObject(targets, 2), pad1);
    // The external has no waiting record, so it is asked for directly, to show that its name
    // survived the saves.
    EXPECT_EQ(reader->GetExternalObject(reader->GetAttrKeyPtr(ZYLUnicodeString("Outsides")), 0, 1),
              ZYLBaseUnknown_var(pad2));
    EXPECT_EQ(PendingRecords(), 0);
    EXPECT_EQ(CheckLinksCounters(a, 0), 0);
    // Saved bound, A reopened alone waits for the same four.
    ZYLIPersistent_var(a)->SaveAs(_pathA.c_str(), 0);
    NewSession();
    ZYLBindParameters::ProhibitLoad();
    ZYLDocument* again = Open(_pathA);
    EXPECT_EQ(PendingRecords(), 4);
    EXPECT_EQ(CheckLinksCounters(again, 0), 0);
    // Restored before the next round, which opens documents with loading allowed.
    ZYLBindParameters::ResetDefault();
  }
}

// The same replacement as by InstanciateBrokens_rec, here through the interface call, which
// returns its own list of handles.
TEST_F(DocumentLinks, BrokenFeaturesAreHandedBackAsANewListOfTheirReplacements) {
  SaveBoth();
  Close();
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("links session", session), S_OK);
  ZYLMOExtTestPlugIn plugIn;
  ZYLBindParameters::ProhibitLoad();
  ZYLDocument* a = Open(_pathA);
  ZYLFeatContainer* features = Features(a);
  ZYLSpecObject* copy = Named(features, "Copy");
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->IsAKindOf("ZYLSpecObject_Broken"));
  // B away: an empty list, the broken feature in its place.
  {
    // The caller owns the returned list, so it is held in a unique_ptr. The call gives an empty
    // list, not null, when nothing could be replaced.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> none(InstanciateBrokens(ZYLISpecObject_var(copy).Get()));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Size(), 0);
    EXPECT_EQ(Named(features, "Copy"), copy);
  }
  {
    // A null feature is answered in the same way, with an empty list that must also be freed.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> nothing(InstanciateBrokens(nullptr));
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(nothing->Size(), 0);
  }
  ZYLBindParameters::ResetDefault();
  ZYLDocument* b = Open(_pathB);
  ZYLSpecObject* pad = Named(Features(b), "Pad.1");
  ASSERT_NE(pad, nullptr);
  // The reference must be bound first: the type of the replacement is reached through it.
  ASSERT_EQ(copy->GetReferencePtr(), pad);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> made(InstanciateBrokens(ZYLISpecObject_var(copy).Get()));
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->Size(), 1);
  // Positions start at 1 here too. The handle is turned back into the feature below, to compare it
  // with the one found by name.
  ZYLISpecObject_var again((*made)[1]);
  ASSERT_TRUE(again);
  ZYLSpecObject* replacement = again->GetSpecObject();
  EXPECT_EQ(Named(features, "Copy"), replacement);
  EXPECT_FALSE(replacement->IsAKindOf("ZYLSpecObject_Broken"));
  EXPECT_EQ(replacement->GetReferencePtr(), pad);
  EXPECT_EQ(CheckLinksCounters(a, 0), 0);
}

// B, loaded only because A's links reach into it, goes when A is closed
// (the last document pointing at it). Features of both held through
// handles meanwhile are detached: every call through them answers without
// reaching a startup, reference or container that went.
TEST_F(DocumentLinks, HeldFeaturesOfDocumentsClosedTogetherAnswerDetached) {
  SaveBoth();
  NewSession();
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* a = Open(_pathA);
  ZYLSpecObject* copy = Named(Features(a), "Copy");
  ASSERT_NE(copy, nullptr);
  ZYLSpecObject* pad = copy->GetReference();  // loads B
  ASSERT_NE(pad, nullptr);
  ASSERT_NE(pad->GetFeatContainer(), nullptr);
  // The document is fetched while the pad still has its container; after the close the container
  // can no longer be asked.
  ZYLDocument* b = pad->GetFeatContainer()->GetDocument();
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b, a);
  // These handles keep both document objects in memory after the removal, so that IsNull can still
  // be asked of them.
  const ZYLBaseUnknown_var keepA(static_cast<ZYLBaseUnknown*>(a)), keepB(static_cast<ZYLBaseUnknown*>(b));
  const ZYLISpecObject_var heldPad(pad), heldCopy(copy);
  ASSERT_TRUE(heldPad);
  ASSERT_TRUE(heldCopy);
  // Only A is removed explicitly. B must follow because nothing else points at it.
  LifeCycleObject_var(static_cast<ZYLBaseUnknown*>(a))->remove(0);
  EXPECT_TRUE(a->IsNull());
  EXPECT_TRUE(b->IsNull()) << "B goes with the last document pointing at it";
  for (const ZYLISpecObject_var& held : {heldPad, heldCopy}) {
    EXPECT_FALSE(held->GetDisplayName().IsEmpty());
    // ZYLAdopt lets the handle take over the reference the call hands out, so the check itself
    // holds nothing longer than needed.
    EXPECT_FALSE(ZYLISpecObject_var(held->GetStartUp(), ZYLAdopt));
    EXPECT_FALSE(ZYLISpecObject_var(held->GetReference(), ZYLAdopt));
    EXPECT_FALSE(ZYLISpecObject_var(held->GetFather(), ZYLAdopt));
    EXPECT_FALSE(held->GetFeatContainer());
    // The result is not checked: it is enough that the call returns, though the startup it would
    // consult is gone.
    held->GetType();
  }
}

// Three documents in a chain: A holds an instance of B's Pad.1, whose type
// lies in D. Closing A takes B, then D, away; a held Pad.1, whose startup
// was D's, answers detached.
TEST_F(DocumentLinks, AHeldFeatureWhoseTypeWentWithAThirdDocumentAnswersDetached) {
  const std::string pathD = (_folder / "PartD.ZYLPart").string();
  {
    ZYLMOExtTestPlugIn plugIn;
    ZYLFeatContainer *featuresD = nullptr, *featuresB = nullptr, *featuresA = nullptr;
    ZYLDocument* d = NewPart(pathD, featuresD);
    ZYLDocument* b = NewPart(_pathB, featuresB);
    ZYLDocument* a = NewPart(_pathA, featuresA);
    ZYLSpecObject* type = ZYLSpecObject::CreateStartUp("LnkChain", "LnkChain", featuresD);
    // The type stays in D and the instance goes into B, so B depends on D just as A depends on B.
    ZYLSpecObject* pad = type->Instanciate(ZYLUnicodeString("Pad.1"), featuresB);
    pad->Instanciate(ZYLUnicodeString("Copy"), featuresA);
    // Saved from the end of the chain backwards, so each document is written after the one it
    // points at.
    ZYLIPersistent_var(d)->SaveAs(pathD.c_str(), 0);
    ZYLIPersistent_var(b)->SaveAs(_pathB.c_str(), 0);
    ZYLIPersistent_var(a)->SaveAs(_pathA.c_str(), 0);
  }
  NewSession();
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* a = Open(_pathA);
  ZYLSpecObject* copy = Named(Features(a), "Copy");
  ASSERT_NE(copy, nullptr);
  // Each step loads the next document: the reference brings B, and the startup asked for below
  // brings D.
  ZYLSpecObject* pad = copy->GetReference();
  ASSERT_NE(pad, nullptr);
  ZYLSpecObject* type = pad->GetStartUp();
  ASSERT_NE(type, nullptr);
  // An unbound link would also be non-null, so being loaded is what shows that D is really there.
  ASSERT_TRUE(type->IsLoaded());
  ZYLDocument* b = pad->GetFeatContainer()->GetDocument();
  ZYLDocument* d = type->GetFeatContainer()->GetDocument();
  ASSERT_NE(d, b);
  // Both documents are held so that they can still be asked after the close. The two features are
  // held likewise below.
  const ZYLBaseUnknown_var keepB(static_cast<ZYLBaseUnknown*>(b)), keepD(static_cast<ZYLBaseUnknown*>(d));
  const ZYLISpecObject_var heldPad(pad), heldCopy(copy);
  // Removing A leaves B without a document pointing at it, and the removal of B does the same to
  // D.
  LifeCycleObject_var(static_cast<ZYLBaseUnknown*>(a))->remove(0);
  EXPECT_TRUE(b->IsNull());
  EXPECT_TRUE(d->IsNull());
  for (const ZYLISpecObject_var& held : {heldPad, heldCopy}) {
    EXPECT_FALSE(held->GetDisplayName().IsEmpty());
    // The startup of the pad was in D, two documents away from the one closed. The held feature
    // must answer none instead of following the old pointer.
    EXPECT_FALSE(ZYLISpecObject_var(held->GetStartUp(), ZYLAdopt));
    held->GetType();
  }
}
