// The debug implementation's container files: a factory's container saved
// to and loaded from a file of the debug folder, and the container of an
// object written on demand.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebugImpl.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLKRNStream.h"
#include "ZYLMathError.h"

namespace {

// Where the null-pointer errors of Save say they come from.
constexpr const char* kSaveSource = "VorIrezuverovoZivuvar\\CheckUpTopo.m\\src\\ZYLKRNDebug";
constexpr int kSaveNullFactoryLine = 358;
constexpr int kSaveNoContainerLine = 361;

void WriteDebugFile(const ZYLKRNStream& stream, const char* fileName) {
  const std::filesystem::path file = ZYLKRNDebugFilePath(fileName ? fileName : "");
  if (file.has_parent_path()) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::streamsize>(stream.GetSize()));
}

void WriteContainerFile(ZYLKRNContainer* container, const char* fileName) {
  ZYLKRNStream stream;
  container->Save(stream);
  WriteDebugFile(stream, fileName);
}

}  // namespace

void ZYLKRNDebugImpl::Save(ZYLGeoFactory* factory, const char* fileName, int /*flag*/) {
  if (!factory) ZYLThrowOnNullPointer(kSaveSource, kSaveNullFactoryLine);
  if (!factory->GetContainer()) ZYLThrowOnNullPointer(kSaveSource, kSaveNoContainerLine);
  // The factory's own file form, so that Load gives back its resolution.
  ZYLKRNStream stream;
  if (ZYLSaveKRNContainer(factory, stream) != S_OK) return;
  WriteDebugFile(stream, fileName);
}

std::unique_ptr<ZYLGeoFactoryKRN> ZYLKRNDebugImpl::Load(const char* fileName) {
  std::ifstream in(ZYLKRNDebugFilePath(fileName ? fileName : ""), std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ZYLKRNStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ZYLGeoFactoryKRN* loaded = nullptr;
  if (ZYLLoadKRNContainer(stream, loaded) != S_OK) return nullptr;
  return std::unique_ptr<ZYLGeoFactoryKRN>(loaded);
}

void ZYLKRNDebugImpl::WriteContainer(ZYLKRNObject* object, const char* fileName) {
  if (!object || !fileName) return;
  WriteContainer(object->GetContainer(), fileName);
}

void ZYLKRNDebugImpl::WriteContainer(ZYLKRNContainer* container, const char* fileName) {
  if (!container || !fileName) return;
  ZYLKRNOutput::GetDebugOutput() << "**>> Writing File " << fileName << " ... " << "\n";
  WriteContainerFile(container, fileName);
}
