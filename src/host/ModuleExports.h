#pragma once

// The host calls the exports with the register calling order of its 32-bit toolchain
// (EAX, EDX, ECX); on x86-64 the platform's C convention already passes them in registers.
#if defined(__i386__)
#define VELKO_HOST_CALL __attribute__((regparm(3)))
#else
#define VELKO_HOST_CALL
#endif
#define VELKO_EXPORT __attribute__((visibility("default")))

extern "C" {
/// Binds the module to the host's open connection handle (a connection of the database layer).
VELKO_EXPORT void VELKO_HOST_CALL DBSync(void* ignored1, void* handle, void* ignored3);
/// Opens the parameters window; modal unless `modal` is 0.
VELKO_EXPORT void VELKO_HOST_CALL Ex_F_Parametro(void* ignored, unsigned char modal);
/// Releases the module before the host frees the library.
VELKO_EXPORT void VELKO_HOST_CALL LibExit();
}
