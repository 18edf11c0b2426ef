/*
 * Holds the namespace URIs as constants. Namespaces match by exact text, so changing one character
 * names another namespace.
 */
#pragma once

// Namespace URIs the runtime and the bindings name by rule.
namespace platform::soap::ns {

inline constexpr char envelope[] = "http://schemas.xmlsoap.org/soap/envelope/";
// SOAP 1.2; the constant above it is SOAP 1.1.
inline constexpr char envelope12[] = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr char encoding[] = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr char xsi[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char xsd[] = "http://www.w3.org/2001/XMLSchema";
// Only a prefix: WCF data contracts append the .NET namespace to it.
inline constexpr char dataContractPrefix[] = "http://schemas.datacontract.org/2004/07/";
inline constexpr char defaultService[] = "http://tempuri.org/";
inline constexpr char wcfArrays[] = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr char wcfMessage[] = "http://schemas.microsoft.com/Message";

}  // namespace platform::soap::ns
