#pragma once

#include <QString>

namespace velkin {

// A password as it is kept and compared: without blanks. Setting and
// checking both go through it, so a password typed with a blank still opens
// the account it was set for.
QString normalisedPassword(const QString& password);

// Salted slow hash of an account password (Argon2id through libsodium),
// in the self-describing "$argon2id$..." text form. Empty on failure.
QString hashPassword(const QString& password);

// True when the password matches the stored hash.
bool verifyPassword(const QString& storedHash, const QString& password);

} // namespace velkin
