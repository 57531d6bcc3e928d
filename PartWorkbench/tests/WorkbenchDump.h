// A text dump of an access tree, one line per access, indented by depth:
// its kind and name, then what is set on it (customer name, header,
// anchor, view of a toolbar). An access whose persistence is not 1 or that
// is not chained to the one after it says so on its line.
#ifndef WorkbenchDump_h
#define WorkbenchDump_h

#include <sstream>
#include <string>

#include "ZYLCmdAccess.h"

inline void DumpAccess(const ZYLCmdAccess& iAccess, int iDepth, bool iToolbar, std::ostringstream& oOut) {
  std::string line(static_cast<size_t>(2 * iDepth), ' ');
  const auto* starter = dynamic_cast<const ZYLCmdStarter*>(&iAccess);
  const auto* container = dynamic_cast<const ZYLCmdContainer*>(&iAccess);
  if (starter)
    line += "starter ";
  else if (dynamic_cast<const ZYLCmdSeparator*>(&iAccess))
    line += "separator ";
  else if (container)
    line += iToolbar ? "toolbar " : "container ";
  else
    line += "access ";
  line += iAccess.GetName().CastToCharPtr();
  const ZYLString* customer = starter ? &starter->GetCustomerName() : container ? &container->GetCustomerName() : nullptr;
  if (customer && customer->GetLengthInChar() > 0) line += std::string(" customer=") + customer->CastToCharPtr();
  if (starter) line += std::string(" header=") + starter->GetAccessCommand().CastToCharPtr();
  if (iAccess.GetAnchorName().GetLengthInChar() > 0)
    line += std::string(" anchor=") + iAccess.GetAnchorName().CastToCharPtr();
  if (iToolbar && container)
    line += " view=(" + std::to_string(container->GetViewStyle()) + "," + std::to_string(container->GetViewPosition()) + ")";
  if (iAccess.GetAccessPersistence() != 1) line += " persistence=" + std::to_string(iAccess.GetAccessPersistence());
  oOut << line << "\n";
  const auto& children = iAccess.GetChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    const ZYLCmdAccess* next = i + 1 < children.size() ? children[i + 1].get() : nullptr;
    if (next && children[i]->GetNext() != next) oOut << "  UNCHAINED after " << children[i]->GetName().CastToCharPtr() << "\n";
    DumpAccess(*children[i], iDepth + 1, false, oOut);
  }
}

inline std::string DumpWorkbench(const ZYLCmdWorkbench& iWorkbench) {
  std::ostringstream out;
  out << "workbench " << iWorkbench.GetName().CastToCharPtr() << " priority=" << iWorkbench.GetPriority()
      << " title=" << iWorkbench.GetTitle().ConvertToChar() << " persistence=" << iWorkbench.GetAccessPersistence()
      << "\n";
  const auto& toolbars = iWorkbench.GetChildren();
  for (size_t i = 0; i < toolbars.size(); ++i) {
    if (i + 1 < toolbars.size() && toolbars[i]->GetNext() != toolbars[i + 1].get()) out << "UNCHAINED toolbar\n";
    DumpAccess(*toolbars[i], 1, true, out);
  }
  if (const ZYLCmdContainer* menu = iWorkbench.GetMenu()) {
    out << "menubar\n";
    DumpAccess(*menu, 1, false, out);
  }
  return out.str();
}

#endif
