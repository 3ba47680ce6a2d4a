#pragma once
// A throw-away TLS identity for loopback stand-ins: a fresh P-256 key and a self-signed
// certificate for the given names, valid for a day. A client trusts it by adding certPem to
// its trusted certificates.
#include <string>
#include <vector>

namespace standin {

struct TlsIdentity {
  std::string certPem;
  std::string keyPem;
};

// `dnsNames` ("localhost") and `ipAddresses` ("127.0.0.1") become the certificate's
// subject alternative names. Throws std::runtime_error when OpenSSL fails.
TlsIdentity MakeSelfSignedIdentity(const std::vector<std::string>& dnsNames,
                                   const std::vector<std::string>& ipAddresses = {});

}  // namespace standin
