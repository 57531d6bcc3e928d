// The layout file of the component tree: every component written as an
// assembly record; a repeated node written with the components of the first
// node of its model path, so the tree appears in full for every occurrence.
#include "ZYLConverterUtilities.h"
#include "ZYLLayoutFile.h"
#include "ZYLUgConverterProgram.h"

namespace {

std::string UgLayoutBaseName(const std::string& iPath) {
  std::string directory, name;
  ZYLConvSplitPath(iPath, directory, name);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

const ZYLUgNode* FindIn(const std::vector<std::unique_ptr<ZYLUgNode>>& iNodes, const std::string& iPath) {
  for (const auto& node : iNodes) {
    if (node->_ModelPath == iPath) return node.get();
    if (const ZYLUgNode* found = FindIn(node->_Components, iPath)) return found;
  }
  return nullptr;
}

const std::string& Geometry(const ZYLUgContext& iContext, const ZYLUgNode& iNode) {
  return iContext._DirectoryGiven ? iNode._Output : iNode._ModelPath;
}

void WriteUgLayoutNodes(const ZYLUgContext& iContext, ZYLLayoutFile& ioFile,
                        const std::vector<std::unique_ptr<ZYLUgNode>>& iNodes, int iDepth) {
  // A tree deeper than this holds a cycle of repeated nodes: stop there.
  constexpr int kMaxDepth = 256;
  if (iDepth > kMaxDepth) return;
  for (const auto& node : iNodes) {
    ioFile.WriteRecordStart("Assembly", UgLayoutBaseName(node->_ModelPath), "", node->_ModelPath);
    double numbers[12];
    for (int axis = 0; axis < 3; ++axis)
      for (int c = 0; c < 3; ++c) numbers[3 * axis + c] = node->_Placement[c][axis];
    for (int c = 0; c < 3; ++c) numbers[9 + c] = node->_Placement[c][3];
    ioFile.WriteUgMatrix(numbers);
    ioFile.WriteAttribs(&Geometry(iContext, *node));
    ioFile.WriteLine("**endassembly");
    const std::vector<std::unique_ptr<ZYLUgNode>>* children = &node->_Components;
    if (children->empty() && node->_Repeated)
      if (const ZYLUgNode* first = FindUgNodeByPath(iContext, node->_ModelPath)) children = &first->_Components;
    WriteUgLayoutNodes(iContext, ioFile, *children, iDepth + 1);
    ioFile.WriteEndAssembly(Geometry(iContext, *node));
  }
}

}  // namespace

const ZYLUgNode* FindUgNodeByPath(const ZYLUgContext& iContext, const std::string& iPath) {
  return iContext._Root ? FindIn(iContext._Root->_Components, iPath) : nullptr;
}

int WriteUgLayout(ZYLUgContext& ioContext, const std::string& iPath) {
  const ZYLUgNode& root = *ioContext._Root;
  ZYLLayoutFile file;
  if (file.Open(iPath) != 0) return ZYLUgOutputNotWritable;
  file.WriteHeader();
  file.WriteRecordStart("Assembly", UgLayoutBaseName(root._ModelPath), "none", root._ModelPath);
  file.WriteUgIdentity();
  file.WriteAttribs(&Geometry(ioContext, root));
  WriteUgLayoutNodes(ioContext, file, root._Components, 0);
  file.WriteEndAssembly(Geometry(ioContext, root));
  return file.Close() == 0 ? ZYLUgOK : ZYLUgOutputNotWritable;
}
