#include "windows/com/module_state.h"

#include <atomic>

#include "windows/adapters/ado_database.h"
#include "windows/adapters/com_his_components.h"
#include "windows/adapters/desktop_dialogs.h"
#include "windows/adapters/local_workstation.h"
#include "windows/adapters/msxml_parser.h"
#include "windows/adapters/platform_dll.h"
#include "windows/adapters/registry_settings.h"
#include "windows/adapters/soap_health_code_service.h"

namespace brellin::win {
namespace {

std::atomic<int> locks = 0;

struct ThreadState {
  // A kiosk may release its object between a pre-settlement and the settlement.
  ModuleLock lock;

  AdoDriver database;
  PlatformDll platform;
  DesktopDialogs dialogs;
  RegistrySettings settings;
  LocalWorkstation workstation;
  MsxmlParser xml;
  SoapHealthCodeService health_code;
  ComHisComponents components;
  Ports ports{database, platform, dialogs, settings, workstation, xml, health_code, components};
  Library library{ports};
};

}  // namespace

Library& ThisThreadsLibrary() {
  // Never destroyed: when a thread ends, COM has already gone from it, and on 32-bit MinGW the destructor of
  // a thread_local crashes.
  thread_local ThreadState* state = nullptr;
  if (!state) state = new ThreadState;
  return state->library;
}

void LockModule() { ++locks; }
void UnlockModule() { --locks; }
bool IsModuleLocked() { return locks > 0; }

}  // namespace brellin::win
