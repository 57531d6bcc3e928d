// The debug implementation's container services (factories made, read,
// written and closed, each call recorded in the current log book when it
// asks for an item), a factory's container saved to and loaded from a
// file of the debug folder, and the container of an object written on
// demand.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <vector>

#include "GeometryInternalError.h"
#include "ZYLCGAMEM.h"
#include "ZYLEnv.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebugImpl.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLKRNStream.h"
#include "ZYLMathError.h"

namespace {

// Where the errors of the container services say they come from.
constexpr const char* kSaveSource = "VorIrezuverovoZivuvar\\CheckUpTopo.m\\src\\ZYLKRNDebug";
constexpr int kSaveNullFactoryLine = 358;
constexpr int kSaveNoContainerLine = 361;
constexpr int kCreateNotCreatedLine = 479;
constexpr int kCreateNoInterfaceLine = 488;
constexpr int kLoadNotCreatedLine = 595;
constexpr int kLoadNoInterfaceLine = 605;
constexpr int kRootNotCreatedLine = 683;

constexpr const char* kRootContainerClass = "ZYLKRNContainer";
constexpr const char* kNativeInterface = "Native Interface";
constexpr const char* kFactoryItemType = "ZYLGeoFactory";
constexpr const char* kLogBookVariable = "KRNLOGBOOK";
constexpr const char* kCloseBefore = "Container->Close (before)";
constexpr const char* kCloseAfter = "Container->Close (after)";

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

// The log-book item of one container service: open while it lives (or
// until Close) when the current log book asked for one; book is then set.
struct ContainerLogItem {
  ContainerLogItem() : book(ZYLKRNLogBook::OpenItem()) {}
  ~ContainerLogItem() { Close(); }
  ContainerLogItem(const ContainerLogItem&) = delete;
  ContainerLogItem& operator=(const ContainerLogItem&) = delete;
  void Close() {
    if (book) book->CloseItem();
    book = nullptr;
  }
  ZYLKRNLogBook* book;
};

[[noreturn]] void RaiseRootContainerError(uint32_t id, int line) {
  auto* error = new GeometryInternalError(id);
  const char* parameters[2] = {kRootContainerClass, kNativeInterface};
  error->SetNLSParameters(id == GeometryInternalError::RootContainerWithoutInterface ? 2 : 1, parameters);
  ZYLRaise(error, kSaveSource, line);
}

// A new root container with its factory, the log-book item (when given)
// closed before a failure is raised.
std::unique_ptr<ZYLGeoFactoryKRN> NewRootContainer(ContainerLogItem* log, int notCreatedLine, int noInterfaceLine) {
  std::unique_ptr<ZYLGeoFactoryKRN> factory(::KRNCreateRootContainer());
  if (!factory) {
    if (log) log->Close();
    RaiseRootContainerError(GeometryInternalError::RootContainerNotCreated, notCreatedLine);
  }
  if (!factory->GetContainer()) {
    if (log) log->Close();
    RaiseRootContainerError(GeometryInternalError::RootContainerWithoutInterface, noInterfaceLine);
  }
  return factory;
}

// Reads stream into the new factory; on an error its container is emptied,
// the factory freed and the error raised again.
void ReadRootContainer(ZYLKRNStream& stream, std::unique_ptr<ZYLGeoFactoryKRN>& factory,
                       ZYLKRNVersionDefinition*& version) {
  try {
    ::ZYLReadKRNContainer(stream, *factory);
  } catch (ZYLErrorException&) {
    factory->GetContainer()->Clear();
    factory.reset();
    throw;
  }
  version = factory->GetContainer()->GetVersion();
}

// The resolution as the replay program reads it back exactly.
std::string ReplayNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

ZYLGeoFactoryKRN* ZYLKRNDebugImpl::CreateContainer(double resolution) {
  ContainerLogItem log;
  std::string item;
  if (log.book) {
    item = log.book->DeclareItem(kFactoryItemType);
    log.book->Write("    " + item + " = ZYLCreateKRNContainer(" + ReplayNumber(resolution) + ");\n");
  }
  std::unique_ptr<ZYLGeoFactoryKRN> factory = NewRootContainer(&log, kCreateNotCreatedLine, kCreateNoInterfaceLine);
  factory->SetResolution(resolution);
  if (log.book) log.book->StoreItem(factory.get(), item);
  return factory.release();
}

ZYLGeoFactoryKRN* ZYLKRNDebugImpl::LoadContainer(std::istream& in, ZYLKRNVersionDefinition*& version) {
  version = nullptr;
  ContainerLogItem log;
  std::string item, replayFile;
  if (log.book) {
    // The replay program reads the copy where it is written.
    replayFile = ReplayFileName(ZYLGetEnv(kLogBookVariable));
    item = log.book->DeclareItem(kFactoryItemType);
    log.book->Write(ReplayText(item, ZYLKRNDebugFilePath(replayFile).generic_string()));
  }
  std::unique_ptr<ZYLGeoFactoryKRN> factory = NewRootContainer(&log, kLoadNotCreatedLine, kLoadNoInterfaceLine);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ZYLKRNStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ReadRootContainer(stream, factory, version);
  if (log.book) {
    ZYLKRNStream copy;
    if (::ZYLSaveKRNContainer(factory.get(), copy) == S_OK) WriteDebugFile(copy, replayFile.c_str());
    log.book->StoreItem(factory.get(), item);
  }
  return factory.release();
}

ZYLGeoFactoryKRN* ZYLKRNDebugImpl::LoadRootContainer(ZYLKRNStream& stream, ZYLKRNVersionDefinition*& version) {
  version = nullptr;
  std::unique_ptr<ZYLGeoFactoryKRN> factory = NewRootContainer(nullptr, kRootNotCreatedLine, kRootNotCreatedLine);
  ReadRootContainer(stream, factory, version);
  return factory.release();
}

void ZYLKRNDebugImpl::SaveContainer(ZYLGeoFactory* factory, std::ostream& out) {
  if (!factory || !factory->GetContainer()) {
    ZYLKRNOutput::GetErrorOutput() << " *** ERROR *** ZYLSaveKRNContainer : NULL pointer\n";
    return;
  }
  ZYLKRNStream stream;
  if (::ZYLSaveKRNContainer(factory, stream) != S_OK) return;
  out.write(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::streamsize>(stream.GetSize()));
}

void ZYLKRNDebugImpl::CloseContainer(ZYLGeoFactoryKRN* factory) {
  if (!factory || !factory->GetContainer()) {
    ZYLKRNOutput::GetErrorOutput() << " *** ERROR *** KRNCloseRootContainer : NULL pointer\n";
    return;
  }
  ZYLCGAMEM::RecordSample(kCloseBefore);
  {
    ContainerLogItem log;
    if (log.book) log.book->Write("    KRNCloseRootContainer(" + log.book->FindItem(factory) + ");\n");
    // The address may serve another factory later: no book keeps it.
    if (ZYLKRNLogBook* current = ZYLKRNLogBook::GetCurrent()) current->DropItem(factory);
    ::KRNCloseRootContainer(factory);
  }
  ZYLCGAMEM::RecordSample(kCloseAfter);
}

void ZYLKRNDebugImpl::Save(ZYLGeoFactory* factory, const char* fileName, int /*flag*/) {
  if (!factory) ZYLThrowOnNullPointer(kSaveSource, kSaveNullFactoryLine);
  if (!factory->GetContainer()) ZYLThrowOnNullPointer(kSaveSource, kSaveNoContainerLine);
  // The factory's own file form, so that Load gives back its resolution.
  ZYLKRNStream stream;
  if (::ZYLSaveKRNContainer(factory, stream) != S_OK) return;
  WriteDebugFile(stream, fileName);
}

std::unique_ptr<ZYLGeoFactoryKRN> ZYLKRNDebugImpl::Load(const char* fileName) {
  std::ifstream in(ZYLKRNDebugFilePath(fileName ? fileName : ""), std::ios::binary);
  if (!in) return nullptr;
  ZYLKRNVersionDefinition* version = nullptr;
  try {
    return std::unique_ptr<ZYLGeoFactoryKRN>(LoadContainer(in, version));
  } catch (ZYLErrorException& e) {
    if (ZYLError* error = e.Take()) error->Flush();
  }
  return nullptr;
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
