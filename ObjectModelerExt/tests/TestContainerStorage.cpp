// The storage of containers in their document's compound file: the stream
// of an applicative container seen by an outside reader, loads on demand
// under partial load, empty streams, aliases, and time stamps that rise to
// every container above.
#include "ZYLContainerStgExt.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtFixture.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLRunTool.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace {

// Tests what becomes of the containers' streams when a document is saved to a compound file and
// read again. SetUp builds a four-container tree and gives the applicative container a text;
// Reload saves it, deletes the models and loads the file into a new document, so the later checks
// see what the file gave back. After a Reload the plugs kept by SetUp no longer stand for the
// document, and the tests go on with the container that Reload returned. The alias, time stamp and
// in-model tests work on the tree in memory and save nothing.
const char* const kGsf = "/usr/bin/gsf";
const char* const kPython = "/usr/bin/python3";

class ContainerStorage : public ZYLMOExtTest {
 protected:
  // A document: root {compound {applicative {inner}}}.
  void SetUp() override {
    ZYLMOExtTest::SetUp();
    _document = ZYLDocument::Create("TestMODoc", "");
    _root = NewRoot();
    _document->AddContainerToDocument(_root);
    _compound = ZYLMOPlug::CreateContainer("ZYLCompoundCont", _root, 1, "ZYLContainer");
    _applicative = NewChild(_compound);
    _inner = NewChild(_applicative);
    StreamOf(_applicative)->_text = "applicative";
  }
  // Saves, drops every model and loads the file into a new document; the
  // applicative container of that document (counted), or empty.
  ZYLBaseUnknown_var Reload(const std::string& iPath) {
    // A failed save, a failed load and a compound container without exactly one member all give
    // the empty result, so callers assert on it before using it.
    if (SaveDoc(iPath.c_str(), _document) != 0) return ZYLBaseUnknown_var();
    // With the old models gone, the text found after the load can only have come from the file.
    ZYLMOModel::DeleteAll();
    _document = ZYLDocument::Create("TestMODoc", "");
    if (LoadDoc(iPath.c_str(), _document) != 0) return ZYLBaseUnknown_var();
    ZYLIContainer_var compound(_document->GetCompoundContainer().Get());
    ZYLMembersHolder members(compound ? compound->ListMembers("ZYLIContainer") : nullptr);
    if (!members || members->length() != 1) return ZYLBaseUnknown_var();
    return ZYLBaseUnknown_var((*members)[0]);
  }
  std::string StreamName() const {
    // Built from the identifier of _applicative, so it must be asked for while that container
    // exists, before the models are deleted.
    return "Cont_" + BuildNameFromUuid(*ZYLIUuid_var(_applicative)->GetUuid()).Std();
  }
  ZYLDocument* _document = nullptr;
  ZYLMOPlug* _root = nullptr;
  ZYLMOPlug* _compound = nullptr;
  ZYLMOPlug* _applicative = nullptr;
  ZYLMOPlug* _inner = nullptr;
};

TEST_F(ContainerStorage, OutsideReaderSeesTheContainerStream) {
  if (::access(kGsf, X_OK) != 0) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  const std::string path = PathOf("outside.TestMODoc");
  const std::string name = StreamName();
  ASSERT_EQ(SaveDoc(path.c_str(), _document), 0);
  std::string out;
  ASSERT_EQ(ZYLRunTool({kGsf, "list", path}, out), 0) << out;
  // "f <size> <storage>/.../Cont_<identifier>": a stream in a sub-storage.
  bool found = false;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    // Besides dropping other entries, the size test makes the access to the next-to-last word
    // below valid.
    if (words.size() < 3 || words.front() != "f") continue;
    const std::string& last = words.back();
    // The name must be strictly shorter than the path, or the index of the character before it
    // would fall below zero. That character being a slash shows that the name fills the whole last
    // part of the path. The next-to-last word is the size: "applicative" has 11 characters.
    if (last.size() > name.size() && last.compare(last.size() - name.size(), name.size(), name) == 0 &&
        last[last.size() - name.size() - 1] == '/' && words[words.size() - 2] == "11")
      found = true;
  }
  EXPECT_TRUE(found) << out;
  if (::access(kPython, X_OK) != 0 || ZYLRunTool({kPython, "-c", "import olefile"}, out) != 0)
    GTEST_SKIP() << "olefile (python3-olefile) is not installed";
  // With -c, argv[1] is the path and argv[2] the stream name. The script keeps the entries whose
  // last part equals the name and prints them joined with slashes.
  ASSERT_EQ(ZYLRunTool({kPython, "-c",
                        "import olefile,sys\no=olefile.OleFileIO(sys.argv[1])\n"
                        "print([b'/'.join(x.encode() for x in p).decode() for p in o.listdir() if p[-1]==sys.argv[2]])",
                        path, name},
                       out),
            0)
      << out;
  EXPECT_NE(out.find(name), std::string::npos) << out;
}

TEST_F(ContainerStorage, PartialLoadLoadsOnTheFirstListingOfOtherMembers) {
  // The test depends on partial load being on: that is what leaves the applicative container
  // unloaded after Reload.
  ASSERT_EQ(ActivePartialLoad, 1);
  ZYLBaseUnknown_var applicative = Reload(PathOf("partial.TestMODoc"));
  ASSERT_TRUE(!!applicative);
  ZYLIPersistStorage_var storage(applicative.Get());
  // The answer reads the other way round from the name: 1 while the content is still only in the
  // file, 0 once it has been loaded.
  EXPECT_EQ(storage->IsLoaded(), 1);
  ZYLIContainer_var container(applicative.Get());
  ZYLMembersHolder(container->ListMembers("ZYLIContainer"));
  EXPECT_EQ(storage->IsLoaded(), 1) << "listing sub-containers loads nothing";
  // Asking for an interface other than ZYLIContainer is what triggers the load; no call to Load is
  // made before the text is checked.
  ZYLMembersHolder streams(container->ListMembers("ZYLIStream"));
  EXPECT_EQ(storage->IsLoaded(), 0);
  EXPECT_EQ(StreamOf(applicative)->_text, "applicative");
  EXPECT_EQ(storage->Load(nullptr), 0) << "loaded once";
}

TEST_F(ContainerStorage, EmptyStreamIsNotUnstreamed) {
  StreamOf(_applicative)->_text.clear();
  ZYLBaseUnknown_var applicative = Reload(PathOf("empty.TestMODoc"));
  ASSERT_TRUE(!!applicative);
  // A marker: had Load passed an area to UnStream, this text would have been replaced and the
  // recorded area length set.
  StreamOf(applicative)->_text = "untouched";
  EXPECT_EQ(ZYLIPersistStorage_var(applicative.Get())->Load(nullptr), 0);
  EXPECT_EQ(StreamOf(applicative)->_text, "untouched");
  EXPECT_EQ(StreamOf(applicative)->_lastAreaLength, 0u);
}

// A container whose stream did not read is not written in place of its
// stored stream: a save to a new file that would not copy the stored file
// is refused, one over its own file keeps the stored stream.
TEST_F(ContainerStorage, ContainerThatFailedToReadKeepsItsStoredStream) {
  const std::string path = PathOf("failed.TestMODoc");
  ZYLBaseUnknown_var applicative = Reload(path);
  ASSERT_TRUE(!!applicative);
  // The answer is static, shared by the TestStreamCont objects, so it is set for this one Load and
  // put back before another container is read.
  TestStreamCont::_unstreamAnswer = E_FAIL;
  EXPECT_NE(ZYLIPersistStorage_var(applicative.Get())->Load(nullptr), 0);
  TestStreamCont::_unstreamAnswer = 0;
  // Emptied so that memory and file differ. If the save in place wrote the container from memory,
  // the last check would find an empty text instead of "applicative".
  StreamOf(applicative)->_text.clear();

  const int32_t partial = ActivePartialLoad;
  // With partial load off, the save to another file is the refused case. The old value is put back
  // before the save in place, which must succeed.
  ActivePartialLoad = 0;
  const std::string other = PathOf("other.TestMODoc");
  EXPECT_EQ(SaveDoc(other.c_str(), _document), 1);
  EXPECT_FALSE(std::filesystem::exists(other));
  ActivePartialLoad = partial;
  EXPECT_EQ(SaveDoc(path.c_str(), _document), 0);

  // Reload would save once more before loading, so its loading half is repeated here to read the
  // file just as the save above left it.
  ZYLMOModel::DeleteAll();
  _document = ZYLDocument::Create("TestMODoc", "");
  ASSERT_EQ(LoadDoc(path.c_str(), _document), 0);
  ZYLIContainer_var compound(_document->GetCompoundContainer().Get());
  ZYLMembersHolder members(compound ? compound->ListMembers("ZYLIContainer") : nullptr);
  ASSERT_TRUE(members && members->length() == 1);
  ZYLBaseUnknown_var back((*members)[0]);
  EXPECT_EQ(ZYLIPersistStorage_var(back.Get())->Load(nullptr), 0);
  EXPECT_EQ(StreamOf(back)->_text, "applicative");
}

TEST_F(ContainerStorage, ContainerInTheModelNeedsNoFile) {
  auto* root = StreamOf(_root);
  ASSERT_EQ(root, nullptr) << "the root streams nothing";
  // Placed directly under the root, not under the compound container, so PutStreamInZYLMO writes
  // its stream into a block of the model. Load then succeeds although the document was never
  // saved.
  ZYLMOPlug* streamed = NewChild(_root);
  StreamOf(streamed)->_text = "in the model";
  ASSERT_EQ(PutStreamInZYLMO(_document), 0);
  ZYLContainerStgExt* ext = ZYLContainerStgExt::Of(streamed);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->Load(nullptr), 0);
}

TEST_F(ContainerStorage, AliasAndUserIdentifier) {
  ZYLIAlias_var alias(_applicative);
  ZYLIUserId_var user(_applicative);
  ASSERT_TRUE(alias && user);
  EXPECT_EQ(user->GetUserId().Std(), "TestStreamCont") << "the class name by default";
  alias->SetAlias(ZYLUnicodeString("Housing"));
  EXPECT_EQ(alias->GetAlias().Std(), "Housing");
  alias->SetAlias(ZYLUnicodeString(""));
  EXPECT_EQ(alias->GetAlias().Std(), "Housing") << "an empty alias changes nothing";
  // The user identifier follows the alias: it was the class name before SetAlias and changed with
  // no call on ZYLIUserId itself.
  EXPECT_EQ(user->GetUserId().Std(), "Housing");
}

TEST_F(ContainerStorage, TimeStampRisesToEveryContainerAbove) {
  const ZYLTime stamp(2031, 12, 31, 23, 59, 58);
  // Only the innermost container is stamped; the loop then expects the same stamp on it and on the
  // three above it.
  ZYLITime_var(_inner)->SetTimeStamp(stamp);
  for (ZYLMOPlug* plug : {_inner, _applicative, _compound, _root}) {
    SCOPED_TRACE(plug->IsA());
    EXPECT_EQ(ZYLITime_var(plug)->GetTimeStamp(), stamp);
  }
  EXPECT_EQ(stamp.GetYear(), 2031);
  // Months count from 1, so December reads back as 12.
  EXPECT_EQ(stamp.GetMonth(), 12);
  EXPECT_EQ(stamp.GetSecond(), 58);
  // Without a document only the container itself changes.
  ZYLMOPlug* loose = NewRoot();
  ZYLMOPlug* child = NewChild(loose);
  // Kept for comparison, since the stamp a new container starts with is not a known constant.
  const ZYLTime looseBefore = ZYLITime_var(loose)->GetTimeStamp();
  ZYLITime_var(child)->SetTimeStamp(stamp);
  EXPECT_EQ(ZYLITime_var(child)->GetTimeStamp(), stamp);
  EXPECT_EQ(ZYLITime_var(loose)->GetTimeStamp(), looseBefore);
}

}  // namespace
