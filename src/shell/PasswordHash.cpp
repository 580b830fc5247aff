/*
 * Hashes and checks operator passwords with libsodium's Argon2id string format, initialising the
 * library once before either call. The password's UTF-8 bytes live in a Secret that wipes them
 * when it goes out of scope, including when an exception leaves the function.
 */
#include "shell/PasswordHash.h"

#include <QByteArray>
#include <sodium.h>
#include <stdexcept>

namespace shell {

namespace {

void initSodium()
{
    // The local static runs sodium_init once; a failure is remembered, so every later call throws
    // too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("Impossibile inizializzare la libreria crittografica.");
}

// The password's bytes, wiped when they go out of scope.
struct Secret {
    explicit Secret(const QString& text) : bytes(text.toUtf8()) {}
    ~Secret() { sodium_memzero(bytes.data(), size_t(bytes.size())); }
    QByteArray bytes;
};

}  // namespace

QString hashPassword(const QString& password)
{
    initSodium();
    Secret secret(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, secret.bytes.constData(), (unsigned long long)secret.bytes.size(),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("Memoria insufficiente per cifrare la password.");
    return QString::fromLatin1(out);
}

bool verificaPassword(const QString& hash, const QString& password)
{
    initSodium();
    const QByteArray stored = hash.toLatin1();
    // Empty or over-long text is rejected before libsodium reads it as a hash string, which must
    // fit in crypto_pwhash_STRBYTES.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    Secret secret(password);
    return crypto_pwhash_str_verify(stored.constData(), secret.bytes.constData(),
                                    (unsigned long long)secret.bytes.size()) == 0;
}

}  // namespace shell
