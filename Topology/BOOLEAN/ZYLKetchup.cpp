#include "ZYLKetchup.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "ZYLKRNOutput.h"

KetchupServer* KetchupServer::client = nullptr;
KetchupServer::Mode KetchupServer::action = KetchupServer::ModeCreate;
std::string KetchupServer::LineOfDump;

void KetchupInventory::DumpLine(const void*) {
  if (_output) *_output << LineOfDump.c_str() << "\n";
}

namespace {
void Write(const char* text, char* buffer, size_t size) {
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

void KetchupServer::DumpInventoryLine(const void* object, int depth, const char* name, const char* kind) {
  std::string line;
  for (int i = 0; i < depth; ++i) line += "| ";
  if (name) line += name;
  char address[2 * sizeof(std::uintptr_t) + 1] = {};
  const std::to_chars_result written =
      std::to_chars(address, address + sizeof address - 1, reinterpret_cast<std::uintptr_t>(object), 16);
  line += kind;
  line += " 0x";
  line.append(address, written.ptr);
  if (client) {
    LineOfDump = line;
    client->DumpLine(object);
  } else {
    ZYLKRNOutput::GetDebugOutput() << line.c_str() << "\n";
  }
}
