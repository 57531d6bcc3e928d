// Literals, their undo record, facet services and short strings.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecChangeLit.h"
#include "ZYLSpecFacetServices.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecString.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValRoot.h"

#include <cstring>

namespace {

// Checks literals, features that carry a single value of their kind, together with their undo
// record, the facet and access services, and the short string class. Most cases create a startup
// literal in the fixture's container, change it directly or inside a transaction, and look at the
// value, the rights and the valuated flag, which move separately. A late type can have one startup
// per container, so the literals of a test need distinct late-type names. The kind-to-type table
// is reached through static calls, so a test that changes it has to put it back.
class LiteralTest : public FeatureTest {
 protected:
  // Passing no late type makes the literal the startup of its kind's own late type, as the
  // metaclass test relies on. A super that is itself a literal passes its rights on.
  ZYLSpecLiteral* Literal(int iKind, const char* iName, const char* iLate = "",
                          ZYLSpecObject* iSuper = nullptr) {
    return ZYLSpecLiteral::CreateStartUp(iName, iKind, _container, iSuper, nullptr, ZYLUnicodeString(iLate));
  }
};

TEST_F(LiteralTest, TypedAccessByKind) {
  ZYLSpecLiteral* integer = Literal(tk_integer, "Count", "TestInteger");
  integer->SetInteger(7);
  integer->SetDouble(2.5);
  EXPECT_EQ(integer->GetDouble(), 2.5);
  // The real written just before does not disturb the integer: an integer literal keeps both
  // values side by side, and neither is converted into the other.
  EXPECT_EQ(integer->GetInteger(), 7);  // read and written apart
  EXPECT_TRUE(integer->Valuated());
  ZYLSpecLiteral* real = Literal(tk_real, "Length", "TestLength");
  EXPECT_FALSE(real->Valuated());
  // (literal, access) pairs that do not fit: the type-mismatch error.
  const std::function<void()> refused[] = {
      [&] { real->GetString(); },
      [&] { real->SetInteger(1); },
      [&] { integer->SetString("x"); },
      [&] { Literal(tk_string, "Text", "TestText")->GetDouble(); },
  };
  // Each call must raise by itself, so they are kept as closures and run one at a time inside
  // RaisedId.
  for (const auto& call : refused) EXPECT_EQ(RaisedId<ZYLSpecInputError>(call), ZYLSpecInputError::TypeMismatch);
  // The refused SetInteger must not have marked the literal as valuated on its way to the error.
  EXPECT_FALSE(real->Valuated());
}

TEST_F(LiteralTest, StartUpsRightsAndMetaclasses) {
  ZYLSpecLiteral* base = Literal(tk_real, "Base", "TestBaseReal");
  base->SetRights(3);
  ZYLSpecLiteral* derived = Literal(tk_real, "Derived", "TestDerivedReal", base);
  EXPECT_EQ(derived->GetRights(), 3);
  // Pad is a plain feature, not a literal, so there are no rights to take over and the literal
  // starts with 1.
  EXPECT_EQ(Literal(tk_real, "Plain", "TestPlainReal", StartUp("Pad"))->GetRights(), 1);
  EXPECT_TRUE(derived->IsAStartUp());
  EXPECT_EQ(_container->LocateStartUp("TestDerivedReal"), derived);
  EXPECT_EQ(Str(derived->GetName()), "Derived");
  // A second startup under one late type is refused before it is numbered.
  const int32_t size = _container->GetInstanceTableSize();
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { Literal(tk_real, "Again", "TestDerivedReal"); }),
            ZYLSpecInputError::TypeMismatch);
  // An unchanged table size shows that the refused startup took no instance number.
  EXPECT_EQ(_container->GetInstanceTableSize(), size);
  // Late types: the own one derives from the kind's; literals stay features.
  EXPECT_STREQ(derived->IsA(), "TestDerivedReal");
  EXPECT_TRUE(derived->IsAKindOf("ZYLSpecObject"));
  EXPECT_TRUE(ZYLISpecObject_var(derived));
  // A kind without a late type answers a null metaclass and an empty type name, so callers must
  // test for null.
  EXPECT_EQ(ZYLSpecLiteral::AttrKindToMetaClass(9), nullptr);
  EXPECT_EQ(Str(ZYLSpecLiteral::KindToType(9)), "");
}

TEST_F(LiteralTest, KindMetaclassesFollowTheirLateTypes) {
  // The late types are shared by the whole process. They are saved here and put back at the end,
  // so that later literals do not get the test's names.
  const ZYLUnicodeString saved[] = {ZYLSpecLiteral::KindToType(tk_root), ZYLSpecLiteral::KindToType(tk_literal),
                                    ZYLSpecLiteral::KindToType(tk_real), ZYLSpecLiteral::KindToType(tk_integer)};
  ZYLSpecLiteral::FillLateType(tk_root, "TestObjectType");
  ZYLSpecLiteral::FillLateType(tk_literal, "TestLiteral");
  ZYLSpecLiteral::FillLateType(tk_real, "TestReal");
  ZYLSpecLiteral::FillLateType(tk_integer, "TestInt");
  // The metaclass is built from the late types filled in above, so these must be set first. The
  // checks below follow its chain: TestInt, TestReal, TestLiteral, TestObjectType, then
  // ZYLSpecObject.
  ZYLMetaClass* integer = ZYLSpecLiteral::AttrKindToMetaClass(tk_integer);
  ASSERT_TRUE(integer);
  EXPECT_STREQ(integer->IsA(), "TestInt");
  EXPECT_TRUE(integer->GetClassId());
  EXPECT_TRUE(integer->IsAKindOf("TestReal"));
  EXPECT_TRUE(integer->IsAKindOf("TestLiteral"));
  EXPECT_TRUE(integer->IsAKindOf("TestObjectType"));
  EXPECT_TRUE(integer->IsAKindOf("ZYLSpecObject"));
  EXPECT_EQ(ZYLSpecLiteral::AttrKindToMetaClass(tk_integer), integer);  // answered unchanged
  ZYLSpecLiteral* count = Literal(tk_integer, "Count");
  EXPECT_EQ(count->GetMetaObject(), integer);
  // Created without a late type of its own, the literal is registered as the startup of the kind's
  // type.
  EXPECT_EQ(_container->LocateStartUp("TestInt"), count);
  ZYLSpecLiteral::FillLateType(tk_root, saved[0]);
  ZYLSpecLiteral::FillLateType(tk_literal, saved[1]);
  ZYLSpecLiteral::FillLateType(tk_real, saved[2]);
  ZYLSpecLiteral::FillLateType(tk_integer, saved[3]);
}

TEST_F(LiteralTest, InstancesCopyTheValueUnvaluated) {
  ZYLSpecLiteral* length = Literal(tk_real, "Length", "TestInstReal");
  length->SetDouble(12.0);
  length->SetRights(2);
  length->AddAttribute("Unit", tk_string);
  // The instance takes value, rights, metaclass and added attributes from its reference, but it
  // starts unvaluated: 12.0 is inherited, not set on the copy.
  ZYLSpecLiteral* copy = length->Instanciate("Copy", nullptr, 1, 0);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetDouble(), 12.0);
  EXPECT_FALSE(copy->Valuated());
  EXPECT_EQ(copy->GetRights(), 2);
  EXPECT_EQ(copy->GetReferencePtr(), length);
  EXPECT_EQ(copy->GetStartUpPtr(), length);
  EXPECT_EQ(copy->GetMetaObject(), length->GetMetaObject());
  EXPECT_EQ(Str(copy->GetName()), "Copy");
  EXPECT_EQ(copy->GetLinkMode(), 1);
  EXPECT_TRUE(copy->GetAttrKeyPtr(ZYLUnicodeString("Unit")));
  // Through the feature's own virtual road.
  ZYLSpecObject* second = static_cast<ZYLSpecObject*>(length)->Instanciate();
  // The call went through a base class pointer, so this fails if Instanciate is not overridden for
  // literals and a plain feature comes back.
  EXPECT_TRUE(dynamic_cast<ZYLSpecLiteral*>(second));
}

TEST_F(LiteralTest, UndoAndRedoOfChanges) {
  ZYLSpecLiteral* text = Literal(tk_string, "Text", "TestUndoText");
  // The number identifies the transaction for both the abort and the redo that follow.
  const int n = _container->NewTransaction();
  text->SetString("after");
  _container->AbortTransaction(n);
  // The abort takes back the valuated flag along with the text, and the redo brings both back.
  EXPECT_FALSE(text->Valuated());
  EXPECT_EQ(Str(text->GetString()), "");
  _container->RedoTransaction(n);
  EXPECT_TRUE(text->Valuated());
  EXPECT_EQ(Str(text->GetString()), "after");
  // Rights: the value and valuated flag stay as they were.
  ZYLSpecLiteral* real = Literal(tk_real, "Real", "TestUndoReal");
  // Set before the transaction opens, so the abort has to return to 1.0 and valuated, not to a
  // blank literal.
  real->SetDouble(1.0);
  const int m = _container->NewTransaction();
  real->SetRights(5);
  // Rights and value change in the same transaction, and one abort undoes both: 5 goes back to 1
  // and 4.0 to 1.0.
  real->SetDouble(4.0);
  _container->AbortTransaction(m);
  EXPECT_EQ(real->GetRights(), 1);
  EXPECT_EQ(real->GetDouble(), 1.0);
  EXPECT_TRUE(real->Valuated());
}

TEST_F(LiteralTest, RecordsRestoreTheValueOfTheirKind) {
  ZYLSpecLiteral* literal = Literal(tk_integer, "Both", "TestRecordBoth");
  ZYLSpecLiteral::Datas before = literal->GetDatas();
  // The after state differs in both the real and the integer, so each row can show which of the
  // two the record writes.
  ZYLSpecLiteral::Datas after = before;
  after._real = 9.5;
  after._integer = 9;
  after._valuated = 1;
  after._rights = 4;
  // (kind, real restored, integer restored)
  const struct {
    // The kind given to the record, not the literal's own, decides which value is restored. A
    // dimension brings back 9.5, an enum 9, and a string neither number; rights and valuated flag
    // come back in each case.
    int _kind;
    bool _real;
    bool _integer;
  } rows[] = {{tk_dimension, true, false}, {tk_enum, false, true}, {tk_string, false, false}};
  for (const auto& r : rows) {
    ZYLSpecChangeLit record(literal, r._kind, before, after);
    record.SetRefused(1);
    ZYLListPtrZYLSpecObject modified;
    record.Redo(0, &modified);
    // An expected 0.0 holds only because Refuse took back the previous row's changes: the enum row
    // would otherwise still see the 9.5 of the dimension row.
    EXPECT_EQ(literal->GetDouble(), r._real ? 9.5 : 0.0) << r._kind;
    EXPECT_EQ(literal->GetInteger(), r._integer ? 9 : 0) << r._kind;
    EXPECT_EQ(literal->GetRights(), 4);
    EXPECT_TRUE(literal->Valuated());
    record.Refuse(&modified);
    record.Refuse(&modified);  // the second does nothing
    // The list went through Redo and both Refuse calls, yet it names the literal once.
    EXPECT_EQ(modified.Size(), 1);
    EXPECT_EQ(literal->GetRights(), before._rights);
    EXPECT_EQ(literal->Valuated(), before._valuated);
    record.AddRef();  // on the stack: never freed through its count
  }
  TraceCapture trace("UndoRedo");
  // A record without a literal has nothing to restore; Redo must survive that and the null list,
  // and report it in the trace.
  ZYLSpecChangeLit orphan(nullptr, tk_real, before, after);
  orphan.Redo(0, nullptr);
  // The tracer is flushed before its text is read, so that buffered lines are not missed.
  UndoTracer().TraFlush();
  const std::string text = trace.Text();
  EXPECT_NE(text.find("Problem in ZYLSpecChangeLit::Redo...\n"), std::string::npos);
  EXPECT_NE(text.find("ZYLSpecModification : ZYLSpecChangeLit\n"), std::string::npos);
  orphan.AddRef();
}

TEST_F(LiteralTest, FacetsAndRights) {
  ZYLSpecObject* pad = StartUp("Pad");
  ZYLSpecAttribute* length = pad->AddAttribute("Length", tk_real);
  ZYLSpecAttribute* flag = pad->AddAttribute("Flag", tk_boolean);
  pad->SetDouble(length, 3.0);
  pad->SetBoolean(flag, 1);
  ZYLSpecObject* instance = pad->Instanciate();
  ZYLISpecObject_var feature(instance);
  ZYLISpecAttrKey_var lengthKey(length), flagKey(flag);
  ZYLRawColldouble bounds;
  bounds.Append(1.0);
  bounds.Append(10.0);
  // Writing a facet through the instance gives it a value of its own. The inherited 3.0 is carried
  // into it, so the instance still reads the same number.
  ZYLSpecSetFacetDouble(feature, lengthKey, 0, bounds);
  ZYLSpecValRoot* own = instance->GetOwnValRoot(length);
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->HasFacets());
  EXPECT_EQ(own->GetDouble(0), 3.0);
  ZYLRawColldouble read;
  ZYLSpecGetFacetDouble(feature, lengthKey, 0, read);
  ASSERT_EQ(read.Size(), 2);
  // These collections count from 1, so read[2] is the second bound.
  EXPECT_EQ(read[2], 10.0);
  // The reference keeps its plain value.
  EXPECT_FALSE(pad->GetOwnValRoot(length)->HasFacets());
  // A boolean (an integer value) ignores facet 0.
  ZYLSpecSetFacetDouble(feature, flagKey, 0, bounds);
  ZYLRawColldouble none;
  ZYLSpecGetFacetDouble(feature, flagKey, 0, none);
  // The write was dropped without an error, and the read leaves the caller's collection empty.
  EXPECT_EQ(none.Size(), 0);
  // Facet strings and a missing value.
  ZYLListValZYLUnicodeString unit;
  unit.Append("mm");
  ZYLSpecSetFacetString(feature, lengthKey, 3, unit);
  ZYLListValZYLUnicodeString texts;
  ZYLSpecGetFacetString(feature, lengthKey, 3, texts);
  ASSERT_EQ(texts.Size(), 1);
  EXPECT_EQ(Str(texts[1]), "mm");
  // A null feature must be tolerated; returning normally is the whole check.
  ZYLSpecSetFacetDouble(nullptr, lengthKey, 0, bounds);
  // Rights.
  EXPECT_TRUE(ZYLGetWriteAccess(feature, lengthKey));
  // Write access starts open and is closed per attribute, here through the instance's interface.
  ZYLSetWriteAccess(feature, lengthKey, false);
  EXPECT_FALSE(ZYLGetWriteAccess(feature, lengthKey));
  ZYLSetReadAccess(feature, lengthKey, false);
  EXPECT_FALSE(ZYLGetReadAccess(feature, lengthKey));
  // Magnitudes: a real attribute's type name.
  ZYLSpecAttribute* angle = pad->AddAttribute("Angle", tk_real, tk_list, "ANGLE");
  EXPECT_STREQ(ZYLSpecGetMagnitude(ZYLISpecAttrKey_var(angle)), "ANGLE");
  // Length was added without a type name, so there is no magnitude to answer and callers get null.
  EXPECT_EQ(ZYLSpecGetMagnitude(lengthKey), nullptr);
}

TEST(SpecString, InlineHeapAndCompare) {
  {
    TraceCapture trace("SpecLife");
    // Fifteen characters still fit inside the object, so no long-string line is traced.
    ZYLSpecString fifteen("123456789012345");
    EXPECT_EQ(fifteen.GetSize(), 15);
    EXPECT_EQ(trace.Text().find("long string"), std::string::npos);
  }
  {
    TraceCapture trace("SpecLife");
    // One character more moves the text to a separate block. That is traced with its length, and
    // the size in bytes now exceeds the object itself.
    ZYLSpecString sixteen("1234567890123456");
    EXPECT_STREQ(sixteen.GetCharPtr(), "1234567890123456");
    EXPECT_GT(sixteen.GetSizeInBytes(), static_cast<int>(sizeof(ZYLSpecString)));
    EXPECT_NE(trace.Text().find(" ZYLSpecString : long string 1234567890123456 (16)\n"), std::string::npos);
  }
  ZYLSpecString a("aaaaaaaaaaaaaaaaaaaa"), b("bbbbbbbbbbbbbbbbbbbb");
  // The address is remembered so that the next assignment can be seen to copy into the existing
  // block rather than allocate another.
  const char* block = a.GetCharPtr();
  a = b;  // same long size: the block is reused
  EXPECT_EQ(a.GetCharPtr(), block);
  EXPECT_STREQ(a.GetCharPtr(), b.GetCharPtr());
  a = ZYLSpecString("short");
  EXPECT_STREQ(a.GetCharPtr(), "short");
  // The short text went back inside the object, so no separate block is counted any more.
  EXPECT_EQ(a.GetSizeInBytes(), static_cast<int>(sizeof(ZYLSpecString)));
  // The source points into the target's own storage, so assignment must not clear or free that
  // storage before it has read the text.
  a = a.GetCharPtr();  // its own text
  EXPECT_STREQ(a.GetCharPtr(), "short");
  ZYLSpecString copy(b);
  EXPECT_EQ(copy.Compare(b), 0);
  EXPECT_EQ(ZYLSpecString("a").Compare("b"), -1);
  // Characters compare as unsigned bytes: 0xE9 is 233 and "z" is 122, so the answer is 1. As a
  // signed char, 0xE9 would be -23 and the order would turn around.
  EXPECT_EQ(ZYLSpecString("\xE9").Compare("z"), 1);
  // A null pointer is taken as the empty string, so GetCharPtr still answers readable text.
  ZYLSpecString empty(static_cast<const char*>(nullptr));
  EXPECT_STREQ(empty.GetCharPtr(), "");
  EXPECT_EQ(empty.GetSize(), 0);
}

}  // namespace

namespace {

// Copying a component value onto a feature whose component is a literal of
// the same reference keeps that literal.
TEST_F(LiteralTest, SetValueKeepsALiteralComponentOfTheSameReference) {
  ZYLSpecLiteral* parameter = Literal(tk_real, "Parameter", "TestComponentReal");
  ZYLSpecObject* pad = StartUp("Pad");
  ZYLSpecAttribute* key = pad->AddAttribute("Param", tk_component);
  ZYLSpecObject* source = pad->Instanciate("Source");
  ZYLSpecObject* target = pad->Instanciate("Target");
  // Both literals are instances of the same reference, Parameter, which is the condition the first
  // half depends on.
  ZYLSpecLiteral* first = parameter->Instanciate("First", nullptr, 0, 0);
  ZYLSpecLiteral* second = parameter->Instanciate("Second", nullptr, 0, 0);
  source->SetSpecObject(key, first);
  target->SetSpecObject(key, second);
  // Source and target are separate instances of Pad, so each one's own attribute is looked up by
  // the shared name key.
  ZYLSpecAttribute* targetKey = target->GetAttribute(key->GetNameKey());
  ZYLSpecAttribute* sourceKey = source->GetAttribute(key->GetNameKey());
  ASSERT_TRUE(targetKey && sourceKey);
  targetKey->SetValue(sourceKey);
  EXPECT_EQ(target->GetSpecObject(key), second);
  // Another literal reference: the literal stays as it is.
  ZYLSpecLiteral* other = Literal(tk_real, "Other", "TestComponentOther")->Instanciate("Third", nullptr, 0, 0);
  // The source now holds an instance of another reference; even so, the target's second literal is
  // neither replaced nor shared.
  source->SetSpecObject(key, other);
  targetKey->SetValue(sourceKey);
  EXPECT_EQ(target->GetSpecObject(key), second);
}

}  // namespace

namespace {

TEST_F(LiteralTest, CopiesWithoutDataAreLiteralsFilledByCopyDataFrom) {
  ZYLSpecLiteral* length = Literal(tk_real, "Length", "TestCopyReal");
  ZYLSpecLiteral* named = length->Instanciate("Named", nullptr, 0, 0);
  named->SetDouble(8.0);
  named->SetRights(6);
  // Given a default-constructed name, the copy takes the name of its source, "Named". It is made
  // through the general feature call, hence the cast that checks it is still a literal.
  ZYLSpecObject* copy = named->InstanciateWithoutData(ZYLUnicodeString(), nullptr);
  auto* literal = dynamic_cast<ZYLSpecLiteral*>(copy);
  ASSERT_TRUE(literal);
  EXPECT_EQ(literal->GetType(), tk_real);
  EXPECT_EQ(Str(literal->GetName()), "Named");
  EXPECT_EQ(literal->GetIndexedName(), 0);
  EXPECT_EQ(literal->GetDouble(), 0.0);  // nothing copied yet
  // Creation and filling are two steps. Value and rights arrive here, so code that reads the
  // literal in between sees 0.0.
  EXPECT_EQ(copy->CopyDataFrom(named), 0);
  EXPECT_EQ(literal->GetDouble(), 8.0);
  EXPECT_EQ(literal->GetRights(), 6);
}

}  // namespace
