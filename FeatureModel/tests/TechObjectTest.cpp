/*
 * Checks feature values that hold objects which are not features, kept as a pointer, a path name
 * or both. A small linkable inside the test turns names into objects and back; features reach it
 * through a resolver function installed for the whole process, so the fixture must install it
 * before a test and remove it afterwards. The tests follow single values and lists through
 * setting, cached lookup, switching to and from ordinary features, undo, and copying. The last
 * part covers links, which are shared by name through a registry with counted references, and the
 * replacing of the identifier inside a link name.
 */
#include "FeatureFixture.h"
#include "ZYLBinaryNames.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecTechObject.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {
// A techno-link stand-in: objects registered under names; a path name is
// the names along the path joined by "/". Counts the resolutions.
class FakeLinkable : public ZYLITechnoLinkable {
 public:
  // Keeps both directions of the lookup in step. The maps add no reference, so the caller must
  // keep each object alive as long as the linkable may be asked for it.
  void Add(const std::string& iName, ZYLBaseUnknown* iObject) {
    _byName[iName] = iObject;
    _names[iObject] = iName;
  }
  ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const IID&) override {
    ++_resolutions;
    std::string name = iName.ConvertToChar();
    // Only the part after the last slash counts: "Part/Edge" is looked up as "Edge". Without a
    // slash rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
    name = name.substr(name.rfind('/') + 1);
    auto it = _byName.find(name);
    if (it == _byName.end()) return nullptr;
    // The caller receives a reference of its own and must release it; the map entry does not hold
    // one.
    it->second->AddRef();
    return it->second;
  }
  void GetPathName(const ZYLListPtrZYLBaseUnknown& iPath, ZYLUnicodeString& ioName) override {
    std::string name;
    for (int i = 1; i <= iPath.Size(); ++i) {
      auto it = _names.find(iPath[i]);
      // One unknown object ends the call with ioName untouched, so no half-built name gets out.
      if (it == _names.end()) return;
      name += (i > 1 ? "/" : "") + it->second;
    }
    ioName.Append(ZYLUnicodeString(name.c_str()));
  }
  // The last object of the path (counted), the objects along it appended.
  ZYLBaseUnknown* GetPathObject(const ZYLUnicodeString& iName, const IID&, ZYLListPtrZYLBaseUnknown& ioPath) override {
    std::string rest = iName.ConvertToChar();
    ZYLBaseUnknown* last = nullptr;
    while (!rest.empty()) {
      // For "Part/Edge" the first cut is at 4, giving "Part" and leaving "Edge". The second search
      // finds no slash, takes all that is left and ends the loop. An empty name gives null.
      const size_t cut = rest.find('/');
      auto it = _byName.find(rest.substr(0, cut));
      // The objects found before the unknown name stay in ioPath, so the caller must look at the
      // result before using the path.
      if (it == _byName.end()) return nullptr;
      ioPath.Append(it->second);
      last = it->second;
      rest = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    }
    if (last) last->AddRef();
    return last;
  }
  // The remaining members only complete the interface and find nothing. Of the overloads, those
  // above that take an IID do the work; the ones taking a class name as text return null.
  ZYLBaseUnknown* GetPreferedFather(const IID&) override { return nullptr; }
  ZYLBaseUnknown* GetPreferedFather(const char*) override { return nullptr; }
  ZYLBaseUnknown* GetPreferedSon(const IID&) override { return nullptr; }
  ZYLBaseUnknown* GetPreferedSon(const char*) override { return nullptr; }
  void GetProtName(ZYLUnicodeString&) override {}
  ZYLBaseUnknown* GetObject(const ZYLUnicodeString&, const char*) override { return nullptr; }
  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString&, const IID&) override { return nullptr; }
  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString&, const char*) override { return nullptr; }
  ZYLBaseUnknown* GetPathObject(const ZYLUnicodeString&, const char*, ZYLListPtrZYLBaseUnknown&) override {
    return nullptr;
  }
  void GetName(ZYLBaseUnknown*, ZYLUnicodeString&) override {}
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown&, const IID&) override { return 0; }
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown&, const char*) override { return 0; }
  // Raised by each lookup by name through the working GetObject, also when the name is unknown.
  // Tests read it to tell a cached object from a resolved one; walking a path does not change it.
  int _resolutions = 0;

 private:
  std::map<std::string, ZYLBaseUnknown*> _byName;
  std::map<ZYLBaseUnknown*, std::string> _names;
};

// The resolver is a plain function without any state, so it reaches the linkable of the running
// test through this global. The fixture sets and clears it.
FakeLinkable* gLinkable = nullptr;
ZYLITechnoLinkable_var Answer(ZYLBaseUnknown*) { return ZYLITechnoLinkable_var(gLinkable); }
ZYLITechnoLinkable_var Nobody(ZYLBaseUnknown*) { return ZYLITechnoLinkable_var(); }

// Fixture with three bare objects registered as Part, Hole and Edge, and two instances of a
// startup that has a single and a list attribute for features. It holds one reference to the
// linkable and to each object, released in the destructor.
class TechObject : public FeatureTest {
 protected:
  TechObject() {
    _linkable = new FakeLinkable;
    gLinkable = _linkable;
    ZYLSpecSetTechnoResolver(Answer);
    _part = new ZYLBaseUnknown;
    _hole = new ZYLBaseUnknown;
    _edge = new ZYLBaseUnknown;
    _linkable->Add("Part", _part);
    _linkable->Add("Hole", _hole);
    _linkable->Add("Edge", _edge);
    _startup = StartUp("Drill");
    _target = _startup->AddAttribute("Target", tk_specobject);
    _targets = _startup->AddAttribute("Targets", tk_list, tk_specobject);
    _drill = _startup->Instanciate();
    _other = _startup->Instanciate();
    // Technical objects go only into a value the feature holds itself.
    for (ZYLSpecObject* f : {_drill, _other})
      for (ZYLSpecAttribute* key : {_target, _targets}) f->UnsetAttributeValue(key);
  }
  ~TechObject() override {
    // The resolver is removed before the linkable is released, so that nothing, including the base
    // fixture torn down afterwards, can be led to an object that is gone.
    ZYLSpecSetTechnoResolver(nullptr);
    gLinkable = nullptr;
    _linkable->Release();
    _part->Release();
    _hole->Release();
    _edge->Release();
  }
  // Position 0 stands for a single value, and list members count from 1. A failed call is reported
  // but does not stop the test.
  std::string Name(ZYLSpecObject* iFeature, ZYLSpecAttribute* iKey, int iPosition = 0) {
    ZYLUnicodeString name;
    EXPECT_EQ(iFeature->GetTechnicalObjectName(iKey, name, iPosition), S_OK);
    return Str(name);
  }
  FakeLinkable* _linkable;
  ZYLBaseUnknown* _part;
  ZYLBaseUnknown* _hole;
  ZYLBaseUnknown* _edge;
  ZYLSpecObject* _startup;
  ZYLSpecObject* _drill;
  ZYLSpecObject* _other;
  ZYLSpecAttribute* _target;
  ZYLSpecAttribute* _targets;
};
}  // namespace

TEST_F(TechObject, SetObjectKeepsPathNameAndAnswersTheCachedObject) {
  ZYLListPtrZYLBaseUnknown path;
  path.Append(_part);
  // The path lists only what lies above the object. The linkable joins it with the object itself,
  // so the path of Part and the object Hole give "Part/Hole".
  ASSERT_EQ(_drill->SetTechnicalObject(_target, _hole, _linkable, &path), S_OK);
  EXPECT_EQ(Name(_drill, _target), "Part/Hole");
  EXPECT_EQ(Str(_drill->DumpValue(_target)), "Part/Hole");
  ZYLBaseUnknown_var found;
  ASSERT_EQ(_drill->GetTechnicalObject(_target, found), S_OK);
  EXPECT_EQ(found.Get(), _hole);
  // The pointer was given along with the name, so it is answered without asking the linkable. A
  // feature asked for under the same key is null, because the object is none.
  EXPECT_EQ(_linkable->_resolutions, 0);
  EXPECT_EQ(_drill->GetSpecObject(_target), nullptr);

  // A name alone is resolved once, then cached.
  ASSERT_EQ(_drill->SetTechnicalObjectName(_target, "Part/Edge"), S_OK);
  ASSERT_EQ(_drill->GetTechnicalObject(_target, found), S_OK);
  EXPECT_EQ(found.Get(), _edge);
  ASSERT_EQ(_drill->GetTechnicalObject(_target, found), S_OK);
  // Two reads, one resolution: the first turned "Part/Edge" into the object and kept it, the
  // second used what was kept.
  EXPECT_EQ(_linkable->_resolutions, 1);

  ZYLListPtrZYLBaseUnknown walked;
  auto* value = dynamic_cast<ZYLSpecValTechObject*>(_drill->GetOwnValRoot(_target));
  ASSERT_NE(value, nullptr);
  // No path of objects was given this time, only the name; walking it yields each object on the
  // way, the last one included.
  ASSERT_EQ(value->GetTechnicalObjectPath(walked, nullptr, 0), S_OK);
  ASSERT_EQ(walked.Size(), 2);
  EXPECT_EQ(walked[1], _part);
  EXPECT_EQ(walked[2], _edge);
}

TEST_F(TechObject, StatusesOfSingleValue) {
  // A single value takes no position above 0. A null object and a null linkable are told apart
  // from this by E_FAIL.
  EXPECT_EQ(_drill->SetTechnicalObject(_target, _hole, _linkable, nullptr, 1), E_UNEXPECTED);
  EXPECT_EQ(_drill->SetTechnicalObject(_target, nullptr, _linkable), E_FAIL);
  EXPECT_EQ(_drill->SetTechnicalObject(_target, _hole, nullptr), E_FAIL);
  ZYLBaseUnknown_var found;
  // Not technical yet: nothing written succeeded.
  EXPECT_EQ(_drill->GetTechnicalObject(_target, found), E_UNEXPECTED);
  // A key that holds no features.
  ZYLSpecAttribute* length = _startup->AddAttribute("Length", tk_real);
  EXPECT_EQ(_drill->SetTechnicalObjectName(length, "Hole"), E_FAIL);

  ASSERT_EQ(_drill->SetTechnicalObjectName(_target, "Hole"), S_OK);
  // This read fails because of its position, so the name "Hole" is still unresolved afterwards.
  // That matters for the next check, which needs a value without a cached object.
  EXPECT_EQ(_drill->GetTechnicalObject(_target, found, 2), E_UNEXPECTED);
  // No techno-linkable interface for the context: the name is not reached.
  ZYLSpecSetTechnoResolver(Nobody);
  EXPECT_EQ(_drill->GetTechnicalObject(_target, found), E_FAIL);
  // The working resolver is put back before the value is unset, so the last E_FAIL comes from the
  // empty value alone. A value that was never technical answers E_UNEXPECTED instead.
  ZYLSpecSetTechnoResolver(Answer);
  _drill->UnsetAttributeValue(_target);
  EXPECT_EQ(_drill->GetTechnicalObject(_target, found), E_FAIL);
}

TEST_F(TechObject, FeatureWrittenAfterwardsEndsTechnicalMode) {
  ASSERT_EQ(_drill->SetTechnicalObject(_target, _hole, _linkable), S_OK);
  // Writing a feature replaces the technical object as a whole. The two sorts never share a value,
  // and reading the object afterwards gives the same status as for a value that never had one.
  _drill->SetSpecObject(_target, _other);
  EXPECT_EQ(_drill->GetSpecObject(_target), _other);
  ZYLBaseUnknown_var found;
  EXPECT_EQ(_drill->GetTechnicalObject(_target, found), E_UNEXPECTED);
  // And back: the feature is dropped, not kept beside the object.
  ASSERT_EQ(_drill->SetTechnicalObjectName(_target, "Hole"), S_OK);
  EXPECT_EQ(_drill->GetSpecObject(_target), nullptr);
  EXPECT_EQ(Name(_drill, _target), "Hole");
}

TEST_F(TechObject, ListAppendsReplacesAndRefusesBadPositions) {
  // Without a position a list appends, so the two calls give Hole at 1 and Part at 2.
  ASSERT_EQ(_drill->SetTechnicalObject(_targets, _hole, _linkable), S_OK);
  ASSERT_EQ(_drill->SetTechnicalObjectName(_targets, "Part"), S_OK);
  EXPECT_EQ(_drill->GetListSize(_targets), 2);
  EXPECT_EQ(Str(_drill->DumpValue(_targets)), "N = 2 <Hole>,<Part>");

  // With two members a write may replace position 1 or 2. Position 3 is not taken as an append,
  // and a refused write must leave the size as it was.
  EXPECT_EQ(_drill->SetTechnicalObjectName(_targets, "Edge", 3), E_UNEXPECTED);
  EXPECT_EQ(_drill->SetTechnicalObjectName(_targets, "Edge", -1), E_UNEXPECTED);
  EXPECT_EQ(_drill->GetListSize(_targets), 2);
  ZYLBaseUnknown_var found;
  // Reading accepts 1 up to the size. Position 0, which appends when writing, names no member
  // here.
  for (int position : {0, 3}) EXPECT_EQ(_drill->GetTechnicalObject(_targets, found, position), E_UNEXPECTED);

  ASSERT_EQ(_drill->SetTechnicalObjectName(_targets, "Edge", 2), S_OK);
  ASSERT_EQ(_drill->GetTechnicalObject(_targets, found, 2), S_OK);
  EXPECT_EQ(found.Get(), _edge);
  ASSERT_EQ(_drill->GetTechnicalObject(_targets, found, 1), S_OK);
  EXPECT_EQ(found.Get(), _hole);

  // Members behind the removed one move up, so Edge goes from position 2 to 1.
  _drill->RemovePosition(_targets, 1);
  EXPECT_EQ(_drill->GetListSize(_targets), 1);
  EXPECT_EQ(Name(_drill, _targets, 1), "Edge");

  // A failed append still adds its (empty) holder, and the list stays technical.
  EXPECT_EQ(_drill->SetTechnicalObject(_targets, nullptr, _linkable), E_FAIL);
  EXPECT_EQ(_drill->GetListSize(_targets), 2);

  // Replacing a member of a technical list: there is none, and nothing is lost.
  EXPECT_ANY_THROW(_drill->SetSpecObject(_targets, _other, 1));
  EXPECT_EQ(Name(_drill, _targets, 1), "Edge");
  // Position 0 appends a feature, which ends the technical mode of the whole list. Edge and the
  // empty holder are dropped, so the size goes from 2 to 1.
  _drill->SetSpecObject(_targets, _other, 0);
  EXPECT_EQ(_drill->GetListSize(_targets), 1);
  EXPECT_EQ(_drill->GetSpecObject(_targets, 1), _other);
  EXPECT_EQ(_drill->GetTechnicalObject(_targets, found, 1), E_UNEXPECTED);
}

TEST_F(TechObject, UndoRestoresTheFeatureValueAndRedoTheObject) {
  // Written before the transaction opens, so this is the state that undoing must return to: a
  // feature in the single value and nothing in the list.
  _drill->SetSpecObject(_target, _other);
  const int t = _container->NewTransaction();
  ASSERT_EQ(_drill->SetTechnicalObject(_target, _hole, _linkable), S_OK);
  ASSERT_EQ(_drill->SetTechnicalObjectName(_targets, "Part"), S_OK);
  _container->AbortTransaction(t);
  EXPECT_EQ(_drill->GetSpecObject(_target), _other);
  ZYLBaseUnknown_var found;
  EXPECT_EQ(_drill->GetTechnicalObject(_target, found), E_UNEXPECTED);
  // The list had no value before the transaction, so undoing must take the value away again and
  // not just empty it.
  EXPECT_FALSE(_drill->TestAttributeValue(_targets));

  // Redoing brings back the object as well as its name, and the feature that undoing had restored
  // disappears again.
  ASSERT_NE(_container->RedoTransaction(t), nullptr);
  EXPECT_EQ(_drill->GetSpecObject(_target), nullptr);
  ASSERT_EQ(_drill->GetTechnicalObject(_target, found), S_OK);
  EXPECT_EQ(found.Get(), _hole);
  EXPECT_EQ(Name(_drill, _targets, 1), "Part");
}

TEST_F(TechObject, CopiesKeepNamesAndAreIndependent) {
  ASSERT_EQ(_drill->SetTechnicalObjectName(_target, "Hole"), S_OK);
  ASSERT_EQ(_drill->SetTechnicalObjectName(_targets, "Part"), S_OK);
  ASSERT_EQ(_drill->SetTechnicalObjectName(_targets, "Edge"), S_OK);

  // An instance reads the inherited value, then writes its own copy.
  ZYLSpecObject* copy = _drill->Instanciate();
  EXPECT_EQ(Name(copy, _target), "Hole");
  EXPECT_EQ(Name(copy, _targets, 2), "Edge");
  // The instance has no value of its own yet: nothing is written. A copy of
  // the inherited value (here through a header change) takes the write.
  EXPECT_EQ(copy->SetTechnicalObjectName(_targets, "Hole", 1), E_FAIL);
  EXPECT_EQ(copy->GetOwnValRoot(_targets), nullptr);
  copy->SetAccess(_targets, sp_PUBLIC);
  ASSERT_EQ(copy->SetTechnicalObjectName(_targets, "Hole", 1), S_OK);
  EXPECT_EQ(Name(copy, _targets, 1), "Hole");
  // The write reached only the copy held by the instance. The original list keeps Part, and the
  // copy still has both members, since position 1 was replaced and not added.
  EXPECT_EQ(Name(_drill, _targets, 1), "Part");
  EXPECT_EQ(copy->GetListSize(_targets), 2);

  // Copy returns a new value that the caller must delete. It keeps its concrete type, which the
  // cast checks, and is marked as copied.
  std::unique_ptr<ZYLSpecValRoot> single(_drill->GetOwnValRoot(_target)->Copy());
  auto* technical = dynamic_cast<ZYLSpecValTechObject*>(single.get());
  ASSERT_NE(technical, nullptr);
  EXPECT_TRUE(technical->HasTechnicalObjects());
  EXPECT_TRUE(technical->IsCopied());
  ZYLUnicodeString name;
  ASSERT_EQ(technical->GetTechnicalObjectName(name, 0), S_OK);
  EXPECT_EQ(Str(name), "Hole");
}

TEST(TechObjectValue, ReplacedValueGivesItsHeader) {
  auto* old = new ZYLSpecValObject(1);
  old->SetAccess(sp_PRIVATE);
  old->SetQuality(sp_IN);
  old->SetActiveBit(1);
  // Read beforehand because the list below deletes the old value; nothing may touch it after that.
  const int32_t stamp = old->GetStamp();
  ZYLSpecValListTechObject list(old, nullptr, 1);  // takes over and deletes old
  EXPECT_EQ(list.GetStamp(), stamp);
  EXPECT_EQ(list.GetAccess(), sp_PRIVATE);
  EXPECT_EQ(list.GetQuality(), sp_IN);
  EXPECT_TRUE(list.IsActive());
  // Stamp, access, quality and the active bit are taken over, but no content: the new list starts
  // out empty.
  EXPECT_FALSE(list.TestAttributeValue());
  EXPECT_EQ(list.GetListType(), tk_component);
  EXPECT_EQ(Str(list.Dump()), "Empty");  // the shared list format
  ASSERT_EQ(list.SetTechnicalObjectName(ZYLUnicodeString("A"), 0), S_OK);
  list.RemoveAll();
  EXPECT_EQ(Str(list.Dump()), "Empty");
}

// ---------------------------------------------------------------------------
// Registry of anonymous links.
// ---------------------------------------------------------------------------

namespace {
_SEQUENCE_octet TechObjectBytes(const char* iText) {
  // The length leaves out the closing zero of the text, so names compare by their visible bytes
  // only and an empty text gives an empty sequence.
  return _SEQUENCE_octet(static_cast<uint32_t>(std::strlen(iText)), reinterpret_cast<const uint8_t*>(iText));
}
// Gives the position of the link in the registry, counted from 1, or 0 when it is not there. Links
// made later stand further back, so positions also show the order of creation.
int Registered(ZYLSpecLink* iLink) {
  ZYLListPtrZYLSpecLink all = ZYLSpecLink::GetList_Lnk();
  return all.Locate(iLink);
}
}  // namespace

TEST_F(FeatureTest, AnonymousLinksAreSharedByName) {
  ZYLSpecObject* feature = StartUp("Linked");
  ZYLSpecLink* a = ZYLSpecLink::FindOrCreate(nullptr, TechObjectBytes("Face.1"), 0);
  a->SetResult(feature);
  ZYLSpecLink* again = ZYLSpecLink::FindOrCreate(nullptr, TechObjectBytes("Face.1"), 0);
  EXPECT_EQ(again, a);
  EXPECT_EQ(a->GetResult(), nullptr);  // forgotten when shared again
  // "Face.10" begins with "Face.1", so the comparison must include the length and not stop at the
  // shorter name.
  ZYLSpecLink* longer = ZYLSpecLink::FindOrCreate(nullptr, TechObjectBytes("Face.10"), 0);
  ZYLSpecLink* flagged = ZYLSpecLink::FindOrCreate(nullptr, TechObjectBytes("Face.1"), 1);
  // With a feature given, each call makes a new link, even for the same feature and the same
  // bytes. Sharing applies only when no feature is given and both name and flag agree.
  ZYLSpecLink* named1 = ZYLSpecLink::FindOrCreate(feature, TechObjectBytes("Face.1"), 0);
  ZYLSpecLink* named2 = ZYLSpecLink::FindOrCreate(feature, TechObjectBytes("Face.1"), 0);
  for (ZYLSpecLink* other : {longer, flagged, named1, named2}) EXPECT_NE(other, a);
  EXPECT_NE(named1, named2);
  EXPECT_TRUE(named1->IsRegistered());
  // Creation order.
  EXPECT_LT(Registered(a), Registered(longer));
  EXPECT_LT(Registered(named1), Registered(named2));

  // The link was handed out twice, so it carries two references. The first release leaves it
  // registered, the second destroys it.
  EXPECT_EQ(a->Release(), 1u);
  EXPECT_NE(Registered(a), 0);
  EXPECT_EQ(a->Release(), 0u);
  // A destroyed link leaves the registry: nobody finds it again.
  EXPECT_EQ(Registered(a), 0);
  ZYLSpecLink* fresh = ZYLSpecLink::FindOrCreate(nullptr, TechObjectBytes("Face.1"), 0);
  // The new link may happen to lie at the address of the destroyed one, so the test asks only
  // whether it is registered and does not compare pointers.
  EXPECT_NE(Registered(fresh), 0);
  for (ZYLSpecLink* link : {longer, flagged, named1, named2, fresh}) link->Release();
}

TEST(SpecLink, IdentifierOfTheNameIsReplaced) {
  const _SEQUENCE_octet name = ZYLAssembleName_B(TechObjectBytes("OLDID"), TechObjectBytes("rel"), TechObjectBytes("loc"), TechObjectBytes(""));
  ASSERT_GT(name.length(), 0u);
  ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(nullptr, name, 0);
  // The new identifier has 8 bytes against the 5 of the old one, so it cannot be written over it
  // in place; the name has to be split and assembled again with its other parts unchanged.
  const _SEQUENCE_octet id = TechObjectBytes("NEWIDENT");
  ASSERT_EQ(link->SetUuidSequenceOfName(_SHAREDSEQUENCE_octet(id.buffer(), id.length())), S_OK);
  _SHAREDSEQUENCE_octet first, relative, locator, hint;
  ASSERT_TRUE(ZYLSplitName_B(link->GetObjectName(), first, relative, locator, hint));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.buffer()), first.length()), "NEWIDENT");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(relative.buffer()), relative.length()), "rel");

  // An identifier that cannot be assembled leaves the name as it is.
  const _SEQUENCE_octet before = link->GetObjectName();
  // An empty identifier is refused with E_FAIL. Both length and bytes are compared with the name
  // kept above, to show that the refusal comes before any change.
  EXPECT_EQ(link->SetUuidSequenceOfName(_SHAREDSEQUENCE_octet()), E_FAIL);
  EXPECT_EQ(link->GetObjectName().length(), before.length());
  EXPECT_EQ(std::memcmp(link->GetObjectName().buffer(), before.buffer(), before.length()), 0);
  link->Release();
}

TEST_F(TechObject, TheFeatureTellsWhetherItsOwnValueHoldsATechnicalObject) {
  ZYLListPtrZYLBaseUnknown walked;
  // The fixture has unset this value, so there is nothing technical yet, and asking for a path is
  // refused in the same way as asking for the object.
  EXPECT_FALSE(_drill->IsTechnoAttr(_target));
  EXPECT_EQ(_drill->GetTechnicalObjectPath(_target, walked), E_UNEXPECTED);
  // An ordinary feature value holds none.
  _other->SetSpecObject(_target, _drill);
  ZYLBaseUnknown_var found;
  EXPECT_EQ(_other->GetTechnicalObject(_target, found), E_UNEXPECTED);
  EXPECT_FALSE(_other->IsTechnoAttr(_target));
  ZYLListPtrZYLBaseUnknown path;
  path.Append(_part);
  ASSERT_EQ(_drill->SetTechnicalObject(_target, _hole, _linkable, &path), S_OK);
  EXPECT_TRUE(_drill->IsTechnoAttr(_target));
  ASSERT_EQ(_drill->GetTechnicalObjectPath(_target, walked), S_OK);
  // The path given held only Part, but the one returned ends with the object itself, so it has two
  // entries.
  ASSERT_EQ(walked.Size(), 2);
  EXPECT_EQ(walked[2], _hole);
}
