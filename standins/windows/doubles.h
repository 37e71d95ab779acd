// The creatable doubles besides ADO.
#pragma once

#include "windows/automation_object.h"

namespace brellin::standin {

// The SOAP toolkit's client, connected to the health-code stand-in.
ComPtr<AutomationObject> NewSoapClient();

// The HIS's components: its common library, its print component, and those that are only ever created.
ComPtr<AutomationObject> NewHisLibrary();
ComPtr<AutomationObject> NewHisPrintMode();
ComPtr<AutomationObject> NewIdleComponent();

// "Sandbox.Control", with which scripts and tests steer and inspect the stand-ins.
ComPtr<AutomationObject> NewSandboxControl();

}  // namespace brellin::standin
