/*
 * Runs the dump callbacks of the debug records, stores a name on a body as a stream attribute, and
 * writes replay text to a log book. The attribute's definition is registered during static
 * initialisation, and the resulting identifier is shared by the constructors and by the lookup in
 * ZYLBodyGetName. Putting a name attaches a new attribute to the object behind the body, and
 * getting it searches that object by the identifier. Stream and UnStream must keep the same
 * layout, a byte count followed by the bytes.
 */
#include "ZYLTopDebugAttributes.h"

#include <cstring>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLKRNStream.h"
#include "ZYLMetaClass.h"

namespace {
constexpr const char* kNoDump = "Pas de callback de dump";
constexpr const char* kHeader = "ATTRIBUT DE DEBUG THICKNESS";
// Longest name read back from a stream.
constexpr uint32_t kMaxNameBytes = 1u << 20;

// Handed to the definition as its creation function; the object starts with an empty name that
// UnStream can fill.
ZYLKRNAttribute* CreateEmptyName() { return new ZYLDebugBodyNameAttrSchmurz(); }

// Loaded with the library.
const int theNameDefinition = ZYLKRNAttribute::LoadAttributeDef(
    "ZYLDebugBodyNameAttrSchmurz", "VorIrezuverovoZivuvar", ZYLKRNStreamAttribute::GetStreamAttributeId(),
    &CreateEmptyName);
}  // namespace

ZYLImplementClass(ZYLDebugBodyNameAttrSchmurzExt, ZYLBaseUnknown, ZYLCodeExtension, "ZYLDebugBodyNameAttrSchmurz",
                  "VorIrezuverovoZivuvar");

// The callback receives only the data pointer given at construction, not the record, so whatever
// it needs about the edge must be reachable from there.
void ZYLAttribEdgeRep::Dump(ZYLKRNOutput& output) const {
  output << kHeader << "\n" << "\n";
  if (_dump)
    _dump(_data, output);
  else
    output << kNoDump << "\n";
  output << "\n";
}

// Passes the record itself, unlike the edge and vertex versions: a face record holds several
// pointers, and the callback picks them through the getters.
void ZYLAttribFaceRep::Dump(ZYLKRNOutput& output) const {
  output << "\n" << kHeader << "\n" << "\n";
  if (_dump)
    _dump(this, output);
  else
    output << kNoDump << "\n";
  output << "\n";
}

void ZYLAttribVertexRep::Dump(ZYLKRNOutput& output) const {
  output << kHeader << "\n" << "\n";
  if (_dump)
    _dump(_data, output);
  else
    output << kNoDump << "\n";
  output << "\n";
}

// Reads 0 until the static initialisation of this source has run, so other static initialisers
// must not rely on it.
int ZYLDebugBodyNameAttrSchmurz::GetDefinitionId() { return theNameDefinition; }

ZYLDebugBodyNameAttrSchmurz::ZYLDebugBodyNameAttrSchmurz() : ZYLKRNStreamAttribute(theNameDefinition) {}
ZYLDebugBodyNameAttrSchmurz::ZYLDebugBodyNameAttrSchmurz(const ZYLUnicodeString& name)
    : ZYLKRNStreamAttribute(theNameDefinition), _name(name) {}

void ZYLDebugBodyNameAttrSchmurz::Stream(ZYLKRNStream& stream) const {
  const char* text = _name.ConvertToChar();
  // Counts bytes, not characters: a name made of one accented letter coded on two bytes gives 2.
  // The terminating zero is not written.
  const auto size = static_cast<uint32_t>(std::strlen(text));
  stream.WriteULong(size);
  stream.WriteUChar(reinterpret_cast<const uint8_t*>(text), size);
}

void ZYLDebugBodyNameAttrSchmurz::UnStream(ZYLKRNStream& stream) {
  uint32_t size = 0;
  // The size is checked before the buffer is allocated, so a damaged count cannot ask for more
  // than 1048576 bytes. On a failed read or a larger count the name stays as it was.
  if (stream.ReadULong(size) != 0 || size > kMaxNameBytes) return;
  std::vector<uint8_t> bytes(size);
  if (size && stream.ReadUChar(bytes.data(), size) != 0) return;
  // The length has to be passed because the buffer has no terminating zero.
  _name = ZYLUnicodeString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(size));
}

void ZYLBodyPutName(ZYLBody* body, const ZYLUnicodeString& name) {
  ZYLKRNObject* object = ZYLKRNObject::FromInterface(body);
  if (!object) return;
  object->PutAttribute(new ZYLDebugBodyNameAttrSchmurz(name));
}

void ZYLBodyGetName(ZYLBody* body, ZYLUnicodeString& name) {
  ZYLKRNObject* object = ZYLKRNObject::FromInterface(body);
  if (!object) return;
  // The cast gives null both for a missing attribute and for one of another class, and name is
  // then untouched.
  if (auto* attribute = dynamic_cast<ZYLDebugBodyNameAttrSchmurz*>(object->GetAttribute(theNameDefinition)))
    name = attribute->GetName();
}

namespace {
template <class Cell>
std::string InitListItem(ZYLKRNLogBook& book, const ZYLListPtr<Cell>& cells, const char* declaration,
                         ZYLBaseUnknown* context) {
  const std::string id = book.GetTemporaryId("var");
  book.Write(std::string("    ") + declaration + " " + id + ";\n");
  // The item text is built before Write is called, so lines that naming the cell may itself write
  // come ahead of the Append that uses them. An empty list leaves just the declaration, and its
  // identifier is still valid to return.
  for (Cell* cell : cells) book.Write("    " + id + ".Append(" + book.ZYLKRNInitItem(cell, context) + ");\n");
  return id;
}
}  // namespace

std::string ZYLKRNInitItem(ZYLKRNLogBook& book, const ZYLListPtrZYLFace& faces, ZYLBaseUnknown* context) {
  return InitListItem(book, faces, "ListPOfZYLFace", context);
}

std::string ZYLKRNInitItem(ZYLKRNLogBook& book, const ZYLListPtrZYLEdge& edges, ZYLBaseUnknown* context) {
  return InitListItem(book, edges, "ListPOfZYLEdge", context);
}

std::string ZYLKRNInitItem(ZYLBody::ZYLPropagationTypePr3 type) {
  switch (type) {
    case ZYLBody::ZYLEdgePropagManual:
      return "ZYLBody::ZYLEdgePropagManual";
    case ZYLBody::ZYLEdgePropagAuto:
      return "ZYLBody::ZYLEdgePropagAuto";
    case ZYLBody::ZYLEdgePropagUnknown:
      return "ZYLBody::ZYLEdgePropagUnknown";
  }
  // Keeps the replay text usable for values outside the enumeration: 7 gives
  // "(ZYLBody::ZYLPropagationTypePr3)7".
  return "(ZYLBody::ZYLPropagationTypePr3)" + std::to_string(static_cast<int>(type));
}
