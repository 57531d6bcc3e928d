// Helpers shared by the structured-storage tests.
#ifndef TestStorageSupport_h
#define TestStorageSupport_h

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ZYLStorage.h"
#include "ZYLStorageFaults.h"
#include "ZYLStream.h"

namespace stgtest {

using Bytes = std::vector<uint8_t>;

// Bytes that differ from stream to stream and position to position.
inline Bytes Pattern(size_t size, uint32_t seed) {
  Bytes b(size);
  uint32_t x = seed * 2654435761u + 12345u;
  for (size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    b[i] = static_cast<uint8_t>(x >> 16);
  }
  return b;
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Peak resident memory of this process in KiB, after `reset` restarted it
// from the current use; -1 when the system does not tell.
inline long PeakKiB(bool reset) {
  if (reset) {
    std::ofstream clear("/proc/self/clear_refs");
    if (!(clear << "5" << std::flush)) return -1;
  }
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Writes a whole stream (created or emptied) under `stg`.
inline HRESULT PutStream(ZYLStorage* stg, const char* name, const Bytes& data) {
  ZYLStream* s = nullptr;
  HRESULT hr = stg->OpenStream(name, ZYLStgModeWrite, s);
  if (FAILED(hr)) return hr;
  uint32_t done = 0;
  hr = s->Write(data.data(), static_cast<uint32_t>(data.size()), &done);
  s->Close();
  if (SUCCEEDED(hr) && done != data.size()) hr = E_FAIL;
  return hr;
}

// Reads a whole stream of `stg`.
inline HRESULT GetStream(ZYLStorage* stg, const char* name, Bytes& data) {
  data.clear();
  ZYLStream* s = nullptr;
  HRESULT hr = stg->OpenStream(name, ZYLStgModeRead, s);
  if (FAILED(hr)) return hr;
  ZYLStatStg st;
  hr = s->Stat(st, ZYLStatNoName);
  // Read piece by piece: a damaged file may state a size it does not hold.
  // A piece no larger than the stream: most streams here are small, and a
  // buffer filled for nothing costs more than their reading.
  constexpr uint64_t kMaxPiece = 64 * 1024;
  Bytes piece(static_cast<size_t>(std::min<uint64_t>(kMaxPiece, st.size)));
  while (SUCCEEDED(hr) && data.size() < st.size) {
    uint32_t done = 0;
    hr = s->Read(piece.data(), static_cast<uint32_t>(piece.size()), &done);
    if (SUCCEEDED(hr) && done == 0) hr = E_FAIL;
    if (SUCCEEDED(hr)) data.insert(data.end(), piece.begin(), piece.begin() + done);
  }
  if (SUCCEEDED(hr) && data.size() != st.size) hr = E_FAIL;
  s->Close();
  return hr;
}

// One line per element below `stg`, depth first in enumeration order:
// "path type size checksum". Reads every stream; the first failure is returned.
inline HRESULT DumpTree(ZYLStorage* stg, const std::string& prefix, std::string& out) {
  ZYLStatStg st;
  HRESULT hr;
  while ((hr = stg->EnumElements(st, 0)) == S_OK) {
    std::string path = prefix + "/" + st.name;
    if (st.type == ZYLStgTypeStorage) {
      out += path + " storage\n";
      ZYLStorage* sub = nullptr;
      hr = stg->OpenStorage(st.name.c_str(), ZYLStgModeRead, sub);
      if (FAILED(hr)) return hr;
      hr = DumpTree(sub, path, out);
      sub->Close(0);
      if (FAILED(hr)) return hr;
    } else {
      Bytes data;
      hr = GetStream(stg, st.name.c_str(), data);
      if (FAILED(hr)) return hr;
      uint64_t sum = 1469598103934665603ull;
      for (uint8_t b : data) sum = (sum ^ b) * 1099511628211ull;
      out += path + " stream " + std::to_string(st.size) + " " + std::to_string(sum) + "\n";
    }
  }
  return hr == ZYLStgEnumEnd ? S_OK : hr;
}

// Opens a file for reading and reads everything in it.
inline HRESULT ReadEverything(const std::string& path, std::string* dump = nullptr) {
  ZYLStorage* root = nullptr;
  HRESULT hr = ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeRead, root);
  if (FAILED(hr)) return hr;
  std::string text;
  hr = DumpTree(root, "", text);
  root->Close(0);
  if (dump) *dump = text;
  return hr;
}

// A private folder removed with everything in it at the end of the test.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zylstg.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
    ZYLStorageFaults::Reset();
  }
  void TearDown() override {
    ZYLStorageFaults::Reset();
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  std::string Path(const std::string& name) const { return _dir + "/" + name; }

  std::string _dir;
};

}  // namespace stgtest

#endif
