/*
 * Makes the TLS certificates of a test run with GnuTLS, once per process, on the first call of
 * Get. Make fills a Made with a new key and certificate, signs it with its own key or an issuer's,
 * and exports both as PEM text. Issuers must be made before the certificates they sign. Get keeps
 * only the PEM texts and writes the trusted CA's certificate to a file in a temporary folder,
 * which is removed at process exit.
 */
#include "online/testing/test_certificates.h"

#include <gnutls/gnutls.h>
#include <gnutls/x509.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Quendar::Online::Testing {
namespace {

// GnuTLS reports errors as negative codes, so zero and positive results pass. `what` names the
// failed step in the exception.
void Check(int rc, const char* what) {
    if (rc < 0)
        throw std::runtime_error(std::string("test certificates: ") + what + ": " + gnutls_strerror(rc));
}

// Takes over the buffer GnuTLS allocated and frees it after copying. The caller's datum still
// holds the old pointer, so it may only be used as the output of another export.
std::string Pem(gnutls_datum_t datum) {
    std::string text(reinterpret_cast<const char*>(datum.data), datum.size);
    gnutls_free(datum.data);
    return text;
}

// Owns the two GnuTLS handles. They start null, so when Make throws half-way the destructor
// releases just what was created.
struct Made {
    gnutls_x509_privkey_t key = nullptr;
    gnutls_x509_crt_t crt = nullptr;
    KeyPair pem;
    ~Made() {
        if (crt) gnutls_x509_crt_deinit(crt);
        if (key) gnutls_x509_privkey_deinit(key);
    }
};

// issuer null: the certificate signs itself.
void Make(Made& out, const char* commonName, bool ca, const char* ip, const char* dns, const Made* issuer,
          unsigned serial) {
    Check(gnutls_x509_privkey_init(&out.key), "key");
    // GnuTLS takes a curve through the bits argument, packed by the macro.
    Check(gnutls_x509_privkey_generate(out.key, GNUTLS_PK_ECDSA,
                                       GNUTLS_CURVE_TO_BITS(GNUTLS_ECC_CURVE_SECP256R1), 0),
          "generate");
    Check(gnutls_x509_crt_init(&out.crt), "certificate");
    gnutls_x509_crt_t c = out.crt;
    // Version 3 is the one that allows extensions, which the constraints, usages, alternative
    // names and key ids below all are.
    Check(gnutls_x509_crt_set_version(c, 3), "version");
    // Big-endian bytes: serial 2 becomes 00 00 00 02, serial 258 becomes 00 00 01 02.
    unsigned char serialBytes[4] = {
        static_cast<unsigned char>(serial >> 24), static_cast<unsigned char>(serial >> 16),
        static_cast<unsigned char>(serial >> 8), static_cast<unsigned char>(serial)};
    Check(gnutls_x509_crt_set_serial(c, serialBytes, sizeof serialBytes), "serial");
    const time_t now = time(nullptr);
    // Valid from an hour ago, so a slightly slow clock does not reject it, and for seven days from
    // now.
    Check(gnutls_x509_crt_set_activation_time(c, now - 3600), "activation");
    Check(gnutls_x509_crt_set_expiration_time(c, now + 7 * 86400), "expiration");
    Check(gnutls_x509_crt_set_dn_by_oid(c, GNUTLS_OID_X520_COMMON_NAME, 0, commonName, strlen(commonName)),
          "name");
    Check(gnutls_x509_crt_set_key(c, out.key), "set key");
    // The -1 sets no limit on the length of the chain below a CA.
    Check(gnutls_x509_crt_set_basic_constraints(c, ca ? 1 : 0, -1), "constraints");
    if (ca) {
        Check(gnutls_x509_crt_set_key_usage(c, GNUTLS_KEY_KEY_CERT_SIGN | GNUTLS_KEY_CRL_SIGN), "usage");
    } else {
        Check(gnutls_x509_crt_set_key_usage(c, GNUTLS_KEY_DIGITAL_SIGNATURE), "usage");
        Check(gnutls_x509_crt_set_key_purpose_oid(c, GNUTLS_KP_TLS_WWW_SERVER, 0), "purpose");
    }
    // An address is stored as raw bytes, not as text. `ip` decides only whether the entry is
    // added; the bytes are 127.0.0.1.
    if (ip) {
        unsigned char bytes[4] = {127, 0, 0, 1};
        Check(gnutls_x509_crt_set_subject_alt_name(c, GNUTLS_SAN_IPADDRESS, bytes, 4, GNUTLS_FSAN_APPEND),
              "ip");
    }
    if (dns)
        Check(
            gnutls_x509_crt_set_subject_alt_name(c, GNUTLS_SAN_DNSNAME, dns, strlen(dns), GNUTLS_FSAN_APPEND),
            "dns");
    unsigned char id[64];
    // Goes in as the buffer's capacity and comes out as the id's real length.
    size_t idSize = sizeof id;
    Check(gnutls_x509_privkey_get_key_id(out.key, 0, id, &idSize), "key id");
    Check(gnutls_x509_crt_set_subject_key_id(c, id, idSize), "subject key id");
    // The authority id is computed from the issuer's key just as the issuer's own subject id was,
    // so the two match and a verifier can link the chain. Signing comes after every field is set,
    // because the signature covers them all.
    if (issuer) {
        unsigned char issuerId[64];
        size_t issuerIdSize = sizeof issuerId;
        Check(gnutls_x509_privkey_get_key_id(issuer->key, 0, issuerId, &issuerIdSize), "issuer key id");
        Check(gnutls_x509_crt_set_authority_key_id(c, issuerId, issuerIdSize), "authority key id");
        Check(gnutls_x509_crt_sign2(c, issuer->crt, issuer->key, GNUTLS_DIG_SHA256, 0), "sign");
    } else {
        Check(gnutls_x509_crt_sign2(c, c, out.key, GNUTLS_DIG_SHA256, 0), "self-sign");
    }
    gnutls_datum_t datum{};
    Check(gnutls_x509_crt_export2(c, GNUTLS_X509_FMT_PEM, &datum), "export");
    out.pem.CertificatePem = Pem(datum);
    Check(gnutls_x509_privkey_export2(out.key, GNUTLS_X509_FMT_PEM, &datum), "export key");
    out.pem.KeyPem = Pem(datum);
}

}  // namespace

namespace {

// The folder of this run's CA file goes with the process.
struct Folder {
    std::filesystem::path path;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    ~Folder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const TestCertificates& TestCertificates::Get() {
    static Folder folderOfRun;
    // Initialised once even when threads race here. If a step throws, nothing is stored and the
    // next call starts again.
    static const TestCertificates made = [] {
        TestCertificates t;
        Made ca, loopback, other, self, otherCa, untrusted;
        Make(ca, "clawrun test CA", true, nullptr, nullptr, nullptr, 1);
        Make(loopback, "127.0.0.1", false, "127.0.0.1", nullptr, &ca, 2);
        Make(other, "other.invalid", false, nullptr, "other.invalid", &ca, 3);
        // Same name and address as `loopback`, but with no issuer, so only the missing trust sets
        // it apart.
        Make(self, "127.0.0.1", false, "127.0.0.1", nullptr, nullptr, 4);
        Make(otherCa, "clawrun untrusted CA", true, nullptr, nullptr, nullptr, 5);
        // Its issuer is used for signing and then dropped; only this certificate and its key are
        // kept.
        Make(untrusted, "127.0.0.1", false, "127.0.0.1", nullptr, &otherCa, 6);
        t.Ca = ca.pem;
        t.Loopback = loopback.pem;
        t.OtherName = other.pem;
        t.SelfSigned = self.pem;
        t.UntrustedCa = untrusted.pem;
        // The process id keeps test programs running side by side out of each other's folder:
        // process 4242 gets a name ending in -4242.
        const auto folder = std::filesystem::temp_directory_path() /
                            ("clawrun-test-ca-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(folder);
        folderOfRun.path = folder;
        t.CaFile = (folder / "ca.pem").string();
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // written out before Get returns its path.
        std::ofstream(t.CaFile, std::ios::binary | std::ios::trunc) << t.Ca.CertificatePem;
        return t;
    }();
    return made;
}

}  // namespace Quendar::Online::Testing
