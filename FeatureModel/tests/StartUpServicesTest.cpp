// Startup services (creation, lookup, duplication, listings) and the copy
// of features: instantiation without data followed by the copy of another
// feature's data; the undo of an attribute declaration.
#include "FeatureFixture.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLSpecTransaction.h"

#include <memory>

namespace {
// Runs the startup services and the copying of feature data against the container supplied by
// FeatureTest. The services answer with references or lists that the caller must give back, so the
// two helpers turn them into plain pointers and release the answer on the way. The tests then
// compare those pointers, because most questions here are about identity: which startup was found,
// whether an attribute or component is a new object, and whether a redo brings the same one back.
class StartUpServices : public FeatureTest {
 protected:
  // Takes over the list and deletes it, so a list may be passed in only once. A null list gives an
  // empty vector, which means a test that cares about null must look at the answer directly.
  static std::vector<ZYLSpecObject*> Features(ZYLListVal<ZYLISpecObject_var>* iList) {
    std::vector<ZYLSpecObject*> out;
    if (iList)
      for (const ZYLISpecObject_var& f : *iList) out.push_back(f->GetSpecObject());
    delete iList;
    return out;
  }
  static ZYLSpecObject* Data(ZYLBaseUnknown* iAnswer) {
    // The feature pointer is read before the release, since the answer must not be used
    // afterwards. The pointer carries no reference of its own and counts on the container to keep
    // the feature.
    ZYLSpecObject* data = iAnswer ? ZYLISpecObject_var(iAnswer)->GetSpecObject() : nullptr;
    if (iAnswer) iAnswer->Release();
    return data;
  }
};
}  // namespace

TEST_F(StartUpServices, CreateAndFindStartUps) {
  ZYLSpecObject* base = Data(CreateStartUp("Base", "SsBase", "ZYLISpecObject", _container));
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(base->IsAStartUp());
  struct Case {
    const char* _what;
    const char* _interface;
    const char* _superName;
    bool _made;
  } cases[] = {
      {"no interface name", "", "", false},
      {"an unknown supertype name", "ZYLISpecObject", "SsNowhere", false},
      {"a known supertype name", "ZYLISpecObject", "SsBase", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c._what);
    // A fresh type name for each case (SsType1, SsType2, SsType3), so a refusal comes from the
    // case's own arguments and not from a type that already exists.
    const std::string type = "SsType" + std::to_string(++n);
    ZYLSpecObject* made =
        Data(CreateStartUp("S", ZYLUnicodeString(type.c_str()), c._interface, _container, c._superName));
    EXPECT_EQ(made != nullptr, c._made);
    // A refused creation must also leave nothing behind in the container's startup table.
    EXPECT_EQ(_container->LocateStartUp(ZYLUnicodeString(type.c_str())) != nullptr, c._made);
    if (made) {
      EXPECT_EQ(made->GetSuperTypePtr(), base);
    }
  }
  // The second argument is not consulted.
  EXPECT_EQ(Data(FindStartUp("ZYLISpecObject", "anything", "SsBase", _container)), base);
  EXPECT_EQ(Data(FindStartUp("ZYLISpecObject", "", "SsMissing", _container)), nullptr);
  // A second startup of one type is refused by the table.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { CreateStartUp("B", "SsBase", "ZYLISpecObject", _container); }),
            ZYLSpecInputError::TypeMismatch);
}

TEST_F(StartUpServices, InstancesAndSubTypesAreListed) {
  ZYLSpecObject* base = StartUp("SsRoot");
  ZYLSpecObject* sub = ZYLSpecObject::CreateStartUp("Sub", "SsSub", _container, base);
  ZYLISpecObject_var baseItf(base);
  // The listing starts with the startup itself, so it holds one entry while the count of instances
  // is still 0.
  EXPECT_EQ(Features(ZYLSpecListAllInstances(baseItf)), std::vector<ZYLSpecObject*>{base});
  EXPECT_EQ(GetNumberOfInstances(baseItf), 0);
  ZYLSpecObject* a = base->Instanciate("A");
  ZYLSpecObject* b = base->Instanciate("B");
  ZYLSpecObject* a1 = a->Instanciate("A1");
  // The order is depth first: A1, made from A, comes right after A and before B.
  EXPECT_EQ(Features(ZYLSpecListAllInstances(baseItf)), (std::vector<ZYLSpecObject*>{base, a, a1, b}));
  // Only direct instances are counted: A and B give 2, although the listing above has four entries
  // with the startup and A1.
  EXPECT_EQ(GetNumberOfInstances(baseItf), 2);
  EXPECT_EQ(GetNumberOfInstances(nullptr), 0);
  EXPECT_EQ(Features(ZYLSpecListSubTypes(baseItf)), std::vector<ZYLSpecObject*>{sub});
  // Without subtypes the answer is null, not an empty list.
  EXPECT_EQ(ZYLSpecListSubTypes(ZYLISpecObject_var(sub)), nullptr);
}

TEST_F(StartUpServices, DuplicateStartUpCopiesPublicAttributesAndValues) {
  ZYLSpecObject* pad = StartUp("SsPad");
  ZYLSpecAttribute* length = pad->AddAttribute("Length", tk_real);
  // Same kind of declaration as Length except that it is private, which is why the copy lacks it.
  ZYLSpecAttribute* secret = pad->AddAttribute("Secret", tk_integer, tk_list, ZYLUnicodeString(), sp_NEUTRAL,
                                               sp_PRIVATE);
  pad->SetDouble(length, 12.0);
  pad->SetInteger(secret, 3);
  auto* other = new ZYLFeatContainer;
  // An instance is passed in, not the startup, and the result is still a startup of type SsPad
  // with the value 12.0 found on the original.
  ZYLISpecObject_var copy = DuplicateStartUp(ZYLISpecObject_var(pad->Instanciate()), other, "");
  ASSERT_TRUE(copy);
  ZYLSpecObject* data = copy->GetSpecObject();
  EXPECT_STREQ(data->IsA(), "SsPad");
  ZYLSpecAttribute* copied = data->GetAttrKeyPtr(ZYLUnicodeString("Length"));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, length);
  EXPECT_EQ(data->GetDouble(copied), 12.0);
  EXPECT_EQ(data->GetAttrKeyPtr(ZYLUnicodeString("Secret")), nullptr);
  // The same type again in that container: refused.
  EXPECT_FALSE(DuplicateStartUp(ZYLISpecObject_var(pad), other, ""));
  // The original's own container already has SsPad, so it refuses the duplicate as well.
  EXPECT_FALSE(DuplicateStartUp(ZYLISpecObject_var(pad), _container, ""));
  // The handle refers to a feature inside other, so it is emptied before the container is
  // released.
  copy = NULL_var;
  other->Release();
}

TEST_F(StartUpServices, ChangeStartUpMovesTheInstanceToTheNewType) {
  ZYLSpecObject* pad = StartUp("SsFrom");
  ZYLSpecObject* pocket = StartUp("SsTo");
  ZYLISpecObject_var instance(pad->Instanciate("I"));
  ZYLSpecChangeStartUp(instance, ZYLISpecObject_var(pocket));
  EXPECT_EQ(instance->GetSpecObject()->GetStartUpPtr(), pocket);
  EXPECT_STREQ(instance->GetSpecObject()->IsA(), "SsTo");
  // A startup is not moved.
  ZYLISpecObject_var startup(pad);
  // Startup and target are the same feature here; a startup answers itself as its own startup,
  // before and after the call.
  ZYLSpecChangeStartUp(startup, startup);
  EXPECT_EQ(pad->GetStartUpPtr(), pad);
}

TEST_F(StartUpServices, CopyDataFromReplacesTheTargetsValues) {
  ZYLSpecObject* item = StartUp("SsItem");
  ZYLSpecAttribute* size = item->AddAttribute("Size", tk_integer);
  ZYLSpecObject* body = StartUp("SsBody");
  ZYLSpecAttribute* length = body->AddAttribute("Length", tk_real);
  ZYLSpecAttribute* items = body->AddAttribute("Items", tk_list, tk_component);
  ZYLSpecObject* source = body->Instanciate("Source");
  source->SetDouble(length, 4.0);
  ZYLSpecObject* piece = item->Instanciate("Piece");
  piece->SetInteger(size, 9);
  source->SetSpecObject(items, piece);
  // Declared on this one instance and not on SsBody, so a target made from SsBody does not have
  // it. The two copy modes below differ in exactly this attribute.
  ZYLSpecAttribute* extra = source->AddAttribute("Extra", tk_string);
  source->SetString(extra, "x");

  // A null source answers 2; a copy that succeeds answers 0.
  EXPECT_EQ(body->Instanciate()->CopyDataFrom(nullptr), 2);

  struct Case {
    int _mode;
    // Mode 0 copies values of attributes the target already has, so reading Extra by name gives an
    // empty string. Mode 1 also brings over the declaration, and Extra reads "x".
    bool _extraDeclared;
  } cases[] = {{0, false}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c._mode);
    ZYLListPtrZYLSpecObject made, sources;
    // The two lists are filled in step and count from 1: made[1] is the target and sources[1] the
    // startup it came from. CopyDataFrom later appends to the same lists.
    ZYLSpecObject* target = body->InstanciateWithoutData("Target", nullptr, 0, &made, &sources);
    ASSERT_EQ(made.Size(), 1);
    EXPECT_EQ(sources[1], body);
    // A value different from the source's 4.0, so the check after the copy shows that it was
    // replaced.
    target->SetDouble(length, 1.0);
    ASSERT_EQ(target->CopyDataFrom(source, 0, 1, c._mode, nullptr, &made, &sources), 0);
    EXPECT_EQ(target->GetDouble(length), 4.0);
    ASSERT_EQ(target->GetListSize(items), 1);
    ZYLSpecObject* copied = target->GetSpecObject(items, 1);
    ASSERT_NE(copied, nullptr);
    // The component is rebuilt, not shared: a new object under the target, made from the startup
    // SsItem, with Size 9 taken over from the piece.
    EXPECT_NE(copied, piece);
    EXPECT_EQ(copied->GetFatherObject(), target);
    EXPECT_EQ(copied->GetReferencePtr(), item);
    EXPECT_EQ(copied->GetInteger(size), 9);
    // The component copy is paired with its source.
    EXPECT_EQ(made.Size(), 2);
    // The partner recorded for the component copy is the startup it was instantiated from, not the
    // piece whose values it received.
    EXPECT_EQ(sources[2], item);
    EXPECT_EQ(Str(target->GetString("Extra")), c._extraDeclared ? "x" : "");
  }
  // Only one list given: neither is filled.
  ZYLListPtrZYLSpecObject alone;
  body->InstanciateWithoutData("Lone", nullptr, 0, &alone, nullptr);
  EXPECT_EQ(alone.Size(), 0);
}

TEST_F(StartUpServices, ADeclarationIsUndoneAndRedone) {
  ZYLSpecObject* pad = StartUp("SsUndo");
  const int32_t stamp = pad->GetUpdateStamp();
  // Opened before the declaration, so both the new attribute and its value belong to the
  // transaction.
  const int t = _container->NewTransaction();
  ZYLSpecAttribute* width = pad->AddAttribute("Width", tk_real, tk_list, ZYLUnicodeString(), sp_IN);
  // Keeps the attribute object alive while the declaration is undone, so that the pointer
  // comparison after the redo is made against a live object. Balanced by the Release at the end.
  width->AddRef();
  pad->SetDouble(width, 2.0);
  _container->AbortTransaction(t);
  EXPECT_EQ(pad->GetAttrKeyPtr(ZYLUnicodeString("Width")), nullptr);
  // Undoing also puts the update stamp back, so the startup looks as if it had never been touched.
  EXPECT_EQ(pad->GetUpdateStamp(), stamp);
  // An aborted transaction can be redone by its number; it brings back the same attribute object
  // and the value 2.0.
  _container->RedoTransaction(t);
  EXPECT_EQ(pad->GetAttrKeyPtr(ZYLUnicodeString("Width")), width);
  EXPECT_EQ(pad->GetDouble(width), 2.0);
  width->Release();
}

TEST_F(StartUpServices, SynchronisationTestOfDeclaredAttributes) {
  ZYLSpecObject* pad = StartUp("SsSync");
  ZYLSpecObject* instance = pad->Instanciate("I");
  EXPECT_TRUE(instance->IsSynchronized());  // declares nothing
  EXPECT_TRUE(pad->IsSynchronized());        // no reference
}
