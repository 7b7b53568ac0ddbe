#pragma once
// Protecting a secret for the current user, so that it can be stored in a file
// without being readable there: on Windows the user-bound data protection of
// the system, elsewhere an authenticated cipher under a key that only the
// user can read. Part of the system operations seam. The result is Base64
// text, whose alphabet never forms the settings file's separator.
//
// Nothing here logs, shows or keeps the secret.
#include <optional>
#include <string>

namespace wavenest {

// The secret protected for this user, as Base64 text. Nothing when it cannot
// be protected (the caller then stores no secret rather than a clear one).
// The empty secret protects to the empty text.
std::optional<std::string> ProtectForUser(const std::string& secret);

// What a stored text gives back:
// - protected data this user can open: the secret;
// - protected data this user cannot open (another user's, another key's,
//   damaged): the empty text;
// - text that is not protected data at all: the text itself, taken as a
//   secret stored in clear by an older version.
std::string UnprotectForUser(const std::string& stored);

}  // namespace wavenest
