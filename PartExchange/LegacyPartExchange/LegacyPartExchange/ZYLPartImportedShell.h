// ZYLPartImportedShell and ZYLPartImportedVolume: an incoming shell or
// volume on the migration road (from product level 4 on; below it nothing
// is made and the element is reported). CreateKZNGX describes it to the
// interface's exchange engine: a migration shell of the migration faces of
// its faces (ZYLPartImportedFace::CreateKZNGX), or a migration volume of
// the migration shells of its shells. ErrorHandling, called after the
// transfer, reports the element (status 1 becomes 2 when faces were left
// out) and imports again, one by one through their own creation road, the
// faces the transfer left out, or every face when the transfer failed;
// then reports the number of faces that went through under the first
// face's name. When the transfer hands out a body but left faces out,
// what the migration made that the body does not reach (those faces'
// supports) is removed (ZYLPartImportedElement's creation road).
//
// Lifetime: the imported faces (and shells) made for the description live
// as long as the element, so that the transfer can ask their supports for
// pieces. Failures: a ZYLError while describing is consumed (null); the
// creation road then records cause 15.
#ifndef ZYLPartImportedShell_h
#define ZYLPartImportedShell_h

#include "ZYLIExchangeTopology.h"
#include "ZYLPartImportedElement.h"

#include <vector>

class ZYLPartImportedShell : public ZYLPartImportedElement {
  ZYLDeclareClass;

 public:
  ZYLPartImportedShell() = default;
  ~ZYLPartImportedShell() override = default;
  ZYLMMMObject* CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  void ErrorHandling(int iStatus, ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange,
                     ZYLDXKZEngine* iEngine) override;

  // The faces of a list of shells in order, for the recoveries.
  static std::vector<ZYLBaseUnknown_var> FacesOf(const std::vector<ZYLIExchangeShell_var>& iShells);
  // Reports and imports again the faces the transfer left out (status 1
  // or 2) or all the faces; then the count report.
  // What a failed transfer made is dropped first (iOwner's
  // DropFailedTransfer).
  static void Recover(int iStatus, ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange,
                      ZYLDXKZEngine* iEngine, const std::vector<ZYLIExchangeShell_var>& iShells, bool iVolume,
                      ZYLPartImportedElement* iOwner);
  void ReleaseMigrationInputs() override { _faces.clear(); }

 private:
  std::vector<ZYLBaseUnknown_var> _faces;
};

class ZYLPartImportedVolume : public ZYLPartImportedElement {
  ZYLDeclareClass;

 public:
  ZYLPartImportedVolume() = default;
  ~ZYLPartImportedVolume() override = default;
  ZYLMMMObject* CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  void ErrorHandling(int iStatus, ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange,
                     ZYLDXKZEngine* iEngine) override;
  void ReleaseMigrationInputs() override { _shells.clear(); }

 private:
  std::vector<ZYLBaseUnknown_var> _shells;
};

#endif
