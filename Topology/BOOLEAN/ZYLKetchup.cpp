/*
 * Builds the text pieces of inventory lines and hands each finished line to the current client or
 * to the debug output. The pieces for orientations, locations and booleans go through the CXModel
 * functions, which fill a fixed buffer; the numeric and composed ones go through KetchupFormat,
 * which sizes its own string. Client, mode and LineOfDump are static state shared by the whole
 * process, so a client has to read LineOfDump during its DumpLine call, before the next line
 * replaces it.
 */
#include "ZYLKetchup.h"

#include <cxxabi.h>

#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "ZYLGeometry.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLMetaClass.h"

KetchupServer* KetchupServer::client = nullptr;
// The mode counts only while a client is set. Under this default a client receives Link and
// AttachGeo calls until the mode becomes ModeDump.
KetchupServer::Mode KetchupServer::action = KetchupServer::ModeCreate;
std::string KetchupServer::LineOfDump;

void KetchupInventory::DumpLine(const void*) {
  // The text comes from the shared LineOfDump, not from the object, so it must be stored there
  // before the call, as DumpInventoryLine does. A null output drops the line.
  if (_output) *_output << LineOfDump.c_str() << "\n";
}

namespace {
void Write(const char* text, char* buffer, size_t size) {
  // snprintf terminates within size: "Neutral" in a buffer of 4 becomes "Neu". A null buffer or a
  // zero size writes nothing.
  if (buffer && size > 0) std::snprintf(buffer, size, "%s", text);
}
}  // namespace

void CXModelLOC(short location, char* buffer, size_t size) {
  const char* text = "??? ";
  switch (location) {
    case -1: text = "Inner "; break;
    case 0: text = "Neutral"; break;
    case 1: text = "Outer "; break;
    case 2: text = "Full "; break;
    case 3: text = "In-3D "; break;
    case 4: text = "In-2D "; break;
    case 10: text = "Unknown"; break;
    default: break;
  }
  Write(text, buffer, size);
}

void CXModelORI(short orientation, char* buffer, size_t size) {
  Write(orientation == -1 ? "-" : orientation == 1 ? "+" : "?", buffer, size);
}

void CXModelBORI(ZYLSubdBoolean value, char* buffer, size_t size) {
  const char* text = "???";
  if (value == ZYLSubdFalse) text = "False";
  if (value == ZYLSubdTrue) text = "True";
  if (value == ZYLSubdUnset) text = "Unset";
  Write(text, buffer, size);
}

void KetchupServer::DumpInventoryLine(const void* object, const std::string& line) {
  if (client) {
    // Only this branch cuts: a line of 1500 characters leaves its first 1024 here, while the debug
    // output below gets it whole.
    LineOfDump.assign(line, 0, LineOfDumpSize);
    client->DumpLine(object);
  } else {
    ZYLKRNOutput::GetDebugOutput() << "| " << line.c_str() << "\n";
  }
}

KetchupServer::Sens KetchupServer::SensOf(int orientation) {
  return orientation == 1 ? SensDirect : orientation == -1 ? SensInverse : SensUnknown;
}

void KetchupServer::LinkChild(const void* parent, const void* child, Sens sens) {
  // Builds comes first because it also establishes that client is not null.
  if (Builds() && parent && child) client->Link(parent, child, sens);
}

void KetchupServer::AttachGeometry(const void* object, ZYLGeometry* geometry, Sens sens) {
  if (Builds() && object && geometry) client->AttachGeo(object, geometry, sens);
}

std::string KetchupFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass uses up args, so the writing pass needs a copy taken before it.
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (size > 0) {
    // One character more than the text, for the terminating null: "{12}" measures 4, gets 5 and is
    // cut back to 4. A format error gives a negative size and leaves the string empty.
    text.resize(static_cast<size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<size_t>(size));
  }
  va_end(again);
  return text;
}

namespace {
constexpr int KetchupBlanksPerLevel = 3;
// Room for the longest text of the enumerations.
constexpr size_t KetchupTextRoom = 16;
}  // namespace

std::string KetchupIndent(int level) {
  // The sign is tested before the cast, since a negative level turned into size_t would ask for a
  // huge string. Level 2 gives 6 blanks.
  return std::string(level > 0 ? static_cast<size_t>(level) * KetchupBlanksPerLevel : 0u, ' ');
}

std::string KetchupUseCount(uint32_t count) { return count == 1 ? std::string() : KetchupFormat("{%u}", count); }

std::string KetchupAddress(uintptr_t address) {
  return KetchupFormat("0x%0*" PRIXPTR, static_cast<int>(2 * sizeof(uintptr_t)), address);
}

std::string KetchupClassName(const ZYLBaseUnknown* object) {
  if (!object) return std::string();
  const char* name = object->IsA();
  // Geometric objects answer the late type of their kind, whose base is
  // their class; those of no late type are named by their language type.
  if (const auto* geometry = dynamic_cast<const ZYLGeometricObject*>(object)) {
    const ZYLMetaClass* base = geometry->GetMetaObject()->GetMetaObjectOfBaseClass();
    name = geometry->GetLateTypeName() && base ? base->IsA() : nullptr;
  }
  // Classes without a metaclass of their own answer the base's name: their
  // language type names them.
  if (name && std::strcmp(name, ZYLBaseUnknown::ClassName()) != 0) return name;
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter. If it fails, the
  // raw type name is returned.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? demangled.get() : typeid(*object).name();
}

std::string KetchupObject(ZYLGeometry* geometry) {
  if (!geometry) return std::string();
  const ZYLKRNObject* object = geometry->GetKRNObject();
  // When GetKRNObject answers null, the tag reads 0 and the count is taken as 1, so no braces
  // appear. Tag 12 with count 3 gives "=12{3} ".
  return KetchupFormat("%s=%u%s ", KetchupClassName(geometry).c_str(), object ? object->GetPersistentTag() : 0u,
                       KetchupUseCount(object ? object->GetUseCount() : 1).c_str());
}

std::string KetchupGeometry(ZYLGeometry* geometry, short orientation) {
  if (!geometry) return "()";
  const ZYLKRNObject* object = geometry->GetKRNObject();
  return KetchupFormat("(%s%s=%u)", KetchupORI(orientation).c_str(), KetchupClassName(geometry).c_str(),
                       object ? object->GetPersistentTag() : 0u);
}

std::string KetchupORI(short orientation) {
  char text[KetchupTextRoom] = {};
  CXModelORI(orientation, text, sizeof text);
  return text;
}

std::string KetchupLOC(short location) {
  // The longest texts, "Neutral" and "Unknown", need 8 characters with their end, so none is cut.
  char text[KetchupTextRoom] = {};
  CXModelLOC(location, text, sizeof text);
  return text;
}

std::string KetchupBORI(int value) {
  char text[KetchupTextRoom] = {};
  CXModelBORI(static_cast<ZYLSubdBoolean>(value), text, sizeof text);
  return text;
}
