#pragma once

#include <QString>

namespace velkin {

// Salted slow hash of an account password (Argon2id through libsodium),
// in the self-describing "$argon2id$..." text form. Empty on failure.
QString hashPassword(const QString& password);

// True when the password matches the stored hash.
bool verifyPassword(const QString& storedHash, const QString& password);

} // namespace velkin
