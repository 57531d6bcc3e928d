// Literal and operation supplements and the records of feature types.
#include "ZYLSpecFeatureRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes StreamSupplementsWritten(ZYLSpecNewStream& ioStream) {
  // Copies the bytes into a vector of their own, so the result stays valid when the stream is
  // started again or destroyed.
  const ZYLSpecStream& buffer = ioStream.GetBuffer();
  return Bytes(buffer.GetBytes(), buffer.GetBytes() + buffer.GetLength());
}

// The kinds of the types a factory would know.
int KindOf(const ZYLUnicodeString& iType) {
  // The reader takes this function as a callback and asks it for the kind that belongs to a type
  // name found in the data. An unknown name gives -1. "Length" shares tk_real with "Real", so a
  // value of either type is read into _real.
  const std::string& name = iType.Std();
  if (name == "Real") return tk_real;
  if (name == "Integer") return tk_integer;
  if (name == "Boolean") return tk_boolean;
  if (name == "String") return tk_string;
  if (name == "Length") return tk_real;
  return -1;
}

TEST(StreamSupplements, LiteralsOfEveryKindComeBack) {
  // Each literal sets only the fields its kind needs and leaves the others at their defaults. The
  // loop below compares all of them, so a value read into the wrong field fails the test as surely
  // as a lost one.
  ZYLSpecLiteralRecord literals[5];
  literals[0]._kind = tk_real;
  literals[0]._real = 12.5;
  literals[1]._kind = 21;  // dimension
  literals[1]._real = -1.0;
  literals[1]._className = ZYLUnicodeString("ZYLSpecLength");
  literals[2]._kind = 17;  // enumeration
  literals[2]._integer = 3;
  literals[3]._kind = tk_integer;
  literals[3]._integer = -9;
  literals[3]._rights = 2;
  literals[4]._kind = tk_string;
  literals[4]._text = ZYLUnicodeString("Steel");
  ZYLSpecNewStream writer;
  writer.StartWrite();
  for (const ZYLSpecLiteralRecord& l : literals) writer.WriteSpecLiteral(l);
  const Bytes bytes = StreamSupplementsWritten(writer);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{129, 136, 254, 230})) << "the class of its kind: 254";
  ZYLSpecNewStream reader;
  reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
  for (const ZYLSpecLiteralRecord& l : literals) {
    ZYLSpecLiteralRecord back;
    // The literals are read in the order they were written, from one stream without separators.
    // The assert stops at the first failure, since the comparisons after it would only look at an
    // unfilled record.
    ASSERT_EQ(reader.ReadSpecLiteral(back), 1);
    EXPECT_EQ(back._kind, l._kind);
    EXPECT_EQ(back._rights, l._rights);
    EXPECT_EQ(back._className.Std(), l._className.Std());
    EXPECT_EQ(back._real, l._real);
    EXPECT_EQ(back._integer, l._integer);
    EXPECT_EQ(back._text.Std(), l._text.Std());
  }
  // Zero bytes left shows that reading consumed exactly what writing produced; a record read too
  // short could otherwise go unnoticed at the end.
  EXPECT_EQ(reader.GetBuffer().GetRemaining(), 0u);
}

TEST(StreamSupplements, OperationInputsAndOutputs) {
  // Two inputs against one output make the lists differ in length as well as in content, so
  // swapping them on either side breaks the comparison.
  ZYLSpecOperationRecord operation;
  operation._inputs.Append(ZYLUnicodeString("Profile"));
  operation._inputs.Append(ZYLUnicodeString("Direction"));
  operation._outputs.Append(ZYLUnicodeString("Result"));
  ZYLSpecNewStream writer;
  writer.StartWrite();
  writer.WriteSpecOperation(operation);
  const Bytes bytes = StreamSupplementsWritten(writer);
  ZYLSpecNewStream reader;
  reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ZYLSpecOperationRecord back;
  ASSERT_EQ(reader.ReadSpecOperation(back), 1);
  EXPECT_TRUE(back._inputs == operation._inputs);
  EXPECT_TRUE(back._outputs == operation._outputs);
}

TEST(StreamSupplements, TypesWithTheirTypedValues) {
  ZYLSpecTypeRecord type{ZYLUnicodeString("Hole"), 23};
  ZYLSpecTypeRelationsRecord relations;
  relations._name = ZYLUnicodeString("Hole");
  // The three values cover a real, a text with a facet number, and one that is declared but holds
  // nothing. The kind is set here for the writer; the reader works it out again from _typeName.
  ZYLSpecTypeValueRecord depth;
  depth._name = ZYLUnicodeString("Depth");
  depth._typeName = ZYLUnicodeString("Length");
  depth._occurrences = 1;
  depth._valuated = 1;
  depth._kind = tk_real;
  depth._real = 5.5;
  ZYLSpecTypeValueRecord label;
  label._name = ZYLUnicodeString("Label");
  label._typeName = ZYLUnicodeString("String");
  label._facet = 2;
  label._valuated = 1;
  label._kind = tk_string;
  label._text = ZYLUnicodeString("H1");
  ZYLSpecTypeValueRecord unset;
  unset._name = ZYLUnicodeString("Count");
  unset._typeName = ZYLUnicodeString("Integer");
  unset._kind = tk_integer;
  relations._values = {depth, label, unset};

  ZYLSpecNewStream writer;
  writer.StartWrite();
  writer.WriteSpecType(type);
  writer.WriteSpecTypeRelations(relations);
  const Bytes bytes = StreamSupplementsWritten(writer);
  ZYLSpecNewStream reader;
  reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // The two records are read in the order they were written: first the type with its code, then
  // its relations.
  ZYLSpecTypeRecord typeBack;
  ASSERT_EQ(reader.ReadSpecType(typeBack), 1);
  EXPECT_EQ(typeBack._name.Std(), "Hole");
  EXPECT_EQ(typeBack._typeCode, 23);
  ZYLSpecTypeRelationsRecord back;
  // KindOf must know the type name of every value in the record: "Length" gives tk_real for 5.5,
  // "String" gives tk_string for "H1". The super type was left unset above and comes back as
  // "Any".
  ASSERT_EQ(reader.ReadSpecTypeRelations(back, KindOf), 1) << reader.GetErrorCode();
  EXPECT_EQ(back._superType.Std(), "Any") << "a root type";
  ASSERT_EQ(back._values.size(), 3u);
  EXPECT_EQ(back._values[0]._real, 5.5);
  EXPECT_EQ(back._values[1]._text.Std(), "H1");
  EXPECT_EQ(back._values[1]._facet, 2);
  EXPECT_EQ(back._values[2]._valuated, 0);
  EXPECT_EQ(reader.GetBuffer().GetRemaining(), 0u);
}

TEST(StreamSupplements, AValueOfAnUnknownTypeFailsThePass) {
  // Writing succeeds because the record carries tk_real itself. Reading has only the name
  // "NoSuchType" to go by, for which KindOf answers -1, so the pass ends with 0 and an error code
  // instead of a guessed value.
  ZYLSpecTypeValueRecord odd;
  odd._name = ZYLUnicodeString("Odd");
  odd._typeName = ZYLUnicodeString("NoSuchType");
  odd._valuated = 1;
  odd._kind = tk_real;
  odd._real = 3.0;
  ZYLSpecNewStream writer;
  writer.StartWrite();
  writer.WriteSpecValue(odd);
  const Bytes bytes = StreamSupplementsWritten(writer);
  ZYLSpecNewStream reader;
  reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ZYLSpecTypeValueRecord back;
  EXPECT_EQ(reader.ReadSpecValue(back, KindOf), 0);
  EXPECT_EQ(reader.GetErrorCode(), ZYLSpecStreamUnknownKind);
}

TEST(StreamSupplements, HugeNameCountsAreRefused) {
  // After the mark 128 comes a raw four-byte count. In little-endian order FF FF FF 7F is
  // 2147483647 names, while a single byte follows. The count has to be checked against the
  // remaining data before anything is reserved or appended, so the input list stays empty.
  const Bytes bytes{128, 0xFF, 0xFF, 0xFF, 0x7F, 1};
  ZYLSpecNewStream reader;
  reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ZYLSpecOperationRecord back;
  EXPECT_EQ(reader.ReadSpecOperation(back), 0);
  EXPECT_EQ(reader.GetErrorCode(), ZYLSpecStreamBeyondData);
  EXPECT_EQ(back._inputs.Size(), 0);
}

}  // namespace
