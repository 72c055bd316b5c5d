#pragma once

// The program's compiled-in resources. Linking dorvanel::resources registers both bundles when
// the program loads; registerResources registers them again explicitly (harmless when already
// registered), for a caller that wants the registration to be visible in its own code.
namespace resources {

// Registers the "client" bundle (texts, pictures, icons) and the "build" bundle (the
// translation catalogue).
void registerResources();

} // namespace resources
