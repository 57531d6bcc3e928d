// Feature types, the type factory of a container and type navigation.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLHashTable.h"
#include "ZYLIAny.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLITypeDescriptor.h"
#include "ZYLITypeFactory.h"
#include "ZYLSpecType.h"
#include "ZYLSpecTypeFactory.h"
#include "ZYLSpecValue.h"

#include <memory>
#include <set>

namespace {

// Goes from an interface pointer to the implementation object behind it, so that tests can call
// methods the interfaces do not offer and compare types by address. A null pointer, or an object
// that is not a ZYLSpecType, gives null.
ZYLSpecType* TypeFactoryImpl(ZYLBaseUnknown* iType) { return iType ? dynamic_cast<ZYLSpecType*>(iType->GetImpl(0)) : nullptr; }

// The factory is reached by converting the fixture's container to the factory interface, so a test
// works on the type dictionary of its own _container.
class TypeTest : public FeatureTest {
 protected:
  TypeTest() : _factory(_container) {}
  // CreateType hands back a counted pointer. ZYLAdopt passes that count to the handle, where a
  // plain construction would add a second one and leak the type. An empty iSuper puts the new type
  // directly under "Any", and a refusal gives a handle that tests false.
  ZYLITypeDefinition_var Create(const char* iName, const char* iSuper = "") {
    return ZYLITypeDefinition_var(_factory->CreateType(iName, ZYLUnicodeString(iSuper), nullptr), ZYLAdopt);
  }
  // Adopts the count given by FindType, as Create does. An unknown name gives a handle that tests
  // false.
  ZYLITypeDefinition_var Find(const char* iName) {
    return ZYLITypeDefinition_var(_factory->FindType(iName), ZYLAdopt);
  }
  ZYLITypeFactory_var _factory;
};

// Consumes the list: it gives back the count held on each element and deletes the list itself, so
// the caller must not touch it afterwards. Returning a set makes the comparisons independent of
// the order in which the factory lists its types.
std::set<std::string> Names(ZYLListPtrZYLITypeDefinition* iList) {
  std::set<std::string> names;
  // These lists are numbered from 1, so the last element is at Size().
  for (int i = 1; i <= iList->Size(); ++i) {
    // The name is copied out before the release below, which may be the last one on the type.
    names.insert(Str(TypeFactoryImpl((*iList)[i])->GetName()));
    (*iList)[i]->Release();
  }
  delete iList;
  return names;
}

TEST_F(TypeTest, NewFactoryListsTheFiveBasicTypes) {
  ASSERT_TRUE(_factory);
  EXPECT_EQ(ZYLSpecTypeFactory::GetNbBasicTypes(), 5);
  EXPECT_EQ(Names(_factory->ListTypes()), (std::set<std::string>{"Integer", "Real", "String", "Octet", "Boolean"}));
  EXPECT_TRUE(Find("Real"));
  // "Any" is the root supertype but is not an entry of the dictionary: it can be named as a
  // supertype, yet it is neither listed nor found.
  EXPECT_FALSE(Find("Any"));
}

TEST_F(TypeTest, CreateFindAndRefuse) {
  ZYLITypeDefinition_var pad = Create("Pad");
  ASSERT_TRUE(pad);
  ZYLUnicodeString super;
  ZYLITypeDescriptor_var(pad)->GetSuperType(super);
  EXPECT_EQ(Str(super), "Any");
  EXPECT_TRUE(Find("Pad") == pad);
  {
    // The block limits the capture to the refused creation, whose message is the one looked for.
    TraceCapture trace;
    EXPECT_FALSE(Create("Pad"));  // a second type of one name
    EXPECT_NE(trace.Text().find("you try to create a type already existing : Pad"), std::string::npos);
  }
  EXPECT_TRUE(Find("Pad") == pad);  // the first stays
  // A supertype must already be known to the factory; otherwise nothing is created.
  EXPECT_FALSE(Create("Hole", "Missing"));
  ZYLITypeDefinition_var deep = Create("DeepPad", "Pad");
  ASSERT_TRUE(deep);
  // The test follows the whole supertype chain: DeepPad is under Pad, and Pad is under "Any".
  EXPECT_EQ(ZYLITypeDescriptor_var(deep)->IsOfType(ZYLUnicodeString("Pad")), S_OK);
  EXPECT_EQ(ZYLITypeDescriptor_var(deep)->IsOfType(ZYLUnicodeString("Any")), S_OK);
  // A startup's type name cannot become a feature type.
  StartUp("Sketch");
  EXPECT_FALSE(Create("Sketch"));
  // Five basic types plus Pad and DeepPad make 7. The refused second Pad, Hole and Sketch have
  // left no entry behind.
  EXPECT_EQ(Names(_factory->ListTypes()).size(), 7u);
}

// The type tests of the basic types: (type, asked name, IsOfType, IsCastable).
TEST(BasicTypes, TypeAndCastTable) {
  // The two answers are independent. An integer is of type "Real" but a real is only castable to
  // "Integer", while an octet is of its own type and yet not castable to it.
  const struct {
    int _kind;
    const char* _asked;
    HRESULT _of;
    HRESULT _castable;
  } rows[] = {
      {tk_integer, "Real", S_OK, S_OK},       {tk_real, "Integer", E_FAIL, S_OK},
      {tk_boolean, "Integer", E_FAIL, S_OK},  {tk_string, "Integer", E_FAIL, E_FAIL},
      {tk_string, "Any", S_OK, S_OK},         {tk_octet, "Octet", S_OK, E_FAIL},
      {tk_any, "Any", S_OK, E_FAIL},          {tk_integer, "Any", S_OK, E_FAIL},
  };
  for (const auto& r : rows) {
    // The pointer is borrowed and is not released here. Code that keeps one past the last factory
    // must add its own count, as LastFactoryResetsTheBasicTypes does.
    ZYLSpecType* type = ZYLSpecType::GetBasicType(r._kind);
    EXPECT_EQ(type->IsOfType(ZYLUnicodeString(r._asked)), r._of) << r._kind << " " << r._asked;
    EXPECT_EQ(type->IsCastable(ZYLUnicodeString(r._asked)), r._castable) << r._kind << " " << r._asked;
  }
  ZYLSpecType* any = ZYLSpecType::GetBasicType(tk_any);
  EXPECT_EQ(any->GetSuperTypePtr(), nullptr);
  ZYLListValZYLUnicodeString* names = nullptr;
  EXPECT_EQ(any->GetAssociateTypes(names), E_UNEXPECTED);
  // The cast chooses the overload that takes a descriptor, since a bare nullptr would not say
  // which one is meant.
  EXPECT_EQ(any->IsOfType(static_cast<ZYLITypeDescriptor*>(nullptr)), E_UNEXPECTED);
  EXPECT_EQ(any->CastTo(nullptr), E_UNEXPECTED);
  // An unknown kind falls back to the "Any" type instead of giving null.
  EXPECT_EQ(ZYLSpecType::GetBasicType(99), any);
  int code = 0;
  ZYLSpecType::GetBasicType(tk_boolean)->GetTypeCode(code);
  EXPECT_EQ(code, tk_boolean);
}

TEST_F(TypeTest, AttributeDefinitions) {
  ZYLITypeDefinition_var pad = Create("Pad");
  ZYLSpecType* type = TypeFactoryImpl(pad);
  const double length = 20.0;
  // The default is passed by address, and nullptr means no default. The third argument is the
  // number of values: 1 makes a single value and more than 1 a list, as StartUpsFromTypes shows.
  EXPECT_EQ(pad->AddRealAttribute("Length", &length, 1, ZYLAttrParameters), S_OK);
  EXPECT_EQ(pad->AddIntAttribute("Count", nullptr, 2, 0), S_OK);
  {
    TraceCapture trace;
    // The ID alone decides: "Length" is refused although this definition is an integer and the
    // first one a real.
    EXPECT_EQ(pad->AddIntAttribute("Length", nullptr, 1, 0), E_FAIL);
    EXPECT_NE(trace.Text().find("attribute ID already exists."), std::string::npos);
  }
  // Neither zero values nor an empty ID is accepted, and neither attempt adds a definition.
  EXPECT_EQ(pad->AddIntAttribute("Zero", nullptr, 0, 0), E_FAIL);
  EXPECT_EQ(pad->AddIntAttribute("", nullptr, 1, 0), E_FAIL);
  // A typed definition and a default that must be of its type.
  ZYLSpecValue* real = ZYLSpecValue::Create(tk_real, nullptr);
  real->Set(2.5);
  ZYLIAny_var realAny(real);
  EXPECT_EQ(pad->AddAttribute("Depth", "Real", realAny.Get(), 1, 0), S_OK);
  // The same real default that suits "Depth" is refused here, because a real is not of type
  // "String".
  EXPECT_EQ(pad->AddAttribute("Label", "String", realAny.Get(), 1, 0), E_FAIL);
  // Gives back the count from Create; from here on the handle realAny keeps the value alive.
  real->Release();
  ZYLListValZYLUnicodeString* names = nullptr;
  ZYLListValZYLUnicodeString* types = nullptr;
  EXPECT_EQ(ZYLITypeDescriptor_var(pad)->GetTypeAttributes(names, types), S_OK);
  // The caller owns both lists, which run in parallel: position 2 of the names belongs to position
  // 2 of the types.
  std::unique_ptr<ZYLListValZYLUnicodeString> n(names), t(types);
  // Length, Count and Depth remain; the four refused definitions do not appear.
  ASSERT_EQ(n->Size(), 3);
  EXPECT_EQ(Str((*n)[1]), "Length");
  EXPECT_EQ(Str((*t)[2]), "Integer");
  EXPECT_EQ(Str((*t)[3]), "Real");
  EXPECT_EQ(type->GetAttributes()->Size(), 3);
  // Basic types take no attribute.
  ZYLITypeDefinition_var integer = Find("Integer");
  EXPECT_EQ(integer->AddIntAttribute("X", nullptr, 1, 0), E_UNEXPECTED);
  // The dump shows the definitions.
  TraceCapture trace;
  pad->Dump();
  const std::string dump = trace.Text();
  EXPECT_NE(dump.find("*                      TYPE STRUCTURE                         *"), std::string::npos);
  // The match includes the spaces between the columns, so a change of column width in the dump
  // breaks it.
  EXPECT_NE(dump.find("* Length     Real             20.000000         1    ZYLAttrParameters"), std::string::npos)
      << dump;
  EXPECT_NE(dump.find("* Count      Integer          NOT VALUATED      2"), std::string::npos) << dump;
  EXPECT_NE(dump.find("* No Associate Type"), std::string::npos);
}

TEST_F(TypeTest, AssociatesSupertypesAndAlias) {
  ZYLITypeDefinition_var pad = Create("Pad");
  ZYLITypeDefinition_var hole = Create("Hole");
  EXPECT_EQ(pad->SetAssociateType(ZYLUnicodeString("Hole")), S_OK);
  // The associate was first given by name and is now given by definition; both ways reach the same
  // list, so the duplicate is noticed.
  EXPECT_EQ(pad->SetAssociateType(hole.Get()), E_FAIL);  // already there
  EXPECT_EQ(pad->SetAssociateType(static_cast<ZYLITypeDefinition*>(nullptr)), E_FAIL);
  // Being an associate is enough to be castable, even though Hole is not a supertype of Pad at
  // this point.
  EXPECT_EQ(ZYLITypeDescriptor_var(pad)->IsCastable(ZYLUnicodeString("Hole")), S_OK);
  ZYLListValZYLUnicodeString* names = nullptr;
  EXPECT_EQ(ZYLITypeDescriptor_var(pad)->GetAssociateTypes(names), S_OK);
  std::unique_ptr<ZYLListValZYLUnicodeString> owned(names);
  EXPECT_EQ(names->Size(), 2);  // "Any" and "Hole"
  // A new supertype replaces the old one among the associates.
  EXPECT_EQ(TypeFactoryImpl(pad)->SetSuperType(TypeFactoryImpl(hole)), S_OK);
  // Castability looks at the associates of the type itself and does not climb the supertypes: Pad
  // is still under "Any" through Hole, but "Any" has left its own associates.
  EXPECT_EQ(TypeFactoryImpl(pad)->IsCastable(ZYLUnicodeString("Any")), E_FAIL);
  EXPECT_EQ(TypeFactoryImpl(pad)->IsOfType(ZYLUnicodeString("Hole")), S_OK);
  EXPECT_EQ(TypeFactoryImpl(pad)->SetSuperType(nullptr), E_UNEXPECTED);
  ZYLIAlias_var alias(pad);
  // The alias of a type is its name, and setting another one has no effect.
  alias->SetAlias("Other");
  EXPECT_EQ(Str(alias->GetAlias()), "Pad");
}

TEST_F(TypeTest, RemovalLeavesTheFactoryAndBasicTypesAlone) {
  ZYLITypeDefinition_var pad = Create("Pad");
  // Factories of other tests may still exist, so the count is compared with its earlier value and
  // not with a fixed number.
  const int before = ZYLSpecTypeFactory::GetNbFactories();
  LifeCycleObject_var(pad)->remove(0);
  EXPECT_FALSE(Find("Pad"));
  // The handle pad still holds a count, which keeps the removed type readable.
  EXPECT_TRUE(TypeFactoryImpl(pad)->IsRemoved());
  ZYLSpecType* real = ZYLSpecType::GetBasicType(tk_real);
  // Removing a basic type does nothing, since basic types are shared by the factories and not
  // owned by one of them.
  real->remove(0);
  EXPECT_FALSE(real->IsRemoved());
  EXPECT_EQ(ZYLSpecTypeFactory::GetNbFactories(), before);
  // A name freed by a removal can be used again.
  EXPECT_TRUE(Create("Pad"));
}

TEST(TypeFactoryLife, LastFactoryResetsTheBasicTypes) {
  ZYLSpecType* first = nullptr;
  {
    auto* container = new ZYLFeatContainer;
    ZYLITypeFactory_var factory(container);
    ASSERT_TRUE(factory);
    ZYLITypeDefinition_var pad(factory->CreateType("Pad", ZYLUnicodeString(), nullptr), ZYLAdopt);
    ASSERT_TRUE(pad);
    first = ZYLSpecType::GetBasicType(tk_real);
    // This count keeps the old object alive through the reset. Without it, first could dangle, and
    // the new "Real" type might even be built at the same address and spoil the comparison below.
    first->AddRef();
    // The factory handle is emptied first so that it holds nothing when the container is released.
    factory = NULL_var;
    container->Release();  // the types of the container go with it
    EXPECT_TRUE(TypeFactoryImpl(pad)->IsRemoved());
  }
  // The basic types are reset only when the last factory goes. If another test has left one alive,
  // there is nothing to check.
  if (ZYLSpecTypeFactory::GetNbFactories() == 0) {
    EXPECT_TRUE(first->IsRemoved());
    EXPECT_NE(ZYLSpecType::GetBasicType(tk_real), first);  // built again
  }
  first->Release();
}

TEST_F(TypeTest, NavigationListsTheTypesOfTheDefinitions) {
  ZYLITypeDefinition_var pad = Create("Pad");
  ZYLITypeDefinition_var hole = Create("Hole");
  pad->AddAttribute("Inner", "Hole", nullptr, 1, 0);
  pad->AddRealAttribute("Depth", nullptr, 1, 0);
  ZYLINavigateObject_var navigation(pad);
  ASSERT_TRUE(navigation);
  std::unique_ptr<ZYLListValZYLUnicodeString> ids(navigation->GetIdentificators());
  // The type is identified by a single name, its own.
  ASSERT_EQ(ids->Size(), 1);
  EXPECT_EQ(Str((*ids)[1]), "Pad");
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigation->GetChildren());
  ASSERT_EQ(children->Size(), 2);
  // The children are the types of the attributes in order of definition: "Inner" leads to Hole and
  // "Depth" to the basic type "Real".
  EXPECT_EQ(TypeFactoryImpl((*children)[1]), TypeFactoryImpl(hole));
  EXPECT_EQ(Str(TypeFactoryImpl((*children)[2])->GetName()), "Real");
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> none(ZYLINavigateObject_var(hole)->GetChildren());
  // A type without attributes gives an empty list, not a null one.
  EXPECT_EQ(none->Size(), 0);
}

}  // namespace

#include "ZYLSpecStartUpServices.h"

namespace {

TEST_F(TypeTest, StartUpsFromTypes) {
  ZYLITypeDefinition_var base = Create("Shape");
  base->AddRealAttribute("Area", nullptr, 1, 0);
  ZYLITypeDefinition_var hole = Create("Hole");
  ZYLITypeDefinition_var pad = Create("Pad", "Shape");
  pad->AddIntAttribute("Counts", nullptr, 2, 0);
  pad->AddAttribute("Inner", "Hole", nullptr, 1, 0);
  pad->AddAttribute("Holes", "Hole", nullptr, 3, 0);
  // The definition itself is accepted, but no startup attribute comes out of it, as the count of 4
  // below shows.
  pad->AddAttribute("Unknown", "Nothing", nullptr, 1, 0);  // a type the factory does not know
  // A feature type's name is refused to startups.
  EXPECT_EQ(CreateStartUp("x", "Pad", "ZYLISpecObject", _container), nullptr);
  ZYLBaseUnknown* made = CreateStartUpFromType("PadStartUp", "PadFeature", pad.Get(), "ZYLISpecObject", _container);
  ASSERT_TRUE(made);
  made->Release();
  // The startup is found by its type name "PadFeature", not by its object name "PadStartUp". It
  // outlives the release above because the container holds it.
  ZYLSpecObject* startup = _container->LocateStartUp("PadFeature");
  ASSERT_TRUE(startup);
  EXPECT_EQ(startup->GetTemplate(), TypeFactoryImpl(pad));
  // The root type's attributes first.
  const ZYLListPtrZYLSpecAttribute& own = startup->GetOwnAttributes();
  // One attribute comes from Shape (Area) and three from Pad (Counts, Inner, Holes).
  ASSERT_EQ(own.Size(), 4);
  EXPECT_EQ(Str(own[1]->GetName()), "Area");
  EXPECT_EQ(own[1]->GetType(), tk_real);
  EXPECT_EQ(Str(own[2]->GetName()), "Counts");
  EXPECT_EQ(own[2]->GetType(), tk_list);
  EXPECT_EQ(own[2]->GetListType(), tk_integer);
  // A single value of a feature type becomes tk_any, and the template records which type is
  // expected. Several values, as in "Holes", become a list of tk_specobject with the same
  // template.
  EXPECT_EQ(own[3]->GetType(), tk_any);
  EXPECT_EQ(own[3]->GetTemplate(), TypeFactoryImpl(hole));
  EXPECT_EQ(own[4]->GetType(), tk_list);
  EXPECT_EQ(own[4]->GetListType(), tk_specobject);
  EXPECT_EQ(Str(own[4]->GetTypeName()), "Hole");
  EXPECT_EQ(own[4]->GetTemplate(), TypeFactoryImpl(hole));
  // Without a type definition: a plain startup.
  made = CreateStartUpFromType("Plain", "PlainFeature", nullptr, "ZYLISpecObject", _container);
  ASSERT_TRUE(made);
  made->Release();
  EXPECT_EQ(_container->LocateStartUp("PlainFeature")->GetOwnAttributes().Size(), 0);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { startup->AddAttribute("Null", static_cast<ZYLSpecType*>(nullptr)); }),
            ZYLSpecInputError::TypeMismatch);
}

}  // namespace

namespace {

// A type made by another container's factory lives in this dictionary; the
// maker going first leaves it to this factory (no leak, no dangling maker).
TEST(TypeFactoryLife, TypeMadeByAnotherContainersFactory) {
  // Two containers are needed: kept owns the dictionary, and maker, passed as third argument,
  // supplies the factory that the type records as its own.
  auto* kept = new ZYLFeatContainer;
  auto* maker = new ZYLFeatContainer;
  ZYLITypeFactory_var factory(kept);
  ZYLITypeDefinition_var type(factory->CreateType("Foreign", ZYLUnicodeString(), maker), ZYLAdopt);
  ASSERT_TRUE(type);
  EXPECT_EQ(TypeFactoryImpl(type)->GetFactory(), ZYLSpecTypeFactory::Of(maker));
  EXPECT_TRUE(ZYLITypeDefinition_var(factory->FindType("Foreign"), ZYLAdopt));
  maker->Release();
  EXPECT_EQ(TypeFactoryImpl(type)->GetFactory(), nullptr);
  // Even a basic type name is refused, because the type looks names up through its factory.
  EXPECT_EQ(type->SetAssociateType(ZYLUnicodeString("Real")), E_FAIL);  // no factory any more
  factory = NULL_var;
  kept->Release();
  // The type goes with the dictionary that lists it, not with its maker; the handle only keeps the
  // object readable.
  EXPECT_TRUE(TypeFactoryImpl(type)->IsRemoved());
}

}  // namespace
