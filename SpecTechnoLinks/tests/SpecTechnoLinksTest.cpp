// Techno links between features of part documents in one folder: the path
// a feature writes to a feature of another document, solved back with that
// document closed, and the answers when it may not be opened or is gone.
#include "SpecTechnoFixture.h"
#include "ZYLBindParameters.h"
#include "ZYLDocumentServices.h"
#include "ZYLISpecObject.h"
#include "ZYLITechnoLinkable.h"
#include "ZYLTechnoFile.h"
#include "ZYLTechnoLinkServices.h"

#include <filesystem>
#include <fstream>

namespace {
class SpecTechnoLinks : public SpecTechnoTest {
 protected:
  void SetUp() override {
    SpecTechnoTest::SetUp();
    _a = Open(WritePart("a.part", {"N1"}));
    _bPath = WritePart("b.part", {"N0", "N2"});
    _b = Open(_bPath);
    ASSERT_NE(_a, nullptr);
    ASSERT_NE(_b, nullptr);
    _f1 = ZYLITechnoLinkable_var(Feature(_a, "N1"));
    _f2 = ZYLITechnoLinkable_var(Feature(_b, "N2"));
    ASSERT_TRUE(_f1);
    ASSERT_TRUE(_f2);
  }
  void CloseB() {
    // The reference on N2 is dropped before its document is removed, so the fixture keeps no
    // pointer into a closed document. Tests that call this must not use _f2 or _b afterwards.
    _f2 = NULL_var;
    ASSERT_EQ(ZYLDocumentServices::Remove(_b), S_OK);
    _b = nullptr;
    ASSERT_FALSE(InSession(_bPath));
  }
  ZYLBaseUnknown_var Solve(const char* iName) {
    ZYLBaseUnknown* found = nullptr;
    // The result code is left aside: found starts as null and callers test the object alone.
    // ZYLAdopt takes over the reference that came with it, so no Release is needed.
    SolveTechnoLink(_f1, ZYLUnicodeString(iName), IID_ZYLISpecObject, found);
    return ZYLBaseUnknown_var(found, ZYLAdopt);
  }
  static std::string NameOf(const ZYLBaseUnknown_var& iObject) {
    const ZYLISpecObject_var feature(iObject.Get());
    return feature ? feature->GetName().ConvertToChar() : std::string("<none>");
  }

  ZYLDocument* _a = nullptr;
  ZYLDocument* _b = nullptr;
  std::string _bPath;
  ZYLITechnoLinkable_var _f1;
  ZYLITechnoLinkable_var _f2;
};

// Read from N1: FeatCont is the container of a.part, the first ".." its techno file and the second
// ".." the folder. From there b.part is the file, RootContainer its feature container and N2 the
// feature.
constexpr const char* kLink = "default:FeatCont!..!..!b.part!RootContainer!N2";
}  // namespace

TEST_F(SpecTechnoLinks, ALinkBetweenDocumentsClimbsToTheFolderAndDescends) {
  ZYLUnicodeString name;
  CreateTechnoLink(_f1, _f2, name);
  EXPECT_EQ(std::string(name.ConvertToChar()), kLink);
  const ZYLBaseUnknown_var found = Solve(kLink);
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->IsEqual(_f2));
}

TEST_F(SpecTechnoLinks, TheLinkSolvesWithTheTargetDocumentClosed) {
  CloseB();
  const ZYLBaseUnknown_var found = Solve(kLink);
  ASSERT_TRUE(found);
  EXPECT_EQ(NameOf(found), "N2");
  EXPECT_TRUE(InSession(_bPath)) << "b.part was opened";
  ZYLDocument* reopened = nullptr;
  ASSERT_EQ(ZYLDocumentServices::GetDocumentInSession(ZYLUnicodeString(_bPath.c_str()), reopened), S_OK);
  // The reopened document has new objects, so the feature is looked up again. Implementations are
  // compared because two pointers to one object may stand for different interfaces.
  EXPECT_EQ(Feature(reopened, "N2")->GetImpl(0), found->GetImpl(0));
}

TEST_F(SpecTechnoLinks, UnderProhibitLoadAClosedDocumentIsNotOpened) {
  CloseB();
  // Must come after CloseB and before solving, so that the only way to N2 would be to load b.part.
  ZYLBindParameters::ProhibitLoad();
  ZYLBaseUnknown_var found;
  EXPECT_NO_THROW(found = Solve(kLink));
  EXPECT_FALSE(found);
  EXPECT_FALSE(InSession(_bPath));
}

TEST_F(SpecTechnoLinks, ADeletedOrUnopenableFileNamesNothing) {
  CloseB();
  std::filesystem::remove(_bPath);
  ZYLBaseUnknown_var gone;
  EXPECT_NO_THROW(gone = Solve(kLink));
  EXPECT_FALSE(gone);
  // A file of no registered document type: the object modeler's link
  // error stays inside the techno links.
  std::ofstream(Path("c.zzz")) << "N2\n";
  EXPECT_FALSE(Solve("default:FeatCont!..!..!c.zzz!RootContainer!N2"));
  // The same link goes through the interface directly, so that GetObject is checked for exceptions
  // as well as SolveTechnoLink.
  ZYLBaseUnknown* found = nullptr;
  EXPECT_NO_THROW(found = _f1->GetObject(ZYLUnicodeString("default:FeatCont!..!..!c.zzz!RootContainer!N2"),
                                         IID_ZYLISpecObject));
  EXPECT_EQ(found, nullptr);
}

// In a link, "N2!x" would read as two steps, N2 and then x, so no link is written. The initial
// "prefix" shows that the output is emptied and not just left alone.
TEST_F(SpecTechnoLinks, AFeatureNamedWithASeparatorIsNotLinked) {
  ZYLSpecObject* odd = Feature(_b, "N0");
  ASSERT_NE(odd, nullptr);
  odd->SetName(ZYLUnicodeString("N2!x"));
  ZYLUnicodeString name("prefix");
  CreateTechnoLink(_f1, ZYLITechnoLinkable_var(odd), name);
  EXPECT_EQ(std::string(name.ConvertToChar()), "");
}

// N0 and N2 share a container, so the climb stops there and one step leads down to N2. When the
// target is the container itself, the link ends at FeatCont.
TEST_F(SpecTechnoLinks, InsideOneDocumentTheLinkStaysInTheContainer) {
  ZYLSpecObject* n0 = Feature(_b, "N0");
  ZYLUnicodeString name;
  CreateTechnoLink(ZYLITechnoLinkable_var(n0), _f2, name);
  EXPECT_EQ(std::string(name.ConvertToChar()), "default:FeatCont!N2");
  ZYLUnicodeString up;
  CreateTechnoLink(_f2, ZYLITechnoLinkable_var(FeaturesOfDocument(_b)), up);
  EXPECT_EQ(std::string(up.ConvertToChar()), "default:FeatCont");
}

// Listing below a file opens its document when it is not in the session.
TEST_F(SpecTechnoLinks, AFileListsItsFolderAndTheRootContainerOfItsDocument) {
  CloseB();
  ZYLITechnoLinkable_var file(CreateTechnoFile(_bPath.c_str(), IID_ZYLITechnoLinkable), ZYLAdopt);
  ASSERT_TRUE(file);
  ZYLListPtrZYLBaseUnknown listed;
  // The two entries are the folder, named "..", and the root container of the document.
  ASSERT_EQ(file->ListNamedObjects(listed, IID_ZYLITechnoLinkable), 2);
  ZYLUnicodeString first, second;
  file->GetName(listed[1], first);
  file->GetName(listed[2], second);
  EXPECT_EQ(std::string(first.ConvertToChar()), "..");
  EXPECT_EQ(std::string(second.ConvertToChar()), "RootContainer");
  ZYLDocument* reopened = nullptr;
  ASSERT_EQ(ZYLDocumentServices::GetDocumentInSession(ZYLUnicodeString(_bPath.c_str()), reopened), S_OK);
  EXPECT_EQ(listed[2]->GetImpl(0), reopened->ListContainer()[1]->GetImpl(0));
  // The list does not release its entries, and each carries a reference for the caller.
  for (int i = 1; i <= listed.Size(); ++i) listed[i]->Release();
}
