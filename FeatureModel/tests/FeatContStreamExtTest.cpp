// The stream extension of a feature container: its members (the features
// answering an interface), its removal (the event EvtRemoveContainer, the
// features prepared and removed, the pending deferred records dropped); and
// the local type hierarchy of a feature whose
// type lies in a document not loaded.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLDocument.h"
#include "ZYLFileServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMetaClass.h"
#include "ZYLNotification.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecContStream.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecNewStream.h"
#include "ZYLStorageManager.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixture in which each test starts with a session, a ZYLPart document and a feature container
// added to it as root. Tests ask _root for interfaces such as LifeCycleObject or ZYLIContainer,
// and read through Features() what those calls did to the container.
class ContainerRemoval : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("removal session", session), S_OK);
    _document = ZYLDocument::Create("ZYLPart", "");
    _root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(_root);
  }
  void TearDown() override {
    // Undoes SetUp from the inside out: models, then storage, then the session. GoogleTest runs
    // TearDown even after a fatal failure in SetUp, so the session is deleted only if there is
    // one.
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session("removal session", 0, 0);
  }
  ZYLFeatContainer* Features() {
    // The interface is held just for this call. The returned container is not an added reference
    // for the caller, and it is null when the plug does not answer ZYLIFeatPlug.
    ZYLIFeatPlug_var plug(static_cast<ZYLBaseUnknown*>(_root));
    return plug ? plug->GetFeatContainer() : nullptr;
  }

  // As a member it is constructed before SetUp and destroyed after TearDown, so it spans the whole
  // life of the session.
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLMOPlug* _root = nullptr;
};

// What the callback saw while remove was running. The -1 values tell a callback that never ran
// from one that read a real 0.
struct Seen {
  std::string _event;
  void* _publisher = nullptr;
  int _state = -1;
  int _features = -1;
};

TEST_F(ContainerRemoval, RemovingTheContainerNotifiesThenRemovesEveryFeature) {
  ZYLFeatContainer* container = Features();
  ASSERT_NE(container, nullptr);
  ZYLSpecObject* hole = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("CrHole"), ZYLUnicodeString("CrHole"),
                                                     container);
  ZYLSpecAttribute* next = hole->AddAttribute("Next", tk_specobject);
  ZYLSpecObject* first = hole->Instanciate();
  ZYLSpecObject* second = hole->Instanciate();
  // Gives the removal a feature that another one points to, not just unrelated ones.
  second->SetSpecObject(next, first);
  // A feature held elsewhere outlives the container without pointing to it.
  ZYLBaseUnknown_var kept(static_cast<ZYLBaseUnknown*>(first));
  // A pending deferred record of the process goes too.
  ZYLSpecModelRetrieve::Create(static_cast<ZYLBaseUnknown*>(_root), 3);
  ASSERT_NE(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);

  LifeCycleObject_var life(static_cast<ZYLBaseUnknown*>(_root));
  ASSERT_TRUE(life);
  // Asks which object implements the interface, so that the remove call below is known to exercise
  // ZYLSpecContStream.
  EXPECT_NE(dynamic_cast<ZYLSpecContStream*>(life->GetImpl(1)), nullptr) << "the stream extension removes";

  Seen seen;
  ZYLCallbackManager* manager = _root->GetCallbackManager();
  ASSERT_NE(manager, nullptr);
  // Must be registered before remove. State and table size are copied inside the callback because
  // they change once the features go: the size read here is 4, the one read after remove is 0.
  manager->AddCallback(ZYLSpecContStream::EvtRemoveContainer(),
                       [&seen, container](const char* iEvent, void* iPublisher, ZYLNotification*, void*, ZYLCallback) {
                         seen._event = iEvent;
                         seen._publisher = iPublisher;
                         seen._state = container->GetState();
                         seen._features = container->GetInstanceTableSize();
                       });
  life->remove(0);

  EXPECT_STREQ(ZYLSpecContStream::EvtRemoveContainer(), "ZYLSpecContStreamEvtRemoveContainerEvt");
  // The event's name is also the name of a class, which must be a kind of ZYLNotification.
  ZYLMetaClass* event = QueryMetaObject(ZYLSpecContStream::EvtRemoveContainer());
  ASSERT_NE(event, nullptr);
  EXPECT_TRUE(event->IsAKindOf("ZYLNotification"));
  EXPECT_EQ(seen._event, "ZYLSpecContStreamEvtRemoveContainerEvt");
  // The publisher arrives as void*, which is compared without any base class adjustment, so the
  // expected address has to be that of the ZYLBaseUnknown part and not of the plug itself.
  EXPECT_EQ(seen._publisher, static_cast<void*>(static_cast<ZYLBaseUnknown*>(_root)));
  EXPECT_EQ(seen._state, 1) << "no feature is found by number while the container goes";
  // The startup, its two instances and the "catalogManager" startup that
  // linked the literals' catalog when the container was made.
  EXPECT_EQ(seen._features, 4) << "the event comes before any feature goes";
  EXPECT_EQ(container->GetInstanceTableSize(), 0);
  EXPECT_EQ(container->GetRemovedObjects().Size(), 0);
  EXPECT_EQ(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);
  // Reading first after the removal relies on the reference in kept. The feature object is still
  // there, but it is null and belongs to no container.
  EXPECT_TRUE(first->IsNull());
  EXPECT_EQ(first->GetFeatContainer(), nullptr);
  EXPECT_EQ(first->MustBeRebuilt(), 1) << "prepared for unload";
}

// Checks both ways of listing members: ListMembers, which returns a new sequence, and
// ListMembersHere, which fills the caller's.
TEST_F(ContainerRemoval, MembersAreTheContainersAndTheFeaturesAnsweringTheInterface) {
  ZYLFeatContainer* container = Features();
  ASSERT_NE(container, nullptr);
  ZYLSpecObject* hole = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("CmHole"), ZYLUnicodeString("CmHole"),
                                                     container);
  hole->Instanciate();
  ZYLIContainer_var members(static_cast<ZYLBaseUnknown*>(_root));
  ASSERT_TRUE(members);
  EXPECT_NE(dynamic_cast<ZYLSpecContStream*>(members->GetImpl(1)), nullptr);
  // Each listed member carries a reference and the sequence belongs to the caller, so both are
  // given back here. The length is read first because the sequence is deleted before the return.
  auto count = [&](const char* iInterface) {
    _SEQUENCE_ZYLBaseUnknown_ptr* listed = members->ListMembers(iInterface);
    const uint32_t n = listed->length();
    for (uint32_t i = 0; i < n; ++i)
      if ((*listed)[i]) (*listed)[i]->Release();
    delete listed;
    return n;
  };
  // The startup, its instance and the "catalogManager" startup of the
  // literals' catalog link.
  EXPECT_EQ(count("ZYLISpecObject"), 3u);
  EXPECT_EQ(count("ZYLIContainer"), 0u) << "no sub-container, and features are not listed for it";
  EXPECT_EQ(count("ZYLIMirrorContainer"), 0u);
  // An interface nobody answers gives an empty sequence, not a null one; the lambda reads the
  // length without a check.
  EXPECT_EQ(count("ZYLINoSuchInterface"), 0u);
  // Into a longer sequence: its length becomes the count.
  _SEQUENCE_ZYLBaseUnknown_ptr here(5);
  here.length(5);
  // The five entries start as null, so a non-null entry after the call was written by it. The
  // length must then shrink from 5 to 3.
  for (uint32_t i = 0; i < 5; ++i) here[i] = nullptr;
  EXPECT_EQ(members->ListMembersHere("ZYLISpecObject", here), 3);
  ASSERT_EQ(here.length(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    ASSERT_NE(here[i], nullptr);
    // Members put in the caller's sequence carry a reference too, one release for each.
    here[i]->Release();
  }
}

// A component goes with its father: only features without father are
// removed one by one.
TEST_F(ContainerRemoval, ComponentsGoWithTheirFather) {
  ZYLFeatContainer* container = Features();
  ASSERT_NE(container, nullptr);
  ZYLSpecObject* box = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("CrBox"), ZYLUnicodeString("CrBox"), container);
  // A tk_component value is owned by the feature that holds it, unlike the tk_specobject links of
  // the other tests.
  ZYLSpecAttribute* inner = box->AddAttribute("Inner", tk_component);
  ZYLSpecObject* part = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("CrPart"), ZYLUnicodeString("CrPart"),
                                                     container);
  ZYLSpecObject* outer = box->Instanciate();
  ZYLSpecObject* component = part->Instanciate();
  outer->SetSpecObject(inner, component);
  // Without this father link the removal below would only meet independent features and the case
  // would not be tested.
  ASSERT_EQ(component->GetFatherObject(), outer);
  LifeCycleObject_var(static_cast<ZYLBaseUnknown*>(_root))->remove(0);
  EXPECT_EQ(container->GetInstanceTableSize(), 0);
}

// A container read once is not read again while partial load is on: a
// second area, even one of bad bytes, answers S_OK and changes nothing.
// With partial load off the second area is read, and bad bytes fail.
TEST_F(ContainerRemoval, AContainerReadOnceIsNotReadAgainInPartialLoad) {
  // This container belongs to no document; it only serves to produce a valid stream. It is
  // released as soon as the area is written, and the area is used after that.
  auto* source = new ZYLFeatContainer;
  ZYLSpecObject::CreateStartUp(ZYLUnicodeString("RdPad"), ZYLUnicodeString("RdPad"), source)
      ->Instanciate(ZYLUnicodeString("Pad.1"));
  ZYLSpecNewStream writer;
  writer.SetContainer(source);
  ZYLStreamArea* area = writer.WriteAll();
  source->Release();
  ASSERT_NE(area, nullptr);
  // Same length as the valid area, so that a refusal comes from the content and not from a missing
  // or short area.
  std::vector<uint8_t> junk(area->length(), 0xEE);
  ZYLStreamArea bad;
  bad.Put(junk.data());
  bad.length(static_cast<uint32_t>(junk.size()));

  // The setting is global to the process, so its value is kept here and put back after both
  // rounds.
  const int32_t partial = ActivePartialLoad;
  for (const int32_t mode : {1, 0}) {
    SCOPED_TRACE(mode ? "partial load" : "global load");
    ActivePartialLoad = mode;
    // Each round needs a container of its own, since having been read once is precisely what
    // changes the answer to the second UnStream.
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    ZYLDocument::Create("ZYLPart", "")->AddContainerToDocument(root);
    auto* reader = dynamic_cast<ZYLSpecContStream*>(ZYLIStream_var(static_cast<ZYLBaseUnknown*>(root))->GetImpl(1));
    ASSERT_NE(reader, nullptr);
    ZYLIFeatPlug_var plug(static_cast<ZYLBaseUnknown*>(root));
    ZYLFeatContainer* read = plug ? plug->GetFeatContainer() : nullptr;
    ASSERT_NE(read, nullptr);
    // A new feature container is not empty, as it has its catalog startup, so the first read is
    // checked by growth and not against a fixed count.
    const int before = read->GetInstanceTableSize();
    EXPECT_EQ(reader->UnStream(area), S_OK);
    const int after = read->GetInstanceTableSize();
    EXPECT_GT(after, before);
    // The same bad bytes give S_OK in the first round, where they are not read, and E_FAIL in the
    // second, where they are.
    EXPECT_EQ(reader->UnStream(&bad), mode ? S_OK : E_FAIL);
    if (mode) {
      // S_OK alone would not show that the area was ignored; the unchanged table size does.
      EXPECT_EQ(read->GetInstanceTableSize(), after);
    }
  }
  ActivePartialLoad = partial;
  ZYLFreeStreamArea(area);
}

// The names "featContError<n>" in a folder.
std::set<std::string> ReportsIn(const std::string& iFolder) {
  std::set<std::string> names;
  // A folder that cannot be opened gives an empty set, the same as one without reports.
  if (DIR* dir = ::opendir(iFolder.c_str())) {
    // The prefix has 13 characters, and the test below cuts at the same place to get the number.
    while (const dirent* entry = ::readdir(dir))
      if (std::strncmp(entry->d_name, "featContError", 13) == 0) names.insert(entry->d_name);
    ::closedir(dir);
  }
  return names;
}

// A feature that is not sound gives a report: a new file of its own in the
// process's private temporary folder, readable and writable by its owner
// only; names taken already there are skipped, never appended to.
TEST_F(ContainerRemoval, TheInstanceCheckReportIsAPrivateFileOfItsOwner) {
  ZYLFeatContainer* container = Features();
  ASSERT_NE(container, nullptr);
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("CkPad"), ZYLUnicodeString("CkPad"),
                                                    container);
  ZYLSpecAttribute* open = pad->AddAttribute(ZYLUnicodeString("Open"), tk_real);
  ZYLSpecObject* first = pad->Instanciate(ZYLUnicodeString("Pad.1"));
  auto* stream = dynamic_cast<ZYLSpecContStream*>(
      LifeCycleObject_var(static_cast<ZYLBaseUnknown*>(_root))->GetImpl(1));
  ASSERT_NE(stream, nullptr);
  // The container has to be sound to begin with, so that the later error comes from the attribute
  // added on purpose.
  EXPECT_EQ(stream->CheckContainerInstances(), ZYLCheckSound);

  char buffer[ZYLMaxPath];
  ASSERT_EQ(ZYLGetPrivateTempDirectory(buffer, sizeof buffer), 0);
  // Copied at once because the next call writes into the same buffer.
  const std::string folder = buffer;
  ASSERT_EQ(ZYLGetTempDirectory(buffer, sizeof buffer), 0);
  EXPECT_NE(folder, std::string(buffer)) << "not the shared temporary folder";
  struct stat info{};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions: 0700 gives access to the owner
  // alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Reports already there, for example from another run, are neither counted as new nor deleted at
  // the end.
  const std::set<std::string> before = ReportsIn(folder);
  std::set<std::string> taken;
  // After this loop every name from 1 to 200 exists, either from before or as an empty file made
  // here. A report that takes a free name must therefore have a number above 200.
  for (int n = 1; n <= 200; ++n) {
    const std::string name = "featContError" + std::to_string(n);
    if (before.count(name)) continue;
    std::ofstream(folder + "/" + name).flush();
    taken.insert(name);
  }

  // A foreign public attribute in the instance's own list: an error.
  auto& own = const_cast<ZYLListPtrZYLSpecAttribute&>(first->GetOwnAttributes());
  // The attribute belongs to the startup pad, so it has no place among the own attributes of its
  // instance. It is taken out right after the check, before the container is unloaded.
  own.Append(open);
  {
    TraceCapture quiet;
    EXPECT_EQ(stream->CheckContainerInstances(), ZYLCheckError);
  }
  own.RemoveValue(open);

  // What remains after leaving out the old names and the ones made above can only come from the
  // check; there must be exactly one.
  std::vector<std::string> fresh;
  for (const std::string& name : ReportsIn(folder))
    if (!before.count(name) && !taken.count(name)) fresh.push_back(name);
  ASSERT_EQ(fresh.size(), 1u);
  // For "featContError201" the text from position 13 is "201", which passes as greater than 200.
  EXPECT_GT(std::stoi(fresh[0].substr(13)), 200) << fresh[0];
  const std::string report = folder + "/" + fresh[0];
  ASSERT_EQ(::stat(report.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  // Read and write for the owner, nothing for others; the owner must be the effective user of this
  // process.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_uid, ::geteuid());
  std::ifstream in(report);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The container's instances: the two features and the catalog manager's
  // startup that every feature container has for its literals' catalog.
  EXPECT_EQ(text,
            " ===========================================\n"
            "  Stream checking revealed problems for a feature container \n"
            "   --> For 3 instances\n\n"
            "   -----> Ok            : 2\n"
            "   -----> Warning       : 0\n"
            "   -----> Error         : 1\n"
            "   -----> Fatal error   : 0\n"
            " ===========================================\n\n");
  // A size still at 0 shows that no taken name was appended to. The files are deleted so that
  // later runs find these numbers free.
  for (const std::string& name : taken) {
    ASSERT_EQ(::stat((folder + "/" + name).c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0) << name << " was written";
    ::unlink((folder + "/" + name).c_str());
  }
  ::unlink(report.c_str());
}

// Fixture for BuildLocalTypes, which reads a list of type names on a feature and gives the feature
// a class made from them.
class LocalTypes : public FeatureTest {
 protected:
  // A feature with the local-types attribute set to iNames.
  ZYLSpecObject* WithTypes(const std::vector<std::string>& iNames) {
    ZYLSpecObject* f = _base->Instanciate();
    // The attribute is added to the new instance and not to _base, so each feature has its own
    // list and features without one remain possible.
    ZYLSpecAttribute* key = f->AddAttribute(ZYLSpecObject::_LocalTypesAttr, tk_list, tk_string);
    ZYLList<ZYLUnicodeString> names;
    // The order matters: the first name is the feature's own type, and each following name is the
    // base of the one before it.
    for (const std::string& n : iNames) names.Append(ZYLUnicodeString(n.c_str()));
    f->SetListString(key, names);
    return f;
  }
  // Runs during construction, after the FeatureTest part is built and before any SetUp.
  ZYLSpecObject* _base = StartUp("LtBase");
};

// With {"LtDerived", "LtMiddle"}, LtMiddle is put on ZYLSpecObject, then LtDerived on LtMiddle.
// Going backwards means that each base exists when the type above it needs it.
TEST_F(LocalTypes, TheChainIsMadeFromTheLastNameToTheFirst) {
  ZYLSpecObject* f = WithTypes({"LtDerived", "LtMiddle"});
  EXPECT_EQ(ZYLSpecNewStream::BuildLocalTypes(f), 0);
  EXPECT_STREQ(f->IsA(), "LtDerived");
  ZYLMetaClass* meta = f->GetMetaObject();
  // Fatal on purpose, as the next checks go through this pointer.
  ASSERT_NE(meta->GetMetaObjectOfBaseClass(), nullptr);
  EXPECT_STREQ(meta->GetMetaObjectOfBaseClass()->IsA(), "LtMiddle");
  EXPECT_STREQ(meta->GetMetaObjectOfBaseClass()->GetMetaObjectOfBaseClass()->IsA(), "ZYLSpecObject");
  EXPECT_TRUE(f->IsAKindOf("LtMiddle"));
}

// Two cases that both return 0: no attribute leaves the type alone, and an attribute without value
// falls back to the class of the reference.
TEST_F(LocalTypes, WithoutValueTheReferenceClassAndNothingWithoutAttribute) {
  ZYLSpecObject* other = StartUp("LtOther");
  ZYLSpecObject* f = other->Instanciate();
  EXPECT_EQ(ZYLSpecNewStream::BuildLocalTypes(f), 0);
  EXPECT_STREQ(f->IsA(), "LtOther");
  f->AddAttribute(ZYLSpecObject::_LocalTypesAttr, tk_list, tk_string);
  // Moves the feature off LtOther first, so that finding LtOther again can only be the work of the
  // next call.
  f->SetLateTypeAfterLoad(ZYLSpecObject::MetaObject());
  EXPECT_EQ(ZYLSpecNewStream::BuildLocalTypes(f), 0);
  EXPECT_STREQ(f->IsA(), "LtOther") << "the reference's class";
}

// Each refusal has its own code: a wrong kind of value gives ZYLSpecStreamBadKind, while a foreign
// class or too long a chain gives ZYLSpecStreamBadLateType.
TEST_F(LocalTypes, BadValuesAndNamesAreRefused) {
  // Not a list of strings.
  ZYLSpecObject* f = _base->Instanciate();
  ZYLSpecAttribute* key = f->AddAttribute(ZYLSpecObject::_LocalTypesAttr, tk_list, tk_integer);
  ZYLList<int> numbers;
  numbers.Append(1);
  f->SetListInteger(key, numbers);
  EXPECT_EQ(ZYLSpecNewStream::BuildLocalTypes(f), ZYLSpecStreamBadKind);
  // A compiled class of another family is never borrowed or re-based.
  ZYLMetaClass* container = QueryMetaObject("ZYLFeatContainer");
  // Kept to show afterwards that the refused call did not change the base of the existing class.
  ZYLMetaClass* base = container->GetMetaObjectOfBaseClass();
  EXPECT_EQ(ZYLSpecNewStream::BuildLocalTypes(WithTypes({"ZYLFeatContainer"})), ZYLSpecStreamBadLateType);
  EXPECT_EQ(container->GetMetaObjectOfBaseClass(), base);
  // A chain beyond the bound.
  std::vector<std::string> many;
  for (int i = 0; i < 300; ++i) many.push_back("LtMany" + std::to_string(i));
  EXPECT_EQ(ZYLSpecNewStream::BuildLocalTypes(WithTypes(many)), ZYLSpecStreamBadLateType);
  // LtMany0 is the first name, hence the last class the chain would make; the refusal must not
  // leave it defined.
  EXPECT_EQ(QueryMetaObject("LtMany0"), nullptr);
}

}  // namespace
