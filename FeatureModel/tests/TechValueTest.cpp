// Technical-object values: a holder keeps the object it is given even when
// no name can be written for it, and a list of features is unset before a
// technical write at a bad position is refused.
#include "FeatureFixture.h"
#include "ZYLSpecTechObject.h"

namespace {
// A techno-link stand-in that can name nothing and resolve nothing.
class NamelessLinkable : public ZYLITechnoLinkable {
 public:
  ZYLBaseUnknown* GetPreferedFather(const IID&) override { return nullptr; }
  ZYLBaseUnknown* GetPreferedFather(const char*) override { return nullptr; }
  ZYLBaseUnknown* GetPreferedSon(const IID&) override { return nullptr; }
  ZYLBaseUnknown* GetPreferedSon(const char*) override { return nullptr; }
  void GetProtName(ZYLUnicodeString&) override {}
  ZYLBaseUnknown* GetObject(const ZYLUnicodeString&, const IID&) override { return nullptr; }
  ZYLBaseUnknown* GetObject(const ZYLUnicodeString&, const char*) override { return nullptr; }
  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString&, const IID&) override { return nullptr; }
  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString&, const char*) override { return nullptr; }
  ZYLBaseUnknown* GetPathObject(const ZYLUnicodeString&, const IID&, ZYLListPtrZYLBaseUnknown&) override {
    return nullptr;
  }
  ZYLBaseUnknown* GetPathObject(const ZYLUnicodeString&, const char*, ZYLListPtrZYLBaseUnknown&) override {
    return nullptr;
  }
  void GetName(ZYLBaseUnknown*, ZYLUnicodeString&) override {}
  void GetPathName(const ZYLListPtrZYLBaseUnknown&, ZYLUnicodeString&) override {}
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown&, const IID&) override { return 0; }
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown&, const char*) override { return 0; }
};

class TechValue : public FeatureTest {
 protected:
  TechValue() : _linkable(new NamelessLinkable), _object(new ZYLBaseUnknown) {
    ZYLSpecObject* type = StartUp("TstTechValue");
    _a = type->Instanciate("A");
    _b = type->Instanciate("B");
  }
  ~TechValue() override {
    _object->Release();
    _linkable->Release();
  }
  NamelessLinkable* _linkable;
  ZYLBaseUnknown* _object;
  ZYLSpecObject* _a;
  ZYLSpecObject* _b;
};
}  // namespace

TEST_F(TechValue, AnObjectThatCannotBeNamedIsStillHeld) {
  ZYLSpecTechObjectHolder holder(nullptr);
  EXPECT_EQ(holder.SetObject(nullptr, _linkable, nullptr), E_FAIL);
  EXPECT_EQ(holder.SetObject(_object, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(holder.SetObject(_object, _linkable, nullptr), S_OK);
  ZYLBaseUnknown_var found;
  EXPECT_EQ(holder.GetObject(found), S_OK);
  EXPECT_EQ(found.Get(), _object);

  ZYLSpecValTechObject value(nullptr, nullptr);
  EXPECT_EQ(value.SetTechnicalObject(_object, _linkable, nullptr, 0), S_OK);
  EXPECT_TRUE(value.HasTechnicalObjects());
  EXPECT_TRUE(value.TestAttributeValue());
}

// A list that holds features leaves feature mode at the first technical
// write, even one whose position is then refused.
TEST_F(TechValue, AListOfFeaturesIsUnsetBeforeABadPositionIsRefused) {
  struct Case {
    int _position;
    HRESULT _status;
    int _size;  // afterwards
  } cases[] = {{3, E_UNEXPECTED, 0}, {-1, E_UNEXPECTED, 0}, {0, S_OK, 1}};
  for (const Case& c : cases) {
    ZYLSpecValListTechObject list(nullptr, nullptr);
    list.SetSpecObject(_a, nullptr, 0);
    list.SetSpecObject(_b, nullptr, 0);
    ASSERT_TRUE(list.TestAttributeValue());
    EXPECT_EQ(list.SetTechnicalObjectName(ZYLUnicodeString("Edge"), c._position), c._status) << c._position;
    EXPECT_EQ(list.GetListSize(), c._size) << c._position;
    EXPECT_EQ(list.GetSpecObject(1), nullptr) << c._position;
    EXPECT_EQ(list.TestAttributeValue() != 0, c._status == S_OK) << c._position;
  }
}
