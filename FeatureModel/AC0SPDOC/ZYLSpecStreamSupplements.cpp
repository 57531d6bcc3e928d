// Supplements of literal and operation records, and the records of feature
// types and their typed values.
#include "ZYLMetaClass.h"
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecOperation.h"
#include "ZYLTrace.h"

#include <memory>
#include <tuple>
#include <utility>

namespace {

// Literal value kinds (besides the attribute value kinds).
constexpr int kLiteralEnum = 17;
// Stored as a double like tk_real, while kLiteralEnum is stored as an integer like tk_integer.
// WriteSpecLiteral and ReadSpecLiteral must agree on this.
constexpr int kLiteralDimension = 21;
// Bound of the typed values of one type.
constexpr int kMostTypeValues = 10000000;
// The least bytes one name of a list takes.
constexpr uint32_t kLeastNameBytes = 1;

}  // namespace

// ---------------------------------------------------------------------------
// Literal and operation supplements.
// ---------------------------------------------------------------------------

ZYLSpecLiteralRecord ZYLSpecLiteralRecord::From(const ZYLSpecLiteral& iLiteral) {
  // Copies integer, real and text whatever the kind is; WriteSpecLiteral later picks the one field
  // the kind calls for.
  ZYLSpecLiteralRecord record;
  record._rights = iLiteral.GetRights();
  record._kind = iLiteral.GetType();
  const ZYLSpecLiteral::Datas datas = iLiteral.GetDatas();
  record._integer = datas._integer;
  record._real = datas._real;
  record._text = datas._string;
  ZYLMetaClass* own = iLiteral.GetMetaObject();
  // The class name is kept only when the literal's class differs from the one its kind maps to. An
  // empty name therefore means the usual class of the kind.
  if (own && own != ZYLSpecLiteral::AttrKindToMetaClass(record._kind)) record._className = ZYLUnicodeString(own->IsA());
  return record;
}

void ZYLSpecLiteralRecord::ApplyTo(ZYLSpecLiteral& ioLiteral) const {
  ioLiteral.SetLitDatas(_rights, _integer, _real, _text, _kind, _className);
}

// Record order: rights, kind, class name or the no-value marker, then at most one value chosen by
// the kind.
void ZYLSpecNewStream::WriteSpecLiteral(const ZYLSpecLiteralRecord& iLiteral) {
  WriteInt(iLiteral._rights);
  WriteInt(iLiteral._kind);
  if (iLiteral._className.GetLengthInChar())
    WriteString(iLiteral._className);
  else
    WriteNoValue();
  switch (iLiteral._kind) {
    case tk_real:
    case kLiteralDimension:
      return WriteDouble(iLiteral._real);
    case kLiteralEnum:
    case tk_integer:
      return WriteInt(iLiteral._integer);
    case tk_string:
      return WriteString(iLiteral._text);
    default:
      return;
  }
}

// Reads in the order of WriteSpecLiteral. Fields that the kind does not use are left as the caller
// passed them.
int ZYLSpecNewStream::ReadSpecLiteral(ZYLSpecLiteralRecord& oLiteral) {
  oLiteral._rights = ReadInt();
  oLiteral._kind = ReadInt();
  if (!TakeMarker(ZYLSpecNoValue)) ReadString(oLiteral._className);
  // The kind must be known to be good before it selects the form of the value.
  if (Failed()) return 0;
  switch (oLiteral._kind) {
    case tk_real:
    case kLiteralDimension:
      oLiteral._real = ReadDouble();
      break;
    case kLiteralEnum:
    case tk_integer:
      oLiteral._integer = ReadInt();
      break;
    case tk_string:
      ReadString(oLiteral._text);
      break;
    default:
      break;
  }
  return Failed() ? 0 : 1;
}

// Keeps the inputs and outputs by name, since the attributes are looked up again in ApplyTo. A
// null list gives no names, and null entries are skipped.
ZYLSpecOperationRecord ZYLSpecOperationRecord::From(const ZYLSpecOperation& iOperation) {
  ZYLSpecOperationRecord record;
  for (auto [list, names] : {std::pair{iOperation.GetInputsPtr(), &record._inputs},
                             std::pair{iOperation.GetOutputsPtr(), &record._outputs}}) {
    if (!list) continue;
    for (ZYLSpecRoot* attribute : *list)
      if (attribute) names->Append(attribute->GetName());
  }
  return record;
}

// Turns the names back into attributes of ioOperation, which must already have them. A name that
// is not found is traced and left out, and the others keep their order.
void ZYLSpecOperationRecord::ApplyTo(ZYLSpecOperation& ioOperation) const {
  std::unique_ptr<ZYLListPtrZYLSpecRoot> inputs, outputs;
  for (auto [names, list, input] : {std::tuple{&_inputs, &inputs, true}, std::tuple{&_outputs, &outputs, false}}) {
    for (int i = 1; i <= names->Size(); ++i) {
      const ZYLUnicodeString& name = (*names)[i];
      ZYLSpecAttribute* attribute = ioOperation.GetAttrKeyPtr(name);
      if (!attribute) {
        ZYLTrace& trace = ZYLSpecNewStream::Tracer();
        if (trace.IsActive())
          trace.TraPrint(1,
                         input ? "-> ReadSpecOperation Input : '%s' can't be found\n"
                               : "-> ReadSpecOperation Output '%s' can't be found\n",
                         name.ConvertToChar());
        continue;
      }
      if (input)
        attribute->SetOpInput(1);
      else
        attribute->SetOpOutput(1);
      // A list is made only for the first attribute found, so an operation with no resolved input
      // gets a null list rather than an empty one.
      if (!*list) *list = std::make_unique<ZYLListPtrZYLSpecRoot>();
      (*list)->Append(attribute);
    }
  }
  // Ownership of both lists leaves the smart pointers here.
  ioOperation.SetOperationDatas(inputs.release(), outputs.release());
}

// Inputs come first, then outputs, each as a count and its names. ReadSpecOperation tells the two
// apart by this order alone.
void ZYLSpecNewStream::WriteSpecOperation(const ZYLSpecOperationRecord& iOperation) {
  for (const ZYLListValZYLUnicodeString* names : {&iOperation._inputs, &iOperation._outputs}) {
    WriteInt(names->Size());
    for (int i = 1; i <= names->Size(); ++i) WriteString((*names)[i]);
  }
}

// Names are appended to what the record holds, so oOperation should come in empty.
int ZYLSpecNewStream::ReadSpecOperation(ZYLSpecOperationRecord& oOperation) {
  for (ZYLListValZYLUnicodeString* names : {&oOperation._inputs, &oOperation._outputs}) {
    const int32_t count = ReadCount(kLeastNameBytes);
    for (int32_t i = 0; i < count && !Failed(); ++i) {
      ZYLUnicodeString name;
      ReadString(name);
      names->Append(name);
    }
  }
  return Failed() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Types.
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::WriteSpecType(const ZYLSpecTypeRecord& iType) {
  WriteString(iType._name);
  WriteInt(iType._typeCode);
}

// Takes the name before the type code, as WriteSpecType puts them.
int ZYLSpecNewStream::ReadSpecType(ZYLSpecTypeRecord& oType) {
  ReadString(oType._name);
  oType._typeCode = ReadInt();
  return Failed() ? 0 : 1;
}

// The kind itself is not written. It selects the form of the value here, and ReadSpecValue has to
// find it again from the type name, so both sides must give that type the same kind.
void ZYLSpecNewStream::WriteSpecValue(const ZYLSpecTypeValueRecord& iValue) {
  WriteString(iValue._name);
  WriteString(iValue._typeName);
  WriteInt(iValue._occurrences);
  WriteInt(iValue._facet);
  WriteInt(iValue._valuated ? 1 : 0);
  if (!iValue._valuated) return;
  switch (iValue._kind) {
    case tk_real:
      return WriteDouble(iValue._real);
    case tk_boolean:
    case tk_integer:
      return WriteInt(iValue._integer);
    case tk_string:
      return WriteString(iValue._text);
    default:
      return;
  }
}

// iKindOf gives the kind for a type name, or -1 when the type is unknown; ZYLSpecKindOfTypes makes
// such a function. The types must therefore be known before their values are read.
int ZYLSpecNewStream::ReadSpecValue(ZYLSpecTypeValueRecord& oValue,
                                    const std::function<int(const ZYLUnicodeString&)>& iKindOf) {
  ReadString(oValue._name);
  ReadString(oValue._typeName);
  oValue._occurrences = ReadInt();
  oValue._facet = ReadInt();
  oValue._valuated = ReadInt();
  if (Failed()) return 0;
  oValue._kind = iKindOf ? iKindOf(oValue._typeName) : -1;
  // Without a value there are no further bytes, so an unknown type is no error here; _kind then
  // stays -1.
  if (!oValue._valuated) return 1;
  switch (oValue._kind) {
    case tk_real:
      oValue._real = ReadDouble();
      break;
    case tk_boolean:
    case tk_integer:
      oValue._integer = ReadInt();
      break;
    case tk_string:
      ReadString(oValue._text);
      break;
    case -1:
      // A value of a type nobody knows: its bytes cannot be followed.
      if (Tracer().IsActive())
        Tracer().TraPrint(1, "   ReadSpecValue : supertype %s not found as type\n", oValue._typeName.ConvertToChar());
      SetErrorCode(ZYLSpecStreamUnknownKind);
      break;
    default:
      break;
  }
  return Failed() ? 0 : 1;
}

// No count precedes the values: the no-value marker after the last one ends the record.
void ZYLSpecNewStream::WriteSpecTypeRelations(const ZYLSpecTypeRelationsRecord& iType) {
  WriteString(iType._name);
  WriteString(iType._superType.GetLengthInChar() ? iType._superType : ZYLUnicodeString("Any"));
  for (const ZYLSpecTypeValueRecord& value : iType._values) WriteSpecValue(value);
  WriteNoValue();
}

// Reads values until the end marker, which stands where the name of a next value would start.
// Values read before a failure stay in oType.
int ZYLSpecNewStream::ReadSpecTypeRelations(ZYLSpecTypeRelationsRecord& oType,
                                            const std::function<int(const ZYLUnicodeString&)>& iKindOf) {
  ReadString(oType._name);
  ReadString(oType._superType);
  int values = 0;
  while (!Failed() && !TakeMarker(ZYLSpecNoValue)) {
    // Stops a record whose end marker does not come: the end of the data is reported as a short
    // read, and value number 10000001 as beyond the data.
    if (++values > kMostTypeValues || peek() < 0) {
      SetErrorCode(peek() < 0 ? ZYLSpecStreamShortRead : ZYLSpecStreamBeyondData);
      break;
    }
    ZYLSpecTypeValueRecord value;
    // A value that fails is not kept, and the error it set ends the loop at its next test.
    if (ReadSpecValue(value, iKindOf)) oType._values.push_back(std::move(value));
  }
  if (!Failed() && Tracer().IsActive()) Tracer().TraPut(1, "   ReadSpecType : end\n");
  return Failed() ? 0 : 1;
}
