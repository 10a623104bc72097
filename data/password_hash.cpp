/*
 * Hashes and checks account passwords in libsodium's Argon2id string form, both on the
 * blank-stripped password, after initialising the library once.
 */
#include "data/password_hash.h"

#include <sodium.h>

namespace velkin {

namespace {

bool sodiumReady()
{
    // The static runs sodium_init on first use only; if it fails, hashing gives empty and
    // verifying gives false for the rest of the run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString normalisedPassword(const QString& password)
{
    return QString(password).remove(QLatin1Char(' '));
}

QString hashPassword(const QString& password)
{
    if (!sodiumReady())
        return {};
    const QByteArray bytes = normalisedPassword(password).toUtf8();
    // Sized for the whole NUL-terminated hash string, with its salt and cost settings.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& storedHash, const QString& password)
{
    if (!sodiumReady() || storedHash.isEmpty())
        return false;
    const QByteArray hash = storedHash.toLatin1();
    const QByteArray bytes = normalisedPassword(password).toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), quint64(bytes.size()))
           == 0;
}

} // namespace velkin
