// Undo and redo in a document whose values pointed to features of a second
// document that has closed since: the records bring the value back as a
// link to the feature gone (as a reopened document holds it while the
// pointed one is not loaded), never the feature itself.
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLink.h"
#include "ZYLStorageManager.h"
#include "ZYLUndoDocument.h"

namespace {

class UndoAcrossDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("undo across session", session), S_OK);
    _a = NewPart("/tmp/undo_across_A.ZYLPart", _featuresA);
    _b = NewPart("/tmp/undo_across_B.ZYLPart", _featuresB);
    ASSERT_NE(_featuresA, nullptr);
    ASSERT_NE(_featuresB, nullptr);
    _undo = ZYLUndoDocument::GetUndoManager(_a);
    ASSERT_NE(_undo, nullptr);
    ZYLSpecObject* readerType = StartUp("UaReader", _featuresA);
    _seen = readerType->AddAttribute("Seen", tk_specobject);
    _listed = readerType->AddAttribute("Listed", tk_list, tk_specobject);
    _reader = readerType->Instanciate(ZYLUnicodeString("Reader"));
    _localType = StartUp("UaLocal", _featuresA);
    _local = _localType->Instanciate(ZYLUnicodeString("Local"));
    _target = StartUp("UaTarget", _featuresB)->Instanciate(ZYLUnicodeString("Target"));
  }
  void TearDown() override {
    if (ZYLSession::GetPtrSession()) Delete_Session("undo across session", 0, 0);
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
  }
  static ZYLDocument* NewPart(const char* iPath, ZYLFeatContainer*& oFeatures) {
    ZYLDocument* document = ZYLDocument::Create("ZYLPart", iPath);
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(root);
    ZYLIFeatPlug_var plug(static_cast<ZYLBaseUnknown*>(root));
    oFeatures = plug ? plug->GetFeatContainer() : nullptr;
    return document;
  }
  static ZYLSpecObject* StartUp(const char* iType, ZYLFeatContainer* iContainer) {
    return ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), iContainer);
  }
  // Whether the session still holds the document (compared by address).
  static bool IsOpen(const ZYLDocument* iDocument) {
    const ZYLListPtrZYLDocument* documents = ListDocuments();
    if (!documents) return false;
    for (ZYLDocument* d : *documents)
      if (d == iDocument) return true;
    return false;
  }
  // The object at a position of the reader's value, checked to be a link
  // (not a feature) naming an object of the document closed.
  void ExpectLinkAt(ZYLSpecAttribute* iKey, int iPosition) {
    ZYLSpecObject* held = _reader->GetSpecObjectPtr(iKey, iPosition);
    ASSERT_NE(held, nullptr) << "the value names nothing";
    auto* link = dynamic_cast<ZYLSpecLink*>(held);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->IsLoaded(), 0);
    EXPECT_NE(link->GetObjectName().length(), 0u);
  }

  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _a = nullptr;
  ZYLDocument* _b = nullptr;
  ZYLFeatContainer* _featuresA = nullptr;
  ZYLFeatContainer* _featuresB = nullptr;
  ZYLUndoDocument* _undo = nullptr;
  ZYLSpecAttribute* _seen = nullptr;
  ZYLSpecAttribute* _listed = nullptr;
  ZYLSpecObject* _reader = nullptr;
  ZYLSpecObject* _localType = nullptr;
  ZYLSpecObject* _local = nullptr;
  ZYLSpecObject* _target = nullptr;
};

// The value pointed into B, then elsewhere: with the last value of A that
// pointed into it, B closes (nothing else held it open). Undoing the change
// brings a link back; redo and undo go on alternating between the local
// feature and the link.
TEST_F(UndoAcrossDocuments, AnUndoAfterThePointedDocumentClosedGivesALink) {
  const int32_t t1 = _undo->NewTransaction();
  _reader->SetSpecObject(_seen, _target);
  _reader->SetSpecObject(_listed, _local);
  _reader->SetSpecObject(_listed, _target);
  ASSERT_EQ(_reader->GetSpecObjectPtr(_seen), _target);
  const int32_t t2 = _undo->NewTransaction();
  _reader->SetSpecObject(_seen, _local);
  ASSERT_TRUE(IsOpen(_b));  // still pointed to by the list
  _reader->RemovePosition(_listed, 2);
  ASSERT_EQ(_reader->GetListSize(_listed), 1);
  ASSERT_FALSE(IsOpen(_b));
  ASSERT_TRUE(IsOpen(_a));

  _undo->AbortTransaction(t2);
  ExpectLinkAt(_seen, 0);
  ASSERT_EQ(_reader->GetListSize(_listed), 2);
  EXPECT_EQ(_reader->GetSpecObjectPtr(_listed, 1), _local);
  ExpectLinkAt(_listed, 2);
  _undo->RedoTransaction(t2);
  EXPECT_EQ(_reader->GetSpecObjectPtr(_seen), _local);
  EXPECT_EQ(_reader->GetListSize(_listed), 1);
  _undo->AbortTransaction(t2);
  ExpectLinkAt(_seen, 0);
  // Further back: the value had none.
  _undo->AbortTransaction(t1);
  EXPECT_EQ(_reader->GetSpecObjectPtr(_seen), nullptr);
  _undo->RedoTransaction(t1);
  ExpectLinkAt(_seen, 0);
}

// A change undone lets B close: its redo gives the link.
TEST_F(UndoAcrossDocuments, ARedoAfterThePointedDocumentClosedGivesALink) {
  const int32_t t1 = _undo->NewTransaction();
  _reader->SetSpecObject(_seen, _target);
  _undo->AbortTransaction(t1);
  ASSERT_EQ(_reader->GetSpecObjectPtr(_seen), nullptr);
  ASSERT_FALSE(IsOpen(_b));
  _undo->RedoTransaction(t1);
  ExpectLinkAt(_seen, 0);
  _undo->AbortTransaction(t1);
  EXPECT_EQ(_reader->GetSpecObjectPtr(_seen), nullptr);
}

// While B stays open (the list still points into it), undo and redo give
// B's feature itself.
TEST_F(UndoAcrossDocuments, WhileThePointedDocumentIsOpenUndoGivesTheFeature) {
  _undo->NewTransaction();
  _reader->SetSpecObject(_seen, _target);
  _reader->SetSpecObject(_listed, _target);
  const int32_t t2 = _undo->NewTransaction();
  _reader->SetSpecObject(_seen, _local);
  ASSERT_TRUE(IsOpen(_b));
  _undo->AbortTransaction(t2);
  EXPECT_EQ(_reader->GetSpecObjectPtr(_seen), _target);
  _undo->RedoTransaction(t2);
  EXPECT_EQ(_reader->GetSpecObjectPtr(_seen), _local);
}

// A reference into B given back: B closes; undoing that gives the instance
// a link as its reference (counted, as after a reopen), redoing gives back
// its own reference.
TEST_F(UndoAcrossDocuments, AReferenceIntoAClosedDocumentComesBackAsALink) {
  _undo->NewTransaction();
  _local->SetReferenceImpl(_target);
  ASSERT_EQ(_local->GetReferencePtr(), _target);
  const int32_t t2 = _undo->NewTransaction();
  _local->SetReferenceImpl(_localType);
  ASSERT_FALSE(IsOpen(_b));
  _undo->AbortTransaction(t2);
  auto* link = dynamic_cast<ZYLSpecLink*>(_local->GetReferencePtr());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->IsLoaded(), 0);
  _undo->RedoTransaction(t2);
  EXPECT_EQ(_local->GetReferencePtr(), _localType);
}

}  // namespace
