// Literals and feature types through their stream records: the records
// made from the objects, written, read and given back to new objects.
#include "FeatureFixture.h"
#include "ZYLHashTable.h"
#include "ZYLITypeDefinition.h"
#include "ZYLITypeDescriptor.h"
#include "ZYLITypeFactory.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecType.h"
#include "ZYLSpecTypeFactory.h"
#include "ZYLSpecValue.h"

#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the bytes written so far into a vector, so they stay usable whatever later happens to the
// stream. The copy runs from GetBytes for GetLength bytes.
Bytes Written(ZYLSpecNewStream& ioStream) {
  const ZYLSpecStream& buffer = ioStream.GetBuffer();
  return Bytes(buffer.GetBytes(), buffer.GetBytes() + buffer.GetLength());
}

// Gives null for a null interface and, through dynamic_cast, for an implementation of another
// class. The tests dereference the result unchecked, so they must pass types that a factory made.
ZYLSpecType* Impl(ZYLBaseUnknown* iType) { return iType ? dynamic_cast<ZYLSpecType*>(iType->GetImpl(0)) : nullptr; }

class StreamLiterals : public FeatureTest {
 protected:
  // With iLate left empty the literal asks for no class of its own. A test that wants a class name
  // in the record passes one, as "StreamThickness" below.
  ZYLSpecLiteral* Literal(int iKind, const char* iName, const char* iLate = "") {
    return ZYLSpecLiteral::CreateStartUp(iName, iKind, _container, nullptr, nullptr, ZYLUnicodeString(iLate));
  }
};

TEST_F(StreamLiterals, LiteralsOfEachKindComeBackThroughTheirInstanceRecords) {
  ZYLSpecLiteral* real = Literal(tk_real, "Depth");
  real->SetDouble(12.5);
  ZYLSpecLiteral* integer = Literal(tk_integer, "Count");
  integer->SetInteger(-9);
  // The plain literal of the next test writes rights 1, so 2 makes sure that the rights come from
  // the record and not from a default.
  integer->SetRights(2);
  ZYLSpecLiteral* text = Literal(tk_string, "Material");
  text->SetString(ZYLUnicodeString("Steel"));
  ZYLSpecLiteral* own = Literal(tk_real, "Thickness", "StreamThickness");
  own->SetDouble(0.25);
  // The order here is the order of the records. The reading loop walks the same vector and pairs
  // the n-th record with the n-th literal.
  const std::vector<ZYLSpecLiteral*> literals{real, integer, text, own};

  ZYLSpecNewStream writer;
  writer.SetContainer(_container);
  writer.StartWrite();
  for (ZYLSpecLiteral* l : literals) writer.WriteSpecInstance(l);
  ASSERT_EQ(writer.GetErrorCode(), 0);
  const Bytes bytes = Written(writer);
  EXPECT_EQ(bytes.front(), 2) << "a literal's kind byte";

  ZYLSpecNewStream reader;
  reader.SetContainer(_container);
  reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // The literals are rebuilt in a second container, so a match cannot come from the objects in
  // _container.
  ZYLFeatContainer* other = new ZYLFeatContainer;
  for (ZYLSpecLiteral* l : literals) {
    ZYLSpecFeatureRecord record;
    ASSERT_EQ(reader.ReadSpecInstance(record), 1) << reader.GetErrorCode();
    EXPECT_EQ(record._kind, 2);
    EXPECT_EQ(Str(record._name), Str(l->GetName()));
    // The expected class name depends on the literal's meta object. If that is the class
    // registered for its kind, the record holds an empty name, otherwise the name of the meta
    // object.
    const bool ofItsKind = l->GetMetaObject() == ZYLSpecLiteral::AttrKindToMetaClass(l->GetType());
    EXPECT_EQ(Str(record._literal._className), ofItsKind ? "" : l->GetMetaObject()->IsA());
    auto* back = new ZYLSpecLiteral(other);
    record._literal.ApplyTo(*back);
    EXPECT_EQ(back->GetType(), l->GetType());
    EXPECT_EQ(back->GetRights(), l->GetRights());
    EXPECT_EQ(back->Valuated(), 1);
    // The getter has to fit the kind. Exact comparison of the reals is right because 12.5 and 0.25
    // are exact in binary and a full real is stored with all its 8 bytes.
    if (l->GetType() == tk_string)
      EXPECT_EQ(Str(back->GetString()), Str(l->GetString()));
    else if (l->GetType() == tk_integer)
      EXPECT_EQ(back->GetInteger(), l->GetInteger());
    else
      EXPECT_EQ(back->GetDouble(), l->GetDouble());
    // The rebuilt literal takes its late type from the record, so a literal of its kind's class
    // ends with an empty late type name.
    EXPECT_EQ(Str(back->GetLateTypeName()), Str(record._literal._className));
    back->Release();
  }
  ZYLSpecFeatureRecord end;
  // A read at the end returns 0 instead of 1 and sets an error code, so a reader has to know how
  // many records to expect or take that code as the end.
  EXPECT_EQ(reader.ReadSpecInstance(end), 0);
  EXPECT_EQ(reader.GetErrorCode(), 30) << "nothing left after the last record";
  other->Release();
}

TEST_F(StreamLiterals, ALiteralOfItsKindsClassWrites254InPlaceOfItsClassName) {
  ZYLSpecLiteral* real = Literal(tk_real, "Plain");
  const ZYLSpecLiteralRecord record = ZYLSpecLiteralRecord::From(*real);
  EXPECT_TRUE(record._className.IsEmpty());
  ZYLSpecNewStream writer;
  writer.StartWrite();
  writer.WriteSpecLiteral(record);
  // Small integers are written as 129 plus the value: rights 1 gives 130 and kind 7 gives 136. 254
  // stands where the class name would be; ReadString refuses that byte, so it cannot be taken for
  // a string. 232 is the one-byte form of 0.0.
  EXPECT_EQ(Written(writer), (Bytes{129 + 1, 128 + 1 + tk_real, 254, 232})) << "rights 1, kind 7, no class, 0.0";
}

class StreamTypes : public FeatureTest {
 protected:
  StreamTypes() : _factory(_container) {}
  ZYLITypeDefinition_var Create(ZYLITypeFactory* iFactory, const char* iName, const char* iSuper = "") {
    // An empty iSuper names no supertype; such a type ends up under "Any", as the end of the next
    // test checks.
    return ZYLITypeDefinition_var(iFactory->CreateType(iName, ZYLUnicodeString(iSuper), nullptr), ZYLAdopt);
  }
  ZYLITypeFactory_var _factory;
};

TEST_F(StreamTypes, AUserTypeWithDefinitionsAndASupertypeComesBack) {
  // The body comes first because the pad names it as its supertype.
  ZYLITypeDefinition_var body = Create(_factory, "StBody");
  ZYLITypeDefinition_var pad = Create(_factory, "StPad", "StBody");
  const double length = 20.0;
  ASSERT_EQ(pad->AddRealAttribute("Length", &length, 1, ZYLAttrParameters), S_OK);
  // Count is given nullptr where the other three pass the address of a value, and 2 where they
  // pass 1. The comparison of _valuated and _occurrences below thus meets more than one case.
  ASSERT_EQ(pad->AddIntAttribute("Count", nullptr, 2, 0), S_OK);
  const ZYLUnicodeString label("Left");
  ASSERT_EQ(pad->AddStringAttribute("Label", &label, 1, 0), S_OK);
  const unsigned char flag = 1;
  ASSERT_EQ(pad->AddBooleanAttribute("Open", &flag, 1, 0), S_OK);

  ZYLSpecNewStream writer;
  writer.StartWrite();
  // All type records go before the relations records. Relations refer to types by name, so both
  // types must exist before the first relations are applied.
  for (ZYLSpecType* t : {Impl(body), Impl(pad)}) writer.WriteSpecType(ZYLSpecTypeRecord::From(*t));
  for (ZYLSpecType* t : {Impl(body), Impl(pad)})
    writer.WriteSpecTypeRelations(ZYLSpecTypeRelationsRecord::From(*t));
  ASSERT_EQ(writer.GetErrorCode(), 0);
  const Bytes bytes = Written(writer);

  ZYLFeatContainer* other = new ZYLFeatContainer;
  {
    // The inner block makes the factory variable let go of the container before other is released
    // at the end.
    ZYLITypeFactory_var factory(other);
    ZYLSpecTypeFactory* made = ZYLSpecTypeFactory::Of(other);
    ASSERT_TRUE(made);
    ZYLSpecNewStream reader;
    reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
    for (int i = 0; i < 2; ++i) {
      ZYLSpecTypeRecord type;
      ASSERT_EQ(reader.ReadSpecType(type), 1);
      EXPECT_EQ(type._typeCode, tk_any);
      // Make enters the type in the new factory by name, which is what LocateType relies on in the
      // second loop.
      ASSERT_TRUE(type.Make(made));
    }
    for (int i = 0; i < 2; ++i) {
      ZYLSpecTypeRelationsRecord relations;
      // Reading relations needs the kind of the types they name, so the reader gets a lookup over
      // the new factory. It answers -1 for a name it does not know, hence the separate first loop.
      ASSERT_EQ(reader.ReadSpecTypeRelations(relations, ZYLSpecKindOfTypes(made)), 1) << reader.GetErrorCode();
      ZYLSpecType* type = made->LocateType(relations._name);
      ASSERT_TRUE(type);
      EXPECT_EQ(relations.ApplyTo(*type, made), 1);
    }
    // The two loops must use up the stream exactly. A field read too short or too long would leave
    // the position off the end.
    EXPECT_EQ(reader.GetBuffer().GetPosition(), bytes.size());

    ZYLSpecType* back = made->LocateType("StPad");
    ASSERT_TRUE(back);
    ZYLUnicodeString super;
    EXPECT_EQ(back->GetSuperType(super), S_OK);
    EXPECT_EQ(Str(super), "StBody");
    // Comparing pointers shows that the name was resolved to the StBody of the new factory and not
    // to the one in _container.
    EXPECT_EQ(back->GetSuperTypePtr(), made->LocateType("StBody"));
    ASSERT_TRUE(back->GetAttributes());
    EXPECT_EQ(back->GetAttributes()->Size(), 4);
    // Every definition equals the one written.
    const ZYLSpecTypeRelationsRecord written = ZYLSpecTypeRelationsRecord::From(*Impl(pad));
    // Both sides go through the same From, so the definitions are compared as records and not
    // through the getters of each kind.
    const ZYLSpecTypeRelationsRecord read = ZYLSpecTypeRelationsRecord::From(*back);
    ASSERT_EQ(read._values.size(), written._values.size());
    // Definitions are matched by name because their order is not part of the check. With the sizes
    // already equal, finding each written name also rules out extra ones.
    for (const ZYLSpecTypeValueRecord& w : written._values) {
      const ZYLSpecTypeValueRecord* r = nullptr;
      for (const ZYLSpecTypeValueRecord& candidate : read._values)
        if (candidate._name == w._name) r = &candidate;
      ASSERT_TRUE(r) << Str(w._name);
      EXPECT_EQ(Str(r->_typeName), Str(w._typeName));
      EXPECT_EQ(r->_occurrences, w._occurrences);
      EXPECT_EQ(r->_facet, w._facet);
      EXPECT_EQ(r->_valuated, w._valuated);
      // The integer, real and text fields are compared whatever the kind, so the ones a definition
      // does not use must agree as well.
      EXPECT_EQ(r->_kind, w._kind);
      EXPECT_EQ(r->_integer, w._integer);
      EXPECT_EQ(r->_real, w._real);
      EXPECT_EQ(Str(r->_text), Str(w._text));
    }
    // The body stays under the root.
    EXPECT_EQ(Str(ZYLSpecTypeRelationsRecord::From(*made->LocateType("StBody"))._superType), "Any");
  }
  other->Release();
}

TEST_F(StreamTypes, SupertypesUnknownOrMakingACycleAreRefused) {
  ZYLITypeDefinition_var a = Create(_factory, "StA");
  ZYLITypeDefinition_var b = Create(_factory, "StB", "StA");
  ZYLSpecTypeFactory* factory = ZYLSpecTypeFactory::Of(_container);
  ZYLSpecTypeRelationsRecord record;
  record._name = ZYLUnicodeString("StA");
  record._superType = ZYLUnicodeString("StB");
  // StB already lies under StA. Putting StA under StB would close a loop, and ApplyTo answers 0
  // where an applied record gives 1.
  EXPECT_EQ(record.ApplyTo(*Impl(a), factory), 0) << "A under B under A";
  record._superType = ZYLUnicodeString("StNowhere");
  EXPECT_EQ(record.ApplyTo(*Impl(a), factory), 0);
  EXPECT_EQ(ZYLSpecKindOfTypes(factory)(ZYLUnicodeString("StNowhere")), -1);
  EXPECT_EQ(ZYLSpecKindOfTypes(factory)(ZYLUnicodeString("Real")), tk_real);
}

}  // namespace
