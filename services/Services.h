#pragma once

#include "services/ServiceConfiguration.h"

#include "soap/Registry.h"

namespace talus::services {

// Registers the service interfaces and their data types in the global registry, with
// the hosts from configuration. Called once at library load; later calls do nothing.
// It only registers: no client is created and no service is reached.
void registerAll();

// Registers every unit in a registry of one's own (tests, tools).
void registerServices(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services
