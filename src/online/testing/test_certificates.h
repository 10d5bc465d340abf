#pragma once

#include <string>

namespace Quendar::Online::Testing {

struct KeyPair {
    std::string CertificatePem;
    std::string KeyPem;
};

// Certificates made fresh for this test run (never committed): a CA, a certificate for
// 127.0.0.1 signed by it, one signed by it for another name, one for 127.0.0.1 that signs itself,
// and a second CA's certificate for 127.0.0.1 (trusted by nobody).
class TestCertificates {
public:
    static const TestCertificates& Get();

    KeyPair Ca;
    KeyPair Loopback;     // 127.0.0.1, signed by Ca
    KeyPair OtherName;    // "other.invalid", signed by Ca
    KeyPair SelfSigned;   // 127.0.0.1, signed by itself
    KeyPair UntrustedCa;  // 127.0.0.1, signed by a CA nobody trusts
    std::string CaFile;   // Ca's certificate as a file, for the client
};

}  // namespace Quendar::Online::Testing
