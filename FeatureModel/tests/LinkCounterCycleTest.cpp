// A document whose only link into another one is set, unset and set again,
// directly and through undo and redo: the link table's entry of the other
// document goes to 0 links on the way and must be found and counted again.
// The counters stay those that a recount gives, also after save and reopen.
#include "ZYLBindParameters.h"
#include "ZYLDocument.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkTables.h"
#include "ZYLILinkableObject.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLinkCounters.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLStorageManager.h"
#include "ZYLUndoDocument.h"

#include "FeatureFixture.h"
#include "PartFiles.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using namespace part_files;

class LinkCounterCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() /
              ("fmcycle_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    _pathA = (_folder / "CycleA.ZYLPart").string();
    _pathB = (_folder / "CycleB.ZYLPart").string();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("cycle session", session), S_OK);
  }
  void TearDown() override {
    Close();
    ZYLBindParameters::ResetDefault();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  static void Close() { EndSession("cycle session"); }
  static void NewSession() {
    Close();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("cycle session", session), S_OK);
  }
  // The persistent and session counters of the index through which A
  // reaches iPointed's document ({-1, -1} when A has none).
  static std::pair<int, int> Counters(ZYLDocument* iA, ZYLSpecObject* iPointed) {
    ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(iA));
    int32_t index = 0;
    if (FAILED(manager->GetIndex(ZYLILinkableObject_var(iPointed).Get(), index, ZYLFindIndexOnly)) || index <= 0)
      return {-1, -1};
    return {GetPersistIndexCount(manager.Get(), index), GetSessionIndexCount(manager.Get(), index)};
  }

  // B: "Pad.1" and "Pad.2" of a type "CyPad"; A: "Reader", whose feature
  // value "Target" is A's only link into B (none set yet). B is held open
  // as its editor would hold it: A's last link does not close it.
  void Make(bool iLock = true) {
    _b = NewPart(_pathB);
    if (iLock) _b->AddRefForLock();
    ZYLSpecObject* type = ZYLSpecObject::CreateStartUp("CyPad", "CyPad", Features(_b));
    _pad1 = type->Instanciate(ZYLUnicodeString("Pad.1"));
    _pad2 = type->Instanciate(ZYLUnicodeString("Pad.2"));
    _a = NewPart(_pathA);
    ZYLSpecObject* holder = ZYLSpecObject::CreateStartUp("CyHolder", "CyHolder", Features(_a));
    _target = holder->AddAttribute("Target", tk_specobject);
    _reader = holder->Instanciate(ZYLUnicodeString("Reader"));
  }
  void Save() {
    ZYLIPersistent_var(_b)->SaveAs(_pathB.c_str(), 0);
    ZYLIPersistent_var(_a)->SaveAs(_pathA.c_str(), 0);
  }
  // Reopens both documents (B first) in a new session.
  void Reopen() {
    NewSession();
    _b = Open(_pathB);
    _b->AddRefForLock();
    _a = Open(_pathA);
    _pad1 = Named(Features(_b), "Pad.1");
    _pad2 = Named(Features(_b), "Pad.2");
    _reader = Named(Features(_a), "Reader");
    ASSERT_NE(_pad1, nullptr);
    ASSERT_NE(_reader, nullptr);
    _target = _reader->GetAttrKeyPtr(ZYLUnicodeString("Target"));
  }
  // The counters of B's index agree with a recount, and are iPersistent.
  void Expect(int iPersistent, const char* iStep) {
    SCOPED_TRACE(iStep);
    EXPECT_EQ(CheckLinksCounters(_a, 0), 0);
    if (iPersistent > 0) {
      EXPECT_EQ(Counters(_a, _pad1), std::make_pair(iPersistent, iPersistent));
    }
  }

  std::filesystem::path _folder;
  std::string _pathA, _pathB;
  ZYLDocument* _a = nullptr;
  ZYLDocument* _b = nullptr;
  ZYLSpecObject* _pad1 = nullptr;
  ZYLSpecObject* _pad2 = nullptr;
  ZYLSpecObject* _reader = nullptr;
  ZYLSpecAttribute* _target = nullptr;
};

}  // namespace

TEST_F(LinkCounterCycle, TheOnlyLinkSetUnsetAndSetAgain) {
  ZYLMOExtTestPlugIn plugIn;
  Make();
  _reader->SetSpecObject(_target, _pad1);
  Expect(1, "set");
  _reader->UnsetAttributeValue(_target);
  Expect(0, "unset");
  _reader->SetSpecObject(_target, _pad1);
  EXPECT_EQ(_reader->GetSpecObject(_target), _pad1);
  Expect(1, "set again");
  // Another object of B, then back: the same index throughout.
  _reader->SetSpecObject(_target, _pad2);
  Expect(1, "another object");
  _reader->UnsetAttributeValue(_target);
  _reader->SetSpecObject(_target, _pad2);
  Expect(1, "the other set again");
  Save();
  Reopen();
  EXPECT_EQ(_reader->GetSpecObject(_target), _pad2);
  Expect(1, "reopened");
  _reader->UnsetAttributeValue(_target);
  Expect(0, "unset after reopening");
  Save();  // the entry without links is left out of the file, not out of the table
  _reader->SetSpecObject(_target, _pad1);
  Expect(1, "set after reopening");
  Save();
  Reopen();
  EXPECT_EQ(_reader->GetSpecObject(_target), _pad1);
  Expect(1, "reopened twice");
}

TEST_F(LinkCounterCycle, TheOnlyLinkThroughUndoAndRedo) {
  {
    ZYLMOExtTestPlugIn plugIn;
    Make();
    ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(_a);
    ASSERT_NE(undo, nullptr);
    const int32_t set = undo->NewTransaction();
    _reader->SetSpecObject(_target, _pad1);
    Expect(1, "set");
    const int32_t unset = undo->NewTransaction();
    _reader->UnsetAttributeValue(_target);
    Expect(0, "unset");
    undo->AbortTransaction(unset);
    Expect(1, "unset undone");
    undo->AbortTransaction(set);
    Expect(0, "set undone");
    undo->RedoTransaction(set);
    Expect(1, "set redone");
    undo->RedoTransaction(unset);
    Expect(0, "unset redone");
    undo->AbortTransaction(unset);
    EXPECT_EQ(_reader->GetSpecObject(_target), _pad1);
    Expect(1, "unset undone again");
    Save();
  }
  ZYLMOExtTestPlugIn plugIn;
  Reopen();
  EXPECT_EQ(_reader->GetSpecObject(_target), _pad1);
  Expect(1, "reopened");
}

namespace {
// The pairs of iPointed's inverse attribute links that name iFeature.
int PairsFrom(ZYLSpecNamed* iPointed, ZYLSpecObject* iFeature) {
  int count = 0;
  for (const ZYLSpecNamed::InverseLink& link : iPointed->GetInverseLinks())
    if (link._feature == iFeature) ++count;
  return count;
}
}  // namespace

TEST_F(LinkCounterCycle, RemovingAnAttributeAndUndoingItGivesBackWhatItTook) {
  ZYLMOExtTestPlugIn plugIn;
  Make();
  ZYLSpecObject* local = ZYLSpecObject::CreateStartUp("CyLocal", "CyLocal", Features(_a))->Instanciate("Local");
  ZYLSpecAttribute* length = _reader->AddAttribute("Length", tk_real);
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(_a);
  ASSERT_NE(undo, nullptr);
  struct Row {
    const char* _what;
    ZYLSpecNamed* _pointed;  // the attribute's reference object
    int _kind;
    bool _value;  // the reader's value points to it too
  } rows[] = {
      {"a feature of the same document", local, tk_specobject, true},
      {"a feature of another document", _pad1, tk_specobject, true},
      {"the feature only as reference object", _pad2, tk_specobject, false},
      {"an attribute it is the alias of", length, tk_real, false},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row._what);
    ZYLSpecAttribute* attribute = _reader->AddAttribute(("Ref" + std::to_string(++n)).c_str(), row._kind);
    attribute->SetReferenceImpl(row._pointed);
    if (row._value) _reader->SetSpecObject(attribute, static_cast<ZYLSpecObject*>(row._pointed));
    const int pairs = PairsFrom(row._pointed, _reader);
    const std::pair<int, int> counters = Counters(_a, _pad1);
    auto same = [&](const char* iStep, int iPairs) {
      SCOPED_TRACE(iStep);
      EXPECT_EQ(PairsFrom(row._pointed, _reader), iPairs);
      EXPECT_EQ(CheckLinksCounters(_a, 0), 0);
    };
    const int32_t removal = undo->NewTransaction();
    _reader->RemoveAttribute(attribute);
    const int removed = PairsFrom(row._pointed, _reader);
    EXPECT_LE(removed, pairs);
    same("removed", removed);
    undo->AbortTransaction(removal);
    same("undone", pairs);
    EXPECT_EQ(Counters(_a, _pad1), counters);
    undo->RedoTransaction(removal);
    same("redone", removed);
    undo->AbortTransaction(removal);
    same("undone again", pairs);
    EXPECT_EQ(Counters(_a, _pad1), counters);
    EXPECT_EQ(_reader->GetAttrKeyPtr(attribute->GetName()), attribute);
    if (row._value) {
      EXPECT_EQ(_reader->GetSpecObject(attribute), row._pointed);
    }
  }
}

TEST_F(LinkCounterCycle, TheOnlyLinkWaitingForItsDocument) {
  {
    ZYLMOExtTestPlugIn plugIn;
    Make();
    _reader->SetSpecObject(_target, _pad1);
    Save();
  }
  NewSession();
  ZYLMOExtTestPlugIn plugIn;
  ZYLBindParameters::ProhibitLoad();  // A alone: its value waits for B
  _a = Open(_pathA);
  _reader = Named(Features(_a), "Reader");
  ASSERT_NE(_reader, nullptr);
  _target = _reader->GetAttrKeyPtr(ZYLUnicodeString("Target"));
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(_a);
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(CheckLinksCounters(_a, 0), 0);
  const int32_t unset = undo->NewTransaction();
  _reader->UnsetAttributeValue(_target);
  EXPECT_EQ(CheckLinksCounters(_a, 0), 0);
  undo->AbortTransaction(unset);  // the placeholder comes back
  EXPECT_EQ(CheckLinksCounters(_a, 0), 0);
  undo->RedoTransaction(unset);
  EXPECT_EQ(CheckLinksCounters(_a, 0), 0);
  undo->AbortTransaction(unset);
  EXPECT_EQ(CheckLinksCounters(_a, 0), 0);
  ZYLBindParameters::ResetDefault();
  _b = Open(_pathB);
  _b->AddRefForLock();
  _pad1 = Named(Features(_b), "Pad.1");
  ASSERT_NE(_pad1, nullptr);
  EXPECT_EQ(_reader->GetSpecObject(_target), _pad1);
  Expect(1, "bound");
  _reader->UnsetAttributeValue(_target);
  Expect(0, "bound and unset");
  _reader->SetSpecObject(_target, _pad1);
  Expect(1, "bound and set again");
  Save();
  Reopen();
  EXPECT_EQ(_reader->GetSpecObject(_target), _pad1);
  Expect(1, "reopened");
}
